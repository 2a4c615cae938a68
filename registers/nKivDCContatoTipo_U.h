#pragma once
// Consultation of the types of contact, partner of their register.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCContatoTipo : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCContatoTipo(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
