/*
 * The agenda window shows a scheduler whose DB storage reads and writes the agenda register's
 * rows, with toolbar actions for new appointments, user selection, reminders and search, and a
 * menu of calendar views. The first show opens the users module, used for names, reads the saved
 * view settings and hooks into the main menu's reminder timer. Every show sets the register's
 * period to the months the navigator displays, and moving the navigator outside that period reads
 * the dataset again. The storage hooks check rights and conflicts before each insert, change or
 * delete. Concluding or reopening goes through AlterarConclusao, which asks about the series for
 * recurring appointments. A successful close saves the view settings.
 */
#include "nKivFMAgendaUsuario_U.h"
#include "nKivAgendaComum_U.h"
#include "nKivDMAgendaUsuario_U.h"
#include "nKivFraConGrid_U.h"
#include "nKivFraLocalizar_U.h"
#include "ncxSchedulerEventReminder_U.h"

#include "nAgendaAvisos_U.h"
#include "nClientDataSet_U.h"
#include "nCriarDM_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDMImage_U.h"
#include "nDMPowerParam_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFormModal_U.h"
#include "nFraControle_U.h"
#include "nFrmConsulta_U.h"
#include "nFuncoesAgenda_U.h"
#include "nFrmPowerParam_U.h"
#include "nINIModuloCfg_U.h"
#include "nMensagens_U.h"
#include "nModulo_U.h"
#include "nParams_U.h"
#include "nQuery_U.h"
#include "nScheduler_U.h"
#include "nStatusBar_U.h"
#include "nTnControle_U.h"
#include "nSchedulerDBStorage_U.h"
#include "nSchedulerDateNavigator_U.h"
#include "nSchedulerEventMenu_U.h"
#include "nSchedulerViewModel_U.h"
#include "nVinculoFormDM_U.h"
#include "npqPowerParam_U.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QHash>
#include <tuple>
#include <utility>

namespace {
const QString GSecao = QStringLiteral("nKivFMAgendaUsuario");
const QString GTipoVisualizacao = QStringLiteral("TipoVisualizacao");
const QString GLinhaMeses = QStringLiteral("LinhaMeses");
const QString GColunaMeses = QStringLiteral("ColunaMeses");
const QString GEscalaTempo = QStringLiteral("EscalaTempo");
const char *const PROP_TAG = "nTag";

// Invalid values, nulls and text that is blank after trimming all count as empty. For example, " "
// is empty but "0" is not.
bool vazioFMAgendaUsuario(const QVariant &v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }
} // namespace

// The register's form is this one.
QWidget *TnKivDMAgendaUsuario::CriarForm(QWidget *parent) { return new TnKivFMAgendaUsuario(this, parent); }

TnKivFMAgendaUsuario::TnKivFMAgendaUsuario(TnKivDMAgendaUsuario *dm, QWidget *parent) : TnFrmVisDataSet(dm, parent) {
  setObjectName(QStringLiteral("nKivFMAgendaUsuario"));
  setWindowTitle(QStringLiteral("Agenda"));
  // After the base form's own handling of the record actions.
  connect(dm, &TnDMClientDataSet::ActionsFormAlteradas, this, [this] { DesabilitarNavegacao(); });
}

// The reminder hook is removed first, so the main menu's timer stops calling this form. The
// storage is then detached from the register, and the users module created in FormShow is freed.
TnKivFMAgendaUsuario::~TnKivFMAgendaUsuario() {
  nKivLimparExibirLembrete(this);
  if (FStorage)
    FStorage->DefinirFonte(static_cast<TnDMClientDataSet *>(nullptr));
  if (FDM)
    FDM->Free();
}

// The constructor only takes a TnKivDMAgendaUsuario, and this downcast relies on that.
TnKivDMAgendaUsuario *TnKivFMAgendaUsuario::DMAgenda() const {
  return static_cast<TnKivDMAgendaUsuario *>(DMCad());
}

// ---------------------------------------------------------------- building

void TnKivFMAgendaUsuario::CriarActions() {
  // The base actions are created first. The navigation actions are then hidden, and the
  // ActionsFormAlteradas connection hides them again each time the base changes the actions.
  TnFrmVisDataSet::CriarActions();
  DesabilitarNavegacao();
  // No record panel: nothing to edit, post or cancel; no grid to search or
  // filter.
  for (const char *nome : {"actDataSetEdit", "actDataSetPost", "actDataSetCancel", "actPesquisar", "actFiltrar"})
    if (TnAction *a = FindAction(QLatin1String(nome))) {
      a->setVisible(false);
      a->setEnabled(false);
      // Clearing the handler makes the shortcut do nothing, even if the action is enabled again
      // later.
      a->SetOnExecute({});
    }
  // Insert and delete act on the scheduler; the scheduler asks before it
  // deletes (the register form's own question is not asked).
  SubstituirHandler(QStringLiteral("actDataSetInsert"), [this](TnAction *) { Executar([this] { actNewEventExecute(); }); });
  SubstituirHandler(QStringLiteral("actDataSetDelete"), [this](TnAction *) {
    if (FScheduler)
      FScheduler->ExcluirEventosSelecionados();
  });
  // Replacing the handler with an empty one returns the base refresh handler. The new handler then
  // clears the scheduler's selection first and runs the base refresh after it.
  TnOnExecute atualizar = SubstituirHandler(QStringLiteral("actDataSetRefresh"), {});
  SubstituirHandler(QStringLiteral("actDataSetRefresh"), [this, atualizar](TnAction *a) {
    actDataSetRefreshExecute();
    if (atualizar)
      atualizar(a);
  });

  // Each toolbar action gets its icon from the image index and runs its handler through Executar.
  auto acao = [this](const QString &nome, const QString &caption, const QString &hint, int imagem,
                     const QKeySequence &atalho, std::function<void()> handler) {
    TnAction *a = CriarAction(nome, caption, hint, nDMImage()->Icone(imagem), atalho,
                              [this, handler](TnAction *) { Executar(handler); });
    a->SetImageIndex(imagem);
    return a;
  };
  nToolBar()->addSeparator();
  acao(QStringLiteral("actNewEvent"), QStringLiteral("Novo Compromisso"), QStringLiteral("Cadastrar Novo Compromisso"), 5,
       QKeySequence(Qt::Key_F3), [this] { actNewEventExecute(); });
  TnAction *usuario = acao(QStringLiteral("ActCfgUsuario"), QStringLiteral("ActCfgUsuario"),
                           QStringLiteral("Seleção Usuário"), 97, QKeySequence(Qt::Key_F6),
                           [this] { ActCfgUsuarioExecute(); });
  nToolBar()->addSeparator();
  TnAction *lembrete = acao(QStringLiteral("actLembrete"), QStringLiteral("Lembrete"), QString(), 146,
                            QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_L), [this] { actLembreteExecute(); });
  nToolBar()->addSeparator();
  TnAction *localizar = acao(QStringLiteral("ActLocalizar"), QStringLiteral("ActLocalizar"), QStringLiteral("Localizar"),
                             145, QKeySequence(Qt::Key_F11), [this] { ActLocalizarExecute(); });
  // The checked state shows whether the search bar is open; ActLocalizarExecute switches it.
  localizar->setCheckable(true);
  // The two whose captions are names show their icon only.
  for (TnAction *a : {usuario, localizar})
    if (auto *b = qobject_cast<QToolButton *>(nToolBar()->widgetForAction(a)))
      b->setToolButtonStyle(Qt::ToolButtonIconOnly);

  // The view menu, dropped down from "Lembrete".
  FPopupMenu = new QMenu(this);
  FPopupMenu->setObjectName(QStringLiteral("PopupMenu"));
  FGrupoVisao = new QActionGroup(this);
  FGrupoVisao->setExclusive(true);
  // The position of each entry is its tag, which is used by LerConfiguracao, TipoCalendrioClick
  // and GravarConfiguracao: 0 is day, 1 is week, 2 is month and 3 is work week.
  const QStringList visoes = {QStringLiteral("Calendário de &Dia"), QStringLiteral("Calendário de &Semana"),
                              QStringLiteral("Calendário de &Mês"),
                              QStringLiteral("Calendário de Semana de &Trabalho")};
  for (int tag = 0; tag < visoes.size(); ++tag) {
    QAction *item = FPopupMenu->addAction(visoes[tag]);
    item->setCheckable(true);
    // Day is checked at the start, to match the day view that CriarCorpo sets.
    item->setChecked(tag == 0);
    item->setProperty(PROP_TAG, tag);
    FGrupoVisao->addAction(item);
    connect(item, &QAction::triggered, this, [this, tag] { Executar([this, tag] { TipoCalendrioClick(tag); }); });
  }
  // The view menu drops down from the reminder button.
  DefinirMenuDropdown(lembrete, FPopupMenu);
}

// There is no record grid to move through, so the four navigation actions are hidden and disabled.
void TnKivFMAgendaUsuario::DesabilitarNavegacao() {
  for (const char *nome : {"actDataSetFirst", "actDataSetPrior", "actDataSetNext", "actDataSetLast"})
    if (TnAction *a = FindAction(QLatin1String(nome))) {
      a->setVisible(false);
      a->setEnabled(false);
    }
}

void TnKivFMAgendaUsuario::CriarCorpo() {
  nStatusBar()->SetLarguraPanel(0, 100);
  AdicionarPanelStatus(650);

  // Inside the scroll area, one column holds the search bar (when open), the result grid (when
  // present) and the scheduler.
  FScrollBox = new QScrollArea;
  FScrollBox->setObjectName(QStringLiteral("nScrollBox1"));
  FScrollBox->setWidgetResizable(true);
  FScrollBox->setFrameShape(QFrame::NoFrame);
  LayoutCorpo()->addWidget(FScrollBox, 1);

  // The search bar and its result grid go above the scheduler.
  auto *conteudo = new QWidget;
  conteudo->setObjectName(QStringLiteral("nScrollBox1Conteudo"));
  FLayoutScrollBox = new QVBoxLayout(conteudo);
  FLayoutScrollBox->setContentsMargins(0, 0, 0, 0);
  FLayoutScrollBox->setSpacing(0);
  FScrollBox->setWidget(conteudo);

  FScheduler = new TnScheduler;
  FScheduler->setObjectName(QStringLiteral("cxScheduler"));
  FScheduler->setFont(QApplication::font());
  FLayoutScrollBox->addWidget(FScheduler, 1);

  FListBox = new QListWidget;
  FListBox->setObjectName(QStringLiteral("nListBox"));
  FListBox->setToolTip(QStringLiteral("Usuários referentes ao compromisso selecionado"));
  // The list sits in the scheduler's control box and is filled again on each click.
  FScheduler->ControlBox()->DefinirControle(FListBox);

  FStorage = new TnSchedulerDBStorage(this);
  FStorage->setObjectName(QStringLiteral("cxSchedulerDBStorage"));
  // The insert and modify hooks can drop a change through their handled flag; the delete hook
  // refuses by raising.
  nKivConfigurarStorageAgenda(*FStorage);
  FStorage->OnEventInserted = [this](TnSchedulerEvent &e, bool &h) { cxSchedulerDBStorageEventInserted(e, h); };
  FStorage->OnEventModified = [this](TnSchedulerEvent &e, bool &h) { cxSchedulerDBStorageEventModified(e, h); };
  FStorage->OnEventDeleted = [this](const TnSchedulerEvent &e) { cxSchedulerDBStorageEventDeleted(e); };
  FStorage->DefinirFonte(DMCad());

  TnSchedulerViewModel &m = FScheduler->Modelo();
  // The end of the working day becomes 18:00, and its start stays as it was.
  m.DefinirHorarioTrabalho(m.InicioTrabalho(), QTime(18, 0));
  m.DefinirVisao(TnVisaoScheduler::Dia);
  FScheduler->DefinirStorage(FStorage);

  FScheduler->OnClick = [this](const TnSchedulerAlvo &) { cxSchedulerClick(); };
  FScheduler->OnDblClick = [this](const TnSchedulerAlvo &) { cxSchedulerDblClick(); };
  FScheduler->OnContextPopup = [this](const TnSchedulerAlvo &) { cxSchedulerContextPopup(); };
  FScheduler->OnEventPopupMenuPopup = [this](TnSchedulerEventMenu &menu, const TnSchedulerEvent &e) {
    cxSchedulerEventPopupMenuPopup(menu, e);
  };
  FScheduler->OnNavigatorPeriodChanged = [this] { cxSchedulerDateNavigatorPeriodChanged(); };
}

// ---------------------------------------------------------------- showing and closing

void TnKivFMAgendaUsuario::showEvent(QShowEvent *evento) {
  TnFrmVisDataSet::showEvent(evento);
  // FMostrado makes FormShow run only on the first show. FormActivate runs on every show.
  if (!FMostrado) {
    FMostrado = true;
    Executar([this] { FormShow(); });
  }
  // Each showing, and each time its tab becomes the current one.
  Executar([this] { FormActivate(); });
}

void TnKivFMAgendaUsuario::FormShow() {
  if (FDM)
    FDM->Free();
  // Any earlier users module is freed first. The new module is released from its smart pointer
  // into FDM, which the destructor frees. NomeUsuario looks up names in it.
  FDM = nComoDM<TnDMClientDataSet>(CriarDM(QStringLiteral("TnQevDCUsuario"))).release();
  if (FDM && !FDM->nClientDataSet()->Active())
    FDM->nClientDataSet()->Open();
  // This runs after CriarActions, so the view menu exists, and triggering one of its items sets
  // the saved view.
  LerConfiguracao();
  // The main menu's reminder timer shows this form's reminder list.
  nKivDefinirExibirLembrete(this, [this] { Executar([this] { ExibirLembrete(false); }); });
}

void TnKivFMAgendaUsuario::LerConfiguracao() {
  // The view settings are a convenience: what cannot be read leaves the
  // defaults.
  try {
    // Missing keys give the defaults: day view, one row and one column of months, and a scale of
    // 30.
    const std::unique_ptr<TnINIModuloCfg> ini = CriarINIModuloCfg(QString());
    const QString secao = PegarSectionUsuario(GSecao);
    const int tipo = ini->LerInteiro(secao, GTipoVisualizacao, 0);
    const int linhas = ini->LerInteiro(secao, GLinhaMeses, 1);
    const int colunas = ini->LerInteiro(secao, GColunaMeses, 1);
    const int escala = ini->LerInteiro(secao, GEscalaTempo, 30);
    // Triggering the item goes through TipoCalendrioClick, just like a click. A stored type that
    // matches no item leaves the current view as it is.
    for (QAction *item : FPopupMenu->actions())
      if (item->property(PROP_TAG).toInt() == tipo) {
        item->trigger();
        break;
      }
    FScheduler->DateNavigator()->DefinirLinhasColunas(linhas, colunas);
    // A stored scale that the view model rejects is ignored, and the current scale is kept.
    if (TnSchedulerViewModel::EscalaValida(escala))
      FScheduler->Modelo().DefinirEscalaTempo(escala);
  } catch (const std::exception &) {
  }
}

void TnKivFMAgendaUsuario::FormActivate() { DefinirPeriodoNavegador(); }

void TnKivFMAgendaUsuario::DefinirPeriodoNavegador() {
  const TnSchedulerDateNavigator *nav = FScheduler->DateNavigator();
  FUltimaDataInicial = nav->PrimeiraDataExibida();
  // The day after the last shown day is used because DefinirPeriodo reads up to 00:00 of its end
  // date. For example, if 1 Mar to 30 Apr is shown, the rows from 1 Mar 00:00 to 1 May 00:00 are
  // read.
  FUltimaDataFinal = nav->UltimaDataExibida().addDays(1);
  LerPeriodo(FUltimaDataInicial, FUltimaDataFinal);
}

void TnKivFMAgendaUsuario::LerPeriodo(const QDate &inicial, const QDate &final_) {
  DMAgenda()->DefinirPeriodo(inicial, final_);
  TnClientDataSet *ds = DataSet();
  // While a record is being edited, the dataset is not read again. The new period is still stored
  // in the params, so the next refresh uses it.
  if (ds->EmEdicao())
    return;
  if (ds->Active())
    ds->Refresh();
  else
    ds->Open();
}

void TnKivFMAgendaUsuario::cxSchedulerDateNavigatorPeriodChanged() {
  // The months shown left the period read: the single appointments of the
  // new months are read.
  if (!FMostrado)
    return;
  const TnSchedulerDateNavigator *nav = FScheduler->DateNavigator();
  // Only a displayed range that goes beyond the last read period causes a new read. For example,
  // if 1 Mar to 1 May was read and the navigator now ends on 31 May, 1 Jun is later than 1 May, so
  // the period is read again.
  if (nav->PrimeiraDataExibida() < FUltimaDataInicial || nav->UltimaDataExibida().addDays(1) > FUltimaDataFinal)
    DefinirPeriodoNavegador();
}

void TnKivFMAgendaUsuario::closeEvent(QCloseEvent *evento) {
  TnFrmVisDataSet::closeEvent(evento);
  // The base may refuse the close. Only an accepted close removes the reminder hook and saves the
  // settings.
  if (evento->isAccepted()) {
    nKivLimparExibirLembrete(this);
    GravarConfiguracao();
  }
}

void TnKivFMAgendaUsuario::GravarConfiguracao() {
  if (!FScheduler)
    return;
  try {
    const TnSchedulerViewModel &m = FScheduler->Modelo();
    // The view is mapped back to its menu tag. Semanas with more than 7 selected days saves as
    // month (2), and with 7 or fewer as work week (3). Any other view that is not Semana saves as
    // day (0).
    int tipo = 0;
    if (m.Visao() == TnVisaoScheduler::Semana)
      tipo = 1;
    else if (m.Visao() == TnVisaoScheduler::Semanas)
      tipo = m.QuantidadeDiasSelecionados() > 7 ? 2 : 3;
    const std::unique_ptr<TnINIModuloCfg> ini = CriarINIModuloCfg(QString());
    const QString secao = PegarSectionUsuario(GSecao);
    ini->GravarInteiro(secao, GTipoVisualizacao, tipo);
    ini->GravarInteiro(secao, GLinhaMeses, FScheduler->DateNavigator()->Linhas());
    ini->GravarInteiro(secao, GColunaMeses, FScheduler->DateNavigator()->Colunas());
    ini->GravarInteiro(secao, GEscalaTempo, m.EscalaTempo());
    ini->GravarINI();
  } catch (const std::exception &) {
  }
}

// ---------------------------------------------------------------- view menu

void TnKivFMAgendaUsuario::TipoCalendrioClick(int tag) {
  TnSchedulerViewModel &m = FScheduler->Modelo();
  // While the week view is showing and FData is valid, FData is kept. Leaving the week view
  // therefore reselects the day that was remembered before it was entered.
  if (m.Visao() != TnVisaoScheduler::Semana || !FData.isValid())
    FData = m.PrimeiroDiaSelecionado();
  m.SelecionarDia(FData);
  switch (tag) {
  case 0:
    m.DefinirVisao(TnVisaoScheduler::Dia);
    break;
  case 1:
    m.DefinirVisao(TnVisaoScheduler::Semana);
    break;
  case 2:
    m.IrParaDataModoMes(m.PrimeiroDiaSelecionado());
    break;
  case 3:
    m.DefinirVisao(TnVisaoScheduler::Semanas);
    break;
  // An unknown tag changes neither the view nor the menu's check mark.
  default:
    return;
  }
  // The matching item is checked here as well, so a view set from code also shows its mark.
  for (QAction *item : FPopupMenu->actions())
    if (item->property(PROP_TAG).toInt() == tag)
      item->setChecked(true);
}

// ---------------------------------------------------------------- users of the appointment

QString TnKivFMAgendaUsuario::NomeUsuario(int codigo) const {
  // Locate moves the users dataset to the code. "ADMINISTRADOR" is returned when the module is
  // missing or closed, the code is not found, or the name is null.
  if (FDM) {
    TnClientDataSet *ds = FDM->nClientDataSet();
    if (ds->Active() && ds->Locate(QStringLiteral("CODIGOUSUARIO"), codigo))
      if (TnField *nome = ds->FindField(QStringLiteral("NOMEUSUARIO")); nome && !nome->IsNull())
        return nome->AsString();
  }
  return QStringLiteral("ADMINISTRADOR");
}

void TnKivFMAgendaUsuario::cxSchedulerClick() {
  FListBox->clear();
  const TnSchedulerViewModel &m = FScheduler->Modelo();
  // The list stays empty unless exactly one event is selected.
  if (m.QuantidadeEventosSelecionados() != 1)
    return;
  const TnSchedulerEvent &e = *m.PrimeiroEventoSelecionado();
  QList<int> codigos;
  const QVariant multipla = e.Campo(QStringLiteral("MULTIPLA"));
  // An appointment without a group lists only its destination. A grouped appointment lists every
  // row with the same MULTIPLA, read from the database, so the list also covers copies outside the
  // period that was read.
  if (vazioFMAgendaUsuario(multipla)) {
    codigos << e.Campo(QStringLiteral("CODIGOUSUARIODEST")).toInt();
  } else {
    TnParams params;
    params.Add(QStringLiteral("pMultipla")).SetAsString(multipla.toString());
    TnResultadoSQL linhas =
        AbrirSQL(QStringLiteral("select CODIGOUSUARIODEST from AGENDAUSUARIO where MULTIPLA = :pMultipla"), params);
    for (linhas->First(); !linhas->Eof(); linhas->Next())
      codigos << linhas->Fields(0)->AsInteger();
  }
  for (int codigo : std::as_const(codigos))
    FListBox->addItem(QStringLiteral("%1 - %2").arg(codigo, 4, 10, QLatin1Char('0')).arg(NomeUsuario(codigo)));
}

// ---------------------------------------------------------------- rights

void TnKivFMAgendaUsuario::validausuario() {
  const QString destino = nKivGlobalAgenda(gCodigoUsuarioDest).trimmed();
  // No right is needed when no other destination is chosen or when the destination is the
  // logged-in user. Otherwise, lacking the agenda right raises an error, which stops the calling
  // action before the scheduler does anything.
  if (destino.isEmpty() || destino == QString::number(nDMConexao().CodigoUsuario()))
    return;
  if (nDMDireitoUsuario().PegarDireito(actDireitoAgendaCompromisso()) != nDireitoConcedido)
    throw EnErro(nMsg(QStringLiteral("nKivSSemDireitoAgendarOutroUsuario")));
}

bool TnKivFMAgendaUsuario::UsuarioPodeAlterarEvento(const TnSchedulerEvent &evento) {
  const int logado = nDMConexao().CodigoUsuario();
  // A value matches only if it is non-empty and equals the logged-in user's code. Either the
  // origin or the destination is enough.
  auto igual = [logado](const QVariant &v) { return !vazioFMAgendaUsuario(v) && v.toInt() == logado; };
  return igual(evento.Campo(QStringLiteral("CODIGOUSUARIOORIG"))) ||
         igual(evento.Campo(QStringLiteral("CODIGOUSUARIODEST")));
}

bool TnKivFMAgendaUsuario::Concluido(const TnSchedulerEvent &evento) {
  // Only the text "1", after trimming, counts as concluded. "0", empty text or any other value
  // does not.
  return evento.Campo(QStringLiteral("CONCLUIDA")).toString().trimmed() == QLatin1String("1");
}

// ---------------------------------------------------------------- scheduler hooks

void TnKivFMAgendaUsuario::cxSchedulerDblClick() {
  validausuario();
  const TnSchedulerEvent *ultimo = FScheduler->Modelo().UltimoEventoSelecionado();
  // The state is taken before the editor opens. The storage hooks later pass it to VerificaEventos
  // as estavaConcluido.
  FEstavaConcluido = ultimo && Concluido(*ultimo);
}

void TnKivFMAgendaUsuario::cxSchedulerContextPopup() {
  validausuario();
  const TnSchedulerEvent *primeiro = FScheduler->Modelo().PrimeiroEventoSelecionado();
  FOcultarMarcador = primeiro && Concluido(*primeiro);
}

void TnKivFMAgendaUsuario::cxSchedulerEventPopupMenuPopup(TnSchedulerEventMenu &menu, const TnSchedulerEvent &evento) {
  // A concluded appointment gets no label.
  if (std::exchange(FOcultarMarcador, false))
    menu.OcultarMarcador();
  if (FScheduler->Modelo().QuantidadeEventosSelecionados() != 1)
    return;
  FHasStorageEvent = evento.TemEventoArmazenado();
  menu.AdicionarSeparador();
  // The item is checkable, and its mark is the state before the click; ControlClickConcluido
  // relies on that to toggle.
  menu.AdicionarItem(QStringLiteral("Concluído"), [this] { ControlClickConcluido(); }, true, ConcluidoNoMenu(evento));
  if (PegarProduto() == 2) {
    menu.AdicionarSeparador();
    menu.AdicionarItem(QStringLiteral("Contato Pessoa"), [this] { ControlClickPessoaContato(); });
  }
}

bool TnKivFMAgendaUsuario::ConcluidoNoMenu(const TnSchedulerEvent &evento) const {
  // A generated occurrence has no CONCLUIDA of its own, so its pattern's value is used. The
  // event's own value is used when no pattern is found.
  if (evento.Tipo == nteOcorrencia)
    if (const TnSchedulerEvent *padrao = FStorage->Padrao(evento))
      return Concluido(*padrao);
  return Concluido(evento);
}

void TnKivFMAgendaUsuario::ControlClickConcluido() {
  // The item's mark is the appointment's state before the click.
  const TnSchedulerEvent *ultimo = FScheduler->Modelo().UltimoEventoSelecionado();
  if (!ultimo)
    return;
  if (ConcluidoNoMenu(*ultimo))
    ReiniciarCompromisso();
  else
    ConcluirCompromisso();
}

// ---------------------------------------------------------------- concluding and reopening

namespace {
const QString GConcluida = QStringLiteral("CONCLUIDA");

void marcar(TnSchedulerEvent &evento, int valor) {
  // The label colour and the CONCLUIDA text ("1" or "0") are always set together.
  evento.LabelCor = getColor(valor);
  evento.DefinirCampo(GConcluida, QString::number(valor));
}
} // namespace

void TnKivFMAgendaUsuario::ConcluirCompromisso() { AlterarConclusao(1); }

void TnKivFMAgendaUsuario::ReiniciarCompromisso() { AlterarConclusao(0); }

void TnKivFMAgendaUsuario::AlterarConclusao(int valor) {
  const TnSchedulerEvent *ultimo = FScheduler->Modelo().UltimoEventoSelecionado();
  if (!ultimo)
    return;
  // The rest of the method works on a copy of the selected event rather than on the pointer into
  // the model.
  const TnSchedulerEvent alvo = *ultimo;
  FHasStorageEvent = alvo.TemEventoArmazenado();
  // An event without a pattern is not part of a series, so no question is asked.
  if (!FStorage->Padrao(alvo)) {
    ConcluirEvento(alvo, valor);
    return;
  }
  const QString pergunta =
      valor == 1 ? QStringLiteral("é um compromisso recorrente. Deseja concluir a série de compromisso ou só esta "
                                  "ocorrência?")
                 : QStringLiteral("é um compromisso recorrente. Deseja reinicar a série de compromisso ou só esta "
                                  "ocorrência?");
  // Enter answers for this occurrence alone: the whole series is a choice
  // the user makes.
  switch (nMessageDlgFechavel(pergunta, mtConfirmation,
                              {QStringLiteral("Série"), QStringLiteral("Série até essa Ocorrência"),
                               QStringLiteral("Ocorrência")},
                              2, 2)) {
  case 0:
    ConcluirSerie(alvo, valor);
    break;
  case 1:
    ConcluirSerieAteAtual(alvo, valor);
    break;
  case 2:
    ConcluirEvento(alvo, valor);
    break;
  default: // closed without a button
    break;
  }
}

void TnKivFMAgendaUsuario::ConcluirEvento(const TnSchedulerEvent &evento, int valor) {
  TnSchedulerEvent e = evento;
  marcar(e, valor);
  SaveChanges(e);
}

void TnKivFMAgendaUsuario::ConcluirSerie(const TnSchedulerEvent &evento, int valor) {
  const TnSchedulerEvent *p = FStorage->Padrao(evento);
  if (!p)
    return ConcluirEvento(evento, valor);
  TnSchedulerEvent padrao = *p;
  // Read once: the storage is rebuilt only when the outer update ends.
  const QList<TnSchedulerEvent> excecoes = FStorage->ExcecoesDe(padrao);
  const TnSchedulerUpdateGuard guarda(*FStorage);
  // The changed occurrences keep their own dates; the deleted ones stay
  // deleted. Each is saved on its own, the pattern last.
  for (TnSchedulerEvent e : excecoes)
    if (e.Tipo == nteOcorrenciaAlterada) {
      marcar(e, valor);
      SaveChanges(e);
    }
  marcar(padrao, valor);
  SaveChanges(padrao);
}

void TnKivFMAgendaUsuario::ConcluirSerieAteAtual(const TnSchedulerEvent &evento, int valor) {
  const TnSchedulerEvent *p = FStorage->Padrao(evento);
  // Without a pattern, or with a negative position, there is no series position to count up to, so
  // only this event is changed.
  if (!p || evento.IndiceRecorrencia < 0)
    return ConcluirEvento(evento, valor);
  const TnSchedulerEvent padrao = *p;
  const QList<TnSchedulerEvent> linhas = FStorage->Eventos();
  const TnCalculadoraOcorrencias calculadora = padrao.Calculadora();
  const TnSchedulerUpdateGuard guarda(*FStorage);
  // Concluding, the positions without a row of their own become new rows
  // written at once; reopening, each goes through the storage's checks.
  const bool emLote = valor != 0;
  // The positions' times in one walk of the series (each asked alone, the
  // series would be walked from its start again for every position).
  QHash<int, std::pair<QDateTime, QDateTime>> tempos;
  QDateTime primeiro, ultimo, fimUltimo;
  // The walk runs from the start of position 0 to one day past the end of the clicked position,
  // and keeps positions up to that index. For a daily series clicked at index 3, positions 0 to 3
  // get their times from this single walk.
  if (calculadora.Ocorrencia(0, primeiro, ultimo) &&
      calculadora.Ocorrencia(evento.IndiceRecorrencia, ultimo, fimUltimo))
    calculadora.Percorrer(primeiro, fimUltimo.addDays(1), [&](int i, const QDateTime &inicio, const QDateTime &fim) {
      if (i <= evento.IndiceRecorrencia)
        tempos.insert(i, {inicio, fim});
    });
  QList<QVariantList> novas;
  // Exactly the positions up to the occurrence's own, whatever the rule.
  for (int indice = 0; indice <= evento.IndiceRecorrencia; ++indice) {
    TnSchedulerEvent e;
    // A stored exception at this position wins over a generated occurrence. A deleted one is
    // skipped, and a changed one is marked and saved with its own dates.
    if (const TnSchedulerEvent *existente = nExcecaoDe(linhas, padrao.Id, indice)) {
      if (existente->Tipo != nteOcorrenciaAlterada)
        continue; // a deleted position stays deleted
      e = *existente;
    } else if (indice == evento.IndiceRecorrencia) {
      e = evento;
    } else {
      // A position with no row of its own is built from the pattern. If its times are not in the
      // walk and the calculator cannot give them, the loop stops, and later positions up to the
      // clicked one stay unchanged.
      e = padrao;
      e.Tipo = nteOcorrencia;
      e.IdPai = padrao.Id;
      e.IndiceRecorrencia = indice;
      e.Linha = 0;
      if (const auto t = tempos.constFind(indice); t != tempos.cend())
        std::tie(e.Inicio, e.Fim) = *t;
      else if (!calculadora.Ocorrencia(indice, e.Inicio, e.Fim))
        break;
    }
    marcar(e, valor);
    // When concluding, only new occurrences go into the batch. Changed exceptions, and every row
    // when reopening, are saved one at a time.
    if (emLote && e.Tipo == nteOcorrencia)
      novas << FStorage->ValoresNovaExcecao(e);
    else
      SaveChanges(e);
  }
  if (!novas.isEmpty()) {
    try {
      // IncluirExcecoes writes the batch in one transaction and reads the dataset again. If it
      // fails, the storage is refreshed so the marks it could not store disappear, and the error
      // is raised again.
      DMAgenda()->IncluirExcecoes(FStorage->ColunasNovaExcecao(), novas);
    } catch (...) {
      FStorage->Refresh();
      throw;
    }
  }
  FStorage->Refresh();
}

bool TnKivFMAgendaUsuario::SaveChanges(TnSchedulerEvent &evento) {
  // The returned value is the storage's PostEvent result. If the post raises, the view is
  // refreshed from the dataset before the error goes on.
  const TnSchedulerUpdateGuard guarda(*FStorage);
  try {
    return PostEvent(evento);
  } catch (...) {
    // What was refused is not kept: the view shows what the dataset holds.
    FStorage->Refresh();
    throw;
  }
}

bool TnKivFMAgendaUsuario::PostEvent(TnSchedulerEvent &evento) { return FStorage->PostEvent(evento); }

// ---------------------------------------------------------------- storage events

bool TnKivFMAgendaUsuario::VerificaEventos(const QVariant &usuario, const QDateTime &inicio, const QDateTime &fim,
                                           bool novo, bool estavaConcluido) {
  return ::VerificaEventos(usuario, inicio, fim, novo, estavaConcluido);
}

namespace {
// The destination of an appointment: the logged-in user until one is given
// (as the register does when it posts).
QVariant destino(const TnSchedulerEvent &e) {
  const QVariant d = e.Campo(QStringLiteral("CODIGOUSUARIODEST"));
  // For example, an event with an empty destination is checked for the logged-in user's code.
  return vazioFMAgendaUsuario(d) ? QVariant(nDMConexao().CodigoUsuario()) : d;
}

// Runs a storage hook; when it drops the change or raises, the further users
// typed for this save are forgotten.
template <class F>
void gancho(bool &handled, F &&corpo) {
  // The further users are cleared when the body raises, because dismiss is never reached, and when
  // the hook sets handled to drop the change. When the change goes ahead, the list stays for the
  // register's save.
  auto limpar = qScopeGuard([] { nKivDefinirGlobalAgenda(gInclusionCodigoUsuarioDest, QString()); });
  corpo();
  if (!handled)
    limpar.dismiss();
}
} // namespace

void TnKivFMAgendaUsuario::cxSchedulerDBStorageEventInserted(TnSchedulerEvent &evento, bool &handled) {
  gancho(handled, [&] {
    const QString concluida = evento.Campo(QStringLiteral("CONCLUIDA")).toString().trimmed();
    // Only open appointments (CONCLUIDA empty or "0") are checked for conflicts on insert. A false
    // result from VerificaEventos sets handled, and that drops the insert.
    if (concluida.isEmpty() || concluida == QLatin1String("0"))
      handled = !::VerificaEventos(destino(evento), evento.Inicio, evento.Fim, true, FEstavaConcluido);
  });
}

void TnKivFMAgendaUsuario::cxSchedulerDBStorageEventModified(TnSchedulerEvent &evento, bool &handled) {
  gancho(handled, [&] {
    const QVariant origem = evento.Campo(QStringLiteral("CODIGOUSUARIOORIG"));
    // Concluded appointments, and the changes that conclude them, pass.
    if (vazioFMAgendaUsuario(origem) || Concluido(evento))
      return;
    if (!UsuarioPodeAlterarEvento(evento))
      throw EnErro(nMsg(QStringLiteral("nKivSAlterarCompromissoOutroUsuario")));
    // If the event has an id, its own key (origin and id) is passed to the conflict check as well.
    std::optional<TnKivChaveAgenda> propria;
    if (!vazioFMAgendaUsuario(evento.Id))
      propria = TnKivChaveAgenda{origem.toInt(), evento.Id.toLongLong()};
    handled = !::VerificaEventos(destino(evento), evento.Inicio, evento.Fim, false, FEstavaConcluido, propria);
  });
}

void TnKivFMAgendaUsuario::cxSchedulerDBStorageEventDeleted(const TnSchedulerEvent &evento) {
  // An event whose origin and destination are both other users cannot be deleted; the error stops
  // the deletion.
  if (!UsuarioPodeAlterarEvento(evento))
    throw EnErro(nMsg(QStringLiteral("nKivSExcluirCompromissoOutroUsuario")));
}

// ---------------------------------------------------------------- actions

void TnKivFMAgendaUsuario::actNewEventExecute() {
  // The rights check comes before the scheduler opens its new-event editor.
  validausuario();
  FScheduler->NovoEvento();
}

void TnKivFMAgendaUsuario::actDataSetRefreshExecute() {
  if (FScheduler)
    FScheduler->Modelo().DesselecionarTodos();
}

void TnKivFMAgendaUsuario::ActCfgUsuarioExecute() {
  // A missing right only shows a message and does not raise.
  if (!nPodeAbrirClasse(QStringLiteral("TnKivDPUsuario"))) {
    nShowMessage(nMsg(QStringLiteral("nKivSSemDireitoVisualizarAgenda")));
    return;
  }
  // The scheduler edits nothing in place: the selection is only left.
  FScheduler->Modelo().DesselecionarTodos();
  // The logged-in user's code goes into the "pUsuarioOrig" global before the dialog is created.
  nKivDefinirGlobalAgenda(QStringLiteral("pUsuarioOrig"), QString::number(nDMConexao().CodigoUsuario()));
  TnPtrDM<TnDMPowerParam> processo = nComoDM<TnDMPowerParam>(CriarDM(QStringLiteral("TnKivDPUsuario")));
  if (!processo)
    throw EnErro(QStringLiteral("A seleção de usuário não está disponível."));
  TnFrmPowerParam *form = nCriarFormProcesso(processo.get(), nullptr);
  // This guard runs on every exit, including errors, and before the process module's pointer is
  // released. It clears the users list and deletes the form before the module goes.
  const auto liberar = qScopeGuard([this, form] {
    FListBox->clear();
    delete form;
  });
  processo->npqPowerParam()->EdEnabledField(QStringLiteral("pListar"), true);
  nShowModal(form);
}

void TnKivFMAgendaUsuario::actLembreteExecute() { ExibirLembrete(true); }

bool TnKivFMAgendaUsuario::ExibirLembrete(bool avisarVazia) {
  const std::unique_ptr<TncxSchedulerEventReminder> frm = std::make_unique<TncxSchedulerEventReminder>(this);
  frm->setObjectName(QStringLiteral("frmLembrete"));
  frm->CriarListEventos();
  frm->SetSempreVisivel(nConfig().LembreteSempreVisivel());
  // The return value says whether there was any appointment to remind about.
  if (frm->Count() > 0) {
    frm->Exibir();
    return true;
  }
  // Asked for by the user, an empty list says so.
  if (avisarVazia)
    nShowMessage(QStringLiteral("Nenhum compromisso iniciado."));
  return false;
}

// ---------------------------------------------------------------- search bar

TnKivFraLocalizar *TnKivFMAgendaUsuario::FraLocalizar() const { return FFraLocalizar; }

void TnKivFMAgendaUsuario::ActLocalizarExecute() {
  TnAction *acao = FindAction(QStringLiteral("ActLocalizar"));
  // Each call toggles the bar: with no bar it opens one, otherwise it closes the current one.
  if (!FFraLocalizar) {
    acao->setChecked(true);
    AbrirLocalizar();
    return;
  }
  acao->setChecked(false);
  // The result grid is found by its name and deleted, and the index order set for the search is
  // removed from the dataset.
  delete FScrollBox->findChild<QWidget *>(QStringLiteral("nKivFraConGrid"));
  DataSet()->SetIndexFieldNames(QString());
  // The controls and the result set go with the bar.
  delete FFraLocalizar;
  AjustarCorpo();
}

void TnKivFMAgendaUsuario::AbrirLocalizar() {
  auto *barra = new TnKivFraLocalizar(this);
  FFraLocalizar = barra;
  FLayoutScrollBox->insertWidget(0, barra);
  // The record is reset first, so controls from a previous bar are not kept. Counting starts at 1
  // for the search text row.
  FControlesLocalizar = {};
  TnKivControlesLocalizar &c = FControlesLocalizar;
  TnDMClientDataSet *dm = DMCad();
  int linhas = 1;
  QList<TnFraControleLivre *> widgets;
  // Each control the product has gets a row of its own; the office is
  // taken from the selection and not shown.
  auto criar = [&](TnFraControle *(*construtor)(TnDMClientDataSet *, QObject *, QWidget *), bool linha) {
    TnFraControle *controle = construtor(dm, barra, barra);
    // A constructor may return null, for example when the product has no such column. That control
    // then gets no row.
    if (!controle)
      return controle;
    TnFraControleLivre *w = nWidgetDoControle(controle);
    if (!w)
      w = nCriarWidgetControle(controle, barra);
    // A hidden control still holds a value; it is not counted as a row.
    if (!linha) {
      w->hide();
      return controle;
    }
    ++linhas;
    barra->AdicionarLinha(w);
    widgets << w;
    // Pressing Enter in a link edit runs the bar's search button.
    if (controle->TipoControle() == ntcLinkEdit)
      if (auto *edit = qobject_cast<QLineEdit *>(w->Editor()))
        connect(edit, &QLineEdit::returnPressed, barra, [this, barra] { Executar([barra] { barra->cxButton1Click(); }); });
    return controle;
  };
  c.FraContato = criar(CriarControleCodigoContato, true);
  c.FraCODIGOPESSOAFIN = criar(CriarControleCODIGOPESSOAFIN, true);
  c.FraCodigoEscrit = criar(CriarControleCodigoEscrit, false);
  c.FraCodigoImovel = criar(CriarControleCodigoImovel, true);
  c.FraDataInicial = criar(CriarControleDataHoraInicio, true);
  c.FraDataFinal = criar(CriarControleDataHoraFim, true);
  // The captions in one column, at least 50 pixels wide.
  int largura = 50;
  for (TnFraControleLivre *w : std::as_const(widgets))
    largura = std::max(largura, w->Rotulo()->sizeHint().width());
  for (TnFraControleLivre *w : std::as_const(widgets))
    w->Rotulo()->setFixedWidth(largura);
  if (c.FraCodigoImovel) {
    // The office is filled from the current selection each time the property control changes, and
    // once now.
    const auto escritorio = [this] {
      if (FControlesLocalizar.FraCodigoEscrit)
        FControlesLocalizar.FraCodigoEscrit->SetAsInteger(nKivCodigoEscritSelecionado());
    };
    connect(c.FraCodigoImovel, &TnFraControle::Alterado, barra, escritorio);
    escritorio();
  }
  // Each row is 24 pixels high. For example, five visible controls plus the text row give 6 rows,
  // or 144 pixels.
  barra->setFixedHeight(linhas * 24);
  barra->cxTextEdit1()->setFocus();
}

void TnKivFMAgendaUsuario::ColocarResultado(QWidget *grade) {
  FResultado = grade;
  // The grid is placed just above the scheduler, with stretch 1.
  FLayoutScrollBox->insertWidget(FLayoutScrollBox->indexOf(FScheduler), grade, 1);
  if (auto *g = qobject_cast<TnKivFraConGrid *>(grade))
    connect(g, &TnKivFraConGrid::VisibilidadeAlterada, this, &TnKivFMAgendaUsuario::AjustarCorpo);
  // The connection is queued, so the visibility check runs after the grid has been destroyed
  // rather than while it is being destroyed.
  connect(grade, &QObject::destroyed, this, &TnKivFMAgendaUsuario::AjustarCorpo, Qt::QueuedConnection);
  AjustarCorpo();
}

void TnKivFMAgendaUsuario::AjustarCorpo() {
  // The scheduler is shown only when there is no result grid, or when the grid is hidden within
  // its parent.
  FScheduler->setVisible(!FResultado || !FResultado->isVisibleTo(FResultado->parentWidget()));
}

// ---------------------------------------------------------------- person contacts

void TnKivFMAgendaUsuario::ControlClickPessoaContato() {
  const TnSchedulerEvent *ultimo = FScheduler->Modelo().UltimoEventoSelecionado();
  if (!ultimo)
    return;
  const QVariant codigo = ultimo->Campo(QStringLiteral("CODIGOPESSOAFIN"));
  // An empty person code becomes 0, which opens the contact query without a person filter.
  AbrirConsultaPessoaContato(vazioFMAgendaUsuario(codigo) ? 0 : codigo.toLongLong());
}

void TnKivFMAgendaUsuario::AbrirConsultaPessoaContato(qint64 codigoPessoaFin) {
  TnPtrDM<TnDMClientDataSet> consulta =
      nComoDM<TnDMClientDataSet>(CriarDM(QStringLiteral("TnVugDCPESSOACONTATO")));
  if (!consulta)
    throw EnErro(QStringLiteral("A consulta de contatos de pessoas não está disponível."));
  QWidget *form = nCriarFormDM(consulta.get(), nullptr);
  auto *grade = qobject_cast<TnFrmConGrid *>(form);
  // On every exit, a person filter that was set is returned to the default, and the form is
  // deleted.
  const auto fim = qScopeGuard([&] {
    if (codigoPessoaFin != 0 && grade)
      grade->RetornarAoPadrao();
    delete form;
  });
  if (codigoPessoaFin != 0) {
    const QString campo = QStringLiteral("CODIGOPESSOAFIN");
    // Stands on the person's first contact when it is loaded; only that
    // person's contacts are shown either way.
    if (!consulta->nClientDataSet()->FindKey({codigoPessoaFin}))
      consulta->FetchRegistros({campo}, {codigoPessoaFin});
    if (grade)
      grade->SetarFiltroPadrao(campo, codigoPessoaFin);
  }
  nShowModal(form);
}
