// The framework's main menu base: the menu bar built from the classes'
// actions, rights on menu entries and tool buttons, opening classes in tabs.
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <tuple>

#include "nAction_U.h"
#include "nConexaoBD_U.h"
#include "nDM_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDialogos_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nFrmSelecao_U.h"
#include "nStatusBar_U.h"
#include "nTimer_U.h"
#include "nToolButton_U.h"
#include "nModulo_U.h"
#include "nTesteBanco.h"
#include "nTesteShell.h"
#include "nUsuario_U.h"

// This file's names, apart from those of the other test files built with it.
namespace test_menu_korvane {

namespace {

// The menu bar as text: one line per entry, two blanks per level, "> " for a
// submenu, "---" for a separator.
void Descrever(const QList<QAction *> &acoes, int nivel, QStringList &linhas) {
  // Two blanks for each nesting level.
  const QString recuo(nivel * 2, QLatin1Char(' '));
  for (QAction *a : acoes) {
    if (a->isSeparator())
      linhas << recuo + QStringLiteral("---");
    else if (QMenu *m = a->menu()) {
      // '&' is removed so that mnemonic markers do not enter the comparisons.
      linhas << recuo + QStringLiteral("> ") + m->title().remove(QLatin1Char('&'));
      Descrever(m->actions(), nivel + 1, linhas);
    } else
      linhas << recuo + a->text();
  }
}

QStringList DescreverMenuBar(QMenuBar *barra, bool comSistema = false) {
  QStringList linhas;
  QList<QAction *> acoes = barra->actions();
  // By default the first top-level menu is dropped, so the tests see only menus built from the
  // registered classes.
  if (!comSistema && !acoes.isEmpty())
    acoes.removeFirst(); // "Sistema"
  Descrever(acoes, 0, linhas);
  return linhas;
}

class MenuKorvane : public ::testing::Test {
protected:
  void SetUp() override { DefinirModuloAtual(npmnKiv); }
  void TearDown() override { FMenu.reset(); }
  TnFrmMenuKorvane *Criar() {
    FMenu = std::make_unique<TnFrmMenuKorvane>();
    FMenu->Inicializar();
    return FMenu.get();
  }
  std::unique_ptr<TnFrmMenuKorvane> FMenu;
};

TEST_F(MenuKorvane, MenuBarPelosCaminhosEOrdens) {
  // Each entry gives class, caption, menu path and order, then two optional flags. The path is
  // split at backslashes, and the leading number of each level is dropped from its title. By the
  // expected menus, the first flag puts a separator before the entry (none when it comes first, as
  // "Primeiro" does). The second flag, when false, leaves the entry out of the menu, and
  // std::nullopt sorts after every order.
  TnClassesTeste classes(QList<TnAcaoTeste>{
      {"TnTesteA", "Movimento de Tarefas", "20 Movimentos\\10 Tarefas", 20},
      {"TnTesteB", "Tarefas por Estabelecimento", "20 Movimentos\\10 Tarefas", 10},
      {"TnTesteC", "Contatos", "10 Cadastros", 30},
      {"TnTesteD", "Unidades", "10 Cadastros\\05 Tabelas", 10},
      {"TnTesteE", "Documentos", "10 Cadastros", 20, true},
      {"TnTesteF", "Tarefas", "01 Cadastros", 10},
      {"TnTesteG", "Oculta", "20 Movimentos\\10 Tarefas", 15, false, false},
      {"TnTesteH", "Sem Ordem", "30 Relatórios", std::nullopt},
      {"TnTesteI", "Com Ordem", "30 Relatórios", 5},
      {"TnTesteJ", "Ferramentas", "Utilitários", 1},
      {"TnTesteK", "Primeiro", "20 Movimentos", 5, true},
      {"TnTesteL", "Dois Dígitos", "20 Movimentos\\100 Longo\\", 1},
  });
  TnFrmMenuKorvane *menu = Criar();
  menu->ConstruirMenus();
  // Trace: "01 Cadastros" and "10 Cadastros" merge into one "Cadastros". Inside it, the Tabelas
  // submenu (05) and the items ordered 10, 20 and 30 share one sequence, as Primeiro (5), Tarefas
  // (10) and Longo (100) do in Movimentos. The trailing backslash after "100 Longo" adds no level,
  // and the unnumbered "Utilitários" comes last.
  const QStringList esperado = {
      "> Cadastros",
      "  > Tabelas",
      "    Unidades",
      "  Tarefas",
      "  ---",
      "  Documentos",
      "  Contatos",
      "> Movimentos",
      "  Primeiro",
      "  > Tarefas",
      "    Tarefas por Estabelecimento",
      "    Movimento de Tarefas",
      "  > Longo",
      "    Dois Dígitos",
      "> Relatórios",
      "  Com Ordem",
      "  Sem Ordem",
      "> Utilitários",
      "  Ferramentas",
  };
  EXPECT_EQ(DescreverMenuBar(menu->menuBar()), esperado);
  // The action without a menu entry still exists (its right does).
  EXPECT_NE(menu->FindAction(QStringLiteral("actTnTesteG")), nullptr);

  // The tree shows the same entries: "Menu" dock.
  auto *arvore = menu->findChild<QTreeWidget *>(QStringLiteral("nMenuTree"));
  ASSERT_NE(arvore, nullptr);
  // Four top-level items, one for each menu above; the tree has none for "Sistema".
  ASSERT_EQ(arvore->topLevelItemCount(), 4);
  EXPECT_EQ(arvore->topLevelItem(0)->text(0), QStringLiteral("Cadastros"));
  // Item 1 is Movimentos. Its child 1 is the Tarefas submenu (child 0 is Primeiro), and that
  // submenu's first entry is B, ordered 10 before A's 20.
  EXPECT_EQ(arvore->topLevelItem(1)->child(1)->child(0)->text(0), QStringLiteral("Tarefas por Estabelecimento"));

  // Built again (a library opened later): the same menu, no duplicate.
  menu->ConstruirMenus();
  EXPECT_EQ(DescreverMenuBar(menu->menuBar()), esperado);
}

TEST_F(MenuKorvane, CadaMenuDoTopoAbreComAltESuaLetra) {
  TnClassesTeste classes(QList<TnAcaoTeste>{
      {"TnTesteA", "Tarefas", "10 Cadastros", 10},
      {"TnTesteB", "Gerais", "20 Consultas", 10},
      {"TnTesteC", "Fixos", "30 Custos e Produtividade", 10},
      {"TnTesteD", "Versão", "40 Sobre", 10},
      {"TnTesteE", "Agenda", "50 Órgãos", 10},
      {"TnTesteF", "Mais", "60 SSS", 10},
  });
  TnFrmMenuKorvane *menu = Criar();
  menu->ConstruirMenus();
  // Trace: Sistema takes S, Cadastros C, Consultas O (its C is taken), and Custos e Produtividade
  // takes P, the initial of its long word, before that of "e". Sobre finds S and O taken and gets
  // B. Órgãos counts Ó as the O already taken and gets R. SSS has only S, so it gets none.
  QStringList titulos;
  QList<QKeySequence> teclas;
  for (QAction *a : menu->menuBar()->actions()) {
    titulos << a->text();
    if (a->text() == QLatin1String("SSS"))
      continue; // no letter left: the title stays as it is
    // QKeySequence::mnemonic gives Alt plus the letter after '&', or an empty sequence when there
    // is none.
    const QKeySequence tecla = QKeySequence::mnemonic(a->text());
    EXPECT_FALSE(tecla.isEmpty()) << a->text().toStdString();
    // No two top-level menus share a key.
    EXPECT_FALSE(teclas.contains(tecla)) << a->text().toStdString();
    teclas << tecla;
  }
  // Initials first (long words before short ones), then the other letters;
  // a letter taken with or without its accent is taken.
  EXPECT_EQ(titulos, (QStringList{"&Sistema", "&Cadastros", "C&onsultas", "Custos e &Produtividade", "So&bre",
                                  "Ó&rgãos", "SSS"}));
  // Built again: the same letters.
  menu->ConstruirMenus();
  // A second build assigns the same letters, so letters taken in one build do not carry over into
  // the next.
  QStringList outraVez;
  for (QAction *a : menu->menuBar()->actions())
    outraVez << a->text();
  EXPECT_EQ(outraVez, titulos);
}

TEST_F(MenuKorvane, MenuSistemaComAsAcoesHerdadas) {
  TnFrmMenuKorvane *menu = Criar();
  // No classes are registered, so only the inherited "Sistema" menu exists, and it is kept with
  // comSistema true.
  menu->ConstruirMenus();
  const QStringList linhas = DescreverMenuBar(menu->menuBar(), true);
  const QStringList esperado = {"> Sistema",          "  Selecionar Período", "  ---",
                                "  Informações da Conexão", "  Tentar Reconectar",  "  Menu em Árvore",
                                "  ---",              "  Efetuar Logoff",     "  Sair"};
  EXPECT_EQ(linhas, esperado);
}

// --- Status bar -------------------------------------------------------------------

TEST(StatusBar, PainelCortadoGanhaOEspacoQueSobra) {
  // p and pc are the widths at which the long and the short text just fit.
  const QString longo = QStringLiteral("Registro 120000 de 120000");
  const QString curto = QStringLiteral("a");
  const QFontMetrics fm = TnStatusBar().fontMetrics();
  const int p = fm.horizontalAdvance(longo) + 9;  // what the long text needs
  const int pc = fm.horizontalAdvance(curto) + 9; // what the short one needs
  struct Caso {
    const char *nome;
    QList<int> larguras; // set, for the long text and the short one
    int barra;
    QList<int> esperado;
  } casos[] = {
      // Free end of the bar: the cut panel takes what it needs of it.
      {"fim livre", {p / 2, p}, p * 3, {p, p}},
      // No free end: the neighbour gives what its own text does not need.
      {"vizinho folgado", {p / 2, p}, p / 2 + p, {p, p / 2}},
      // Room for part of it: the free end and the neighbour's spare, no more.
      {"pouco espaço", {p / 2, pc + 20}, p / 2 + pc + 30, {p / 2 + 30, pc}},
      // The widths set already do not fit: nothing moves.
      {"sem espaço", {p / 2, p}, p, {p / 2, p}},
  };
  // Worked numbers for "pouco espaço": the set widths p/2 and pc+20 leave 10 pixels free at the
  // end of a bar p/2+pc+30 wide. Panel 1 can give up 20 pixels and still fit "a" in pc. Panel 0
  // therefore grows by 30 to p/2+30, still short of p.
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    TnStatusBar barra;
    barra.AdicionarPanel(c.larguras[0], longo);
    barra.AdicionarPanel(c.larguras[1], curto);
    barra.resize(c.barra, 24);
    EXPECT_EQ(barra.LargurasVisiveis(), c.esperado);
    // Only the drawn widths move; the widths set stay as given.
    EXPECT_EQ(barra.LarguraPanel(0), c.larguras[0]);
    EXPECT_EQ(barra.LarguraPanel(1), c.larguras[1]);
    // Texts that fit keep the widths set.
    barra.SetTextoPanel(0, curto);
    // Once panel 0 holds the short text, nothing is cut and every drawn width goes back to the
    // width set. The sharing is recomputed when a text changes.
    EXPECT_EQ(barra.LargurasVisiveis(), c.larguras);
  }
}

// --- Opening classes -----------------------------------------------------------

class TnTesteDMComForm : public TnDM {
public:
  // Counts DoFormDestroy calls over all instances; each test that reads it sets it to 0 first.
  static inline int FormsDestruidos = 0;
  QWidget *CriarForm(QWidget *parent) override {
    auto *w = new QWidget(parent);
    // A title different from the menu caption, so the test can show that the tab takes the
    // caption.
    w->setWindowTitle(QStringLiteral("Formulário de Teste"));
    return w;
  }
  void DoFormDestroy(QWidget *) override { ++FormsDestruidos; }
};

// A data module with no CriarForm of its own, used to reach the "ainda não está disponível"
// message.
class TnTesteDMSemForm : public TnDM {};

TEST_F(MenuKorvane, AbreAClasseNumaAbaUmaPorClasse) {
  TnTesteDMComForm::FormsDestruidos = 0;
  TnAcaoTeste com{"TnTesteDMComForm", "Com Formulário", "10 Cadastros", 10};
  // Rights are not checked, so the action is enabled without a logged-in user. Criar supplies the
  // instance the menu opens.
  com.ControlaDireito = false;
  com.Criar = [] { return new TnTesteDMComForm; };
  TnClassesTeste classes(QList<TnAcaoTeste>{com});
  TnFrmMenuKorvane *menu = Criar();
  menu->ConstruirMenus();
  TnAction *acao = menu->FindAction(QStringLiteral("actTnTesteDMComForm"));
  ASSERT_NE(acao, nullptr);
  ASSERT_TRUE(acao->isEnabled());

  // The tab reads as the menu item, whatever the form calls itself.
  acao->trigger();
  ASSERT_EQ(menu->nTabForms()->count(), 1);
  EXPECT_EQ(menu->nTabForms()->tabText(0), QStringLiteral("Com Formulário"));
  // InstanciasDe lists the live instances of the class named.
  ASSERT_EQ(TnDM::InstanciasDe(QStringLiteral("TnTesteDMComForm")).size(), 1);
  QWidget *form = menu->nTabForms()->widget(0);
  // nDMDoForm leads from the tab's widget back to the instance that created it.
  EXPECT_EQ(nDMDoForm(form), TnDM::InstanciasDe(QStringLiteral("TnTesteDMComForm")).first());

  acao->trigger(); // brought forward, not opened twice
  EXPECT_EQ(menu->nTabForms()->count(), 1);
  EXPECT_EQ(TnDM::InstanciasDe(QStringLiteral("TnTesteDMComForm")).size(), 1);

  // Closing the tab frees the form and its data module.
  QPointer<QWidget> vigia(form);
  // The signal is emitted directly, as a click on the tab's close button would emit it.
  emit menu->nTabForms()->tabCloseRequested(0);
  EXPECT_EQ(menu->nTabForms()->count(), 0);
  EXPECT_TRUE(vigia.isNull());
  EXPECT_EQ(TnTesteDMComForm::FormsDestruidos, 1);
  EXPECT_TRUE(TnDM::InstanciasDe(QStringLiteral("TnTesteDMComForm")).isEmpty());

  // Open again, then the menu goes: the form and data module go with it.
  acao->trigger();
  EXPECT_EQ(menu->nTabForms()->count(), 1);
  // Destroying the menu with a tab open also destroys the form, so the counter reaches 2.
  FMenu.reset();
  EXPECT_EQ(TnTesteDMComForm::FormsDestruidos, 2);
  EXPECT_TRUE(TnDM::InstanciasDe(QStringLiteral("TnTesteDMComForm")).isEmpty());
}

TEST_F(MenuKorvane, ClasseSemFormularioOuSemRegistroAvisa) {
  TnAcaoTeste sem{"TnTesteDMSemForm", "Sem Formulário", "10 Cadastros", 10};
  sem.ControlaDireito = false;
  sem.Criar = [] { return new TnTesteDMSemForm; };
  // No Criar is set for this entry; its message says the class cannot be opened through the menu.
  TnAcaoTeste semDM{"TnTesteNaoDM", "Não é Data Module", "10 Cadastros", 20};
  semDM.ControlaDireito = false;
  TnClassesTeste classes(QList<TnAcaoTeste>{sem, semDM});
  TnFrmMenuKorvane *menu = Criar();
  menu->ConstruirMenus();

  TnRespostasRoteiro roteiro;
  QStringList mensagens;
  // Each message's text is collected here, and both triggers return.
  roteiro.AoMensagem = [&](const TnPerguntaDialogo &m) { mensagens << m.Texto; };
  menu->FindAction(QStringLiteral("actTnTesteDMSemForm"))->trigger();
  menu->FindAction(QStringLiteral("actTnTesteNaoDM"))->trigger();
  ASSERT_EQ(mensagens.size(), 2);
  // Only the part naming the caption is checked.
  EXPECT_TRUE(mensagens[0].contains(QStringLiteral("\"Sem Formulário\" ainda não está disponível")))
      << mensagens[0].toStdString();
  EXPECT_EQ(mensagens[1], QStringLiteral("A classe TnTesteNaoDM não pode ser aberta pelo menu."));
  EXPECT_EQ(menu->nTabForms()->count(), 0);
  EXPECT_TRUE(TnDM::InstanciasDe(QStringLiteral("TnTesteDMSemForm")).isEmpty());
}

TEST_F(MenuKorvane, LogoffFechaAsAbasEPodeEncerrar) {
  TnAcaoTeste com{"TnTesteDMComForm", "Com Formulário", "10 Cadastros", 10};
  com.ControlaDireito = false;
  com.Criar = [] { return new TnTesteDMComForm; };
  TnClassesTeste classes(QList<TnAcaoTeste>{com});
  TnFrmMenuKorvane *menu = Criar();
  menu->ConstruirMenus();
  // Records every emission of Fechou.
  QSignalSpy fechou(menu, &TnFrmMenuKorvane::Fechou);

  int logins = 0;
  bool entra = true;
  // Counts the login attempts and answers with entra: true keeps the menu, false ends it.
  menu->OnFazerLogoff = [&] {
    ++logins;
    return entra;
  };
  menu->FindAction(QStringLiteral("actTnTesteDMComForm"))->trigger();
  ASSERT_EQ(menu->nTabForms()->count(), 1);
  menu->actFazerLogoff()->trigger();
  EXPECT_EQ(logins, 1);
  // The tabs are closed even when the new login succeeds, and Fechou is not emitted.
  EXPECT_EQ(menu->nTabForms()->count(), 0);
  EXPECT_EQ(fechou.count(), 0);

  entra = false; // the login was given up: the program ends
  menu->actFazerLogoff()->trigger();
  EXPECT_EQ(logins, 2);
  EXPECT_EQ(fechou.count(), 1);
}

// --- Rights ---------------------------------------------------------------------

class MenuDireitos : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    TnTesteBanco::SetUp();
    // Stops when the database base fixture skipped or failed. Otherwise it creates ADMIN, inserts
    // MARIA as code 2 without administrator rights, grants her only actTnTesteComDireito, and
    // makes her the current user.
    if (IsSkipped() || HasFatalFailure())
      return;
    DefinirModuloAtual(npmnKiv);
    // Set to nIteracoesSenhaMinimo for the test and back to nIteracoesSenhaPadrao in TearDown.
    nDefinirIteracoesSenha(nIteracoesSenhaMinimo);
    nCriarPrimeiroUsuario(QStringLiteral("ADMIN"), QStringLiteral("segredo"));
    // :c and :n are bound in order from the QVariantList.
    nDMConexao().nSQLConnection().Executar(
        QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, ADMINISTRADOR) values (:c, :n, 0)"),
        QVariantList{2, QStringLiteral("MARIA")});
    nDMDireitoUsuario().ConcederDireito(2, QStringLiteral("actTnTesteComDireito"));
    nDMConexao().DefinirUsuario(2, QStringLiteral("MARIA"), false);
  }
  void TearDown() override {
    // The menu goes before the user is cleared and the settings are restored.
    FMenu.reset();
    nDMConexao().DefinirUsuario(0, QString(), false);
    nDefinirIteracoesSenha(nIteracoesSenhaPadrao);
    TnTesteBanco::TearDown();
  }
  std::unique_ptr<TnFrmMenuKorvane> FMenu;
};

TEST_P(MenuDireitos, MenuEBotoesSeguemOsDireitos) {
  // ControlaDireito keeps its default here, so each action's state follows MARIA's rights.
  TnClassesTeste classes(QList<TnAcaoTeste>{
      {"TnTesteComDireito", "Com Direito", "10 Cadastros", 10},
      {"TnTesteSemDireito", "Sem Direito", "10 Cadastros", 20},
  });
  // Records the class names the menu asks to open in Pedidas.
  TnAbrirClasseTeste abrir;
  FMenu = std::make_unique<TnFrmMenuKorvane>();
  FMenu->Inicializar();
  FMenu->ConstruirMenus();
  TnToolButton *com = FMenu->CriarToolButtonMain(QStringLiteral("TnTesteComDireito"), QStringLiteral("Com"), false,
                                                 QStringLiteral("Com"), 0);
  TnToolButton *sem = FMenu->CriarToolButtonMain(QStringLiteral("TnTesteSemDireito"), QStringLiteral("Sem"), true,
                                                 QStringLiteral("Sem"), 0);
  TnAction *acaoCom = FMenu->FindAction(QStringLiteral("actTnTesteComDireito"));
  TnAction *acaoSem = FMenu->FindAction(QStringLiteral("actTnTesteSemDireito"));
  ASSERT_TRUE(acaoCom && acaoSem);
  EXPECT_TRUE(acaoCom->isEnabled());
  EXPECT_FALSE(acaoSem->isEnabled());
  EXPECT_TRUE(com->isEnabled());
  EXPECT_FALSE(sem->isEnabled());

  // The tool bar opens through the action: refused without the right.
  QTest::mouseClick(sem, Qt::LeftButton);
  QTest::mouseClick(com, Qt::LeftButton);
  EXPECT_EQ(abrir.Pedidas, QStringList{QStringLiteral("TnTesteComDireito")});

  // Asked directly (a shortcut, another library): still refused, with a word.
  TnRespostasRoteiro roteiro;
  QStringList mensagens;
  roteiro.AoMensagem = [&](const TnPerguntaDialogo &m) { mensagens << m.Texto; };
  // Calling actShowForm directly skips the disabled button, yet the right is still checked and
  // refused with a message.
  FMenu->actShowForm(acaoSem);
  EXPECT_EQ(abrir.Pedidas.size(), 1);
  ASSERT_EQ(mensagens.size(), 1);
  EXPECT_EQ(mensagens[0], QStringLiteral("O usuário não tem direito de acesso a \"Sem Direito\"."));

  // The right granted and applied again (as after a logoff).
  nDMDireitoUsuario().ConcederDireito(2, QStringLiteral("actTnTesteSemDireito"));
  // The new grant takes effect only once AplicarDireitos has run.
  FMenu->AplicarDireitos();
  EXPECT_TRUE(sem->isEnabled());
  QTest::mouseClick(sem, Qt::LeftButton);
  EXPECT_EQ(abrir.Pedidas, (QStringList{"TnTesteComDireito", "TnTesteSemDireito"}));

  // An administrator has every right.
  nDMDireitoUsuario().RevogarDireito(2, QStringLiteral("actTnTesteSemDireito"));
  FMenu->AplicarDireitos();
  EXPECT_FALSE(sem->isEnabled());
  nDMConexao().DefinirUsuario(1, QStringLiteral("ADMIN"), true);
  FMenu->AplicarDireitos();
  EXPECT_TRUE(sem->isEnabled());
}

// Provides the parameters TEST_P needs for MenuDireitos.
KIV_TESTE_BANCOS(MenuDireitos);

// --- The selection period dialog -------------------------------------------------

// Runs the period dialog and, once it shows, `passos` on it; a dialog still
// open afterwards is given up. Returns what nPerguntarSelecao answered.
bool PerguntarPeriodo(const std::function<void(QDialog *dlg)> &passos) {
  bool viu = false;
  // The single shot runs inside the modal loop of nPerguntarSelecao. viu is set only once a dialog
  // has appeared.
  QTimer::singleShot(0, [&] {
    auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dlg) {
      ADD_FAILURE() << "o diálogo do período não abriu";
      return;
    }
    viu = true;
    // Typing goes to the active window, as on a screen.
    dlg->activateWindow();
    if (!QTest::qWaitForWindowActive(dlg))
      ADD_FAILURE() << "o diálogo do período não ficou ativo";
    // An ASSERT inside passos leaves only passos. The dialog it leaves open is rejected below, so
    // nPerguntarSelecao returns and the test does not block.
    passos(dlg);
    if (dlg->isVisible())
      dlg->reject();
  });
  // Its answer is true only if the dialog was accepted; a rejected dialog gives false.
  const bool aceito = nPerguntarSelecao(nullptr);
  EXPECT_TRUE(viu);
  return aceito;
}

// Returns null when no edit has that name; callers assert both edits.
QLineEdit *EditData(QDialog *dlg, const char *nome) { return dlg->findChild<QLineEdit *>(QLatin1String(nome)); }

// Types into whatever has the focus, as the user does.
void Digitar(const QString &texto) { QTest::keyClicks(QApplication::focusWidget(), texto); }
// Single key press sent to the focus widget.
void Tecla(Qt::Key tecla) { QTest::keyClick(QApplication::focusWidget(), tecla); }

class PeriodoDialogo : public ::testing::Test {
protected:
  // The selection is cleared before and after each test, so dates stored by one test never reach
  // another.
  void SetUp() override { nDMConexao().LimparSelecao(); }
  void TearDown() override { nDMConexao().LimparSelecao(); }
  static QVariant Valor(const char *nome) { return nDMConexao().Selecao().Valor(QLatin1String(nome)); }
};

// Eight digits become dd/mm/aaaa when the edit is left: 01032025 gives 01/03/2025. Return accepts
// without any question being asked.
TEST_F(PeriodoDialogo, DigitaOitoDigitosOuComBarrasETabVaiAoProximoCampo) {
  TnRespostasRoteiro respostas;
  EXPECT_TRUE(PerguntarPeriodo([](QDialog *dlg) {
    QLineEdit *inicio = EditData(dlg, "edDataInicial");
    QLineEdit *fim = EditData(dlg, "edDataFinal");
    ASSERT_TRUE(inicio && fim);
    // Nothing defined: both empty, nothing to type over.
    EXPECT_TRUE(inicio->text().isEmpty());
    EXPECT_TRUE(fim->text().isEmpty());
    inicio->setFocus();
    Digitar(QStringLiteral("01032025"));
    Tecla(Qt::Key_Tab);
    // Tab skips the calendar buttons, which take no focus.
    EXPECT_EQ(QApplication::focusWidget(), fim) << "Tab leva à data final, não ao calendário";
    EXPECT_EQ(inicio->text(), QStringLiteral("01/03/2025"));
    Digitar(QStringLiteral("31/03/2025"));
    Tecla(Qt::Key_Return);
  }));
  EXPECT_TRUE(respostas.Perguntas().isEmpty());
  EXPECT_EQ(Valor("DataTarefa_MAIORIGUAL").toDate(), QDate(2025, 3, 1));
  EXPECT_EQ(Valor("DataTarefa_MENORIGUAL").toDate(), QDate(2025, 3, 31));
}

// Enter after the start date, the end not typed yet: on to the end date
// (not a period without end); Enter there accepts, an end left empty too.
TEST_F(PeriodoDialogo, EnterNaDataInicialLevaADataFinalAindaVazia) {
  // In the first run, Return in the start edit moves to the end edit and keeps the dialog open.
  // The second run opens with the end cleared. Return twice keeps the start date and stores a null
  // end.
  EXPECT_TRUE(PerguntarPeriodo([](QDialog *dlg) {
    QLineEdit *inicio = EditData(dlg, "edDataInicial");
    QLineEdit *fim = EditData(dlg, "edDataFinal");
    ASSERT_TRUE(inicio && fim);
    inicio->setFocus();
    Digitar(QStringLiteral("01012027"));
    Tecla(Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), fim);
    EXPECT_EQ(inicio->text(), QStringLiteral("01/01/2027"));
    Digitar(QStringLiteral("31012027"));
    Tecla(Qt::Key_Return);
  }));
  EXPECT_EQ(Valor("DataTarefa_MAIORIGUAL").toDate(), QDate(2027, 1, 1));
  EXPECT_EQ(Valor("DataTarefa_MENORIGUAL").toDate(), QDate(2027, 1, 31));
  // Clears only the end, so the second dialog shows the start date and an empty end.
  nDMConexao().DefinirSelecao(QStringLiteral("DataTarefa_MENORIGUAL"), QVariant());
  EXPECT_TRUE(PerguntarPeriodo([](QDialog *dlg) {
    QLineEdit *inicio = EditData(dlg, "edDataInicial");
    QLineEdit *fim = EditData(dlg, "edDataFinal");
    ASSERT_TRUE(inicio && fim);
    EXPECT_TRUE(fim->text().isEmpty());
    inicio->setFocus();
    Tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), fim);
    Tecla(Qt::Key_Return);
  }));
  EXPECT_EQ(Valor("DataTarefa_MAIORIGUAL").toDate(), QDate(2027, 1, 1));
  EXPECT_TRUE(Valor("DataTarefa_MENORIGUAL").isNull());
}

TEST_F(PeriodoDialogo, SelecionaTudoAoEntrarEOTextoDigitadoSubstitui) {
  nDMConexao().DefinirSelecao(QStringLiteral("DataTarefa_MAIORIGUAL"), QDate(2025, 3, 1));
  nDMConexao().DefinirSelecao(QStringLiteral("DataTarefa_MENORIGUAL"), QDate(2025, 3, 31));
  EXPECT_TRUE(PerguntarPeriodo([](QDialog *dlg) {
    QLineEdit *inicio = EditData(dlg, "edDataInicial");
    QLineEdit *fim = EditData(dlg, "edDataFinal");
    ASSERT_TRUE(inicio && fim);
    EXPECT_EQ(inicio->text(), QStringLiteral("01/03/2025"));
    // Given with the tab reason; processEvents lets the select-all happen before it is checked.
    inicio->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(inicio->selectedText(), QStringLiteral("01/03/2025"));
    Digitar(QStringLiteral("01022025"));
    // The typed text replaces the selection; it is reformatted only when the edit is left.
    EXPECT_EQ(inicio->text(), QStringLiteral("01022025"));
    // Into the final date with Tab: selected too; emptied, it is not defined.
    Tecla(Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(fim->selectedText(), QStringLiteral("31/03/2025"));
    // The final date is emptied, so its stored value becomes null.
    Tecla(Qt::Key_Delete);
    // Ctrl+A selects in a date as in any edit.
    inicio->setFocus();
    QTest::keyClick(inicio, Qt::Key_A, Qt::ControlModifier);
    // Shows that leaving the start edit reformatted "01022025".
    EXPECT_EQ(inicio->selectedText(), QStringLiteral("01/02/2025"));
    Tecla(Qt::Key_Return);
  }));
  EXPECT_EQ(Valor("DataTarefa_MAIORIGUAL").toDate(), QDate(2025, 2, 1));
  EXPECT_TRUE(Valor("DataTarefa_MENORIGUAL").isNull());
}

TEST_F(PeriodoDialogo, CalendarioAbreNaDataDigitadaOuHoje) {
  EXPECT_TRUE(PerguntarPeriodo([](QDialog *dlg) {
    QLineEdit *inicio = EditData(dlg, "edDataInicial");
    QLineEdit *fim = EditData(dlg, "edDataFinal");
    ASSERT_TRUE(inicio && fim);
    const QList<QToolButton *> botoes = dlg->findChildren<QToolButton *>(QStringLiteral("btnCalendario"));
    // The test takes the first button to be the start date's button and the second the end date's.
    ASSERT_EQ(botoes.size(), 2);
    for (QToolButton *b : botoes)
      EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    // Opens the button's menu, reads the calendar's date, month and year, then closes it.
    auto abrir = [](QToolButton *b) {
      QMenu *menu = b->menu();
      menu->popup(QPoint(0, 0));
      auto *calendario = menu->findChild<QCalendarWidget *>();
      const QDate d = calendario->selectedDate();
      const int mes = calendario->monthShown(), ano = calendario->yearShown();
      menu->close();
      return std::make_tuple(d, mes, ano, calendario);
    };
    // The digits are given without slashes, and the calendar still opens on 15/06/2024. The end
    // edit is empty, so its calendar opens on today.
    inicio->setText(QStringLiteral("15062024"));
    auto [d1, mes1, ano1, cal1] = abrir(botoes[0]);
    EXPECT_EQ(d1, QDate(2024, 6, 15));
    EXPECT_EQ(mes1, 6);
    EXPECT_EQ(ano1, 2024);
    auto [d2, mes2, ano2, cal2] = abrir(botoes[1]);
    EXPECT_EQ(d2, QDate::currentDate());
    EXPECT_EQ(mes2, QDate::currentDate().month());
    EXPECT_EQ(ano2, QDate::currentDate().year());
    // A day chosen goes into its edit.
    emit cal2->clicked(QDate(2024, 6, 30));
    EXPECT_EQ(fim->text(), QStringLiteral("30/06/2024"));
    Q_UNUSED(cal1);
    Tecla(Qt::Key_Return);
  }));
  EXPECT_EQ(Valor("DataTarefa_MAIORIGUAL").toDate(), QDate(2024, 6, 15));
  EXPECT_EQ(Valor("DataTarefa_MENORIGUAL").toDate(), QDate(2024, 6, 30));
}

TEST_F(PeriodoDialogo, DataImpossivelOuInicioAposFimAvisaUmaVezEFicaAberto) {
  TnRespostasRoteiro respostas;
  // Neither attempt is accepted, and the dialog rejected at the end gives false, with nothing
  // stored.
  EXPECT_FALSE(PerguntarPeriodo([&](QDialog *dlg) {
    QLineEdit *inicio = EditData(dlg, "edDataInicial");
    QLineEdit *fim = EditData(dlg, "edDataFinal");
    ASSERT_TRUE(inicio && fim);
    inicio->setFocus();
    // 31 February does not exist, so one message is shown, the dialog stays open and the focus
    // returns to the start edit.
    Digitar(QStringLiteral("31022025"));
    Tecla(Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_EQ(respostas.Perguntas().size(), 1);
    EXPECT_EQ(respostas.Perguntas()[0].Texto,
              QStringLiteral("Data inválida em \"Data inicial\": \"31022025\". Informe a data como dd/mm/aaaa."));
    EXPECT_EQ(QApplication::focusWidget(), inicio);
    // Slashes are given directly here, since setText does not pass through the reformatting on
    // leaving an edit.
    inicio->setText(QStringLiteral("01/04/2025"));
    fim->setText(QStringLiteral("31/03/2025"));
    Tecla(Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_EQ(respostas.Perguntas().size(), 2);
    // Only the new message is added, one per Return.
    EXPECT_EQ(respostas.Perguntas()[1].Texto, QStringLiteral("A data inicial não pode ser maior que a data final."));
  }));
  EXPECT_TRUE(Valor("DataTarefa_MAIORIGUAL").isNull());
}

TEST_F(PeriodoDialogo, LarguraMostraOTituloInteiro) {
  // Nothing accepts the dialog, so it is rejected and the answer is false.
  EXPECT_FALSE(PerguntarPeriodo([](QDialog *dlg) {
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Selecionar Período"));
    // Room for the title and the buttons of the title bar.
    EXPECT_GE(dlg->width(), dlg->fontMetrics().horizontalAdvance(dlg->windowTitle()) + 120);
  }));
}

} // namespace

} // namespace test_menu_korvane
