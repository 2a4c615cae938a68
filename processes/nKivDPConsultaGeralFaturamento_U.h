#pragma once
// "Faturamento": the service invoices the office issued in a period
// ("pDataInicial" to "pDataFinal", the final day whole) to the billing
// client linked to the company "pCodigoEmpresa", and under each invoice its
// service items ("SRV") and then its taxes ("IMP"). Nothing is written; the
// grids may be typed into, which changes only the rows shown.
#include "nKivDPConsultaGeralTab_U.h"

class TnKivDPConsultaGeralFaturamento : public TnKivDPConsultaGeralTab {
  Q_OBJECT
public:
  explicit TnKivDPConsultaGeralFaturamento(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu() { return EntradaMenu(QStringLiteral("Faturamento")); }

  // Both datasets emptied, then the invoices and the items and taxes of
  // every invoice of the period read. A code that is not a whole number or
  // a final date before the initial one is refused (EnParam) with nothing
  // read.
  void Executar() override;

protected:
  void DeclararCamposMestre(TnDataSet *ds) override;
};
