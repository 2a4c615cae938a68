// The financial persons (PESSOAFINANCEIRO) and the people (PESSOA) of the
// shared registries, as the framework's services reach them: a supplier's
// financial person found or created, and a person code typed as a code or
// as part of a name. Installed while the library is open.
#include "nClock_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nPessoaFinanceiro_U.h"
#include "nQuery_U.h"
#include <limits>

namespace {

bool ehDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

QString soDigitos(const QString &texto) {
  QString s;
  for (QChar c : texto)
    if (ehDigito(c))
      s += c;
  return s;
}

// The single value of a one-row SELECT; Null when it is.
QVariant valor(const QString &sql, const TnParams &params) {
  TnResultadoSQL r = AbrirSQL(sql, params);
  return r->IsEmpty() || r->Fields(0)->IsNull() ? QVariant() : r->Fields(0)->Value();
}

// Found by the digits of the federal registration when it has any (stored
// as digits only), otherwise by the name, whole and without regard to case;
// several alike: the lowest code. Created with the next code when none is
// found, keeping the record's registration kind, registration, name and
// date-time (its second name, yes/no flag and person have no column here).
int buscarouInserir(const TPessoaFinanceiro &p) {
  const QString digitos = soDigitos(p.InscrFederal);
  const QString nome = p.Nome.trimmed();
  if (digitos.isEmpty() && nome.isEmpty())
    throw EnErro(QStringLiteral("Informe a inscrição federal ou o nome do fornecedor."));
  if (digitos.size() > 20)
    throw EnErro(QStringLiteral("A inscrição federal \"%1\" tem mais de 20 dígitos.").arg(p.InscrFederal));
  if (nome.size() > 100)
    throw EnErro(QStringLiteral("O nome do fornecedor \"%1\" tem mais de 100 caracteres.").arg(nome));
  const QVariant achado =
      digitos.isEmpty()
          ? valor(QStringLiteral("select min(CODIGOPESSOAFIN) from PESSOAFINANCEIRO "
                                 "where UPPER(TRIM(NOMEPESSOAFIN)) = :pNome"),
                  TnParams{{QStringLiteral("pNome"), nome.toUpper()}})
          : valor(QStringLiteral("select min(CODIGOPESSOAFIN) from PESSOAFINANCEIRO where INSCRFEDERAL = :pInscr"),
                  TnParams{{QStringLiteral("pInscr"), digitos}});
  if (achado.isValid())
    return achado.toInt();
  const int codigo =
      int(nDMSQLDataSet().PegarProximoCodigo(QStringLiteral("PESSOAFINANCEIRO"), QStringLiteral("CODIGOPESSOAFIN")));
  nDMSQLDataSet().Executar(
      QStringLiteral("insert into PESSOAFINANCEIRO (CODIGOPESSOAFIN, TIPOINSCR, INSCRFEDERAL, NOMEPESSOAFIN, "
                     "DATAHORALCTO) values (:pCodigo, :pTipo, :pInscr, :pNome, :pDataHora)"),
      TnParams{{QStringLiteral("pCodigo"), codigo},
               {QStringLiteral("pTipo"), p.TipoInscr},
               {QStringLiteral("pInscr"), digitos.isEmpty() ? QVariant() : QVariant(digitos)},
               {QStringLiteral("pNome"), nome.isEmpty() ? QVariant() : QVariant(nome)},
               {QStringLiteral("pDataHora"), p.DataHora.isValid() ? p.DataHora : Now()}});
  return codigo;
}

// "%", "_" and the escape character itself taken literally in a LIKE
// pattern whose escape is "!".
QString literalLike(const QString &texto) {
  QString s;
  for (QChar c : texto) {
    if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
      s += QLatin1Char('!');
    s += c;
  }
  return s;
}

// Blank: no supplier. Digits: that code. Any other text: the one person
// whose name contains it, without regard to case; none or several are
// refused on the field.
void codigoPessoaSetText(TnField *campo, const QString &texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) {
    campo->Clear();
    return;
  }
  if (soDigitos(t) == t) {
    bool ok = false;
    const qint64 codigo = t.toLongLong(&ok);
    if (!ok || codigo > std::numeric_limits<qint32>::max())
      throw EnField(campo, QStringLiteral("Código de fornecedor inválido: \"%1\".").arg(t));
    campo->SetAsInteger(codigo);
    return;
  }
  TnResultadoSQL r = AbrirSQL(
      QStringLiteral("select count(*), min(CODIGOPESSOA) from PESSOA "
                     "where UPPER(NOMEPESSOA) like :pNome escape '!'"),
      TnParams{{QStringLiteral("pNome"), QStringLiteral("%") + literalLike(t.toUpper()) + QStringLiteral("%")}});
  const qint64 quantos = r->Fields(0)->AsLargeInt();
  if (quantos == 0)
    throw EnField(campo, QStringLiteral("Nenhum fornecedor encontrado com \"%1\".").arg(t));
  if (quantos > 1)
    throw EnField(campo, QStringLiteral("Mais de um fornecedor encontrado com \"%1\": escolha pela consulta.").arg(t));
  campo->SetAsInteger(r->Fields(1)->AsLargeInt());
}

struct TnServicosFamilia {
  TnServicosFamilia() : Anteriores(nDefinirServicosPessoaFinanceiro({buscarouInserir, codigoPessoaSetText})) {}
  ~TnServicosFamilia() { nDefinirServicosPessoaFinanceiro(Anteriores); }
  TnServicosPessoaFinanceiro Anteriores;
} GServicos;

} // namespace
