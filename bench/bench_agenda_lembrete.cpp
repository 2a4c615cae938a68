// The agenda's reminder list (CriarListEventos) for a user with many
// appointments: every started row of the user read, then each month from the
// first one walked, the occurrences of the series without end included.
//   bench_agenda_lembrete [appointments=5000] [series=20] [database]
// The appointments are one-hour single ones spread over the five years
// before today (every other one open), plus open weekly series without end
// that started in the first of those years. Works in a fresh SQLite file in
// a temporary folder, or in the database given (a connection text naming an
// empty PostgreSQL schema). The time is the best of KIV_BENCH_VEZES runs (5
// unless set); KIV_BENCH_DETALHE=1 shows every run.
#include "nBench_U.h"
#include "nClock_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nEsquema_U.h"
#include "nGravadorLote_U.h"
#include "nModulo_U.h"
#include "ncxSchedulerEventReminder_U.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int compromissos = argc > 1 ? std::atoi(argv[1]) : 5000;
  const int series = argc > 2 ? std::atoi(argv[2]) : 20;
  QTemporaryDir dir;
  const TnConfigConexao cfg = nBancoBench(argc > 3 ? argv[3] : nullptr, dir);
  nDMConexao().Conectar(cfg);
  nConverterBanco();
  DefinirModuloAtual(npmnKiv);
  nMontarAgendaBench(nDMConexao().nSQLConnection(), compromissos, series, 5, true);
  const int vezes =
      qEnvironmentVariableIsSet("KIV_BENCH_VEZES") ? qMax(1, qEnvironmentVariableIntValue("KIV_BENCH_VEZES")) : 5;
  qint64 melhor = -1;
  int linhas = 0;
  for (int v = 0; v < vezes; ++v) {
    QElapsedTimer t;
    t.start();
    {
      TncxSchedulerEventReminder lembrete(nullptr);
      lembrete.CriarListEventos();
      linhas = lembrete.Count();
    }
    const qint64 ms = t.elapsed();
    if (qEnvironmentVariableIntValue("KIV_BENCH_DETALHE") == 1)
      std::printf("  execução %d: %lld ms\n", v + 1, static_cast<long long>(ms));
    if (melhor < 0 || ms < melhor)
      melhor = ms;
  }
  std::printf("%s: CriarListEventos com %d compromissos (%d séries semanais sem fim): %lld ms (%d linhas)\n",
              cfg.Tipo == SQLite ? "SQLite" : "PostgreSQL", compromissos, series, static_cast<long long>(melhor),
              linhas);
  return 0;
}
