#pragma once
// Bulk writes: many rows of one table written through the database's own
// fastest path (a native prepared statement on SQLite, COPY on PostgreSQL),
// in blocks, in the transaction or savepoint open on the connection.
//
//   TnGravadorLote g(con, "TAREFAMOVIM", {"CODIGOEMPRESA", "CODIGOESTAB", ...});
//   g.SetAsInteger(0, empresa); ... g.Acrescentar();   // once per row
//   g.Gravar();                                        // what is pending
//   for (const TnRecusaLote &r : g.Recusadas()) ...    // rows refused
//
// Values are set by column position with typed setters; the column types
// are the ones the schema declares for the table. A block is written inside
// a savepoint of its own; when the database refuses it for a key or a
// foreign key, the block is rolled back and written again in halves, each
// in its own savepoint, down to single rows, so that exactly the refused
// rows are left out and reported (Recusadas). Any other error propagates,
// the whole block rolled back (its parts written already too) and the
// counts as they were before it.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class QDate;
class QDateTime;
class TnBCD;
class TnConexaoBD;
enum class TnResultadoTolerante;

// What a row of a writer does.
enum class TnOperacaoLote : unsigned char {
  Inserir,    // inserted
  Substituir, // the row of the same key deleted, then this one inserted
  Excluir     // the row of the key deleted
};

// A row the database refused.
struct TnRecusaLote {
  qint64 Linha = 0; // the number Acrescentar, Substituir or Excluir returned
  TnOperacaoLote Operacao = TnOperacaoLote::Inserir;
  TnResultadoTolerante Motivo{};
  QString Mensagem; // the database's error, as ErroBanco gives it
  QVariantList Valores; // the row's values by column (a deleted row: its key)
};

// The refusal as the database's error (a key or a foreign key), as a
// statement that hit it would have raised.
class ErroBanco;
ErroBanco nErroDaRecusa(const TnRecusaLote &recusa);

class TnGravadorLote {
public:
  // The table and the columns the rows fill, all declared by the schema.
  // Throws EnErro for a table or column the schema does not declare.
  TnGravadorLote(TnConexaoBD &con, const QString &tabela, const QStringList &colunas);
  // Rows not written yet (no Gravar after them) are dropped.
  ~TnGravadorLote();
  TnGravadorLote(const TnGravadorLote &) = delete;
  TnGravadorLote &operator=(const TnGravadorLote &) = delete;

  // Values of the row being built, by column position. Integers go to
  // integer and decimal columns, texts to text columns, dates to date
  // columns, timestamps (their wall clock, to the second) to timestamp columns,
  // decimals to decimal columns; a setter that does not suit the column
  // throws EnErro. A null text and an invalid date or timestamp are Null.
  void SetAsInteger(int coluna, qint64 valor);
  void SetAsString(int coluna, const QString &valor);
  void SetAsDate(int coluna, const QDate &valor);
  void SetAsDateTime(int coluna, const QDateTime &valor);
  void SetAsBCD(int coluna, const TnBCD &valor);
  void Clear(int coluna); // Null

  // Ends the row (every column set) as a row to insert, to insert in place
  // of the row of its key, or (only the key columns read) as the key of a
  // row to delete. Returns the row's number (0, 1, ... in the order given);
  // a full block is written at once. In a block the deletes run before the
  // inserts: a key given to Excluir after rows to insert writes those first.
  qint64 Acrescentar();
  qint64 Substituir();
  qint64 Excluir();

  // Writes the rows pending. Throws ErroBanco for an error other than a
  // refused key or foreign key.
  void Gravar();

  // Rows per block (default 10000).
  void SetTamanhoBloco(int linhas);

  qint64 Inseridos() const; // rows inserted (replacements included)
  qint64 Excluidos() const; // rows the deletes and replacements removed
  const QList<TnRecusaLote> &Recusadas() const;

private:
  struct TnDados;
  std::unique_ptr<TnDados> F;
  qint64 Encerrar(TnOperacaoLote operacao);
  bool TentarParte(int inicio, int fim);
  void Dividir(int inicio, int fim);
};
