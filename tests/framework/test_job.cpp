// The command-line job runner, run in-process: options, first user, login,
// parameters by alias, the process transaction and the printed messages.
#include "nConexaoBD_U.h"
#include "nDMPowerParam_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nEsquema_U.h"
#include "nExcecoes_U.h"
#include "nFormModal_U.h"
#include "nFraListaMensagem_U.h"
#include "nFuncoes_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteJob.h"
#include "npqPowerParam_U.h"
#include "nQuery_U.h"
#include <QRegularExpression>
#include <QWidget>

// This file's names, apart from those of the other test files built with it.
namespace test_job {

namespace {

// The job's test process: two rows for a code and a date, after a question;
// fails after writing when pFalhar is "1".
class TnTesteDPJob : public TnDMPowerParam {
public:
  // Null until DepoisConfigurar creates the list, so Executar relies on configuration having run
  // before it.
  TnFraListaMensagem *FMensagem = nullptr;
  // The order of these Add calls is the order in which --listar prints the parameters, as
  // ListaProcessosEParametros checks; pCodigo and pData are required, and pFalhar falls back to
  // "0" when not given.
  TnTesteDPJob() {
    npqPowerParam()->SetCaption(QStringLiteral("Processo de Teste"));
    npqPowerParam()->Add(QStringLiteral("pCodigo")).SetCaption(QStringLiteral("Código")).SetRequerido(true);
    npqPowerParam()->Add(QStringLiteral("pData")).SetCaption(QStringLiteral("Data")).SetRequerido(true)
        .SetDicionario(QStringLiteral("DICDATA"));
    npqPowerParam()->Add(QStringLiteral("pFalhar")).SetCaption(QStringLiteral("Falhar?"))
        .SetDicionario(QStringLiteral("DICSIMNAO")).SetPadrao(QStringLiteral("0"));
    // Hidden parameter: --listar shows it with an empty caption and the kind "oculto"; the process
    // never reads it, yet a job still accepts it by alias, as in pOperacao=Gravar.
    npqPowerParam()->Add(QStringLiteral("pOperacao")).SetTipo(ntpOculto);
  }
  // Marks the class as a process; TnTesteDMNaoProcesso, which has no such marker, is left out of
  // --listar and refused by --executar.
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  void DepoisConfigurar(QWidget *form) override {
    TnDMPowerParam::DepoisConfigurar(form);
    // The messages added to this list are what the job prints, one per line, on its output.
    FMensagem = CriarListaMensagem();
  }
  void Executar() override {
    TnDMPowerParam::Executar();
    // The timer starts before the question is asked, so the elapsed time reported by AddConcluida
    // includes the wait for the answer.
    TnCronometro c;
    TempoInicio(c);
    FMensagem->Limpar();
    // Only the first button, "Sim", goes on to write. In a job nobody answers, so the default is
    // taken, and a note of the question and of that answer is printed after the other messages.
    if (nMessageDlg(QStringLiteral("Confirma a gravação?"), mtConfirmation,
                    {QStringLiteral("Sim"), QStringLiteral("Não")}, -1, 0) != 0)
      return;
    // A run with pCodigo missing, or with pData set to 31/02/2024, exits with code 1, names that
    // parameter and leaves TESTEJOB empty.
    const qint64 codigo = npqPowerParam()->Param(QStringLiteral("pCodigo"))->GetAsInteger();
    const QDate data = npqPowerParam()->Param(QStringLiteral("pData"))->GetAsDate();
    // Writes the given code and the next one with the same date: pCodigo=5 and pData=5/3/2024 give
    // rows 5 and 6, both dated 2024-03-05.
    for (qint64 k : {codigo, codigo + 1})
      nDMSQLDataSet().Executar(QStringLiteral("insert into TESTEJOB (CODIGO, DATA) values (:c, :d)"),
                               TnParams{{QStringLiteral("c"), k}, {QStringLiteral("d"), data}});
    // The date is printed as dd/MM/yyyy, so an input of 5/3/2024 shows as 05/03/2024.
    FMensagem->AddMensagem(ntMsgInformacao, QStringLiteral("Gravadas 2 linha(s) para %1.")
                                                .arg(data.toString(QStringLiteral("dd/MM/yyyy"))));
    // Thrown after both inserts and after the message, so the job must undo rows that were already
    // written; the message still appears in the output, followed by the line saying the run was
    // undone.
    if (npqPowerParam()->Param(QStringLiteral("pFalhar"))->GetAsInteger() == 1)
      throw EnErro(QStringLiteral("Falha pedida pelo parâmetro."));
    // Reached only on success; the output shows the elapsed time as hh:mm:ss.zzz.
    FMensagem->AddConcluida(c);
  }
};

// A process that shows a form modally: in a job nothing is shown and the
// answer is 0 at once.
class TnTesteDPJobModal : public TnDMPowerParam {
public:
  // As in TnTesteDPJob, this is set by DepoisConfigurar before Executar uses it.
  TnFraListaMensagem *FMensagem = nullptr;
  TnTesteDPJobModal() { npqPowerParam()->SetCaption(QStringLiteral("Processo com Formulário")); }
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  void DepoisConfigurar(QWidget *form) override {
    TnDMPowerParam::DepoisConfigurar(form);
    FMensagem = CriarListaMensagem();
  }
  void Executar() override {
    TnDMPowerParam::Executar();
    QWidget form;
    form.setWindowTitle(QStringLiteral("Formulário"));
    // In a job, nShowModal neither shows the form nor calls the installed shower, and it returns
    // 0; outside a job, the result comes from the shower set through nDefinirExibidorModal.
    const int r = nShowModal(&form);
    // Read after nShowModal returns; in a job it is false because the form was never shown.
    const bool mostrado = form.isVisible();
    // In a job this prints "Resultado 0, mostrado 0".
    FMensagem->AddMensagem(ntMsgInformacao, QStringLiteral("Resultado %1, mostrado %2").arg(r).arg(mostrado));
  }
};

// A plain data module, registered only so that --listar must leave it out and --executar must
// refuse it with code 2.
class TnTesteDMNaoProcesso : public TnDM {};

// The names given here are the ones that --executar takes and --listar prints.
TnRegistroUnidade GRegistroTesteJob{nClasse<TnTesteDPJob>(QStringLiteral("TnTesteDPJob")),
                            nClasse<TnTesteDPJobModal>(QStringLiteral("TnTesteDPJobModal")),
                            nClasse<TnTesteDMNaoProcesso>(QStringLiteral("TnTesteDMNaoProcesso"))};

// Contributes the table TESTEJOB, keyed on CODIGO, which the process writes and Linhas reads.
TnRegistroEsquema GEsquemaTesteJob{TnContribuicaoEsquema{
    QStringLiteral("testejob"), 1,
    [] {
      return QList<TnTabelaDef>{TnTabelaDef(QStringLiteral("TESTEJOB"))
                                    .Col(QStringLiteral("CODIGO"), TnTipoCampo::Integer, 0, 0, true)
                                    .Col(QStringLiteral("DATA"), TnTipoCampo::Date)
                                    .Chave({QStringLiteral("CODIGO")})};
    },
    {}}};

// Runs once for each database listed at the end of the file.
class Job : public TnTesteJob {
protected:
  // The rows of TESTEJOB, read on a connection of the test's own.
  QStringList Linhas() const {
    // Opened apart from the job's own connection, so the rows are seen as they were stored.
    TnConexaoBD con(FConfig, QStringLiteral("kivTesteJob"));
    QStringList saida;
    auto r = nAbrir(con, QStringLiteral("select CODIGO, DATA from TESTEJOB order by CODIGO"));
    for (r->First(); !r->Eof(); r->Next())
      saida.append(QStringLiteral("%1 %2").arg(r->Fields(0)->AsInteger()).arg(r->Fields(1)->AsDate().toString(Qt::ISODate)));
    return saida;
  }
};

// The common start of every run of TnTesteDPJob; each test appends its own --param pairs.
const QStringList KExecutar{QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
                            QStringLiteral("TnTesteDPJob")};

} // namespace

TEST(JobOpcoes, AjudaEUsoErrado) {
  // --help exits with 0 and counts as handled, and its text must name every option and the
  // KIV_SENHA variable.
  TnSaidaJob ajuda = nRodarJob({QStringLiteral("--help")});
  EXPECT_EQ(ajuda.Codigo, 0);
  EXPECT_TRUE(ajuda.Tratado);
  for (const char *opcao : {"--banco", "--inicializar", "--usuario", "--executar", "--param", "--listar", "KIV_SENHA"})
    EXPECT_TRUE(ajuda.Saida.contains(QLatin1String(opcao))) << opcao;

  // Usage errors: an option without its value, an unknown option, a loose word, --param without
  // --executar, --executar without --usuario and the reverse, --inicializar together with
  // --executar, a --param with an empty alias or without '=', and --listar with a mysql URL.
  const QStringList errados[] = {
      {QStringLiteral("--executar")},
      {QStringLiteral("--desconhecida")},
      {QStringLiteral("nome-solto")},
      {QStringLiteral("--param"), QStringLiteral("pA=1")},
      {QStringLiteral("--executar"), QStringLiteral("TnTesteDPJob")},
      {QStringLiteral("--usuario"), QStringLiteral("A")},
      {QStringLiteral("--inicializar"), QStringLiteral("--usuario"), QStringLiteral("A"), QStringLiteral("--executar"),
       QStringLiteral("TnTesteDPJob")},
      {QStringLiteral("--usuario"), QStringLiteral("A"), QStringLiteral("--executar"), QStringLiteral("TnTesteDPJob"),
       QStringLiteral("--param"), QStringLiteral("=1")},
      {QStringLiteral("--usuario"), QStringLiteral("A"), QStringLiteral("--executar"), QStringLiteral("TnTesteDPJob"),
       QStringLiteral("--param"), QStringLiteral("semIgual")},
      {QStringLiteral("--banco"), QStringLiteral("mysql://x/y"), QStringLiteral("--listar")},
  };
  for (const QStringList &args : errados) {
    SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
    TnSaidaJob r = nRodarJob(args);
    // Every usage error exits with 2, counts as handled, explains itself in Erro and prints
    // nothing on the output.
    EXPECT_EQ(r.Codigo, 2);
    EXPECT_TRUE(r.Tratado);
    EXPECT_FALSE(r.Erro.isEmpty());
    EXPECT_TRUE(r.Saida.isEmpty());
  }
  // Without a job option the desktop program starts.
  TnSaidaJob nada = nRodarJob({});
  EXPECT_FALSE(nada.Tratado);
  EXPECT_EQ(nada.Codigo, 0);
}

TEST(JobOpcoes, ListaProcessosEParametros) {
  // Each process prints as class, tab, caption, followed by one indented line per parameter giving
  // alias, caption and kind, all separated by tabs.
  TnSaidaJob r = nRodarJob({QStringLiteral("--listar")});
  EXPECT_EQ(r.Codigo, 0) << r.Erro.toStdString();
  EXPECT_TRUE(r.Saida.contains(QStringLiteral("TnTesteDPJob\tProcesso de Teste\n"
                                              "\tpCodigo\tCódigo\tusuário\n"
                                              "\tpData\tData\tusuário\n"
                                              "\tpFalhar\tFalhar?\tusuário\n"
                                              "\tpOperacao\t\toculto\n")))
      << r.Saida.toStdString();
  EXPECT_FALSE(r.Saida.contains(QStringLiteral("TnTesteDMNaoProcesso")));
}

TEST_P(Job, InicializaExecutaEFalhaSemGravar) {
  {
    // With an empty password, --inicializar refuses with code 2 and names KIV_SENHA.
    TnSenhaJob semSenha{QByteArray()};
    TnSaidaJob r = nRodarJob(Com({QStringLiteral("--inicializar"), QStringLiteral("--usuario"), QStringLiteral("Admin")}));
    EXPECT_EQ(r.Codigo, 2);
    EXPECT_TRUE(r.Erro.contains(QStringLiteral("KIV_SENHA")));
  }
  // This password holds for the rest of the test, both to create Admin and to log in as Admin.
  TnSenhaJob senha("s3nha-do-job");
  TnSaidaJob ini = nRodarJob(Com({QStringLiteral("--inicializar"), QStringLiteral("--usuario"), QStringLiteral("Admin")}));
  ASSERT_EQ(ini.Codigo, 0) << ini.Erro.toStdString();
  // The new user is named in quotes, and the password appears in neither stream.
  EXPECT_TRUE(ini.Saida.contains(QStringLiteral("\"Admin\"")));
  EXPECT_FALSE(ini.Saida.contains(QStringLiteral("s3nha")) || ini.Erro.contains(QStringLiteral("s3nha")));
  TnSaidaJob deNovo =
      nRodarJob(Com({QStringLiteral("--inicializar"), QStringLiteral("--usuario"), QStringLiteral("Outro")}));
  EXPECT_EQ(deNovo.Codigo, 2) << "recusa quando já há usuários";

  // A date without leading zeros is accepted.
  const QStringList ok = nParamsJob({"pCodigo=5", "pData=5/3/2024"});
  {
    // A wrong password is refused with code 2, and nothing is printed on the output.
    TnSenhaJob errada("errada");
    TnSaidaJob r = nRodarJob(Com(KExecutar + ok));
    EXPECT_EQ(r.Codigo, 2);
    EXPECT_TRUE(r.Saida.isEmpty());
  }
  struct Caso {
    QStringList params;
    const char *erro;
  };
  // Each case exits with code 1 and names its cause: the missing required pCodigo, the impossible
  // date 31/02/2024, and the failure raised after writing.
  const Caso falhas[] = {
      {nParamsJob({"pData=05/03/2024"}), "pCodigo"},
      {nParamsJob({"pCodigo=5", "pData=31/02/2024"}), "pData"},
      {nParamsJob({"pCodigo=5", "pData=05/03/2024", "pFalhar=1"}), "Falha pedida"},
  };
  for (const Caso &c : falhas) {
    SCOPED_TRACE(c.erro);
    TnSaidaJob r = nRodarJob(Com(KExecutar + c.params));
    EXPECT_EQ(r.Codigo, 1);
    EXPECT_TRUE(r.Erro.contains(QLatin1String(c.erro))) << r.Erro.toStdString();
    EXPECT_EQ(Linhas(), QStringList()) << "nada gravado";
    // Every line the run said is printed; when it got as far as saying
    // something, a last line tells that all of it was undone.
    if (!r.Saida.isEmpty())
      EXPECT_TRUE(r.Saida.endsWith(QStringLiteral("0\tA execução falhou e foi desfeita: nada do que as linhas acima "
                                                  "contam foi gravado.\n")))
          << r.Saida.toStdString();
  }
  {
    // Even a failed run prints, first, what the process said before it failed.
    const TnSaidaJob r = nRodarJob(Com(KExecutar + nParamsJob({"pCodigo=5", "pData=05/03/2024", "pFalhar=1"})));
    EXPECT_TRUE(r.Saida.startsWith(QStringLiteral("4\tGravadas 2 linha(s) para 05/03/2024.\n"))) << r.Saida.toStdString();
  }

  TnSaidaJob r = nRodarJob(Com(KExecutar + ok + nParamsJob({"pOperacao=Gravar"})));
  ASSERT_EQ(r.Codigo, 0) << r.Erro.toStdString();
  // The output ends with a newline; SkipEmptyParts drops the empty piece after it, leaving exactly
  // three lines.
  const QStringList linhas = r.Saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(linhas.size(), 3) << r.Saida.toStdString();
  EXPECT_EQ(linhas[0], QStringLiteral("4\tGravadas 2 linha(s) para 05/03/2024."));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^1\tOperação concluída! Tempo decorrido: \\d{2}:\\d{2}:\\d{2}\\.\\d{3}$"))
                  .match(linhas[1])
                  .hasMatch())
      << linhas[1].toStdString();
  // Nobody answers in a job: the default ("Sim") is taken and noted.
  EXPECT_EQ(linhas[2], QStringLiteral("1\tPergunta respondida com \"Sim\" (padrão): Confirma a gravação?"));
  // The failed runs before this one left nothing behind, so codes 5 and 6 are free and both rows
  // are written.
  EXPECT_EQ(Linhas(), (QStringList{QStringLiteral("5 2024-03-05"), QStringLiteral("6 2024-03-05")}));

  // A class that is not registered, or not a process.
  for (const char *classe : {"TnNaoExiste", "TnTesteDMNaoProcesso"}) {
    // Both an unregistered name and a registered class that is not a process are refused with code
    // 2.
    TnSaidaJob n = nRodarJob(Com({QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
                               QString::fromUtf8(classe)}));
    EXPECT_EQ(n.Codigo, 2) << classe;
  }
}

TEST_P(Job, FormModalNaoEMostradoEmJob) {
  TnSenhaJob senha("s3nha-do-job");
  // An Admin user must exist before --usuario Admin can run the process.
  ASSERT_EQ(nRodarJob(Com({QStringLiteral("--inicializar"), QStringLiteral("--usuario"), QStringLiteral("Admin")})).Codigo,
            0);
  bool chamado = false;
  // The shower of the test process is put aside for the job and back after.
  nDefinirExibidorModal([&](QWidget *) {
    chamado = true;
    return 5;
  });
  TnSaidaJob r = nRodarJob(Com({QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
                                QStringLiteral("TnTesteDPJobModal")}));
  ASSERT_EQ(r.Codigo, 0) << r.Erro.toStdString();
  EXPECT_TRUE(r.Saida.startsWith(QStringLiteral("4\tResultado 0, mostrado 0\n"))) << r.Saida.toStdString();
  // The job never called the installed shower.
  EXPECT_FALSE(chamado);
  QWidget form;
  EXPECT_EQ(nShowModal(&form), 5);
  EXPECT_TRUE(chamado);
  // Passing an empty function removes the shower, so it does not reach later tests.
  nDefinirExibidorModal({});
}

// Each instance is named after its database by nNomeBancoTeste.
INSTANTIATE_TEST_SUITE_P(Bancos, Job, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_job
