#pragma once
#include "nDialeto_U.h"

struct sqlite3;

// The embedded database. Dates are kept as 'YYYY-MM-DD' text and timestamps
// as 'YYYY-MM-DD HH:MM:SS' text (local time), so they compare and sort as
// they should; the server functions the statements use (lpad, dates) are
// translated or registered on the connection.
class TnDialetoSQLite : public TnDialeto {
public:
  // Busy timeout when the connect options give none (milliseconds).
  static constexpr int BusyTimeoutPadrao = 10000;
  // Size the write-ahead log is cut back to after it was emptied (bytes).
  static constexpr int LimiteRegistroTransacoes = 64 * 1024 * 1024;

  TTipoCon Tipo() const override { return SQLite; }
  QString DriverQt() const override { return QStringLiteral("QSQLITE"); }
  void AoAbrir(QSqlDatabase &db, const QString &esquema) const override;
  // Registers on a connection handle the functions and collations the
  // schema and the statements use (lpad, upper, kivsoma, KIVDECIMAL,
  // KIVDATAHORA); raises EnErro when SQLite refuses one.
  static void RegistrarFuncoes(sqlite3 *s);
  TnErroBancoTipo Classificar(const QSqlError &erro) const override;
  void LocalizarRecusa(const QSqlError &erro, QString &tabela, QStringList &chave) const override;
  // A transaction that will write begins as a writer (BEGIN IMMEDIATE): a
  // deferred one that read first and then wants to write cannot wait for
  // another writer and fails at once, whatever the busy timeout.
  QStringList SqlIniciarTransacaoEscrita() const override { return {QStringLiteral("BEGIN IMMEDIATE")}; }
  // Opening a missing file creates it: a file that is not there, or is
  // empty, does not exist for the program.
  bool ExisteAntesDeAbrir(const TnConfigConexao &config) const override;
  bool TemTabelas(QSqlDatabase &db, const QString &esquema) const override;
  QVariant ValorParaBind(const QVariant &valor) const override;
  // A decimal column keeps its values as text, exactly (SQLite's own numbers
  // hold 15 significant digits, a money column 18), ordered and compared by
  // value by the collation KIVDECIMAL; "DECIMAL_TEXT(p,s)" reads back as a
  // decimal field of that size and scale.
  QString TipoColuna(TnTipoCampo tipo, int tamanho, int escala) const override;
  // A date-time value compares with the stored texts by value, whatever
  // form they were stored in ("2026-01-01" is 2026-01-01 00:00:00): each
  // "?" bound to one gets the collation "KIVDATAHORA".
  QString ComValores(const QString &texto, const QVariantList &valores) const override;
  QString SqlChavesEstrangeiras() const override;
  QString SqlChavesUnicas() const override;
  QString SqlColunas(bool umaTabela) const override;
  // A transaction reads a snapshot of the file (WAL): its write is refused
  // when another one changed the database since it read.
  QString SqlLerParaAtualizar() const override { return QString(); }
  QString SqlIndices() const override { return QStringLiteral("select name as NOME from sqlite_master where type = 'index'"); }
  // SQLite keeps no histogram of a column (not built with STAT4) and takes
  // a range of an indexed column for a small part of the table: told here
  // that the condition takes in most of it.
  QString SqlTabelaLidaInteira(const QString &tabela) const override {
    return tabela + QStringLiteral(" NOT INDEXED");
  }
  // SQLite alters no constraint of an existing table: the table is built
  // again with the key (same columns, rows, indexes and triggers).
  void AdicionarChaveEstrangeira(TnConexaoBD &con, const QString &tabela,
                                 const QString &restricao) const override;
  // The checks must be off while a table that others refer to is rebuilt
  // (dropping it would delete its rows for them); SQLite only takes that
  // outside a transaction.
  bool DesligarChavesEstrangeiras(TnConexaoBD &con, bool desligar) const override;
  // Statements prepared on the connection's own handle: the rows read with
  // their native types.
  std::optional<int> ExecutarNativo(TnConexaoBD &con, const QString &sql, const QVariantList &valores,
                                    const QString &sqlOriginal) const override;
  std::optional<TnResultadoBD> AbrirNativo(TnConexaoBD &con, const QString &sql, const QVariantList &valores,
                                         const QString &sqlOriginal) const override;
  // The field type of a column declared as `decl` ("VARCHAR(50)",
  // "NUMERIC(15,2)", "DATE", ...), with its size and scale; `padrao` when
  // the declaration names no type the framework knows.
  static TnTipoCampo TipoDeclarado(const QString &decl, TnTipoCampo padrao, int &tamanho, int &escala);
  // Native statements on the connection's own handle, bound by position.
  std::unique_ptr<TnCanalLote> CriarCanalLote(TnConexaoBD &con, const TnDefinicaoLote &def) const override;

protected:
  QString SqlExtrair(const QString &parte, const QString &expr) const override;
  QString SqlLpad(const QString &texto, const QString &tamanho,
                  const QString &preenchimento) const override;
  QString SqlCast(const QString &expr, const QString &tipo) const override;
  QString SqlDiasEntre(const QString &inicio, const QString &fim) const override;
  // SUM is kivsoma, which adds decimals exactly (a decimal result comes as
  // its text and is read as a decimal field).
  QString SqlSoma(const QString &argumentos) const override;
  QString SqlDataAtual() const override;
  QString SqlDataHoraAtual() const override;
  bool AliasDmlExigeAs() const override { return true; }
  bool TransacaoBloqueiaEscrita() const override { return true; }
};
