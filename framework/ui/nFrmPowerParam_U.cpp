/*
 * A process window: a tool bar with the Executar action, a vertical splitter with the parameter
 * panel (or a declared layout) above the data module's message lists, result-grid tabs when the
 * data module is a tab process, and a progress strip that takes in widgets later parented to the
 * form. The constructor builds the frame, and Configurar, run once by nCriarFormProcesso, builds
 * the panel from the process's parameters and lets the process adjust the form. Executar saves the
 * panel, runs the process, then refreshes messages, results and the progress strip. A registry
 * keyed by name chooses which form class nCriarFormProcesso builds for a process.
 */
#include "nFrmPowerParam_U.h"
#include "nAction_U.h"
#include "nDBGrid_U.h"
#include "nDMPowerParamTab_U.h"
#include "nDMPowerParam_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nFraListaMensagem_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nWidgetContainer_U.h"
#include "nWidgetLayout_U.h"
#include "npqPowerParam_U.h"
#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMap>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// When the dialog itself throws, the text goes to the Qt warning log, so a failure to show it
// never escapes from the error handlers that call this.
void avisar(const QString &texto) {
  try {
    nShowMessage(texto);
  } catch (...) {
    qWarning("%s", qUtf8Printable(texto));
  }
}

// Success and confirmation share the apply icon; any other type gets the info-view icon.
QIcon iconeMensagem(const QWidget *w, TnTipoMensagem tipo) {
  switch (tipo) {
  case ntMsgErro: return w->style()->standardIcon(QStyle::SP_MessageBoxCritical);
  case ntMsgAlerta: return w->style()->standardIcon(QStyle::SP_MessageBoxWarning);
  case ntMsgAviso: return w->style()->standardIcon(QStyle::SP_MessageBoxInformation);
  case ntMsgSucesso:
  case ntMsgConfirmacao: return w->style()->standardIcon(QStyle::SP_DialogApplyButton);
  default: return w->style()->standardIcon(QStyle::SP_FileDialogInfoView);
  }
}

// Keyed by the trimmed, upper-cased name; each value holds the trimmed name as given and the
// factory. As a function-local static it is built on first use, whichever registration runs first.
QMap<QString, QPair<QString, TnClasseFormProcesso>> &formsProcesso() {
  static QMap<QString, QPair<QString, TnClasseFormProcesso>> mapa;
  return mapa;
}

constexpr int ImagemExecutar = 10;
} // namespace

// ---------------------------------------------------------------- form

TnFrmPowerParam::TnFrmPowerParam(TnDMPowerParam *dm, QWidget *parent)
    : QWidget(parent), FDM(dm) {
  // Children are made in the body only: each one added reaches event(),
  // which reads the members, and those are set once the body starts.
  FActionList = new TnActionList(this);
  setObjectName(QStringLiteral("FrmPowerParam"));
  resize(760, 540);
  auto *raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);

  FToolBar = new QToolBar(this);
  FToolBar->setObjectName(QStringLiteral("ToolBar"));
  FToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  FToolBar->setIconSize(QSize(20, 20));
  raiz->addWidget(FToolBar);

  // Executar runs Executar(); the tool bar shows it with its caption beside the icon.
  FactExecutar = new TnAction(FActionList);
  FactExecutar->SetName(QStringLiteral("actExecutar"));
  FactExecutar->SetCaption(QStringLiteral("Executar"));
  FactExecutar->SetHint(QStringLiteral("Executar"));
  FactExecutar->SetImageIndex(ImagemExecutar);
  FactExecutar->SetShortCut(vkF1 + 8);
  // Scoped to the form and its children, so the same shortcut in several process forms open at
  // once fires only in the one holding the focus.
  FactExecutar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  FactExecutar->SetOnExecute([this](TnAction *) { Executar(); });
  addAction(FactExecutar);
  FToolBar->addAction(FactExecutar);

  FSplitter = new QSplitter(Qt::Vertical);
  FSplitter->setObjectName(QStringLiteral("Splitter"));
  FSplitter->setChildrenCollapsible(false);
  // Once the user drags the handle, DividirSplitter stops sizing the panes.
  connect(FSplitter, &QSplitter::splitterMoved, this, [this] { FDividir = false; });
  FScroll = new QScrollArea;
  FScroll->setWidgetResizable(true);
  FScroll->setFrameShape(QFrame::NoFrame);
  FPainel = new TnPainelParam;
  FPainel->SetSoExibidosNoForm(true);
  FScroll->setWidget(FPainel);
  FSplitter->addWidget(FScroll);
  FPainelMensagens = new QWidget;
  FLayoutMensagens = new QVBoxLayout(FPainelMensagens);
  FLayoutMensagens->setContentsMargins(0, 0, 0, 0);
  FSplitter->addWidget(FPainelMensagens);
  FSplitter->setStretchFactor(0, 3);
  FSplitter->setStretchFactor(1, 2);
  // Stays hidden until AtualizarMensagens finds a list to show.
  FPainelMensagens->hide();

  // For a tab process the splitter becomes the first tab and each result tab gets a grid after it:
  // those the process already has now, later ones through TabCriada, and TabsLimpas drops them.
  if (auto *tab = qobject_cast<TnDMPowerParamTab *>(dm)) {
    FAbas = new QTabWidget(this);
    FAbas->setObjectName(QStringLiteral("Abas"));
    FAbas->addTab(FSplitter, QStringLiteral("Parâmetros"));
    raiz->addWidget(FAbas, 1);
    connect(tab, &TnDMPowerParamTab::TabCriada, this, [this](TnTabResultado *t) { AdicionarTab(t); });
    connect(tab, &TnDMPowerParamTab::TabsLimpas, this, [this] { LimparTabs(); });
    for (TnTabResultado *t : tab->Tabs())
      AdicionarTab(t);
    FProprios.append(FAbas);
  } else {
    // Otherwise the splitter sits directly in the form.
    FSplitter->setParent(this);
    raiz->addWidget(FSplitter, 1);
  }

  FProgresso = new QWidget(this);
  FProgresso->setObjectName(QStringLiteral("PainelProgresso"));
  FLayoutProgresso = new QVBoxLayout(FProgresso);
  FLayoutProgresso->setContentsMargins(8, 4, 8, 4);
  // The filter lets widgets created straight inside the strip be laid out too (see eventFilter).
  FProgresso->installEventFilter(this);
  FProgresso->hide();
  raiz->addWidget(FProgresso);

  // Adotar leaves these frame children where they are.
  FProprios << FToolBar << FSplitter << FProgresso;
  // From here on, widgets parented to the form are moved into the progress strip.
  FMontando = false;
}

TnDMPowerParam *TnFrmPowerParam::DM() const { return FDM; }

TnFrmPowerParam::~TnFrmPowerParam() {
  // Stops adoption while the children are torn down.
  FMontando = true;
  FProgresso->removeEventFilter(this);
}

void TnFrmPowerParam::Configurar() {
  // Runs once; without a data module it does nothing.
  if (FConfigurado || !FDM)
    return;
  FConfigurado = true;
  // The dictionary is applied to every item before the panel is built, so the controls follow the
  // applied settings.
  for (TnpqPowerParam *set : FDM->PowerParams())
    for (TnpqParamItem *item : set->Itens())
      item->AplicarDicionario();
  FPainel->Montar(FDM->PowerParams());
  FDM->Configurar(this);
  // A declared layout replaces the parameters' place in the body, taking
  // them in where it says; built once the process had its say on it.
  if (TnWidgetContainerLayout *layout = nWidgetContainerDe(FDM)) {
    // The layout goes where the parameters were, pushing the scroll area after it and taking it
    // in.
    const int lugar = FSplitter->indexOf(FScroll);
    FLayout = new TnWidgetLayout(layout, FDM, FScroll);
    FSplitter->insertWidget(lugar, FLayout);
    FSplitter->setStretchFactor(lugar, 3);
  }
  // Only when nothing, such as the process's Configurar, set a title: the process caption, else
  // the action's with the mnemonic '&' dropped, e.g. "&Gerar" gives "Gerar".
  if (windowTitle().isEmpty()) {
    QString titulo = FDM->npqPowerParam()->Caption();
    if (titulo.isEmpty() && FDM->Action())
      titulo = FDM->Action()->Caption().remove(QLatin1Char('&'));
    setWindowTitle(titulo);
  }
  AtualizarMensagens();
}

TnAction *TnFrmPowerParam::FindAction(const QString &nome) const { return FActionList->FindAction(nome); }

TnAction *TnFrmPowerParam::CriarToolButton(const QString &caption, const QString &hint, int imagem,
                                           const TnOnExecute &handler, int shortCut) {
  // E.g. caption "Gerar arquivo" gives "actGerar_arquivo". An action of that name is reused, and
  // then only a non-empty hint, an image of 0 or more, a non-zero shortcut and a set handler
  // replace what it has.
  QString nome = QStringLiteral("act") + caption;
  nome.replace(QLatin1Char(' '), QLatin1Char('_'));
  TnAction *acao = FindAction(nome);
  if (!acao) {
    acao = new TnAction(FActionList);
    acao->SetName(nome);
    acao->SetCaption(caption);
    acao->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(acao);
  }
  if (!hint.isEmpty())
    acao->SetHint(hint);
  if (imagem >= 0)
    acao->SetImageIndex(imagem);
  if (shortCut != 0)
    acao->SetShortCut(shortCut);
  if (handler)
    acao->SetOnExecute(handler);
  FToolBar->addAction(acao);
  return acao;
}

QWidget *TnFrmPowerParam::AreaConteudo() {
  // Built on first call, just below the parameters; the parameters stop stretching and the area
  // takes the extra height.
  if (!FAreaConteudo) {
    FAreaConteudo = new QWidget;
    FAreaConteudo->setObjectName(QStringLiteral("AreaConteudo"));
    FSplitter->insertWidget(FSplitter->indexOf(FScroll) + 1, FAreaConteudo);
    FSplitter->setStretchFactor(FSplitter->indexOf(FScroll), 0);
    FSplitter->setStretchFactor(FSplitter->indexOf(FAreaConteudo), 1);
  }
  return FAreaConteudo;
}

void TnFrmPowerParam::SetAlturaParametros(int altura) {
  // The parameters get exactly that height with no vertical scroll bar; 0 or less hides them.
  FScroll->setFixedHeight(altura);
  FScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FScroll->setVisible(altura > 0);
}

TnCtrlParam *TnFrmPowerParam::EdFindFieldControl(const QString &alias) const { return FPainel->Controle(alias); }

bool TnFrmPowerParam::Executar() {
  // Returns false without running when there is no data module or a run is under way.
  if (!FDM || FExecutando)
    return false;
  FExecutando = true;
  bool ok = false;
  try {
    // Panel values are saved before the process reads them.
    FPainel->Salvar();
    FDM->ExecutarProcesso();
    ok = true;
  } catch (const EAbort &) {
  } catch (const EnParam &e) {
    // A parameter error puts the focus on that parameter's editor before the message; EAbort ends
    // the run silently.
    if (TnCtrlParam *c = EdFindFieldControl(e.Alias()))
      c->Editor()->setFocus();
    avisar(e.Mensagem());
  } catch (const EnErro &e) {
    avisar(e.Mensagem());
  } catch (const std::exception &e) {
    avisar(QString::fromUtf8(e.what()));
  }
  // Messages, results and progress are refreshed whether the run succeeded or not.
  FExecutando = false;
  AtualizarMensagens();
  AtualizarResultados();
  AjustarProgresso();
  // After a success the first result tab (index 1, after Parâmetros) comes forward when there is
  // one.
  if (ok && FAbas && FAbas->count() > 1)
    FAbas->setCurrentIndex(1);
  emit Executou(ok);
  return ok;
}

// ---------------------------------------------------------------- messages

void TnFrmPowerParam::AtualizarMensagens() {
  if (!FDM)
    return;
  bool algum = false;
  // Each list gets one tree view, made on first sight, filled with the lines it already has and
  // then kept in step through the list's signals; captions and visibility are re-read on every
  // call.
  for (TnFraListaMensagem *lista : FDM->ListasMensagem()) {
    QTreeWidget *view = ViewMensagem(lista);
    if (!view) {
      view = new QTreeWidget(FPainelMensagens);
      view->setObjectName(QStringLiteral("ListaMensagem%1").arg(FMensagens.size()));
      view->setRootIsDecorated(false);
      view->setUniformRowHeights(true);
      view->setAlternatingRowColors(true);
      view->setHeaderLabels(lista->Captions());
      view->header()->setStretchLastSection(true);
      FLayoutMensagens->addWidget(view);
      FMensagens.append({lista, view});
      auto adicionar = [this, view](const TnLinhaMensagem &l) {
        // Tabs split a line into columns, e.g. "Cliente\t12\tsem CPF" gives three.
        auto *item = new QTreeWidgetItem(view, l.Texto.split(QLatin1Char('\t')));
        item->setIcon(0, iconeMensagem(this, l.Tipo));
        item->setToolTip(0, l.Texto);
      };
      for (const TnLinhaMensagem &l : lista->Linhas())
        adicionar(l);
      connect(lista, &TnFraListaMensagem::Limpou, view, &QTreeWidget::clear);
      connect(lista, &TnFraListaMensagem::Adicionou, view, [lista, view, adicionar](int i) {
        adicionar(lista->Linha(i));
        view->scrollToBottom();
      });
      connect(lista, &TnFraListaMensagem::ExibirAlterado, this, [this] { AtualizarMensagens(); });
      // The view goes when its list is destroyed.
      connect(lista, &QObject::destroyed, view, &QObject::deleteLater);
    }
    view->setHeaderLabels(lista->Captions());
    view->setVisible(lista->Exibir());
    algum = algum || lista->Exibir();
  }
  // When the panel is about to appear, the automatic split is asked for again.
  if (algum && FPainelMensagens->isHidden())
    FDividir = true;
  FPainelMensagens->setVisible(algum);
  DividirSplitter();
}

// The parameters get the height they need (up to two thirds), the message
// lists the rest: when the lists first appear on a sized form and again each
// time the form is resized (the first size a form gets in the main window's
// tab is not its last), until the user moves the splitter's handle.
void TnFrmPowerParam::DividirSplitter() {
  // E.g. total 600 with no layout: lists max(110, 200) = 200, parameters min(hint + 4, 400), so
  // with a hint of 250 the sizes are 254 and 346. With a layout: lists 120, layout 480.
  const int total = FSplitter->height();
  if (!FDividir || !FPainelMensagens->isVisibleTo(FSplitter) || total < 100 || !isVisible())
    return;
  const int mensagens = qMax(110, total / (FLayout ? 5 : 3));
  const int parametros = FLayout ? total - mensagens : qMin(FPainel->sizeHint().height() + 4, total - mensagens);
  FSplitter->setSizes({parametros, total - parametros});
}

void TnFrmPowerParam::resizeEvent(QResizeEvent *evento) {
  QWidget::resizeEvent(evento);
  // Deferred to the next event-loop pass, so DividirSplitter measures the splitter after this
  // event is handled.
  if (FDividir)
    QTimer::singleShot(0, this, [this] { DividirSplitter(); });
}

void TnFrmPowerParam::showEvent(QShowEvent *evento) {
  QWidget::showEvent(evento);
  if (FDividir)
    QTimer::singleShot(0, this, [this] { DividirSplitter(); });
}

QList<QTreeWidget *> TnFrmPowerParam::ViewsMensagem() const {
  // Only views whose list is still non-null and which are not hidden.
  QList<QTreeWidget *> saida;
  for (const auto &p : FMensagens)
    if (p.first && !p.second->isHidden())
      saida.append(p.second);
  return saida;
}

QTreeWidget *TnFrmPowerParam::ViewMensagem(TnFraListaMensagem *lista) const {
  for (const auto &p : FMensagens)
    if (p.first == lista)
      return p.second;
  return nullptr;
}

// ---------------------------------------------------------------- result tabs

void TnFrmPowerParam::AdicionarTab(TnTabResultado *tab) {
  if (!FAbas)
    return;
  auto *grid = new TnDBGrid;
  grid->setObjectName(QStringLiteral("Grid") + tab->Caption());
  grid->SetDataSet(tab->DataSet());
  FAbas->addTab(grid, tab->Caption());
  // FGrids pairs each grid with its tab, for GridDaTab, AtualizarResultados and LimparTabs.
  FGrids.append({tab, grid});
}

void TnFrmPowerParam::LimparTabs() {
  // Removes and deletes every result grid; the Parâmetros tab stays.
  for (const auto &p : FGrids) {
    FAbas->removeTab(FAbas->indexOf(p.second));
    delete p.second;
  }
  FGrids.clear();
}

TnDBGrid *TnFrmPowerParam::GridDaTab(TnTabResultado *tab) const {
  for (const auto &p : FGrids)
    if (p.first == tab)
      return p.second;
  return nullptr;
}

void TnFrmPowerParam::AtualizarResultados() {
  // Captions may change on a run, so each tab text is read again; grids whose tab is gone are
  // skipped.
  if (FLayout)
    FLayout->Atualizar();
  for (const auto &p : FGrids) {
    if (!p.first)
      continue;
    p.second->Atualizar();
    FAbas->setTabText(FAbas->indexOf(p.second), p.first->Caption());
  }
}

// ---------------------------------------------------------------- progress

void TnFrmPowerParam::Adotar(QWidget *w) {
  // Null, windows and the frame's own children are left alone.
  if (!w || w->isWindow() || FProprios.contains(w))
    return;
  // A widget the process created directly on the form moves into the strip and is shown; one
  // created inside the strip is added to its layout once.
  if (w->parentWidget() == this) {
    w->setParent(FProgresso);
    FLayoutProgresso->addWidget(w);
    w->show();
  } else if (w->parentWidget() == FProgresso && FLayoutProgresso->indexOf(w) < 0) {
    FLayoutProgresso->addWidget(w);
  }
  AjustarProgresso();
}

void TnFrmPowerParam::AjustarProgresso() {
  bool algum = false;
  // The strip shows when it has at least one widget child; its layout object does not count.
  for (QObject *o : FProgresso->children())
    if (o->isWidgetType())
      algum = true;
  FProgresso->setVisible(algum);
}

bool TnFrmPowerParam::event(QEvent *evento) {
  // Inactive while the frame is built or torn down.
  if (!FMontando && (evento->type() == QEvent::ChildAdded || evento->type() == QEvent::ChildPolished)) {
    QObject *filho = static_cast<QChildEvent *>(evento)->child();
    if (filho->isWidgetType()) {
      QPointer<QWidget> w = static_cast<QWidget *>(filho);
      // ChildPolished comes with a finished child and is handled at once; ChildAdded is deferred,
      // and the QPointer check skips a widget deleted or moved elsewhere meanwhile.
      if (evento->type() == QEvent::ChildPolished)
        Adotar(w);
      else
        QTimer::singleShot(0, this, [this, w] {
          if (w && w->parentWidget() == this)
            Adotar(w);
        });
    }
  }
  return QWidget::event(evento);
}

bool TnFrmPowerParam::eventFilter(QObject *objeto, QEvent *evento) {
  if (objeto == FProgresso && !FMontando) {
    if (evento->type() == QEvent::ChildPolished)
      Adotar(qobject_cast<QWidget *>(static_cast<QChildEvent *>(evento)->child()));
    else if (evento->type() == QEvent::ChildRemoved)
      QTimer::singleShot(0, this, [this] { AjustarProgresso(); });
  }
  return QWidget::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- closing

bool TnFrmPowerParam::PodeFechar() {
  // A form never closes during a run; without OnCloseQuery it always may. EAbort refuses silently,
  // EnErro refuses after showing its message.
  if (FExecutando)
    return false;
  if (!OnCloseQuery)
    return true;
  try {
    return OnCloseQuery(this);
  } catch (const EAbort &) {
    return false;
  } catch (const EnErro &e) {
    avisar(e.Mensagem());
    return false;
  }
}

void TnFrmPowerParam::closeEvent(QCloseEvent *evento) {
  if (!PodeFechar()) {
    evento->ignore();
    return;
  }
  QWidget::closeEvent(evento);
}

// ---------------------------------------------------------------- registry

bool nRegisterFormProcesso(const QString &nome, const TnClasseFormProcesso &classe) {
  // The key ignores case and outer spaces; an empty name, a null factory or a name already taken
  // returns false, so the first registration wins.
  const QString chave = nome.trimmed().toUpper();
  if (chave.isEmpty() || !classe || formsProcesso().contains(chave))
    return false;
  formsProcesso().insert(chave, {nome.trimmed(), classe});
  return true;
}

// True only when an entry of that key was removed.
bool nUnRegisterFormProcesso(const QString &nome) { return formsProcesso().remove(nome.trimmed().toUpper()) > 0; }

TnRegistroFormProcesso::TnRegistroFormProcesso(const QString &nome, const TnClasseFormProcesso &classe)
    : FNome(nome), FRegistrado(nRegisterFormProcesso(nome, classe)) {}

TnRegistroFormProcesso::~TnRegistroFormProcesso() {
  if (FRegistrado)
    nUnRegisterFormProcesso(FNome);
}

TnFrmPowerParam *nCriarFormProcesso(TnDMPowerParam *dm, QWidget *parent) {
  // A registered factory for the data module's form class wins; an empty name or "TnFrmPowerParam"
  // in any case gives the base form; any other name throws.
  if (!dm)
    throw EnErro(QStringLiteral("Processo não informado."));
  const QString nome = dm->GetFormClass().trimmed();
  TnFrmPowerParam *form = nullptr;
  auto it = formsProcesso().constFind(nome.toUpper());
  if (it != formsProcesso().constEnd())
    form = it.value().second(dm, parent);
  else if (nome.isEmpty() || nome.compare(QLatin1String("TnFrmPowerParam"), Qt::CaseInsensitive) == 0)
    form = new TnFrmPowerParam(dm, parent);
  else
    throw EnErro(QStringLiteral("O formulário \"%1\" do processo não está registrado.").arg(nome));
  // The form is configured before it is returned; if Configurar throws, the form is deleted and
  // the exception passes on.
  try {
    form->Configurar();
  } catch (...) {
    delete form;
    throw;
  }
  return form;
}
