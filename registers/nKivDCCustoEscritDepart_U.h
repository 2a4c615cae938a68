#pragma once
// Consultation of the office costs' allocation to departments
// (CUSTOESCRITDEPART), by cost and department.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCCustoEscritDepart : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCCustoEscritDepart(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;

  TnField *nClientDataSetCODIGOCUSTOESCRIT;
  TnField *nClientDataSetCODIGODPTOESCRIT;
  TnField *nClientDataSetPERCENTUALRATEIO;
};
