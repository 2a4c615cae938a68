#include "nKivDCCfgEstabKiv_U.h"

#include "nAction_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nKivDMCfgEstabKiv_U.h"
#include "nRegistro_U.h"

namespace {
const QString CLASSE = QStringLiteral("TnKivDCCfgEstabKiv");
const QString CAPTION = QStringLiteral("Usuário Responsável");
const QString CATEGORIA = QStringLiteral("10 Configurações\\00 Consultas");
} // namespace

TnKivDCCfgEstabKiv::TnKivDCCfgEstabKiv(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectCfgEstabKiv());
  ds->SetCaption(CAPTION);
  ds->SetCadCons(QStringLiteral("nKivDMCfgEstabKiv"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  Campo<TnSmallIntField>(QStringLiteral("CODIGOESTAB"));
  Campo<TnSmallIntField>(QStringLiteral("CODIGOUSUARIO"));
  for (int i = 0; i < ds->FieldCount(); ++i)
    nKivDefinirCampoCfgEstabKiv(ds->Fields(i));

  nDefinirIndices(this, {QStringLiteral("_1=CODIGOEMPRESA;CODIGOESTAB;CODIGOUSUARIO")});

  DefAdic().Ordem = QStringLiteral("CodigoEmpresa, CodigoEstab");
  TnDefAdicMenu menu;
  menu.Caption = CAPTION;
  menu.Categoria = CATEGORIA;
  menu.Indice = 20;
  menu.Modulo = QStringLiteral("npmnKiv");
  menu.CriarMenu = false;
  menu.ControlaDireito = false;
  DefAdic().Menus << menu;
}

void TnKivDCCfgEstabKiv::GerarPrincAction(TnActionList *lista, const TnOnExecute &handler,
                                          const TnPerModulos &modulos) {
  if (!modulos.contains(npmnKiv))
    return;
  auto *acao = new TnAction(lista);
  acao->SetName(QStringLiteral("act") + CLASSE);
  acao->SetCaption(CAPTION);
  acao->SetCategory(CATEGORIA);
  acao->SetMenuIndex(20);
  acao->SetModulo(npmnKiv);
  acao->SetVerificaSelecao(PegarVerificaSelecao());
  acao->SetCriarMenu(false);
  acao->SetControlaDireito(false);
  acao->SetOnExecute(handler);
}

QString TnKivDCCfgEstabKiv::ChavePrimaria() { return QStringLiteral("CODIGOEMPRESA;CODIGOESTAB"); }

namespace {
TnRegistroUnidade Registro{nClasse<TnKivDCCfgEstabKiv>(CLASSE)};
} // namespace
