// The framework's main menu base: the menu bar built from the classes'
// actions, rights on menu entries and tool buttons, opening classes in tabs.
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

#include "nAction_U.h"
#include "nConexaoBD_U.h"
#include "nDM_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDialogos_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nModulo_U.h"
#include "nTesteBanco.h"
#include "nTesteShell.h"
#include "nUsuario_U.h"

namespace {

// The menu bar as text: one line per entry, two blanks per level, "> " for a
// submenu, "---" for a separator.
void Descrever(const QList<QAction *> &acoes, int nivel, QStringList &linhas) {
  const QString recuo(nivel * 2, QLatin1Char(' '));
  for (QAction *a : acoes) {
    if (a->isSeparator())
      linhas << recuo + QStringLiteral("---");
    else if (QMenu *m = a->menu()) {
      linhas << recuo + QStringLiteral("> ") + m->title().remove(QLatin1Char('&'));
      Descrever(m->actions(), nivel + 1, linhas);
    } else
      linhas << recuo + a->text();
  }
}

QStringList DescreverMenuBar(QMenuBar *barra, bool comSistema = false) {
  QStringList linhas;
  QList<QAction *> acoes = barra->actions();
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
  ASSERT_EQ(arvore->topLevelItemCount(), 4);
  EXPECT_EQ(arvore->topLevelItem(0)->text(0), QStringLiteral("Cadastros"));
  EXPECT_EQ(arvore->topLevelItem(1)->child(1)->child(0)->text(0), QStringLiteral("Tarefas por Estabelecimento"));

  // Built again (a library opened later): the same menu, no duplicate.
  menu->ConstruirMenus();
  EXPECT_EQ(DescreverMenuBar(menu->menuBar()), esperado);
}

TEST_F(MenuKorvane, MenuSistemaComAsAcoesHerdadas) {
  TnFrmMenuKorvane *menu = Criar();
  menu->ConstruirMenus();
  const QStringList linhas = DescreverMenuBar(menu->menuBar(), true);
  const QStringList esperado = {"> Sistema",          "  Selecionar Período", "  ---",
                                "  Informações da Conexão", "  Tentar Reconectar",  "  Menu em Árvore",
                                "  ---",              "  Efetuar Logoff",     "  Sair"};
  EXPECT_EQ(linhas, esperado);
}

// --- Opening classes -----------------------------------------------------------

class TnTesteDMComForm : public TnDM {
public:
  static inline int FormsDestruidos = 0;
  QWidget *CriarForm(QWidget *parent) override {
    auto *w = new QWidget(parent);
    w->setWindowTitle(QStringLiteral("Formulário de Teste"));
    return w;
  }
  void DoFormDestroy(QWidget *) override { ++FormsDestruidos; }
};

class TnTesteDMSemForm : public TnDM {};

TEST_F(MenuKorvane, AbreAClasseNumaAbaUmaPorClasse) {
  TnTesteDMComForm::FormsDestruidos = 0;
  TnAcaoTeste com{"TnTesteDMComForm", "Com Formulário", "10 Cadastros", 10};
  com.ControlaDireito = false;
  com.Criar = [] { return new TnTesteDMComForm; };
  TnClassesTeste classes(QList<TnAcaoTeste>{com});
  TnFrmMenuKorvane *menu = Criar();
  menu->ConstruirMenus();
  TnAction *acao = menu->FindAction(QStringLiteral("actTnTesteDMComForm"));
  ASSERT_NE(acao, nullptr);
  ASSERT_TRUE(acao->isEnabled());

  acao->trigger();
  ASSERT_EQ(menu->nTabForms()->count(), 1);
  EXPECT_EQ(menu->nTabForms()->tabText(0), QStringLiteral("Formulário de Teste"));
  ASSERT_EQ(TnDM::InstanciasDe(QStringLiteral("TnTesteDMComForm")).size(), 1);
  QWidget *form = menu->nTabForms()->widget(0);
  EXPECT_EQ(nDMDoForm(form), TnDM::InstanciasDe(QStringLiteral("TnTesteDMComForm")).first());

  acao->trigger(); // brought forward, not opened twice
  EXPECT_EQ(menu->nTabForms()->count(), 1);
  EXPECT_EQ(TnDM::InstanciasDe(QStringLiteral("TnTesteDMComForm")).size(), 1);

  // Closing the tab frees the form and its data module.
  QPointer<QWidget> vigia(form);
  emit menu->nTabForms()->tabCloseRequested(0);
  EXPECT_EQ(menu->nTabForms()->count(), 0);
  EXPECT_TRUE(vigia.isNull());
  EXPECT_EQ(TnTesteDMComForm::FormsDestruidos, 1);
  EXPECT_TRUE(TnDM::InstanciasDe(QStringLiteral("TnTesteDMComForm")).isEmpty());

  // Open again, then the menu goes: the form and data module go with it.
  acao->trigger();
  EXPECT_EQ(menu->nTabForms()->count(), 1);
  FMenu.reset();
  EXPECT_EQ(TnTesteDMComForm::FormsDestruidos, 2);
  EXPECT_TRUE(TnDM::InstanciasDe(QStringLiteral("TnTesteDMComForm")).isEmpty());
}

TEST_F(MenuKorvane, ClasseSemFormularioOuSemRegistroAvisa) {
  TnAcaoTeste sem{"TnTesteDMSemForm", "Sem Formulário", "10 Cadastros", 10};
  sem.ControlaDireito = false;
  sem.Criar = [] { return new TnTesteDMSemForm; };
  TnAcaoTeste semDM{"TnTesteNaoDM", "Não é Data Module", "10 Cadastros", 20};
  semDM.ControlaDireito = false;
  TnClassesTeste classes(QList<TnAcaoTeste>{sem, semDM});
  TnFrmMenuKorvane *menu = Criar();
  menu->ConstruirMenus();

  TnRespostasRoteiro roteiro;
  QStringList mensagens;
  roteiro.AoMensagem = [&](const TnPerguntaDialogo &m) { mensagens << m.Texto; };
  menu->FindAction(QStringLiteral("actTnTesteDMSemForm"))->trigger();
  menu->FindAction(QStringLiteral("actTnTesteNaoDM"))->trigger();
  ASSERT_EQ(mensagens.size(), 2);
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
  QSignalSpy fechou(menu, &TnFrmMenuKorvane::Fechou);

  int logins = 0;
  bool entra = true;
  menu->OnFazerLogoff = [&] {
    ++logins;
    return entra;
  };
  menu->FindAction(QStringLiteral("actTnTesteDMComForm"))->trigger();
  ASSERT_EQ(menu->nTabForms()->count(), 1);
  menu->actFazerLogoff()->trigger();
  EXPECT_EQ(logins, 1);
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
    if (IsSkipped() || HasFatalFailure())
      return;
    DefinirModuloAtual(npmnKiv);
    nDefinirIteracoesSenha(nIteracoesSenhaMinimo);
    nCriarPrimeiroUsuario(QStringLiteral("ADMIN"), QStringLiteral("segredo"));
    nDMConexao().nSQLConnection().Executar(
        QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, ADMINISTRADOR) values (:c, :n, 0)"),
        QVariantList{2, QStringLiteral("MARIA")});
    nDMDireitoUsuario().ConcederDireito(2, QStringLiteral("actTnTesteComDireito"));
    nDMConexao().DefinirUsuario(2, QStringLiteral("MARIA"), false);
  }
  void TearDown() override {
    FMenu.reset();
    nDMConexao().DefinirUsuario(0, QString(), false);
    nDefinirIteracoesSenha(nIteracoesSenhaPadrao);
    TnTesteBanco::TearDown();
  }
  std::unique_ptr<TnFrmMenuKorvane> FMenu;
};

TEST_P(MenuDireitos, MenuEBotoesSeguemOsDireitos) {
  TnClassesTeste classes(QList<TnAcaoTeste>{
      {"TnTesteComDireito", "Com Direito", "10 Cadastros", 10},
      {"TnTesteSemDireito", "Sem Direito", "10 Cadastros", 20},
  });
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
  FMenu->actShowForm(acaoSem);
  EXPECT_EQ(abrir.Pedidas.size(), 1);
  ASSERT_EQ(mensagens.size(), 1);
  EXPECT_EQ(mensagens[0], QStringLiteral("O usuário não tem direito de acesso a \"Sem Direito\"."));

  // The right granted and applied again (as after a logoff).
  nDMDireitoUsuario().ConcederDireito(2, QStringLiteral("actTnTesteSemDireito"));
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

KIV_TESTE_BANCOS(MenuDireitos);

} // namespace
