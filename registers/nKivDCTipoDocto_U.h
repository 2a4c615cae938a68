#pragma once
// Consultation of the document types, partner of their register.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCTipoDocto : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCTipoDocto(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
