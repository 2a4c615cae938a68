#pragma once
// The form type each program object's reports are printed on
// (TIPOFORMULARIOOBJETO), one row per module and object. The object tree of
// time counting writes the rows; the register has no menu item of its own.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDMTipoFormularioObjeto : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMTipoFormularioObjeto(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;

  TnField *nClientDataSetCODIGOOBJETO;
  TnField *nClientDataSetCODIGOMODULO;
  TnField *nClientDataSetCODIGOTIPOFORM;
};
