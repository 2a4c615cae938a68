#include "nDialetoPostgreSQL_U.h"
#include "nConverterValor_U.h"
#include "nBlocoLote_U.h"
#include "nConexaoBD_U.h"
#include "nLexicoSQL_U.h"
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <libpq-fe.h>
#include <atomic>
#include <dlfcn.h>

// libpq is not linked: the driver plugin of Qt opens it with the first
// PostgreSQL connection, and the functions below are looked up in it then,
// so a program working on SQLite never loads it nor the two dozen
// libraries it needs (Kerberos, LDAP, TLS: a fifth of the start's loading).
// Every use goes through manipulador() first, which looks them up.
namespace {
#define KIV_FUNCOES_LIBPQ(F) \
  F(PQclear) \
  F(PQcmdTuples) \
  F(PQerrorMessage) \
  F(PQexec) \
  F(PQexecParams) \
  F(PQexecPrepared) \
  F(PQfmod) \
  F(PQfname) \
  F(PQfreemem) \
  F(PQfsize) \
  F(PQftype) \
  F(PQgetResult) \
  F(PQgetisnull) \
  F(PQgetlength) \
  F(PQgetvalue) \
  F(PQisBusy) \
  F(PQnfields) \
  F(PQntuples) \
  F(PQprepare) \
  F(PQputCopyData) \
  F(PQputCopyEnd) \
  F(PQresultErrorField) \
  F(PQresultStatus) \
  F(PQstatus) \
  F(PQtransactionStatus) \
  F(PQunescapeBytea)

struct TnLibPq {
#define KIV_CAMPO_LIBPQ(nome) decltype(&::nome) nome = nullptr;
  KIV_FUNCOES_LIBPQ(KIV_CAMPO_LIBPQ)
#undef KIV_CAMPO_LIBPQ
};

TnLibPq carregarLibPq() {
  void *biblioteca = dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
  if (!biblioteca)
    throw EnErro(QStringLiteral("Não foi possível carregar a biblioteca do PostgreSQL (libpq): %1")
                     .arg(QString::fromLocal8Bit(dlerror())));
  TnLibPq f;
#define KIV_BUSCAR_LIBPQ(nome)                                                                                  \
  f.nome = reinterpret_cast<decltype(f.nome)>(dlsym(biblioteca, #nome));                                       \
  if (!f.nome)                                                                                                 \
    throw EnErro(QStringLiteral("A biblioteca do PostgreSQL (libpq) não tem a função %1.").arg(QLatin1String(#nome)));
  KIV_FUNCOES_LIBPQ(KIV_BUSCAR_LIBPQ)
#undef KIV_BUSCAR_LIBPQ
  return f; // the library stays open for the life of the process
}

const TnLibPq &libPq() {
  static const TnLibPq funcoes = carregarLibPq();
  return funcoes;
}
} // namespace

void nCarregarLibPq() { libPq(); }
#define PQclear (libPq().PQclear)
#define PQcmdTuples (libPq().PQcmdTuples)
#define PQerrorMessage (libPq().PQerrorMessage)
#define PQexec (libPq().PQexec)
#define PQexecParams (libPq().PQexecParams)
#define PQexecPrepared (libPq().PQexecPrepared)
#define PQfmod (libPq().PQfmod)
#define PQfname (libPq().PQfname)
#define PQfreemem (libPq().PQfreemem)
#define PQfsize (libPq().PQfsize)
#define PQftype (libPq().PQftype)
#define PQgetResult (libPq().PQgetResult)
#define PQgetisnull (libPq().PQgetisnull)
#define PQgetlength (libPq().PQgetlength)
#define PQgetvalue (libPq().PQgetvalue)
#define PQisBusy (libPq().PQisBusy)
#define PQnfields (libPq().PQnfields)
#define PQntuples (libPq().PQntuples)
#define PQprepare (libPq().PQprepare)
#define PQputCopyData (libPq().PQputCopyData)
#define PQputCopyEnd (libPq().PQputCopyEnd)
#define PQresultErrorField (libPq().PQresultErrorField)
#define PQresultStatus (libPq().PQresultStatus)
#define PQstatus (libPq().PQstatus)
#define PQtransactionStatus (libPq().PQtransactionStatus)
#define PQunescapeBytea (libPq().PQunescapeBytea)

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
  // disk_full, and a server out of room for its files.
  if (estado == QLatin1String("53100") || estado == QLatin1String("58030"))
    return neDiscoCheio;
  // read_only_sql_transaction (a standby server, a database set read-only)
  // and insufficient_privilege.
  if (estado == QLatin1String("25006") || estado == QLatin1String("42501"))
    return neSomenteLeitura;
  // The connection classes, and a server shutting down.
  if (estado.startsWith(QLatin1String("08")) || estado == QLatin1String("57P01") ||
      estado == QLatin1String("57P02") || estado == QLatin1String("57P03"))
    return neConexaoPerdida;
  if (!estado.isEmpty())
    return neOutro;
  const QString msg = erro.databaseText() + QLatin1Char(' ') + erro.driverText();
  if (msg.contains(QLatin1String("duplicate key value violates unique constraint"),
                   Qt::CaseInsensitive))
    return neKeyViolation;
  if (msg.contains(QLatin1String("violates foreign key constraint"), Qt::CaseInsensitive))
    return neForeignKeyViolation;
  if (msg.contains(QLatin1String("server closed the connection"), Qt::CaseInsensitive) ||
      msg.contains(QLatin1String("no connection to the server"), Qt::CaseInsensitive))
    return neConexaoPerdida;
  return neOutro;
}

void TnDialetoPostgreSQL::LocalizarRecusa(const QSqlError &erro, QString &tabela, QStringList &chave) const {
  tabela.clear();
  chave.clear();
  const QString msg = erro.databaseText() + QLatin1Char('\n') + erro.driverText();
  // 'on table "t"' (a foreign key), else the table of the schema's primary
  // key constraint "PK_<TABELA>".
  static const QRegularExpression naTabela(QStringLiteral("on table \"([^\"]+)\""));
  static const QRegularExpression restricao(QStringLiteral("constraint \"pk_([^\"]+)\""),
                                            QRegularExpression::CaseInsensitiveOption);
  if (const QRegularExpressionMatch m = naTabela.match(msg); m.hasMatch())
    tabela = m.captured(1).toUpper();
  else if (const QRegularExpressionMatch r = restricao.match(msg); r.hasMatch())
    tabela = r.captured(1).toUpper();
  // "Key (a, b)=(1, 2) already exists." / "... is not present in table ..."
  static const QRegularExpression chaveValores(QStringLiteral("Key \\(([^)]*)\\)=\\((.*)\\) "));
  if (const QRegularExpressionMatch k = chaveValores.match(msg); k.hasMatch()) {
    const QStringList colunas = k.captured(1).split(QLatin1Char(','));
    const QStringList valores = k.captured(2).split(QLatin1Char(','));
    for (int i = 0; i < colunas.size(); ++i)
      chave << colunas[i].trimmed().toUpper() +
                   (colunas.size() == valores.size() ? QLatin1Char('=') + valores[i].trimmed() : QString());
  }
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

QString TnDialetoPostgreSQL::SqlColunas(bool umaTabela) const {
  return QStringLiteral("select c.relname as TABELA, a.attname as COLUNA from pg_class c "
                        "join pg_namespace ns on ns.oid = c.relnamespace "
                        "join pg_attribute a on a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped "
                        "where ns.nspname = current_schema() and c.relkind in ('r', 'p')") +
         (umaTabela ? QStringLiteral(" and upper(c.relname) = upper(:pTabela)") : QString()) +
         QStringLiteral(" order by c.relname, a.attnum");
}

QString TnDialetoPostgreSQL::SqlChavesEstrangeiras() const {
  // Names looked up one by one: a join of the seven catalog relations takes
  // longer to plan than these take to run.
  return QStringLiteral(
      "select (select c.relname from pg_class c where c.oid = k.conrelid) as TABELA, k.conname as NOME, s.n as SEQ, "
      "(select a.attname from pg_attribute a where a.attrelid = k.conrelid and a.attnum = s.coluna) as COLUNA, "
      "(select r.relname from pg_class r where r.oid = k.confrelid) as TABELAREF, "
      "(select a.attname from pg_attribute a where a.attrelid = k.confrelid and a.attnum = s.colunaref) as COLUNAREF "
      "from pg_constraint k "
      "cross join lateral unnest(k.conkey, k.confkey) with ordinality as s(coluna, colunaref, n) "
      "where k.contype = 'f' and k.connamespace = (select ns.oid from pg_namespace ns where ns.nspname = current_schema()) "
      "order by 1, 2, 3");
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

// ---------------------------------------------------------------------------
// Bulk writes: rows go by COPY in text format; keys are deleted in one
// statement joining the table to the keys given as arrays. Both through
// libpq on the driver's own connection, so they run in its transaction.

namespace {
PGconn *manipulador(const QSqlDatabase &db) {
  libPq();
  QVariant h = db.driver() ? db.driver()->handle() : QVariant();
  // The driver declares the handle's type as PGconn* or as the struct it names.
  if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
    throw EnErro(QStringLiteral("A conexão PostgreSQL não expõe o seu manipulador (%1).")
                     .arg(QString::fromLatin1(h.typeName())));
  PGconn *c = *static_cast<PGconn *const *>(h.constData());
  if (!c || PQstatus(c) != CONNECTION_OK)
    throw EnErro(QStringLiteral("A conexão PostgreSQL não está aberta."));
  return c;
}

// The error of a result as the driver would give it (severity, message,
// detail; no context of a COPY line), classified by its SQLSTATE; the
// connection's message when the result carries none. Reads the results
// still due first, so that the connection is free again (a COPY left open
// is cancelled).
[[noreturn]] void falharPg(TnConexaoBD &con, PGconn *pg, PGresult *r, const QString &sql) {
  QString texto;
  QString estado;
  if (r && PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)) {
    const char *gravidade = PQresultErrorField(r, PG_DIAG_SEVERITY);
    texto = QString::fromUtf8(gravidade ? gravidade : "ERROR") + QStringLiteral(":  ") +
            QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
    if (const char *detalhe = PQresultErrorField(r, PG_DIAG_MESSAGE_DETAIL))
      texto += QStringLiteral("\nDETAIL:  ") + QString::fromUtf8(detalhe);
    if (const char *s = PQresultErrorField(r, PG_DIAG_SQLSTATE))
      estado = QString::fromLatin1(s);
  } else {
    texto = QString::fromUtf8(PQerrorMessage(pg));
  }
  PQclear(r);
  while (PGresult *resto = PQgetResult(pg)) {
    const bool copiando = PQresultStatus(resto) == PGRES_COPY_IN;
    PQclear(resto);
    if (copiando && PQputCopyEnd(pg, "cancelada") != 1)
      break;
  }
  con.LancarErro(QSqlError(QString(), texto, QSqlError::StatementError, estado), sql);
}

// Whether nothing of another statement is pending on the connection.
bool pgLivre(PGconn *pg) { return !PQisBusy(pg) && PQtransactionStatus(pg) != PQTRANS_ACTIVE; }

// A value in COPY's text format: backslash, tab, newline and carriage return
// escaped.
void textoCopia(QByteArray &saida, const char *p, qsizetype n) {
  const char *fim = p + n;
  const char *trecho = p;
  for (; p < fim; ++p) {
    const char c = *p;
    if (c != '\\' && c != '\t' && c != '\n' && c != '\r')
      continue;
    saida.append(trecho, p - trecho);
    saida.append('\\');
    saida.append(c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : '\\');
    trecho = p + 1;
  }
  saida.append(trecho, fim - trecho);
}

// An element of an array literal: quoted, with quotes and backslashes escaped.
void elementoArray(QByteArray &saida, const char *p, qsizetype n) {
  saida.append('"');
  for (const char *fim = p + n; p < fim; ++p) {
    if (*p == '"' || *p == '\\')
      saida.append('\\');
    saida.append(*p);
  }
  saida.append('"');
}

class TnCanalLotePostgreSQL final : public TnCanalLote {
public:
  TnCanalLotePostgreSQL(TnConexaoBD &con, const TnDefinicaoLote &def) : FCon(con), FPg(manipulador(con.Banco())), FDef(def) {
    FSqlCopiar = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(FDef.Tabela, FDef.Colunas.join(QStringLiteral(", ")));
    if (FDef.Chave.isEmpty())
      return;
    QStringList arrays, nomes, condicoes;
    for (int i = 0; i < FDef.Chave.size(); ++i) {
      const int c = FDef.Chave[i];
      arrays << QStringLiteral("$%1::%2[]").arg(i + 1).arg(
          con.Dialeto().TipoColuna(FDef.Tipos[c], FDef.Tamanhos[c], FDef.Escalas[c]));
      nomes << FDef.Colunas[c];
      condicoes << QStringLiteral("%1.%2 = KIVCHAVES.%2").arg(FDef.Tabela, FDef.Colunas[c]);
    }
    FSqlExcluir = QStringLiteral("DELETE FROM %1 USING unnest(%2) AS KIVCHAVES (%3) WHERE %4")
                      .arg(FDef.Tabela, arrays.join(QStringLiteral(", ")), nomes.join(QStringLiteral(", ")),
                           condicoes.join(QStringLiteral(" AND ")));
  }

  // The keys go CHAVES_POR_EXCLUSAO at a time: with many more the planner
  // joins them to the whole table (a scan of every row) instead of looking
  // each one up in an index.
  qint64 Excluir(const TnBlocoLote &bloco, const QList<int> &linhas) override {
    constexpr int CHAVES_POR_EXCLUSAO = 1000;
    qint64 n = 0;
    for (qsizetype inicio = 0; inicio < linhas.size(); inicio += CHAVES_POR_EXCLUSAO)
      n += ExcluirChaves(bloco, linhas.mid(inicio, CHAVES_POR_EXCLUSAO));
    return n;
  }

  void Inserir(const TnBlocoLote &bloco, const QList<int> &linhas) override {
    livre();
    const QByteArray sql = FSqlCopiar.toUtf8();
    FCon.ContarComandos();
    PGresult *r = PQexec(FPg, sql.constData());
    if (PQresultStatus(r) != PGRES_COPY_IN)
      falhar(r, FSqlCopiar);
    PQclear(r);
    constexpr qsizetype TRECHO = 1 << 18;
    FDados.clear();
    FDados.reserve(TRECHO + 4096);
    for (int l : linhas) {
      for (int c = 0; c < bloco.Colunas; ++c) {
        if (c > 0)
          FDados.append('\t');
        const TnCelulaLote &v = bloco.Celula(l, c);
        if (v.Estado == TnCelulaLote::Inteiro)
          FDados.append(QByteArray::number(v.Valor));
        else if (v.Estado == TnCelulaLote::Texto)
          textoCopia(FDados, bloco.Bytes(v), v.Tamanho);
        else
          FDados.append("\\N", 2);
      }
      FDados.append('\n');
      if (FDados.size() >= TRECHO)
        enviar();
    }
    enviar();
    if (PQputCopyEnd(FPg, nullptr) != 1)
      falhar(nullptr, FSqlCopiar);
    r = PQgetResult(FPg);
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
      falhar(r, FSqlCopiar);
    PQclear(r);
    esvaziar();
  }

private:
  qint64 ExcluirChaves(const TnBlocoLote &bloco, const QList<int> &linhas) {
    livre();
    QList<QByteArray> valores(FDef.Chave.size());
    for (int i = 0; i < FDef.Chave.size(); ++i) {
      QByteArray &a = valores[i];
      a.reserve(linhas.size() * 14 + 2);
      a.append('{');
      for (int j = 0; j < linhas.size(); ++j) {
        if (j > 0)
          a.append(',');
        const TnCelulaLote &c = bloco.Celula(linhas[j], FDef.Chave[i]);
        if (c.Estado == TnCelulaLote::Inteiro)
          a.append(QByteArray::number(c.Valor));
        else if (c.Estado == TnCelulaLote::Texto)
          elementoArray(a, bloco.Bytes(c), c.Tamanho);
        else
          a.append("NULL");
      }
      a.append('}');
    }
    QList<const char *> ponteiros;
    for (const QByteArray &a : std::as_const(valores))
      ponteiros << a.constData();
    const QByteArray sql = FSqlExcluir.toUtf8();
    FCon.ContarComandos();
    PGresult *r = PQexecParams(FPg, sql.constData(), int(ponteiros.size()), nullptr, ponteiros.constData(), nullptr,
                               nullptr, 0);
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
      falhar(r, FSqlExcluir);
    const qint64 n = QByteArray(PQcmdTuples(r)).toLongLong();
    PQclear(r);
    esvaziar();
    return n;
  }

  // Nothing of another statement may be pending on the connection.
  void livre() const {
    if (!pgLivre(FPg))
      throw EnErro(QStringLiteral("A conexão PostgreSQL está ocupada com outra instrução; a gravação em lote não "
                                  "pôde começar."));
  }
  void enviar() {
    if (FDados.isEmpty())
      return;
    if (PQputCopyData(FPg, FDados.constData(), int(FDados.size())) != 1)
      falhar(nullptr, FSqlCopiar);
    FDados.clear();
  }
  // Reads the results still due, so that the connection is free again.
  void esvaziar() const {
    while (PGresult *r = PQgetResult(FPg))
      PQclear(r);
  }
  [[noreturn]] void falhar(PGresult *r, const QString &sql) const { falharPg(FCon, FPg, r, sql); }

  TnConexaoBD &FCon;
  PGconn *FPg;
  TnDefinicaoLote FDef;
  QString FSqlCopiar;
  QString FSqlExcluir;
  QByteArray FDados;
};
} // namespace

std::unique_ptr<TnCanalLote> TnDialetoPostgreSQL::CriarCanalLote(TnConexaoBD &con,
                                                                   const TnDefinicaoLote &def) const {
  return std::make_unique<TnCanalLotePostgreSQL>(con, def);
}

// ---------------------------------------------------------------------------
// Reading: the statement's "?" placeholders become $1, $2, ...; values go as
// text; the result comes whole and each value is turned into the type the
// driver would give its column.

namespace {
constexpr Oid BOOLOID = 16, BYTEAOID = 17, INT8OID = 20, INT2OID = 21, INT4OID = 23, REGPROCOID = 24, OIDOID = 26,
              XIDOID = 28, CIDOID = 29, FLOAT4OID = 700, FLOAT8OID = 701, ABSTIMEOID = 702, RELTIMEOID = 703,
              DATEOID = 1082, TIMEOID = 1083, TIMESTAMPOID = 1114, TIMESTAMPTZOID = 1184, TIMETZOID = 1266,
              BITOID = 1560, VARBITOID = 1562, NUMERICOID = 1700;

QString numerarParametros(const QString &sql) {
  QString saida;
  saida.reserve(sql.size() + 16);
  int copiado = 0;
  int n = 0;
  for (const TnTokenSQL &t : nTokenizarSQL(sql)) {
    if (t.Tipo != TnTokenSQLTipo::Simbolo || t.Tamanho != 1 || sql[t.Inicio] != QLatin1Char('?'))
      continue;
    saida.append(QStringView(sql).mid(copiado, t.Inicio - copiado));
    saida.append(QLatin1Char('$') + QString::number(++n));
    copiado = t.Inicio + 1;
  }
  saida.append(QStringView(sql).mid(copiado));
  return saida;
}

// The field of a column as the driver describes it (kind, length and
// precision from the type and its modifier).
TnTipoCampo tipoDaColuna(const PGresult *r, int i, int &tamanho, int &escala) {
  const Oid tipo = PQftype(r, i);
  int comprimento = PQfsize(r, i);
  int precisao = PQfmod(r, i);
  switch (tipo) {
  case BOOLOID:
    return TnTipoCampo::Boolean;
  case INT8OID:
    return TnTipoCampo::LargeInt;
  case INT2OID:
  case INT4OID:
  case OIDOID:
  case REGPROCOID:
  case XIDOID:
  case CIDOID:
    return TnTipoCampo::Integer;
  case NUMERICOID:
    if (precisao != -1) {
      comprimento = precisao >> 16;
      precisao = (precisao - 4) & 0xffff;
    }
    if (precisao > 0 && comprimento > 0) {
      tamanho = comprimento;
      escala = precisao;
      return TnTipoCampo::FMTBCD;
    }
    // Of no declared scale (a sum, a product): decimal all the same, its
    // scale taken from the values once they are read (DecimalPorTexto).
    tamanho = 18;
    return TnTipoCampo::FMTBCD;
  case FLOAT4OID:
  case FLOAT8OID:
    return TnTipoCampo::Float;
  case ABSTIMEOID:
  case RELTIMEOID:
  case DATEOID:
    return TnTipoCampo::Date;
  case TIMESTAMPOID:
  case TIMESTAMPTZOID:
    return TnTipoCampo::SQLTimeStamp;
  case BYTEAOID:
    return TnTipoCampo::Blob;
  case BITOID:
  case VARBITOID:
    comprimento = precisao;
    break;
  default:
    if (comprimento == -1 && precisao >= 4)
      comprimento = precisao - 4;
  }
  tamanho = comprimento > 0 ? comprimento : 0;
  return TnTipoCampo::String;
}

inline bool digito(char c) { return c >= '0' && c <= '9'; }
inline int numero(const char *p, int n) {
  int v = 0;
  for (int i = 0; i < n; ++i)
    v = v * 10 + (p[i] - '0');
  return v;
}

// "yyyy-MM-dd" as a date (anything else as the ISO reading gives it).
QDate dataPg(const char *t, int n) {
  if (n == 10 && t[4] == '-' && t[7] == '-' && digito(t[0]) && digito(t[1]) && digito(t[2]) && digito(t[3]) &&
      digito(t[5]) && digito(t[6]) && digito(t[8]) && digito(t[9]))
    return QDate(numero(t, 4), numero(t + 5, 2), numero(t + 8, 2));
  return QDate::fromString(QString::fromLatin1(t, n), Qt::ISODate);
}

// A timestamp without zone is the wall clock the program wrote, whatever the
// workstation's zone (nDataHoraParede); one with a zone is read with it.
QDateTime dataHoraPg(const char *t, int n) {
  if (n >= 19 && t[10] == ' ' && t[13] == ':' && t[16] == ':' && digito(t[11]) && digito(t[12]) && digito(t[14]) &&
      digito(t[15]) && digito(t[17]) && digito(t[18])) {
    int resto = 19;
    int ms = 0;
    if (resto < n && t[resto] == '.') {
      int casas = 0;
      for (++resto; resto < n && digito(t[resto]); ++resto, ++casas)
        if (casas < 3)
          ms = ms * 10 + (t[resto] - '0');
      for (; casas < 3; ++casas)
        ms *= 10;
    }
    if (resto == n) {
      const QDate d = dataPg(t, 10);
      const QTime h(numero(t + 11, 2), numero(t + 14, 2), numero(t + 17, 2), ms);
      if (d.isValid() && h.isValid())
        return nDataHoraParede(d, h);
    }
  }
  return QDateTime::fromString(QString::fromLatin1(t, n), Qt::ISODate);
}

QVariant valorPg(Oid tipo, TnTipoCampo campo, const char *t, int n) {
  switch (tipo) {
  case BOOLOID:
    return QVariant(t[0] == 't');
  case INT2OID:
  case INT4OID:
  case INT8OID:
  case OIDOID:
  case REGPROCOID:
  case XIDOID:
  case CIDOID:
    return QVariant(QByteArray::fromRawData(t, n).toLongLong());
  case NUMERICOID:
    return QString::fromLatin1(t, n);
  case FLOAT4OID:
  case FLOAT8OID: {
    bool ok = false;
    const double d = QByteArray::fromRawData(t, n).toDouble(&ok);
    if (ok)
      return d;
    if (qstricmp(t, "NaN") == 0)
      return qQNaN();
    if (qstricmp(t, "Infinity") == 0)
      return qInf();
    if (qstricmp(t, "-Infinity") == 0)
      return -qInf();
    return QVariant();
  }
  case ABSTIMEOID:
  case RELTIMEOID:
  case DATEOID:
    return dataPg(t, n);
  case TIMEOID:
  case TIMETZOID:
    return QTime::fromString(QString::fromLatin1(t, n), Qt::ISODate);
  case TIMESTAMPOID:
  case TIMESTAMPTZOID:
    return dataHoraPg(t, n);
  case BYTEAOID: {
    size_t tamanho = 0;
    unsigned char *b = PQunescapeBytea(reinterpret_cast<const unsigned char *>(t), &tamanho);
    const QByteArray saida(reinterpret_cast<const char *>(b), qsizetype(tamanho));
    PQfreemem(b);
    return saida;
  }
  default:
    Q_UNUSED(campo);
    return QString::fromUtf8(t, n);
  }
}

QByteArray textoParametro(const QVariant &v) {
  switch (v.metaType().id()) {
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
  case QMetaType::Short:
  case QMetaType::UShort:
    return v.toByteArray();
  case QMetaType::Bool:
    return v.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
  case QMetaType::Double:
    return QByteArray::number(v.toDouble(), 'g', 17);
  case QMetaType::QDate:
    return v.toDate().toString(Qt::ISODate).toLatin1();
  case QMetaType::QByteArray:
    return QByteArrayLiteral("\\x") + v.toByteArray().toHex();
  default:
    return v.toString().toUtf8();
  }
}

bool parametroNulo(const QVariant &v) {
  if (!v.isValid() || v.isNull())
    return true;
  switch (v.metaType().id()) {
  case QMetaType::QString:
    return v.toString().isNull();
  case QMetaType::QByteArray:
    return v.toByteArray().isNull();
  case QMetaType::QDate:
    return !v.toDate().isValid();
  default:
    return false;
  }
}
} // namespace

namespace {
// The values as the texts libpq sends (null pointers for Null).
struct TnValoresPg {
  explicit TnValoresPg(const QVariantList &valores) {
    Textos.reserve(valores.size());
    Ponteiros.reserve(valores.size());
    for (const QVariant &v : valores)
      Textos.append(parametroNulo(v) ? QByteArray() : textoParametro(v));
    for (int i = 0; i < valores.size(); ++i)
      Ponteiros.append(parametroNulo(valores[i]) ? nullptr : Textos[i].constData());
  }
  QList<QByteArray> Textos;
  QList<const char *> Ponteiros;
};

// Reads the results still due after `r` and checks `r`, raising the
// database's error as the driver's path does.
PGresult *concluirPg(TnConexaoBD &con, PGconn *pg, PGresult *r, const QString &sqlOriginal) {
  const ExecStatusType estado = PQresultStatus(r);
  if (estado != PGRES_TUPLES_OK && estado != PGRES_COMMAND_OK)
    falharPg(con, pg, r, sqlOriginal);
  while (PGresult *resto = PQgetResult(pg))
    PQclear(resto);
  return r;
}

// Sends a statement with its values in one exchange (PQexecParams) and
// returns its result, the remaining results read; null when a query of the
// driver is still reading (the driver's path then). Raises the database's
// error as the driver's path does.
PGresult *executarPg(TnConexaoBD &con, const QString &sql, const QVariantList &valores, const QString &sqlOriginal) {
  PGconn *pg = manipulador(con.Banco());
  if (!pgLivre(pg))
    return nullptr;
  const TnValoresPg v(valores);
  const QByteArray texto = (valores.isEmpty() ? sql : numerarParametros(sql)).toUtf8();
  con.ContarComandos();
  return concluirPg(con, pg,
                    PQexecParams(pg, texto.constData(), int(v.Ponteiros.size()), nullptr, v.Ponteiros.constData(),
                                 nullptr, nullptr, 0),
                    sqlOriginal);
}

// A statement prepared on the server under a name of its own; it lasts as
// long as the session (a rollback does not take it away), and the server
// plans it again by itself when the tables it reads change.
class TnComandoPg final : public TnComandoPreparado {
public:
  explicit TnComandoPg(QByteArray nome) : Nome(std::move(nome)) {}
  const QByteArray Nome;
};
} // namespace

// Prepared once per text and connection, then executed with its values in
// one exchange; a text the connection does not keep goes in one exchange
// with its values (PQexecParams).
std::optional<int> TnDialetoPostgreSQL::ExecutarNativo(TnConexaoBD &con, const QString &sql,
                                                       const QVariantList &valores,
                                                       const QString &sqlOriginal) const {
  PGconn *pg = manipulador(con.Banco());
  if (!pgLivre(pg))
    return std::nullopt;
  auto *comando = static_cast<TnComandoPg *>(con.ComandoPreparado(sql));
  if (!comando && !con.CabeComandoPreparado()) {
    PGresult *r = executarPg(con, sql, valores, sqlOriginal);
    const int n = std::atoi(PQcmdTuples(r));
    PQclear(r);
    return n;
  }
  if (!comando) {
    static std::atomic<quint64> proximo{0};
    auto novo = std::make_unique<TnComandoPg>(QByteArrayLiteral("kiv_") + QByteArray::number(++proximo));
    const QByteArray texto = numerarParametros(sql).toUtf8();
    con.ContarComandos();
    PQclear(concluirPg(con, pg, PQprepare(pg, novo->Nome.constData(), texto.constData(), int(valores.size()), nullptr),
                       sqlOriginal));
    comando = novo.get();
    std::unique_ptr<TnComandoPreparado> guardar = std::move(novo);
    con.GuardarComandoPreparado(sql, guardar);
  }
  const TnValoresPg v(valores);
  con.ContarComandos();
  PGresult *r = concluirPg(con, pg,
                           PQexecPrepared(pg, comando->Nome.constData(), int(v.Ponteiros.size()),
                                          v.Ponteiros.constData(), nullptr, nullptr, 0),
                           sqlOriginal);
  const int n = std::atoi(PQcmdTuples(r));
  PQclear(r);
  return n;
}

std::optional<TnResultadoBD> TnDialetoPostgreSQL::AbrirNativo(TnConexaoBD &con, const QString &sql,
                                                            const QVariantList &valores,
                                                            const QString &sqlOriginal) const {
  PGresult *r = executarPg(con, sql, valores, sqlOriginal);
  if (!r)
    return std::nullopt; // a query of the driver still reading: the driver's path
  std::unique_ptr<PGresult, void (*)(PGresult *)> liberar(r, PQclear);
  TnResultadoBD resultado;
  const int colunas = PQnfields(r);
  QList<Oid> oids;
  QList<TnTipoCampo> tipos;
  for (int i = 0; i < colunas; ++i) {
    int tamanho = 0, escala = 0;
    const TnTipoCampo tipo = tipoDaColuna(r, i, tamanho, escala);
    resultado.AdicionarColuna(QString::fromUtf8(PQfname(r, i)), tipo, tamanho, escala);
    oids << PQftype(r, i);
    tipos << tipo;
  }
  QList<TnValorAnterior> anteriores(colunas);
  TnValorAnterior *anterior = anteriores.data();
  const Oid *oid = oids.constData();
  const TnTipoCampo *tipo = tipos.constData();
  const int linhas = PQntuples(r);
  resultado.Linhas.reserve(linhas);
  for (int l = 0; l < linhas; ++l) {
    TnRegistro linha(colunas);
    QVariant *valor = linha.data();
    for (int i = 0; i < colunas; ++i) {
      if (PQgetisnull(r, l, i)) {
        anterior[i].Esquecer();
        continue;
      }
      valor[i] = anterior[i].Valor(PQgetvalue(r, l, i), PQgetlength(r, l, i), [&](const char *t, int n) {
        return valorPg(oid[i], tipo[i], t, n);
      });
    }
    resultado.Linhas.append(std::move(linha));
  }
  // Numerics of no declared scale come as their exact text: decimal fields
  // of the scale their values have, never a binary double.
  for (int i = 0; i < colunas; ++i)
    if (oid[i] == NUMERICOID && PQfmod(r, i) == -1)
      resultado.DecimalPorTexto(i);
  return resultado;
}

// The names stay this file's (unity batches compile it with others).
#undef PQclear
#undef PQcmdTuples
#undef PQerrorMessage
#undef PQexec
#undef PQexecParams
#undef PQexecPrepared
#undef PQfmod
#undef PQfname
#undef PQfreemem
#undef PQfsize
#undef PQftype
#undef PQgetResult
#undef PQgetisnull
#undef PQgetlength
#undef PQgetvalue
#undef PQisBusy
#undef PQnfields
#undef PQntuples
#undef PQprepare
#undef PQputCopyData
#undef PQputCopyEnd
#undef PQresultErrorField
#undef PQresultStatus
#undef PQstatus
#undef PQtransactionStatus
#undef PQunescapeBytea
#undef KIV_FUNCOES_LIBPQ
