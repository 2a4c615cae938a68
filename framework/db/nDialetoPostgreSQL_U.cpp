#include "nDialetoPostgreSQL_U.h"
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

QString nEsquemaPostgreSQL(const QString &esquema) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
  if (!re.match(esquema).hasMatch())
    throw EnErro(QStringLiteral("Nome de esquema inválido: \"%1\". Use letras, números e \"_\", "
                                "começando por uma letra.")
                     .arg(esquema));
  return esquema.toLower();
}

namespace {
void executar(QSqlDatabase &db, const QString &sql) {
  QSqlQuery q(db);
  if (!q.exec(sql))
    throw EnErro(QStringLiteral("Não foi possível preparar a conexão PostgreSQL (%1): %2")
                     .arg(sql, q.lastError().text()));
}
} // namespace

void TnDialetoPostgreSQL::AoAbrir(QSqlDatabase &db, const QString &esquema) const {
  executar(db, QStringLiteral("SET client_encoding TO 'UTF8'"));
  executar(db, QStringLiteral("SET DateStyle TO ISO, YMD"));
  // Quotes are doubled in literals and a backslash is an ordinary character.
  executar(db, QStringLiteral("SET standard_conforming_strings TO on"));
  if (!esquema.isEmpty())
    executar(db, QStringLiteral("SET search_path TO \"%1\"").arg(nEsquemaPostgreSQL(esquema)));
}

TnErroBancoTipo TnDialetoPostgreSQL::Classificar(const QSqlError &erro) const {
  const QString estado = erro.nativeErrorCode().trimmed();
  if (estado == QLatin1String("23505"))
    return neKeyViolation;
  if (estado == QLatin1String("23503"))
    return neForeignKeyViolation;
  // lock_not_available: a lock wait ran past lock_timeout.
  if (estado == QLatin1String("55P03"))
    return neBancoOcupado;
  if (!estado.isEmpty())
    return neOutro;
  const QString msg = erro.databaseText() + QLatin1Char(' ') + erro.driverText();
  if (msg.contains(QLatin1String("duplicate key value violates unique constraint"),
                   Qt::CaseInsensitive))
    return neKeyViolation;
  if (msg.contains(QLatin1String("violates foreign key constraint"), Qt::CaseInsensitive))
    return neForeignKeyViolation;
  return neOutro;
}

namespace {
// The two keys of an advisory lock of this database and schema: the first
// tells databases and schemas apart, the second the locks of one of them.
QString chaveBloqueio(const QString &segunda) {
  return QStringLiteral("hashtext(current_database() || '.' || coalesce(current_schema(), '')), %1").arg(segunda);
}
} // namespace

QString TnDialetoPostgreSQL::SqlSerializarConversao() const {
  return QStringLiteral("select pg_advisory_xact_lock(%1)").arg(chaveBloqueio(QStringLiteral("1")));
}

QString TnDialetoPostgreSQL::SqlTentarVezExecucao(bool ateFimTransacao) const {
  return QStringLiteral("select %1(%2)")
      .arg(ateFimTransacao ? QStringLiteral("pg_try_advisory_xact_lock") : QStringLiteral("pg_try_advisory_lock"),
           chaveBloqueio(QStringLiteral("hashtext(:pClasse)")));
}

QString TnDialetoPostgreSQL::SqlLiberarVezExecucao() const {
  return QStringLiteral("select pg_advisory_unlock(%1)").arg(chaveBloqueio(QStringLiteral("hashtext(:pClasse)")));
}

bool TnDialetoPostgreSQL::TemTabelas(QSqlDatabase &db, const QString &esquema) const {
  QSqlQuery q(db);
  q.prepare(QStringLiteral("select count(*) from information_schema.tables where table_schema = "
                           "coalesce(?, current_schema())"));
  q.addBindValue(esquema.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(nEsquemaPostgreSQL(esquema)));
  if (!q.exec() || !q.next())
    throw EnErro(QStringLiteral("Não foi possível ler o catálogo do banco PostgreSQL: %1").arg(q.lastError().text()));
  return q.value(0).toLongLong() > 0;
}

QString TnDialetoPostgreSQL::SqlChavesUnicas() const {
  return QStringLiteral(
      "select c.relname as TABELA, ic.relname as NOME, s.n as SEQ, a.attname as COLUNA from pg_index x "
      "join pg_class c on c.oid = x.indrelid join pg_class ic on ic.oid = x.indexrelid "
      "join pg_namespace ns on ns.oid = c.relnamespace "
      "cross join generate_series(0, x.indnkeyatts - 1) as s(n) "
      "join pg_attribute a on a.attrelid = c.oid and a.attnum = x.indkey[s.n] "
      "where x.indisunique and ns.nspname = current_schema() order by 1, 2, 3");
}

QString TnDialetoPostgreSQL::TipoColuna(TnTipoCampo tipo, int tamanho, int escala) const {
  if (tipo == TnTipoCampo::Blob)
    return QStringLiteral("BYTEA");
  return TnDialeto::TipoColuna(tipo, tamanho, escala);
}

QString TnDialetoPostgreSQL::Literal(const QVariant &valor, TnTipoCampo tipo) const {
  if (tipo == TnTipoCampo::Blob) {
    QString x = TnDialeto::Literal(valor, tipo); // X'..' or NULL
    if (x == QLatin1String("NULL"))
      return x;
    return QStringLiteral("CAST('\\x%1' AS BYTEA)").arg(x.mid(2, x.size() - 3));
  }
  return TnDialeto::Literal(valor, tipo);
}

QString TnDialetoPostgreSQL::SqlExtrair(const QString &parte, const QString &expr) const {
  // EXTRACT gives numeric (or double); the statements expect an integer. The
  // inner cast lets a parameter or a text literal be the argument.
  return QStringLiteral("CAST(EXTRACT(%1 FROM CAST((%2) AS TIMESTAMP)) AS INTEGER)").arg(parte, expr);
}

QString TnDialetoPostgreSQL::SqlLpad(const QString &texto, const QString &tamanho,
                                     const QString &preenchimento) const {
  // There is no lpad(numeric, ...): the first argument goes as text.
  return QStringLiteral("LPAD(CAST((%1) AS TEXT), %2, %3)").arg(texto, tamanho, preenchimento);
}

QString TnDialetoPostgreSQL::SqlDiasEntre(const QString &inicio, const QString &fim) const {
  return QStringLiteral("(CAST((%2) AS DATE) - CAST((%1) AS DATE))").arg(inicio, fim);
}

QString TnDialetoPostgreSQL::SqlDataHoraAtual() const {
  // Local time without zone, to the second, as timestamps are stored.
  return QStringLiteral("LOCALTIMESTAMP(0)");
}
