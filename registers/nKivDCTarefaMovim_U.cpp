#include "nKivDCTarefaMovim_U.h"

#include "nAction_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nKivDMTarefaMovim_U.h"
#include "nRegistro_U.h"

namespace {
const QString CLASSE = QStringLiteral("TnKivDCTarefaMovim");
const QString CATEGORIA = QStringLiteral("02 Movimentos\\05 Tarefas\\00 Consultas");
} // namespace

TnKivDCTarefaMovim::TnKivDCTarefaMovim(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral(
      "Select t_t.CODIGOEMPRESA,t_t. CODIGOESTAB,t_t. CODIGOTAREFA,t_t. DATATAREFA,t_t. SITUACTAREFA,t_t. "
      "OBSERVMOVIM,t_t. CODIGOUSUARIORESP from TAREFAMOVIM t_t ORDER BY t_t.CODIGOEMPRESA,t_t. CODIGOESTAB,t_t. "
      "CODIGOTAREFA,t_t. DATATAREFA"));
  ds->SetCaption(QStringLiteral("Movimento de Tarefas"));
  ds->SetCadCons(QStringLiteral("nKivDMTarefaMovim"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  Campo<TnSmallIntField>(QStringLiteral("CODIGOESTAB"));
  Campo<TnIntegerField>(QStringLiteral("CODIGOTAREFA"));
  Campo<TnDateField>(QStringLiteral("DATATAREFA"));
  Campo<TnStringField>(QStringLiteral("SITUACTAREFA"), 1, true);
  Campo<TnStringField>(QStringLiteral("OBSERVMOVIM"), 50);
  Campo<TnSmallIntField>(QStringLiteral("CODIGOUSUARIORESP"));
  for (int i = 0; i < ds->FieldCount(); ++i)
    nKivDefinirCampoTarefaMovim(ds->Fields(i));

  nDefinirIndices(this, {QStringLiteral("Data Tarefa=DATATAREFA"), QStringLiteral("Tarefa=CODIGOTAREFA")});

  TnDefAdicMenu menu;
  menu.Caption = QStringLiteral("Movimento de Tarefas");
  menu.Categoria = CATEGORIA;
  menu.Indice = 10;
  menu.Modulo = QStringLiteral("npmnKiv");
  menu.CriarMenu = false;
  menu.ControlaDireito = false;
  DefAdic().Menus << menu;
}

void TnKivDCTarefaMovim::GerarPrincAction(TnActionList *lista, const TnOnExecute &handler,
                                          const TnPerModulos &modulos) {
  if (!modulos.contains(npmnKiv))
    return;
  auto *acao = new TnAction(lista);
  acao->SetName(QStringLiteral("act") + CLASSE);
  acao->SetCaption(QStringLiteral("Movimento de Tarefas"));
  acao->SetCategory(CATEGORIA);
  acao->SetMenuIndex(10);
  acao->SetModulo(npmnKiv);
  acao->SetVerificaSelecao(PegarVerificaSelecao());
  acao->SetCriarMenu(false);
  acao->SetControlaDireito(false);
  acao->SetOnExecute(handler);
}

QString TnKivDCTarefaMovim::ChavePrimaria() {
  return QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOTAREFA;DATATAREFA");
}

void TnKivDCTarefaMovim::DataModuleCreate() { TnDMClientDataSet::DataModuleCreate(); }

namespace {
TnRegistroUnidade Registro{nClasse<TnKivDCTarefaMovim>(CLASSE)};
} // namespace
