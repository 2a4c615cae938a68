#pragma once
// Consultation of the minutes of the partners' meetings, partner of their
// register; it does not read the texts.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCAtaSocio : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCAtaSocio(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
