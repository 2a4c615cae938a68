// The program's command-line jobs run as an office administrator scripts
// them: the real nKiv binary, in a process of its own, on SQLite and
// PostgreSQL. What the program writes is read back on the test's own
// connection.
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nField_U.h"
#include "nQuery_U.h"
#include "nTesteBanco.h"
#include "nTesteJob.h"
#include "nUsuario_U.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>

// This file's names, apart from those of the other test files built with it.
namespace test_job_programa {

namespace {

const QByteArray KSenhaAdmin = nSenhaAdminJob;
const QByteArray KSenhaMaria = "senha-da-maria";

QStringList Executar(const char *usuario, const char *classe) {
  return {QStringLiteral("--usuario"), QString::fromUtf8(usuario), QStringLiteral("--executar"),
          QString::fromUtf8(classe)};
}

const QStringList KGerar2025 = Executar("Admin", "TnKivDPGerarTarefaMovim") +
                               nParamsJob({"pPeriodo=4", "pDataInicial=01/01/2025", "pDataFinal=31/12/2025"});

// Each run has the administrator's password unless the environment given
// says otherwise.
class JobPrograma : public TnTesteJobAdmin {
protected:
  // Company 1 with establishments 1 and 2, company 2 with establishment 1;
  // a monthly task (day 31 in January, February and April) on each.
  void Semear() const {
    Escrever(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (1, 'Padaria')"));
    Escrever(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (2, 'Oficina')"));
    Escrever(QStringLiteral("insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, "
                            "DESCRTAREFARESUM, PERIODOTAREFA, PERIODOTAREFAMES, PERIODOTAREFADIA, VCTOSABDOMFER) "
                            "values (10, 2, '1', 'T', 'T', 4, '1;2;4', 31, 0)"));
    for (const auto &[empresa, estab] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 1}}) {
      Escrever(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) values (:e, :s, 'F')"),
               {empresa, estab});
      Escrever(QStringLiteral("insert into TAREFAESTAB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA) values (:e, :s, 10)"),
               {empresa, estab});
    }
  }

  // Every movement with all its columns, in key order: what a run may not
  // change.
  QStringList Movimentos() const {
    return Ler(QStringLiteral("select CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, DATATAREFA, ORIGEMDADO, "
                              "SITUACTAREFA, CODIGOUSUARIO, VALORMOVIM, OBSERVMOVIM, CODIGOUSUARIORESP, DATAMOVIM "
                              "from TAREFAMOVIM order by 1, 2, 3, 4"));
  }

  // A second user, not an administrator, with its password.
  void CriarMaria() const {
    Escrever(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, ADMINISTRADOR) values (2, 'Maria', 0)"));
    nDMConexao().Conectar(FConfig);
    nDefinirSenha(2, QString::fromUtf8(KSenhaMaria));
    nDMConexao().Desconectar();
  }

  // A connection of the test's own that, until it is rolled back, holds the
  // database for writing (SQLite) or the first movement a generation of the
  // seeds writes (PostgreSQL: a run waits at that row, having started).
  std::unique_ptr<TnConexaoBD> Segurar() const {
    auto con = std::make_unique<TnConexaoBD>(FConfig, QStringLiteral("kivTesteSegura"));
    con->StartTransaction();
    if (FConfig.Tipo == SQLite)
      con->Executar(QStringLiteral("update TAREFAMOVIM set OBSERVMOVIM = OBSERVMOVIM where 1 = 0"));
    else
      con->Executar(QStringLiteral("insert into TAREFAMOVIM (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, DATATAREFA, "
                                   "SITUACTAREFA, ORIGEMDADO) values (1, 1, 10, :d, '0', 2)"),
                    {QDate(2025, 1, 31)});
    return con;
  }
};

// The one of the running programs that says, within a minute, that it waits
// for another run's turn (`texto`); null when none does.
QProcess *QuemAguardou(std::initializer_list<QProcess *> programas, const QString &texto) {
  QElapsedTimer relogio;
  relogio.start();
  while (relogio.elapsed() < 60000)
    for (QProcess *p : programas)
      if (nAguardarErroPrograma(*p, texto, 100))
        return p;
  return nullptr;
}

// A job run by a user who is not an administrator: refused without the
// right, run with it; the job builds the class's action for the rights check
// and needs no screen for it.
TEST_P(JobPrograma, UsuarioComumPrecisaDoDireitoESemTela) {
  Semear();
  CriarMaria();
  const TnAmbientePrograma semTela{{"KIV_SENHA", KSenhaMaria},
                                   {"QT_QPA_PLATFORM", QByteArray()},
                                   {"DISPLAY", QByteArray()},
                                   {"WAYLAND_DISPLAY", QByteArray()}};
  const QStringList gerar = Executar("Maria", "TnKivDPGerarTarefaMovim") +
                            nParamsJob({"pPeriodo=4", "pDataInicial=01/01/2025", "pDataFinal=31/12/2025"});
  TnSaidaPrograma semDireito = Rodar(gerar, semTela);
  EXPECT_FALSE(semDireito.Caiu) << nMostrarPrograma(semDireito);
  EXPECT_EQ(semDireito.Codigo, 2) << nMostrarPrograma(semDireito);
  EXPECT_TRUE(semDireito.Erro.contains(
      QStringLiteral("O usuário não tem direito de acesso a \"Gerar Movimento de Tarefas\".")))
      << nMostrarPrograma(semDireito);
  EXPECT_TRUE(Movimentos().isEmpty());

  Escrever(QStringLiteral("insert into NDIREITOUSUARIO (CODIGOUSUARIO, NOMEDIREITO) "
                          "values (2, 'actTnKivDPGerarTarefaMovim')"));
  TnSaidaPrograma comDireito = Rodar(gerar, semTela);
  ASSERT_EQ(comDireito.Codigo, 0) << nMostrarPrograma(comDireito);
  EXPECT_TRUE(comDireito.Saida.contains(QStringLiteral("4\tFoi(ram) gerado(s) 9 movimento(s).")))
      << nMostrarPrograma(comDireito);
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from TAREFAMOVIM where CODIGOUSUARIO = 2")),
            QStringList{QStringLiteral("9")});
}

// What a job refuses before it runs: aliases the process does not declare,
// repeated or read from the database, and a process that needs a person at
// its form. Nothing changes; a value the process refuses ends with 1.
TEST_P(JobPrograma, ParametrosRecusadosNaoMudamNada) {
  Semear();
  ASSERT_EQ(Rodar(KGerar2025).Codigo, 0);
  const QStringList antes = Movimentos();
  ASSERT_EQ(antes.size(), 9);

  const QStringList limpar =
      Executar("Admin", "TnKivDPLimparTarefaMovim") + nParamsJob({"pDataInicial=01/01/2025", "pDataFinal=31/12/2025"});
  struct Caso {
    const char *nome;
    QStringList args;
    int codigo;
    QStringList mensagens;
  };
  const Caso casos[] = {
      {"alias com erro de digitação", limpar + nParamsJob({"pCodigoEmpressa=3"}), 2,
       {"não tem o parâmetro \"pCodigoEmpressa\"", "Você quis dizer \"pCodigoEmpresa\"?",
        "pDataInicial, pDataFinal, pTipoLimpeza, pCodigoEmpresa, pCodigoEstab1, pCodigoTarefa, pClassifTarefa"}},
      {"alias de outro processo", limpar + nParamsJob({"pCodigoEstab=1"}), 2, {"Você quis dizer \"pCodigoEstab1\"?"}},
      {"alias inventado", KGerar2025 + nParamsJob({"pFoo=1"}), 2, {"não tem o parâmetro \"pFoo\". Parâmetros do processo:"}},
      {"alias repetido", limpar + nParamsJob({"pDataFinal=31/01/2025"}), 2,
       {"\"pDataFinal\" foi informado mais de uma vez"}},
      {"valor lido do banco", Executar("Admin", "TnKivDPAlterarClassifTarefa") + nParamsJob({"pMascAtual=9.9"}), 2,
       {"\"pMascAtual\" do processo TnKivDPAlterarClassifTarefa é lido do banco"}},
      {"processo que precisa da tela",
       Executar("Admin", "TnKivDPBaixarTarefas") + nParamsJob({"pCodigoTarefa=1 or 1=1", "pOperacao=Gravar"}), 2,
       {"TnKivDPBaixarTarefas não pode ser executado como job"}},
      {"seleção que não é de códigos", KGerar2025 + nParamsJob({"pCodigoTarefa=1 or 1=1"}), 1,
       {"Valor inválido na seleção: \"1 or 1=1\""}},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    TnSaidaPrograma r = Rodar(c.args);
    EXPECT_EQ(r.Codigo, c.codigo) << nMostrarPrograma(r);
    for (const QString &m : c.mensagens)
      EXPECT_TRUE(r.Erro.contains(m)) << m.toStdString() << "\n" << nMostrarPrograma(r);
    EXPECT_TRUE(r.Saida.isEmpty()) << nMostrarPrograma(r);
    EXPECT_EQ(Movimentos(), antes);
  }

  // With the alias spelled right the filter holds: company 3 has nothing.
  TnSaidaPrograma certo = Rodar(limpar + nParamsJob({"pCodigoEmpresa=3"}));
  EXPECT_EQ(certo.Codigo, 0) << nMostrarPrograma(certo);
  EXPECT_TRUE(certo.Saida.contains(QStringLiteral("Não houve registros para exclusão"))) << nMostrarPrograma(certo);
  EXPECT_EQ(Movimentos(), antes);
}

// A database that is not there is refused and not created, by any option
// but --inicializar; a process that cannot run as a job says so first.
TEST_P(JobPrograma, BancoQueNaoExisteNaoECriado) {
  QString ausente;
  if (FConfig.Tipo == SQLite)
    ausente = FDir.filePath(QStringLiteral("novo.db"));
  else
    ausente = qEnvironmentVariable("KIV_TESTE_PG") + QStringLiteral("&schema=") + FConfig.Esquema +
              QStringLiteral("_nao_existe");
  const TnAmbientePrograma senha{{"KIV_SENHA", KSenhaAdmin}};
  const QStringList banco{QStringLiteral("--banco"), ausente};
  struct Caso {
    const char *nome;
    QStringList args;
    QString mensagem;
  };
  const QString naoEncontrado = QStringLiteral("Banco de dados não encontrado: ");
  const Caso casos[] = {
      {"executar", banco + KGerar2025, naoEncontrado},
      {"listar", banco + QStringList{QStringLiteral("--listar")}, naoEncontrado},
      {"processo que precisa da tela", banco + Executar("Admin", "TnKivDPBaixarTarefas"),
       QStringLiteral("não pode ser executado como job")},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    TnSaidaPrograma r = nRodarPrograma(c.args, senha);
    EXPECT_EQ(r.Codigo, 2) << nMostrarPrograma(r);
    EXPECT_TRUE(r.Erro.contains(c.mensagem)) << nMostrarPrograma(r);
    if (FConfig.Tipo == SQLite) {
      EXPECT_TRUE(r.Erro.contains(naoEncontrado + ausente) || c.mensagem != naoEncontrado) << nMostrarPrograma(r);
      // Neither the file nor a companion of it (the test's own database
      // keeps its log files beside it).
      EXPECT_EQ(QDir(FDir.path()).entryList({QStringLiteral("novo.db*")}, QDir::Files), QStringList())
          << "nada criado ao lado do banco do teste";
    } else {
      EXPECT_EQ(Ler(QStringLiteral("select count(*) from information_schema.schemata where schema_name = :s"),
                    {FConfig.Esquema + QStringLiteral("_nao_existe")}),
                QStringList{QStringLiteral("0")});
    }
  }
  if (FConfig.Tipo == SQLite) {
    // An empty file is no database either, and stays as it was.
    QFile vazio(ausente);
    ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
    vazio.close();
    TnSaidaPrograma r = nRodarPrograma(banco + KGerar2025, senha);
    EXPECT_EQ(r.Codigo, 2) << nMostrarPrograma(r);
    EXPECT_TRUE(r.Erro.contains(naoEncontrado + ausente)) << nMostrarPrograma(r);
    EXPECT_EQ(QFileInfo(ausente).size(), 0);
  }
}

const QString KAguardandoGerar = QStringLiteral("Aguardando outra execução de Gerar Movimento de Tarefas em andamento");

bool Gerou(const QString &saida, int gerados, int atualizados) {
  return saida.contains(QStringLiteral("4\tFoi(ram) gerado(s) %1 movimento(s).").arg(gerados)) &&
         saida.contains(QStringLiteral("4\tFoi(ram) atualizado(s) %1 movimento(s).").arg(atualizados));
}

// Two generation jobs started together while the movements are held for
// writing take turns: on PostgreSQL the second waits for the first one's
// turn and says so, on SQLite it waits for the write lock. Neither fails on
// the lock; the second reports only what it did (the first one's rows
// replaced, none generated), and the table ends as one run leaves it.
TEST_P(JobPrograma, JobsSimultaneosEsperamUmPeloOutro) {
  Semear();
  auto segura = Segurar();
  auto a = nIniciarPrograma(Com(KGerar2025), {{"KIV_SENHA", KSenhaAdmin}});
  auto b = nIniciarPrograma(Com(KGerar2025), {{"KIV_SENHA", KSenhaAdmin}});
  QProcess *esperou = nullptr;
  if (FConfig.Tipo == PostgreSQL) {
    // One holds the turn, stopped at the held table; the other waits for it.
    esperou = QuemAguardou({a.get(), b.get()}, KAguardandoGerar);
    EXPECT_NE(esperou, nullptr) << "nenhum dos dois esperou a vez do outro";
  } else {
    QThread::msleep(2000);
  }
  segura->RollBack();
  segura.reset();
  const TnSaidaPrograma ra = nEsperarPrograma(*a);
  const TnSaidaPrograma rb = nEsperarPrograma(*b);
  for (const TnSaidaPrograma *r : {&ra, &rb}) {
    EXPECT_EQ(r->Codigo, 0) << nMostrarPrograma(*r);
    EXPECT_FALSE(r->Erro.contains(QStringLiteral("locked"))) << nMostrarPrograma(*r);
  }
  const bool aPrimeiro = esperou ? esperou == b.get() : Gerou(ra.Saida, 9, 0);
  const TnSaidaPrograma &primeiro = aPrimeiro ? ra : rb;
  const TnSaidaPrograma &segundo = aPrimeiro ? rb : ra;
  EXPECT_TRUE(Gerou(primeiro.Saida, 9, 0)) << nMostrarPrograma(primeiro);
  EXPECT_TRUE(Gerou(segundo.Saida, 0, 9)) << nMostrarPrograma(segundo);
  EXPECT_FALSE(primeiro.Erro.contains(KAguardandoGerar)) << nMostrarPrograma(primeiro);

  const QStringList depois = Movimentos();
  EXPECT_EQ(depois.size(), 9);
  Escrever(QStringLiteral("delete from TAREFAMOVIM"));
  const TnSaidaPrograma sozinho = Rodar(KGerar2025);
  ASSERT_EQ(sozinho.Codigo, 0) << nMostrarPrograma(sozinho);
  EXPECT_EQ(Movimentos(), depois);
}

// The rows a clearing job says it deleted: the number of its "excluído(s)"
// line, 0 for the line saying nothing matched, -1 for output with neither
// (or with both, or with an error line of the database).
int ExcluidosNaSaida(const QString &saida) {
  static const QRegularExpression linha(
      QStringLiteral("^4\\t(\\d+) Movimento\\(s\\) excluído\\(s\\) do período 01/01/2025 - 31/12/2025\\.$"),
      QRegularExpression::MultilineOption);
  const QRegularExpressionMatch m = linha.match(saida);
  const bool nenhum = saida.contains(QStringLiteral("Não houve registros para exclusão!"));
  if (m.hasMatch() == nenhum || saida.contains(QStringLiteral("Detalhe: ")))
    return -1;
  return nenhum ? 0 : m.captured(1).toInt();
}

// Two clearing jobs of one period started together while a third user
// deletes one of the movements: each job says how many rows its own deletes
// removed (a job that removed none says nothing matched), so the two counts
// and the third user's row add up to the rows there were, and the table ends
// empty. The third user's delete is held uncommitted until one job is
// blocked by it (PostgreSQL: that job has listed the nine rows and waits in
// its delete; the other waits for the run's turn) or both wait for the
// database's write lock (SQLite); then it is committed.
TEST_P(JobPrograma, LimpezasSimultaneasContamSoOQueCadaUmaExcluiu) {
  Semear();
  ASSERT_EQ(Rodar(KGerar2025).Codigo, 0);
  const int existentes = Movimentos().size();
  ASSERT_EQ(existentes, 9);
  auto terceiro = std::make_unique<TnConexaoBD>(FConfig, QStringLiteral("kivTesteTerceiro"));
  terceiro->StartTransaction();
  terceiro->Executar(QStringLiteral("delete from TAREFAMOVIM where CODIGOEMPRESA = 2 and DATATAREFA = :d"),
                     {QDate(2025, 2, 28)});

  const QStringList limpar =
      Executar("Admin", "TnKivDPLimparTarefaMovim") + nParamsJob({"pDataInicial=01/01/2025", "pDataFinal=31/12/2025"});
  auto a = nIniciarPrograma(Com(limpar), {{"KIV_SENHA", KSenhaAdmin}});
  auto b = nIniciarPrograma(Com(limpar), {{"KIV_SENHA", KSenhaAdmin}});
  if (FConfig.Tipo == PostgreSQL) {
    QElapsedTimer relogio;
    relogio.start();
    bool bloqueado = false;
    while (!bloqueado && relogio.elapsed() < 60000) {
      QThread::msleep(100);
      // The locks as they are now (the activity view would stay as this
      // transaction first read it).
      bloqueado = nAbrir(*terceiro, QStringLiteral("select count(*) from pg_locks where not granted and "
                                                   "pg_backend_pid() = any(pg_blocking_pids(pid))"))
                      ->Fields(0)
                      ->AsInteger() > 0;
    }
    EXPECT_TRUE(bloqueado) << "nenhuma limpeza chegou à linha excluída pelo terceiro usuário";
    EXPECT_NE(QuemAguardou({a.get(), b.get()},
                           QStringLiteral("Aguardando outra execução de Limpar Movimento de Tarefas em andamento")),
              nullptr)
        << "nenhuma limpeza esperou a vez da outra";
  } else {
    QThread::msleep(2000);
  }
  terceiro->Commit();
  terceiro.reset();
  const TnSaidaPrograma ra = nEsperarPrograma(*a);
  const TnSaidaPrograma rb = nEsperarPrograma(*b);
  QList<int> contagens;
  for (const TnSaidaPrograma *r : {&ra, &rb}) {
    EXPECT_EQ(r->Codigo, 0) << nMostrarPrograma(*r);
    EXPECT_FALSE(r->Erro.contains(QStringLiteral("Erro"))) << nMostrarPrograma(*r);
    contagens << ExcluidosNaSaida(r->Saida);
    EXPECT_GE(contagens.last(), 0) << nMostrarPrograma(*r);
  }
  EXPECT_EQ(contagens[0] + contagens[1] + 1, existentes) << nMostrarPrograma(ra) << "\n" << nMostrarPrograma(rb);
  // The runs took turns: the second found nothing left.
  std::sort(contagens.begin(), contagens.end());
  EXPECT_EQ(contagens, (QList<int>{0, existentes - 1})) << nMostrarPrograma(ra) << "\n" << nMostrarPrograma(rb);
  EXPECT_TRUE(Movimentos().isEmpty());
}

// Two --inicializar started together on a new database: one creates the
// first user, the other finds it and ends as the help says (2).
TEST_P(JobPrograma, InicializarEmParalelo) {
  QString novo;
  if (FConfig.Tipo == SQLite) {
    novo = FDir.filePath(QStringLiteral("paralelo.db"));
  } else {
    Escrever(QStringLiteral("create schema %1_par").arg(FConfig.Esquema));
    novo = qEnvironmentVariable("KIV_TESTE_PG") + QStringLiteral("&schema=") + FConfig.Esquema +
           QStringLiteral("_par");
  }
  const QStringList args{QStringLiteral("--banco"), novo, QStringLiteral("--inicializar"), QStringLiteral("--usuario"),
                         QStringLiteral("Admin")};
  auto a = nIniciarPrograma(args, {{"KIV_SENHA", KSenhaAdmin}});
  auto b = nIniciarPrograma(args, {{"KIV_SENHA", KSenhaAdmin}});
  const TnSaidaPrograma ra = nEsperarPrograma(*a);
  const TnSaidaPrograma rb = nEsperarPrograma(*b);
  if (FConfig.Tipo == PostgreSQL)
    Escrever(QStringLiteral("drop schema %1_par cascade").arg(FConfig.Esquema));
  EXPECT_EQ(QList<int>({std::min(ra.Codigo, rb.Codigo), std::max(ra.Codigo, rb.Codigo)}), QList<int>({0, 2}))
      << nMostrarPrograma(ra) << "\n" << nMostrarPrograma(rb);
  const TnSaidaPrograma &perdedor = ra.Codigo == 2 ? ra : rb;
  EXPECT_TRUE(perdedor.Erro.contains(QStringLiteral("O banco já tem usuários"))) << nMostrarPrograma(perdedor);
}

KIV_TESTE_BANCOS(JobPrograma);

// SQLite's busy timeout: a job that waits past it for another writer ends
// with its own code and a Portuguese message, and its output claims nothing.
// (PostgreSQL has no write lock of the whole database: there a process whose
// runs take turns waits for the other run's turn, and stops with exit 1 when
// that wait runs out.)
class JobProgramaSQLite : public JobPrograma {};

TEST_P(JobProgramaSQLite, EsperaEsgotadaDizParaTentarDeNovo) {
  Semear();
  auto segura = Segurar();
  const TnSaidaPrograma r = Rodar(Executar("Admin", "TnKivDPLimparTarefaMovim") +
                                  nParamsJob({"pDataInicial=01/01/2025", "pDataFinal=31/12/2025"}));
  segura->RollBack();
  EXPECT_EQ(r.Codigo, 3) << nMostrarPrograma(r);
  EXPECT_EQ(r.Erro.trimmed().section(QLatin1Char('\n'), -1),
            QStringLiteral("O banco está em uso por outra execução; tente de novo."))
      << nMostrarPrograma(r);
  EXPECT_TRUE(r.Saida.isEmpty()) << nMostrarPrograma(r);
}

INSTANTIATE_TEST_SUITE_P(Bancos, JobProgramaSQLite, ::testing::Values(SQLite), nNomeBancoTeste);

// What needs no database.

// Every process is listed without a database, none read: a process that
// cannot run as a job and a value read at run time are named as such.
TEST(JobProgramaSemBanco, ListaTodosOsProcessos) {
  QTemporaryDir casa;
  const TnAmbientePrograma ambiente{{"HOME", casa.path().toUtf8()},
                                    {"XDG_DATA_HOME", casa.filePath(QStringLiteral("dados")).toUtf8()},
                                    {"XDG_CONFIG_HOME", casa.filePath(QStringLiteral("config")).toUtf8()}};
  TnSaidaPrograma r = nRodarPrograma({QStringLiteral("--listar")}, ambiente);
  ASSERT_EQ(r.Codigo, 0) << nMostrarPrograma(r);
  EXPECT_FALSE(r.Erro.contains(QStringLiteral("TnKiv"))) << "nenhum processo ficou de fora\n" << nMostrarPrograma(r);
  for (const char *processo : {"TnKivDPGerarTarefaMovim\tGerar Movimento de Tarefas\n",
                               "TnKivDPLimparTarefaMovim\tLimpar Movimento de Tarefas\n",
                               "TnKivDPAlterarClassifTarefa\t", "TnKivDPAlterarClassifCustoEscrit\t",
                               "TnKivDPAtualizarUsuarioResp\t",
                               "TnKivDPBaixarTarefas\tBaixar Múltiplas Tarefas\tsomente pelo programa",
                               "\tpMascAtual\tMáscara Atual\tusuário\tlido do banco na execução\n",
                               "\tpCodigoEstab1\tMatriz / Filial\tusuário\n"})
    EXPECT_TRUE(r.Saida.contains(QString::fromUtf8(processo))) << processo << "\n" << nMostrarPrograma(r);
  EXPECT_FALSE(QDir(casa.filePath(QStringLiteral("dados"))).exists()) << "nenhum banco criado na pasta do usuário";
}

// No output of a refused or failed connection shows the text's user-info or
// password.
TEST(JobProgramaSemBanco, SenhaDaConexaoNuncaAparece) {
  const char *textos[] = {
      "postgresql://kiv:Segredo123@localhost:99999/kivteste",
      "postgresql://kiv:Segredo123@localhost:porta/kivteste",
      "postgresql://kiv:Segredo123@local host/kivteste",
      "postgresql://kiv:Segr%zzedo123@localhost/kivteste",
      "postgresql://Segredo123@localhost:99999/kivteste",
      "postgresql://Segredo123@local host/kivteste",
      "postgresql://localhost:99999/kivteste?user=kiv&password=Segredo123",
      "postgresql:/kiv:Segredo123@localhost/kivteste",
  };
  for (const char *t : textos) {
    SCOPED_TRACE(t);
    for (const QStringList &job : {QStringList{QStringLiteral("--listar")}, KGerar2025}) {
      TnSaidaPrograma r = nRodarPrograma(QStringList{QStringLiteral("--banco"), QString::fromUtf8(t)} + job,
                                         {{"KIV_SENHA", KSenhaAdmin}});
      EXPECT_EQ(r.Codigo, 2) << nMostrarPrograma(r);
      EXPECT_FALSE(r.Erro.isEmpty());
      EXPECT_FALSE((r.Saida + r.Erro).contains(QStringLiteral("Segr"))) << nMostrarPrograma(r);
    }
  }
}

// Values a job echoes come out escaped and cut, whatever was typed.
TEST(JobProgramaSemBanco, ValoresEcoadosEscapadosECortados) {
  const QString escape = QStringLiteral("\x1b[31mvermelho\nsegunda linha");
  const QString longo(100000, QLatin1Char('x'));
  struct Caso {
    QStringList args;
    QString esperado;
  };
  const Caso casos[] = {
      {{escape}, QStringLiteral("Opção desconhecida: \\x1b[31mvermelho\\nsegunda linha")},
      {{QStringLiteral("--usuario"), QStringLiteral("A"), QStringLiteral("--executar"), QStringLiteral("X"),
        QStringLiteral("--param"), escape},
       QStringLiteral("Parâmetro \"\\x1b[31mvermelho\\nsegunda linha\" inválido")},
      {{QStringLiteral("--usuario"), QStringLiteral("A"), QStringLiteral("--executar"), longo},
       QStringLiteral("… (100000 caracteres)\" não está registrada.")},
  };
  for (const Caso &c : casos) {
    TnSaidaPrograma r = nRodarPrograma(c.args, {{"KIV_SENHA", KSenhaAdmin}});
    EXPECT_EQ(r.Codigo, 2) << nMostrarPrograma(r).substr(0, 400);
    EXPECT_TRUE(r.Erro.contains(c.esperado)) << nMostrarPrograma(r).substr(0, 400);
    EXPECT_FALSE(r.Erro.contains(QLatin1Char('\x1b')));
    EXPECT_LT(r.Erro.section(QLatin1Char('\n'), 0, 0).size(), 300);
  }
}

} // namespace

} // namespace test_job_programa
