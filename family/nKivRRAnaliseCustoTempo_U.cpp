/*
 * Prints the monthly cost of each client company by its time of use. Executar runs the base report
 * and reads the period. It runs the cost analysis to get the month's fixed cost, then reads each
 * company's seconds of use. It splits the fixed cost with nRatear among the companies that the
 * "PRATEIOHORAS" mode admits. Last, it prints two parts for each eligible company, followed by the
 * summary.
 */
#include "nKivRRAnaliseCustoTempo_U.h"

#include "nDataSet_U.h"
#include "nField_U.h"
#include "nParams_U.h"
#include "nQuery_U.h"
#include "nRateio_U.h"
#include "nRegistro_U.h"
#include <QHash>
#include "npqPowerParam_U.h"

namespace {

// The split parameter's alias, used by the constructor, ValidarDado and Executar alike.
const QString P_RATEIO = QStringLiteral("PRATEIOHORAS");

// The month's time of use per company, whether EMPRESA has it (its name)
// and its profit margin.
const QString SQL_TEMPO = QStringLiteral(
    "select T.CODIGOEMPRESA, E.CODIGOEMPRESA, E.NOMEEMPRESA, C.MARGEMLUCRO, sum(T.TEMPOUSO) from TEMPOUSO T "
    "left join EMPRESA E on E.CODIGOEMPRESA = T.CODIGOEMPRESA left join CFGEMPRESAKIV C on C.CODIGOEMPRESA = "
    "T.CODIGOEMPRESA where T.DATAUSO between :pDataIni and :pDataFim group by T.CODIGOEMPRESA, E.CODIGOEMPRESA, "
    "E.NOMEEMPRESA, C.MARGEMLUCRO order by T.CODIGOEMPRESA");

struct TnTempoEmpresa {
  int Codigo = 0;
  bool Cliente = false; // other than 0 and in EMPRESA
  QString Nome;
  TnBCD Margem{0, 2};
  qint64 Segundos = 0;
};

} // namespace

TnKivRRAnaliseCustoTempo::TnKivRRAnaliseCustoTempo(QObject *owner) : TnKivRRCusto(owner) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(QStringLiteral("Análise de Custo por Tempo"));
  DeclararEmpresaECompetencia();
  // The list holds "caption=value" pairs with the values 1, 2 and 3, the only values ValidarDado
  // accepts.
  p->Add(P_RATEIO)
      .SetCaption(QStringLiteral("Rateio de Horas"))
      .SetPosicao(2)
      .SetTipoControle(ntcComboBox)
      .SetListaValores(QStringLiteral("Pelas Horas em Cada Empresa=1;Pelo Total de Empresas=2;Pelo Total de Empresas "
                                      "Com Margem de Lucro Configurada=3"))
      .SetRequerido(true);
  // These inherited parameters are hidden from the user. Executar still reads PTIPO, PORDENAR and
  // PQUEBRATOTDPTO to pass them to the analysis.
  for (const char *alias : {"REPORTFOR", "PTIPO", "PQUEBRATOTDPTO", "PQUEBRARLINHATITULO", "PORDENAR"})
    Oculto(QString::fromLatin1(alias));
}

TnKivRRAnaliseCustoTempo::~TnKivRRAnaliseCustoTempo() = default;

void TnKivRRAnaliseCustoTempo::ValidarDado() {
  TnKivRRCusto::ValidarDado();
  // Trimmed, so " 2" is accepted. Executar trims the value the same way before comparing it.
  const QString rateio = Param(P_RATEIO).trimmed();
  if (rateio != QLatin1String("1") && rateio != QLatin1String("2") && rateio != QLatin1String("3"))
    throw EnParam(npqPowerParam()->Param(P_RATEIO),
                  QStringLiteral("Rateio de horas \"%1\" inválido: informe 1, 2 ou 3.").arg(rateio));
}

void TnKivRRAnaliseCustoTempo::Executar() {
  TnKivRRCusto::Executar();
  LerCompetencia();
  // The analysis runs with pQuebra "0". PQUEBRATOTDPTO falls back to "1" through ParamOu.
  TnPtrDM<TnDMPowerParam> analise =
      RodarAnalise({{QStringLiteral("pQuebra"), QStringLiteral("0")},
                    {QStringLiteral("pQuebraTotDpto"), ParamOu(QStringLiteral("PQUEBRATOTDPTO"), QStringLiteral("1"))},
                    {QStringLiteral("pTipo"), Param(QStringLiteral("PTIPO"))},
                    {QStringLiteral("pOrdenar"), Param(QStringLiteral("PORDENAR"))}});
  const TnBCD fixo = CustoFixoMes(analise.get());

  QList<TnTempoEmpresa> empresas;
  {
    TnParams params;
    params.Add(QStringLiteral("pDataIni")).SetAsDate(Inicio());
    params.Add(QStringLiteral("pDataFim")).SetAsDate(Fim());
    TnResultadoSQL r = AbrirSQL(SQL_TEMPO, params);
    for (r->First(); !r->Eof(); r->Next()) {
      TnTempoEmpresa e;
      e.Codigo = Codigo(r->Fields(0));
      // A null E.CODIGOEMPRESA means the left join found no EMPRESA row, so that company is not a
      // client.
      e.Cliente = e.Codigo != 0 && !r->Fields(1)->IsNull();
      e.Nome = r->Fields(2)->AsString();
      e.Margem = Decimal(r->Fields(3));
      // A null sum counts as 0 seconds.
      e.Segundos = r->Fields(4)->IsNull() ? 0 : r->Fields(4)->AsLargeInt();
      empresas.append(e);
    }
  }
  const QString rateio = Param(P_RATEIO).trimmed();
  const TnBCD zero(0, 2);
  // The companies whose time takes part in the split, each with its share
  // of the month's fixed cost: fixed × its seconds / their seconds, the
  // shares closing on the fixed cost (also those of companies not printed).
  QList<TnPesoRateio> pesos;
  QList<int> participantes;
  for (int i = 0; i < empresas.size(); ++i) {
    const TnTempoEmpresa &e = empresas.at(i);
    // Mode 1 admits every company. Mode 2 admits clients only. Mode 3 admits only clients whose
    // margin is above 0. For example, company 0 with 3600 seconds takes part only in mode 1.
    if (rateio == QLatin1String("1") || (e.Cliente && (rateio == QLatin1String("2") || e.Margem > zero))) {
      pesos.append({TnBCD::DeInteiro(e.Segundos), e.Codigo});
      participantes.append(i);
    }
  }
  // The shares come back in the order of pesos. participantes maps each position j back to the
  // company's index in empresas.
  const QList<TnBCD> partes = nRatear(fixo, pesos);
  QHash<int, TnBCD> parteDe;
  for (int j = 0; j < participantes.size(); ++j)
    parteDe.insert(participantes.at(j), partes.at(j));

  const TnBCD cem = TnBCD::DeInteiro(100);
  int impressas = 0;
  for (int i = 0; i < empresas.size(); ++i) {
    const TnTempoEmpresa &e = empresas.at(i);
    // The shares were computed before this filter. A company skipped here still keeps its share,
    // so the divisor does not change.
    if (!e.Cliente || e.Segundos <= 0 || !Escolhida(e.Codigo) || !CabeNaLinha(e.Codigo))
      continue;
    ++impressas;
    // A company outside the split gets 0, for example a client with m = 0 in mode 3.
    const TnBCD custo = parteDe.value(i, zero);
    // 1 + m / 100 is exact in four places.
    // The margin on the company's share as printed (and stored), so that
    // the two amounts of a line agree.
    const TnBCD comMargem = nMultiplicar(custo, (cem + e.Margem).Dividir(cem, 4), 2);
    Imprimir({8, {{QStringLiteral("RD01"), Codigo4(e.Codigo) + QStringLiteral(" - ") + e.Nome}}, {}});
    Imprimir({16,
              {{QStringLiteral("RD83"), QStringLiteral("Total: ")},
               {QStringLiteral("RD84"), HorasSegundos(e.Segundos)},
               {QStringLiteral("RD81"), Valor(custo)},
               {QStringLiteral("RD82"), Valor(comMargem)}},
              {}});
  }
  // The summary receives the number of companies printed, the fixed cost and the analysis.
  Resumo(impressas, fixo, analise.get());
}

namespace {
// Registered under "nKivRRAnaliseCustoTempo", without the class's "T" prefix.
TnRegistroUnidade RegistroKivRRAnaliseCustoTempo{nClasse<TnKivRRAnaliseCustoTempo>(QStringLiteral("nKivRRAnaliseCustoTempo"))};
} // namespace
