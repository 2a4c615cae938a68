/*
 * Declares the company configuration consultation as a consultation-type object keyed by
 * CODIGOEMPRESA. It has its own DepoisConfigurar hook, run when a form is configured.
 */
#pragma once
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnActionList;

// Consultation of the company configurations.
class TnKivDCCfgEmpresaKiv : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCCfgEmpresaKiv(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOEMPRESA"); }

  void DepoisConfigurar(QWidget *form) override;
};
