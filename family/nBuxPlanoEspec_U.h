#pragma once
// The accounting module's specific chart of accounts of a company
// (PlanoEspec), as the consultation that other libraries name as the lookup
// of an account classification.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnBuxDCPlanoEspec : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnBuxDCPlanoEspec(QObject *owner = nullptr);
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOEMPRESA;CONTACTB"); }
};
