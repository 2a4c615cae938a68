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

namespace {

void montarAgenda(TnConexaoBD &con, int compromissos, int series) {
  con.Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, NOMEUSUARIOCOMPL) values (1, 'B', 'B')"));
  nDMConexao().DefinirUsuario(1, QStringLiteral("B"), true);
  TnTransacao tr(con);
  TnGravadorLote g(con, QStringLiteral("AGENDAUSUARIO"),
                   {QStringLiteral("CODIGOUSUARIOORIG"), QStringLiteral("SEQAGENDA"), QStringLiteral("CODIGOUSUARIODEST"),
                    QStringLiteral("TIPOTAREFA"), QStringLiteral("DATAHORAINICIO"), QStringLiteral("DATAHORAFIM"),
                    QStringLiteral("TITULOTAREFA"), QStringLiteral("INDICERECORRENCIATAREFA"),
                    QStringLiteral("INFORECORRENCIATAREFA"), QStringLiteral("CONCLUIDA")});
  const QDateTime hoje(Date(), QTime(0, 0));
  const QDateTime inicio = hoje.addYears(-3);
  const qint64 passo = inicio.secsTo(hoje) / qMax(1, compromissos - series);
  for (int i = 0; i < compromissos; ++i) {
    const bool serie = i < series;
    // Series start on a day of their own in the first year; single ones
    // follow one another up to yesterday.
    const QDateTime de = serie ? inicio.addDays(i).addSecs(8 * 3600 + (i % 10) * 3600)
                               : inicio.addSecs(qint64(i - series) * passo);
    g.SetAsInteger(0, 1);
    g.SetAsInteger(1, i + 1);
    g.SetAsInteger(2, 1);
    g.SetAsInteger(3, serie ? 1 : 0);
    g.SetAsDateTime(4, de);
    g.SetAsDateTime(5, de.addSecs(3600));
    g.SetAsString(6, QStringLiteral("Compromisso %1").arg(i + 1));
    g.SetAsInteger(7, -1);
    if (serie) {
      QString dias(7, QLatin1Char('0'));
      dias[de.date().dayOfWeek() - 1] = QLatin1Char('1');
      g.SetAsString(8, QStringLiteral("R1|W|1|%1|0|0|0|N").arg(dias));
    } else {
      g.Clear(8);
    }
    g.SetAsString(9, QStringLiteral("1"));
    g.Acrescentar();
  }
  g.Gravar();
  tr.Commit();
}

} // namespace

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
  montarAgenda(con, compromissos, series);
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
