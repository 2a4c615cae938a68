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
  const QDateTime inicio = hoje.addYears(-5);
  const qint64 passo = inicio.secsTo(hoje) / qMax(1, compromissos - series);
  for (int i = 0; i < compromissos; ++i) {
    const bool serie = i < series;
    // Series start on a day of their own in the first year; single ones
    // follow one another up to yesterday. Every other one is open.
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
    g.SetAsString(9, !serie && i % 2 ? QStringLiteral("1") : QStringLiteral("0"));
    g.Acrescentar();
  }
  g.Gravar();
  tr.Commit();
}

} // namespace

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
  montarAgenda(nDMConexao().nSQLConnection(), compromissos, series);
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
