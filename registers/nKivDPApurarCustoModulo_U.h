#pragma once
// "Apurar Custos por Apontamentos Módulos": the office's fixed and variable
// costs apportioned to the client companies by their module appointments,
// with their time of use and pages printed, month by month, as the report
// "nKivRRTabelaCustos" computes them, stored in TOTALCUSTOAPONT (one row
// per company and month). See TnKivApurarCusto for the run.
//
// The report's parts read (captions of its objects): kind 8, "fixovariavel"
// = "Empresa: " + the code in four digits + ...; kind 17 with "D91" =
// "Tempo de Uso": "D92" the time of use ("hh:mm") and the month in
// "título" after " - Período: " ("MM/YYYY"); kind 17 with "D91" =
// "Impressão Relatório - Quantidade Páginas": "D92" the pages; kinds 22 and
// 23 with "Departamento" = "Total Custos Fixos da Empresa" or "Total Custos
// Fixos/Variáveis": "CustoDpto" the amount.
//
// A month whose fixed cost the report could give no company (no module
// appointments: the report's hidden "PFIXOSEMAPONTAMENTO" holds the amount)
// is told: "Nenhum apontamento de módulos em MM/AAAA: custo fixo de X não
// distribuído", a warning on the form and an error line as a job (which
// then ends with 1); the month's rows are stored as the report gave them.
#include "nKivApurarCusto_U.h"
#include "nBCD_U.h"
#include "nModulo_U.h"

// A TOTALCUSTOAPONT row: time of use in seconds (TEMPOUSO), fixed and
// variable costs (CUSTOTOTAL), fixed costs (CUSTOFIXO), pages printed
// (QTDEIMPRESSAO).
class TTotalCustoApont : public TnKivLancamentoCusto {
public:
  using TnKivLancamentoCusto::TnKivLancamentoCusto;
  QString Tabela() const override { return QStringLiteral("TOTALCUSTOAPONT"); }
  QList<QPair<QString, QVariant>> Campos() const override;
  qint64 TempoUso = 0;
  TnBCD CustoTotal;
  TnBCD CustoFixo;
  qint64 Paginas = 0;
};

class TnKivDPApurarCustoModulo : public TnKivApurarCusto {
  Q_OBJECT
public:
  explicit TnKivDPApurarCustoModulo(QObject *owner = nullptr);
  ~TnKivDPApurarCustoModulo() override;

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::EmLote; }
  static QString VezExecucao() { return QStringLiteral("APURACAOCUSTO"); }

protected:
  QString NomeRelatorio() const override;
  QList<QPair<QString, QString>> ParesRelatorio() const override;
  QString Tabela() const override { return QStringLiteral("TOTALCUSTOAPONT"); }
  void Imprimiu(TnDMRelatorio *relatorio, int tipo) override;
  QStringList MesApurado(TnDMRelatorio *relatorio) override;
};
