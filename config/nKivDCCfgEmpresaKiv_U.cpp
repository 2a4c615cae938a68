/*
 * Grid consultation of the company configurations, using the select and fields shared with the
 * register through nKivDefinirCamposCfgEmpresa. It links to nKivDMCfgEmpresaKiv and switches to a
 * consultation grid. Its menu lists it in two modules under different captions. After a form's
 * base configuration, the COMPLEXIDADE caption goes through nKivCorrigirDisplayLabel.
 */
#include "nKivDCCfgEmpresaKiv_U.h"
#include "nAction_U.h"
#include "nKivDMCfgEmpresaKiv_U.h"
#include "nKivPkPbCfgComum_U.h"

TnKivDCCfgEmpresaKiv::TnKivDCCfgEmpresaKiv(QObject *owner) : TnDMClientDataSet(owner) {
  nKivDefinirCamposCfgEmpresa(this);
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCadCons(QStringLiteral("nKivDMCfgEmpresaKiv"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
}

QList<TnMenuEntrada> TnKivDCCfgEmpresaKiv::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = QStringLiteral("Configuração da Empresa"),
           .Categoria = QStringLiteral("10 Configurações\\00 Consultas"),
           .CriarMenu = false,
           .MenuForm = true,
           .IndiceForm = 0},
          {.Modulo = npmnQev,
           .Caption = QStringLiteral("Empresa"),
           .Categoria = QStringLiteral("10 Configurações\\40 Kiveral"),
           .Indice = 10,
           .Imagem = 101,
           .CriarMenu = false,
           .ControlaDireito = false,
           .MenuForm = true}};
}

void TnKivDCCfgEmpresaKiv::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  // The field is looked up by name because this class, unlike the register, keeps no pointer to
  // it.
  nKivCorrigirDisplayLabel(this, nClientDataSet()->FieldByName(QStringLiteral("COMPLEXIDADE")));
}

namespace {
TnRegistroUnidade RegistroKivDCCfgEmpresaKiv{nClasse<TnKivDCCfgEmpresaKiv>(QStringLiteral("TnKivDCCfgEmpresaKiv"))};
} // namespace
