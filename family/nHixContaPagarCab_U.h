#pragma once
// The payables module's accounts-payable header (HIXCONTAPAGARCAB): the
// register other libraries create by name to open a payable for an invoice
// they saved, pre-filled for the user to complete. It has no menu entry of
// its own.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnHixDMHIXContaPagarCab : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnHixDMHIXContaPagarCab(QObject *owner = nullptr);
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOCONTAPAGARCAB"); }

  // For the whole record (this register's dataset or the dataset of the
  // module that filled it): the header's code, numbered by the register,
  // is shown but not typed. No value is changed.
  void ConfigurarCampo(const TnRemetente &sender) override;
};
