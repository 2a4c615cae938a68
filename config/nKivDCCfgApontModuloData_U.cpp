#include "nKivDCCfgApontModuloData_U.h"
#include "nKivDMCfgApontModuloData_U.h"
#include "nKivPkPbCfgComum_U.h"

TnKivDCCfgApontModuloData::TnKivDCCfgApontModuloData(QObject *owner) : TnDMClientDataSet(owner) {
  nKivDefinirCamposCfgApontModuloData(this);
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCadCons(QStringLiteral("nKivDMCfgApontModuloData"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivMenusCfgApontDetalhe(DefAdic(), ds->Caption(), true);
}

void TnKivDCCfgApontModuloData::GerarPrincAction(TnActionList *lista, const TnOnExecute &handler,
                                                 const TnPerModulos &modulos) {
  nKivActionsCfgApontDetalhe(lista, handler, modulos, QStringLiteral("TnKivDCCfgApontModuloData"),
                             QStringLiteral("Configuração Módulo Data Geração"), true);
}

namespace {
TnRegistroUnidade Registro{nClasse<TnKivDCCfgApontModuloData>(QStringLiteral("TnKivDCCfgApontModuloData"))};
} // namespace
