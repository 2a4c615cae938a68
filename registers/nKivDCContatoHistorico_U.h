#pragma once
// Consultation of the contact history, partner of its register: the entries
// without their duration and detail.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCContatoHistorico : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCContatoHistorico(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
