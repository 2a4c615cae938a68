#pragma once
// Consultation of the contract documents, partner of their register; it
// does not read the texts.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCContratoSocial : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCContratoSocial(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
