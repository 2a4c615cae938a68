#pragma once
// Consultation of the requests of establishments' documents, partner of their register.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCDoctoSolic : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCDoctoSolic(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  // The requests of the selection period.
  static QString PegarVerificaSelecao();

  QString ChavePrimaria() override;
};
