#pragma once
// Consultation of the stock requisition items (requisition, material,
// sequence and quantity), partner of their register.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCReqItemEstAlmox : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCReqItemEstAlmox(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
