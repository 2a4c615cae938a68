#pragma once
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// Consultation of the activities with their department's description. An
// activity whose department no longer exists is not listed. Outside the
// modules npmnQev and npmnKiv the department's code is not shown (neither
// read nor a field); its description is.
class TnKivDCAtividade : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCAtividade(QObject *owner = nullptr);

  // Created whatever modules the menu serves.
  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
  void DataModuleCreate() override;

  TnField *nClientDataSetCODIGOATIVIDADE;
  TnField *nClientDataSetDESCRATIVIDADE;
  // Null when the running module does not show the department's code.
  TnField *nClientDataSetCODIGODPTOESCRIT;
  TnField *nClientDataSetDESCRDPTOESCRIT;
};
