#pragma once
// Consultation of the kinds of contract document, partner of their register.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCTipoContrSocial : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCTipoContrSocial(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
