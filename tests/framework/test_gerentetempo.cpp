// The time manager: what a tick adds per client company and activity under
// each idle option, the activity question, the save event and its failures,
// and the desktop program's side (main window tabs, input, the tick timer).
// The clock, the millisecond counter and the input are driven by the test.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QCursor>
#include <QEnterEvent>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

#include "nAction_U.h"
#include "nClock_U.h"
#include "nDM_U.h"
#include "nDMConexao_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nVinculoFormDM_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nGerenteTempo_U.h"
#include "nRelatorio_U.h"
#include "nTesteBanco.h"

// This file's names, apart from those of the other test files built with it.
namespace test_gerentetempo {

namespace {

const QDateTime KInicio(QDate(2025, 3, 10), QTime(8, 0));

class GerenteTempo : public ::testing::Test {
protected:
  void SetUp() override {
    nDefinirRelogio(KInicio);
    nDefinirMilissegundos(0);
    nDMDBXDataModel().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QStringLiteral("10"));
    FDM->SetAtividade(3);
  }
  void TearDown() override {
    SetGerenteTempo(nullptr);
    nDMDBXDataModel().LimparVariaveis();
    nLiberarMilissegundos();
    nLiberarRelogio();
  }
  // A manager counting under `opcao`, on the test's data module.
  static std::unique_ptr<TnGerenteTempo> Novo(int opcao, qint64 ocioso, TnDM *dm) {
    auto g = std::make_unique<TnGerenteTempo>();
    g->SetOpcaoControle(opcao);
    g->SetTempoOcioso(ocioso);
    g->SetContagemAtiva(true);
    g->SetDMAtivo(dm);
    return g;
  }
  // Ticks every second until `segundos` of counter time.
  static void TicksAte(TnGerenteTempo &g, int segundos) {
    while (nMilissegundos() < qint64(segundos) * 1000) {
      nAvancarRelogio(1000);
      g.Contar();
    }
  }
  // The milliseconds of (company, activity); -1 without that entry.
  static qint64 Ms(TnGerenteTempo &g, int empresa, int atividade) {
    for (int i = 0; i < g.GetTempoCount(); ++i)
      if (g.GetTempos(i).CodigoEmpresa() == empresa && g.GetTempos(i).CodigoAtividade() == atividade)
        return qint64(g.GetTempos(i).Milissegundos());
    return -1;
  }

  std::unique_ptr<TnDM> FDM = std::make_unique<TnDM>();
};

} // namespace

TEST_F(GerenteTempo, OpcoesDeOciosidade) {
  // Input at 0 s, ticks to 300 s, input at 300 s, ticks to 360 s; with
  // option 2, a form activated at 360 s and ticks to 400 s.
  const struct {
    int Opcao;
    qint64 Ate300, Ate360, Ate400;
  } casos[] = {
      {nctPausaOciosidade, 120000, 180000, 220000},
      {nctPararContagem, 120000, 120000, 160000},
      {nctSempreAtiva, 300000, 360000, 400000},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Opcao);
    nDefinirMilissegundos(0);
    auto g = Novo(c.Opcao, 120000, FDM.get());
    g->RegistrarEntrada();
    TicksAte(*g, 300);
    EXPECT_EQ(Ms(*g, 10, 3), c.Ate300);
    g->RegistrarEntrada();
    TicksAte(*g, 360);
    EXPECT_EQ(Ms(*g, 10, 3), c.Ate360);
    if (c.Opcao == nctPararContagem)
      g->SetDMAtivo(FDM.get()); // input alone did not resume it: a form activated does
    else
      g->RegistrarEntrada();
    TicksAte(*g, 400);
    EXPECT_EQ(Ms(*g, 10, 3), c.Ate400);
    EXPECT_EQ(g->GetTempoCount(), 1);
  }
}

TEST_F(GerenteTempo, SoAParteDoIntervaloDentroDaOciosidadeConta) {
  auto g = Novo(nctPausaOciosidade, 1500, FDM.get());
  g->RegistrarEntrada();
  TicksAte(*g, 5); // idle from 1.5 s on
  EXPECT_EQ(Ms(*g, 10, 3), 1500);
  nAvancarRelogio(500); // input half a second after the tick of 5 s
  g->RegistrarEntrada();
  nAvancarRelogio(500);
  g->Contar();
  EXPECT_EQ(Ms(*g, 10, 3), 2000);
  // No idle time set: never idle.
  auto semOcio = Novo(nctPausaOciosidade, 0, FDM.get());
  TicksAte(*semOcio, 20);
  EXPECT_EQ(Ms(*semOcio, 10, 3), 14000); // from 6 s, when it was made
}

TEST_F(GerenteTempo, NadaContaSemContagemOuSemModuloAtivo) {
  auto desligada = Novo(nctSempreAtiva, 0, FDM.get());
  desligada->SetContagemAtiva(false);
  TicksAte(*desligada, 10);
  EXPECT_EQ(desligada->GetTempoCount(), 0);
  desligada->SetContagemAtiva(true); // counts from now on, not the time it was off
  TicksAte(*desligada, 12);
  EXPECT_EQ(Ms(*desligada, 10, 3), 2000);

  auto semModulo = Novo(nctSempreAtiva, 0, nullptr);
  TicksAte(*semModulo, 20);
  EXPECT_EQ(semModulo->GetTempoCount(), 0);
  // A new manager counts nothing until switched on.
  TnGerenteTempo novo;
  novo.SetDMAtivo(FDM.get());
  TicksAte(novo, 25);
  EXPECT_EQ(novo.GetTempoCount(), 0);
  // The active module freed: nothing more is counted for it.
  auto g = Novo(nctSempreAtiva, 0, FDM.get());
  FDM.reset();
  TicksAte(*g, 30);
  EXPECT_EQ(g->GetTempoCount(), 0);
}

TEST_F(GerenteTempo, EmpresaSelecionadaEAtividadePorModulo) {
  const struct {
    const char *Texto;
    int Empresa;
  } casos[] = {{"10", 10}, {" 12 ", 12}, {"32767", 32767}, {"abc", 0}, {"70000", 0}, {"-1", 0}, {"", 0}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Texto);
    nDMDBXDataModel().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QString::fromUtf8(c.Texto));
    auto g = Novo(nctSempreAtiva, 0, FDM.get());
    nAvancarRelogio(1000);
    g->Contar();
    ASSERT_EQ(g->GetTempoCount(), 1);
    EXPECT_EQ(g->GetTempos(0).CodigoEmpresa(), c.Empresa);
  }

  // Switching between modules sends each one's time to its activity.
  nDMDBXDataModel().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QStringLiteral("7"));
  TnDM outro;
  outro.SetAtividade(5);
  auto g = Novo(nctSempreAtiva, 0, FDM.get());
  const QDateTime inicio = Now();
  TicksAte(*g, nMilissegundos() / 1000 + 3);
  nAvancarRelogio(400);
  g->SetDMAtivo(&outro); // the 400 ms before the switch are the first module's
  nAvancarRelogio(600);
  g->Contar();
  EXPECT_EQ(Ms(*g, 7, 3), 3400);
  EXPECT_EQ(Ms(*g, 7, 5), 600);
  EXPECT_EQ(g->GetTempos(0).Inicio(), inicio.addSecs(1)); // Now at its first count
  EXPECT_EQ(g->DMAtivo(), &outro);
}

TEST_F(GerenteTempo, PerguntaAAtividadeUmaVezPorModulo) {
  TnDM novo;
  ASSERT_FALSE(novo.AtivCarregada());
  QList<int> perguntas;
  auto g = Novo(nctSempreAtiva, 0, nullptr);
  g->SetOnPegarAtividade([&](TnGerenteTempo *sender, TnDM *dm, int &atividade) {
    EXPECT_EQ(sender, g.get());
    EXPECT_EQ(dm, &novo);
    perguntas.append(atividade);
    atividade = 12;
  });
  g->SetDMAtivo(&novo);
  EXPECT_EQ(perguntas, QList<int>{0});
  EXPECT_EQ(novo.Atividade(), 12);
  EXPECT_TRUE(novo.AtivCarregada());
  g->SetDMAtivo(nullptr);
  g->SetDMAtivo(&novo);
  EXPECT_EQ(perguntas.size(), 1) << "ativar de novo não pergunta";
  // A module whose activity is already set is not asked.
  g->SetDMAtivo(FDM.get());
  EXPECT_EQ(perguntas.size(), 1);

  // A failing question is shown, the module is asked again next time, and
  // counting goes on.
  TnDM falha;
  g->SetOnPegarAtividade([](TnGerenteTempo *, TnDM *, int &) { throw EnErro(QStringLiteral("Banco fora do ar.")); });
  TnRespostasRoteiro respostas;
  g->SetDMAtivo(&falha);
  ASSERT_EQ(respostas.Perguntas().size(), 1);
  EXPECT_EQ(respostas.Perguntas()[0].Texto, QStringLiteral("Banco fora do ar."));
  EXPECT_FALSE(falha.AtivCarregada());
  nAvancarRelogio(1000);
  g->Contar();
  EXPECT_EQ(Ms(*g, 10, 0), 1000);
  g->SetDMAtivo(&falha);
  EXPECT_EQ(respostas.Perguntas().size(), 2);
}

TEST_F(GerenteTempo, GravacaoPeloIntervaloEAgora) {
  auto g = Novo(nctSempreAtiva, 0, FDM.get());
  g->SetIntervaloGravacao(600000);
  QList<qint64> gravacoes;
  g->SetOnGravarTempo([&](TnGerenteTempo *sender) {
    gravacoes.append(nMilissegundos());
    // The handler stores the entries and writes back what it stored.
    for (int i = 0; i < sender->GetTempoCount(); ++i) {
      sender->GetTempos(i).SetMilissegundos(0);
      sender->GetTempos(i).SetInicio(Now());
    }
  });
  TicksAte(*g, 1300);
  EXPECT_EQ(gravacoes, (QList<qint64>{600000, 1200000}));
  EXPECT_EQ(Ms(*g, 10, 3), 100000);
  EXPECT_EQ(g->GetTempos(0).Inicio(), KInicio.addSecs(1200));
  g->GravarAgora();
  EXPECT_EQ(gravacoes.size(), 3);
  EXPECT_EQ(g->GetTempoCount(), 1) << "a entrada zerada continua na lista";
  EXPECT_EQ(Ms(*g, 10, 3), 0);
  // The interval runs from the last save, also one made at once.
  TicksAte(*g, 1899);
  EXPECT_EQ(gravacoes.size(), 3);
  TicksAte(*g, 1900);
  EXPECT_EQ(gravacoes.size(), 4);
}

TEST_F(GerenteTempo, FalhaDaGravacaoEMostradaEAContagemContinua) {
  auto g = Novo(nctSempreAtiva, 0, FDM.get());
  g->SetIntervaloGravacao(10000);
  g->SetOnGravarTempo([](TnGerenteTempo *sender) {
    sender->GetTempos(0).SetMilissegundos(1); // what it stored before failing
    throw EnErro(QStringLiteral("Atualizando Tempo de Uso.\r\n\r\nFalhou."));
  });
  TnRespostasRoteiro respostas;
  TicksAte(*g, 10);
  ASSERT_EQ(respostas.Perguntas().size(), 1);
  EXPECT_EQ(respostas.Perguntas()[0].Texto, QStringLiteral("Atualizando Tempo de Uso.\r\n\r\nFalhou."));
  EXPECT_EQ(Ms(*g, 10, 3), 1);
  TicksAte(*g, 15);
  EXPECT_EQ(Ms(*g, 10, 3), 5001);
  // Raised at once, the failure reaches the caller.
  EXPECT_THROW(g->GravarAgora(), EnErro);
}

TEST_F(GerenteTempo, TempoContadoDuranteAGravacaoEntraDepois) {
  // The save's dialogs keep the event loop (and the ticks) running: what
  // they count must neither change the entries under the handler nor be lost.
  auto g = Novo(nctSempreAtiva, 0, FDM.get());
  TicksAte(*g, 2);
  QList<qint64> vistos;
  g->SetOnGravarTempo([&](TnGerenteTempo *sender) {
    vistos.append(qint64(sender->GetTempos(0).Milissegundos()));
    nAvancarRelogio(1000);
    sender->Contar();
    sender->GravarAgora(); // no save inside a save
    vistos.append(qint64(sender->GetTempos(0).Milissegundos()));
    sender->GetTempos(0).SetMilissegundos(0);
  });
  g->GravarAgora();
  EXPECT_EQ(vistos, (QList<qint64>{2000, 2000}));
  EXPECT_EQ(Ms(*g, 10, 3), 1000);
}

TEST_F(GerenteTempo, ConfiguracaoRecusaOpcaoDesconhecida) {
  TnGerenteTempo g;
  EXPECT_FALSE(g.ContagemAtiva());
  EXPECT_EQ(g.OpcaoControle(), nctPausaOciosidade);
  for (int invalida : {0, 4, -1})
    EXPECT_THROW(g.SetOpcaoControle(invalida), EnErro) << invalida;
  EXPECT_THROW(g.GetTempos(0), EnErro);
}

TEST_F(GerenteTempo, GerenteAoLadoDaConexao) {
  struct TnContado : TnGerenteTempo {
    explicit TnContado(int &vivos) : Vivos(vivos) { ++Vivos; }
    ~TnContado() override { --Vivos; }
    int &Vivos;
  };
  int vivos = 0;
  SetGerenteTempo(new TnContado(vivos));
  EXPECT_NE(GetGerenteTempo(), nullptr);
  SetGerenteTempo(new TnContado(vivos)); // the one held before is freed
  EXPECT_EQ(vivos, 1);
  SetGerenteTempo(nullptr);
  EXPECT_EQ(vivos, 0);
  EXPECT_EQ(GetGerenteTempo(), nullptr);
}

// ---------------------------------------------------------------------------
// The desktop program's side

namespace {

// A form of the main menu's tabs holding a data module of the given activity.
QWidget *FormComDM(TnDM *&dm, int atividade) {
  auto *form = new QWidget;
  TnPtrDM<> novo(new TnDM);
  novo->SetAtividade(atividade);
  dm = novo.get();
  nVincularFormDM(form, std::move(novo));
  return form;
}

} // namespace

TEST_F(GerenteTempo, JanelaPrincipalEntradaETicks) {
  TnFrmMenuKorvane menu;
  menu.Inicializar();
  menu.show();
  auto *g = new TnGerenteTempo;
  g->SetContagemAtiva(true);
  g->SetOpcaoControle(nctPausaOciosidade);
  g->SetTempoOcioso(2000);
  SetGerenteTempo(g);
  auto *acompanhamento = new TnAcompanhamentoTempo(&menu, 10);

  // The tab the user is on is the active data module.
  TnDM *a = nullptr;
  TnDM *b = nullptr;
  QWidget *formA = FormComDM(a, 4);
  QWidget *formB = FormComDM(b, 6);
  menu.MostrarForm(formA, QStringLiteral("TnA"));
  EXPECT_EQ(g->DMAtivo(), a);
  menu.MostrarForm(formB, QStringLiteral("TnB"));
  EXPECT_EQ(g->DMAtivo(), b);
  menu.nTabForms()->setCurrentWidget(formA);
  EXPECT_EQ(g->DMAtivo(), a);

  // The timer ticks the manager held (the counter is fixed: once a tick
  // counted the time advanced, the next ones add nothing).
  auto contouAlem = [&](qint64 ms) { return QTest::qWaitFor([&] { return Ms(*g, 10, 4) > ms; }, 3000); };
  nAvancarRelogio(1000);
  ASSERT_TRUE(contouAlem(0));
  EXPECT_EQ(Ms(*g, 10, 4), 1000);
  nAvancarRelogio(5000); // idle after 2 s
  ASSERT_TRUE(contouAlem(1000));
  QTest::qWait(30);
  EXPECT_EQ(Ms(*g, 10, 4), 2000);
  // A key pressed anywhere in the program is input: counting resumes.
  QKeyEvent tecla(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QApplication::sendEvent(menu.nTabForms(), &tecla);
  nAvancarRelogio(1000);
  ASSERT_TRUE(contouAlem(2000));
  QTest::qWait(30);
  EXPECT_EQ(Ms(*g, 10, 4), 3000);

  // Coming back to the main window tells the manager again where the user is.
  QList<TnDM *> avisos;
  QObject::connect(&menu, &TnFrmMenuKorvane::DMAtivoAlterado, [&](TnDM *dm) { avisos.append(dm); });
  QWidget outraJanela;
  outraJanela.show();
  outraJanela.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&outraJanela));
  g->SetDMAtivo(nullptr);
  menu.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
  EXPECT_EQ(avisos, QList<TnDM *>{a});
  EXPECT_EQ(g->DMAtivo(), a);

  // Without a tab there is no active module.
  EXPECT_TRUE(menu.FecharForms());
  EXPECT_EQ(g->DMAtivo(), nullptr);

  // A manager held later learns the tab the user is on at the next tick.
  menu.MostrarForm(FormComDM(b, 8), QStringLiteral("TnC"));
  auto *outro = new TnGerenteTempo;
  SetGerenteTempo(outro);
  EXPECT_TRUE(QTest::qWaitFor([&] { return outro->DMAtivo() == b; }, 3000));
  delete acompanhamento;
  SetGerenteTempo(nullptr);
}

// What the window system sends while the user does nothing is not input:
// enter and leave, hover, a move to where the pointer rests, repaints. With
// the pointer resting on the window, the idle time runs out (2 s counted of
// 6 s); a pointer that really moves, a button or a key resumes counting.
TEST_F(GerenteTempo, EventosDoSistemaNaoSaoAtividade) {
  TnFrmMenuKorvane menu;
  menu.Inicializar();
  menu.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  QWindow *janela = menu.windowHandle();
  ASSERT_TRUE(janela);
  // The pointer rests where it is when counting starts.
  const QPointF global = QCursor::pos();
  const QPoint repouso = janela->mapFromGlobal(global).toPoint();
  auto *g = new TnGerenteTempo;
  g->SetContagemAtiva(true);
  g->SetOpcaoControle(nctPausaOciosidade);
  g->SetTempoOcioso(2000);
  SetGerenteTempo(g);
  auto *acompanhamento = new TnAcompanhamentoTempo(&menu, 10);
  TnDM *dm = nullptr;
  QWidget *form = FormComDM(dm, 4);
  menu.MostrarForm(form, QStringLiteral("TnA"));
  ASSERT_EQ(g->DMAtivo(), dm);

  QWidget *alvo = menu.nTabForms();
  alvo->setMouseTracking(true);
  const QPointF local = alvo->mapFromGlobal(global);
  const auto semAtividade = [&] {
    QEnterEvent entrou(local, local, global);
    QApplication::sendEvent(alvo, &entrou);
    QEvent saiu(QEvent::Leave);
    QApplication::sendEvent(alvo, &saiu);
    QHoverEvent hover(QEvent::HoverMove, local, global, local);
    QApplication::sendEvent(alvo, &hover);
    // The move Qt sends to a tracking widget (a grid, the tool bar) when a
    // widget appears or repaints under the resting pointer, and the window
    // system's own to the same place.
    QMouseEvent parado(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &parado);
    QTest::mouseMove(janela, repouso);
    alvo->repaint();
  };
  auto contouAlem = [&](qint64 ms) { return QTest::qWaitFor([&] { return Ms(*g, 10, 4) > ms; }, 3000); };
  nAvancarRelogio(1000);
  ASSERT_TRUE(contouAlem(0));
  for (int i = 0; i < 5; ++i) {
    nAvancarRelogio(1000);
    semAtividade();
    QTest::qWait(30);
  }
  EXPECT_EQ(Ms(*g, 10, 4), 2000);

  // Each kind of input resumes it; a pointer that moved is input once.
  const QPoint outro = repouso + QPoint(7, 3);
  const std::pair<const char *, std::function<void()>> entradas[] = {
      {"movimento", [&] { QTest::mouseMove(janela, outro); }},
      {"botão", [&] { QTest::mousePress(janela, Qt::LeftButton, Qt::NoModifier, outro); }},
      {"tecla", [&] { QTest::keyClick(alvo, Qt::Key_A); }},
      {"roda", [&] {
         QWheelEvent roda(local, global, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
         QApplication::sendEvent(alvo, &roda);
       }}};
  for (const auto &[nome, entrada] : entradas) {
    nAvancarRelogio(10000); // idle again
    QTest::qWait(30);
    const qint64 antes = Ms(*g, 10, 4);
    entrada();
    nAvancarRelogio(1000);
    ASSERT_TRUE(contouAlem(antes)) << nome;
    QTest::qWait(30);
    EXPECT_EQ(Ms(*g, 10, 4), antes + 1000) << nome;
  }
  QTest::mouseRelease(janela, Qt::LeftButton, Qt::NoModifier, outro);
  // The same place again is not.
  nAvancarRelogio(10000);
  QTest::qWait(30);
  const qint64 antes = Ms(*g, 10, 4);
  QTest::mouseMove(janela, outro);
  nAvancarRelogio(1000);
  QTest::qWait(50);
  EXPECT_EQ(Ms(*g, 10, 4), antes);
  delete acompanhamento;
  SetGerenteTempo(nullptr);
}

namespace {
class GerenteTempoConexao : public TnTesteBanco {};
} // namespace

TEST_P(GerenteTempoConexao, LiberadoAoDesconectar) {
  ASSERT_TRUE(nDMConexao().Conectado());
  SetGerenteTempo(new TnGerenteTempo);
  ASSERT_NE(GetGerenteTempo(), nullptr);
  nDMConexao().Desconectar();
  EXPECT_EQ(GetGerenteTempo(), nullptr);
}

KIV_TESTE_BANCOS(GerenteTempoConexao);

} // namespace test_gerentetempo
