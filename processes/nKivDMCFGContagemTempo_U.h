#pragma once
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// Register of the configuration of time counting (CFGCONTAGEMTEMPO): its one
// row, key '1', is edited here, never inserted or deleted. Times are minutes,
// typed and shown as hours and minutes.
//
// Switching the configuration on (STATUS to '1') asks whether to load the
// default setup of departments, activities and routine links, which deletes
// the previous time history. The answer "Sim" loads it after the row was
// written, in a transaction of its own: when the load fails, the
// configuration stays saved, the history stays as it was, and the user is
// told.
class TnKivDMCFGContagemTempo : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMCFGContagemTempo(QObject *owner = nullptr);

  // One entry at most: the npmnQev entry when the menu serves that module,
  // else the npmnKiv one.
  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  void DataModuleCreate() override;
  void DepoisConfigurar(QWidget *form) override;
  void ValidarDado() override;
  void nClientDataSetAfterPost(TnClientDataSet *dataSet) override;

  TnField *nClientDatasetOPCAOCONTROLETEMPO;
  TnField *nClientDatasetTEMPOOCIOSIDADE;

  // Whether the user chose the default setup for the post under way.
  bool AtualizarDepoisPost() const { return FAtualizarDepoisPost; }

private:
  TnField *FChave;
  TnField *FStatus;
  TnField *FControleMetaDiaria;
  TnField *FMetaDiaria;
  TnField *FTempoTolerancia;
  bool FAtualizarDepoisPost = false;
};
