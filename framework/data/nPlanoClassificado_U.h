#pragma once
// A classified chart kept by a register (task chart, office cost plan): the
// checker of its hierarchy wired into the register's life cycle, the
// classification laid out by the chart's mask as it is typed or assigned,
// and the consultation's text column that shows the chart indented.
#include "nClassificacao_U.h"
#include "nRegistro_U.h"
#include <QString>
#include <functional>

class QObject;
class QWidget;
class TnDMClientDataSet;
class TnField;
class TnClientDataSet;

// The seven refusals of the checker, in the order of TnClassification's
// Msg... settings.
struct TnTextosClassificacao {
  QString TituloExistente;
  QString FaltaTituloNivelAnterior;
  QString Com1NivelDevemSerTitulo;
  QString FaltaTitulo;
  QString NaoEncontrada;
  QString AnaliticaSinteticaIgual;
  QString ComSubordinadasNoPlano;
};

struct TnDefPlanoClassificado {
  QString Tabela;
  QString Chave;         // the key column
  QString Tipo;          // 1 synthetic, 2 analytic
  QString Classificacao; // the classified column
  // The chart's mask; raises EnErro (the register's own message) when the
  // mask is not defined.
  std::function<QString()> Mascara;
  TnTextosClassificacao Textos;
};

// The single value of OPCAOSISTEMA.<coluna> (read without a condition);
// raises EnErro with the message constant `constante` when it is Null.
QString nMascaraOpcaoSistema(const QString &coluna, const QString &constante);

// Whether `tabela`, when a library loaded now declares it, has a row whose
// `coluna` holds `codigo` (bound). An entry of a chart used there cannot be
// deleted; a table no library declares is not read.
bool nCodigoEmUso(const QString &tabela, const QString &coluna, qint64 codigo);

// Owned by the register. The register calls the hooks below from its own
// handlers, after the inherited ones:
//   after open       AposAbrir      the classification accepts 0-9 , . only;
//                                   the checker loads the chart and is on
//   after close      AposFechar     the checker is off, its loader cleared
//   before post      AntesGravar    CheckInsert / CheckUpdate (own key)
//   after post       AposGravar     the row joins the checker's list
//   before delete    AntesExcluir   CheckDelete
//   after delete     AposExcluir    the row leaves the checker's list
//   after refresh    AposAtualizar  the checker reloads
//   DepoisConfigurar InstalarTeclado the key-up of the classification control
// A refusal of the checker is raised as EnField on the classification field
// with the checker's text. LigarCampos (in the register's constructor, once
// its fields are declared) installs the classification's set-text: the typed
// text laid out by the mask (FormatarClassificacao); a missing mask raises
// and leaves the field as it was.
class TnPlanoClassificado {
public:
  TnPlanoClassificado(TnDMClientDataSet *dm, TnDefPlanoClassificado def);

  TnClassification &Checker() { return FChecker; }
  QString Mascara() const { return FDef.Mascara(); }
  void LigarCampos();

  void AposAbrir();
  void AposFechar();
  void AntesGravar();
  void AposGravar();
  void AntesExcluir();
  void AposExcluir();
  void AposAtualizar();

  // The field receives the text laid out by the mask.
  void DefinirTexto(TnField *campo, const QString &texto);

  // Hooks ClassifContaDoKeyUp on the classification control of the form,
  // keeping the handler it had in FClassifOnKeyUp. Nothing without one.
  void InstalarTeclado(QWidget *form);
  // Key-up of the classification edit (`sender` has the properties "text"
  // and "cursorPosition" of a line edit): calls FClassifOnKeyUp first; then,
  // for a digit or separator key (Qt key codes; the keypad's come with the
  // keypad modifier), lays the text out with ControlarDigitoClassificacao
  // and puts the caret at the end. Without a mask it raises and the text
  // stays.
  void ClassifContaDoKeyUp(QObject *sender, int &key, Qt::KeyboardModifiers shift);
  TnKeyUpEvent FClassifOnKeyUp;

private:
  TnField *Campo(const QString &nome) const;
  [[noreturn]] void Recusar(const EnErro &erro) const;

  TnDMClientDataSet *FDM;
  TnDefPlanoClassificado FDef;
  TnClassification FChecker;
  QString FChaveExcluida;
};

// The consultation of a chart: its text column holds classification, two
// blanks, "." for an analytic row (type 2) or a blank, two blanks and the
// description, as its SELECT builds it; an analytic row shows the marker's
// "  .  " as five blanks.
class TnConsultaPlanoClassificado {
public:
  // Installs the display on `texto` (in the consultation's constructor, once
  // its fields are declared); the text column is not written back.
  void Ligar(TnField *texto, TnField *tipo, TnField *classificacao);

  static QString Texto(const QString &classificacao, int tipo, const QString &descricao);
  static QString TextoExibido(const QString &texto, int tipo);

  // After the inherited SincroCopiarDados: the text column built from the
  // register's row (its description column `descricao`).
  void CopiarTexto(TnClientDataSet *origem, const QString &descricao);

private:
  TnField *FTexto = nullptr;
  TnField *FTipo = nullptr;
  TnField *FClassificacao = nullptr;
};
