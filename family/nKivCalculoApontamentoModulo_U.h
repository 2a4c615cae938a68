#pragma once
// The family's counter of module appointments: counts the entries of the
// family's other modules (LCTOMODULOFAMILIA) per group of the breakdown.
// Registered by name; the module's processes create it by that name.
#include "nCalculoApontamentoModulo_U.h"

class TnKivCalculoApontamentoModulo : public TnCalculoApontamentoModulo {
  Q_OBJECT
public:
  explicit TnKivCalculoApontamentoModulo(QObject *owner = nullptr);
  QString Executar(const TnParamApontamentoModulo &param) override;
};
