/*
 * Keeps the select, caption and field definitions of CFGAPONTMODULODATA in one function, so the
 * register and its consultation stay alike. Both call it first in their constructors. Each row
 * pairs a master configuration code with a module and with the date that places that module's
 * entries. The register links to the consultation as its counterpart. Its menu comes from the
 * shared detail helper with false, where the consultation passes true.
 */
#include "nKivDMCfgApontModuloData_U.h"
#include "nFieldDefinicao_U.h"
#include "nKivPkPbCfgComum_U.h"

void nKivDefinirCamposCfgApontModuloData(TnDMClientDataSet *dm) {
  TnClientDataSet *ds = dm->nClientDataSet();
  ds->SetCommandText(QStringLiteral("Select t_t.CODIGOCFGAPONT,t_t.CODIGOMODULO,t_t.AVALIARDATA from "
                                    "CFGAPONTMODULODATA t_t ORDER BY t_t.CodigoCfgApont,t_t. CodigoModulo"));
  ds->SetCaption(QStringLiteral("Configuração Módulo Data Geração"));
  // Register form type; the consultation overrides it after this call returns.
  ds->TipoForm = ntfCadGrid;

  // The master's code: set by the master, not shown.
  TnFieldDefinicao &dc = dm->Campo<TnIntegerField>(QStringLiteral("CODIGOCFGAPONT"))->Definicao();
  dc.Requerido = true;
  dc.Oculto = true;
  dc.LinkChave = QStringLiteral("CODIGOCFGAPONT");

  // The family's module list; codes are the module's ordinal + 1.
  TnFieldDefinicao &dm_ = dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOMODULO"))->Definicao();
  dm_.Dicionario = QStringLiteral("CODIGOMODULO");
  dm_.Label = QStringLiteral("Módulo");
  dm_.Requerido = true;
  dm_.TipoControle = ntcComboBox;
  dm_.SetListaValores(nKivListaModulos());
  dm_.Hint = QStringLiteral("Informe o módulo");

  TnFieldDefinicao &da = dm->Campo<TnSmallIntField>(QStringLiteral("AVALIARDATA"))->Definicao();
  da.Label = QStringLiteral("Avaliar Campo");
  da.Requerido = true;
  da.TipoControle = ntcComboBox;
  // Each item is caption=value, separated by ';': value 1 stores the entry date, value 2 the
  // date/time of typing.
  da.SetListaValores(QStringLiteral("Data Lançamento=1;Data/Hora Digitação=2"));
  da.Hint = QStringLiteral("Informe por qual campo será gerado os apontamentos");
}

TnKivDMCfgApontModuloData::TnKivDMCfgApontModuloData(QObject *owner) : TnDMClientDataSet(owner) {
  nKivDefinirCamposCfgApontModuloData(this);
  nClientDataSet()->SetCadCons(QStringLiteral("nKivDCCfgApontModuloData"));
}

QList<TnMenuEntrada> TnKivDMCfgApontModuloData::EntradasMenu() {
  return nKivEntradasCfgApontDetalhe(QStringLiteral("Configuração Módulo Data Geração"), false);
}

namespace {
TnRegistroUnidade RegistroKivDMCfgApontModuloData{nClasse<TnKivDMCfgApontModuloData>(QStringLiteral("TnKivDMCfgApontModuloData"))};
} // namespace
