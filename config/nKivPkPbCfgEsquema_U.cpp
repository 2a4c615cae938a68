// Tables of the module's configuration: the company configuration and the
// configurations of how module appointments are counted, with their two
// details (the date that decides an entry's month per module, and the office
// service billed per subdivision).
#include "nEsquema_U.h"

namespace {

// Builds the four table definitions in order; the two details come after CFGAPONTMODULO, the table
// their foreign keys name.
QList<TnTabelaDef> tabelasCfg() {
  using T = TnTipoCampo;
  QList<TnTabelaDef> t;
  // The key is the company code alone, so each company has at most one row of margin and
  // complexity.
  t << TnTabelaDef(QStringLiteral("CFGEMPRESAKIV"))
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("MARGEMLUCRO"), T::FMTBCD, 18, 2, true)
           .Col(QStringLiteral("COMPLEXIDADE"), T::FMTBCD, 18, 2, true)
           .Chave({QStringLiteral("CODIGOEMPRESA")});
  t << TnTabelaDef(QStringLiteral("CFGAPONTMODULO"))
           .Col(QStringLiteral("CODIGOCFGAPONT"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("DESCRCFGAPONT"), T::String, 50, 0, true)
           .Col(QStringLiteral("MODULOSUBDIVISAO"), T::String, 120, 0, true)
           .Col(QStringLiteral("CONTARPARTDOBRADA"), T::String, 1, 0, true)
           .Col(QStringLiteral("CONTARLCTOGER"), T::String, 1, 0, true)
           .Col(QStringLiteral("CONSOLIDCONTACAIXA"), T::String, 1, 0, true)
           .Col(QStringLiteral("CODIGOTIPOCALC"), T::String, 20)
           .Col(QStringLiteral("CODIGOTIPOCONTR"), T::String, 20)
           .Col(QStringLiteral("DETALHARESTAB"), T::String, 1, 0, true)
           .Chave({QStringLiteral("CODIGOCFGAPONT")});
  // The key pairs configuration and module, so a configuration holds at most one date choice per
  // module.
  t << TnTabelaDef(QStringLiteral("CFGAPONTMODULODATA"))
           .Col(QStringLiteral("CODIGOCFGAPONT"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("CODIGOMODULO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("AVALIARDATA"), T::SmallInt, 0, 0, true)
           .Chave({QStringLiteral("CODIGOCFGAPONT"), QStringLiteral("CODIGOMODULO")})
           .Estrangeira({QStringLiteral("CODIGOCFGAPONT")}, QStringLiteral("CFGAPONTMODULO"),
                        {QStringLiteral("CODIGOCFGAPONT")});
  // The key pairs configuration and subdivision, so each subdivision of a configuration is tied to
  // at most one office service.
  t << TnTabelaDef(QStringLiteral("CFGAPONTMODULODET"))
           .Col(QStringLiteral("CODIGOCFGAPONT"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("MODULOSUBDIVISAO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOSERVICOESCRIT"), T::SmallInt, 0, 0, true)
           .Chave({QStringLiteral("CODIGOCFGAPONT"), QStringLiteral("MODULOSUBDIVISAO")})
           .Estrangeira({QStringLiteral("CODIGOCFGAPONT")}, QStringLiteral("CFGAPONTMODULO"),
                        {QStringLiteral("CODIGOCFGAPONT")});
  return t;
}

// Passes the function tabelasCfg itself, not a list it has already built, so the definitions are
// built only when the schema registry calls it.
TnRegistroEsquema RegistroKivPkPbCfgEsquema{{QStringLiteral("nKivPkPbCfg"), 1, tabelasCfg, {}}};

} // namespace
