#pragma once
// Units of measure of the office's stock (UNIDADEMEDIDA). The unit's form
// shows, as a grid detail, the conversions whose origin is the unit on
// screen; deleting a unit takes its own conversions with it and is refused
// while a material, an invoice item or another unit's conversion uses it.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// Declares the UNIDADEMEDIDA columns on the register or on its
// consultation, each with its definition.
void nKivCamposUnidadeMedida(TnDMClientDataSet *dm);
// The SELECT shared by the register and its consultation.
QString nKivSelectUnidadeMedida();

class TnKivDMUnidadeMedida : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMUnidadeMedida(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  void DataModuleCreate() override;
  void DepoisConfigurar(QWidget *form) override;

  void nClientDataSetBeforeDelete(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterDelete(TnClientDataSet *dataSet) override;
  // A unit deleted takes its own conversions with it, in the same
  // transaction.
  void nDataSetProviderBeforeUpdateRecord(TnDataSetProvider *sender, TnDelta &delta, TnUpdateKind tipo,
                                          bool &aplicado) override;
};
