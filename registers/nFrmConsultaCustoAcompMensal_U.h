#pragma once
// The form of the monthly cost follow-up consultations: the process form
// whose result grids keep the company's code and name in place (two frozen
// columns), colour the even rows light grey and draw the total row (the
// one without a company code) in bold. Registered by name; the table
// consultation's form is its twin.
#include "nFrmPowerParam_U.h"

class TnDBGrid;

class TnFrmConsultaCustoAcompMensal : public TnFrmPowerParam {
  Q_OBJECT
public:
  TnFrmConsultaCustoAcompMensal(TnDMPowerParam *dm, QWidget *parent = nullptr);

private:
  static void ConfigurarGrid(TnDBGrid *grid);
};
