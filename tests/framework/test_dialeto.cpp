// Database dialects: translation of the statements, literals, bound values,
// column types, error classification and the connection setting.
#include "nBCD_U.h"
#include "nConexaoBD_U.h"
#include "nConfigConexao_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialeto_U.h"
#include "nField_U.h"
#include "nParams_U.h"
#include "nTesteBanco.h"
#include "nValorParaSQL_U.h"
#include "nQuery_U.h"
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

// This file's names, apart from those of the other test files built with it.
namespace test_dialeto {

namespace {
// Readable failures.
std::string S(const QString &s) { return s.toStdString(); }


std::string Nome(TTipoCon t) {
  return t == SQLite ? "SQLite" : t == PostgreSQL ? "PostgreSQL" : "Firebird";
}

// ---------------------------------------------------------------------------
// Translation as text: what cannot be run here (Firebird) and what must stay
// untouched. The behaviour on real databases is checked further below.

struct CasoTraducao {
  const char *nome;
  TTipoCon tipo;
  const char *sql;
  const char *esperado;
};
void PrintTo(const CasoTraducao &c, std::ostream *os) { *os << c.nome; }

class TraducaoTexto : public ::testing::TestWithParam<CasoTraducao> {};

TEST_P(TraducaoTexto, Traduz) {
  const CasoTraducao &c = GetParam();
  auto d = TnDialeto::Criar(c.tipo);
  EXPECT_EQ(S(d->Traduzir(QString::fromUtf8(c.sql))), c.esperado);
}

const CasoTraducao kTraducoes[] = {
    // Literals, quoted identifiers, comments and qualified names are left alone.
    {"sqlite_intocados", SQLite,
     "select 'CURRENT_DATE {x}', \"LPAD\" -- CAST(x AS DATE) {y}\n, /* lpad(a,1,'0') */ T.CURRENT_DATE from T",
     "select 'CURRENT_DATE {x}', \"LPAD\" -- CAST(x AS DATE) {y}\n, /* lpad(a,1,'0') */ T.CURRENT_DATE from T"},
    {"pg_intocados", PostgreSQL, "select 'LPAD(1,2,''0'')', x::date, :pData from T",
     "select 'LPAD(1,2,''0'')', x::date, :pData from T"},
    {"firebird_extract", FireBird, "select {EXTRACT(MONTH, (D))}, {extract( year ,D)} from T",
     "select EXTRACT(MONTH FROM (D)), EXTRACT(YEAR FROM D) from T"},
    {"firebird_delete_alias_sem_mudanca", FireBird, "delete from T X where X.A = 1",
     "delete from T X where X.A = 1"},
    {"pg_delete_alias_sem_mudanca", PostgreSQL, "delete from T X where X.A = 1",
     "delete from T X where X.A = 1"},
    {"sqlite_delete_alias", SQLite, " delete from TAREFAMOVIM T where T.A = :pA",
     " delete from TAREFAMOVIM AS T where T.A = :pA"},
    {"sqlite_update_alias", SQLite, "update S.TAB y set B = 1 where y.A = 2",
     "update S.TAB AS y set B = 1 where y.A = 2"},
    {"sqlite_delete_sem_alias", SQLite, "delete from T where A = 1", "delete from T where A = 1"},
    {"sqlite_delete_ja_com_as", SQLite, "delete from T as x where x.A = 1",
     "delete from T as x where x.A = 1"},
    {"sqlite_delete_sem_condicao", SQLite, "delete from T x", "delete from T AS x"},
    {"sqlite_ponto_e_virgula_final", SQLite, "insert into T values (1); -- fim\n",
     "insert into T values (1) -- fim\n"},
    {"sqlite_comentario_dentro_de_lpad", SQLite, "select LPAD(A -- c\n, 2, '0') from T",
     "select lpad(A, 2, '0') from T"},
    {"pg_escape_aninhado_em_lpad", PostgreSQL, "select LPAD({EXTRACT(MONTH, f(D, 1))},2,'0')",
     "select LPAD(CAST((CAST(EXTRACT(MONTH FROM CAST((f(D, 1)) AS TIMESTAMP)) AS INTEGER)) AS TEXT), 2, '0')"},
    {"sqlite_agora_local", SQLite, "select CURRENT_DATE, current_timestamp from T",
     "select (date('now', 'localtime')), (datetime('now', 'localtime')) from T"},
    {"pg_agora_sem_zona", PostgreSQL, "select CURRENT_DATE, CURRENT_TIMESTAMP",
     "select CURRENT_DATE, LOCALTIMESTAMP(0)"},
    {"pg_cast_tipo_entre_aspas", PostgreSQL, "select cast(x as \"MeuTipo\"), CAST(y AS varchar (10))",
     "select CAST(x AS \"MeuTipo\"), CAST(y AS VARCHAR (10))"},
    {"desbalanceado_fica", SQLite, "select LPAD(A, 2 from T", "select LPAD(A, 2 from T"},
};

INSTANTIATE_TEST_SUITE_P(Casos, TraducaoTexto, ::testing::ValuesIn(kTraducoes),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(Traducao, EscapeDesconhecidoERecusado) {
  for (TTipoCon t : {SQLite, PostgreSQL, FireBird}) {
    auto d = TnDialeto::Criar(t);
    for (const char *sql : {"select {fn NOW()}", "select {EXTRACT(WEEK, D)}",
                            "select {EXTRACT(MONTH, D) + 1}", "select {EXTRACT(MONTH)}"}) {
      EXPECT_THROW(d->Traduzir(QString::fromLatin1(sql)), EnErro) << Nome(t) << ": " << sql;
    }
  }
}

// AddressSanitizer as Clang says it (GCC defines __SANITIZE_ADDRESS__).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TEST_DIALETO_ASAN 1
#endif
#endif
#ifndef TEST_DIALETO_ASAN
#define TEST_DIALETO_ASAN 0
#endif

TEST(Traducao, TextoLongoEmTempoLinear) {
  // ExecutarSQL translates on every call: a statement with thousands of
  // constructs must not take quadratic time.
  auto d = TnDialeto::Criar(SQLite);
  QString sql = QStringLiteral("select 0");
  for (int i = 0; i < 20000; ++i)
    sql += QStringLiteral(", LPAD({EXTRACT(MONTH, D%1)}, 2, '0') || CAST(X AS DATE)").arg(i);
  QElapsedTimer t;
  t.start();
  QString r = d->Traduzir(sql);
#if !defined(__SANITIZE_ADDRESS__) && !TEST_DIALETO_ASAN
  // A budget for the optimised build; the sanitizer build runs this code
  // some forty times slower and checks the translation only.
  EXPECT_LT(t.elapsed(), 3000);
#endif
  EXPECT_EQ(r.count(QLatin1String("lpad(CAST(strftime('%m', D")), 20000);
  EXPECT_EQ(r.count(QLatin1String("date(X)")), 20000);
}

// ---------------------------------------------------------------------------
// Literals

struct CasoLiteral {
  const char *nome;
  QVariant valor;
  TnTipoCampo tipo;
  std::optional<QString> esperado; // nullopt: refused with EnErro
};
void PrintTo(const CasoLiteral &c, std::ostream *os) { *os << c.nome; }

class Literais : public ::testing::TestWithParam<CasoLiteral> {};

TEST_P(Literais, MesmoTextoEmTodosOsTipos) {
  const CasoLiteral &c = GetParam();
  for (TTipoCon t : {SQLite, PostgreSQL, FireBird}) {
    auto d = TnDialeto::Criar(t);
    if (c.esperado)
      EXPECT_EQ(S(d->Literal(c.valor, c.tipo)), S(*c.esperado)) << Nome(t);
    else
      EXPECT_THROW(d->Literal(c.valor, c.tipo), EnErro) << Nome(t);
  }
}

using TC = TnTipoCampo;
const CasoLiteral kLiterais[] = {
    {"int", QVariant(42), TC::Integer, "42"},
    {"int64_negativo", QVariant(qint64(-9000000000)), TC::LargeInt, "-9000000000"},
    {"smallint_de_uint", QVariant(7u), TC::SmallInt, "7"},
    {"uint64_grande_demais", QVariant(quint64(1) << 63), TC::LargeInt, std::nullopt},
    {"int_de_texto_recusado", QVariant(QStringLiteral("1")), TC::Integer, std::nullopt},
    {"int_de_injecao_recusado", QVariant(QStringLiteral("1 or 1=1")), TC::Integer, std::nullopt},
    {"int_de_double_recusado", QVariant(2.0), TC::Integer, std::nullopt},
    {"int_de_bcd_recusado", QVariant::fromValue(TnBCD(5, 0)), TC::Integer, std::nullopt},
    {"int_de_bool_recusado", QVariant(true), TC::Integer, std::nullopt},
    {"nulo", QVariant(), TC::Integer, "NULL"},
    {"data_invalida_e_nulo", QVariant(QDate()), TC::Date, "NULL"},
    {"texto_aspas", QVariant(QStringLiteral("it's '' ok")), TC::String, "'it''s '''' ok'"},
    {"texto_barra", QVariant(QStringLiteral("a\\'; drop table T; --")), TC::String,
     "'a\\''; drop table T; --'"},
    {"texto_vazio", QVariant(QString("")), TC::String, "''"},
    {"texto_com_nulo_recusado", QVariant(QStringLiteral("a") + QChar(0)), TC::Memo, std::nullopt},
    {"texto_de_numero", QVariant(5), TC::String, "'5'"},
    {"texto_de_data", QVariant(QDate(2024, 2, 1)), TC::String, "'2024-02-01'"},
    {"data", QVariant(QDate(2024, 2, 1)), TC::Date, "'2024-02-01'"},
    {"data_de_data_hora", QVariant(QDateTime(QDate(2024, 2, 1), QTime(23, 59, 59))), TC::Date,
     "'2024-02-01'"},
    {"data_de_texto_iso", QVariant(QStringLiteral("2024-12-31")), TC::Date, "'2024-12-31'"},
    {"data_de_texto_invalido", QVariant(QStringLiteral("31/12/2024")), TC::Date, std::nullopt},
    {"data_de_texto_injecao", QVariant(QStringLiteral("2024-12-31' or '1'='1")), TC::Date,
     std::nullopt},
    {"data_de_inteiro_recusada", QVariant(20240201), TC::Date, std::nullopt},
    {"data_hora", QVariant(QDateTime(QDate(2024, 2, 1), QTime(8, 5, 3, 999))), TC::SQLTimeStamp,
     "'2024-02-01 08:05:03'"},
    {"data_hora_de_data", QVariant(QDate(2024, 2, 1)), TC::DateTime, "'2024-02-01 00:00:00'"},
    {"data_hora_de_texto", QVariant(QStringLiteral("2024-02-01T10:11:12")), TC::SQLTimeStamp,
     "'2024-02-01 10:11:12'"},
    {"data_hora_texto_invalido", QVariant(QStringLiteral("ontem")), TC::SQLTimeStamp, std::nullopt},
    {"data_hora_de_texto_com_milesimos", QVariant(QStringLiteral("2024-02-01 10:11:12.345")), TC::SQLTimeStamp,
     "'2024-02-01 10:11:12'"},
    {"data_hora_de_texto_sem_segundos", QVariant(QStringLiteral("2024-02-01 10:11")), TC::SQLTimeStamp,
     "'2024-02-01 10:11:00'"},
    {"data_hora_dia_inexistente", QVariant(QStringLiteral("2024-02-30 10:11:12")), TC::SQLTimeStamp, std::nullopt},
    {"data_hora_hora_invalida", QVariant(QStringLiteral("2024-02-01 25:11:12")), TC::SQLTimeStamp, std::nullopt},
    {"data_hora_sinal_no_lugar_de_digito", QVariant(QStringLiteral("2024-02-01 10:+1:12")), TC::SQLTimeStamp,
     std::nullopt},
    {"bcd_exato", QVariant::fromValue(TnBCD(123450, 2)), TC::FMTBCD, "1234.50"},
    {"bcd_negativo", QVariant::fromValue(TnBCD(-5, 3)), TC::FMTBCD, "-0.005"},
    {"bcd_de_texto", QVariant(QStringLiteral("12,5")), TC::FMTBCD, "12.5"},
    {"bcd_de_texto_invalido", QVariant(QStringLiteral("12; drop")), TC::FMTBCD, std::nullopt},
    {"bcd_de_inteiro", QVariant(12), TC::FMTBCD, "12"},
    {"float_curto", QVariant(0.1), TC::Float, "0.1"},
    {"float_nan_recusado", QVariant(std::nan("")), TC::Float, std::nullopt},
    {"bool_verdadeiro", QVariant(true), TC::Boolean, "1"},
    {"bool_de_inteiro", QVariant(0), TC::Boolean, "0"},
};

INSTANTIATE_TEST_SUITE_P(Casos, Literais, ::testing::ValuesIn(kLiterais),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(Literal, BlobPorTipo) {
  QVariant b(QByteArray("\x01\xff", 2));
  EXPECT_EQ(TnDialeto::Criar(SQLite)->Literal(b, TC::Blob), QStringLiteral("X'01ff'"));
  EXPECT_EQ(TnDialeto::Criar(FireBird)->Literal(b, TC::Blob), QStringLiteral("X'01ff'"));
  EXPECT_EQ(TnDialeto::Criar(PostgreSQL)->Literal(b, TC::Blob),
            QStringLiteral("CAST('\\x01ff' AS BYTEA)"));
}

TEST(Literal, ValorParaSQLInfereOTipo) {
  auto d = TnDialeto::Criar(PostgreSQL);
  EXPECT_EQ(ValorParaSQL(*d, QVariant(12)), QStringLiteral("12"));
  EXPECT_EQ(ValorParaSQL(*d, QVariant(QStringLiteral("12"))), QStringLiteral("'12'"));
  EXPECT_EQ(ValorParaSQL(*d, QVariant(QDate(2024, 3, 5))), QStringLiteral("'2024-03-05'"));
  EXPECT_EQ(ValorParaSQL(*d, QVariant(QDateTime(QDate(2024, 3, 5), QTime(1, 2, 3)))),
            QStringLiteral("'2024-03-05 01:02:03'"));
  EXPECT_EQ(ValorParaSQL(*d, QVariant::fromValue(TnBCD(1, 2))), QStringLiteral("0.01"));
  EXPECT_EQ(ValorParaSQL(*d, QVariant(false)), QStringLiteral("0"));
  EXPECT_EQ(ValorParaSQL(*d, QVariant()), QStringLiteral("NULL"));
  EXPECT_EQ(ValorParaSQL(*d, QVariant(1), TC::String), QStringLiteral("'1'"));
}

// ---------------------------------------------------------------------------
// Bound values

TEST(ValorParaBind, ConvencoesDeArmazenamento) {
  auto lite = TnDialeto::Criar(SQLite);
  auto pg = TnDialeto::Criar(PostgreSQL);
  const QDateTime dh(QDate(2024, 2, 1), QTime(8, 5, 3, 750));
  for (const TnDialeto *d : {lite.get(), pg.get()}) {
    SCOPED_TRACE(Nome(d->Tipo()));
    EXPECT_EQ(d->ValorParaBind(dh), QVariant(QStringLiteral("2024-02-01 08:05:03")));
    EXPECT_EQ(d->ValorParaBind(QVariant::fromValue(TnBCD(100, 2))), QVariant(QStringLiteral("1.00")));
    QVariant i = d->ValorParaBind(QVariant(int(7)));
    EXPECT_EQ(i.metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(i.toLongLong(), 7);
    EXPECT_EQ(d->ValorParaBind(QVariant(true)), QVariant(qint64(1)));
    EXPECT_FALSE(d->ValorParaBind(QVariant()).isValid());
    EXPECT_FALSE(d->ValorParaBind(QVariant(QDate())).isValid());
    EXPECT_FALSE(d->ValorParaBind(QVariant(QDateTime())).isValid());
    EXPECT_EQ(d->ValorParaBind(QVariant(QStringLiteral("x"))), QVariant(QStringLiteral("x")));
  }
  // SQLite keeps dates as their text: four digits of year, month and day,
  // zero filled; a year beyond four digits as Qt writes it.
  const std::pair<QDate, const char *> datas[] = {{QDate(2024, 2, 1), "2024-02-01"},
                                                  {QDate(1, 1, 1), "0001-01-01"},
                                                  {QDate(987, 12, 31), "0987-12-31"},
                                                  {QDate(9999, 12, 31), "9999-12-31"},
                                                  {QDate(10000, 1, 9), "10000-01-09"}};
  for (const auto &[data, texto] : datas)
    EXPECT_EQ(lite->ValorParaBind(data), QVariant(QString::fromLatin1(texto))) << texto;
  EXPECT_EQ(pg->ValorParaBind(QDate(2024, 2, 1)), QVariant(QDate(2024, 2, 1)));
}

// ---------------------------------------------------------------------------
// Column types

TEST(TipoColuna, PorTipo) {
  struct Caso {
    TC tipo;
    int tam, esc;
    const char *lite, *pg, *fb;
  };
  const Caso casos[] = {
      {TC::SmallInt, 0, 0, "SMALLINT", "SMALLINT", "SMALLINT"},
      {TC::Integer, 0, 0, "INTEGER", "INTEGER", "INTEGER"},
      {TC::LargeInt, 0, 0, "BIGINT", "BIGINT", "BIGINT"},
      {TC::String, 40, 0, "VARCHAR(40)", "VARCHAR(40)", "VARCHAR(40)"},
      {TC::FMTBCD, 15, 2, "DECIMAL_TEXT(15,2) COLLATE KIVDECIMAL", "NUMERIC(15,2)", "NUMERIC(15,2)"},
      {TC::FMTBCD, 0, 4, "DECIMAL_TEXT(18,4) COLLATE KIVDECIMAL", "NUMERIC(18,4)", "NUMERIC(18,4)"},
      {TC::Date, 0, 0, "DATE", "DATE", "DATE"},
      {TC::SQLTimeStamp, 0, 0, "TIMESTAMP", "TIMESTAMP", "TIMESTAMP"},
      {TC::DateTime, 0, 0, "TIMESTAMP", "TIMESTAMP", "TIMESTAMP"},
      {TC::Memo, 0, 0, "TEXT", "TEXT", "BLOB SUB_TYPE TEXT"},
      {TC::Float, 0, 0, "DOUBLE PRECISION", "DOUBLE PRECISION", "DOUBLE PRECISION"},
      {TC::Boolean, 0, 0, "SMALLINT", "SMALLINT", "SMALLINT"},
      {TC::Blob, 0, 0, "BLOB", "BYTEA", "BLOB"},
  };
  auto lite = TnDialeto::Criar(SQLite), pg = TnDialeto::Criar(PostgreSQL),
       fb = TnDialeto::Criar(FireBird);
  for (const Caso &c : casos) {
    EXPECT_EQ(lite->TipoColuna(c.tipo, c.tam, c.esc), QString::fromLatin1(c.lite));
    EXPECT_EQ(pg->TipoColuna(c.tipo, c.tam, c.esc), QString::fromLatin1(c.pg));
    EXPECT_EQ(fb->TipoColuna(c.tipo, c.tam, c.esc), QString::fromLatin1(c.fb));
  }
  EXPECT_THROW(lite->TipoColuna(TC::String, 0, 0), EnErro);
  EXPECT_THROW(pg->TipoColuna(TC::FMTBCD, 4, 6), EnErro);
}

// ---------------------------------------------------------------------------
// Error classification from sample driver errors

struct CasoErro {
  const char *nome;
  TTipoCon tipo;
  const char *texto;
  const char *codigo;
  TnErroBancoTipo esperado;
};
void PrintTo(const CasoErro &c, std::ostream *os) { *os << c.nome; }

class ClassificarAmostras : public ::testing::TestWithParam<CasoErro> {};

TEST_P(ClassificarAmostras, Classifica) {
  const CasoErro &c = GetParam();
  QSqlError e(QStringLiteral("Unable to execute statement"), QString::fromUtf8(c.texto),
              QSqlError::StatementError, QString::fromLatin1(c.codigo));
  EXPECT_EQ(TnDialeto::Criar(c.tipo)->Classificar(e), c.esperado);
}

const CasoErro kErros[] = {
    {"sqlite_unique_texto", SQLite, "UNIQUE constraint failed: T.A", "19", neKeyViolation},
    {"sqlite_pk_codigo", SQLite, "", "1555", neKeyViolation},
    {"sqlite_unique_codigo", SQLite, "", "2067", neKeyViolation},
    {"sqlite_pk_antigo", SQLite, "PRIMARY KEY must be unique", "19", neKeyViolation},
    {"sqlite_fk_texto", SQLite, "FOREIGN KEY constraint failed", "19", neForeignKeyViolation},
    {"sqlite_fk_codigo", SQLite, "", "787", neForeignKeyViolation},
    {"sqlite_not_null", SQLite, "NOT NULL constraint failed: T.B", "1299", neOutro},
    {"sqlite_sintaxe", SQLite, "near \"x\": syntax error", "1", neOutro},
    {"pg_23505", PostgreSQL, "ERRO:  duplicar valor da chave viola a restrição de unicidade",
     "23505", neKeyViolation},
    {"pg_23503", PostgreSQL, "anything", "23503", neForeignKeyViolation},
    {"pg_outro_estado_vence_texto", PostgreSQL,
     "duplicate key value violates unique constraint", "42601", neOutro},
    {"pg_sem_estado_texto_unique", PostgreSQL,
     "ERROR:  duplicate key value violates unique constraint \"t_pkey\"", "", neKeyViolation},
    {"pg_sem_estado_texto_fk", PostgreSQL,
     "insert or update on table \"f\" violates foreign key constraint \"f_id_fkey\"", "",
     neForeignKeyViolation},
    {"pg_not_null", PostgreSQL, "null value in column", "23502", neOutro},
    {"sqlite_cheio", SQLite, "database or disk is full", "13", neDiscoCheio},
    {"sqlite_somente_leitura", SQLite, "attempt to write a readonly database", "8", neSomenteLeitura},
    {"sqlite_pasta_sem_gravacao", SQLite, "unable to open database file", "14", neSomenteLeitura},
    {"pg_disco_cheio", PostgreSQL, "could not extend file", "53100", neDiscoCheio},
    {"pg_somente_leitura", PostgreSQL, "cannot execute INSERT in a read-only transaction", "25006",
     neSomenteLeitura},
    {"pg_conexao", PostgreSQL, "terminating connection due to administrator command", "57P01", neConexaoPerdida},
    {"pg_sem_estado_conexao", PostgreSQL, "server closed the connection unexpectedly", "", neConexaoPerdida},
    {"fb_pk_texto", FireBird,
     "violation of PRIMARY or UNIQUE KEY constraint \"PK_T\" on table \"T\"", "", neKeyViolation},
    {"fb_pk_codigo", FireBird, "", "335544665", neKeyViolation},
    {"fb_fk_texto", FireBird, "violation of FOREIGN KEY constraint \"FK_F\" on table \"F\"", "",
     neForeignKeyViolation},
    {"fb_fk_codigo", FireBird, "", "335544466", neForeignKeyViolation},
    {"fb_fk_alvo_codigo", FireBird, "", "335544838", neForeignKeyViolation},
    {"fb_outro", FireBird, "Dynamic SQL Error", "335544569", neOutro},
};

INSTANTIATE_TEST_SUITE_P(Casos, ClassificarAmostras, ::testing::ValuesIn(kErros),
                         [](const auto &info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------------------
// Savepoints and kinds

TEST(Dialeto, SavepointsETipos) {
  for (TTipoCon t : {SQLite, PostgreSQL, FireBird}) {
    auto d = TnDialeto::Criar(t);
    EXPECT_EQ(d->Tipo(), t);
    EXPECT_EQ(d->SqlSavepoint(QStringLiteral("KIV_1")), QStringLiteral("SAVEPOINT KIV_1"));
    EXPECT_EQ(d->SqlReleaseSavepoint(QStringLiteral("KIV_1")),
              QStringLiteral("RELEASE SAVEPOINT KIV_1"));
    EXPECT_EQ(d->SqlRollbackSavepoint(QStringLiteral("KIV_1")),
              QStringLiteral("ROLLBACK TO SAVEPOINT KIV_1"));
    EXPECT_THROW(d->SqlSavepoint(QStringLiteral("x; drop table T")), EnErro);
    EXPECT_THROW(d->SqlRollbackSavepoint(QString()), EnErro);
    EXPECT_EQ(d->FalhaAbortaTransacao(), t == PostgreSQL);
  }
  EXPECT_EQ(TnDialeto::Criar(SQLite)->DriverQt(), QStringLiteral("QSQLITE"));
  EXPECT_EQ(TnDialeto::Criar(PostgreSQL)->DriverQt(), QStringLiteral("QPSQL"));
  EXPECT_THROW(TnDialeto::Criar(MSSQL), EnErro);
  EXPECT_THROW(TnDialeto::Criar(Oracle), EnErro);
}

// ---------------------------------------------------------------------------
// Connection setting

TEST(ConfigConexao, DeTextoValidos) {
  TnConfigConexao c = TnConfigConexao::DeTexto(QStringLiteral("  /dados/kiv.db "));
  EXPECT_EQ(c.Tipo, SQLite);
  EXPECT_EQ(c.Arquivo, QStringLiteral("/dados/kiv.db"));

  c = TnConfigConexao::DeTexto(QStringLiteral("C:\\Dados\\kiv.db"));
  EXPECT_EQ(c.Tipo, SQLite);
  EXPECT_EQ(c.Arquivo, QStringLiteral("C:\\Dados\\kiv.db"));

  c = TnConfigConexao::DeTexto(QStringLiteral("postgresql://srv.local:5433/kiv?user=ana&schema=Escritorio"));
  EXPECT_EQ(c.Tipo, PostgreSQL);
  EXPECT_EQ(c.Host, QStringLiteral("srv.local"));
  EXPECT_EQ(c.Porta, 5433);
  EXPECT_EQ(c.Banco, QStringLiteral("kiv"));
  EXPECT_EQ(c.Usuario, QStringLiteral("ana"));
  EXPECT_EQ(c.Esquema, QStringLiteral("escritorio"));

  c = TnConfigConexao::DeTexto(QStringLiteral("postgresql:///kivteste?host=/tmp/kiv%20pg&port=54329&user=kiv"));
  EXPECT_EQ(c.Tipo, PostgreSQL);
  EXPECT_EQ(c.Host, QStringLiteral("/tmp/kiv pg"));
  EXPECT_EQ(c.Porta, 54329);
  EXPECT_EQ(c.Banco, QStringLiteral("kivteste"));
  EXPECT_EQ(c.Usuario, QStringLiteral("kiv"));
  EXPECT_TRUE(c.Esquema.isEmpty());

  c = TnConfigConexao::DeTexto(QStringLiteral("POSTGRES://bob@h/db"));
  EXPECT_EQ(c.Tipo, PostgreSQL);
  EXPECT_EQ(c.Usuario, QStringLiteral("bob"));
  EXPECT_EQ(c.Porta, 0);
}

TEST(ConfigConexao, DeTextoRecusados) {
  const char *recusados[] = {
      "",
      "   ",
      "postgresql://host/",
      "postgresql://host",
      "postgresql://host/a/b",
      "postgresql://host/db?user=a&port=0",
      "postgresql://host/db?user=a&port=abc",
      "postgresql://host/db?user=a&sslmode=require",
      "postgresql://host/db?user=a&schema=a;drop",
      "postgresql://host/db?user=a&schema=\"x\"",
      "postgresql://host/db?user=a&schema=1abc",
      "mysql://host/db",
  };
  for (const char *t : recusados)
    EXPECT_THROW(TnConfigConexao::DeTexto(QString::fromUtf8(t)), EnErro) << t;
}

TEST(ConfigConexao, SenhaRecusadaComOrientacao) {
  for (const char *t : {"postgresql://ana:segredo@host/db", "postgresql://host/db?user=ana&password=segredo",
                        "postgresql://host/db?user=ana&PASSWORD=x"}) {
    try {
      TnConfigConexao::DeTexto(QString::fromUtf8(t));
      ADD_FAILURE() << "aceitou " << t;
    } catch (const EnErro &e) {
      EXPECT_TRUE(e.Mensagem().contains(QLatin1String(".pgpass"))) << e.Mensagem().toStdString();
      EXPECT_TRUE(e.Mensagem().contains(QLatin1String("PGPASSWORD")));
      EXPECT_FALSE(e.Mensagem().contains(QLatin1String("segredo")));
    }
  }
}

// A connection text as messages show it: the user-info and password values
// masked; and no refusal of a text ever repeats them, whatever else is wrong
// with it.
TEST(ConfigConexao, SegredoNuncaNaMensagem) {
  struct Caso {
    const char *texto;
    const char *mascarado;
  };
  const Caso casos[] = {
      {"postgresql://kiv:Segredo123@localhost:99999/kivteste", "postgresql://***@localhost:99999/kivteste"},
      {"postgresql://Segredo123@local host/kivteste", "postgresql://***@local host/kivteste"},
      {"postgresql://kiv:Segr%zz@h/db", "postgresql://***@h/db"},
      {"postgresql://a@b:Segredo123@h/db", "postgresql://***@h/db"},
      {"postgresql://h:porta/db?user=kiv&Password=Segredo123&x", "postgresql://h:porta/db?user=kiv&Password=***&x"},
      {"postgresql:/kiv:Segredo123@h/db", "postgresql:/***@h/db"},
      {"postgresql://h/db?senha=Segredo123#f", "postgresql://h/db?senha=***#f"},
      {"/dados/kiv@Segredo123.db", "/dados/kiv@Segredo123.db"},
  };
  for (const Caso &c : casos) {
    const QString texto = QString::fromUtf8(c.texto);
    EXPECT_EQ(nMascararConexao(texto), QString::fromUtf8(c.mascarado)) << c.texto;
    if (!texto.startsWith(QLatin1String("postgres")))
      continue;
    try {
      TnConfigConexao::DeTexto(texto);
      ADD_FAILURE() << "aceitou " << c.texto;
    } catch (const EnErro &e) {
      EXPECT_FALSE(e.Mensagem().contains(QLatin1String("Segr"))) << e.Mensagem().toStdString();
      EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QLatin1String("Segr")));
    }
  }
}

TEST(ConfigConexao, GravarEConfiguradaSemSenha) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
  // Nothing configured: the embedded default.
  TnConfigConexao padrao = TnConfigConexao::Configurada();
  EXPECT_EQ(padrao.Tipo, SQLite);
  EXPECT_TRUE(padrao.Arquivo.endsWith(QLatin1String("/kiv.db")));

  TnConfigConexao c = TnConfigConexao::DeTexto(
      QStringLiteral("postgresql://srv:5433/kiv?user=ana&schema=esc"));
  c.Gravar();
  TnConfigConexao lida = TnConfigConexao::Configurada();
  EXPECT_EQ(lida.Tipo, PostgreSQL);
  EXPECT_EQ(lida.Host, c.Host);
  EXPECT_EQ(lida.Porta, 5433);
  EXPECT_EQ(lida.Banco, QStringLiteral("kiv"));
  EXPECT_EQ(lida.Usuario, QStringLiteral("ana"));
  EXPECT_EQ(lida.Esquema, QStringLiteral("esc"));
  QString arquivo = QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Korvane"),
                              QStringLiteral("Kiv"))
                        .fileName();
  EXPECT_TRUE(arquivo.startsWith(dir.path())) << arquivo.toStdString();
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray conteudo = f.readAll().toLower();
  EXPECT_TRUE(conteudo.contains("[conexao]"));
  EXPECT_FALSE(conteudo.contains("senha"));
  EXPECT_FALSE(conteudo.contains("password"));

  TnConfigConexao lite;
  lite.Tipo = SQLite;
  lite.Arquivo = QStringLiteral("/x/y.db");
  lite.Gravar();
  lida = TnConfigConexao::Configurada();
  EXPECT_EQ(lida.Tipo, SQLite);
  EXPECT_EQ(lida.Arquivo, QStringLiteral("/x/y.db"));
  EXPECT_TRUE(lida.Banco.isEmpty()); // nothing left of the previous setting

  EXPECT_TRUE(TnConfigConexao::DeTexto(QStringLiteral("postgresql://h:1/b?user=u"))
                  .Descricao()
                  .contains(QLatin1String("PostgreSQL")));
  EXPECT_TRUE(lida.Descricao().contains(QLatin1String("/x/y.db")));
}

// ---------------------------------------------------------------------------
// On the databases

class DialetoBanco : public TnTesteBanco {
protected:
  TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
  const TnDialeto &Dial() { return nDMConexao().Dialeto(); }
  std::unique_ptr<TnDataSet> Abrir(const QString &sql, const QVariantList &v = {}) {
    return nAbrir(Con(), sql, v);
  }
  QVariant Valor(const QString &sql, const QVariantList &v = {}) {
    auto ds = Abrir(sql, v);
    EXPECT_FALSE(ds->IsEmpty()) << sql.toStdString();
    return ds->IsEmpty() ? QVariant() : ds->Fields(0)->Value();
  }
  int Contar(const QString &tabela, const QString &condicao) {
    return int(Valor(QStringLiteral("select count(*) from %1 where %2").arg(tabela, condicao))
                   .toLongLong());
  }
};

TEST_P(DialetoBanco, MesAnoComLpadEExtract) {
  Con().Executar(QStringLiteral("create table IMPR (CODIGOUSUARIO INTEGER, DATAIMPRESSAO DATE, "
                                "DATAHORA TIMESTAMP, QTDE INTEGER)"));
  TnParams p;
  for (auto [dia, qt] : {std::pair{QDate(2024, 3, 5), 2}, {QDate(2024, 3, 28), 3}, {QDate(2023, 11, 1), 7}})
    Con().Executar(QStringLiteral("insert into IMPR values (1, :d, :dh, :q)"),
                   {dia, QDateTime(dia, QTime(10, 0)), qt});
  // The statement as the general query writes it.
  auto ds = Abrir(QStringLiteral(
      "SELECT LPAD({EXTRACT(MONTH, IR.dataimpressao)},2,'0')|| LPAD({EXTRACT(YEAR, IR.dataimpressao)},4,'0') AS MESANO, "
      "cast(IR.CODIGOUSUARIO as varchar(10)) ||' - '|| 'Ana' AS USUARIO, SUM(IR.QTDE) AS QTDE "
      "FROM IMPR IR WHERE IR.DATAIMPRESSAO BETWEEN :PDATAINICIAL AND :PDATAFINAL "
      "GROUP BY LPAD({EXTRACT(MONTH, IR.dataimpressao)},2,'0')|| LPAD({EXTRACT(YEAR, IR.dataimpressao)},4,'0'), "
      "cast(IR.CODIGOUSUARIO as varchar(10)) ||' - '|| 'Ana' ORDER BY 1"),
                  {QDate(2023, 1, 1), QDate(2024, 12, 31)});
  ASSERT_EQ(ds->RecordCount(), 2);
  ds->First();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("MESANO"))->AsString(), QStringLiteral("032024"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("USUARIO"))->AsString(), QStringLiteral("1 - Ana"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("QTDE"))->AsLargeInt(), 5);
  ds->Next();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("MESANO"))->AsString(), QStringLiteral("112023"));
  // The extraction is an integer, also from a timestamp and from a parameter.
  EXPECT_EQ(Valor(QStringLiteral("select {EXTRACT(MONTH, DATAHORA)} + 1 from IMPR where QTDE = 7"))
                .toLongLong(),
            12);
  EXPECT_EQ(Valor(QStringLiteral("select {EXTRACT(DAY, :d)} from IMPR where QTDE = 7"),
                  {QDate(2024, 2, 29)})
                .toLongLong(),
            29);
}

// A date-time range compares moments, whatever form a timestamp was stored
// in: a bare date on the first day ("2026-01-01", read as 00:00:00) is in
// the range; with "T", without seconds or with milliseconds, the same. Also
// through a prepared query, a parameter among others, and a "?" inside a
// literal left alone.
TEST_P(DialetoBanco, FaixaDeDataHoraComparaValores) {
  Con().Executar(QStringLiteral("create table NF (N INTEGER, EMISSAO TIMESTAMP, OBS VARCHAR(20))"));
  const QStringList textos{QStringLiteral("2025-12-31 23:59:59"), QStringLiteral("2026-01-01"),
                           QStringLiteral("2026-01-01 00:00:00"), QStringLiteral("2026-01-15T10:30"),
                           QStringLiteral("2026-01-31 23:59:59"), QStringLiteral("2026-02-01")};
  for (int i = 0; i < textos.size(); ++i)
    Con().Executar(QStringLiteral("insert into NF values (%1, '%2', 'a?b')").arg(i).arg(textos.at(i)));
  const QDateTime inicio(QDate(2026, 1, 1), QTime(0, 0));
  const QDateTime fim(QDate(2026, 1, 31), QTime(23, 59, 59));
  const auto numeros = [](TnDataSet *ds) {
    QStringList l;
    for (ds->First(); !ds->Eof(); ds->Next())
      l << ds->Fields(0)->AsString();
    return l;
  };
  const QStringList esperado{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
  auto ds = Abrir(QStringLiteral("select N from NF where OBS = 'a?b' and EMISSAO between :pIni and :pFim and N >= "
                                 ":pN order by N"),
                  {inicio, fim, 0});
  EXPECT_EQ(numeros(ds.get()), esperado);
  TnQuery q(&Con());
  q.SetSQL(QStringLiteral("select N from NF where EMISSAO >= :pIni and :pFim >= EMISSAO order by N"));
  q.ParamByName(QStringLiteral("pIni")).SetAsDateTime(inicio);
  q.ParamByName(QStringLiteral("pFim")).SetAsDateTime(fim);
  EXPECT_EQ(numeros(q.Open().get()), esperado);
  EXPECT_EQ(Con().Executar(QStringLiteral("delete from NF where EMISSAO = :p"), {inicio}), 2);
}

// The SQLite collation of date-times, form by form: the same moment in
// any accepted form is equal (fractions past the milliseconds ignored),
// moments in order, and a text of no accepted form compared as it is.
TEST_P(DialetoBanco, ColacaoDeDataHoraPorForma) {
  if (Tipo() != SQLite)
    GTEST_SKIP() << "a comparação própria é do SQLite";
  const struct {
    const char *A, *B;
    int Sinal;
  } casos[] = {
      {"2026-01-01", "2026-01-01 00:00:00", 0},
      {"2026-01-01T10:30", "2026-01-01 10:30:00.000", 0},
      {"2026-01-01 10:30:00.5", "2026-01-01 10:30:00.500", 0},
      {"2026-01-01 10:30:00.1239", "2026-01-01 10:30:00.123", 0},
      {"2026-01-01 10:30:00.", "2026-01-01 10:30:00", 0},
      {"2026-01-01 10:30:01", "2026-01-01 10:30:00.999", 1},
      {"2025-12-31 23:59:59", "2026-01-01", -1},
      {"2026-01-01 10:30:00.12.", "2026-01-01 10:30:00.120", -1},
      {"2026-01-01 10:3", "2026-01-01", 1},
      {"abc", "2026-01-01", 1},
  };
  for (const auto &c : casos) {
    const QString a = QString::fromLatin1(c.A), b = QString::fromLatin1(c.B);
    const QString sql = QStringLiteral("select case when '%1' < '%2' COLLATE KIVDATAHORA then -1 when '%1' = '%2' "
                                       "COLLATE KIVDATAHORA then 0 else 1 end, case when '%2' < '%1' COLLATE "
                                       "KIVDATAHORA then -1 when '%2' = '%1' COLLATE KIVDATAHORA then 0 else 1 end");
    auto ds = Abrir(sql.arg(a, b));
    EXPECT_EQ(ds->Fields(0)->AsInteger(), c.Sinal) << c.A << " x " << c.B;
    EXPECT_EQ(ds->Fields(1)->AsInteger(), -c.Sinal) << c.B << " x " << c.A;
  }
}

TEST_P(DialetoBanco, LpadDeNumeroEDeTexto) {
  Con().Executar(QStringLiteral("create table N (V INTEGER, T VARCHAR(10))"));
  Con().Executar(QStringLiteral("insert into N values (42, 'abcdef')"));
  auto ds = Abrir(QStringLiteral("select LPAD(V, 5, '0') A, LPAD(T, 3, 'x') B, LPAD(T, 8, 'xy') C, "
                                 "LPAD(V * 10, 2, '0') D, LPAD(T, 8) E from N"));
  ASSERT_EQ(ds->RecordCount(), 1);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("A"))->AsString(), QStringLiteral("00042"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("B"))->AsString(), QStringLiteral("abc"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("C"))->AsString(), QStringLiteral("xyabcdef"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("D"))->AsString(), QStringLiteral("42"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("E"))->AsString(), QStringLiteral("  abcdef"));
}

// Names compared without regard to case: every letter changes case alike on
// both kinds, accented ones too; a null stays null.
TEST_P(DialetoBanco, UpperEmTodasAsLetras) {
  Con().Executar(QStringLiteral("create table NOMES (N VARCHAR(40))"));
  Con().Executar(QStringLiteral("insert into NOMES values (:n)"), {QStringLiteral("Confecções Éden ação")});
  Con().Executar(QStringLiteral("insert into NOMES values (NULL)"));
  EXPECT_EQ(Valor(QStringLiteral("select UPPER(N) from NOMES where N is not null")).toString(),
            QStringLiteral("CONFECÇÕES ÉDEN AÇÃO"));
  EXPECT_EQ(Contar(QStringLiteral("NOMES"), QStringLiteral("UPPER(N) like '%ÇÕES É%'")), 1);
  EXPECT_EQ(Contar(QStringLiteral("NOMES"), QStringLiteral("UPPER(N) is null")), 1);
}

TEST_P(DialetoBanco, CastParaDataDaUmaData) {
  Con().Executar(QStringLiteral("create table CM (COMPET DATE, EMP INTEGER)"));
  Con().Executar(QStringLiteral("create table CMD (COMPET DATE, EMP INTEGER)"));
  Con().Executar(QStringLiteral("insert into CM values (:d, 1)"), {QDate(2024, 1, 1)});
  Con().Executar(QStringLiteral("insert into CM values (:d, 2)"), {QDate(2024, 1, 31)});
  // The literal as the module writes it, with the program connection's dialect.
  const QString inicio = ValorParaSQL(QDate(2024, 2, 1), TC::Date);
  EXPECT_EQ(inicio, ValorParaSQL(QDate(2024, 2, 1)));
  // The copy as the module writes it: the target month's first day cast to a date.
  int n = Con().Executar(QStringLiteral(" insert into CMD ( COMPET ,EMP )  select Cast(") + inicio +
                         QStringLiteral(" as Date)COMPET ,EMP from CM where COMPET between ") +
                         ValorParaSQL(Dial(), QDate(2024, 1, 1), TC::Date) + QStringLiteral(" and ") +
                         ValorParaSQL(Dial(), QDate(2024, 1, 31), TC::Date));
  EXPECT_EQ(n, 2);
  auto ds = Abrir(QStringLiteral("select COMPET, CAST(COMPET AS DATE) C2, CAST('2024-02-01 13:14:15' AS TIMESTAMP) C3 from CMD"));
  ASSERT_EQ(ds->RecordCount(), 2);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("COMPET"))->AsDate(), QDate(2024, 2, 1));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("C2"))->AsDate(), QDate(2024, 2, 1));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("C3"))->AsDateTime(),
            QDateTime(QDate(2024, 2, 1), QTime(13, 14, 15)));
  // Stored the way bound dates and literals are: both find the rows.
  EXPECT_EQ(Contar(QStringLiteral("CMD"), QStringLiteral("COMPET = ") + inicio), 2);
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from CMD where COMPET = :d"), {QDate(2024, 2, 1)})
                .toLongLong(),
            2);
}

TEST_P(DialetoBanco, CastParaVarcharEConcatenacao) {
  Con().Executar(QStringLiteral("create table TF (CLASSIF VARCHAR(20), TIPO SMALLINT, DESCR VARCHAR(60))"));
  Con().Executar(QStringLiteral("insert into TF values ('01.02', 2, 'Folha')"));
  QVariant v = Valor(QStringLiteral(
      "select CAST((CLASSIF || '  ' || case TIPO WHEN 1 then ' ' WHEN 2 then '.' end || '  ' || "
      "DESCR) AS VARCHAR(105)) DESCRTAREFA from TF"));
  EXPECT_EQ(v.toString(), QStringLiteral("01.02  .  Folha"));
  EXPECT_EQ(Valor(QStringLiteral("select cast(TIPO as varchar(10)) || ' - x' from TF")).toString(),
            QStringLiteral("2 - x"));
  EXPECT_EQ(Valor(QStringLiteral("select cast('' as varchar(50)) from TF")).toString(), QString());
}

TEST_P(DialetoBanco, DataEDataHoraAtuais) {
  Con().Executar(QStringLiteral("create table H (D DATE, DH TIMESTAMP)"));
  const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);
  Con().Executar(QStringLiteral("insert into H values (CURRENT_DATE, CURRENT_TIMESTAMP)"));
  const QDateTime depois = QDateTime::currentDateTime().addSecs(2);
  auto ds = Abrir(QStringLiteral("select D, DH from H"));
  ASSERT_EQ(ds->RecordCount(), 1);
  QDate d = ds->FieldByName(QStringLiteral("D"))->AsDate();
  QDateTime dh = ds->FieldByName(QStringLiteral("DH"))->AsDateTime();
  EXPECT_TRUE(d >= antes.date() && d <= depois.date()) << d.toString(Qt::ISODate).toStdString();
  EXPECT_TRUE(dh >= antes && dh <= depois) << dh.toString(Qt::ISODateWithMs).toStdString();
  EXPECT_EQ(dh.time().msec(), 0);
  // Comparable with bound values of the same day / second.
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from H where D = :d"), {d}).toLongLong(), 1);
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from H where DH = :dh"), {dh}).toLongLong(), 1);
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from H where D = CURRENT_DATE or D < CURRENT_DATE"))
                .toLongLong(),
            1);
}

TEST_P(DialetoBanco, DiasEntreDatas) {
  Con().Executar(QStringLiteral("create table CR (DOC INTEGER, VCTO DATE, RCTO DATE)"));
  Con().Executar(QStringLiteral("insert into CR values (1, :v, :r)"), {QDate(2024, 1, 31), QDate(2024, 3, 1)});
  Con().Executar(QStringLiteral("insert into CR values (2, :v, :r)"), {QDate(2024, 3, 1), QDate(2024, 3, 1)});
  Con().Executar(QStringLiteral("insert into CR values (3, :v, :r)"), {QDate(2024, 3, 10), QDate(2024, 3, 1)});
  Con().Executar(QStringLiteral("insert into CR values (4, :v, NULL)"), {QDate::currentDate().addDays(-10)});
  auto ds = Abrir(QStringLiteral("select DOC, DATEDIFF(DAY, VCTO, RCTO) DIASATRASO, "
                                 "DATEDIFF(DAY, VCTO, CURRENT_TIMESTAMP) ABERTO from CR order by DOC"));
  ASSERT_EQ(ds->RecordCount(), 4);
  const qint64 esperado[] = {30, 0, -9};
  for (qint64 e : esperado) {
    EXPECT_EQ(ds->FieldByName(QStringLiteral("DIASATRASO"))->AsLargeInt(), e);
    ds->Next();
  }
  EXPECT_TRUE(ds->FieldByName(QStringLiteral("DIASATRASO"))->IsNull());
  qint64 aberto = ds->FieldByName(QStringLiteral("ABERTO"))->AsLargeInt();
  EXPECT_TRUE(aberto == 10 || aberto == 11) << aberto; // the day may turn during the test
}

TEST_P(DialetoBanco, DeleteEUpdateComAlias) {
  Con().Executar(QStringLiteral("create table TM (EMP INTEGER, TAREFA INTEGER, DATA DATE, SIT INTEGER)"));
  for (int emp : {1, 2})
    for (int dia : {1, 2})
      Con().Executar(QStringLiteral("insert into TM values (:e, 7, :d, 0)"), {emp, QDate(2024, 5, dia)});
  TnParams p{{QStringLiteral("pCodigoEmpresa"), 1}, {QStringLiteral("pData"), QDate(2024, 5, 2)}};
  int n = Con().Executar(QStringLiteral(" delete from TM T where T.EMP = :pCodigoEmpresa and "
                                        "T.TAREFA = 7 and T.DATA = :pData"),
                         p);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(Contar(QStringLiteral("TM"), QStringLiteral("1 = 1")), 3);
  EXPECT_EQ(Contar(QStringLiteral("TM"), QStringLiteral("EMP = 1 and DATA = ") +
                                             ValorParaSQL(Dial(), QDate(2024, 5, 2))),
            0);
  n = Con().Executar(QStringLiteral("update TM X set SIT = 9 where X.EMP = :e"), {2});
  EXPECT_EQ(n, 2);
  EXPECT_EQ(Contar(QStringLiteral("TM"), QStringLiteral("SIT = 9")), 2);
  EXPECT_EQ(Contar(QStringLiteral("TM"), QStringLiteral("SIT = 9 and EMP = 2")), 2);
}

TEST_P(DialetoBanco, PontoEVirgulaFinal) {
  Con().Executar(QStringLiteral("create table PV (A INTEGER);"));
  Con().Executar(QStringLiteral(" insert into PV ( A )  values ( :pA );"), {5});
  EXPECT_EQ(Valor(QStringLiteral("select A from PV;")).toLongLong(), 5);
}

TEST_P(DialetoBanco, ViolacoesClassificadas) {
  Con().Executar(QStringLiteral("create table P (ID INTEGER PRIMARY KEY, U VARCHAR(5) UNIQUE)"));
  Con().Executar(QStringLiteral("create table F (ID INTEGER NOT NULL REFERENCES P(ID))"));
  Con().Executar(QStringLiteral("insert into P values (1, 'a')"));
  auto tipoDoErro = [&](const QString &sql) -> std::optional<TnErroBancoTipo> {
    try {
      TnTransacao tr;
      Con().Executar(sql);
      tr.Commit();
    } catch (const ErroBanco &e) {
      return e.Tipo();
    }
    return std::nullopt;
  };
  EXPECT_EQ(tipoDoErro(QStringLiteral("insert into P values (1, 'b')")), neKeyViolation);
  EXPECT_EQ(tipoDoErro(QStringLiteral("insert into P values (2, 'a')")), neKeyViolation);
  EXPECT_EQ(tipoDoErro(QStringLiteral("insert into F values (99)")), neForeignKeyViolation);
  EXPECT_EQ(tipoDoErro(QStringLiteral("insert into F values (NULL)")), neOutro);
  EXPECT_EQ(tipoDoErro(QStringLiteral("insert into F values (1)")), std::nullopt);
  EXPECT_EQ(tipoDoErro(QStringLiteral("delete from P where ID = 1")), neForeignKeyViolation);
}

TEST_P(DialetoBanco, LiteraisVoltamIguais) {
  Con().Executar(QStringLiteral("create table L (ID INTEGER, T VARCHAR(60), D DATE, DH TIMESTAMP, "
                                "V NUMERIC(18,2), M TEXT)"));
  const QString texto = QStringLiteral("O'Brien \\' ); delete from L; -- ção");
  const QDateTime dh(QDate(2024, 2, 29), QTime(23, 59, 58, 400));
  Con().Executar(QStringLiteral("insert into L values (1, %1, %2, %3, %4, %5)")
                     .arg(ValorParaSQL(Dial(), texto), ValorParaSQL(Dial(), QDate(2024, 2, 29)),
                          ValorParaSQL(Dial(), dh), ValorParaSQL(Dial(), QVariant::fromValue(TnBCD(1234567890123LL, 2))),
                          ValorParaSQL(Dial(), QVariant(), TC::Memo)));
  // The same values bound as parameters.
  Con().Executar(QStringLiteral("insert into L values (2, :t, :d, :dh, :v, :m)"),
                 {texto, QDate(2024, 2, 29), dh, QVariant::fromValue(TnBCD(1234567890123LL, 2)), QVariant()});
  auto ds = Abrir(QStringLiteral("select ID, T, D, DH, V, M from L order by ID"));
  ASSERT_EQ(ds->RecordCount(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("T"))->AsString(), texto);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("D"))->AsDate(), QDate(2024, 2, 29));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("DH"))->AsDateTime(),
              QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
    EXPECT_EQ(TnBCD::DeVariant(ds->FieldByName(QStringLiteral("V"))->Value(), 2).ToString(),
              QStringLiteral("12345678901.23"));
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("M"))->IsNull());
    ds->Next();
  }
  // A literal and a bound value of the same timestamp find the same rows.
  EXPECT_EQ(Contar(QStringLiteral("L"), QStringLiteral("DH = ") + ValorParaSQL(Dial(), dh)), 2);
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from L where DH = :x and D = :y"), {dh, QDate(2024, 2, 29)})
                .toLongLong(),
            2);
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from L where V = :v"),
                  {QVariant::fromValue(TnBCD(1234567890123LL, 2))})
                .toLongLong(),
            2);
  EXPECT_EQ(Contar(QStringLiteral("L"), QStringLiteral("V = ") +
                                            ValorParaSQL(Dial(), QVariant::fromValue(TnBCD(1234567890123LL, 2)))),
            2);
}

TEST_P(DialetoBanco, ConexaoPreparadaAoAbrir) {
  QSqlDatabase db = Con().Banco();
  auto valor = [&](const QString &sql) {
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    EXPECT_TRUE(q.next());
    return q.value(0).toString();
  };
  if (Tipo() == SQLite) {
    EXPECT_EQ(valor(QStringLiteral("PRAGMA foreign_keys")), QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("PRAGMA journal_mode")).toLower(), QStringLiteral("wal"));
    EXPECT_GT(valor(QStringLiteral("PRAGMA busy_timeout")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("select lpad('7', 3, '0')")), QStringLiteral("007"));
  } else {
    EXPECT_EQ(valor(QStringLiteral("show search_path")).remove(QLatin1Char('"')), Config().Esquema);
    EXPECT_EQ(valor(QStringLiteral("show standard_conforming_strings")), QStringLiteral("on"));
    EXPECT_EQ(valor(QStringLiteral("show client_encoding")), QStringLiteral("UTF8"));
    EXPECT_TRUE(valor(QStringLiteral("show DateStyle")).startsWith(QLatin1String("ISO")));
  }
  // A second connection is prepared the same way.
  auto outra = nDMConexao().NewnSQLConnection();
  outra->Executar(QStringLiteral("create table S2 (A VARCHAR(5))"));
  outra->Executar(QStringLiteral("insert into S2 values (LPAD(3, 2, '0'))"));
  EXPECT_EQ(Valor(QStringLiteral("select A from S2")).toString(), QStringLiteral("03"));
}

KIV_TESTE_BANCOS(DialetoBanco);

} // namespace

} // namespace test_dialeto
