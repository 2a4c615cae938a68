#pragma once
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"
#include <QPointer>

class TnActionList;

// Select, fields and settings of the company configuration, shared by the
// register and its consultation.
void nKivDefinirCamposCfgEmpresa(TnDMClientDataSet *dm);

// Register of this module's configuration per client company: profit margin
// and complexity. In the sibling module npmnQev (outside the cloud edition)
// it is a page of that module's company record: paged form, company code
// hidden, and a second tab with the appointment-count configurations.
class TnKivDMCfgEmpresaKiv : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMCfgEmpresaKiv(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOEMPRESA"); }

  void DataModuleCreate() override;
  void ConfigurarTabela(const TnRemetente &sender) override;
  void DepoisConfigurar(QWidget *form) override;

  // The tab of a paged form that hosts the appointment-count configurations
  // (empty on a plain form or before the form is configured), and the
  // register it shows.
  const QString &AbaApontamentos() const { return FAbaApontamentos; }
  TnDMClientDataSet *DetalheApontamentos() const { return FDetalheApontamentos; }

private:
  void CriarDetalheApontamentos(QWidget *form);

  TnField *FCodigoEmpresa;
  TnField *FComplexidade;
  QPointer<TnDMClientDataSet> FDetalheApontamentos;
  QString FAbaApontamentos;
};
