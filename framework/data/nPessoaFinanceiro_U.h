#pragma once
// The family's financial persons as the module's registers reach them: the
// record that describes a supplier, the lookup that finds or creates its
// financial person, and the text handler of a person code field. The
// family's library supplies the work (nDefinirServicosPessoaFinanceiro when
// it is opened); while none is installed the calls raise EnErro.
#include <QDateTime>
#include <QString>
#include <functional>

class TnField;

// A supplier as the financial module files it.
struct TPessoaFinanceiro {
  int TipoInscr = 0;    // kind of the federal registration (company, person)
  QString InscrFederal; // the federal registration, formatted or not
  QString Nome;         // the name
  QString NomeFantasia; // the second name (trade name)
  int SimNao = 0;       // the yes/no flag of the record (the framework's integer)
  QDateTime DataHora;   // when the record was filled
  int CodigoPessoa = 0; // the person of the shared registry it stands for
};

struct TnServicosPessoaFinanceiro {
  std::function<int(const TPessoaFinanceiro &)> BuscarouInserir;
  std::function<void(TnField *, const QString &)> CodigoPessoaSetText;
};

// Installs the services (empty members: none); returns the ones replaced.
TnServicosPessoaFinanceiro nDefinirServicosPessoaFinanceiro(TnServicosPessoaFinanceiro servicos);

// The code of the supplier's financial person, created when there is none.
// Runs on the program's connection, in its current transaction.
int BuscarouInserirPessoaFin(const TPessoaFinanceiro &pessoa);
// A person code field's OnSetText: a code, or a text that names one person.
void CODIGOPESSOASetText(TnField *campo, const QString &texto);
