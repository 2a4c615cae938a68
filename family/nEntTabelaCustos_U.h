#pragma once
// The loader of the monthly costs apportioned by module appointments
// (TOTALCUSTOAPONT): per month the fixed cost or the fixed plus variable
// cost, each also with the company's margin of profit (CFGEMPRESAKIV; 0 for
// a company without configuration). Registered by name
// ("nEntTabelaCustos_U.TnDadosCustoTempo").
#include "nFamiliaCustoMensal_U.h"

namespace nEntTabelaCustos_U {

class TnDadosCustoTempo : public TnFamiliaCustoMensal {
  Q_OBJECT
public:
  explicit TnDadosCustoTempo(QObject *owner = nullptr);

protected:
  QString SelectValores() const override;
  bool ListarValido(int listar) const override;
  TnBCD Valor(const TnDataSet &linha) const override;
};

} // namespace nEntTabelaCustos_U
