#pragma once
// Consultation of the documents issued to establishments, partner of their register.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCDoctoEmit : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCDoctoEmit(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  // The documents issued in the selection period.
  static QString PegarVerificaSelecao();

  QString ChavePrimaria() override;
};
