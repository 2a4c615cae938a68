#pragma once
// The record writer: records that each name their table, their columns with
// values and their where-list (the columns that identify their row), written
// so that a record whose row exists updates it and the others are inserted.
//
//   class TTotal : public TLancamento { ... };          // Tabela, FieldsWhere, Campos
//   std::vector<std::unique_ptr<TTotal>> lista;
//   TGravador g;                                        // the program's connection
//   g.GravarLancamento(lista);
//
// For each table (in the order the records first name them) the writer reads
// in one query which of the records' rows exist (the rows within the range of
// each where-column's values, compared by value in memory), updates those
// with one prepared statement, values bound, and inserts the others through
// the bulk writer (TnGravadorLote). Everything runs on the connection as it
// is, in its open transaction (or savepoint): the caller decides what is
// kept. Two records of a table with the same where-list values are one row:
// the later one wins, as an update after the insert would. A where-list
// value may not be Null. Tables and columns must be declared by the schema.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class TnConexaoBD;

// A record handed to the writer.
class TLancamento {
public:
  virtual ~TLancamento();
  virtual QString Tabela() const = 0;
  // The where-list (TFieldsWhere): the columns that identify the row, each
  // among the columns of Campos.
  virtual QStringList FieldsWhere() const = 0;
  // The columns written, in order, with their values (integers, texts,
  // dates, timestamps, TnBCD; an invalid QVariant is Null).
  virtual QList<QPair<QString, QVariant>> Campos() const = 0;
};

class TGravador {
public:
  // The connection written on; null: the program's connection.
  explicit TGravador(TnConexaoBD *conexao = nullptr);
  ~TGravador();
  TGravador(const TGravador &) = delete;
  TGravador &operator=(const TGravador &) = delete;

  // Writes the records. Throws EnErro for a record whose table, columns or
  // where-list the schema does not declare, whose columns differ from those
  // of the table's first record, or whose where-list holds a Null; ErroBanco
  // for what the database refuses (a refused row is never left out in
  // silence). What was written before an error stays in the caller's
  // transaction, for the caller to roll back.
  void GravarLancamento(const QList<const TLancamento *> &registros);
  template <class T>
  void GravarLancamento(const std::vector<std::unique_ptr<T>> &lista) {
    QList<const TLancamento *> registros;
    registros.reserve(qsizetype(lista.size()));
    for (const auto &r : lista)
      registros.append(r.get());
    GravarLancamento(registros);
  }

  // Rows written by the last GravarLancamento: updates sent that found
  // their row, rows inserted.
  qint64 Atualizados() const { return FAtualizados; }
  qint64 Inseridos() const { return FInseridos; }

private:
  struct TnTabela;
  void GravarTabela(const QString &tabela, const QList<const TLancamento *> &registros);
  TnConexaoBD &Conexao() const;

  TnConexaoBD *FConexao;
  qint64 FAtualizados = 0;
  qint64 FInseridos = 0;
};
