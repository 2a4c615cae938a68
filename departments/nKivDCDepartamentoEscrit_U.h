#pragma once
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// Consultation of the office departments: code, description and share; it
// follows the posts and deletes of its register.
class TnKivDCDepartamentoEscrit : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCDepartamentoEscrit(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;

  TnField *nClientDataSetCODIGODPTOESCRIT;
  TnField *nClientDataSetDESCRDPTOESCRIT;
  TnField *nClientDataSetPERCENTUALRATEIO;
};
