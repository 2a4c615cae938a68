#pragma once
// Consultation of the partners of the contract documents, partner of their
// register.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCContrSocialSocio : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCContrSocialSocio(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
