/*
 * Runs the command-line job runner in-process, or the program as a child process, and provides the
 * job fixtures. TnTesteJob::SetUp makes a fresh database and the --banco text that Com puts before
 * a run's arguments; Escrever and Ler reach the same database on connections of their own.
 * TnTesteJobAdmin::SetUp then has the program initialize it and re-stores the admin password
 * through SenhaRapida, so later Rodar calls log in quickly.
 */
#include "nTesteJob.h"

#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nJobRunner_U.h"
#include "nTesteBanco.h"
#include "nUsuario_U.h"
#include "nQuery_U.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>
#include <algorithm>

// Streams write into r.Saida and r.Erro; they buffer, so they are flushed before r is returned.
TnSaidaJob nRodarJob(const QStringList &args) {
  TnSaidaJob r;
  QTextStream saida(&r.Saida);
  QTextStream erro(&r.Erro);
  r.Codigo = nExecutarLinhaComando(args, r.Tratado, saida, erro);
  saida.flush();
  erro.flush();
  return r;
}

// Each pair becomes two arguments, e.g. {"a=1", "b=2"} gives --param a=1 --param b=2.
QStringList nParamsJob(std::initializer_list<const char *> pares) {
  QStringList s;
  for (const char *p : pares)
    s << QStringLiteral("--param") << QString::fromUtf8(p);
  return s;
}

std::unique_ptr<QProcess> nIniciarPrograma(const QStringList &args, const TnAmbientePrograma &ambiente,
                                           const QString &nome) {
  auto programa = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Changes apply in order, so a later entry for the same name overrides an earlier one.
  for (const auto &[nome, valor] : ambiente) {
    if (valor.isNull())
      env.remove(QString::fromLatin1(nome));
    else
      env.insert(QString::fromLatin1(nome), QString::fromUtf8(valor));
  }
  programa->setProcessEnvironment(env);
  // The program is looked up beside the test binary.
  programa->setProgram(QCoreApplication::applicationDirPath() + QLatin1Char('/') + nome);
  programa->setArguments(args);
  programa->start();
  return programa;
}

TnSaidaPrograma nEsperarPrograma(QProcess &programa, int msLimite) {
  TnSaidaPrograma r;
  // Not started in 10 s: Tratado stays false and Codigo stays -1, with Qt's error text.
  if (!programa.waitForStarted(10000)) {
    r.Erro = programa.errorString();
    return r;
  }
  // On timeout the process is killed and reaped for up to 5 s; the result stays untreated.
  if (!programa.waitForFinished(msLimite)) {
    programa.kill();
    programa.waitForFinished(5000);
    r.Erro = QStringLiteral("o programa não terminou em %1 ms").arg(msLimite);
    return r;
  }
  r.Tratado = true;
  // A crash has no meaningful exit code, so Codigo becomes -1.
  r.Caiu = programa.exitStatus() == QProcess::CrashExit;
  r.Codigo = r.Caiu ? -1 : programa.exitCode();
  r.Saida = QString::fromUtf8(programa.readAllStandardOutput());
  r.Erro = QString::fromUtf8(programa.readAllStandardError());
  return r;
}

bool nAguardarErroPrograma(QProcess &programa, const QString &texto, int msLimite) {
  QElapsedTimer relogio;
  relogio.start();
  // peek leaves the bytes unread, so nEsperarPrograma still reads the whole error output later.
  programa.setReadChannel(QProcess::StandardError);
  bool achou = false;
  for (;;) {
    achou = QString::fromUtf8(programa.peek(programa.bytesAvailable())).contains(texto);
    if (achou || relogio.elapsed() >= msLimite || programa.state() == QProcess::NotRunning)
      break;
    // Waits 100 ms or what is left, e.g. limit 250 and 220 elapsed gives 30 ms.
    programa.waitForReadyRead(int(std::min<qint64>(100, msLimite - relogio.elapsed())));
  }
  programa.setReadChannel(QProcess::StandardOutput);
  return achou;
}

TnSaidaPrograma nRodarPrograma(const QStringList &args, const TnAmbientePrograma &ambiente, const QString &nome) {
  // Blocks until the end; the QProcess is freed on return.
  std::unique_ptr<QProcess> programa = nIniciarPrograma(args, ambiente, nome);
  return nEsperarPrograma(*programa);
}

void TnTesteJob::SetUp() {
  // The fewest password-hash iterations allowed: the tests stay quick.
  nDefinirIteracoesSenha(nIteracoesSenhaMinimo);
  QString motivo;
  // The SQLite file goes in the fixture's own temporary folder.
  if (!nCriarBancoTeste(GetParam(), FConfig, motivo, &FDir)) {
    if (qEnvironmentVariableIsSet("CI"))
      FAIL() << motivo.toStdString();
    GTEST_SKIP() << motivo.toStdString();
  }
  // PostgreSQL gives the cluster URL with the schema added as one more query parameter.
  FBanco = FConfig.Tipo == SQLite ? FConfig.Arquivo
                                  : qEnvironmentVariable("KIV_TESTE_PG") + QStringLiteral("&schema=") + FConfig.Esquema;
}

void TnTesteJob::TearDown() {
  // Also closes the shared connection when SenhaRapida stopped at its assertion before
  // disconnecting.
  nDMConexao().Desconectar();
  try {
    nApagarBancoTeste(FConfig);
  } catch (const EnErro &) {
  }
}

QStringList TnTesteJob::Com(const QStringList &args) const {
  return QStringList{QStringLiteral("--banco"), FBanco} + args;
}

void TnTesteJob::Escrever(const QString &sql, const QVariantList &valores) const {
  // A connection of its own per call, closed on return, apart from the program's shared one.
  TnConexaoBD con(FConfig, QStringLiteral("kivTesteJob"));
  con.Executar(sql, valores);
}

void TnTesteJob::SenhaRapida(const QByteArray &senha) const {
  // nDefinirSenha is called with the program's connection on the test database; the assertion
  // requires exactly one user row.
  nDMConexao().Conectar(FConfig);
  const QStringList usuarios = Ler(QStringLiteral("select CODIGOUSUARIO from USUARIO"));
  ASSERT_EQ(usuarios.size(), 1) << usuarios.join(QLatin1Char(' ')).toStdString();
  nDefinirSenha(usuarios.first().toInt(), QString::fromUtf8(senha));
  nDMConexao().Desconectar();
}

QStringList TnTesteJob::Ler(const QString &sql, const QVariantList &valores) const {
  TnConexaoBD con(FConfig, QStringLiteral("kivTesteJob"));
  QStringList s;
  auto r = nAbrir(con, sql, valores);
  for (r->First(); !r->Eof(); r->Next()) {
    QStringList c;
    for (int i = 0; i < r->FieldCount(); ++i)
      c << (r->Fields(i)->IsNull() ? QStringLiteral("-") : r->Fields(i)->AsString());
    s << c.join(QLatin1Char('/'));
  }
  return s;
}

QByteArray nPrecarregar(const QString &biblioteca) {
  const QByteArray caminho = QDir(QCoreApplication::applicationDirPath()).filePath(biblioteca).toUtf8();
#ifdef KIV_PRECARREGAR_ANTES
  // The build's preloads come first, then the library, separated by a space.
  return QByteArray(KIV_PRECARREGAR_ANTES) + ' ' + caminho;
#else
  return caminho;
#endif
}

std::string nMostrarPrograma(const TnSaidaPrograma &saida) {
  return QStringLiteral("código %1%2\nsaída: %3\nerro: %4")
      .arg(saida.Codigo)
      .arg(saida.Caiu ? QStringLiteral(" (caiu)") : QString())
      .arg(saida.Saida, saida.Erro)
      .toStdString();
}

void TnTesteJobAdmin::SetUp() {
  TnTesteJob::SetUp();
  if (IsSkipped() || HasFatalFailure())
    return;
  // Initialization creates the user Admin; a failure stops SetUp before the password step.
  const TnSaidaPrograma ini = Rodar({QStringLiteral("--inicializar"), QStringLiteral("--usuario"), QStringLiteral("Admin")});
  ASSERT_EQ(ini.Codigo, 0) << nMostrarPrograma(ini);
  SenhaRapida(nSenhaAdminJob);
}

TnSaidaPrograma TnTesteJobAdmin::Rodar(const QStringList &args, TnAmbientePrograma ambiente) const {
  // Since later entries win in nIniciarPrograma, FAmbiente and then the call's changes can
  // override or remove the admin password.
  ambiente = TnAmbientePrograma{{"KIV_SENHA", nSenhaAdminJob}} + FAmbiente + ambiente;
  return nRodarPrograma(Com(args), ambiente);
}
