#pragma once
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// Consultation of the module appointments (CONTROLEMODULO); it writes nothing.
class TnKivDCControleModulo : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCControleModulo(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static QString PegarVerificaSelecao();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
