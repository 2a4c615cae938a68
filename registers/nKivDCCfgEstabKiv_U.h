#pragma once
// Consultation of the responsible user per client establishment (grid).
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnActionList;

class TnKivDCCfgEstabKiv : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCCfgEstabKiv(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
