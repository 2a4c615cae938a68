// The agenda's reminder question (PodeAvisarAgenda) for a user with many
// appointments: every row of the user read, the day's appointments expanded
// (single ones and the occurrences of series without end) and walked.
//   bench_agenda_avisos [appointments=20000] [series=200] [database]
// The appointments are one-hour single ones spread over the three years
// before today, plus weekly series without end that started in those years.
// Works in a fresh SQLite file in a temporary folder, or in the database
// given (a connection text naming an empty PostgreSQL schema). Set against
// the database's own client reading the same rows, the two taking turns; each
// time is the best of KIV_BENCH_VEZES runs (5 unless set); KIV_BENCH_DETALHE=1 shows
// every run, KIV_BENCH_PARTES=1 first times its parts once (reading the
// rows, loading the storage, expanding the day).
#include "nBench_U.h"
#include "nClock_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nEsquema_U.h"
#include "nGravadorLote_U.h"
#include "nKivDMAgendaUsuario_U.h"
#include "nModulo_U.h"
#include "nAgendaAvisos_U.h"
#include "nKivAgendaComum_U.h"
#include "nQuery_U.h"
#include "nSchedulerDBStorage_U.h"
#include "nDataSet_U.h"
#include "nCriarDM_U.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const int compromissos = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int series = argc > 2 ? std::atoi(argv[2]) : 200;
  QTemporaryDir dir;
  const TnConfigConexao cfg = nBancoBench(argc > 3 ? argv[3] : nullptr, dir);
  nDMConexao().Conectar(cfg);
  nConverterBanco();
  DefinirModuloAtual(npmnKiv);
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  nMontarAgendaBench(con, compromissos, series, 3, false);
  const int vezes = nVezesBench(5);
  const TnPtrDM<TnKivDMAgendaUsuario> dm = nComoDM<TnKivDMAgendaUsuario>(CriarDM(QStringLiteral("TnKivDMAgendaUsuario")));
  if (!dm)
    nFalharBench(QStringLiteral("a classe TnKivDMAgendaUsuario não está registrada"));
  if (qEnvironmentVariableIntValue("KIV_BENCH_PARTES") == 1) {
    QElapsedTimer t;
    t.start();
    TnParams params;
    params.Add(QStringLiteral("pCodigoUsuario")).SetAsInteger(1);
    auto linhas = nAbrir(con, SelectAgendaUsuario(), params);
    std::printf("  leitura: %lld ms\n", static_cast<long long>(t.restart()));
    TnSchedulerDBStorage storage;
    nKivConfigurarStorageAgenda(storage);
    storage.DefinirFonte(linhas.get());
    std::printf("  carga: %lld ms\n", static_cast<long long>(t.restart()));
    const QDateTime hoje(Date(), QTime(0, 0), Qt::UTC);
    const int n = storage.GetEvents(hoje, hoje.addDays(1)).size();
    std::printf("  expansao: %lld ms (%d)\n", static_cast<long long>(t.restart()), n);
  }
  // The question and the database's client reading the same rows take
  // turns.
  qint64 melhor = -1, melhorLeitura = -1;
  bool resposta = false;
  const QByteArray sqlCru = SelectAgendaUsuario().replace(QStringLiteral(":pCodigoUsuario"), QStringLiteral("$1")).toUtf8();
  for (int v = 0; v < vezes; ++v) {
    QElapsedTimer t;
    t.start();
    resposta = dm->PodeAvisarAgenda();
    const qint64 ms = t.elapsed();
    qint64 lidas = 0;
    const qint64 leitura = nLerCruBench(cfg, sqlCru, {QByteArrayLiteral("1")}, &lidas);
    if (lidas != compromissos)
      nFalharBench(QStringLiteral("a leitura direta leu %1 compromissos de %2").arg(lidas).arg(compromissos));
    if (qEnvironmentVariableIntValue("KIV_BENCH_DETALHE") == 1)
      std::printf("  execução %d: %lld ms, leitura direta %lld ms\n", v + 1, static_cast<long long>(ms),
                  static_cast<long long>(leitura));
    if (melhor < 0 || ms < melhor)
      melhor = ms;
    if (melhorLeitura < 0 || leitura < melhorLeitura)
      melhorLeitura = leitura;
  }
  std::printf("%s: PodeAvisarAgenda com %d compromissos (%d séries semanais sem fim): %lld ms (resposta %s); leitura "
              "direta das mesmas linhas %lld ms\n",
              cfg.Tipo == SQLite ? "SQLite" : "PostgreSQL", compromissos, series, static_cast<long long>(melhor),
              resposta ? "sim" : "não", static_cast<long long>(melhorLeitura));
  nResultadoBench("Pergunta dos avisos da agenda", cfg, compromissos, double(melhor), double(melhorLeitura),
                  cfg.Tipo == SQLite ? "sqlite3 read of the rows" : "libpq read of the rows");
  return 0;
}
