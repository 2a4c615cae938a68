#pragma once
// Consultation of the contacts' phones (CONTATOFONE), partner of the phone
// register.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCContatoFone : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCContatoFone(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
