/*
 * Keeps the select, caption and fields of CFGAPONTMODULODET in one function, called first by this
 * register and by its consultation. Each row ties a master configuration and one module
 * subdivision to the office service code it is billed as. The subdivision comes from
 * nKivListaSubdivisoesServico. The register links to the consultation, and its menu entries come
 * from the shared detail helper with false.
 */
#include "nKivDMCfgApontModuloDet_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nKivPkPbCfgComum_U.h"

void nKivDefinirCamposCfgApontModuloDet(TnDMClientDataSet *dm) {
  TnClientDataSet *ds = dm->nClientDataSet();
  ds->SetCommandText(QStringLiteral("Select t_t.CODIGOCFGAPONT,t_t.MODULOSUBDIVISAO,t_t.CODIGOSERVICOESCRIT from "
                                    "CFGAPONTMODULODET t_t ORDER BY t_t.CodigoCfgApont,t_t.ModuloSubdivisao"));
  ds->SetCaption(QStringLiteral("Configuração Serviço Escritório"));
  // Register form type; the consultation overrides it after this call returns.
  ds->TipoForm = ntfCadGrid;

  // The master's code: set by the master, not shown.
  TnFieldDefinicao &dc = dm->Campo<TnIntegerField>(QStringLiteral("CODIGOCFGAPONT"))->Definicao();
  dc.Requerido = true;
  dc.Oculto = true;
  dc.LinkChave = QStringLiteral("CODIGOCFGAPONT");

  TnFieldDefinicao &dm_ = dm->Campo<TnSmallIntField>(QStringLiteral("MODULOSUBDIVISAO"))->Definicao();
  dm_.Label = QStringLiteral("Módulo/Subdivisões");
  dm_.Requerido = true;
  dm_.TipoControle = ntcComboBox;
  dm_.SetListaValores(nKivListaSubdivisoesServico());
  dm_.Hint = QStringLiteral("Informe quais os lançamentos de cada módulo que deseja contar");

  TnField *servico = dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOSERVICOESCRIT"));
  // Requerido is set after the dictionary definition is taken, so it holds on top of that
  // definition.
  PegarDefinicao(servico, QStringLiteral("CODIGOSERVICOESCRIT"));
  servico->Definicao().Requerido = true;
}

TnKivDMCfgApontModuloDet::TnKivDMCfgApontModuloDet(QObject *owner) : TnDMClientDataSet(owner) {
  nKivDefinirCamposCfgApontModuloDet(this);
  nClientDataSet()->SetCadCons(QStringLiteral("nKivDCCfgApontModuloDet"));
}

QList<TnMenuEntrada> TnKivDMCfgApontModuloDet::EntradasMenu() {
  return nKivEntradasCfgApontDetalhe(QStringLiteral("Configuração Serviço Escritório"), false);
}

namespace {
TnRegistroUnidade RegistroKivDMCfgApontModuloDet{nClasse<TnKivDMCfgApontModuloDet>(QStringLiteral("TnKivDMCfgApontModuloDet"))};
} // namespace
