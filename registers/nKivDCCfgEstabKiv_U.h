#pragma once
// Consultation of the responsible user per client establishment (grid).
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnActionList;

class TnKivDCCfgEstabKiv : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCCfgEstabKiv(QObject *owner = nullptr);

  static void GerarPrincAction(TnActionList *lista, const TnOnExecute &handler, const TnPerModulos &modulos);
  static QString PegarVerificaSelecao() { return QString(); }
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
