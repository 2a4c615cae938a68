#pragma once
// "Financeiro": how the billing client linked to the company
// "pCodigoEmpresa" pays the office. Six indicators over its receivables,
// always in this order, each with its instalments in the detail panel:
//   1 the largest delay of a received instalment, with the instalments
//     received that late;
//   2 the average delay of those received late;
//   3 those received on or before the due date;
//   4 those received late;
//   5 the open ones past their due date (the database's current date);
//   6 every open one.
// A delay is the whole number of days from the due date to the receipt (or
// to today): due today is not late. Nothing is written; the grids are
// read-only.
#include "nKivDPConsultaGeralTab_U.h"

class TnKivDPConsultaGeralFinanceiro : public TnKivDPConsultaGeralTab {
  Q_OBJECT
public:
  explicit TnKivDPConsultaGeralFinanceiro(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu() { return EntradaMenu(QStringLiteral("Financeiro")); }

  // Both datasets emptied and filled again; a code that is not a whole
  // number is refused (EnParam) with nothing read.
  void Executar() override;

protected:
  void DeclararCamposMestre(TnDataSet *ds) override;
};
