#pragma once
// "Análise Custos Tempo - Acompanhamento Mensal": the monthly follow-up of
// the hours of use or the costs by time (TOTALCUSTO); "Listar" Horas lists
// the hours as texts "hh:mm".
// See nKivConsultaAcompMensal_U.
#include "nKivConsultaAcompMensal_U.h"

class TnKivDPConsultaCustoAcompMensal : public TnKivConsultaAcompMensal {
  Q_OBJECT
public:
  explicit TnKivDPConsultaCustoAcompMensal(QObject *owner = nullptr);
  static QList<TnMenuEntrada> EntradasMenu();
};
