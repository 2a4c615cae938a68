#pragma once
// Consultation of the document types each establishment needs, partner of their register.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCDoctoEstab : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCDoctoEstab(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
