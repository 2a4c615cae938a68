#pragma once
// Consultation of the items of the office's entry invoices, partner of their
// register.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCItemNEEscrit : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCItemNEEscrit(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
