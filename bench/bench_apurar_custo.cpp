// The cost computation by time of use ("Apurar Custos por Tempo") over a
// year, timed as a job runs it (the process and its real report, no form),
// against the database's own client doing the reading and writing the
// computation needs: for each month the time of use per company (the
// report's grouped query) and what the month's fixed total needs (the
// fixed costs by cost and department, as the cost analysis reads them, and
// once for the period the departments and allocation rows that split them)
// read whole, then the
// period's rows deleted and the same rows written (the SQLite library's
// prepared insert, or COPY on PostgreSQL), in one transaction.
//   bench_apurar_custo [companies=2000] [months=12] [database]
// Every company has five time-of-use rows a month, its module appointments
// and a third of them a profit margin; ten fixed costs a month, without
// department, spread over the one department. The table
// holds the period's rows before every run, so the delete does real work.
// Works in a fresh SQLite file in a temporary folder, or in the database
// given (a connection text naming an empty PostgreSQL schema). Each time is
// the best of KIV_BENCH_VEZES runs (3 unless set), the two taking turns.
// Prints both times, their ratio, the statements the run sent and the
// table's checksum (the same after the reference and after the run), and
// checks that each month's shares add up to its fixed cost.
#include "nBench_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMPowerParam_U.h"
#include "nEsquema_U.h"
#include "nGravadorLote_U.h"
#include "nRegistro_U.h"
#include "nResultadoBD_U.h"
#include "npqPowerParam_U.h"
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

const QString SQL_CONFERIR = QStringLiteral(
    "select CODIGOEMPRESA, DATAUSO, TEMPOUSO, CUSTOFIXO, CUSTOFIXOMARGEM from TOTALCUSTO order by 1, 2");
constexpr int CUSTOS = 10;
constexpr int DIAS = 5;

// The report's query of a month's time of use per company.
const char *const SQL_TEMPO =
    "select T.CODIGOEMPRESA, E.CODIGOEMPRESA, E.NOMEEMPRESA, C.MARGEMLUCRO, sum(T.TEMPOUSO) from TEMPOUSO T "
    "left join EMPRESA E on E.CODIGOEMPRESA = T.CODIGOEMPRESA left join CFGEMPRESAKIV C on C.CODIGOEMPRESA = "
    "T.CODIGOEMPRESA where T.DATAUSO between $1 and $2 group by T.CODIGOEMPRESA, E.CODIGOEMPRESA, "
    "E.NOMEEMPRESA, C.MARGEMLUCRO order by T.CODIGOEMPRESA";
// What the month's fixed total needs: the departments and the allocation
// rows (the split of a cost without department) and the month's fixed
// costs by cost and department, as the cost analysis reads them (on SQLite
// the decimal sum by the program's exact sum, as its statement has it).
const char *const SQL_DEPARTAMENTOS =
    "select CODIGODPTOESCRIT, DESCRDPTOESCRIT, PERCENTUALRATEIO from DEPARTAMENTOESCRIT order by CODIGODPTOESCRIT";
const char *const SQL_RATEIOS =
    "select C.CODIGOCUSTOESCRIT, CE.DESCRCUSTOESCRIT, C.CODIGODPTOESCRIT, C.PERCENTUALRATEIO from CUSTOESCRITDEPART C "
    "join CUSTOESCRIT CE on (C.CODIGOCUSTOESCRIT = CE.CODIGOCUSTOESCRIT) order by C.CODIGOCUSTOESCRIT, "
    "C.CODIGODPTOESCRIT";
const char *const SQL_FIXO_PG =
    "select CF.CODIGOCUSTOESCRIT, CF.CODIGODPTOESCRIT, Sum(CF.VALORCUSTO) VALORCUSTO from CUSTOESCRITFIXO CF join "
    "CUSTOESCRIT CU on CF.CODIGOCUSTOESCRIT = CU.CODIGOCUSTOESCRIT where COMPETCUSTO = $1 group by "
    "CF.CODIGOCUSTOESCRIT, CF.CODIGODPTOESCRIT order by CF.CODIGOCUSTOESCRIT, CF.CODIGODPTOESCRIT";
const char *const SQL_FIXO_SQLITE =
    "select CF.CODIGOCUSTOESCRIT, CF.CODIGODPTOESCRIT, kivsoma(CF.VALORCUSTO) VALORCUSTO from CUSTOESCRITFIXO CF join "
    "CUSTOESCRIT CU on CF.CODIGOCUSTOESCRIT = CU.CODIGOCUSTOESCRIT where COMPETCUSTO = $1 group by "
    "CF.CODIGOCUSTOESCRIT, CF.CODIGODPTOESCRIT order by CF.CODIGOCUSTOESCRIT, CF.CODIGODPTOESCRIT";

void montar(TnConexaoBD &con, int empresas, int meses) {
  con.Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO) values (1, 'B')"));
  nDMConexao().DefinirUsuario(1, QStringLiteral("B"), true);
  TnTransacao tr(con);
  TnGravadorLote e(con, QStringLiteral("EMPRESA"), {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("NOMEEMPRESA")});
  TnGravadorLote m(con, QStringLiteral("CFGEMPRESAKIV"), {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("MARGEMLUCRO"),
                                                                     QStringLiteral("COMPLEXIDADE")});
  TnGravadorLote t(con, QStringLiteral("TEMPOUSO"),
                   {QStringLiteral("DATAUSO"), QStringLiteral("CODIGOUSUARIO"), QStringLiteral("CODIGOEMPRESA"),
                    QStringLiteral("CODIGOATIVIDADE"), QStringLiteral("ORIGEMDADO"), QStringLiteral("TEMPOUSO")});
  for (int c = 1; c <= empresas; ++c) {
    e.SetAsInteger(0, c);
    e.SetAsString(1, QStringLiteral("EMPRESA %1").arg(c));
    e.Acrescentar();
    if (c % 3 == 0) {
      m.SetAsInteger(0, c);
      m.SetAsInteger(1, 10 + c % 20);
      m.SetAsInteger(2, 1);
      m.Acrescentar();
    }
  }
  e.Gravar();
  m.Gravar();
  for (int mes = 1; mes <= meses; ++mes)
    for (int c = 1; c <= empresas; ++c)
      for (int d = 1; d <= DIAS; ++d) {
        t.SetAsDate(0, QDate(2024, mes, d));
        t.SetAsInteger(1, 1);
        t.SetAsInteger(2, c);
        t.SetAsInteger(3, 1);
        t.SetAsInteger(4, 1);
        t.SetAsInteger(5, 600 + (c * 7 + d * 13 + mes) % 3600);
        t.Acrescentar();
      }
  t.Gravar();
  // One department takes the fixed costs; every company has its month's
  // appointments in the department's module.
  con.Executar(QStringLiteral("insert into DEPARTAMENTOESCRIT (CODIGODPTOESCRIT, DESCRDPTOESCRIT, PERCENTUALRATEIO, "
                              "CODIGOMODULO) values (1, 'Contábil', 100, 2)"));
  TnGravadorLote a(con, QStringLiteral("CONTROLEMODULO"),
                   {QStringLiteral("COMPETCONTROLE"), QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOMODULO"),
                    QStringLiteral("QTDADEDIGIT"), QStringLiteral("QTDADEIMPORT"), QStringLiteral("QTDADEAUTOM")});
  for (int mes = 1; mes <= meses; ++mes)
    for (int c = 1; c <= empresas; ++c) {
      a.SetAsDate(0, QDate(2024, mes, 1));
      a.SetAsInteger(1, c);
      a.SetAsInteger(2, 2);
      a.SetAsInteger(3, 1 + (c * 11 + mes) % 50);
      a.SetAsInteger(4, 0);
      a.SetAsInteger(5, 0);
      a.Acrescentar();
    }
  a.Gravar();
  for (int k = 1; k <= CUSTOS; ++k)
    con.Executar(QStringLiteral("insert into CUSTOESCRIT (CODIGOCUSTOESCRIT, TIPOCUSTOESCRIT, CLASSIFCUSTOESCRIT, "
                                "DESCRCUSTOESCRIT, VALORCUSTO) values (:c, 2, :k, :d, 0)"),
                 QVariantList{k, QStringLiteral("1.%1").arg(k, 2, 10, QLatin1Char('0')), QStringLiteral("Custo %1").arg(k)});
  TnGravadorLote f(con, QStringLiteral("CUSTOESCRITFIXO"),
                   {QStringLiteral("COMPETCUSTO"), QStringLiteral("CODIGOCUSTOESCRIT"), QStringLiteral("SEQCUSTO"),
                    QStringLiteral("VALORCUSTO")});
  for (int mes = 1; mes <= meses; ++mes)
    for (int k = 1; k <= CUSTOS; ++k) {
      f.SetAsDate(0, QDate(2024, mes, 1));
      f.SetAsInteger(1, k);
      f.SetAsInteger(2, 1);
      f.SetAsInteger(3, 1000 + k * 37 + mes);
      f.Acrescentar();
    }
  f.Gravar();
  tr.Commit();
  con.Executar(QStringLiteral("analyze"));
}

// The rows the computation writes, as the database's client writes them.
struct TnTotal {
  int Empresa;
  QByteArray Mes, Tempo, Fixo, Margem;
};

QList<TnTotal> lerTotais(TnConexaoBD &con) {
  QList<TnTotal> l;
  for (const TnRegistro &r : con.Consultar(SQL_CONFERIR).Linhas)
    l.append({r[0].toInt(), r[1].toDate().toString(Qt::ISODate).toLatin1(), r[2].toString().toLatin1(),
              r[3].toString().toLatin1(), r[4].toString().toLatin1()});
  return l;
}

// Each month's rows read by the client; the sum of the fixed costs read, by
// month, in `fixos`.
double lerMeses(const TnConfigConexao &cfg, int meses, QList<double> *fixos = nullptr) {
  // One client connection for every month's reads, as the program has one.
  sqlite3 *db = cfg.Tipo == SQLite ? nAbrirSQLite(cfg) : nullptr;
  pg_conn *pg = cfg.Tipo == SQLite ? nullptr : nAbrirPostgreSQL(cfg);
  // The first month read once untimed: the fresh connection's caches loaded.
  const QByteArray ini1 = "2024-01-01", fim1 = "2024-01-31";
  const char *const fixo = db ? SQL_FIXO_SQLITE : SQL_FIXO_PG;
  const auto ler = [&](const char *sql, const QList<QByteArray> &valores) {
    return db ? nLerCruBench(db, sql, valores) : nLerCruBench(pg, sql, valores);
  };
  ler(SQL_TEMPO, {ini1, fim1}), ler(fixo, {ini1}), ler(SQL_DEPARTAMENTOS, {}), ler(SQL_RATEIOS, {});
  // The departments and allocation rows once for the whole period.
  double ms = ler(SQL_DEPARTAMENTOS, {}) + ler(SQL_RATEIOS, {});
  for (int mes = 1; mes <= meses; ++mes) {
    const QDate de(2024, mes, 1);
    const QByteArray ini = de.toString(Qt::ISODate).toLatin1(),
                     fim = de.addMonths(1).addDays(-1).toString(Qt::ISODate).toLatin1();
    ms += ler(SQL_TEMPO, {ini, fim});
    ms += ler(fixo, {ini});
  }
  if (db)
    sqlite3_close(db);
  if (pg)
    PQfinish(pg);
  if (fixos)
    for (int mes = 1; mes <= meses; ++mes) {
      double soma = 0;
      for (int k = 1; k <= CUSTOS; ++k)
        soma += 1000 + k * 37 + mes;
      fixos->append(soma);
    }
  return ms;
}

const char *const DELETE_PERIODO = "delete from TOTALCUSTO where DATAUSO between '2024-01-01' and '2024-12-31'";

qint64 gravar(const TnConfigConexao &cfg, const QList<TnTotal> &totais) {
  if (cfg.Tipo == SQLite)
    return nInserirSQLite(cfg,
                          "insert into TOTALCUSTO (CODIGOEMPRESA, DATAUSO, TEMPOUSO, CUSTOFIXO, CUSTOFIXOMARGEM) "
                          "values (?1, ?2, ?3, ?4, ?5)",
                          int(totais.size()),
                          [&](sqlite3_stmt *st, int i) {
                            const TnTotal &x = totais[i];
                            sqlite3_bind_int64(st, 1, x.Empresa);
                            sqlite3_bind_text(st, 2, x.Mes.constData(), int(x.Mes.size()), SQLITE_STATIC);
                            sqlite3_bind_int64(st, 3, x.Tempo.toLongLong());
                            sqlite3_bind_text(st, 4, x.Fixo.constData(), int(x.Fixo.size()), SQLITE_STATIC);
                            sqlite3_bind_text(st, 5, x.Margem.constData(), int(x.Margem.size()), SQLITE_STATIC);
                          },
                          DELETE_PERIODO);
  QByteArray dados;
  for (const TnTotal &x : totais)
    dados += QByteArray::number(x.Empresa) + '\t' + x.Mes + '\t' + x.Tempo + '\t' + x.Fixo + '\t' + x.Margem + '\n';
  return nCopiarPostgreSQL(cfg, "COPY TOTALCUSTO (CODIGOEMPRESA, DATAUSO, TEMPOUSO, CUSTOFIXO, CUSTOFIXOMARGEM) FROM STDIN",
                           dados, DELETE_PERIODO);
}

TnExecucaoBench apurar(int meses) {
  const QString fim = QStringLiteral("%1/2024").arg(meses, 2, 10, QLatin1Char('0'));
  return nExecutarProcessoBench(QStringLiteral("TnKivDPApurarCusto"), [&fim](TnDMPowerParam &p) {
    p.npqPowerParam()->SetValues(QStringLiteral("pDataInicial"), QStringLiteral("01/2024"));
    p.npqPowerParam()->SetValues(QStringLiteral("pDataFinal"), fim);
    p.npqPowerParam()->SetValues(QStringLiteral("pRateioHoras"), QStringLiteral("1"));
  });
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int empresas = qBound(1, argc > 1 ? std::atoi(argv[1]) : 2000, 9999);
  const int meses = qBound(1, argc > 2 ? std::atoi(argv[2]) : 12, 12);
  QTemporaryDir dir;
  const TnConfigConexao cfg = nBancoBench(argc > 3 ? argv[3] : nullptr, dir);
  const bool sqlite = cfg.Tipo == SQLite;
  nDMConexao().Conectar(cfg);
  nConverterBanco();
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  montar(con, empresas, meses);

  // A first run gives the rows; each month's shares add up to its fixed
  // costs (every company takes part in the split).
  const TnExecucaoBench primeira = apurar(meses);
  if (primeira.Erros != 0)
    nFalharBench(primeira.Linhas.join(u'\n'));
  const QList<TnTotal> totais = lerTotais(con);
  if (totais.size() != qsizetype(empresas) * meses)
    nFalharBench(QStringLiteral("a apuração gravou %1 linhas de %2").arg(totais.size()).arg(empresas * meses));
  QList<double> fixos;
  lerMeses(cfg, meses, &fixos);
  QList<double> somas(meses, 0.0);
  for (const TnTotal &x : totais)
    somas[QDate::fromString(QString::fromLatin1(x.Mes), Qt::ISODate).month() - 1] += x.Fixo.toDouble();
  for (int m = 0; m < meses; ++m)
    if (std::fabs(somas[m] - fixos[m]) > 0.005)
      nFalharBench(QStringLiteral("mês %1: as partes somam %2, os custos fixos %3; %4").arg(m + 1).arg(somas[m]).arg(fixos[m]).arg(primeira.Linhas.join(u'\n')));
  const QString soma = nSomaConferencia(con, SQL_CONFERIR);

  const int vezes = nVezesBench();
  double msReferencia = -1;
  TnExecucaoBench melhor;
  for (int v = 0; v < vezes; ++v) {
    const double msLeitura = lerMeses(cfg, meses);
    const double ms = msLeitura + double(gravar(cfg, totais));
    if (nSomaConferencia(con, SQL_CONFERIR) != soma)
      nFalharBench(QStringLiteral("a referência não gravou as mesmas linhas que a apuração"));
    if (msReferencia < 0 || ms < msReferencia)
      msReferencia = ms;
    const TnExecucaoBench e = apurar(meses);
    if (nSomaConferencia(con, SQL_CONFERIR) != soma || e.Erros != 0)
      nFalharBench(QStringLiteral("duas apurações deram resultados diferentes"));
    if (qEnvironmentVariableIsSet("KIV_BENCH_DETALHE"))
      std::fprintf(stderr, "  vez %d: referência %.1f ms (leitura %.1f ms), apuração %lld ms\n", v + 1, ms, msLeitura,
                   (long long)e.Ms);
    if (v == 0 || e.Ms < melhor.Ms)
      melhor = e;
  }
  const double razao = msReferencia > 0 ? double(melhor.Ms) / double(msReferencia) : 0.0;
  std::printf("%s: apuração %lld ms; leitura crua + exclusão + %s %.1f ms; razão %.2f; comandos %lld; %lld linhas\n",
              sqlite ? "SQLite" : "PostgreSQL", (long long)melhor.Ms, sqlite ? "inserção preparada da API C" : "COPY",
              msReferencia, razao, (long long)melhor.Comandos, (long long)totais.size());
  std::printf("  %d empresas x %d meses de 2024, %d apontamentos de tempo por empresa e mês, %d custos fixos por mês; "
              "melhor de %d vezes; soma de conferência %s\n",
              empresas, meses, DIAS, CUSTOS, vezes, qUtf8Printable(soma));
  nResultadoBench("Apuração de custos por tempo", cfg, qint64(empresas) * meses, double(melhor.Ms),
                  msReferencia, sqlite ? "sqlite3 reads + delete + prepared insert" : "libpq reads + delete + COPY");
  nDMConexao().Desconectar();
  return 0;
}
