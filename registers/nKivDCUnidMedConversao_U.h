#pragma once
// Consultation of the conversions between units of measure, partner of their register.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCUnidMedConversao : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCUnidMedConversao(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
