#pragma once
// Consultation of the units of measure, partner of their register.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCUnidadeMedida : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCUnidadeMedida(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
