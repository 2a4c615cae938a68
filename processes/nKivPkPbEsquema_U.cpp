// The tables of the library nKivPkPb, created or completed by the schema
// conversion when the program connects.
#include "nEsquema_U.h"

namespace {

QList<TnTabelaDef> tabelasKivPkPb() {
  using T = TnTipoCampo;
  QList<TnTabelaDef> t;
  // The office cost plan: synthetic titles (type 1) and analytic costs
  // (type 2), classified by the office cost mask
  // (OPCAOSISTEMA.MASCCLASSIFCUSTOESCRIT).
  t << TnTabelaDef(QStringLiteral("CUSTOESCRIT"))
           .Col(QStringLiteral("CODIGOCUSTOESCRIT"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("TIPOCUSTOESCRIT"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CLASSIFCUSTOESCRIT"), T::String, 30, 0, true)
           .Col(QStringLiteral("DESCRCUSTOESCRIT"), T::String, 50, 0, true)
           .Col(QStringLiteral("CODIGODPTOESCRIT"), T::SmallInt)
           .Col(QStringLiteral("VALORCUSTO"), T::FMTBCD, 18, 4, true)
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt)
           .Col(QStringLiteral("CONTACTB"), T::LargeInt)
           .Chave({QStringLiteral("CODIGOCUSTOESCRIT")});
  // The share of each office department in a cost of the plan; the shares of
  // one cost add up to at most 100.
  t << TnTabelaDef(QStringLiteral("CUSTOESCRITDEPART"))
           .Col(QStringLiteral("CODIGOCUSTOESCRIT"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGODPTOESCRIT"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("PERCENTUALRATEIO"), T::FMTBCD, 18, 2, true)
           .Chave({QStringLiteral("CODIGOCUSTOESCRIT"), QStringLiteral("CODIGODPTOESCRIT")});
  return t;
}

TnRegistroEsquema Registro{{QStringLiteral("nKivPkPb"), 1, tabelasKivPkPb, {}}};

} // namespace
