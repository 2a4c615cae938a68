// The agenda's reminder list (CriarListEventos) for a user with many
// appointments: the user's started rows read (single ones only while open,
// every pattern and exception row), then each month from the first one
// walked, the occurrences of the series without end included.
//   bench_agenda_lembrete [appointments=5000] [series=20] [database]
// The appointments are one-hour single ones spread over the five years
// before today (every other one open), plus open weekly series without end
// that started in the first of those years. Works in a fresh SQLite file in
// a temporary folder, or in the database given (a connection text naming an
// empty PostgreSQL schema). Set against the database's own client reading
// the same rows by the same statement (on SQLite the time bound compared by
// the program's collation, as the program's statement compares it), on one
// connection kept open as the program's is, the two taking turns; each time
// is the best of KIV_BENCH_VEZES runs (5 unless set); KIV_BENCH_DETALHE=1
// shows every run.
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
#include <libpq-fe.h>
#include <sqlite3.h>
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
  const bool sqlite = cfg.Tipo == SQLite;
  const QByteArray sqlCru = QByteArray("select * from AGENDAUSUARIO where (DATAHORAINICIO <= $1") +
                            (sqlite ? " COLLATE KIVDATAHORA" : "") +
                            " or SEQAGENDAPAI is not null) and CODIGOUSUARIODEST = $2 and (TIPOTAREFA in (1, 3, 4) or "
                            "SEQAGENDAPAI is not null or CONCLUIDA is null or trim(CONCLUIDA) in ('', '0'))";
  // The end of today as the program binds it (a date-time rounded to the
  // second, as the database keeps it).
  const QByteArray fimHoje = QDateTime(Date(), QTime(23, 59, 59)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
  sqlite3 *db = sqlite ? nAbrirSQLite(cfg) : nullptr;
  pg_conn *pg = sqlite ? nullptr : nAbrirPostgreSQL(cfg);
  const QList<QByteArray> valores{fimHoje, QByteArrayLiteral("1")};
  const auto lerCru = [&] { return db ? nLerCruBench(db, sqlCru, valores) : nLerCruBench(pg, sqlCru, valores); };
  lerCru(); // the client's caches loaded, as the program's are
  double melhor = -1, melhorLeitura = -1;
  int linhas = 0;
  for (int v = 0; v < vezes; ++v) {
    QElapsedTimer t;
    t.start();
    {
      TncxSchedulerEventReminder lembrete(nullptr);
      lembrete.CriarListEventos();
      linhas = lembrete.Count();
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const double leitura = lerCru();
    if (qEnvironmentVariableIntValue("KIV_BENCH_DETALHE") == 1)
      std::printf("  execução %d: %.2f ms, leitura direta %.2f ms\n", v + 1, ms, leitura);
    if (melhor < 0 || ms < melhor)
      melhor = ms;
    if (melhorLeitura < 0 || leitura < melhorLeitura)
      melhorLeitura = leitura;
  }
  if (db)
    sqlite3_close(db);
  if (pg)
    PQfinish(pg);
  std::printf("%s: CriarListEventos com %d compromissos (%d séries semanais sem fim): %.2f ms (%d linhas); leitura "
              "direta das mesmas linhas %.2f ms\n",
              sqlite ? "SQLite" : "PostgreSQL", compromissos, series, melhor, linhas, melhorLeitura);
  nResultadoBench("Lista de lembretes da agenda", cfg, compromissos, melhor, melhorLeitura,
                  cfg.Tipo == SQLite ? "sqlite3 read of the rows" : "libpq read of the rows");
  return 0;
}
