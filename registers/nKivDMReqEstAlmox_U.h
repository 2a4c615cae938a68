#pragma once
// Stock requisitions (REQESTALMOX): materials taken out of the office's
// stock on a date, for a user and a department. The items are a grid detail
// (TnKivDMReqItemEstAlmox). Deleting a requisition deletes its items in the
// same transaction, each with its billed variable service not yet invoiced,
// as deleting the item does.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// Declares the REQESTALMOX columns on the register or on its consultation,
// each with its definition.
void nKivCamposReqEstAlmox(TnDMClientDataSet *dm);
// The SELECT shared by the register and its consultation.
QString nKivSelectReqEstAlmox();

class TnKivDMReqEstAlmox : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMReqEstAlmox(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  static QString PegarVerificaSelecao();

  QString ChavePrimaria() override;
  void DataModuleCreate() override;
  void DepoisConfigurar(QWidget *form) override;

  void nClientDataSetAfterDelete(TnClientDataSet *dataSet) override;
  // A requisition deleted takes its items with it (and their billed rows
  // not yet invoiced), before its own row goes.
  void nDataSetProviderBeforeUpdateRecord(TnDataSetProvider *sender, TnDelta &delta, TnUpdateKind tipo,
                                          bool &aplicado) override;
};
