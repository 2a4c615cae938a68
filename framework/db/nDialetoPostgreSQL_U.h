#pragma once
#include "nDialeto_U.h"

// PostgreSQL. Timestamps are "without time zone", in local time, to the
// second; a failed statement aborts the rest of the transaction.
class TnDialetoPostgreSQL : public TnDialeto {
public:
  TTipoCon Tipo() const override { return PostgreSQL; }
  QString DriverQt() const override { return QStringLiteral("QPSQL"); }
  void AoAbrir(QSqlDatabase &db, const QString &esquema) const override;
  TnErroBancoTipo Classificar(const QSqlError &erro) const override;
  void LocalizarRecusa(const QSqlError &erro, QString &tabela, QStringList &chave) const override;
  // Tables of the schema given, or of the first schema of the search path.
  bool TemTabelas(QSqlDatabase &db, const QString &esquema) const override;
  // A transaction-level advisory lock of the database and schema: two
  // sessions creating the same table would otherwise collide in the catalog.
  QString SqlSerializarConversao() const override;
  // Advisory locks of the database and schema keyed by the hash of the class
  // name. Writer transactions are the ordinary BEGIN: writers do not exclude
  // each other here; the runs that must not overlap take their turn.
  QString SqlTentarVezExecucao(bool ateFimTransacao) const override;
  QString SqlLiberarVezExecucao() const override;
  QString TipoColuna(TnTipoCampo tipo, int tamanho, int escala) const override;
  QString Literal(const QVariant &valor, TnTipoCampo tipo) const override;
  bool FalhaAbortaTransacao() const override { return true; }
  bool PreparaNoServidor() const override { return true; }
  // One statement through libpq on the driver's own connection: the whole
  // result at once, its values turned into the fields' types directly.
  std::optional<TnResultadoBD> AbrirNativo(TnConexaoBD &con, const QString &sql, const QVariantList &valores,
                                         const QString &sqlOriginal) const override;
  std::optional<int> ExecutarNativo(TnConexaoBD &con, const QString &sql, const QVariantList &valores,
                                    const QString &sqlOriginal) const override;
  // COPY ... FROM STDIN and deletes of many keys in one statement, through
  // libpq on the driver's own connection.
  std::unique_ptr<TnCanalLote> CriarCanalLote(TnConexaoBD &con, const TnDefinicaoLote &def) const override;
  QString SqlChavesUnicas() const override;
  // The catalog read from pg_catalog: information_schema's views check
  // privileges row by row over every schema of the database, and a
  // conversion reads the foreign keys once for every table it changes.
  QString SqlColunas(bool umaTabela) const override;
  QString SqlChavesEstrangeiras() const override;
  QString SqlIndices() const override { return QStringLiteral("select indexname as NOME from pg_indexes where schemaname = current_schema()"); }
  // ANALYZE also counts the rows the running transaction has written
  // itself, and the cached plans of the table (the foreign-key checks
  // among them) are made again at their next use.
  QString SqlAtualizarEstatisticas(const QString &tabela) const override {
    return QStringLiteral("analyze ") + tabela;
  }

protected:
  QString SqlExtrair(const QString &parte, const QString &expr) const override;
  QString SqlLpad(const QString &texto, const QString &tamanho,
                  const QString &preenchimento) const override;
  QString SqlDiasEntre(const QString &inicio, const QString &fim) const override;
  QString SqlDataHoraAtual() const override;
};

// The schema name as PostgreSQL would read it unquoted (lower case), checked to
// be a plain identifier; throws EnErro otherwise.
QString nEsquemaPostgreSQL(const QString &esquema);

// Opens libpq and looks its functions up, once (any thread may ask; the
// first PostgreSQL connection does). A start on PostgreSQL asks beside its
// other work, so the client libraries load while the splash paints. Throws
// EnErro when it cannot.
void nCarregarLibPq();
