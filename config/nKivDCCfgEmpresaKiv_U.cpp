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
  TnDefAdicMenu kiv;
  kiv.Caption = QStringLiteral("Configuração da Empresa");
  kiv.Categoria = QStringLiteral("10 Configurações\\00 Consultas");
  kiv.Indice = 0;
  kiv.Modulo = QStringLiteral("nKiv");
  kiv.CriarMenu = false;
  TnDefAdicMenu qev;
  qev.Caption = QStringLiteral("Empresa");
  qev.Categoria = QStringLiteral("10 Configurações\\40 Kiveral");
  qev.Indice = 10;
  qev.Modulo = QStringLiteral("nQev");
  qev.Imagem = 101;
  qev.CriarMenu = false;
  DefAdic().Menus = {kiv, qev};
}

void TnKivDCCfgEmpresaKiv::GerarPrincAction(TnActionList *lista, const TnOnExecute &handler,
                                             const TnPerModulos &modulos) {
  TnKivMenuCfg kiv{npmnKiv, QStringLiteral("10 Configurações\\00 Consultas"), QStringLiteral("Configuração da Empresa"),
                   std::nullopt};
  kiv.CriarMenu = false;
  TnKivMenuCfg qev{npmnQev, QStringLiteral("10 Configurações\\40 Kiveral"), QStringLiteral("Empresa"), 10};
  qev.Imagem = 101;
  qev.CriarMenu = false;
  qev.ControlaDireito = false;
  nKivCriarActions(lista, handler, modulos, QStringLiteral("TnKivDCCfgEmpresaKiv"), {kiv, qev});
}

void TnKivDCCfgEmpresaKiv::DepoisConfigurar(QWidget *form) {
  TnDMClientDataSet::DepoisConfigurar(form);
  nKivCorrigirDisplayLabel(this, nClientDataSet()->FieldByName(QStringLiteral("COMPLEXIDADE")));
}

namespace {
TnRegistroUnidade Registro{nClasse<TnKivDCCfgEmpresaKiv>(QStringLiteral("TnKivDCCfgEmpresaKiv"))};
} // namespace
