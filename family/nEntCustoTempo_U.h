#pragma once
// The loader of the monthly costs apportioned by the staff's time of use
// (TOTALCUSTO): per month the minutes of use (TEMPOUSO is in seconds; the
// fraction of a minute is kept), the fixed cost or the fixed cost with the
// margin of profit. Registered by name ("nEntCustoTempo_U.TnDadosCustoTempo").
#include "nFamiliaCustoMensal_U.h"

namespace nEntCustoTempo_U {

class TnDadosCustoTempo : public TnFamiliaCustoMensal {
  Q_OBJECT
public:
  explicit TnDadosCustoTempo(QObject *owner = nullptr);
  bool ListaHoras() const override { return Listar() == nlcHoras; }

protected:
  QString SelectValores() const override;
  bool ListarValido(int listar) const override;
  TnBCD Valor(const TnDataSet &linha) const override;
};

} // namespace nEntCustoTempo_U
