// The start of the program to its main window, against a minimal Qt Widgets
// main window (bench_janela_minima: a menu bar and a status bar): each
// launched as a process on the offscreen platform, timed from the launch to
// its main window shown (a library loaded ahead of both, nBenchJanela, says
// when the window of the class named in KIV_BENCH_JANELA has been shown and
// the event loop has run, then ends the process). The program logs in
// unattended (KIV_USUARIO, KIV_SENHA) on a database made for the run by its
// own "--inicializar".
//   bench_partida [database]
// Works in a fresh SQLite file in a temporary folder, or in the database
// given (a connection text naming an empty PostgreSQL schema). Each time is
// the best of KIV_BENCH_VEZES launches (5 unless set), the two taking turns.
#include "nBench_U.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const QString SENHA = QStringLiteral("bench-partida-1");

QString bin(const QString &nome) { return QDir(QCoreApplication::applicationDirPath()).filePath(nome); }

// One launch: the time to the "mostrada" line.
qint64 lancar(const QString &programa, const QStringList &args, const QProcessEnvironment &env) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::SeparateChannels);
  QElapsedTimer relogio;
  relogio.start();
  p.start(programa, args);
  QByteArray saida;
  while (!saida.contains("mostrada\n")) {
    if (!p.waitForReadyRead(60000)) {
      p.kill();
      p.waitForFinished();
      nFalharBench(QStringLiteral("%1 não mostrou a janela: %2").arg(programa, QString::fromLocal8Bit(p.readAllStandardError())));
    }
    saida += p.readAllStandardOutput();
  }
  const qint64 ms = relogio.elapsed();
  p.waitForFinished(10000);
  return ms;
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const bool sqlite = argc < 2 || !*argv[1];
  const QString banco = sqlite ? dir.filePath(QStringLiteral("kiv.db")) : QString::fromLocal8Bit(argv[1]);
  const TnConfigConexao cfg = nBancoBench(sqlite ? nullptr : argv[1], dir);

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("KIV_USUARIO"), QStringLiteral("ADMIN"));
  env.insert(QStringLiteral("KIV_SENHA"), SENHA);
  env.insert(QStringLiteral("HOME"), dir.path());
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("dados")));
  {
    QProcess init;
    init.setProcessEnvironment(env);
    init.start(bin(QStringLiteral("nKiv")),
               {QStringLiteral("--banco"), banco, QStringLiteral("--inicializar"), QStringLiteral("--usuario"),
                QStringLiteral("ADMIN")});
    if (!init.waitForFinished(300000) || init.exitCode() != 0)
      nFalharBench(QStringLiteral("nKiv --inicializar falhou: %1").arg(QString::fromLocal8Bit(init.readAllStandardError())));
  }
  env.insert(QStringLiteral("LD_PRELOAD"), bin(QStringLiteral("libkivbenchjanela.so")));
  QProcessEnvironment envKiv = env, envMinima = env;
  envKiv.insert(QStringLiteral("KIV_BENCH_JANELA"), QStringLiteral("TnFrmMenuKorvane"));
  envMinima.insert(QStringLiteral("KIV_BENCH_JANELA"), QStringLiteral("QMainWindow"));

  const int vezes = nVezesBench(5);
  qint64 melhorKiv = -1, melhorMinima = -1;
  for (int v = 0; v < vezes; ++v) {
    const qint64 kiv = lancar(bin(QStringLiteral("nKiv")), {QStringLiteral("--banco"), banco}, envKiv);
    const qint64 minima = lancar(bin(QStringLiteral("bench_janela_minima")), {}, envMinima);
    if (qEnvironmentVariableIsSet("KIV_BENCH_DETALHE"))
      std::fprintf(stderr, "  vez %d: programa %lld ms, janela mínima %lld ms\n", v + 1, (long long)kiv,
                   (long long)minima);
    if (melhorKiv < 0 || kiv < melhorKiv)
      melhorKiv = kiv;
    if (melhorMinima < 0 || minima < melhorMinima)
      melhorMinima = minima;
  }
  std::printf("%s: partida até o menu principal %lld ms; janela mínima com menu e barra de status %lld ms; razão "
              "%.2f; melhor de %d vezes\n",
              sqlite ? "SQLite" : "PostgreSQL", (long long)melhorKiv, (long long)melhorMinima,
              melhorMinima > 0 ? double(melhorKiv) / double(melhorMinima) : 0.0, vezes);
  nResultadoBench("Partida até a janela principal", cfg, 1, double(melhorKiv), double(melhorMinima),
                  "minimal Qt Widgets window");
  return 0;
}
