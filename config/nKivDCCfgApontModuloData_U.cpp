/*
 * Builds the grid consultation of CFGAPONTMODULODATA. It uses the select and fields shared with
 * its register, links back to that register and turns off change logging.
 */
#include "nKivDCCfgApontModuloData_U.h"
#include "nKivDMCfgApontModuloData_U.h"
#include "nKivPkPbCfgComum_U.h"

TnKivDCCfgApontModuloData::TnKivDCCfgApontModuloData(QObject *owner) : TnDMClientDataSet(owner) {
  nKivDefinirCamposCfgApontModuloData(this);
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCadCons(QStringLiteral("nKivDMCfgApontModuloData"));
  // Set after the shared setup, which chose ntfCadGrid for the register, so this class shows as a
  // consultation grid.
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
}

QList<TnMenuEntrada> TnKivDCCfgApontModuloData::EntradasMenu() {
  return nKivEntradasCfgApontDetalhe(QStringLiteral("Configuração Módulo Data Geração"), true);
}

namespace {
TnRegistroUnidade RegistroKivDCCfgApontModuloData{nClasse<TnKivDCCfgApontModuloData>(QStringLiteral("TnKivDCCfgApontModuloData"))};
} // namespace
