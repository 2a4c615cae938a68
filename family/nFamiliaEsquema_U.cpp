// Tables kept by the family's other modules that this module reads: client
// companies, their establishments, holidays, and the columns of USUARIO that
// the family's user register adds to the framework's table. Only the columns
// the module reads are declared; other libraries add theirs to these tables.
#include "nEsquema_U.h"

namespace {

TnTabelaDef tabela(const QString &nome) {
  TnTabelaDef t;
  t.Nome = nome;
  return t;
}

QList<TnTabelaDef> tabelasFamilia() {
  using T = TnTipoCampo;
  QList<TnTabelaDef> t;
  t << tabela(QStringLiteral("EMPRESA"))
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("NOMEEMPRESA"), T::String, 50)
           .Chave({QStringLiteral("CODIGOEMPRESA")});
  t << tabela(QStringLiteral("ESTAB"))
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOESTAB"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("NOMEESTAB"), T::String, 50)
           // The holiday table whose dates move the establishment's due dates.
           .Col(QStringLiteral("CODIGOTABFERIADO"), T::Integer)
           .Chave({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB")});
  // The dates of each holiday table.
  t << tabela(QStringLiteral("FERIADO"))
           .Col(QStringLiteral("CODIGOTABFERIADO"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("DATAFERIADO"), T::Date, 0, 0, true)
           .Col(QStringLiteral("DESCRFERIADO"), T::String, 60)
           .Chave({QStringLiteral("CODIGOTABFERIADO"), QStringLiteral("DATAFERIADO")});
  t << tabela(QStringLiteral("USUARIO"))
           .Col(QStringLiteral("CODIGOUSUARIO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("NOMEUSUARIOCOMPL"), T::String, 100)
           // Daily goal of hours, in minutes; Null: the configured goal applies.
           .Col(QStringLiteral("HORADIARIA"), T::Integer)
           .Chave({QStringLiteral("CODIGOUSUARIO")});
  return t;
}

TnRegistroEsquema Registro{{QStringLiteral("nFamilia"), 1, tabelasFamilia, {}}};

} // namespace
