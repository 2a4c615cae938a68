// Import of the fixed costs of one month from the accounting entries, timed
// as a job runs it (the process, no form), against the database's own
// fastest path with no framework in between: the entries query read whole
// through the database's client library (and the other reads the import
// needs: the costs and departments it maps the entries to, the last
// sequence of each cost), plus the resulting rows written
// with the SQLite library's prepared insert in one transaction, or COPY on
// PostgreSQL.
//   bench_importar_custo_fixo [entries=100000] [companies=200] [database]
// Every company has ten analytic costs (every account mapped) and two
// departments on cost centres 10 and 20; half the entries are debits, half
// credits, and every other entry is split over both cost centres. Works in a
// fresh SQLite file in a temporary folder, or in the database given (a
// connection text naming an empty PostgreSQL schema). Each time is the best
// of KIV_BENCH_VEZES runs (3 unless set), each on an emptied competence.
// Prints both times, their ratio, the statements the import sent (per 1,000
// rows written) and the table's checksum.
#include "nBCD_U.h"
#include "nBench_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMPowerParam_U.h"
#include "nDialogos_U.h"
#include "nEsquema_U.h"
#include "nGravadorLote_U.h"
#include "nResultadoBD_U.h"
#include "npqPowerParam_U.h"
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

constexpr int CONTAS = 10;
const QString SQL_CONFERIR = QStringLiteral("select COMPETCUSTO, CODIGOCUSTOESCRIT, SEQCUSTO, CODIGODPTOESCRIT, "
                                            "VALORCUSTO from CUSTOESCRITFIXO order by 1, 2, 3");
// The process's query of the entries, as the reference reads it.
const char *SQL_LANCAMENTOS =
    "select LC.CODIGOEMPRESA ,LC.CONTACTBDEB CONTA ,LC.VALORLCTOCTB ,LG.CODIGOCENTROCUSTO ,LG.VALORLCTOGER from "
    "LCTOCTB LC left join LCTOGER LG on LC.CODIGOEMPRESA = LG.CODIGOEMPRESA and LC.CHAVELCTOCTB = LG.CHAVELCTOCTB "
    "and LC.CONTACTBDEB = LG.CONTACTB where (LC.CONTACTBDEB is not null) and LC.DATALCTOCTB between $1 and $2 "
    "union all select LC.CODIGOEMPRESA ,LC.CONTACTBCRED CONTA ,LC.VALORLCTOCTB*-1 VALORLCTOGER "
    ",LG.CODIGOCENTROCUSTO ,LG.VALORLCTOGER * -1 VALORLCTOGER from LCTOCTB LC left join LCTOGER LG on "
    "LC.CODIGOEMPRESA = LG.CODIGOEMPRESA and LC.CHAVELCTOCTB = LG.CHAVELCTOCTB and LC.CONTACTBCRED = LG.CONTACTB "
    "where (LC.CONTACTBCRED is not null) and LC.DATALCTOCTB between $1 and $2";

// The other reads the import needs, as it sends them: the analytic costs
// mapped to accounts and the departments mapped to cost centres (what turns
// an entry into a cost row), and the last sequence of each cost in the
// competence ($1 the pattern's value for an analytic cost, then the
// competence).
const char *SQL_CUSTOS = "select CODIGOCUSTOESCRIT ,CODIGOEMPRESA ,CONTACTB from CUSTOESCRIT where TIPOCUSTOESCRIT = "
                         "$1 and CONTACTB is not null order by 2,3,1";
const char *SQL_DEPARTAMENTOS = "select CODIGODPTOESCRIT ,CODIGOEMPRESA ,CODIGOCENTROCUSTO from DEPARTAMENTOESCRIT "
                                "where CODIGOCENTROCUSTO is not null order by 2,3,1";
const char *SQL_SEQUENCIAS = "select CODIGOCUSTOESCRIT, max(SEQCUSTO) from CUSTOESCRITFIXO where COMPETCUSTO = $1 "
                             "group by CODIGOCUSTOESCRIT";

// What the reference reads goes here, so that reading it is not left out.
volatile qint64 GSoma = 0;

int CodigoCusto(int empresa, int conta) { return (empresa - 1) * CONTAS + conta + 1; }

// Companies, their costs and departments, and the entries of April 2025.
void montar(TnConexaoBD &con, int lancamentos, int empresas) {
  con.StartTransaction();
  {
    TnGravadorLote e(con, QStringLiteral("EMPRESA"), {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("NOMEEMPRESA")});
    TnGravadorLote c(con, QStringLiteral("CUSTOESCRIT"),
                     {QStringLiteral("CODIGOCUSTOESCRIT"), QStringLiteral("TIPOCUSTOESCRIT"),
                      QStringLiteral("CLASSIFCUSTOESCRIT"), QStringLiteral("DESCRCUSTOESCRIT"),
                      QStringLiteral("VALORCUSTO"), QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CONTACTB")});
    TnGravadorLote d(con, QStringLiteral("DEPARTAMENTOESCRIT"),
                     {QStringLiteral("CODIGODPTOESCRIT"), QStringLiteral("DESCRDPTOESCRIT"),
                      QStringLiteral("PERCENTUALRATEIO"), QStringLiteral("CODIGOEMPRESA"),
                      QStringLiteral("CODIGOCENTROCUSTO")});
    for (int emp = 1; emp <= empresas; ++emp) {
      e.SetAsInteger(0, emp);
      e.SetAsString(1, QStringLiteral("Empresa %1").arg(emp));
      e.Acrescentar();
      for (int a = 0; a < CONTAS; ++a) {
        c.SetAsInteger(0, CodigoCusto(emp, a));
        c.SetAsInteger(1, 2);
        c.SetAsString(2, QStringLiteral("%1.%2").arg(emp).arg(a));
        c.SetAsString(3, QStringLiteral("Custo %1").arg(a));
        c.SetAsInteger(4, 0);
        c.SetAsInteger(5, emp);
        c.SetAsInteger(6, 4000 + a);
        c.Acrescentar();
      }
      for (int k = 0; k < 2; ++k) {
        d.SetAsInteger(0, (emp - 1) * 2 + k + 1);
        d.SetAsString(1, QStringLiteral("Departamento %1").arg(k));
        d.SetAsInteger(2, 0);
        d.SetAsInteger(3, emp);
        d.SetAsInteger(4, 10 * (k + 1));
        d.Acrescentar();
      }
    }
    e.Gravar();
    c.Gravar();
    d.Gravar();
  }
  {
    TnGravadorLote l(con, QStringLiteral("LCTOCTB"),
                     {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CHAVELCTOCTB"), QStringLiteral("DATALCTOCTB"),
                      QStringLiteral("CONTACTBDEB"), QStringLiteral("CONTACTBCRED"), QStringLiteral("VALORLCTOCTB")});
    TnGravadorLote g(con, QStringLiteral("LCTOGER"),
                     {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CHAVELCTOCTB"), QStringLiteral("CONTACTB"),
                      QStringLiteral("CODIGOCENTROCUSTO"), QStringLiteral("VALORLCTOGER")});
    for (int i = 0; i < lancamentos; ++i) {
      const int emp = i % empresas + 1;
      const int chave = i / empresas + 1;
      const qint64 conta = 4000 + (i / 7) % CONTAS;
      const bool debito = i % 2 == 0;
      const TnBCD valor(1000 + (i % 997) * 2, 2);
      l.SetAsInteger(0, emp);
      l.SetAsInteger(1, chave);
      l.SetAsDate(2, QDate(2025, 4, 1 + i % 30));
      if (debito) {
        l.SetAsInteger(3, conta);
        l.Clear(4);
      } else {
        l.Clear(3);
        l.SetAsInteger(4, conta);
      }
      l.SetAsBCD(5, valor);
      l.Acrescentar();
      if ((i / 2) % 2 == 0) {
        const TnBCD metade((1000 + (i % 997) * 2) / 2, 2);
        for (int k = 1; k <= 2; ++k) {
          g.SetAsInteger(0, emp);
          g.SetAsInteger(1, chave);
          g.SetAsInteger(2, conta);
          g.SetAsInteger(3, 10 * k);
          g.SetAsBCD(4, metade);
          g.Acrescentar();
        }
      }
    }
    l.Gravar();
    g.Gravar();
  }
  con.Commit();
  con.AtualizarEstatisticas({QStringLiteral("LCTOCTB"), QStringLiteral("LCTOGER"), QStringLiteral("CUSTOESCRIT"),
                             QStringLiteral("DEPARTAMENTOESCRIT")});
}

TnExecucaoBench importar() {
  TnRespostasRoteiro roteiro(TnRespostasRoteiro::TnSemResposta::UsarPadrao);
  return nExecutarProcessoBench(QStringLiteral("TnKivDPImportarCustoEscritFixo"), [](TnDMPowerParam &p) {
    p.npqPowerParam()->SetValues(QStringLiteral("pCompet"), QStringLiteral("04/2025"));
    p.npqPowerParam()->SetValues(QStringLiteral("pDataIni"), QStringLiteral("01/04/2025"));
    p.npqPowerParam()->SetValues(QStringLiteral("pDataFim"), QStringLiteral("30/04/2025"));
  });
}

struct TnFixo {
  int Custo, Seq;
  QVariant Dpto;
  QByteArray Valor;
};

// The rows the import wrote, to write again as the reference.
QList<TnFixo> lerFixos(TnConexaoBD &con) {
  QList<TnFixo> l;
  const TnResultadoBD r = con.Consultar(
      QStringLiteral("select CODIGOCUSTOESCRIT, SEQCUSTO, CODIGODPTOESCRIT, VALORCUSTO from CUSTOESCRITFIXO"));
  for (const TnRegistro &x : r.Linhas)
    l.append({x[0].toInt(), x[1].toInt(), x[2], TnBCD::DeVariant(x[3], 2).ToString().toLatin1()});
  return l;
}

// The other reads, on a connection of the client library (once untimed
// first: the fresh connection's caches warm for them, as the program's are).
template <class C>
void lerOutras(C *c) {
  nLerCruBench(c, SQL_CUSTOS, {"2"});
  nLerCruBench(c, SQL_DEPARTAMENTOS);
  nLerCruBench(c, SQL_SEQUENCIAS, {"2025-04-01"});
}

// The entries query read whole through the client library, then the
// mappings and the last sequences; the time and the entries' rows.
qint64 lerSQLite(const TnConfigConexao &cfg, qint64 &linhas) {
  sqlite3 *db = nAbrirSQLite(cfg);
  lerOutras(db);
  QByteArray sql(SQL_LANCAMENTOS);
  sql.replace("$1", "?1").replace("$2", "?2");
  QElapsedTimer relogio;
  relogio.start();
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
    nFalharBench(QString::fromUtf8(sqlite3_errmsg(db)));
  sqlite3_bind_text(st, 1, "2025-04-01", -1, SQLITE_STATIC);
  sqlite3_bind_text(st, 2, "2025-04-30", -1, SQLITE_STATIC);
  linhas = 0;
  qint64 soma = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < 5; ++c)
      soma += sqlite3_column_type(st, c) == SQLITE_NULL ? 0 : sqlite3_column_bytes(st, c);
    ++linhas;
  }
  sqlite3_finalize(st);
  lerOutras(db);
  const qint64 ms = relogio.elapsed();
  sqlite3_close(db);
  GSoma = soma;
  return ms;
}

qint64 lerPostgreSQL(const TnConfigConexao &cfg, qint64 &linhas) {
  PGconn *pg = nAbrirPostgreSQL(cfg);
  lerOutras(pg);
  QElapsedTimer relogio;
  relogio.start();
  const char *valores[2] = {"2025-04-01", "2025-04-30"};
  PGresult *r = PQexecParams(pg, SQL_LANCAMENTOS, 2, nullptr, valores, nullptr, nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK)
    nFalharBench(QString::fromUtf8(PQerrorMessage(pg)));
  linhas = PQntuples(r);
  qint64 soma = 0;
  for (int i = 0; i < linhas; ++i)
    for (int c = 0; c < 5; ++c)
      soma += PQgetlength(r, i, c);
  PQclear(r);
  lerOutras(pg);
  const qint64 ms = relogio.elapsed();
  PQfinish(pg);
  GSoma = soma;
  return ms;
}

qint64 gravarReferencia(const TnConfigConexao &cfg, const QList<TnFixo> &fixos) {
  if (cfg.Tipo == SQLite)
    return nInserirSQLite(cfg,
                          "insert into CUSTOESCRITFIXO (COMPETCUSTO, CODIGOCUSTOESCRIT, SEQCUSTO, CODIGODPTOESCRIT, "
                          "VALORCUSTO) values ('2025-04-01', ?1, ?2, ?3, ?4)",
                          int(fixos.size()), [&](sqlite3_stmt *st, int i) {
                            const TnFixo &x = fixos[i];
                            sqlite3_bind_int64(st, 1, x.Custo);
                            sqlite3_bind_int64(st, 2, x.Seq);
                            if (x.Dpto.isNull())
                              sqlite3_bind_null(st, 3);
                            else
                              sqlite3_bind_int64(st, 3, x.Dpto.toInt());
                            sqlite3_bind_text(st, 4, x.Valor.constData(), int(x.Valor.size()), SQLITE_STATIC);
                          });
  QByteArray dados;
  for (const TnFixo &x : fixos)
    dados += "2025-04-01\t" + QByteArray::number(x.Custo) + '\t' + QByteArray::number(x.Seq) + '\t' +
             (x.Dpto.isNull() ? QByteArray("\\N") : QByteArray::number(x.Dpto.toInt())) + '\t' + x.Valor + '\n';
  return nCopiarPostgreSQL(cfg,
                           "COPY CUSTOESCRITFIXO (COMPETCUSTO, CODIGOCUSTOESCRIT, SEQCUSTO, CODIGODPTOESCRIT, "
                           "VALORCUSTO) FROM STDIN",
                           dados);
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int lancamentos = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int empresas = argc > 2 ? std::atoi(argv[2]) : 200;
  QTemporaryDir dir;
  const TnConfigConexao cfg = nBancoBench(argc > 3 ? argv[3] : nullptr, dir);
  const bool sqlite = cfg.Tipo == SQLite;
  nDMConexao().Conectar(cfg);
  nConverterBanco();
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  montar(con, lancamentos, empresas);

  auto esvaziar = [&] {
    con.Executar(sqlite ? QStringLiteral("delete from CUSTOESCRITFIXO") : QStringLiteral("truncate table CUSTOESCRITFIXO"));
    if (sqlite)
      con.Executar(QStringLiteral("vacuum"));
  };
  // A first run gives the rows the reference writes.
  const TnExecucaoBench primeira = importar();
  if (primeira.Erros != 0)
    nFalharBench(primeira.Linhas.join(u'\n'));
  const QList<TnFixo> fixos = lerFixos(con);
  const int vezes = nVezesBench();
  qint64 msReferencia = -1, msLeitura = 0, lidas = 0;
  TnExecucaoBench melhor;
  QString soma;
  for (int v = 0; v < vezes; ++v) {
    esvaziar();
    const qint64 leitura = sqlite ? lerSQLite(cfg, lidas) : lerPostgreSQL(cfg, lidas);
    const qint64 ms = leitura + gravarReferencia(cfg, fixos);
    const QString somaRef = nSomaConferencia(con, SQL_CONFERIR);
    if (msReferencia < 0 || ms < msReferencia) {
      msReferencia = ms;
      msLeitura = leitura;
    }
    esvaziar();
    const TnExecucaoBench e = importar();
    soma = nSomaConferencia(con, SQL_CONFERIR);
    if (soma != somaRef || e.Erros != 0)
      nFalharBench(QStringLiteral("a importação não gravou as mesmas linhas que a referência"));
    if (qEnvironmentVariableIsSet("KIV_BENCH_DETALHE"))
      std::fprintf(stderr, "  vez %d: referência %lld ms (leitura %lld), importação %lld ms\n", v + 1, (long long)ms,
                   (long long)leitura, (long long)e.Ms);
    if (v == 0 || e.Ms < melhor.Ms)
      melhor = e;
  }
  const double razao = msReferencia > 0 ? double(melhor.Ms) / double(msReferencia) : 0.0;
  std::printf("%s: importação %lld ms; leitura crua + %s %lld ms (leitura %lld); razão %.2f; comandos %lld (%.2f por "
              "1.000 linhas); %lld linhas gravadas de %lld lidas\n",
              sqlite ? "SQLite" : "PostgreSQL", (long long)melhor.Ms,
              sqlite ? "inserção preparada da API C numa transação" : "COPY numa transação",
              (long long)msReferencia, (long long)msLeitura, razao, (long long)melhor.Comandos,
              double(melhor.Comandos) * 1000.0 / double(qMax<qsizetype>(1, fixos.size())), (long long)fixos.size(),
              (long long)lidas);
  std::printf("  %d lançamentos de 04/2025, %d empresas, metade rateada em dois centros de custo; melhor de %d vezes; "
              "soma de conferência %s\n",
              lancamentos, empresas, vezes, qUtf8Printable(soma));
  nResultadoBench("Importação de custos fixos", cfg, lancamentos, double(melhor.Ms), double(msReferencia),
                  sqlite ? "raw read + sqlite3 prepared insert" : "raw read + COPY");
  nDMConexao().Desconectar();
  return 0;
}
