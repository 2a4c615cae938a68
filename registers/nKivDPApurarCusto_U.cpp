/*
 * Turns the per-company totals printed by the report nKivRRAnaliseCustoTempo into TOTALCUSTO rows.
 * The constructor adds the period and the required apportionment choice, and ParesRelatorio passes
 * that choice, the company filter and fixed settings to the report. Imprimiu opens a row at each
 * company line (kind 8) and fills the latest row from its total line (kind 16).
 */
#include "nKivDPApurarCusto_U.h"

#include "nDMRelatorio_U.h"
#include "nFuncoes_U.h"
#include "nRegistro_U.h"
#include "npqPowerParam_U.h"

namespace {
const QString CLASSE_DPAPURARCUSTO = QStringLiteral("TnKivDPApurarCusto");
const QString CAPTION_DPAPURARCUSTO = QStringLiteral("Apurar Custos por Tempo");
} // namespace

// Valor1 is stored as CUSTOFIXO and Valor2 as CUSTOFIXOMARGEM, each wrapped as a TnBCD variant;
// Tempo holds seconds.
QList<QPair<QString, QVariant>> TTotalCusto::Campos() const {
  return {{QStringLiteral("CODIGOEMPRESA"), Empresa},
          {QStringLiteral("DATAUSO"), Mes},
          {QStringLiteral("TEMPOUSO"), Tempo},
          {QStringLiteral("CUSTOFIXO"), QVariant::fromValue(Valor1)},
          {QStringLiteral("CUSTOFIXOMARGEM"), QVariant::fromValue(Valor2)}};
}

TnKivDPApurarCusto::TnKivDPApurarCusto(QObject *owner) : TnKivApurarCusto(owner) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(CAPTION_DPAPURARCUSTO);
  DeclararPeriodo(true);
  // Required; one of three ways to apportion hours, sent to the report as PRATEIOHORAS.
  p->Add(QStringLiteral("pRateioHoras"))
      .SetCaption(QStringLiteral("Rateio de Horas"))
      .SetPosicao(4)
      .SetTipoControle(ntcComboBox)
      .SetListaValores(QStringLiteral("Pelas Horas em Cada Empresa=1;Pelo Total de Empresas=2;Pelo Total de Empresas "
                                      "Com Margem de Lucro Configurada=3;"))
      .SetRequerido(true);
}

TnKivDPApurarCusto::~TnKivDPApurarCusto() = default;

QList<TnMenuEntrada> TnKivDPApurarCusto::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = CAPTION_DPAPURARCUSTO,
           .Categoria = QStringLiteral("20 Movimentos\\50 Custos e Produtividade"),
           .Indice = 120,
           .ControlaDireito = false}};
}

QString TnKivDPApurarCusto::NomeRelatorio() const { return QStringLiteral("nKivRRAnaliseCustoTempo"); }

QList<QPair<QString, QString>> TnKivDPApurarCusto::ParesRelatorio() const {
  return {{QStringLiteral("REPORTFOR"), QStringLiteral("1")},
          {QStringLiteral("PTIPO"), QStringLiteral("2")},
          {QStringLiteral("PQUEBRATOTDPTO"), QStringLiteral("1")},
          {QStringLiteral("PQUEBRARLINHATITULO"), QStringLiteral("0")},
          {QStringLiteral("PCODIGOEMPRESA"), Param(QStringLiteral("pCodigoEmpresa")).trimmed()},
          {QStringLiteral("PRATEIOHORAS"), Param(QStringLiteral("PRATEIOHORAS"))},
          {QStringLiteral("PORDENAR"), QStringLiteral("1")}};
}

void TnKivDPApurarCusto::Imprimiu(TnDMRelatorio *relatorio, int tipo) {
  if (tipo == 8) {
    const QString linha = relatorio->ValorParametro(QStringLiteral("RD01"));
    // A company line has " - " at positions 4 to 6, right after the four-digit code, so "0012 -
    // Name" opens a row for Inteiro("0012"). Other kind-8 lines are skipped.
    if (linha.mid(4, 3) == QLatin1String(" - "))
      Acrescentar(std::make_unique<TTotalCusto>(Inteiro(linha.left(4))));
    return;
  }
  // A total line that arrives before any company line has no row to fill and is ignored.
  TTotalCusto *r = Ultimo<TTotalCusto>();
  // A total line heard before any company line has no company to go to.
  if (tipo != 16 || !r || relatorio->ValorParametro(QStringLiteral("RD83")) != QLatin1String("Total: "))
    return;
  const QString compet = relatorio->ValorParametro(QStringLiteral("PCOMPET"));
  // A blank PCOMPET falls back to Competencia(), the month the run set.
  r->Mes = compet.trimmed().isEmpty() ? Competencia() : Mes(compet);
  // A time that does not parse is stored as zero instead of stopping the run.
  r->Tempo = Segundos(relatorio->ValorParametro(QStringLiteral("RD84"))).value_or(0);
  r->Valor1 = nStrToFloat(relatorio->ValorParametro(QStringLiteral("RD81")));
  r->Valor2 = nStrToFloat(relatorio->ValorParametro(QStringLiteral("RD82")));
}

namespace {
TnRegistroUnidade RegistroKivDPApurarCusto{nClasse<TnKivDPApurarCusto>(CLASSE_DPAPURARCUSTO)};
} // namespace
