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
  // Activities of the office, each of one department. No foreign key to
  // DEPARTAMENTOESCRIT: an activity whose department is gone is kept (the
  // consultation, joined with the departments, leaves it out).
  t << TnTabelaDef(QStringLiteral("ATIVIDADE"))
           .Col(QStringLiteral("CODIGOATIVIDADE"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DESCRATIVIDADE"), T::String, 50, 0, true)
           .Col(QStringLiteral("CODIGODPTOESCRIT"), T::SmallInt, 0, 0, true)
           .Chave({QStringLiteral("CODIGOATIVIDADE")});
  // The activity of each program object (a menu entry of a module of the
  // family): CODIGOMODULO is the module's ordinal, CODIGOOBJETO the unsigned
  // 32-bit hash of the object's action name. Rows without activity exist;
  // the descriptive columns are written by whoever lists the objects.
  t << TnTabelaDef(QStringLiteral("ATIVIDADEOBJETO"))
           .Col(QStringLiteral("CODIGOMODULO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOOBJETO"), T::LargeInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOATIVIDADE"), T::SmallInt)
           .Col(QStringLiteral("NOMEINTERNO"), T::String, 200)
           .Col(QStringLiteral("CAPTION"), T::String, 200)
           .Col(QStringLiteral("CAPTIONMEGAMENU"), T::String, 200)
           .Col(QStringLiteral("MENUDESKTOP"), T::String, 500)
           .Col(QStringLiteral("JORNADA"), T::String, 200)
           .Col(QStringLiteral("SESSAO"), T::String, 200)
           .Col(QStringLiteral("CATEGORIA"), T::String, 200)
           .Col(QStringLiteral("VERSAO"), T::String, 12)
           .Chave({QStringLiteral("CODIGOMODULO"), QStringLiteral("CODIGOOBJETO")});
  // The share of each office department in a cost of the plan; the shares of
  // one cost add up to at most 100.
  t << TnTabelaDef(QStringLiteral("CUSTOESCRITDEPART"))
           .Col(QStringLiteral("CODIGOCUSTOESCRIT"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGODPTOESCRIT"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("PERCENTUALRATEIO"), T::FMTBCD, 18, 2, true)
           .Chave({QStringLiteral("CODIGOCUSTOESCRIT"), QStringLiteral("CODIGODPTOESCRIT")});
  // Variable office costs: entries per company, day and cost, numbered
  // within them (SEQAPONT). The cost analysis reads a month by DATACUSTO.
  t << TnTabelaDef(QStringLiteral("CUSTOESCRITAPONT"))
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DATACUSTO"), T::Date, 0, 0, true)
           .Col(QStringLiteral("CODIGOCUSTOESCRIT"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("SEQAPONT"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGODPTOESCRIT"), T::SmallInt)
           .Col(QStringLiteral("CODIGOATIVIDADE"), T::SmallInt)
           .Col(QStringLiteral("VALORUNITCUSTO"), T::FMTBCD, 18, 4)
           .Col(QStringLiteral("QTDECUSTO"), T::FMTBCD, 18, 2)
           .Col(QStringLiteral("TOTALCUSTO"), T::FMTBCD, 18, 2)
           .Col(QStringLiteral("OBSERVCUSTO"), T::String, 50)
           .Chave({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("DATACUSTO"), QStringLiteral("CODIGOCUSTOESCRIT"),
                   QStringLiteral("SEQAPONT")})
           .Indice({QStringLiteral("DATACUSTO")});
  // Fixed office costs per month (COMPETCUSTO, the month's first day) and
  // cost, numbered within them (SEQCUSTO). Values may be negative: credits
  // of the accounting import.
  t << TnTabelaDef(QStringLiteral("CUSTOESCRITFIXO"))
           .Col(QStringLiteral("COMPETCUSTO"), T::Date, 0, 0, true)
           .Col(QStringLiteral("CODIGOCUSTOESCRIT"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("SEQCUSTO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGODPTOESCRIT"), T::SmallInt)
           .Col(QStringLiteral("VALORCUSTO"), T::FMTBCD, 18, 2)
           .Chave({QStringLiteral("COMPETCUSTO"), QStringLiteral("CODIGOCUSTOESCRIT"), QStringLiteral("SEQCUSTO")});
  return t;
}

TnRegistroEsquema RegistroKivPkPbEsquema{{QStringLiteral("nKivPkPb"), 2, tabelasKivPkPb, {}}};

} // namespace
