// The module appointments table of the library nKivPkPb, created or
// completed by the schema conversion when the program connects.
#include "nEsquema_U.h"

namespace {

QList<TnTabelaDef> tabelasControleModulo() {
  using T = TnTipoCampo;
  QList<TnTabelaDef> t;
  // Per month (the first day of the competence), client company and module
  // of the family (its ordinal + 1), how many entries were typed, imported
  // and created automatically in that module. Every writer gives the three
  // counts.
  t << TnTabelaDef(QStringLiteral("CONTROLEMODULO"))
           .Descr(QStringLiteral("Apontamentos Módulos"))
           .Col(QStringLiteral("COMPETCONTROLE"), T::Date, 0, 0, true)
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOMODULO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("QTDADEDIGIT"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("QTDADEIMPORT"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("QTDADEAUTOM"), T::Integer, 0, 0, true)
           .Chave({QStringLiteral("COMPETCONTROLE"), QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOMODULO")});
  return t;
}

TnRegistroEsquema RegistroKivPkPbEsquemaControleModulo{{QStringLiteral("nKivPkPb.controlemodulo"), 1, tabelasControleModulo, {}}};

} // namespace
