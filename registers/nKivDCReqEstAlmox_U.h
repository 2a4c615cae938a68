#pragma once
// Consultation of the stock requisitions, partner of their register.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCReqEstAlmox : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCReqEstAlmox(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  // The requisitions of the selection period.
  static QString PegarVerificaSelecao();

  QString ChavePrimaria() override;
};
