#include "nKivDCCfgApontModulo_U.h"
#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nKivPkPbCfgComum_U.h"

TnKivDCCfgApontModulo::TnKivDCCfgApontModulo(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral(
      "Select t_t.CodigoCfgApont,t_t. DescrCfgApont from CFGAPONTMODULO t_t ORDER BY t_t.CodigoCfgApont"));
  ds->SetCaption(QStringLiteral("Configuração Apontamentos"));
  ds->SetCadCons(QStringLiteral("nKivDMCfgApontModulo"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  PegarDefinicao(Campo<TnIntegerField>(QStringLiteral("CODIGOCFGAPONT")), QStringLiteral("CODIGOCFGAPONT"));
  Campo<TnStringField>(QStringLiteral("DESCRCFGAPONT"), 50)->Definicao().Label = QStringLiteral("Descrição");

  TnDefAdicMenu kiv;
  kiv.Caption = ds->Caption();
  kiv.Categoria = QStringLiteral("10 Configurações");
  kiv.Modulo = QStringLiteral("nKiv;nWix");
  kiv.CriarMenu = false;
  TnDefAdicMenu qev;
  qev.Caption = ds->Caption();
  qev.Categoria = QStringLiteral("10 Configurações\\40 Kiveral");
  qev.Indice = 20;
  qev.Modulo = QStringLiteral("nQev");
  qev.CriarMenu = false;
  qev.ControlaDireito = false;
  DefAdic().Menus = {kiv, qev};
}

void TnKivDCCfgApontModulo::GerarPrincAction(TnActionList *lista, const TnOnExecute &handler,
                                              const TnPerModulos &modulos) {
  const QString caption = QStringLiteral("Configuração Apontamentos");
  TnKivMenuCfg kiv{npmnKiv, QStringLiteral("10 Configurações"), caption, std::nullopt};
  kiv.CriarMenu = false;
  TnKivMenuCfg wix = kiv;
  wix.Modulo = npmnWix;
  TnKivMenuCfg qev{npmnQev, QStringLiteral("10 Configurações\\40 Kiveral"), caption, 20};
  qev.CriarMenu = false;
  qev.ControlaDireito = false;
  nKivCriarActions(lista, handler, modulos, QStringLiteral("TnKivDCCfgApontModulo"), {kiv, wix, qev});
}

namespace {
TnRegistroUnidade Registro{nClasse<TnKivDCCfgApontModulo>(QStringLiteral("TnKivDCCfgApontModulo"))};
} // namespace
