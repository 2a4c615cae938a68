#pragma once
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// Consultation of the printed form types (TIPOFORMULARIO), partner of their
// register in the registers' library and the lookup of the form-type code.
class TnKivDCTipoFormulario : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCTipoFormulario(QObject *owner = nullptr);

  // For the modules that count printed pages: npmnQev, npmnKiv, npmnFub and
  // npmnXWB.
  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;

  TnField *nClientDataSetCODIGOTIPOFORM;
  TnField *nClientDataSetDESCRTIPOFORM;
  TnField *nClientDataSetVALORCUSTO;
};
