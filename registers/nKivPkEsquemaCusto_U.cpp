// The monthly cost totals of the library nKivPk, created or completed by the
// schema conversion: one row per client company and month (DATAUSO, the
// first day of the month), written only by the cost computations and read
// by the general query. No key: a row is found by company and month, which
// the index serves. TEMPOUSO is in seconds in both tables.
#include "nEsquema_U.h"

namespace {

QList<TnTabelaDef> tabelasCusto() {
  using T = TnTipoCampo;
  QList<TnTabelaDef> t;
  // Costs apportioned by the staff's time of use.
  t << TnTabelaDef(QStringLiteral("TOTALCUSTO"))
           .Descr(QStringLiteral("Total de Custos por Tempo"))
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt)
           .Col(QStringLiteral("DATAUSO"), T::Date)
           .Col(QStringLiteral("TEMPOUSO"), T::Integer)
           .Col(QStringLiteral("CUSTOFIXO"), T::FMTBCD, 18, 2)
           .Col(QStringLiteral("CUSTOFIXOMARGEM"), T::FMTBCD, 18, 2)
           .Indice({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("DATAUSO")});
  // Costs apportioned by module appointments, with pages printed.
  t << TnTabelaDef(QStringLiteral("TOTALCUSTOAPONT"))
           .Descr(QStringLiteral("Total de Custos por Apontamentos"))
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt)
           .Col(QStringLiteral("DATAUSO"), T::Date)
           .Col(QStringLiteral("TEMPOUSO"), T::Integer)
           .Col(QStringLiteral("CUSTOTOTAL"), T::FMTBCD, 18, 2)
           .Col(QStringLiteral("CUSTOFIXO"), T::FMTBCD, 18, 2)
           .Col(QStringLiteral("QTDEIMPRESSAO"), T::Integer)
           .Indice({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("DATAUSO")});
  return t;
}

TnRegistroEsquema RegistroKivPkEsquemaCusto{{QStringLiteral("nKivPk.custo"), 1, tabelasCusto, {}}};

} // namespace
