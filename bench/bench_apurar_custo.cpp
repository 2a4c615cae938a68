// The cost computation by time of use ("Apurar Custos por Tempo") over a
// year, timed as a job runs it (the process, no form), against the
// database's own client doing only the writing it must do: a raw delete of
// the period's rows plus a raw insert of the same rows (the SQLite
// library's prepared insert in one transaction, or COPY on PostgreSQL).
//   bench_apurar_custo [companies=2000] [months=12] [database]
// The report is a stand-in registered here that prints a company line and
// a total line per company for each month without computing anything, so
// that its arithmetic is not what is measured. The table holds the period's
// rows before every run, so the delete does real work. Works in a fresh
// SQLite file in a temporary folder, or in the database given (a connection
// text naming an empty PostgreSQL schema). Each time is the best of
// KIV_BENCH_VEZES runs (3 unless set). Prints both times, their ratio, the
// statements the run sent and the table's checksum (the same after the
// reference and after the run).
#include "nBench_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMPowerParam_U.h"
#include "nDMRelatorio_U.h"
#include "nEsquema_U.h"
#include "nRegistro_U.h"
#include "npqPowerParam_U.h"
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

const QString SQL_CONFERIR = QStringLiteral(
    "select CODIGOEMPRESA, DATAUSO, TEMPOUSO, CUSTOFIXO, CUSTOFIXOMARGEM from TOTALCUSTO order by 1, 2");

int GEmpresas = 2000;

// The parts of one month, made once: the run only prints them.
const QList<TnParteRelatorio> &partes() {
  static const QList<TnParteRelatorio> p = [] {
    QList<TnParteRelatorio> l;
    for (int e = 1; e <= GEmpresas; ++e) {
      l.append({8, {{QStringLiteral("RD01"), QStringLiteral("%1 - EMPRESA %2").arg(e, 4, 10, QLatin1Char('0')).arg(e)}}, {}});
      l.append({16,
                {{QStringLiteral("RD83"), QStringLiteral("Total: ")},
                 {QStringLiteral("RD84"), QStringLiteral("01:30")},
                 {QStringLiteral("RD81"), QStringLiteral("1.234,56")},
                 {QStringLiteral("RD82"), QStringLiteral("1.358,02")}},
                {}});
    }
    return l;
  }();
  return p;
}

class TnKivRRBenchCusto : public TnDMRelatorio {
public:
  TnKivRRBenchCusto() {
    npqPowerParam()->SetCaption(QStringLiteral("Custos (bench)"));
    npqPowerParam()->Add(QStringLiteral("PCOMPET")).SetDicionario(QStringLiteral("DICDATAMESANO"));
  }
  static TnTipoObjeto PegarTipoObjeto() { return ntoRelatorio; }
  void Executar() override {
    TnDMRelatorio::Executar();
    for (const TnParteRelatorio &p : partes())
      Imprimir(p);
  }
};
const QString RELATORIO = QStringLiteral("nKivRRAnaliseCustoTempo");

const char *const DELETE_PERIODO = "delete from TOTALCUSTO where DATAUSO between '2024-01-01' and '2024-12-31'";

qint64 referenciaSQLite(const TnConfigConexao &cfg, int meses) {
  sqlite3 *db = nAbrirSQLite(cfg);
  QElapsedTimer relogio;
  relogio.start();
  nExecutarSQLite(db, "BEGIN");
  nExecutarSQLite(db, DELETE_PERIODO);
  nExecutarSQLite(db, "COMMIT");
  const qint64 msDelete = relogio.elapsed();
  sqlite3_close(db);
  return msDelete + nInserirSQLite(cfg,
                                   "insert into TOTALCUSTO (CODIGOEMPRESA, DATAUSO, TEMPOUSO, CUSTOFIXO, "
                                   "CUSTOFIXOMARGEM) values (?1, ?2, 5400, '1234.56', '1358.02')",
                                   GEmpresas * meses, [&](sqlite3_stmt *st, int i) {
                                     const QByteArray mes =
                                         QDate(2024, 1 + i / GEmpresas, 1).toString(Qt::ISODate).toLatin1();
                                     sqlite3_bind_int64(st, 1, 1 + i % GEmpresas);
                                     sqlite3_bind_text(st, 2, mes.constData(), int(mes.size()), SQLITE_TRANSIENT);
                                   });
}

qint64 referenciaPostgreSQL(const TnConfigConexao &cfg, int meses) {
  pg_conn *pg = nAbrirPostgreSQL(cfg);
  QElapsedTimer relogio;
  relogio.start();
  nExecutarPg(pg, "BEGIN");
  nExecutarPg(pg, DELETE_PERIODO);
  nExecutarPg(pg, "COMMIT");
  const qint64 msDelete = relogio.elapsed();
  PQfinish(pg);
  QByteArray dados;
  for (int m = 1; m <= meses; ++m) {
    const QByteArray mes = QDate(2024, m, 1).toString(Qt::ISODate).toLatin1();
    for (int e = 1; e <= GEmpresas; ++e)
      dados += QByteArray::number(e) + '\t' + mes + "\t5400\t1234.56\t1358.02\n";
  }
  return msDelete +
         nCopiarPostgreSQL(cfg, "COPY TOTALCUSTO (CODIGOEMPRESA, DATAUSO, TEMPOUSO, CUSTOFIXO, CUSTOFIXOMARGEM) FROM STDIN",
                           dados);
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  GEmpresas = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int meses = qBound(1, argc > 2 ? std::atoi(argv[2]) : 12, 12);
  QTemporaryDir dir;
  const TnConfigConexao cfg = nBancoBench(argc > 3 ? argv[3] : nullptr, dir);
  const bool sqlite = cfg.Tipo == SQLite;
  nDMConexao().Conectar(cfg);
  nConverterBanco();
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  {
    TnTransacao tr(con);
    for (int e = 1; e <= GEmpresas; ++e)
      con.Executar(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (:c, :n)"),
                   QVariantList{e, QStringLiteral("EMPRESA %1").arg(e)});
    tr.Commit();
  }
  nDMConexao().DefinirUsuario(1, QStringLiteral("B"), true);
  // This stand-in in place of whatever the libraries registered.
  nUnRegisterClass(RELATORIO);
  nRegisterClass(nClasse<TnKivRRBenchCusto>(RELATORIO));
  const QString fim = QStringLiteral("%1/2024").arg(meses, 2, 10, QLatin1Char('0'));
  // The period's rows, there before the first reference.
  if (sqlite)
    referenciaSQLite(cfg, meses);
  else
    referenciaPostgreSQL(cfg, meses);

  const int vezes =
      qEnvironmentVariableIsSet("KIV_BENCH_VEZES") ? qMax(1, qEnvironmentVariableIntValue("KIV_BENCH_VEZES")) : 3;
  qint64 msReferencia = -1;
  TnExecucaoBench melhor;
  QString soma;
  for (int v = 0; v < vezes; ++v) {
    const qint64 ms = sqlite ? referenciaSQLite(cfg, meses) : referenciaPostgreSQL(cfg, meses);
    const QString somaRef = nSomaConferencia(con, SQL_CONFERIR);
    if (msReferencia < 0 || ms < msReferencia)
      msReferencia = ms;
    const TnExecucaoBench e =
        nExecutarProcessoBench(QStringLiteral("TnKivDPApurarCusto"), [&fim](TnDMPowerParam &p) {
          p.npqPowerParam()->SetValues(QStringLiteral("pDataInicial"), QStringLiteral("01/2024"));
          p.npqPowerParam()->SetValues(QStringLiteral("pDataFinal"), fim);
          p.npqPowerParam()->SetValues(QStringLiteral("pRateioHoras"), QStringLiteral("1"));
        });
    soma = nSomaConferencia(con, SQL_CONFERIR);
    if (soma != somaRef || e.Erros != 0)
      nFalharBench(QStringLiteral("a apuração não gravou as mesmas linhas que a referência"));
    if (qEnvironmentVariableIsSet("KIV_BENCH_DETALHE"))
      std::fprintf(stderr, "  vez %d: referência %lld ms, apuração %lld ms\n", v + 1, (long long)ms, (long long)e.Ms);
    if (v == 0 || e.Ms < melhor.Ms)
      melhor = e;
  }
  const double razao = msReferencia > 0 ? double(melhor.Ms) / double(msReferencia) : 0.0;
  const qint64 linhas = qint64(GEmpresas) * meses;
  std::printf("%s: apuração %lld ms; exclusão + %s %lld ms; razão %.2f; comandos %lld; %lld linhas\n",
              sqlite ? "SQLite" : "PostgreSQL", (long long)melhor.Ms,
              sqlite ? "inserção preparada da API C" : "COPY", (long long)msReferencia, razao,
              (long long)melhor.Comandos, (long long)linhas);
  std::printf("  %d empresas x %d meses de 2024, tabela com as linhas do período; melhor de %d vezes; soma de "
              "conferência %s\n",
              GEmpresas, meses, vezes, qUtf8Printable(soma));
  nDMConexao().Desconectar();
  return 0;
}
