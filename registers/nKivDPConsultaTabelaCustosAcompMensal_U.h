#pragma once
// "Demonstrativo de Custos - Acompanhamento Mensal": the monthly follow-up
// of the costs by module appointments (TOTALCUSTOAPONT), always amounts.
// See nKivConsultaAcompMensal_U.
#include "nKivConsultaAcompMensal_U.h"

class TnKivDPConsultaTabelaCustosAcompMensal : public TnKivConsultaAcompMensal {
  Q_OBJECT
public:
  explicit TnKivDPConsultaTabelaCustosAcompMensal(QObject *owner = nullptr);
  static QList<TnMenuEntrada> EntradasMenu();
};
