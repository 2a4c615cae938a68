// The agenda's reminder question (PodeAvisarAgenda) for a user with many
// appointments: the user's rows that can show today read (today's single
// ones, every pattern of a series and every exception row), the day's
// appointments expanded (single ones and the occurrences of series without
// end) and walked.
//   bench_agenda_avisos [appointments=20000] [series=200] [database]
// The appointments are one-hour single ones spread over the three years
// before today, plus weekly series without end that started in those years.
// Works in a fresh SQLite file in a temporary folder, or in the database
// given (a connection text naming an empty PostgreSQL schema). Set against
// the database's own client doing the same work in plain C++: the same rows
// read by the same statement (on SQLite the time bounds compared by the
// program's collation, as the program's statement compares them), on one
// connection kept open as the program's is, the day's appointments computed
// from them (the series' occurrences from their rules, their exception rows
// applied) and walked for the same answer, which is checked against the
// program's. The two take turns; each time is the best of KIV_BENCH_VEZES
// runs (5 unless set); KIV_BENCH_DETALHE=1 shows every run,
// KIV_BENCH_PARTES=1 first times the program's parts once (reading the rows,
// making the appointments, expanding the day).
#include "nBenchAgenda_U.h"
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
#include "nResultadoBD_U.h"
#include "nSchedulerDBStorage_U.h"
#include "nDataSet_U.h"
#include "nCriarDM_U.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <libpq-fe.h>
#include <sqlite3.h>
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
  // Today's window, as the question reads it.
  const QDateTime de(Date(), QTime(0, 0)), ate(Date().addDays(1), QTime(0, 0));
  const auto parametros = [&] {
    TnParams params;
    params.Add(QStringLiteral("pCodigoUsuario")).SetAsInteger(1);
    params.Add(QStringLiteral("pDe")).SetAsDateTime(de);
    params.Add(QStringLiteral("pAte")).SetAsDateTime(ate);
    return params;
  };
  const qint64 esperadas = nAbrir(con, SelectAgendaUsuario(), parametros())->RecordCount();
  const TnPtrDM<TnKivDMAgendaUsuario> dm = nComoDM<TnKivDMAgendaUsuario>(CriarDM(QStringLiteral("TnKivDMAgendaUsuario")));
  if (!dm)
    nFalharBench(QStringLiteral("a classe TnKivDMAgendaUsuario não está registrada"));
  if (qEnvironmentVariableIntValue("KIV_BENCH_PARTES") == 1) {
    QElapsedTimer t;
    t.start();
    const TnResultadoBD linhas = con.Consultar(SelectAgendaUsuario(), parametros());
    std::printf("  leitura: %.3f ms\n", double(t.nsecsElapsed()) / 1e6);
    t.restart();
    TnSchedulerDBStorage storage;
    nKivConfigurarStorageAgenda(storage);
    const QList<TnSchedulerEvent> eventos = storage.EventosDe(linhas);
    std::printf("  carga: %.3f ms\n", double(t.nsecsElapsed()) / 1e6);
    t.restart();
    const QDateTime hoje(Date(), QTime(0, 0), Qt::UTC);
    const size_t n = nExpandidos(eventos, hoje, hoje.addDays(1)).size();
    std::printf("  expansao: %.3f ms (%zu)\n", double(t.nsecsElapsed()) / 1e6, n);
  }
  // The question and the database's client reading the same rows take
  // turns.
  double melhor = -1, melhorLeitura = -1;
  bool resposta = false;
  const bool sqlite = cfg.Tipo == SQLite;
  const QString colacao = sqlite ? QStringLiteral(" COLLATE KIVDATAHORA") : QString();
  const QByteArray sqlCru = SelectAgendaUsuario()
                                .replace(QStringLiteral(":pCodigoUsuario"), QStringLiteral("$1"))
                                .replace(QStringLiteral(":pDe"), QStringLiteral("$2") + colacao)
                                .replace(QStringLiteral(":pAte"), QStringLiteral("$3") + colacao)
                                .toUtf8();
  const QString formato = QStringLiteral("yyyy-MM-dd HH:mm:ss");
  const QList<QByteArray> valores{QByteArrayLiteral("1"), de.toString(formato).toLatin1(),
                                  ate.toString(formato).toLatin1()};
  sqlite3 *db = sqlite ? nAbrirSQLite(cfg) : nullptr;
  pg_conn *pg = sqlite ? nullptr : nAbrirPostgreSQL(cfg);
  // The reference's answer: the start of the last open appointment of today
  // that has started (none: no reminder).
  bool respostaCru = false;
  const auto lerCru = [&](qint64 *lidas) {
    using namespace nbench_agenda;
    QElapsedTimer t;
    t.start();
    {
      std::vector<TnLinhaCrua> linhas;
      if (db)
        lerAgenda(db, sqlCru, valores, linhas);
      else
        lerAgenda(pg, sqlCru, valores, linhas);
      const qint64 agora = agoraMs(Now());
      const qint64 hoje = diaDoMs(agora) * MS_DIA;
      qint64 ultimo = -1;
      for (const TnLinhaLista &e : expandir(linhas, hoje, hoje + MS_DIA)) {
        if (e.Inicio > agora)
          break;
        if (e.Origem->Concluida == "0")
          ultimo = e.Inicio;
      }
      respostaCru = ultimo >= 0;
      if (lidas)
        *lidas = qint64(linhas.size());
    }
    return double(t.nsecsElapsed()) / 1e6;
  };
  lerCru(nullptr); // the client's caches loaded, as the program's are
  for (int v = 0; v < vezes; ++v) {
    QElapsedTimer t;
    t.start();
    resposta = dm->PodeAvisarAgenda();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    qint64 lidas = 0;
    const double leitura = lerCru(&lidas);
    if (lidas != esperadas)
      nFalharBench(QStringLiteral("a leitura direta leu %1 compromissos de %2").arg(lidas).arg(esperadas));
    if (respostaCru != resposta)
      nFalharBench(QStringLiteral("a referência respondeu de outro modo que o programa"));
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
  std::printf("%s: PodeAvisarAgenda com %d compromissos (%d séries semanais sem fim): %.2f ms (resposta %s); leitura "
              "das mesmas %lld linhas pelo cliente do banco, com a mesma resposta, %.2f ms\n",
              sqlite ? "SQLite" : "PostgreSQL", compromissos, series, melhor, resposta ? "sim" : "não",
              static_cast<long long>(esperadas), melhorLeitura);
  nResultadoBench("Pergunta dos avisos da agenda", cfg, compromissos, melhor, melhorLeitura,
                  sqlite ? "sqlite3 read + same answer in C++" : "libpq read + same answer in C++");
  return 0;
}
