// The agenda's reminder question (PodeAvisarAgenda) for a user with many
// appointments: every row of the user read, the day's appointments expanded
// (single ones and the occurrences of series without end) and walked.
//   bench_agenda_avisos [appointments=20000] [series=200] [database]
// The appointments are one-hour single ones spread over the three years
// before today, plus weekly series without end that started in those years.
// Works in a fresh SQLite file in a temporary folder, or in the database
// given (a connection text naming an empty PostgreSQL schema). The time is
// the best of KIV_BENCH_VEZES runs (5 unless set); KIV_BENCH_DETALHE=1 shows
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
  const int vezes =
      qEnvironmentVariableIsSet("KIV_BENCH_VEZES") ? qMax(1, qEnvironmentVariableIntValue("KIV_BENCH_VEZES")) : 5;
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
  qint64 melhor = -1;
  bool resposta = false;
  for (int v = 0; v < vezes; ++v) {
    QElapsedTimer t;
    t.start();
    resposta = dm->PodeAvisarAgenda();
    const qint64 ms = t.elapsed();
    if (qEnvironmentVariableIntValue("KIV_BENCH_DETALHE") == 1)
      std::printf("  execução %d: %lld ms\n", v + 1, static_cast<long long>(ms));
    if (melhor < 0 || ms < melhor)
      melhor = ms;
  }
  std::printf("%s: PodeAvisarAgenda com %d compromissos (%d séries semanais sem fim): %lld ms (resposta %s)\n",
              cfg.Tipo == SQLite ? "SQLite" : "PostgreSQL", compromissos, series, static_cast<long long>(melhor),
              resposta ? "sim" : "não");
  return 0;
}
