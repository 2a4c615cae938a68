#pragma once
// Consultation of the contract models, partner of their register.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCModeloContrato : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCModeloContrato(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
