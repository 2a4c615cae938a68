/*
 * The main window: a fixed toolbar, a tab widget that holds the opened forms, a status bar, a
 * timer, and a hidden dock with a tree copy of the menu. The base actions are created once in the
 * constructor and kept in FActionsBase. ConstruirMenus deletes every other action, asks each
 * registered class to generate its actions, rebuilds the menu bar and tree, applies rights,
 * creates or rebinds the toolbar buttons and refreshes the status bar. A menu action runs
 * actShowForm, which checks the right and then either brings forward a tab of the same class or
 * opens a new form in a tab. Inicializar registers the window in GMenuPrincipal and the package
 * hook; the destructor undoes both and frees the tabbed forms.
 */
#include "nFrmMenuKorvane_U.h"
#include "nFrmSelecao_U.h"
#include "nStatusBar_U.h"
#include "nTimer_U.h"
#include "nToolButton_U.h"

#include <QCloseEvent>
#include <QDate>
#include <QDockWidget>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "nAction_U.h"
#include "nCategoriaMenu_U.h"
#include "nDM_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDMImage_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nVinculoFormDM_U.h"
#include "nFuncoes_U.h"
#include "nModulo_U.h"
#include "nPacotes_U.h"
#include "nRegistro_U.h"

namespace {

// Set by Inicializar and cleared by the destructor. As a QPointer it also becomes null if the
// window is deleted some other way.
QPointer<TnFrmMenuKorvane> GMenuPrincipal;

// A dynamic property set on each tabbed form, holding the class it was opened for; FormDaClasse
// searches by it.
const char *const PROP_CLASSE = "nClasseForm";

// The class a menu action opens: its name without "act".
QString ClasseDaAction(const TnAction *acao) {
  const QString nome = acao->Name();
  // "actClientes" gives "Clientes", and so does "ACTClientes", because the prefix test ignores
  // case. A name without the prefix is returned unchanged.
  return nome.startsWith(QLatin1String("act"), Qt::CaseInsensitive) ? nome.mid(3) : nome;
}

// A node of the menu tree: a submenu (Acao null) or an entry.
struct TnNoMenu {
  QString Texto;
  // INT_MAX puts entries that have no menu index after those that have one.
  int Ordem = INT_MAX;
  bool Separador = false;
  TnAction *Acao = nullptr;
  std::vector<std::unique_ptr<TnNoMenu>> Filhos;

  // Finds a submenu child by case-insensitive text, skipping entries, and keeps the smallest order
  // of all the levels that named it. For example, "Cadastros" at 5 and then "cadastros" at 2 give
  // one node with order 2 and the first spelling.
  TnNoMenu *Submenu(const TnNivelMenu &nivel) {
    for (auto &f : Filhos)
      if (!f->Acao && f->Texto.compare(nivel.Texto, Qt::CaseInsensitive) == 0) {
        f->Ordem = std::min(f->Ordem, nivel.Ordem);
        return f.get();
      }
    auto no = std::make_unique<TnNoMenu>();
    no->Texto = nivel.Texto;
    no->Ordem = nivel.Ordem;
    Filhos.push_back(std::move(no));
    return Filhos.back().get();
  }

  // Entries by their order, submenus by their level's number; an entry comes
  // before a submenu of the same number; ties keep the creation order.
  void Ordenar() {
    std::stable_sort(Filhos.begin(), Filhos.end(), [](const auto &a, const auto &b) {
      return nAntesNoMenu(a->Ordem, a->Acao != nullptr, b->Ordem, b->Acao != nullptr);
    });
    // Each level is sorted on its own, recursively.
    for (auto &f : Filhos)
      f->Ordenar();
  }
};

// The letter a mnemonic stands for: lower case, without its accent.
QChar LetraBase(QChar c) {
  // NFD decomposition splits an accented letter into its base and a combining mark, so "É" yields
  // "e". The empty check keeps the character as it is if decomposition gives nothing.
  const QString decomposta = QString(c).normalized(QString::NormalizationForm_D);
  return decomposta.isEmpty() ? c : decomposta.at(0).toLower();
}

// The text with a mnemonic ("&") on a letter no other top menu uses: the
// first free initial of its words (words of more than two letters first),
// else any other free letter. A text that has one keeps it; without a free
// letter the text stays as it is.
QString ComMnemonico(const QString &texto, QList<QChar> &usadas) {
  // First pass: a text that already has a mnemonic keeps it, and its letter is recorded as used
  // even if another menu took it. "&&" is a literal ampersand, so the index jumps past it.
  for (int i = 0; i + 1 < texto.size(); ++i) {
    if (texto.at(i) != QLatin1Char('&'))
      continue;
    if (texto.at(i + 1) == QLatin1Char('&')) {
      ++i;
      continue;
    }
    usadas.append(LetraBase(texto.at(i + 1)));
    return texto;
  }
  QList<int> iniciais, curtas, outras;
  // A character that follows a letter or digit is inside a word and goes to "outras". A word start
  // goes to "iniciais" when the word has more than two characters, otherwise to "curtas". In
  // "Notas de Venda", N and V are initials, d is short and the rest are others.
  for (int i = 0; i < texto.size(); ++i) {
    if (!texto.at(i).isLetterOrNumber())
      continue;
    if (i > 0 && texto.at(i - 1).isLetterOrNumber()) {
      outras.append(i);
      continue;
    }
    int fim = i;
    while (fim < texto.size() && texto.at(fim).isLetterOrNumber())
      ++fim;
    (fim - i > 2 ? iniciais : curtas).append(i);
  }
  const QList<int> candidatas = iniciais + curtas + outras;
  for (int i : candidatas) {
    const QChar base = LetraBase(texto.at(i));
    if (!usadas.contains(base)) {
      usadas.append(base);
      // With 'n' already used, "Notas de Venda" becomes "Notas de &Venda".
      return texto.left(i) + QLatin1Char('&') + texto.mid(i);
    }
  }
  return texto;
}

// Mirrors a submenu into a QMenu and the tree together. An entry's tree item holds its action
// under Qt::UserRole, which is what tree activation triggers. A separator is skipped when the menu
// is still empty, so no menu opens with one.
void PreencherMenu(QMenu *menu, const TnNoMenu &no, QTreeWidgetItem *item) {
  for (const auto &f : no.Filhos) {
    auto *filho = new QTreeWidgetItem(item, QStringList{f->Acao ? f->Acao->Caption().remove('&') : f->Texto});
    if (f->Acao) {
      if (f->Separador && !menu->isEmpty())
        menu->addSeparator();
      menu->addAction(f->Acao);
      filho->setData(0, Qt::UserRole, QVariant::fromValue<QObject *>(f->Acao));
      filho->setIcon(0, f->Acao->icon());
    } else {
      PreencherMenu(menu->addMenu(f->Texto), *f, filho);
    }
  }
}

} // namespace

// --- TnFrmMenuKorvane --------------------------------------------------------

TnFrmMenuKorvane::TnFrmMenuKorvane(QWidget *parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("TnFrmMenuKorvane"));
  resize(1024, 700);
  FActionList = new TnActionList(this);

  FToolBar = new QToolBar(QStringLiteral("Principal"), this);
  FToolBar->setObjectName(QStringLiteral("nToolBarMain"));
  FToolBar->setMovable(false);
  FToolBar->setFloatable(false);
  addToolBar(Qt::TopToolBarArea, FToolBar);

  FTabs = new QTabWidget(this);
  FTabs->setObjectName(QStringLiteral("nTabForms"));
  // Closing a tab goes through FecharForm, so a form can refuse to close and keep its tab.
  FTabs->setTabsClosable(true);
  FTabs->setMovable(true);
  FTabs->setDocumentMode(true);
  setCentralWidget(FTabs);
  connect(FTabs, &QTabWidget::tabCloseRequested, this, [this](int indice) {
    if (QWidget *form = FTabs->widget(indice))
      FecharForm(form);
  });
  // FFechando silences DMAtivoAlterado while the destructor empties the tabs.
  connect(FTabs, &QTabWidget::currentChanged, this, [this] {
    if (!FFechando)
      emit DMAtivoAlterado(DMAtivo());
  });

  FStatusBar = new TnStatusBar(this);
  FStatusBar->OnResize = [this](QObject *sender) { nStatusBarResize(sender); };
  setStatusBar(FStatusBar);

  FTimer = new TnTimer(this);
  FTimer->setObjectName(QStringLiteral("nTimer"));

  FMenuTree = new QTreeWidget;
  FMenuTree->setObjectName(QStringLiteral("nMenuTree"));
  FMenuTree->setHeaderHidden(true);
  connect(FMenuTree, &QTreeWidget::itemActivated, this, [](QTreeWidgetItem *item) {
    if (auto *acao = qobject_cast<QAction *>(item->data(0, Qt::UserRole).value<QObject *>()))
      acao->trigger();
  });
  FDockMenuTree = new QDockWidget(QStringLiteral("Menu"), this);
  FDockMenuTree->setObjectName(QStringLiteral("nDockMenuTree"));
  FDockMenuTree->setWidget(FMenuTree);
  FDockMenuTree->setFeatures(QDockWidget::DockWidgetClosable);
  addDockWidget(Qt::LeftDockWidgetArea, FDockMenuTree);
  // The dock starts hidden. FactMenuTree's check mark follows its visibility through
  // visibilityChanged.
  FDockMenuTree->hide();

  CriarActionsBase();

  // The status bar follows a new selection only while FAtualizarAoSelecionar is set.
  connect(&nDMConexao(), &TnDMConexao::SelecaoAlterada, this, [this] {
    if (FAtualizarAoSelecionar)
      ConfigurarVisualMenu();
  });
}

TnFrmMenuKorvane::~TnFrmMenuKorvane() {
  // Set first so that removing tabs and hiding the dock send nothing to listeners.
  FFechando = true;
  // Only the window that Inicializar registered resets the package hook and the global pointer.
  if (GMenuPrincipal == this) {
    nDefinirPodeAbrirPacote({});
    GMenuPrincipal = nullptr;
  }
  FTimer->SetEnabled(false);
  // The forms and their data modules go before the actions and the
  // libraries they come from.
  while (FTabs->count() > 0) {
    QWidget *form = FTabs->widget(0);
    FTabs->removeTab(0);
    nLiberarForm(form);
  }
}

void TnFrmMenuKorvane::CriarActionsBase() {
  // Base actions skip rights control, are added to the window, and are listed in FActionsBase.
  // ConstruirMenus therefore never deletes them, and AplicarDireitos never disables them.
  auto criar = [this](const QString &nome, const QString &caption, const QString &hint, int imagem,
                      TnOnExecute handler) {
    auto *acao = new TnAction(FActionList);
    acao->SetName(nome);
    acao->SetCaption(caption);
    acao->SetHint(hint);
    acao->SetImageIndex(imagem);
    acao->SetControlaDireito(false);
    acao->SetOnExecute(std::move(handler));
    addAction(acao); // shortcuts work wherever the focus is in the window
    FActionsBase.append(acao);
    return acao;
  };
  FactTnDMSelecao = criar(QStringLiteral("actTnDMSelecao"), QStringLiteral("Selecionar Período"),
                          QStringLiteral("Selecionar Período de Movimentos"), 91,
                          [this](TnAction *) { nPerguntarSelecao(this); });
  FactTnDMSelecao->SetShortCut(vkF1 + 7); // F8
  FactTnDMSelecao->SetSecondaryShortCuts({QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::Key_F7)});
  FactTnDMSelecao->SetVerificaSelecao(QString());

  FactInfoConexao = criar(QStringLiteral("actInfoConexao"), QStringLiteral("Informações da Conexão"),
                          QStringLiteral("Mostrar o banco de dados e o usuário da conexão"), 36,
                          [this](TnAction *) { InfoConexao(); });
  FactTentarReconectar = criar(QStringLiteral("actTentarReconectar"), QStringLiteral("Tentar Reconectar"),
                               QStringLiteral("Reabrir a conexão com o banco de dados"), 11,
                               [this](TnAction *) { TentarReconectar(); });
  FactMenuTree = criar(QStringLiteral("actMenuTree"), QStringLiteral("Menu em Árvore"),
                       QStringLiteral("Mostrar ou ocultar o menu em árvore"), 125,
                       [this](TnAction *) { FDockMenuTree->setVisible(FactMenuTree->isChecked()); });
  // The check mark drives the dock's visibility. The visibilityChanged handler below sets the mark
  // back, so closing the dock with its own button unchecks the action.
  FactMenuTree->setCheckable(true);
  connect(FDockMenuTree, &QDockWidget::visibilityChanged, this, [this](bool visivel) {
    if (!FFechando)
      FactMenuTree->setChecked(visivel);
  });
  FactFazerLogoff = criar(QStringLiteral("actFazerLogoff"), QStringLiteral("Efetuar Logoff"),
                          QStringLiteral("Encerrar a sessão e entrar com outro usuário"), -1,
                          [this](TnAction *) { FazerLogoff(); });
  FactSair = criar(QStringLiteral("actSair"), QStringLiteral("Sair"), QStringLiteral("Sair do sistema"), -1,
                   [this](TnAction *) { close(); });
}

// Runs only once. The package hook captures a QPointer, so once the window is gone the hook
// answers true. FormCreate is a virtual hook that does nothing here.
void TnFrmMenuKorvane::Inicializar() {
  if (FInicializado)
    return;
  FInicializado = true;
  GMenuPrincipal = this;
  QPointer<TnFrmMenuKorvane> eu(this);
  nDefinirPodeAbrirPacote([eu](const QString &nome) { return eu ? eu->PodeAbrirPacote(nome) : true; });
  FormCreate();
}

void TnFrmMenuKorvane::FormCreate() {}

TnAction *TnFrmMenuKorvane::FindAction(const QString &nome) const {
  // An action of the current module wins over one of the same name in another module.
  if (TnAction *acao = FActionList->FindAction(nome, PegarModuloAtual()))
    return acao;
  return FActionList->FindAction(nome);
}

QList<TnToolButton *> TnFrmMenuKorvane::ToolButtons() const {
  QList<TnToolButton *> botoes;
  for (QAction *a : FToolBar->actions())
    if (auto *b = qobject_cast<TnToolButton *>(FToolBar->widgetForAction(a)))
      botoes.append(b);
  return botoes;
}

void TnFrmMenuKorvane::ConstruirMenus() {
  // Actions of an earlier build go first (their classes may have gone).
  QList<TnAction *> antigas;
  // The old actions are gathered before any is deleted, so the loop over the list never runs while
  // deletions are under way.
  for (TnAction *acao : *FActionList)
    if (!FActionsBase.contains(acao))
      antigas.append(acao);
  for (TnAction *acao : antigas)
    delete acao;

  const TnPerModulos modulos{PegarModuloAtual()};
  QPointer<TnFrmMenuKorvane> eu(this);
  // Holding a QPointer means a trigger that arrives after the window is deleted does nothing.
  const TnOnExecute handler = [eu](TnAction *sender) {
    if (eu)
      eu->actShowForm(sender);
  };
  for (const TnClasseRegistrada *classe : nClassList()) {
    // A class whose generation throws is logged and skipped, and the remaining classes still get
    // their actions.
    try {
      classe->GerarPrincAction(FActionList, handler, modulos);
    } catch (const std::exception &e) {
      qWarning("Ações da classe %s: %s", qUtf8Printable(classe->Nome), e.what());
    }
  }
  for (TnAction *acao : *FActionList)
    if (!FActionsBase.contains(acao))
      addAction(acao);

  MontarMenuBar();
  AplicarDireitos();

  // The first build creates the default buttons. Later builds only rebind each class button to its
  // newly generated action, since the actions it pointed to were deleted above.
  if (!FBotoesCriados) {
    FBotoesCriados = true;
    CriarBtnToolBar();
  } else {
    for (TnToolButton *b : ToolButtons())
      if (!b->NomeClasse().isEmpty())
        b->SetAction(FindAction(QStringLiteral("act") + b->NomeClasse()));
  }
  ConfigurarVisualMenu();
}

void TnFrmMenuKorvane::MontarMenuBar() {
  QMenuBar *barra = menuBar();
  barra->clear();
  FMenuTree->clear();

  // Every top menu opens with Alt and a letter of its own.
  QList<QChar> mnemonicos;
  // "&Sistema" is added first so its S is reserved before the other top menus pick letters.
  QMenu *sistema = barra->addMenu(ComMnemonico(QStringLiteral("&Sistema"), mnemonicos));
  sistema->addAction(FactTnDMSelecao);
  sistema->addSeparator();
  sistema->addAction(FactInfoConexao);
  sistema->addAction(FactTentarReconectar);
  sistema->addAction(FactMenuTree);
  sistema->addSeparator();
  sistema->addAction(FactFazerLogoff);
  sistema->addAction(FactSair);

  TnNoMenu raiz;
  for (TnAction *acao : *FActionList) {
    if (FActionsBase.contains(acao) || !acao->CriarMenu() || acao->Tag() == 3)
      continue;
    TnNoMenu *no = &raiz;
    // One submenu node is found or created per category level, and the action is placed as a leaf
    // of the deepest one.
    for (const TnNivelMenu &n : nNiveisCategoria(acao->Category()))
      no = no->Submenu(n);
    auto folha = std::make_unique<TnNoMenu>();
    folha->Acao = acao;
    folha->Ordem = acao->MenuIndex().value_or(INT_MAX);
    folha->Separador = acao->MenuSeparador();
    no->Filhos.push_back(std::move(folha));
  }
  raiz.Ordenar();

  // At the top level, entries go straight onto the menu bar without a mnemonic, while submenus get
  // one from ComMnemonico.
  for (const auto &f : raiz.Filhos) {
    auto *item = new QTreeWidgetItem(FMenuTree, QStringList{f->Acao ? f->Acao->Caption().remove('&') : f->Texto});
    if (f->Acao) {
      barra->addAction(f->Acao);
      item->setData(0, Qt::UserRole, QVariant::fromValue<QObject *>(f->Acao));
    } else {
      PreencherMenu(barra->addMenu(ComMnemonico(f->Texto, mnemonicos)), *f, item);
    }
  }
}

void TnFrmMenuKorvane::AplicarDireitos() {
  for (TnAction *acao : *FActionList) {
    if (FActionsBase.contains(acao))
      continue;
    bool pode = false;
    // An exception leaves pode false, so a right that cannot be checked disables the action; the
    // exception is logged.
    try {
      pode = nPodeAbrirClasse(*acao);
    } catch (const std::exception &e) {
      qWarning("Direito de %s: %s", qUtf8Printable(acao->Name()), e.what());
    }
    acao->setEnabled(pode);
  }
}

void TnFrmMenuKorvane::actShowForm(TnAction *sender) {
  if (!sender)
    return;
  const QString classe = ClasseDaAction(sender);
  try {
    if (!nPodeAbrirClasse(*sender)) {
      nShowMessage(QStringLiteral("O usuário não tem direito de acesso a \"%1\".")
                       .arg(sender->Caption().remove('&')));
      return;
    }
    // Choosing a class that is already open brings its tab forward instead of opening a second
    // form.
    if (QWidget *aberto = FormDaClasse(classe)) {
      FTabs->setCurrentWidget(aberto);
      return;
    }
    // nAbrirClasse yields the opening hook. Without a hook this is an error, and a hook that
    // returns null opens nothing. EAbort is swallowed silently below.
    if (!nAbrirClasse())
      throw EnErro(QStringLiteral("Não há como abrir \"%1\".").arg(classe));
    if (QWidget *form = nAbrirClasse()(classe, sender)) {
      // The tab reads as the menu item the user chose.
      if (const QString caption = sender->Caption().remove('&'); !caption.isEmpty())
        form->setWindowTitle(caption);
      MostrarForm(form, classe);
    }
  } catch (const EAbort &) {
  } catch (const EnErro &e) {
    nShowMessage(e.Mensagem());
  } catch (const std::exception &e) {
    nShowMessage(QString::fromUtf8(e.what()));
  }
}

// Case-insensitive match against nPacotes.
bool TnFrmMenuKorvane::PodeAbrirPacote(const QString &nome) {
  const QStringList pacotes = nPacotes();
  return pacotes.contains(nome, Qt::CaseInsensitive);
}

void TnFrmMenuKorvane::ConfigurarVisualMenu() {
  const TnDMConexao &con = nDMConexao();
  // Only the panels that exist are filled: 0 holds the user name, 1 today's date as dd/MM/yyyy, 2
  // the connection description or "Desconectado".
  if (FStatusBar->PanelCount() > 0)
    FStatusBar->SetTextoPanel(0, con.NomeUsuario());
  if (FStatusBar->PanelCount() > 1)
    FStatusBar->SetTextoPanel(1, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
  if (FStatusBar->PanelCount() > 2)
    FStatusBar->SetTextoPanel(2, con.Conectado() ? con.Config().Descricao() : QStringLiteral("Desconectado"));
}

void TnFrmMenuKorvane::CriarBtnToolBar() {
  auto *periodo = new TnToolButton;
  periodo->setObjectName(QStringLiteral("ToolBtnnDMSelecao"));
  periodo->setText(QStringLiteral("Período"));
  periodo->SetHint(FactTnDMSelecao->Hint());
  periodo->SetImageIndex(FactTnDMSelecao->ImageIndex());
  periodo->SetAction(FactTnDMSelecao);
  AdicionarToolButton(periodo);

  auto *sair = new TnToolButton;
  sair->setObjectName(QStringLiteral("ToolBtnSair"));
  sair->setText(FactSair->Caption());
  sair->SetHint(FactSair->Hint());
  sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  sair->SetAction(FactSair);
  AdicionarToolButton(sair);
}

TnToolButton *TnFrmMenuKorvane::CriarToolButtonMain(const QString &nomeClasse, const QString &hint,
                                                    bool iniciaGrupo, const QString &caption, int imagem) {
  if (iniciaGrupo)
    CriarToolButtonSeparador();
  // The action can be null when no class generated it. The button then triggers nothing until
  // ConstruirMenus rebinds it by NomeClasse.
  TnAction *acao = FindAction(QStringLiteral("act") + nomeClasse);
  auto *botao = new TnToolButton;
  botao->setObjectName(QStringLiteral("ToolBtn") + nomeClasse);
  botao->SetNomeClasse(nomeClasse);
  botao->setText(caption);
  botao->SetHint(hint);
  // An explicit positive image is used first, then the action's image if it is 0 or more, else 0.
  // For example, imagem 0 with an action image of 12 gives 12.
  botao->SetImageIndex(imagem > 0 ? imagem : (acao && acao->ImageIndex() >= 0 ? acao->ImageIndex() : 0));
  botao->SetAction(acao);
  AdicionarToolButton(botao);
  return botao;
}

TnToolButton *TnFrmMenuKorvane::CriarToolButtonSeparador(int largura) {
  auto *sep = new TnToolButton;
  sep->setFixedWidth(largura);
  sep->SetEstilo(tbsSeparator);
  AdicionarToolButton(sep);
  return sep;
}

void TnFrmMenuKorvane::AdicionarToolButton(TnToolButton *botao) {
  // Only button-style buttons with an action trigger anything, so separators ignore clicks.
  connect(botao, &QToolButton::clicked, this, [botao] {
    if (botao->Estilo() == tbsButton && botao->Action())
      botao->Action()->trigger();
  });
  FToolBar->addWidget(botao);
}

void TnFrmMenuKorvane::MostrarForm(QWidget *form, const QString &classe) {
  if (!form)
    return;
  if (!classe.isEmpty())
    form->setProperty(PROP_CLASSE, classe);
  int indice = FTabs->indexOf(form);
  // A form is embedded as a plain widget (Qt::Widget) in a new tab only once. A form already in a
  // tab just becomes current.
  if (indice < 0) {
    form->setWindowFlags(Qt::Widget);
    indice = FTabs->addTab(form, form->windowIcon(), form->windowTitle());
    connect(form, &QWidget::windowTitleChanged, FTabs, [this, form](const QString &titulo) {
      // The index is looked up on every change because tabs can be moved.
      const int i = FTabs->indexOf(form);
      if (i >= 0)
        FTabs->setTabText(i, titulo);
    });
  }
  FTabs->setCurrentIndex(indice);
  form->show();
  form->setFocus();
}

QWidget *TnFrmMenuKorvane::FormDaClasse(const QString &classe) const {
  for (int i = 0; i < FTabs->count(); ++i) {
    QWidget *form = FTabs->widget(i);
    if (nMesmaClasse(form->property(PROP_CLASSE).toString(), classe))
      return form;
  }
  return nullptr;
}

// A form that is not in a tab counts as closed. close() returns false when the form refuses, and
// the tab then stays.
bool TnFrmMenuKorvane::FecharForm(QWidget *form) {
  const int indice = FTabs->indexOf(form);
  if (indice < 0)
    return true;
  if (!form->close())
    return false;
  FTabs->removeTab(FTabs->indexOf(form));
  nLiberarForm(form);
  return true;
}

// Closes from the last tab backward and stops at the first refusal, leaving that form and the ones
// before it open.
bool TnFrmMenuKorvane::FecharForms() {
  while (FTabs->count() > 0)
    if (!FecharForm(FTabs->widget(FTabs->count() - 1)))
      return false;
  return true;
}

// With no tab open, currentWidget is null and goes to nDMDoForm as it is.
TnDM *TnFrmMenuKorvane::DMAtivo() const { return nDMDoForm(FTabs->currentWidget()); }

void TnFrmMenuKorvane::nStatusBarResize(QObject *) {}

void TnFrmMenuKorvane::changeEvent(QEvent *evento) {
  QMainWindow::changeEvent(evento);
  // Listeners hear about the active data module again each time the window becomes active.
  if (evento->type() == QEvent::ActivationChange && isActiveWindow() && !FFechando)
    emit DMAtivoAlterado(DMAtivo());
}

void TnFrmMenuKorvane::closeEvent(QCloseEvent *evento) {
  // The window stays open if any form refuses to close. Once accepted, the timer stops and Fechou
  // is emitted.
  if (!FecharForms()) {
    evento->ignore();
    return;
  }
  evento->accept();
  FTimer->SetEnabled(false);
  emit Fechou();
}

void TnFrmMenuKorvane::FazerLogoff() {
  if (!FecharForms())
    return;
  // With no OnFazerLogoff, or when it returns false, the window closes. After a new login, rights
  // and the status bar are refreshed, but the menus are not rebuilt.
  const bool entrou = OnFazerLogoff && OnFazerLogoff();
  if (!entrou) {
    close();
    return;
  }
  AplicarDireitos();
  ConfigurarVisualMenu();
}

void TnFrmMenuKorvane::TentarReconectar() {
  TnDMConexao &con = nDMConexao();
  try {
    // The configuration is copied before disconnecting so the same one is used to reconnect. The
    // status bar is refreshed whether the reconnect worked or not.
    const TnConfigConexao config = con.Config();
    con.Desconectar();
    con.Conectar(config);
    nShowMessage(QStringLiteral("Conexão com o banco de dados restabelecida."));
  } catch (const EnErro &e) {
    nShowMessage(QStringLiteral("Não foi possível reconectar ao banco de dados.\n%1").arg(e.Mensagem()));
  }
  ConfigurarVisualMenu();
}

void TnFrmMenuKorvane::InfoConexao() {
  const TnDMConexao &con = nDMConexao();
  if (!con.Conectado()) {
    nShowMessage(QStringLiteral("Não há conexão com o banco de dados."));
    return;
  }
  nShowMessage(QStringLiteral("Banco de dados: %1\nUsuário: %2 (código %3)")
                   .arg(con.Config().Descricao(), con.NomeUsuario())
                   .arg(con.CodigoUsuario()));
}

TnFrmMenuKorvane *nFrmMenuPrincipal() { return GMenuPrincipal; }

// Null when no main window is registered.
TnTimer *nTimerMenuPrincipal() { return GMenuPrincipal ? GMenuPrincipal->nTimer() : nullptr; }
