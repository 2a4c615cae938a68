#pragma once
// Consultation of the forms of contact, partner of their register.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCContatoForma : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCContatoForma(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
