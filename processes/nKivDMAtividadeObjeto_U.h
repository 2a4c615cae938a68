#pragma once
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// The activity of each program object (ATIVIDADEOBJETO): one row per menu
// entry of a module of the family, keyed by the module's ordinal and the
// object's code. Rows are only edited here, and only their activity: the
// object tree and the default setup insert and delete them; the descriptive
// columns are read, never written.
class TnKivDMAtividadeObjeto : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMAtividadeObjeto(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  void DataModuleCreate() override;
  void AntesConfigurar(QWidget *form) override;
  void DepoisConfigurar(QWidget *form) override;
  // A saved activity holds for the open windows from their next activation.
  void nClientDataSetAfterPost(TnClientDataSet *dataSet) override;

  TnField *nClientDataSetCODIGOMODULO;
  TnField *nClientDataSetCODIGOATIVIDADE;
  TnField *nClientDataSetCODIGOOBJETO;
  TnField *nClientDataSetNOMEINTERNO;
  // The menu caption: CAPTIONMEGAMENU when not empty, else CAPTION.
  TnField *nClientDataSetCAPTION;
  TnField *nClientDataSetMENUDESKTOP;
  TnField *nClientDataSetJORNADA;
  TnField *nClientDataSetSESSAO;
  TnField *nClientDataSetVERSAO;
  TnField *nClientDataSetCATEGORIA;
};

// The same map for its upkeep: it also shows the object's internal name and
// where the object sits (the menu path on the desktop; section, journey and
// category filter in the cloud edition).
class TnKivDMAtividadeObjetoManut : public TnKivDMAtividadeObjeto {
  Q_OBJECT
public:
  explicit TnKivDMAtividadeObjetoManut(QObject *owner = nullptr);

  void DataModuleCreate() override;
};
