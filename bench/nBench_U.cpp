/*
 * Shared benchmark helpers: failing with a message, reading the run count, printing result lines,
 * timing one run of a process, opening the database's own client connections, building fixtures,
 * checksumming rows, and timing reference writes and reads. Each failure the code checks goes
 * through nFalharBench, which ends the process, so no helper returns an error to its caller. Each
 * reference timing opens its own connection and closes it outside the timed span. The fixture
 * builders insert user 1 first, then write their rows inside one TnTransacao committed at the end.
 */
#include "nBench_U.h"
#include "nClock_U.h"
#include "nConexaoBD_U.h"
#include "nCriarDM_U.h"
#include "nDMConexao_U.h"
#include "nDMPowerParam_U.h"
#include "nFraListaMensagem_U.h"
#include "nDataSet_U.h"
#include "nDialetoSQLite_U.h"
#include "nField_U.h"
#include "nGravadorLote_U.h"
#include "nQuery_U.h"
#include <QCryptographicHash>
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <sqlite3.h>

void nFalharBench(const QString &motivo) {
  // Written to standard error; std::exit flushes standard output, so result lines already printed
  // are kept before the status 1 exit.
  std::fprintf(stderr, "%s\n", qUtf8Printable(motivo));
  std::exit(1);
}

int nVezesBench(int padrao) {
  // Clamped to at least 1: a set but empty or non-numeric variable reads as 0 and gives 1, not
  // zero runs.
  return qEnvironmentVariableIsSet("KIV_BENCH_VEZES") ? qMax(1, qEnvironmentVariableIntValue("KIV_BENCH_VEZES"))
                                                      : padrao;
}

void nResultadoBench(const char *processo, const TnConfigConexao &cfg, qint64 n, double msPrograma,
                     double msReferencia, const char *referencia) {
  // Any connection type other than SQLite is printed as PostgreSQL; times carry one decimal.
  std::printf("RESULTADO|%s|%s|%lld|%.1f|%.1f|%s\n", processo, cfg.Tipo == SQLite ? "SQLite" : "PostgreSQL",
              (long long)n, msPrograma, msReferencia, referencia);
  std::fflush(stdout);
}

QStringList nLinhasMensagemBench(const TnDMPowerParam &processo) {
  QStringList l;
  // Drops every line that begins with the closing text, keeping the others in order.
  for (const TnLinhaMensagem &m : processo.TodasMensagens())
    if (!m.Texto.startsWith(TnFraListaMensagem::TextoConcluida()))
      l << m.Texto;
  return l;
}

TnExecucaoBench nExecutarProcessoBench(const QString &classe, const std::function<void(TnDMPowerParam &)> &preparar,
                                       const std::function<void(TnDMPowerParam &)> &depois) {
  const TnPtrDM<TnDMPowerParam> p = nComoDM<TnDMPowerParam>(CriarDM(classe));
  if (!p)
    nFalharBench(QStringLiteral("%1 não registrado").arg(classe));
  // Configuring and preparar both run before the clock starts, so their work and their statements
  // are left out of the measurement.
  p->Configurar(nullptr);
  if (preparar)
    preparar(*p);
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  TnExecucaoBench e;
  // Statements are counted as the difference of the connection's counter around ExecutarProcesso,
  // so depois's statements are not counted either.
  const qint64 antes = con.ComandosExecutados();
  QElapsedTimer relogio;
  relogio.start();
  p->ExecutarProcesso();
  e.Ms = relogio.elapsed();
  e.Comandos = con.ComandosExecutados() - antes;
  // Errors are counted over all messages, the closing one included, while Linhas leaves the
  // closing one out.
  for (const TnLinhaMensagem &m : p->TodasMensagens())
    if (m.Tipo == ntMsgErro)
      ++e.Erros;
  e.Linhas = nLinhasMensagemBench(*p);
  if (depois)
    depois(*p);
  return e;
}

TnConfigConexao nBancoBench(const char *texto, const QTemporaryDir &dir) {
  // A null or empty text gives a SQLite file named bench.db inside `dir`.
  if (texto && *texto)
    return TnConfigConexao::DeTexto(QString::fromLocal8Bit(texto));
  TnConfigConexao cfg;
  cfg.Tipo = SQLite;
  cfg.Arquivo = dir.filePath(QStringLiteral("bench.db"));
  return cfg;
}

void nExecutarSQLite(sqlite3 *db, const char *sql) {
  char *erro = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK)
    nFalharBench(QStringLiteral("SQLite (%1): %2").arg(QString::fromUtf8(sql), QString::fromUtf8(erro)));
}

sqlite3 *nAbrirSQLite(const TnConfigConexao &cfg) {
  sqlite3 *db = nullptr;
  // Opened read-write without the create flag, so the file must already exist; a missing file
  // fails here.
  if (sqlite3_open_v2(cfg.Arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    nFalharBench(QStringLiteral("SQLite: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
  // The functions and collations the schema's columns and the program's
  // statements name (a decimal column cannot be compared without its
  // collation), and the program's page cache and temporary storage.
  try {
    TnDialetoSQLite::RegistrarFuncoes(db);
  } catch (const std::exception &e) {
    nFalharBench(QString::fromUtf8(e.what()));
  }
  // busy_timeout waits up to ten seconds on a lock held by another connection; a negative
  // cache_size is in KiB, so -131072 is 128 MiB.
  nExecutarSQLite(db, "PRAGMA busy_timeout = 10000");
  nExecutarSQLite(db, "PRAGMA foreign_keys = ON");
  nExecutarSQLite(db, "PRAGMA journal_mode = WAL");
  nExecutarSQLite(db, "PRAGMA cache_size = -131072");
  nExecutarSQLite(db, "PRAGMA temp_store = MEMORY");
  return db;
}

void nExecutarPg(PGconn *pg, const char *sql) {
  PGresult *r = PQexec(pg, sql);
  const ExecStatusType s = PQresultStatus(r);
  if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
    nFalharBench(QStringLiteral("PostgreSQL (%1): %2").arg(QString::fromUtf8(sql), QString::fromUtf8(PQerrorMessage(pg))));
  PQclear(r);
}

PGconn *nAbrirPostgreSQL(const TnConfigConexao &cfg) {
  // The byte arrays stay alive as locals because `valores` points into them while
  // PQconnectdbParams runs.
  const QByteArray banco = cfg.Banco.toUtf8(), host = cfg.Host.toUtf8(), porta = QByteArray::number(cfg.Porta),
                   usuario = cfg.Usuario.toUtf8();
  const char *chaves[] = {"dbname", "host", "port", "user", nullptr};
  // A null value makes libpq skip that key and use its default: empty host or user, or a port of 0
  // or less.
  const char *valores[] = {banco.constData(), host.isEmpty() ? nullptr : host.constData(),
                           cfg.Porta > 0 ? porta.constData() : nullptr,
                           usuario.isEmpty() ? nullptr : usuario.constData(), nullptr};
  PGconn *pg = PQconnectdbParams(chaves, valores, 0);
  if (PQstatus(pg) != CONNECTION_OK)
    nFalharBench(QStringLiteral("PostgreSQL: %1").arg(QString::fromUtf8(PQerrorMessage(pg))));
  nExecutarPg(pg, "SET client_encoding TO 'UTF8'");
  // ISO, YMD dates come back as "yyyy-MM-dd hh:mm:ss", the text lerDataHora reads.
  nExecutarPg(pg, "SET DateStyle TO ISO, YMD");
  if (!cfg.Esquema.isEmpty())
    nExecutarPg(pg, QStringLiteral("SET search_path TO \"%1\"").arg(cfg.Esquema.toLower()).toUtf8().constData());
  return pg;
}

void nMontarEscritorio(TnConexaoBD &con, int empresas, int filiais, int tarefas) {
  con.Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO) values (1, 'B')"));
  nDMConexao().DefinirUsuario(1, QStringLiteral("B"), true);
  TnTransacao tr(con);
  // Each task t gets classification "1.tt" zero-padded to two digits (t = 7 gives "1.07") and day
  // t of every month.
  for (int t = 1; t <= tarefas; ++t)
    con.Executar(QStringLiteral("insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, "
                                "DESCRTAREFARESUM, PERIODOTAREFA, PERIODOTAREFAMES, PERIODOTAREFADIA, VCTOSABDOMFER) "
                                "values (:t, 2, :c, 'T', 'T', 4, '1;2;3;4;5;6;7;8;9;10;11;12', :d, 2)"),
                 QVariantList{t, QStringLiteral("1.%1").arg(t, 2, 10, QLatin1Char('0')), t});
  TnGravadorLote empresa(con, QStringLiteral("EMPRESA"), {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("NOMEEMPRESA")});
  TnGravadorLote estab(con, QStringLiteral("ESTAB"),
                       {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB"), QStringLiteral("NOMEESTAB")});
  TnGravadorLote tarefaEstab(con, QStringLiteral("TAREFAESTAB"),
                             {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB"), QStringLiteral("CODIGOTAREFA")});
  // Companies, then establishments, then assignments, each table written with Gravar before the
  // next one's rows are added; 10 companies with 3 establishments and 20 tasks make 600 assignment
  // rows.
  for (int e = 1; e <= empresas; ++e) {
    empresa.SetAsInteger(0, e);
    empresa.SetAsString(1, QStringLiteral("Empresa %1").arg(e));
    empresa.Acrescentar();
  }
  empresa.Gravar();
  for (int e = 1; e <= empresas; ++e)
    for (int s = 1; s <= filiais; ++s) {
      estab.SetAsInteger(0, e);
      estab.SetAsInteger(1, s);
      estab.SetAsString(2, QStringLiteral("Filial %1").arg(s));
      estab.Acrescentar();
    }
  estab.Gravar();
  for (int e = 1; e <= empresas; ++e)
    for (int s = 1; s <= filiais; ++s)
      for (int t = 1; t <= tarefas; ++t) {
        tarefaEstab.SetAsInteger(0, e);
        tarefaEstab.SetAsInteger(1, s);
        tarefaEstab.SetAsInteger(2, t);
        tarefaEstab.Acrescentar();
      }
  tarefaEstab.Gravar();
  tr.Commit();
  // Run after the commit so the planner's statistics count the fixture's rows.
  con.Executar(QStringLiteral("analyze"));
}

QString nSomaConferencia(TnConexaoBD &con, const QString &sql) {
  QCryptographicHash md5(QCryptographicHash::Md5);
  auto r = nAbrir(con, sql);
  for (r->First(); !r->Eof(); r->Next()) {
    QStringList c;
    for (int i = 0; i < r->FieldCount(); ++i) {
      TnField *f = r->Fields(i);
      // Values are joined by '|' and each row ends with a newline, so moving a value between rows
      // changes the sum.
      c << (f->IsNull() ? QStringLiteral("-")
            : f->Tipo() == TnTipoCampo::Date ? f->AsDate().toString(Qt::ISODate)
                                             : f->AsString());
    }
    md5.addData(c.join(QLatin1Char('|')).toUtf8());
    md5.addData("\n");
  }
  return QString::fromLatin1(md5.result().toHex());
}

qint64 nInserirSQLite(const TnConfigConexao &cfg, const char *sql, int linhas,
                      const std::function<void(sqlite3_stmt *st, int linha)> &ligar, const char *antes) {
  // The clock runs from BEGIN to COMMIT; opening and closing the connection are not counted.
  sqlite3 *db = nAbrirSQLite(cfg);
  QElapsedTimer relogio;
  relogio.start();
  nExecutarSQLite(db, "BEGIN");
  if (antes)
    nExecutarSQLite(db, antes);
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
    nFalharBench(QString::fromUtf8(sqlite3_errmsg(db)));
  for (int i = 0; i < linhas; ++i) {
    ligar(st, i);
    if (sqlite3_step(st) != SQLITE_DONE)
      nFalharBench(QString::fromUtf8(sqlite3_errmsg(db)));
    // The reset lets the one prepared statement step again for the next row, once `ligar` has
    // bound its values.
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  nExecutarSQLite(db, "COMMIT");
  const qint64 ms = relogio.elapsed();
  sqlite3_close(db);
  return ms;
}

void nEnviarCopyPg(pg_conn *pg, const char *copy, const QByteArray &dados) {
  PGresult *r = PQexec(pg, copy);
  if (PQresultStatus(r) != PGRES_COPY_IN)
    nFalharBench(QString::fromUtf8(PQerrorMessage(pg)));
  PQclear(r);
  // Sent in chunks of 1 << 18 = 262144 bytes; 600000 bytes go as 262144, 262144 and 75712.
  constexpr qsizetype TRECHO = 1 << 18;
  for (qsizetype i = 0; i < dados.size(); i += TRECHO)
    if (PQputCopyData(pg, dados.constData() + i, int(qMin(TRECHO, dados.size() - i))) != 1)
      nFalharBench(QString::fromUtf8(PQerrorMessage(pg)));
  if (PQputCopyEnd(pg, nullptr) != 1)
    nFalharBench(QString::fromUtf8(PQerrorMessage(pg)));
  // The first result after the end of the copy tells whether the COPY succeeded; the rest are
  // drained until null so the connection can take COMMIT.
  r = PQgetResult(pg);
  if (PQresultStatus(r) != PGRES_COMMAND_OK)
    nFalharBench(QString::fromUtf8(PQerrorMessage(pg)));
  PQclear(r);
  while ((r = PQgetResult(pg)))
    PQclear(r);
}

qint64 nCopiarPostgreSQL(const TnConfigConexao &cfg, const QByteArray &copy, const QByteArray &dados,
                         const char *antes) {
  PGconn *pg = nAbrirPostgreSQL(cfg);
  QElapsedTimer relogio;
  relogio.start();
  nExecutarPg(pg, "BEGIN");
  if (antes)
    nExecutarPg(pg, antes);
  nEnviarCopyPg(pg, copy.constData(), dados);
  nExecutarPg(pg, "COMMIT");
  const qint64 ms = relogio.elapsed();
  PQfinish(pg);
  return ms;
}

void nMontarAgendaBench(TnConexaoBD &con, int compromissos, int series, int anos, bool abertos) {
  con.Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, NOMEUSUARIOCOMPL) values (1, 'B', 'B')"));
  nDMConexao().DefinirUsuario(1, QStringLiteral("B"), true);
  TnTransacao tr(con);
  TnGravadorLote g(con, QStringLiteral("AGENDAUSUARIO"),
                   {QStringLiteral("CODIGOUSUARIOORIG"), QStringLiteral("SEQAGENDA"), QStringLiteral("CODIGOUSUARIODEST"),
                    QStringLiteral("TIPOTAREFA"), QStringLiteral("DATAHORAINICIO"), QStringLiteral("DATAHORAFIM"),
                    QStringLiteral("TITULOTAREFA"), QStringLiteral("INDICERECORRENCIATAREFA"),
                    QStringLiteral("INFORECORRENCIATAREFA"), QStringLiteral("CONCLUIDA")});
  const QDateTime hoje(Date(), QTime(0, 0));
  const QDateTime inicio = hoje.addYears(-anos);
  // Seconds between the start and today shared out among the single appointments: one year
  // (31536000 s), 1000 rows and 100 series give 31536000 / 900 = 35040 s, so the last single one
  // starts at 899 × 35040 = 31500960 s, before today; qMax avoids dividing by zero when every row
  // is a series.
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
      // dayOfWeek runs from 1 for Monday to 7 for Sunday, so position 0 of the mask is Monday, the
      // same position ocorrencias treats as Monday; a Wednesday gives "0010000".
      dias[de.date().dayOfWeek() - 1] = QLatin1Char('1');
      // The end field "N" is neither C nor U, so the series has no end.
      g.SetAsString(8, QStringLiteral("R1|W|1|%1|0|0|0|N").arg(dias));
    } else {
      g.Clear(8);
    }
    // "0" (open) only with `abertos`, and then for series and even-numbered rows; every other row
    // gets "1".
    g.SetAsString(9, abertos && (serie || i % 2 == 0) ? QStringLiteral("0") : QStringLiteral("1"));
    g.Acrescentar();
  }
  g.Gravar();
  tr.Commit();
}

namespace {
// What the reference reads goes here, so that reading it is not left out.
volatile qint64 GSomaLeituraBench = 0;
} // namespace

double nLerCruBench(sqlite3 *db, const QByteArray &sql, const QList<QByteArray> &valores, qint64 *linhas) {
  qint64 soma = 0, n = 0;
  QByteArray texto = sql;
  // "$1" becomes "?1", a numbered SQLite parameter, so the order of the parameters in the text
  // does not matter.
  texto.replace('$', '?');
  QElapsedTimer relogio;
  relogio.start();
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(db, texto.constData(), -1, &st, nullptr) != SQLITE_OK)
    nFalharBench(QString::fromUtf8(sqlite3_errmsg(db)));
  for (qsizetype i = 0; i < valores.size(); ++i)
    sqlite3_bind_text(st, int(i + 1), valores[i].constData(), int(valores[i].size()), SQLITE_STATIC);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    ++n;
    for (int c = 0, k = sqlite3_column_count(st); c < k; ++c) {
      // Asking for text converts each value to text, so the byte count measures the text form; the
      // sum goes to a volatile so these reads stay in.
      sqlite3_column_text(st, c);
      soma += sqlite3_column_bytes(st, c);
    }
  }
  if (rc != SQLITE_DONE)
    nFalharBench(QString::fromUtf8(sqlite3_errmsg(db)));
  sqlite3_finalize(st);
  // Nanoseconds over 1e6 give milliseconds with microsecond digits.
  const double ms = double(relogio.nsecsElapsed()) / 1e6;
  GSomaLeituraBench = soma;
  if (linhas)
    *linhas = n;
  return ms;
}

double nLerCruBench(PGconn *pg, const QByteArray &sql, const QList<QByteArray> &valores, qint64 *linhas) {
  QList<const char *> v;
  for (const QByteArray &x : valores)
    v << x.constData();
  QElapsedTimer relogio;
  relogio.start();
  // PQexecParams returns only once the whole result has arrived, so the timed span includes the
  // transfer.
  PGresult *r = PQexecParams(pg, sql.constData(), int(v.size()), nullptr, v.constData(), nullptr, nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK)
    nFalharBench(QString::fromUtf8(PQerrorMessage(pg)));
  const qint64 n = PQntuples(r);
  qint64 soma = 0;
  for (int i = 0; i < n; ++i)
    for (int c = 0, k = PQnfields(r); c < k; ++c)
      soma += PQgetlength(r, i, c);
  PQclear(r);
  const double ms = double(relogio.nsecsElapsed()) / 1e6;
  GSomaLeituraBench = soma;
  if (linhas)
    *linhas = n;
  return ms;
}

double nLerCruBench(const TnConfigConexao &cfg, const QByteArray &sql, const QList<QByteArray> &valores,
                    qint64 *linhas) {
  // A first read untimed, so that the fresh connection's schema and caches
  // are loaded as the program's long-lived connection has them.
  if (cfg.Tipo == SQLite) {
    sqlite3 *db = nAbrirSQLite(cfg);
    // The first read's time and row count are discarded; only the second read, on the same
    // connection, is returned.
    nLerCruBench(db, sql, valores);
    const double ms = nLerCruBench(db, sql, valores, linhas);
    sqlite3_close(db);
    return ms;
  }
  PGconn *pg = nAbrirPostgreSQL(cfg);
  nLerCruBench(pg, sql, valores);
  const double ms = nLerCruBench(pg, sql, valores, linhas);
  PQfinish(pg);
  return ms;
}
