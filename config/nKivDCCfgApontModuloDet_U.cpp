#include "nKivDCCfgApontModuloDet_U.h"
#include "nKivDMCfgApontModuloDet_U.h"
#include "nKivPkPbCfgComum_U.h"

TnKivDCCfgApontModuloDet::TnKivDCCfgApontModuloDet(QObject *owner) : TnDMClientDataSet(owner) {
  nKivDefinirCamposCfgApontModuloDet(this);
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCadCons(QStringLiteral("nKivDMCfgApontModuloDet"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivMenusCfgApontDetalhe(DefAdic(), ds->Caption(), true);
}

void TnKivDCCfgApontModuloDet::GerarPrincAction(TnActionList *lista, const TnOnExecute &handler,
                                                 const TnPerModulos &modulos) {
  nKivActionsCfgApontDetalhe(lista, handler, modulos, QStringLiteral("TnKivDCCfgApontModuloDet"),
                             QStringLiteral("Configuração Serviço Escritório"), true);
}

namespace {
TnRegistroUnidade Registro{nClasse<TnKivDCCfgApontModuloDet>(QStringLiteral("TnKivDCCfgApontModuloDet"))};
} // namespace
