// Tables of the family's fiscal and payroll modules that the general query
// counts per company and month: the instalments of bills to pay and to
// receive, the entries of goods in and out and of withheld taxes, and the
// employees with their admission and dismissal. Only the columns read are
// declared; names are left unquoted so that the mixed-case spelling of the
// statements resolves on every database.
#include "nEsquema_U.h"

namespace {

using T = TnTipoCampo;

// A fiscal table keyed by company and its own key, dated by DATALCTOFIS,
// with the value column the statements sum.
TnTabelaDef Fiscal(const char *tabela, const char *chave, const char *valor, const char *descr) {
  const QString empresa = QStringLiteral("CODIGOEMPRESA");
  const QString c = QString::fromLatin1(chave);
  return TnTabelaDef(QString::fromLatin1(tabela))
      .Col(empresa, T::SmallInt, 0, 0, true)
      .Col(c, T::Integer, 0, 0, true)
      .Col(QStringLiteral("DATALCTOFIS"), T::Date)
      .Col(QString::fromLatin1(valor), T::FMTBCD, 18, 2)
      .Chave({empresa, c})
      .Indice({empresa, QStringLiteral("DATALCTOFIS")})
      .Descr(QString::fromUtf8(descr));
}

QList<TnTabelaDef> tabelasFiscais() {
  QList<TnTabelaDef> t;
  t << Fiscal("DUPLICATAENTPARCELA", "CHAVEDUPLICATAENT", "VALORPARCELA", "Parcelas de Duplicatas a Pagar");
  t << Fiscal("DUPLICATASAIPARCELA", "CHAVEDUPLICATASAI", "VALORPARCELA", "Parcelas de Duplicatas a Receber");
  t << Fiscal("LCTOFISENT", "CHAVELCTOFISENT", "VALORCONTABIL", "Lançamentos Fiscais de Entrada");
  t << Fiscal("LCTOFISSAI", "CHAVELCTOFISSAI", "VALORCONTABIL", "Lançamentos Fiscais de Saída");
  t << Fiscal("LCTOFISENTRETIDO", "CHAVELCTOFISENTRETIDO", "VALORCONTABIL",
              "Lançamentos Fiscais de Entrada Retidos");
  // Not dismissed while DATADEM is null.
  t << TnTabelaDef(QStringLiteral("FUNCIONARIO"))
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOFUNC"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("DATAADM"), T::Date)
           .Col(QStringLiteral("DATADEM"), T::Date)
           .Chave({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOFUNC")})
           .Descr(QStringLiteral("Funcionários"));
  return t;
}

TnRegistroEsquema RegistroFamiliaEsquemaFiscal{{QStringLiteral("nFamilia.fiscal"), 1, tabelasFiscais, {}}};

} // namespace
