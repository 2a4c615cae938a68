// The departments library's table: the office departments with their share
// of the office's costs (apportionment percentage), optionally tied to a
// module of the family (ordinal + 1; -1 for none), a client company and a
// cost centre.
#include "nEsquema_U.h"

namespace {

QList<TnTabelaDef> tabelasDepartamentos() {
  using T = TnTipoCampo;
  QList<TnTabelaDef> t;
  t << TnTabelaDef(QStringLiteral("DEPARTAMENTOESCRIT"))
           .Col(QStringLiteral("CODIGODPTOESCRIT"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DESCRDPTOESCRIT"), T::String, 50)
           .Col(QStringLiteral("PERCENTUALRATEIO"), T::FMTBCD, 18, 2)
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt)
           .Col(QStringLiteral("CODIGOCENTROCUSTO"), T::LargeInt)
           .Col(QStringLiteral("CODIGOMODULO"), T::SmallInt)
           .Chave({QStringLiteral("CODIGODPTOESCRIT")});
  return t;
}

TnRegistroEsquema RegistroKivPkPbDpEEsquema{{QStringLiteral("nKivPkPbDpE"), 1, tabelasDepartamentos, {}}};

} // namespace
