#pragma once
// What the benchmarks share: the database they work in, the database's own
// client handles for the reference times, a fixture of companies,
// establishments and monthly tasks, and a checksum of a table's rows.
#include "nConfigConexao_U.h"
#include <QString>
#include <QByteArray>
#include <QTemporaryDir>
#include <QStringList>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;
class TnConexaoBD;
class TnDMPowerParam;

// A fresh SQLite file in `dir`, or the database the connection text names
// (a PostgreSQL address naming an empty schema).
TnConfigConexao nBancoBench(const char *texto, const QTemporaryDir &dir);

// The database's own client on the same database (SQLite: foreign keys on,
// the program's functions and collations registered, its page cache and
// temporary storage, as the program's connection; PostgreSQL: the schema
// first in the path).
// Stop the benchmark with a message on failure.
sqlite3 *nAbrirSQLite(const TnConfigConexao &cfg);
pg_conn *nAbrirPostgreSQL(const TnConfigConexao &cfg);
void nExecutarPg(pg_conn *pg, const char *sql);
void nExecutarSQLite(sqlite3 *db, const char *sql);
// One COPY ("COPY T (...) FROM STDIN") fed `dados` on an open connection,
// inside the caller's transaction; a failure stops the benchmark.
void nEnviarCopyPg(pg_conn *pg, const char *copy, const QByteArray &dados);

// The reference writes, timed from the first statement to the commit: `sql`
// prepared once and stepped for each of `linhas` rows in one transaction,
// `ligar` binding row i's values; or `copy` ("COPY T (...) FROM STDIN") fed
// `dados` (COPY's text format) in one transaction. Each opens and closes its
// own client connection; a failure stops the benchmark. `antes`, when
// given, runs first in the same transaction (a delete of the rows replaced).
qint64 nInserirSQLite(const TnConfigConexao &cfg, const char *sql, int linhas,
                      const std::function<void(sqlite3_stmt *st, int linha)> &ligar, const char *antes = nullptr);
qint64 nCopiarPostgreSQL(const TnConfigConexao &cfg, const QByteArray &copy, const QByteArray &dados,
                         const char *antes = nullptr);

// The reference read: `sql` (parameters $1, $2, ... given as text in
// `valores`) run by the database's own client and every value of every row
// fetched; the time from the statement's preparation to the last row, in
// milliseconds to the microsecond.
// `linhas`, when given, receives the rows read.
double nLerCruBench(const TnConfigConexao &cfg, const QByteArray &sql, const QList<QByteArray> &valores = {},
                    qint64 *linhas = nullptr);
// The same on a client connection the caller holds (several reads on one
// connection, its caches warm as the program's are).
double nLerCruBench(sqlite3 *db, const QByteArray &sql, const QList<QByteArray> &valores = {}, qint64 *linhas = nullptr);
double nLerCruBench(pg_conn *pg, const QByteArray &sql, const QList<QByteArray> &valores = {}, qint64 *linhas = nullptr);

// Companies 1..empresas with establishments 1..filiais each, tasks 1..tarefas
// (monthly, every month, day t, moved forward from weekends) assigned to
// every establishment; user 1 logged in.
void nMontarEscritorio(TnConexaoBD &con, int empresas, int filiais, int tarefas);

// MD5 of the rows of a SELECT (ordered by the caller), each value written
// the same way on every database: dates as yyyy-MM-dd, Null as "-".
QString nSomaConferencia(TnConexaoBD &con, const QString &sql);

// One run of a process as a job runs it (no form): its time from the start
// of the run to its end, the statements it sent, its message lines but the
// closing one, and how many of them are errors.
struct TnExecucaoBench {
  qint64 Ms = 0;
  qint64 Comandos = 0;
  int Erros = 0;
  QStringList Linhas;
};

// Creates the process registered as `classe`, configures it without a form,
// lets `preparar` set its parameters, runs it and times the run; `depois`
// reads what else the caller needs of the process before it is freed. Stops
// the benchmark when the class is not registered.
TnExecucaoBench nExecutarProcessoBench(const QString &classe, const std::function<void(TnDMPowerParam &)> &preparar,
                                       const std::function<void(TnDMPowerParam &)> &depois = {});

// The message lines of a process but the closing one.
QStringList nLinhasMensagemBench(const TnDMPowerParam &processo);

// The agenda of user 1 (logged in): `compromissos` rows over the `anos`
// years before today, the first `series` of them weekly series without end
// that start on days of their own in the first year, the others one-hour
// single appointments one after another up to yesterday. All concluded, or
// with `abertos` the series and every other single one open.
void nMontarAgendaBench(TnConexaoBD &con, int compromissos, int series, int anos, bool abertos);

[[noreturn]] void nFalharBench(const QString &motivo);

// How many runs each best time is taken of: KIV_BENCH_VEZES, or `padrao`.
int nVezesBench(int padrao = 3);

// The one result line of a measured case, read by scripts/bench.sh:
// RESULTADO|process|database|N|program ms|reference ms|reference.
void nResultadoBench(const char *processo, const TnConfigConexao &cfg, qint64 n, double msPrograma,
                     double msReferencia, const char *referencia);

// The names of the database's fastest paths, as the result lines give them.
inline const char *nReferenciaInsercaoBench(const TnConfigConexao &cfg) {
  return cfg.Tipo == SQLite ? "sqlite3 prepared insert" : "COPY";
}
