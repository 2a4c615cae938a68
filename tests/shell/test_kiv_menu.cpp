// The program's main menu: period display, status bar, admission of the
// module libraries, tool buttons, drop-down buttons and agenda timer.
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <gtest/gtest.h>
#include <memory>

#include "nAction_U.h"
#include "nAgendaAvisos_U.h"
#include "nDMConexao_U.h"
#include "nFrmSelecao_U.h"
#include "nKivSMenu_U.h"
#include "nModulo_U.h"
#include "nStatusBar_U.h"
#include "nTimer_U.h"
#include "nToolButton_U.h"
#include "nPacotes_U.h"
#include "nTesteShell.h"

// This file's names, apart from those of the other test files built with it.
namespace test_kiv_menu {

namespace {

// Library names that SetUp registers through nDefinirPacotes and that TearDown clears with an
// empty list. Among them is "nKivPkPbAge", the only name the menu refuses while NaoCarregarAgenda
// is set.
const QStringList PACOTES_PROGRAMA = {"nFamilia", "nKivPk", "nKivPkPbCfg", "nKivPkPbDpE",
                                      "nKivPkPb", "nKivPkPbAge", "nKivPkDevExpress"};

// Each test starts from module npmnKiv, an empty selection and the packages above. TearDown
// destroys the menu first. It then puts back the global selection, the agenda flag, the agenda
// hooks and the package list, so one test's settings do not reach the next.
class KivMenu : public ::testing::Test {
protected:
  void SetUp() override {
    DefinirModuloAtual(npmnKiv);
    nDMConexao().LimparSelecao();
    nDefinirPacotes(PACOTES_PROGRAMA);
  }
  void TearDown() override {
    // Destroyed before the globals are reset. TimerSemAgenda shows that the menu owns the
    // main-menu timer, and AberturaDePacotePerguntaAoMenu shows that it answers package requests
    // while it lives.
    FMenu.reset();
    nDMConexao().LimparSelecao();
    nConfig().SetNaoCarregarAgenda(false);
    nGanchosAgenda() = TnGanchosAgenda();
    nDefinirPacotes({});
  }
  // Builds a fresh menu and calls only Inicializar. ConstruirMenus is left to each test, because
  // some check the menu before its menus exist. The returned pointer does not own the menu: FMenu
  // does, so resetting FMenu leaves the pointer dangling.
  TnKivSMenu *Criar() {
    FMenu = std::make_unique<TnKivSMenu>();
    FMenu->Inicializar();
    return FMenu.get();
  }
  std::unique_ptr<TnKivSMenu> FMenu;
};

// --- Period display ------------------------------------------------------------

struct TnCasoPeriodo {
  // One row of PainelDoPeriodo: the name shown by SCOPED_TRACE, the values stored as start and end
  // of the selection, and the exact text expected in panel 3.
  const char *Nome;
  QVariant Inicio;
  QVariant Fim;
  const char *Esperado;
};

// Null values, typed-null values and blank strings all read as "Não Definido". A QDateTime shows
// only its date: 28/02/2025 13:45 gives "28/02/2025".
TEST_F(KivMenu, PainelDoPeriodo) {
  const TnCasoPeriodo casos[] = {
      {"ambas", QDate(2025, 3, 1), QDate(2025, 3, 31), "Período: 01/03/2025 a 31/03/2025"},
      {"so inicio", QDate(2025, 3, 1), QVariant(), "Período: 01/03/2025 a Não Definido"},
      {"so fim", QVariant(), QDate(2025, 3, 31), "Período: Não Definido a 31/03/2025"},
      {"nenhuma", QVariant(), QVariant(), "Período: Não Definido a Não Definido"},
      {"texto vazio", QString(""), QString("  "), "Período: Não Definido a Não Definido"},
      {"nulo tipado", QVariant(QMetaType::fromType<QDate>()), QDate(2024, 12, 31),
       "Período: Não Definido a 31/12/2024"},
      {"data e hora", QDateTime(QDate(2025, 2, 28), QTime(13, 45)), QDate(2025, 3, 1),
       "Período: 28/02/2025 a 01/03/2025"},
  };
  TnKivSMenu *menu = Criar();
  menu->ConstruirMenus();
  for (const TnCasoPeriodo &c : casos) {
    SCOPED_TRACE(c.Nome);
    // Cleared for every row, so a key stored by the previous row cannot leak into this one.
    nDMConexao().LimparSelecao();
    nDMConexao().DefinirSelecao(QStringLiteral("DataTarefa_MAIORIGUAL"), c.Inicio);
    nDMConexao().DefinirSelecao(QStringLiteral("DataTarefa_MENORIGUAL"), c.Fim);
    // Called explicitly for each row. PainelAcompanhaANovaSelecao checks the update that happens
    // without it.
    menu->ConfigurarVisualMenu();
    EXPECT_EQ(menu->nStatusBar()->TextoPanel(3), QString::fromUtf8(c.Esperado));
  }
}

// After the first ConstruirMenus both ends read "Não Definido". Each DefinirSelecao afterwards
// must change panel 3 by itself.
TEST_F(KivMenu, PainelAcompanhaANovaSelecao) {
  TnKivSMenu *menu = Criar();
  menu->ConstruirMenus();
  EXPECT_EQ(menu->nStatusBar()->TextoPanel(3), QStringLiteral("Período: Não Definido a Não Definido"));
  // Without calling ConfigurarVisualMenu: the menu follows the selection.
  nDMConexao().DefinirSelecao(QStringLiteral("DataTarefa_MAIORIGUAL"), QDate(2025, 3, 1));
  EXPECT_EQ(menu->nStatusBar()->TextoPanel(3), QStringLiteral("Período: 01/03/2025 a Não Definido"));
  nDMConexao().DefinirSelecao(QStringLiteral("DataTarefa_MENORIGUAL"), QDate(2025, 3, 31));
  EXPECT_EQ(menu->nStatusBar()->TextoPanel(3), QStringLiteral("Período: 01/03/2025 a 31/03/2025"));
}

TEST_F(KivMenu, AcaoSelecionarPeriodoPerguntaEGravaASelecao) {
  TnKivSMenu *menu = Criar();
  menu->ConstruirMenus();
  // The action behind the period button; BarraDeFerramentas checks that the first tool button
  // carries this same action.
  TnAction *acao = menu->actTnDMSelecao();
  EXPECT_EQ(acao->Caption(), QStringLiteral("Selecionar Período"));
  EXPECT_EQ(acao->Hint(), QStringLiteral("Selecionar Período de Movimentos"));
  EXPECT_EQ(acao->ImageIndex(), 91);
  // ShortCut() and shortcuts() are checked separately. The list holds three sequences, with F8
  // first.
  EXPECT_EQ(acao->ShortCut(), 119);
  EXPECT_EQ(acao->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::Key_F8), QKeySequence(Qt::CTRL | Qt::Key_S),
                                                    QKeySequence(Qt::Key_F7)}));
  EXPECT_TRUE(acao->VerificaSelecao().isEmpty());

  // The dialog: start typed as eight digits, end left undefined.
  bool respondeu = false;
  // The dialog is modal, so trigger() below blocks in its own event loop. The zero-delay single
  // shot runs inside that loop, at a point where the dialog is the active modal widget.
  QTimer::singleShot(0, [&] {
    QWidget *dlg = QApplication::activeModalWidget();
    ASSERT_NE(dlg, nullptr);
    auto *inicio = dlg->findChild<QLineEdit *>(QStringLiteral("edDataInicial"));
    auto *fim = dlg->findChild<QLineEdit *>(QStringLiteral("edDataFinal"));
    // The dialog is rejected before FAIL, so trigger() can return instead of blocking. FAIL only
    // leaves the lambda.
    if (!inicio || !fim) {
      static_cast<QDialog *>(dlg)->reject();
      FAIL() << "as duas datas";
    }
    // Empty because SetUp cleared the selection.
    EXPECT_TRUE(fim->text().isEmpty());
    dlg->activateWindow();
    // Key clicks are meant for the active window, so the test waits for the dialog to become
    // active before typing.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dlg));
    inicio->setFocus();
    QTest::keyClicks(inicio, QStringLiteral("01032025"));
    QTest::keyClick(inicio, Qt::Key_Tab);
    // Tab moves the focus to the end edit, and Return is sent to whatever holds the focus. This
    // accepts the dialog with the end still empty.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    respondeu = true;
  });
  acao->trigger();
  // True only if the lambda ran before trigger() returned.
  EXPECT_TRUE(respondeu);
  EXPECT_EQ(nDMConexao().Selecao().Valor(QStringLiteral("DataTarefa_MAIORIGUAL")).toDate(), QDate(2025, 3, 1));
  EXPECT_TRUE(nDMConexao().Selecao().Valor(QStringLiteral("DataTarefa_MENORIGUAL")).isNull());
  EXPECT_EQ(menu->nStatusBar()->TextoPanel(3), QStringLiteral("Período: 01/03/2025 a Não Definido"));
}

// --- Status bar ---------------------------------------------------------------

TEST_F(KivMenu, BarraDeStatusRedimensionaOPainel2) {
  // Panels 0, 1 and 3 keep their fixed widths of 70, 100 and 230. Panel 2 takes the rest minus 402
  // pixels in all: 800 gives 398, 1000 gives 598, 640 gives 238.
  TnKivSMenu *menu = Criar();
  menu->ConstruirMenus();
  TnStatusBar *barra = menu->nStatusBar();
  ASSERT_EQ(barra->PanelCount(), 4);
  // The widths grow and then shrink, so panel 2 is checked in both directions.
  for (int largura : {800, 1000, 640}) {
    SCOPED_TRACE(largura);
    menu->resize(largura, 600);
    menu->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // QTRY_COMPARE keeps processing events until the resize reaches the bar.
    QTRY_COMPARE(barra->width(), largura);
    EXPECT_EQ(barra->LarguraPanel(0), 70);
    EXPECT_EQ(barra->LarguraPanel(1), 100);
    EXPECT_EQ(barra->LarguraPanel(2), largura - 402);
    EXPECT_EQ(barra->LarguraPanel(3), 230);
  }
}

TEST_F(KivMenu, PeriodoNaBarraDeStatusNaoECortadoQuandoHaEspaco) {
  TnKivSMenu *menu = Criar();
  menu->ConstruirMenus();
  TnStatusBar *barra = menu->nStatusBar();
  // A larger font than the panel's width was made for.
  QFont fonte = barra->font();
  // At 14 points the period text no longer fits in panel 3's set width of 230.
  fonte.setPointSize(14);
  barra->setFont(fonte);
  menu->resize(1000, 600);
  menu->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  QTRY_COMPARE(barra->width(), 1000);
  const QString periodo = barra->TextoPanel(3);
  ASSERT_EQ(periodo, QStringLiteral("Período: Não Definido a Não Definido"));
  // A precondition: without this overflow, the loop below would pass without testing anything.
  ASSERT_GT(barra->fontMetrics().horizontalAdvance(periodo), 230);
  // LargurasVisiveis gives the widths actually drawn, which can differ from the widths set and
  // read through LarguraPanel.
  const QList<int> visiveis = barra->LargurasVisiveis();
  // Every text fits with the margins of its panel; panel 2 gave the room.
  for (int i = 0; i < barra->PanelCount(); ++i)
    EXPECT_GE(visiveis[i] - 8, barra->fontMetrics().horizontalAdvance(barra->TextoPanel(i)))
        << i << " " << barra->TextoPanel(i).toStdString();
  EXPECT_LT(visiveis[2], barra->LarguraPanel(2));
  // The four drawn widths together never exceed the bar's 1000 pixels.
  EXPECT_LE(visiveis[0] + visiveis[1] + visiveis[2] + visiveis[3], 1000);
  // The widths the menu set stay as it set them.
  EXPECT_EQ(barra->LarguraPanel(3), 230);
}

// --- Module libraries -----------------------------------------------------------

TEST_F(KivMenu, PodeAbrirPacote) {
  // The bare TnFrmMenuKorvane provides the inherited answer for reference. For both flag values,
  // the only difference from it is that a case-insensitive match of nKivPkPbAge is refused while
  // the flag is set.
  TnFrmMenuKorvane base;
  TnKivSMenu *menu = Criar();
  const QStringList nomes = {"NKIVPKPBAGE", "nKivPkPbAge", "nkivpkpbage", "nKivPk", "nFamilia", "nKivPkPbAgenda",
                             "Desconhecido"};
  for (bool flag : {true, false}) {
    nConfig().SetNaoCarregarAgenda(flag);
    for (const QString &nome : nomes) {
      SCOPED_TRACE(QStringLiteral("%1 flag=%2").arg(nome).arg(flag).toStdString());
      // A whole-name comparison: "nKivPkPbAgenda" is not equal, so it falls back to the base
      // answer.
      const bool agenda = nome.compare(QStringLiteral("nKivPkPbAge"), Qt::CaseInsensitive) == 0;
      if (flag && agenda)
        EXPECT_FALSE(menu->PodeAbrirPacote(nome));
      else
        EXPECT_EQ(menu->PodeAbrirPacote(nome), base.PodeAbrirPacote(nome));
    }
  }
  // The inherited answer admits the program's libraries only.
  EXPECT_TRUE(base.PodeAbrirPacote(QStringLiteral("NKIVPKPBAGE")));
  EXPECT_FALSE(base.PodeAbrirPacote(QStringLiteral("Desconhecido")));
}

// With a menu alive and the flag set, nAbrirPacote returns 0. The last error names the library as
// it was asked for, and nothing is loaded.
TEST_F(KivMenu, AberturaDePacotePerguntaAoMenu) {
  Criar();
  nConfig().SetNaoCarregarAgenda(true);
  EXPECT_EQ(nAbrirPacote(QStringLiteral("NKIVPKPBAGE")), 0u);
  EXPECT_TRUE(nUltimoErroPacote().contains(QStringLiteral("NKIVPKPBAGE")));
  EXPECT_FALSE(nPacoteCarregado(QStringLiteral("nKivPkPbAge")));
  // Once the menu is gone nobody refuses.
  FMenu.reset();
  // Restored here and again in TearDown.
  nConfig().SetNaoCarregarAgenda(false);
}

// --- Tool bar -----------------------------------------------------------------

struct TnBotaoEsperado {
  TnEstiloToolButton Estilo;
  const char *Caption;
  const char *Classe;
  const char *Hint;
  int Largura; // separators
  int Imagem;  // drop-downs
};

// One line per button, in the three forms the expected list uses: "| width" for a separator, "v
// caption image" for a drop-down, and "[caption] class (hint)" for any other button.
QString Descrever(const TnToolButton *b) {
  switch (b->Estilo()) {
  case tbsSeparator:
    return QStringLiteral("| %1").arg(b->width());
  case tbsDropDown:
    return QStringLiteral("v %1 %2").arg(b->text()).arg(b->ImageIndex());
  default:
    // The three-string overload of arg fills %1 to %3 in one pass.
    return QStringLiteral("[%1] %2 (%3)").arg(b->text(), b->NomeClasse(), b->Hint());
  }
}

TEST_F(KivMenu, BarraDeFerramentas) {
  // A real base menu, built the same way, supplies the start of the expected list, so this test
  // does not fix the base buttons.
  TnFrmMenuKorvane base;
  base.Inicializar();
  base.ConstruirMenus();
  const QList<TnToolButton *> botoesBase = base.ToolButtons();
  ASSERT_FALSE(botoesBase.isEmpty());

  TnKivSMenu *menu = Criar();
  menu->ConstruirMenus();
  const QList<TnToolButton *> botoes = menu->ToolButtons();
  QStringList obtido;
  for (const TnToolButton *b : botoes)
    obtido << Descrever(b);
  QStringList esperado;
  for (int i = 0; i < botoesBase.size(); ++i)
    esperado << Descrever(botoesBase[i]);
  esperado << "[Consulta] TnKivDPConsultaGeral (Consulta Geral de Empresas)"
           << "| 8"
           << "[Agenda] TnKivDMAgendaUsuario (Agenda de Compromissos)"
           << "[Contatos] TnKivDMContato (Cadastro de Contatos)"
           << "[Históricos] TnKivDMContatoHistorico (Históricos Contatos)"
           << "| 8"
           << "[Tarefas] TnKivDMTarefa (Cadastro de Tarefas)"
           << "[Movimento] TnKivDMTarefaMovim (Movimento de Tarefas)"
           << "[Gerador] TnKivDPGerarTarefaMovim (Gerar Movimento de Tarefas)"
           << "[Baixar] TnKivDPBaixarTarefas (Baixar Múltiplas Tarefas)"
           << "| 8"
           << "[Notas] TnKivDMNotaEntrEscrit (Notas Entrada Escritório)"
           << "[Requisições] TnKivDMReqEstAlmox (Requisições Almoxarifado)"
           << "| 8"
           << "v Documentos 170"
           << "| 8"
           << "v Custos 180";
  EXPECT_EQ(obtido, esperado);
  // The sizes are checked separately, so the at() and last() calls below stay in range.
  ASSERT_EQ(botoes.size(), esperado.size());
  EXPECT_EQ(botoes.at(0)->objectName(), QStringLiteral("ToolBtnnDMSelecao"));
  EXPECT_EQ(botoes.at(0)->text(), QStringLiteral("Período"));
  EXPECT_EQ(botoes.at(0)->Action(), menu->actTnDMSelecao());
  // Index size minus 3 is the Documentos drop-down: the list ends with "v Documentos", "| 8", "v
  // Custos".
  EXPECT_EQ(botoes.at(botoes.size() - 3)->DropdownMenu(), menu->nPopupMenuDocto());
  EXPECT_EQ(botoes.last()->DropdownMenu(), menu->nPopupMenuCusto());
  EXPECT_TRUE(botoes.last()->AutoSize());
}

TEST_F(KivMenu, BotaoDeClasseSemAcaoFicaDesabilitado) {
  // No library opened: the classes have no action; the buttons exist
  // (the "Agenda" button too when the agenda library is refused).
  nConfig().SetNaoCarregarAgenda(true);
  // Set before Criar, so the agenda library is refused while the menu is built.
  TnKivSMenu *menu = Criar();
  menu->ConstruirMenus();
  int classes = 0;
  for (TnToolButton *b : menu->ToolButtons()) {
    // Buttons without a class name are not counted.
    if (b->NomeClasse().isEmpty())
      continue;
    ++classes;
    EXPECT_EQ(b->Action(), nullptr) << b->NomeClasse().toStdString();
    EXPECT_FALSE(b->isEnabled()) << b->NomeClasse().toStdString();
  }
  // Exactly ten class buttons exist, the Agenda button among them, even though every one lacks an
  // action.
  EXPECT_EQ(classes, 10);
  EXPECT_NE(menu->findChild<TnToolButton *>(QStringLiteral("ToolBtnTnKivDMAgendaUsuario")), nullptr);
}

TEST_F(KivMenu, BotaoLigadoAAcaoDaClasse) {
  // Registered before Criar and ConstruirMenus, so the menu creates actions for just these two
  // classes.
  TnClassesTeste classes(QStringList{"TnKivDMTarefa", "TnKivDMContato"});
  TnKivSMenu *menu = Criar();
  menu->ConstruirMenus();
  auto *tarefas = menu->findChild<TnToolButton *>(QStringLiteral("ToolBtnTnKivDMTarefa"));
  auto *contatos = menu->findChild<TnToolButton *>(QStringLiteral("ToolBtnTnKivDMContato"));
  ASSERT_TRUE(tarefas && contatos);
  // An action is named "act" plus the class name, and a button "ToolBtn" plus the class name, as
  // the lookups above use.
  EXPECT_EQ(tarefas->Action(), menu->FindAction(QStringLiteral("actTnKivDMTarefa")));
  EXPECT_EQ(contatos->Action(), menu->FindAction(QStringLiteral("actTnKivDMContato")));
  // Caption and hint stay the button's own.
  EXPECT_EQ(tarefas->text(), QStringLiteral("Tarefas"));
  EXPECT_EQ(tarefas->Hint(), QStringLiteral("Cadastro de Tarefas"));
  // The button follows its action's state.
  tarefas->Action()->setEnabled(true);
  EXPECT_TRUE(tarefas->isEnabled());
  tarefas->Action()->setEnabled(false);
  EXPECT_FALSE(tarefas->isEnabled());
}

// --- Drop-down buttons ---------------------------------------------------------

struct TnCasoDropDown {
  const char *Nome;
  QStringList Classes;
  QStringList Documentos;
  QStringList Custos;
};

// Object names of a menu's actions, in menu order.
QStringList NomesDoMenu(const QMenu *m) {
  QStringList nomes;
  for (const QAction *a : m->actions())
    nomes << a->objectName();
  return nomes;
}

TEST_F(KivMenu, MenusDosBotoesDocumentosECustos) {
  // Each case lists the registered classes and the action names expected in each popup. In "todas"
  // the popup order does not follow registration order. In "outras" the similar names TnKivDMDocto
  // and TnKivDMCustoEscrit reach neither popup.
  const TnCasoDropDown casos[] = {
      {"duas", {"TnKivDMDoctoEmit", "TnKivDMTempoUso"}, {"actTnKivDMDoctoEmit"}, {"actTnKivDMTempoUso"}},
      {"nenhuma", {}, {}, {}},
      {"todas",
       {"TnKivDMTempoUso", "TnKivDPGerarApontamentosModulos", "TnKivDMCustoEscritFixo", "TnKivDMDoctoEmit",
        "TnKivDMDoctoSolic"},
       {"actTnKivDMDoctoSolic", "actTnKivDMDoctoEmit"},
       {"actTnKivDMCustoEscritFixo", "actTnKivDPGerarApontamentosModulos", "actTnKivDMTempoUso"}},
      {"outras", {"TnKivDMDocto", "TnKivDMCustoEscrit"}, {}, {}},
  };
  for (const TnCasoDropDown &c : casos) {
    SCOPED_TRACE(c.Nome);
    TnClassesTeste classes(c.Classes);
    TnKivSMenu *menu = Criar();
    menu->ConstruirMenus();
    EXPECT_EQ(NomesDoMenu(menu->nPopupMenuDocto()), c.Documentos);
    EXPECT_EQ(NomesDoMenu(menu->nPopupMenuCusto()), c.Custos);
    // Each item is the action itself.
    for (QAction *a : menu->nPopupMenuDocto()->actions() + menu->nPopupMenuCusto()->actions())
      EXPECT_EQ(a, menu->FindAction(a->objectName()));
    auto *docs = menu->findChild<TnToolButton *>(QStringLiteral("ToolBtnDocumentos"));
    auto *custos = menu->findChild<TnToolButton *>(QStringLiteral("ToolBtnCustos"));
    ASSERT_TRUE(docs && custos);
    EXPECT_EQ(docs->DropdownMenu(), menu->nPopupMenuDocto());
    EXPECT_EQ(custos->DropdownMenu(), menu->nPopupMenuCusto());
    // Shown in every case; a drop-down with nothing to show is disabled.
    EXPECT_EQ(docs->isEnabled(), !c.Documentos.isEmpty());
    EXPECT_EQ(custos->isEnabled(), !c.Custos.isEmpty());
    // Resetting FMenu here removes the old menu before Criar builds the next one. Assigning a new
    // make_unique straight to FMenu would construct the new menu while the old one still exists.
    FMenu.reset();
  }
  // An item added later enables it; the last one removed disables it again.
  TnKivSMenu *menu = Criar();
  menu->ConstruirMenus();
  auto *docs = menu->findChild<TnToolButton *>(QStringLiteral("ToolBtnDocumentos"));
  ASSERT_NE(docs, nullptr);
  EXPECT_FALSE(docs->isEnabled());
  // The enabled state follows the popup's actions even after ConstruirMenus has finished.
  QAction *item = menu->nPopupMenuDocto()->addAction(QStringLiteral("Item"));
  EXPECT_TRUE(docs->isEnabled());
  menu->nPopupMenuDocto()->removeAction(item);
  EXPECT_FALSE(docs->isEnabled());
}

// --- Agenda timer ---------------------------------------------------------------

// One tick of a QTimer, as the event loop delivers it.
void Tique(QTimer *timer, int id) {
  // sendEvent delivers the event at once, so the timer handles the tick before Tique returns,
  // without waiting for the interval. The id must be the timer's current timerId for QTimer to
  // take the event as its own.
  QTimerEvent evento(id);
  QCoreApplication::sendEvent(timer, &evento);
}

TEST_F(KivMenu, TimerDaAgenda) {
  int avisos = 0;
  // The hooks are set before Criar because the interval is read when the menu is created, here
  // 45000 ms. Each tick calls ExibirAvisosAgenda.
  nGanchosAgenda().PegarTempoAtualizaAgenda = [] { return 45000; };
  nGanchosAgenda().ExibirAvisosAgenda = [&avisos] { ++avisos; };
  TnKivSMenu *menu = Criar();
  ASSERT_EQ(nTimerMenuPrincipal(), menu->nTimer());
  TnTimer *timer = nTimerMenuPrincipal();
  EXPECT_EQ(timer->Interval(), 45000);
  EXPECT_TRUE(timer->Enabled());
  ASSERT_TRUE(timer->isActive());
  // Taken while the timer is active. The same stale id is sent after SetEnabled(false) to show
  // that a tick then calls nothing.
  const int id = timer->timerId();

  Tique(timer, id);
  EXPECT_EQ(avisos, 1);

  // Switched off by another library: a tick calls nothing.
  nTimerMenuPrincipal()->SetEnabled(false);
  EXPECT_FALSE(timer->isActive());
  Tique(timer, id);
  EXPECT_EQ(avisos, 1);

  // Fired once on request, and on again.
  nTimerMenuPrincipal()->Disparar();
  EXPECT_EQ(avisos, 2);
  nTimerMenuPrincipal()->SetEnabled(true);
  EXPECT_TRUE(timer->isActive());
  // The timerId is read again, because restarting the timer may give it a new id.
  Tique(timer, timer->timerId());
  EXPECT_EQ(avisos, 3);
}

TEST_F(KivMenu, TimerSemAgenda) {
  TnKivSMenu *menu = Criar();
  // Without an interval hook, the default interval is used. Disparar without a display hook must
  // not fail.
  EXPECT_EQ(menu->nTimer()->Interval(), nTempoAtualizaAgendaPadrao);
  EXPECT_TRUE(menu->nTimer()->isActive());
  menu->nTimer()->Disparar(); // nothing to show, nothing fails
  // An agenda that answers 0 stops the timer instead of firing without pause.
  nGanchosAgenda().PegarTempoAtualizaAgenda = [] { return 0; };
  // The new hook only takes effect in a menu created after it is set.
  FMenu.reset();
  menu = Criar();
  EXPECT_TRUE(menu->nTimer()->Enabled());
  // With an interval of 0 the timer stays enabled but never starts.
  EXPECT_FALSE(menu->nTimer()->isActive());
  FMenu.reset();
  // Once the menu is destroyed, the global timer pointer is null rather than left pointing at it.
  EXPECT_EQ(nTimerMenuPrincipal(), nullptr);
}

// --- Main menu form ---------------------------------------------------------

TEST_F(KivMenu, FormularioDoMenu) {
  TnKivSMenu *menu = Criar();
  // Inicializar alone sets the title, registers the menu as nFrmMenuPrincipal and creates the
  // listed actions, with no ConstruirMenus call.
  EXPECT_EQ(menu->windowTitle(), QStringLiteral("Controle Kiveral - Korvane"));
  EXPECT_EQ(nFrmMenuPrincipal(), menu);
  for (const char *nome :
       {"actTnDMSelecao", "actSair", "actTentarReconectar", "actInfoConexao", "actMenuTree", "actFazerLogoff"})
    EXPECT_NE(menu->FindAction(QLatin1String(nome)), nullptr) << nome;
}

} // namespace

} // namespace test_kiv_menu
