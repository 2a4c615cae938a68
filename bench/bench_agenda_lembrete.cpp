// The agenda's reminder list (CriarListEventos) for a user with many
// appointments: every started row of the user read, then each month from the
// first one walked, the occurrences of the series without end included.
//   bench_agenda_lembrete [appointments=5000] [series=20] [database]
// The appointments are one-hour single ones spread over the five years
// before today (every other one open), plus open weekly series without end
// that started in the first of those years. Works in a fresh SQLite file in
// a temporary folder, or in the database given (a connection text naming an
// empty PostgreSQL schema). Set against the database's own client reading
// the same rows, the two taking turns; each time is the best of
// KIV_BENCH_VEZES runs (5 unless set); KIV_BENCH_DETALHE=1 shows every run.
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
  const int vezes = nVezesBench(5);
  // The list and the database's client reading the same rows take turns.
  const QByteArray sqlCru = "select * from AGENDAUSUARIO where (DATAHORAINICIO <= $1 or SEQAGENDAPAI is not null) "
                            "and CODIGOUSUARIODEST = $2";
  const QByteArray fimHoje = QDateTime(Date(), QTime(23, 59, 59, 999))
                                 .toString(cfg.Tipo == SQLite ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                                              : QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                 .toLatin1();
  qint64 melhor = -1, melhorLeitura = -1;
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
    const qint64 leitura = nLerCruBench(cfg, sqlCru, {fimHoje, QByteArrayLiteral("1")});
    if (qEnvironmentVariableIntValue("KIV_BENCH_DETALHE") == 1)
      std::printf("  execução %d: %lld ms, leitura direta %lld ms\n", v + 1, static_cast<long long>(ms),
                  static_cast<long long>(leitura));
    if (melhor < 0 || ms < melhor)
      melhor = ms;
    if (melhorLeitura < 0 || leitura < melhorLeitura)
      melhorLeitura = leitura;
  }
  std::printf("%s: CriarListEventos com %d compromissos (%d séries semanais sem fim): %lld ms (%d linhas); leitura "
              "direta das mesmas linhas %lld ms\n",
              cfg.Tipo == SQLite ? "SQLite" : "PostgreSQL", compromissos, series, static_cast<long long>(melhor),
              linhas, static_cast<long long>(melhorLeitura));
  nResultadoBench("Lista de lembretes da agenda", cfg, compromissos, double(melhor), double(melhorLeitura),
                  cfg.Tipo == SQLite ? "sqlite3 read of the rows" : "libpq read of the rows");
  return 0;
}
