#pragma once
// The form of "Demonstrativo de Custos - Acompanhamento Mensal": the twin of
// the time-cost consultation's form. Registered by name.
#include "nFrmConsultaCustoAcompMensal_U.h"

class TnFrmConsultaTabelaCustosAcompMensal : public TnFrmConsultaCustoAcompMensal {
  Q_OBJECT
public:
  using TnFrmConsultaCustoAcompMensal::TnFrmConsultaCustoAcompMensal;
};
