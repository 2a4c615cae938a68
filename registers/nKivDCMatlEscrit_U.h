#pragma once
// Consultation of the office's materials, partner of their register.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCMatlEscrit : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCMatlEscrit(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
