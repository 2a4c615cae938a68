/*
 * Builds the grid consultation of CFGAPONTMODULODET. It uses the select and fields shared with its
 * register, links back to that register and turns off change logging.
 */
#include "nKivDCCfgApontModuloDet_U.h"
#include "nKivDMCfgApontModuloDet_U.h"
#include "nKivPkPbCfgComum_U.h"

TnKivDCCfgApontModuloDet::TnKivDCCfgApontModuloDet(QObject *owner) : TnDMClientDataSet(owner) {
  nKivDefinirCamposCfgApontModuloDet(this);
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCadCons(QStringLiteral("nKivDMCfgApontModuloDet"));
  // Set after the shared setup, which chose ntfCadGrid for the register, so this class shows as a
  // consultation grid.
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
}

QList<TnMenuEntrada> TnKivDCCfgApontModuloDet::EntradasMenu() {
  return nKivEntradasCfgApontDetalhe(QStringLiteral("Configuração Serviço Escritório"), true);
}

namespace {
TnRegistroUnidade RegistroKivDCCfgApontModuloDet{nClasse<TnKivDCCfgApontModuloDet>(QStringLiteral("TnKivDCCfgApontModuloDet"))};
} // namespace
