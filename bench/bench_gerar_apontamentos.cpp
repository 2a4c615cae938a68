// Generation of a month's module appointments, timed as a job runs it (the
// process, no form), against the database's own fastest path with no
// framework in between: the same grouped counting query over the entries
// run by the database's client, the subdivisions summed into modules, and
// the resulting rows written with the SQLite library's prepared insert in
// one transaction, or COPY on PostgreSQL.
//   bench_gerar_apontamentos [entries=1000000] [companies=2000] [database]
// Each company has two establishments; the configuration checks 20
// subdivisions of the 7 modules; the entries lie in March 2024 (one entry in
// 50 on either side of the month). Works in a fresh SQLite file in a
// temporary folder, or in the database given (a connection text naming an
// empty PostgreSQL schema). Each time is the best of KIV_BENCH_VEZES runs
// (3 unless set), each on an emptied CONTROLEMODULO. Prints the
// generation's time and the reference's (query and insert), their ratio,
// the statements the generation sent and the table's checksum.
#include "nBench_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMPowerParam_U.h"
#include "nDialogos_U.h"
#include "nEsquema_U.h"
#include "nFilterInterval_U.h"
#include "nGravadorLote_U.h"
#include "npqPowerParam_U.h"
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QMap>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

const QString SQL_CONFERIR = QStringLiteral("select COMPETCONTROLE, CODIGOEMPRESA, CODIGOMODULO, QTDADEDIGIT, "
                                            "QTDADEIMPORT, QTDADEAUTOM from CONTROLEMODULO order by 1, 2, 3");
// 20 subdivisions of the 7 modules.
const int KSubdivisoes[] = {1, 2, 20, 21, 40, 41, 42, 43, 44, 45, 60, 61, 62, 63, 80, 100, 101, 102, 120, 121};
const int KModulos[] = {2, 7, 5, 3, 4, 13, 14};

// The module code of a subdivision's block of 20.
int moduloDe(int subdivisao) {
  static const int porBloco[] = {2, 7, 5, 3, 4, 13, 14};
  return porBloco[subdivisao / 20];
}

// The grouped count the counter sends for this configuration (its
// conditions made by the same calls), with the period written in. The
// month holds nearly every entry: on SQLite the table is read whole, not
// through the date's index (twice as fast here), as the counter reads it.
QByteArray consultaReferencia(bool sqlite) {
  QStringList s;
  for (int c : KSubdivisoes)
    s << QString::number(c);
  QString subdivisoes;
  FilterInterval(subdivisoes, QStringLiteral("MODULOSUBDIVISAO"), s.join(QLatin1Char(';')), true);
  QString where = QStringLiteral("WHERE DATALCTO >= '2024-03-01' AND DATALCTO <= '2024-03-31' AND ") + subdivisoes;
  FilterInterval(where, QStringLiteral("MODULOSUBDIVISAO"),
                 QStringLiteral("1..19;20..39;40..59;60..79;80..99;100..119;120..139"), true);
  where += QStringLiteral(" AND LCTOGERENCIAL <> '1' AND CONSOLIDACAIXA <> '1' AND ORIGEMLCTO IN (1,2,3)");
  return QStringLiteral("select CODIGOEMPRESA, MODULOSUBDIVISAO, SUM(CASE WHEN ORIGEMLCTO = 1 THEN 1 ELSE 0 END), "
                        "SUM(CASE WHEN ORIGEMLCTO = 2 THEN 1 ELSE 0 END), SUM(CASE WHEN ORIGEMLCTO = 3 THEN 1 ELSE 0 "
                        "END) from %2 %1 group by CODIGOEMPRESA, MODULOSUBDIVISAO")
      .arg(where, sqlite ? QStringLiteral("LCTOMODULOFAMILIA NOT INDEXED") : QStringLiteral("LCTOMODULOFAMILIA"))
      .toUtf8();
}

using TnSomas = QMap<std::pair<int, int>, std::array<qint64, 3>>;

void somar(TnSomas &somas, int empresa, int subdivisao, qint64 d, qint64 i, qint64 a) {
  std::array<qint64, 3> &s = somas[{empresa, moduloDe(subdivisao)}];
  s[0] += d;
  s[1] += i;
  s[2] += a;
}

void montar(TnConexaoBD &con, int lctos, int empresas) {
  QStringList s;
  for (int c : KSubdivisoes)
    s << QString::number(c);
  con.Executar(QStringLiteral("insert into CFGAPONTMODULO (CODIGOCFGAPONT, DESCRCFGAPONT, MODULOSUBDIVISAO, "
                              "CONTARPARTDOBRADA, CONTARLCTOGER, CONSOLIDCONTACAIXA, DETALHARESTAB) values "
                              "(1, 'Bench', :s, '0', '0', '0', '0')"),
               QVariantList{s.join(QLatin1Char(';'))});
  for (int m : KModulos)
    con.Executar(QStringLiteral("insert into DEPARTAMENTOESCRIT (CODIGODPTOESCRIT, DESCRDPTOESCRIT, CODIGOMODULO) "
                                "values (:c, 'D', :m)"),
                 QVariantList{m, m});
  TnTransacao tr(con);
  TnGravadorLote g(con, QStringLiteral("LCTOMODULOFAMILIA"),
                   {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB"), QStringLiteral("CODIGOUSUARIO"),
                    QStringLiteral("MODULOSUBDIVISAO"), QStringLiteral("ORIGEMLCTO"), QStringLiteral("DATALCTO"),
                    QStringLiteral("DATAHORADIGIT"), QStringLiteral("PARTIDADOBRADA"), QStringLiteral("LCTOGERENCIAL"),
                    QStringLiteral("CONSOLIDACAIXA")});
  const QDate inicio(2024, 3, 1);
  for (int i = 0; i < lctos; ++i) {
    // One entry in 50 outside the month, alternately before and after it.
    const QDate dia = i % 50 == 0 ? (i % 100 == 0 ? inicio.addDays(-1 - i % 7) : inicio.addMonths(1).addDays(i % 7))
                                  : inicio.addDays(i % 31);
    g.SetAsInteger(0, i % empresas + 1);
    g.SetAsInteger(1, (i / empresas) % 2 + 1);
    g.SetAsInteger(2, i % 5 + 1);
    g.SetAsInteger(3, KSubdivisoes[(i / 7) % 20]);
    g.SetAsInteger(4, i % 3 + 1);
    g.SetAsDate(5, dia);
    g.SetAsDateTime(6, QDateTime(dia, QTime(9, 0)));
    g.SetAsString(7, QStringLiteral("0"));
    g.SetAsString(8, QStringLiteral("0"));
    g.SetAsString(9, QStringLiteral("0"));
    g.Acrescentar();
  }
  g.Gravar();
  tr.Commit();
}

qint64 consultarSQLite(const TnConfigConexao &cfg, TnSomas &somas) {
  sqlite3 *db = nAbrirSQLite(cfg);
  QElapsedTimer relogio;
  relogio.start();
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(db, consultaReferencia(true).constData(), -1, &st, nullptr) != SQLITE_OK)
    nFalharBench(QString::fromUtf8(sqlite3_errmsg(db)));
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    somar(somas, sqlite3_column_int(st, 0), sqlite3_column_int(st, 1), sqlite3_column_int64(st, 2),
          sqlite3_column_int64(st, 3), sqlite3_column_int64(st, 4));
  if (rc != SQLITE_DONE)
    nFalharBench(QString::fromUtf8(sqlite3_errmsg(db)));
  sqlite3_finalize(st);
  const qint64 ms = relogio.elapsed();
  sqlite3_close(db);
  return ms;
}

qint64 consultarPostgreSQL(const TnConfigConexao &cfg, TnSomas &somas) {
  PGconn *pg = nAbrirPostgreSQL(cfg);
  QElapsedTimer relogio;
  relogio.start();
  PGresult *r = PQexec(pg, consultaReferencia(false).constData());
  if (PQresultStatus(r) != PGRES_TUPLES_OK)
    nFalharBench(QString::fromUtf8(PQerrorMessage(pg)));
  for (int i = 0; i < PQntuples(r); ++i)
    somar(somas, std::atoi(PQgetvalue(r, i, 0)), std::atoi(PQgetvalue(r, i, 1)), std::atoll(PQgetvalue(r, i, 2)),
          std::atoll(PQgetvalue(r, i, 3)), std::atoll(PQgetvalue(r, i, 4)));
  PQclear(r);
  const qint64 ms = relogio.elapsed();
  PQfinish(pg);
  return ms;
}

// The reference: the count, the sums in memory, the rows written.
struct TnReferencia {
  qint64 MsConsulta = 0;
  qint64 MsInsercao = 0;
  int Linhas = 0;
  qint64 Total() const { return MsConsulta + MsInsercao; }
};

TnReferencia referencia(const TnConfigConexao &cfg, bool sqlite) {
  TnReferencia ref;
  TnSomas somas;
  QElapsedTimer relogio;
  ref.MsConsulta = sqlite ? consultarSQLite(cfg, somas) : consultarPostgreSQL(cfg, somas);
  relogio.start();
  QList<std::pair<std::pair<int, int>, std::array<qint64, 3>>> linhas;
  for (auto it = somas.cbegin(); it != somas.cend(); ++it)
    linhas.append({it.key(), it.value()});
  ref.MsConsulta += relogio.elapsed();
  ref.Linhas = int(linhas.size());
  if (sqlite) {
    ref.MsInsercao = nInserirSQLite(cfg,
                                    "insert into CONTROLEMODULO (COMPETCONTROLE, CODIGOEMPRESA, CODIGOMODULO, "
                                    "QTDADEDIGIT, QTDADEIMPORT, QTDADEAUTOM) values ('2024-03-01', ?1, ?2, ?3, ?4, ?5)",
                                    ref.Linhas, [&](sqlite3_stmt *st, int i) {
                                      const auto &x = linhas[i];
                                      sqlite3_bind_int64(st, 1, x.first.first);
                                      sqlite3_bind_int64(st, 2, x.first.second);
                                      for (int c = 0; c < 3; ++c)
                                        sqlite3_bind_int64(st, 3 + c, x.second[c]);
                                    });
  } else {
    QByteArray dados;
    for (const auto &x : linhas)
      dados += "2024-03-01\t" + QByteArray::number(x.first.first) + '\t' + QByteArray::number(x.first.second) + '\t' +
               QByteArray::number(x.second[0]) + '\t' + QByteArray::number(x.second[1]) + '\t' +
               QByteArray::number(x.second[2]) + '\n';
    ref.MsInsercao = nCopiarPostgreSQL(cfg,
                                       "COPY CONTROLEMODULO (COMPETCONTROLE, CODIGOEMPRESA, CODIGOMODULO, QTDADEDIGIT, "
                                       "QTDADEIMPORT, QTDADEAUTOM) FROM STDIN",
                                       dados);
  }
  return ref;
}

TnExecucaoBench gerar() {
  TnRespostasRoteiro roteiro(TnRespostasRoteiro::TnSemResposta::UsarPadrao);
  return nExecutarProcessoBench(QStringLiteral("TnKivDPGerarApontamentosModulos"), [](TnDMPowerParam &p) {
    p.npqPowerParam()->SetValues(QStringLiteral("pCompet"), QStringLiteral("03/2024"));
    p.npqPowerParam()->SetValues(QStringLiteral("pCodigoCfgApont"), QStringLiteral("1"));
  });
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int lctos = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const int empresas = argc > 2 ? std::atoi(argv[2]) : 2000;
  QTemporaryDir dir;
  const TnConfigConexao cfg = nBancoBench(argc > 3 ? argv[3] : nullptr, dir);
  const bool sqlite = cfg.Tipo == SQLite;
  nDMConexao().Conectar(cfg);
  nConverterBanco();
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  montar(con, lctos, empresas);
  con.Executar(sqlite ? QStringLiteral("analyze") : QStringLiteral("analyze LCTOMODULOFAMILIA"));

  auto esvaziar = [&] {
    con.Executar(sqlite ? QStringLiteral("delete from CONTROLEMODULO") : QStringLiteral("truncate table CONTROLEMODULO"));
  };
  const int vezes = nVezesBench();
  TnReferencia melhorRef;
  TnExecucaoBench melhor;
  QString soma;
  for (int v = 0; v < vezes; ++v) {
    esvaziar();
    const TnReferencia ref = referencia(cfg, sqlite);
    const QString somaRef = nSomaConferencia(con, SQL_CONFERIR);
    if (v == 0 || ref.Total() < melhorRef.Total())
      melhorRef = ref;
    esvaziar();
    const TnExecucaoBench e = gerar();
    soma = nSomaConferencia(con, SQL_CONFERIR);
    if (soma != somaRef || e.Erros != 0)
      nFalharBench(QStringLiteral("a geração não gravou as mesmas linhas que a referência: %1")
                       .arg(e.Linhas.join(QLatin1Char(' '))));
    if (qEnvironmentVariableIsSet("KIV_BENCH_DETALHE"))
      std::fprintf(stderr, "  vez %d: referência %lld + %lld ms, geração %lld ms\n", v + 1, (long long)ref.MsConsulta,
                   (long long)ref.MsInsercao, (long long)e.Ms);
    if (v == 0 || e.Ms < melhor.Ms)
      melhor = e;
  }
  const double razao = melhorRef.Total() > 0 ? double(melhor.Ms) / double(melhorRef.Total()) : 0.0;
  std::printf("%s: geração %lld ms; contagem agrupada %lld ms + %s %lld ms = %lld ms; razão %.2f; comandos %lld; "
              "%d apontamentos\n",
              sqlite ? "SQLite" : "PostgreSQL", (long long)melhor.Ms, (long long)melhorRef.MsConsulta,
              sqlite ? "inserção preparada da API C" : "COPY", (long long)melhorRef.MsInsercao,
              (long long)melhorRef.Total(), razao, (long long)melhor.Comandos, melhorRef.Linhas);
  std::printf("  %d lançamentos de %d empresas x 2 filiais, 20 subdivisões de 7 módulos, 03/2024; melhor de %d vezes; "
              "soma de conferência %s\n",
              lctos, empresas, vezes, qUtf8Printable(soma));
  nResultadoBench("Geração de apontamentos de módulos", cfg, lctos, double(melhor.Ms), double(melhorRef.Total()),
                  sqlite ? "grouped count + sqlite3 prepared insert" : "grouped count + COPY");
  nDMConexao().Desconectar();
  return 0;
}
