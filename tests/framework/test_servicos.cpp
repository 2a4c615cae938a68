// Services of the desktop program: their registration, creation and end,
// the hand-over of time entries, the main action of a class and of a data
// module, the operation log, and the services' life in the project runner
// (login, logoff, exit) and in a job.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "nAction_U.h"
#include "nClock_U.h"
#include "nDM_U.h"
#include "nDMConexao_U.h"
#include "nDMPowerParam_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nExecutarProjeto_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nFuncoes_U.h"
#include "nGerenteTempo_U.h"
#include "nLogOperacao_U.h"
#include "nPacotes_U.h"
#include "nRegistro_U.h"
#include "nServicos_U.h"
#include "nTesteAmbiente.h"
#include "nTesteBanco.h"
#include "nTesteJob.h"
#include "nTesteProjeto.h"
#include "nUsuario_U.h"

// This file's names, apart from those of the other test files built with it.
namespace test_servicos {

namespace {

// What the test service saw, in order.
QStringList GEventos;
int GVivos = 0;

// A log service as a module writes one: while it exists it holds the time
// manager and stores what it counted.
class TnTesteServicoTempo : public TnDM, public IRegTempoImpressao {
public:
  void DataModuleCreate() override {
    ++GVivos;
    GEventos << (Action() || !Texto().isEmpty() ? QStringLiteral("criado com ação ou texto") : QStringLiteral("criado"));
    if (!GetGerenteTempo())
      SetGerenteTempo(new TnGerenteTempo);
    GetGerenteTempo()->SetOnGravarTempo([](TnGerenteTempo *) {
      GEventos << QStringLiteral("gravar, %1, %2")
                      .arg(nDMConexao().Conectado() ? QStringLiteral("conectado") : QStringLiteral("desconectado"),
                           GVivos > 0 ? QStringLiteral("com o serviço") : QStringLiteral("sem o serviço"));
    });
  }
  void DataModuleDestroy() override {
    --GVivos;
    GEventos << QStringLiteral("liberado");
    SetGerenteTempo(nullptr);
  }
  QJsonObject RegistrarTempos(QJsonArray &entradas) override {
    for (qsizetype i = 0; i < entradas.size(); ++i) {
      QJsonObject e = entradas[i].toObject();
      e[QStringLiteral("Atividade")] = 7;
      entradas[i] = e;
    }
    return {{QStringLiteral("Result"), QStringLiteral("OK")}};
  }
};

class TnTesteServicoFalho : public TnDM {
public:
  void DataModuleCreate() override { throw EnErro(QStringLiteral("Sem conexão para o serviço.")); }
};

// A class whose main action is "act" + its name for the running module.
int GGeracoesObjeto = 0;
class TnTesteDMObjeto : public TnDM {
public:
  static void GerarPrincAction(TnActionList *lista, const TnOnExecute &handler, const TnPerModulos &modulos) {
    ++GGeracoesObjeto;
    if (!modulos.contains(PegarModuloAtual()))
      return;
    auto *acao = new TnAction(lista);
    acao->SetName(QStringLiteral("actTnTesteDMObjeto"));
    acao->SetCaption(QStringLiteral("Objeto de Teste"));
    acao->SetCategory(QStringLiteral("20 Movimentos"));
    acao->SetOnExecute(handler);
  }
};
// A class that makes no action.
class TnTesteDMSemAcao : public TnDM {
public:
  static void GerarPrincAction(TnActionList *, const TnOnExecute &, const TnPerModulos &) {}
};

// A process a job can run.
class TnTesteDPServicoJob : public TnDMPowerParam {
public:
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
};

const QString KServico = QStringLiteral("TnTesteServicoTempo");
const QString KFalho = QStringLiteral("TnTesteServicoFalho");
const QString KObjeto = QStringLiteral("TnTesteDMObjeto");
const QString KSemAcao = QStringLiteral("TnTesteDMSemAcao");
const QString KJob = QStringLiteral("TnTesteDPServicoJob");

// The test classes registered for one test, and nothing left behind.
class TnClassesTeste {
public:
  TnClassesTeste() {
    GEventos.clear();
    GVivos = 0;
    GGeracoesObjeto = 0;
    nRegisterClass(nClasse<TnTesteServicoTempo>(KServico));
    nRegisterClass(nClasse<TnTesteServicoFalho>(KFalho));
    nRegisterClass(nClasse<TnTesteDMObjeto>(KObjeto));
    nRegisterClass(nClasse<TnTesteDMSemAcao>(KSemAcao));
    nRegisterClass(nClasse<TnTesteDPServicoJob>(KJob));
  }
  ~TnClassesTeste() {
    nEncerrarServicos();
    for (const QString &s : nServicosRegistrados())
      nUnRegisterServico(s);
    for (const QString &c : {KServico, KFalho, KObjeto, KSemAcao, KJob})
      nUnRegisterClass(c);
    SetGerenteTempo(nullptr);
  }
  TnClassesTeste(const TnClassesTeste &) = delete;
  TnClassesTeste &operator=(const TnClassesTeste &) = delete;
};

QJsonArray Entradas() {
  return QJsonArray{QJsonObject{{QStringLiteral("Tempo"), 1500},
                                {QStringLiteral("Classe"), KObjeto},
                                {QStringLiteral("Empresa"), 10}}};
}

} // namespace

TEST(Servicos, CriadosUmaVezLiberadosEAlcancados) {
  TnClassesTeste classes;
  EXPECT_TRUE(nRegisterServico(KServico));
  EXPECT_FALSE(nRegisterServico(QStringLiteral("tntesteservicotempo"))) << "já registrado";
  EXPECT_FALSE(nRegisterServico(QString()));

  // Without a running service the entries find nobody.
  QJsonArray entradas = Entradas();
  EXPECT_EQ(nRegistrarTempos(entradas),
            (QJsonObject{{QStringLiteral("Erro"), QStringLiteral("Serviço de registro de tempo indisponível.")}}));

  nIniciarServicos();
  nIniciarServicos(); // one instance per service
  EXPECT_EQ(GEventos, QStringList{QStringLiteral("criado")});
  ASSERT_EQ(nServicosAtivos().size(), 1);
  EXPECT_EQ(nServicosAtivos()[0]->NomeClasse(), KServico);
  const QJsonObject resposta = nRegistrarTempos(entradas);
  EXPECT_EQ(resposta, (QJsonObject{{QStringLiteral("Result"), QStringLiteral("OK")}}));
  EXPECT_EQ(entradas[0].toObject()[QStringLiteral("Atividade")].toInt(), 7) << "mudado no lugar";

  nEncerrarServicos();
  EXPECT_EQ(GEventos, (QStringList{QStringLiteral("criado"), QStringLiteral("liberado")}));
  EXPECT_TRUE(nServicosAtivos().isEmpty());
  EXPECT_TRUE(nRegistrarTempos(entradas).contains(QStringLiteral("Erro")));

  // A library going away takes its running service with it.
  nIniciarServicos();
  EXPECT_TRUE(nUnRegisterServico(KServico));
  EXPECT_EQ(GVivos, 0);
  EXPECT_TRUE(nServicosAtivos().isEmpty());
  EXPECT_FALSE(nUnRegisterServico(KServico));
}

TEST(Servicos, FalhaAoCriarEMostradaEOsOutrosSeguem) {
  TnClassesTeste classes;
  nRegisterServico(QStringLiteral("TnServicoNaoRegistrado"));
  nRegisterServico(KFalho);
  nRegisterServico(KServico);
  TnRespostasRoteiro respostas;
  nIniciarServicos();
  ASSERT_EQ(respostas.Perguntas().size(), 2);
  EXPECT_EQ(respostas.Perguntas()[0].Texto,
            QStringLiteral("O serviço TnServicoNaoRegistrado não pôde ser iniciado.\n"
                           "A classe TnServicoNaoRegistrado não está registrada como módulo de dados."));
  EXPECT_EQ(respostas.Perguntas()[1].Texto,
            QStringLiteral("O serviço TnTesteServicoFalho não pôde ser iniciado.\nSem conexão para o serviço."));
  ASSERT_EQ(nServicosAtivos().size(), 1);
  EXPECT_EQ(nServicosAtivos()[0]->NomeClasse(), KServico);
}

TEST(Servicos, AcaoPrincipalSemMenuPrincipal) {
  TnClassesTeste classes;
  ASSERT_EQ(nFrmMenuPrincipal(), nullptr);
  QPointer<TnAction> acao = FindActionByClassName(KObjeto);
  ASSERT_NE(acao, nullptr);
  EXPECT_EQ(acao->Name(), QStringLiteral("actTnTesteDMObjeto"));
  EXPECT_FALSE(acao->OnExecute()) << "feita sob demanda, sem handler";
  EXPECT_EQ(FindActionByClassName(QStringLiteral("tntestedmobjeto")), acao);
  EXPECT_EQ(GGeracoesObjeto, 1) << "guardada por classe";
  EXPECT_EQ(FindActionByClassName(QStringLiteral("TnNaoExiste")), nullptr);
  EXPECT_EQ(FindActionByClassName(KSemAcao), nullptr);

  // The object of a data module: the action it was opened with, else its
  // class's.
  TnPtrDM<> porNome = CriarDM(KObjeto);
  EXPECT_EQ(nActionDoDM(porNome.get()), acao);
  TnAction outra;
  TnPtrDM<> comAcao = CriarDM(KObjeto, &outra);
  EXPECT_EQ(nActionDoDM(comAcao.get()), &outra);
  TnDM semClasse;
  EXPECT_EQ(nActionDoDM(&semClasse), nullptr);
  EXPECT_EQ(nActionDoDM(nullptr), nullptr);

  // Unregistering the class drops its action; registered again, it makes a
  // new one.
  porNome.reset();
  comAcao.reset();
  nUnRegisterClass(KObjeto);
  EXPECT_EQ(acao, nullptr);
  nRegisterClass(nClasse<TnTesteDMObjeto>(KObjeto));
  EXPECT_NE(FindActionByClassName(KObjeto), nullptr);
  EXPECT_EQ(GGeracoesObjeto, 2);
}

TEST(Servicos, AcaoPrincipalComMenuPrincipal) {
  TnClassesTeste classes;
  auto *g = new TnGerenteTempo;
  SetGerenteTempo(g);
  TnActionList outraLista;
  g->VerificarActionsModulos(&outraLista); // without a main menu: ignored
  EXPECT_EQ(g->ActionsModulos(), nullptr);
  {
    TnFrmMenuKorvane menu;
    menu.Inicializar();
    menu.ConstruirMenus();
    TnAction *doMenu = menu.FindAction(QStringLiteral("actTnTesteDMObjeto"));
    ASSERT_NE(doMenu, nullptr);
    EXPECT_EQ(FindActionByClassName(KObjeto), doMenu);
    EXPECT_TRUE(doMenu->OnExecute()) << "a do menu abre a classe";
    EXPECT_EQ(FindActionByClassName(KSemAcao), nullptr);

    g->VerificarActionsModulos(&outraLista);
    EXPECT_EQ(g->ActionsModulos(), nullptr) << "outra lista é ignorada";
    g->VerificarActionsModulos(menu.ActionList());
    EXPECT_EQ(g->ActionsModulos(), menu.ActionList());
    g->VerificarActionsModulos(&outraLista);
    EXPECT_EQ(g->ActionsModulos(), menu.ActionList()) << "chamar de novo não muda nada";
    TnPtrDM<> dm = CriarDM(KObjeto);
    EXPECT_EQ(nActionDoDM(dm.get()), doMenu);
  }
  // The main menu gone, its list is no longer searched.
  EXPECT_EQ(g->ActionsModulos(), nullptr);
  TnAction *sobDemanda = FindActionByClassName(KObjeto);
  ASSERT_NE(sobDemanda, nullptr);
  EXPECT_FALSE(sobDemanda->OnExecute());
}

// ---------------------------------------------------------------------------
// Operation log

TEST(LogOperacao, UmaLinhaPorEntradaSemSegredoENuncaFalha) {
  QTemporaryDir dir;
  nDefinirRelogio(QDateTime(QDate(2025, 3, 10), QTime(8, 5, 9)));
  nDMConexao().DefinirUsuario(7, QStringLiteral("ANA"), false);
  nDefinirPastaLogOperacao(dir.filePath(QStringLiteral("dados")));
  const auto restaurar = qScopeGuard([] {
    nDefinirPastaLogOperacao(QString());
    nDMConexao().DefinirUsuario(0, QString(), false);
    nLiberarRelogio();
  });
  TnClassesTeste classes;
  TnPtrDM<> dm = CriarDM(KServico);

  LogDB(dm.get(), true, 0,
        QStringLiteral("Registro de tempo inválido encontrado, gravando com 8 horas. \r\nTempo do registro: 3000000000"),
        nloExcecao, 0);
  LogDB(nullptr, false, 0, QStringLiteral("Falha em postgresql://kiv:segredo@srv/banco?user=kiv&password=outro\tfim"),
        nloInformacao, 0);
  QFile arquivo(nArquivoLogOperacao());
  EXPECT_EQ(QFileInfo(arquivo).absolutePath(), QDir(dir.filePath(QStringLiteral("dados"))).absolutePath());
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  const QString conteudo = QString::fromUtf8(arquivo.readAll());
  arquivo.close();
  EXPECT_EQ(conteudo.split(QLatin1Char('\n')),
            (QStringList{QStringLiteral("10/03/2025 08:05:09\t7\tTnTesteServicoTempo\tnloExcecao\tRegistro de tempo "
                                        "inválido encontrado, gravando com 8 horas. \\r\\nTempo do registro: 3000000000"),
                         QStringLiteral("10/03/2025 08:05:09\t7\t\tnloInformacao\tFalha em postgresql://***@srv/"
                                        "banco?user=kiv&password=***\\tfim"),
                         QString()}));
  EXPECT_FALSE(conteudo.contains(QStringLiteral("segredo")));

  // A folder that cannot be made, or a log that cannot be opened: nothing
  // written, nothing raised.
  QFile ocupado(dir.filePath(QStringLiteral("arquivo")));
  ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
  ocupado.close();
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("pasta/operacoes.log")));
  for (const QString &pasta : {dir.filePath(QStringLiteral("arquivo")), dir.filePath(QStringLiteral("pasta"))}) {
    SCOPED_TRACE(pasta.toStdString());
    nDefinirPastaLogOperacao(pasta);
    EXPECT_NO_THROW(LogDB(dm.get(), true, 0, QStringLiteral("x"), nloExcecao, 0));
  }
  EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("arquivo"))).size(), 0);
}

// ---------------------------------------------------------------------------
// The services in the desktop program and in a job

namespace {

class ServicosPrograma : public TnTesteProjeto {};
} // namespace

TEST_P(ServicosPrograma, CriadosAposOLoginLiberadosNoLogoffENaSaida) {
  TnClassesTeste classes;
  nRegisterServico(KServico);
  TnVariavelAmbiente usuario("KIV_USUARIO", "ADMIN");
  TnVariavelAmbiente senha("KIV_SENHA", "senha do teste de serviços");
  TnRespostasRoteiro respostas;
  QStringList noMenu, aposLogoff;
  QTimer olhar;
  olhar.setInterval(20);
  QObject::connect(&olhar, &QTimer::timeout, [&] {
    TnFrmMenuKorvane *menu = nFrmMenuPrincipal();
    if (!menu || !menu->isVisible() || !noMenu.isEmpty())
      return;
    noMenu = GEventos;
    menu->actFazerLogoff()->trigger(); // logs in again from the environment
    aposLogoff = GEventos;
    menu->close();
  });
  olhar.start();
  EXPECT_EQ(ExecutarProjeto(QStringLiteral("Teste"), TnClasseSplash(), nClasseForm<TnFrmMenuKorvane>(),
                            std::function<void(TnFrmMenuKorvane *)>(), TnClasseLogin()),
            0);
  EXPECT_TRUE(respostas.Perguntas().isEmpty()) << respostas.Perguntas().value(0).Texto.toStdString();
  EXPECT_EQ(noMenu, QStringList{QStringLiteral("criado")});
  // At logoff the last save comes first, with the service and the
  // connection still there; after the new login the service is back.
  EXPECT_EQ(aposLogoff, (QStringList{QStringLiteral("criado"), QStringLiteral("gravar, conectado, com o serviço"),
                                     QStringLiteral("liberado"), QStringLiteral("criado")}));
  EXPECT_EQ(GEventos, (aposLogoff + QStringList{QStringLiteral("gravar, conectado, com o serviço"),
                                                QStringLiteral("liberado")}));
  EXPECT_TRUE(nServicosAtivos().isEmpty());
  EXPECT_EQ(GetGerenteTempo(), nullptr);
  EXPECT_FALSE(nDMConexao().Conectado());
}

KIV_TESTE_BANCOS(ServicosPrograma);

namespace {
class ServicosJob : public TnTesteJob {};
} // namespace

TEST_P(ServicosJob, JobNaoIniciaServico) {
  TnClassesTeste classes;
  nRegisterServico(KServico);
  TnSenhaJob senha("senha-do-job");
  const TnSaidaJob ini = nRodarJob(Com({QStringLiteral("--inicializar"), QStringLiteral("--usuario"), QStringLiteral("Admin")}));
  ASSERT_EQ(ini.Codigo, 0) << ini.Erro.toStdString();
  const TnSaidaJob r = nRodarJob(Com({QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"), KJob}));
  ASSERT_EQ(r.Codigo, 0) << r.Erro.toStdString();
  EXPECT_TRUE(GEventos.isEmpty()) << GEventos.join(QLatin1Char(',')).toStdString();
  EXPECT_TRUE(nServicosAtivos().isEmpty());
}

KIV_TESTE_BANCOS(ServicosJob);

} // namespace test_servicos
