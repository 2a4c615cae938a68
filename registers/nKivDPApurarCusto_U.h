#pragma once
// "Apurar Custos por Tempo": the office's costs apportioned to the client
// companies by the staff's time of use, month by month, as the report
// "nKivRRAnaliseCustoTempo" computes them, stored in TOTALCUSTO (one row
// per company and month). See TnKivApurarCusto for the run.
//
// The report's parts read: kind 8, a company line, "RD01" = the code in four
// digits, " - " and the name; kind 16 with "RD83" = "Total: ", the company's
// totals: "RD84" its time ("hh:mm"), "RD81" and "RD82" the two amounts, and
// the month of "PCOMPET" (of the part, else the one the run set).
#include "nKivApurarCusto_U.h"
#include "nBCD_U.h"
#include "nModulo_U.h"

// A TOTALCUSTO row: the time in seconds (TEMPOUSO), amount 1 (CUSTOFIXO) and
// amount 2 (CUSTOFIXOMARGEM).
class TTotalCusto : public TnKivLancamentoCusto {
public:
  using TnKivLancamentoCusto::TnKivLancamentoCusto;
  QString Tabela() const override { return QStringLiteral("TOTALCUSTO"); }
  QList<QPair<QString, QVariant>> Campos() const override;
  qint64 Tempo = 0;
  TnBCD Valor1;
  TnBCD Valor2;
};

class TnKivDPApurarCusto : public TnKivApurarCusto {
  Q_OBJECT
public:
  explicit TnKivDPApurarCusto(QObject *owner = nullptr);
  ~TnKivDPApurarCusto() override;

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::EmLote; }
  static QString VezExecucao() { return QStringLiteral("APURACAOCUSTO"); }

protected:
  QString NomeRelatorio() const override;
  QList<QPair<QString, QString>> ParesRelatorio() const override;
  QString Tabela() const override { return QStringLiteral("TOTALCUSTO"); }
  void Imprimiu(TnDMRelatorio *relatorio, int tipo) override;
};
