#include "nDialetoSQLite_U.h"
#include "nConfigConexao_U.h"
#include "nConexaoBD_U.h"
#include "nDataSet_U.h"
#include <QDate>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>
#include <sqlite3.h>

namespace {
// lpad(texto, tamanho[, preenchimento]) as the server databases have it: the
// text padded on the left up to `tamanho` characters, or cut to it.
void funcaoLpad(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  if (argc < 2 || argc > 3) {
    sqlite3_result_error(ctx, "lpad: 2 ou 3 argumentos", -1);
    return;
  }
  for (int i = 0; i < argc; ++i) {
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
      sqlite3_result_null(ctx);
      return;
    }
  }
  auto texto = [&](int i) {
    const char *p = reinterpret_cast<const char *>(sqlite3_value_text(argv[i]));
    return QString::fromUtf8(p, sqlite3_value_bytes(argv[i]));
  };
  QString s = texto(0);
  qint64 n = sqlite3_value_int64(argv[1]);
  QString preench = argc == 3 ? texto(2) : QStringLiteral(" ");
  if (n <= 0) {
    s.clear();
  } else if (s.size() >= n) {
    s.truncate(int(n));
  } else if (!preench.isEmpty()) {
    if (n > 100000) {
      sqlite3_result_error(ctx, "lpad: tamanho grande demais", -1);
      return;
    }
    QString pre;
    pre.reserve(int(n));
    while (pre.size() < n - s.size())
      pre.append(preench);
    pre.truncate(int(n - s.size()));
    s.prepend(pre);
  }
  QByteArray u = s.toUtf8();
  sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

int busyTimeout(const QSqlDatabase &db) {
  const QStringList opcoes = db.connectOptions().split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (const QString &o : opcoes) {
    QString chave = o.section(QLatin1Char('='), 0, 0).trimmed();
    if (chave.compare(QLatin1String("QSQLITE_BUSY_TIMEOUT"), Qt::CaseInsensitive) == 0) {
      bool ok = false;
      int v = o.section(QLatin1Char('='), 1).trimmed().toInt(&ok);
      if (ok && v >= 0)
        return v;
    }
  }
  return TnDialetoSQLite::BusyTimeoutPadrao;
}

void executar(QSqlDatabase &db, const QString &sql) {
  QSqlQuery q(db);
  if (!q.exec(sql))
    throw EnErro(QStringLiteral("Não foi possível preparar a conexão SQLite (%1): %2")
                     .arg(sql, q.lastError().text()));
}
} // namespace

void TnDialetoSQLite::AoAbrir(QSqlDatabase &db, const QString &) const {
  QVariant h = db.driver() ? db.driver()->handle() : QVariant();
  if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
    throw EnErro(QStringLiteral("A conexão SQLite não expõe o seu manipulador."));
  sqlite3 *s = *static_cast<sqlite3 *const *>(h.constData());
  if (!s)
    throw EnErro(QStringLiteral("A conexão SQLite não está aberta."));
  if (sqlite3_create_function_v2(s, "lpad", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                 funcaoLpad, nullptr, nullptr, nullptr) != SQLITE_OK)
    throw EnErro(QStringLiteral("Não foi possível registrar a função lpad no SQLite: %1")
                     .arg(QString::fromUtf8(sqlite3_errmsg(s))));
  executar(db, QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeout(db)));
  executar(db, QStringLiteral("PRAGMA foreign_keys = ON"));
  // Switching a new file to the write-ahead log needs it to itself, and
  // SQLite answers "busy" at once, without waiting, to a second program that
  // opens the file meanwhile: retried within the busy timeout.
  QElapsedTimer espera;
  espera.start();
  for (;;) {
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
      break;
    const int codigo = q.lastError().nativeErrorCode().toInt();
    if ((codigo & 0xff) != SQLITE_BUSY || espera.elapsed() >= busyTimeout(db))
      throw EnErro(QStringLiteral("Não foi possível preparar a conexão SQLite (PRAGMA journal_mode = WAL): %1")
                       .arg(q.lastError().text()));
    QThread::msleep(20);
  }
  // The write-ahead log is kept when this connection closes, emptied (the
  // size limit makes the last one to close truncate it) but never deleted: a
  // copy of the program that takes itself for the last user (its locks were
  // released by some other descriptor of the file, see nConexaoBD_U.h)
  // would otherwise delete the log another copy is still writing to.
  int manter = 1;
  const int rc = sqlite3_file_control(s, "main", SQLITE_FCNTL_PERSIST_WAL, &manter);
  if (rc != SQLITE_OK && rc != SQLITE_NOTFOUND) // NOTFOUND: a database in memory, no file
    throw EnErro(QStringLiteral("Não foi possível configurar o registro de transações do SQLite: %1")
                     .arg(QString::fromUtf8(sqlite3_errmsg(s))));
  executar(db, QStringLiteral("PRAGMA journal_size_limit = %1").arg(LimiteRegistroTransacoes));
}

TnErroBancoTipo TnDialetoSQLite::Classificar(const QSqlError &erro) const {
  bool ok = false;
  int codigo = erro.nativeErrorCode().toInt(&ok);
  if (ok) {
    // The primary code in the low byte of an extended one.
    if ((codigo & 0xff) == SQLITE_BUSY)
      return neBancoOcupado;
    if (codigo == SQLITE_CONSTRAINT_UNIQUE || codigo == SQLITE_CONSTRAINT_PRIMARYKEY)
      return neKeyViolation;
    if (codigo == SQLITE_CONSTRAINT_FOREIGNKEY)
      return neForeignKeyViolation;
  }
  const QString msg = erro.databaseText() + QLatin1Char(' ') + erro.driverText();
  if (msg.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive) ||
      msg.contains(QLatin1String("PRIMARY KEY must be unique"), Qt::CaseInsensitive) ||
      msg.contains(QLatin1String("is not unique"), Qt::CaseInsensitive))
    return neKeyViolation;
  if (msg.contains(QLatin1String("FOREIGN KEY constraint failed"), Qt::CaseInsensitive))
    return neForeignKeyViolation;
  if (msg.contains(QLatin1String("database is locked"), Qt::CaseInsensitive))
    return neBancoOcupado;
  return neOutro;
}

bool TnDialetoSQLite::ExisteAntesDeAbrir(const TnConfigConexao &config) const {
  const QFileInfo arquivo(config.Arquivo);
  return arquivo.isFile() && arquivo.size() > 0;
}

bool TnDialetoSQLite::TemTabelas(QSqlDatabase &db, const QString &) const {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("select count(*) from sqlite_master where type = 'table'")) || !q.next())
    throw EnErro(QStringLiteral("Não foi possível ler o catálogo do banco SQLite: %1").arg(q.lastError().text()));
  return q.value(0).toLongLong() > 0;
}

QVariant TnDialetoSQLite::ValorParaBind(const QVariant &valor) const {
  QVariant v = TnDialeto::ValorParaBind(valor);
  if (v.metaType().id() == QMetaType::QDate)
    return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
  return v;
}

QString TnDialetoSQLite::SqlChavesEstrangeiras() const {
  return QStringLiteral(
      "select m.name as TABELA, f.id as NOME, f.seq as SEQ, f.\"from\" as COLUNA, f.\"table\" as TABELAREF, "
      "f.\"to\" as COLUNAREF from sqlite_master m join pragma_foreign_key_list(m.name) f "
      "where m.type = 'table' order by m.name, f.id, f.seq");
}

QString TnDialetoSQLite::SqlChavesUnicas() const {
  // A primary key of one INTEGER column is the rowid and has no index.
  return QStringLiteral(
      "select m.name as TABELA, l.name as NOME, i.seqno as SEQ, i.name as COLUNA "
      "from sqlite_master m join pragma_index_list(m.name) l join pragma_index_info(l.name) i "
      "where m.type = 'table' and l.\"unique\" = 1 and i.name is not null order by m.name, l.name, i.seqno");
}

void TnDialetoSQLite::AdicionarChaveEstrangeira(TnConexaoBD &con, const QString &tabela,
                                                const QString &restricao) const {
  const QVariantList nome{tabela};
  auto definicao = con.Abrir(
      QStringLiteral("select sql from sqlite_master where type = 'table' and upper(name) = upper(:t)"), nome);
  const QString criar = definicao->IsEmpty() ? QString() : definicao->Fields(0)->AsString();
  // The columns and constraints as the table was created (and altered).
  const qsizetype inicio = criar.indexOf(QLatin1Char('('));
  const qsizetype fim = criar.lastIndexOf(QLatin1Char(')'));
  if (inicio < 0 || fim <= inicio)
    throw EnErro(QStringLiteral("Não foi possível ler a definição da tabela %1.").arg(tabela));
  QStringList objetos;
  auto indices = con.Abrir(QStringLiteral("select sql from sqlite_master where type in ('index', 'trigger') "
                                          "and upper(tbl_name) = upper(:t) and sql is not null"),
                           nome);
  for (indices->First(); !indices->Eof(); indices->Next())
    objetos << indices->Fields(0)->AsString();
  const QString nova = QStringLiteral("KIVNOVA_") + tabela;
  con.Executar(QStringLiteral("create table ") + nova + QStringLiteral(" (") +
               criar.mid(inicio + 1, fim - inicio - 1).trimmed() + QStringLiteral(", ") + restricao +
               QStringLiteral(")"));
  con.Executar(QStringLiteral("insert into %1 select * from %2").arg(nova, tabela));
  con.Executar(QStringLiteral("drop table ") + tabela);
  con.Executar(QStringLiteral("alter table %1 rename to %2").arg(nova, tabela));
  for (const QString &sql : std::as_const(objetos))
    con.Executar(sql);
  auto violacoes = con.Abrir(QStringLiteral("select count(*) from pragma_foreign_key_check(:t)"), nome);
  if (const int n = violacoes->Fields(0)->AsInteger(); n > 0)
    throw EnErro(QStringLiteral("%1 linha(s) da tabela %2 fazem referência a registros que não existem; "
                                "a chave estrangeira não pôde ser acrescentada.")
                     .arg(n)
                     .arg(tabela));
}

bool TnDialetoSQLite::DesligarChavesEstrangeiras(TnConexaoBD &con, bool desligar) const {
  if (con.InTransaction())
    return false;
  con.Executar(desligar ? QStringLiteral("PRAGMA foreign_keys = OFF") : QStringLiteral("PRAGMA foreign_keys = ON"));
  return desligar;
}

QString TnDialetoSQLite::SqlExtrair(const QString &parte, const QString &expr) const {
  const char *f = parte == QLatin1String("YEAR") ? "%Y" : parte == QLatin1String("MONTH") ? "%m" : "%d";
  return QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)").arg(QLatin1String(f), expr);
}

QString TnDialetoSQLite::SqlLpad(const QString &texto, const QString &tamanho,
                                 const QString &preenchimento) const {
  return QStringLiteral("lpad(%1, %2, %3)").arg(texto, tamanho, preenchimento);
}

QString TnDialetoSQLite::SqlCast(const QString &expr, const QString &tipo) const {
  // SQLite's CAST to DATE/TIMESTAMP means NUMERIC: '2024-02-01' would become 2024.
  if (tipo == QLatin1String("DATE"))
    return QStringLiteral("date(%1)").arg(expr);
  if (tipo == QLatin1String("TIMESTAMP"))
    return QStringLiteral("datetime(%1)").arg(expr);
  return TnDialeto::SqlCast(expr, tipo);
}

QString TnDialetoSQLite::SqlDiasEntre(const QString &inicio, const QString &fim) const {
  return QStringLiteral("CAST(julianday(date(%2)) - julianday(date(%1)) AS INTEGER)").arg(inicio, fim);
}

QString TnDialetoSQLite::SqlDataAtual() const { return QStringLiteral("(date('now', 'localtime'))"); }

QString TnDialetoSQLite::SqlDataHoraAtual() const {
  return QStringLiteral("(datetime('now', 'localtime'))");
}
