#include "nKivDCTarefaEstab_U.h"

#include "nAction_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nKivDMTarefaEstab_U.h"
#include "nRegistro_U.h"

namespace {
const QString CLASSE = QStringLiteral("TnKivDCTarefaEstab");
const QString CAPTION = QStringLiteral("Tarefas por Filial");
const QString CATEGORIA = QStringLiteral("01 Cadastros\\05 Tarefas\\00 Consultas");
} // namespace

TnKivDCTarefaEstab::TnKivDCTarefaEstab(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral(
      "Select t_t.CODIGOEMPRESA,t_t.CODIGOESTAB,t_t.CODIGOTAREFA,t_t.CODIGOUSUARIORESP,t_t.PERIODOTAREFADIA,"
      "t_t.PREVISAOHORA from TAREFAESTAB t_t ORDER BY t_t.CODIGOEMPRESA,t_t. CODIGOESTAB,t_t. CODIGOTAREFA"));
  ds->SetCaption(CAPTION);
  ds->SetCadCons(QStringLiteral("nKivDMTarefaEstab"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  Campo<TnSmallIntField>(QStringLiteral("CODIGOESTAB"));
  Campo<TnIntegerField>(QStringLiteral("CODIGOTAREFA"));
  Campo<TnSmallIntField>(QStringLiteral("CODIGOUSUARIORESP"));
  Campo<TnSmallIntField>(QStringLiteral("PERIODOTAREFADIA"));
  Campo<TnIntegerField>(QStringLiteral("PREVISAOHORA"));
  for (int i = 0; i < ds->FieldCount(); ++i)
    nKivDefinirCampoTarefaEstab(ds->Fields(i));

  nDefinirIndices(this, {QStringLiteral("Tarefa=CODIGOTAREFA"), QStringLiteral("Filial=CODIGOESTAB")});

  TnDefAdicMenu menu;
  menu.Caption = CAPTION;
  menu.Categoria = CATEGORIA;
  menu.Indice = 20;
  menu.Modulo = QStringLiteral("npmnKiv");
  menu.CriarMenu = false;
  menu.ControlaDireito = false;
  DefAdic().Menus << menu;
}

void TnKivDCTarefaEstab::GerarPrincAction(TnActionList *lista, const TnOnExecute &handler,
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

QString TnKivDCTarefaEstab::ChavePrimaria() { return QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOTAREFA"); }

namespace {
TnRegistroUnidade Registro{nClasse<TnKivDCTarefaEstab>(CLASSE)};
} // namespace
