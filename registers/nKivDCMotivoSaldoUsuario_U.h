#pragma once
// Consultation of the reasons of users' balances, partner of their register.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCMotivoSaldoUsuario : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCMotivoSaldoUsuario(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
