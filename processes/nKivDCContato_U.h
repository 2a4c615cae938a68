#pragma once
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// Consultation of the contacts (CONTATO), one row per contact, partner of the
// contact register. Other libraries open it by name (the agenda searches a
// contact in it). The company column is read but not shown.
class TnKivDCContato : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCContato(QObject *owner = nullptr);

  // Created whatever modules the menu serves.
  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
  void DataModuleCreate() override;

  TnField *nClientDataSetCODIGOCONTATO;
  TnField *nClientDataSetNOMECONTATO;
  TnField *nClientDataSetEMAIL;
  TnField *nClientDataSetMSGINSTANTANEAEND;
  TnField *nClientDataSetVOZIPEND;
  TnField *nClientDataSetCODIGOEMPRESA;
};
