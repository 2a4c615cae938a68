#include "nKivDCTarefaRelatorio_U.h"

#include "nAction_U.h"
#include "nFieldDefinicao_U.h"
#include "nKivFCTarefaRelatorio_U.h"
#include "nKivDMTarefa_U.h"
#include "nRegistro_U.h"

namespace {
const QString CLASSE = QStringLiteral("TnKivDCTarefaRelatorio");
} // namespace

TnKivDCTarefaRelatorio::TnKivDCTarefaRelatorio(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("select CodigoTarefa, TipoTarefa, ClassifTarefa , DescrTarefa, PeriodoTarefa, "
                                    "PeriodoTarefaDia from TAREFA ORDER BY ClassifTarefa"));
  ds->SetCaption(QStringLiteral("Tarefas"));
  ds->SetCadCons(QStringLiteral("nKivDMTarefa"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  Campo<TnIntegerField>(QStringLiteral("CODIGOTAREFA"));
  Campo<TnSmallIntField>(QStringLiteral("TIPOTAREFA"));
  Campo<TnStringField>(QStringLiteral("CLASSIFTAREFA"), 30);
  Campo<TnStringField>(QStringLiteral("DESCRTAREFA"), 70);
  Campo<TnSmallIntField>(QStringLiteral("PERIODOTAREFA"));
  Campo<TnSmallIntField>(QStringLiteral("PERIODOTAREFADIA"));
  for (int i = 0; i < ds->FieldCount(); ++i)
    nKivDefinirCampoTarefa(ds->Fields(i));

  TnDefAdicMenu menu;
  menu.Caption = QStringLiteral("Tarefas");
  menu.Categoria = QStringLiteral("01 Cadastros\\05 Tarefas\\00 Consultas");
  menu.Indice = 25;
  menu.Modulo = QStringLiteral("npmnKiv");
  menu.CriarMenu = false;
  menu.ControlaDireito = false;
  DefAdic().Menus << menu;
}

void TnKivDCTarefaRelatorio::GerarPrincAction(TnActionList *lista, const TnOnExecute &handler,
                                              const TnPerModulos &modulos) {
  if (!modulos.contains(npmnKiv))
    return;
  auto *acao = new TnAction(lista);
  acao->SetName(QStringLiteral("act") + CLASSE);
  acao->SetCaption(QStringLiteral("Tarefas"));
  acao->SetCategory(QStringLiteral("01 Cadastros\\05 Tarefas\\00 Consultas"));
  acao->SetMenuIndex(25);
  acao->SetModulo(npmnKiv);
  acao->SetVerificaSelecao(PegarVerificaSelecao());
  acao->SetCriarMenu(false);
  acao->SetControlaDireito(false);
  acao->SetOnExecute(handler);
}

QString TnKivDCTarefaRelatorio::ChavePrimaria() { return QStringLiteral("CODIGOTAREFA"); }

void TnKivDCTarefaRelatorio::DataModuleCreate() { TnDMClientDataSet::DataModuleCreate(); }

QWidget *TnKivDCTarefaRelatorio::CriarForm(QWidget *parent) { return new TnKivFCTarefaRelatorio(this, parent); }

void TnKivDCTarefaRelatorio::AntesConfigurar(QWidget *form) {
  TnDMClientDataSet::AntesConfigurar(form);
  TnField *tipo = nClientDataSet()->FieldByName(QStringLiteral("TIPOTAREFA"));
  tipo->SetDisplayLabel(QStringLiteral("T/A"));
  tipo->Definicao().Label = QStringLiteral("T/A");
  EdCaptionField(tipo, QStringLiteral("T/A"));
  tipo->Definicao().SetListaValores(QStringLiteral("T=1; =2"));
}

namespace {
TnRegistroUnidade Registro{nClasse<TnKivDCTarefaRelatorio>(CLASSE)};
} // namespace
