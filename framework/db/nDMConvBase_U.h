#pragma once
// Questions about the database's schema that the conversions of the family's
// data ask before they run: whether a table (or one of its columns) is
// there, and how many rows a table holds.
#include <QString>
#include <QStringList>

class TnConexaoBD;
class TnParams;

// Schema inspection on the program's connection (or the one given).
//
// Table and column names are compared without regard to case: the family
// creates its tables unquoted ("create table Caixa ..."), which PostgreSQL
// keeps in lower case and SQLite as written. Only tables of the connection's
// schema count; views do not. A name that is not a plain SQL identifier (or
// is qualified by a schema) is refused (EnErro) before any statement runs.
class TnDMConvBase {
public:
  explicit TnDMConvBase(TnConexaoBD *conexao = nullptr) : FConexao(conexao) {}

  // Whether the table exists and, when `coluna` is given, has that column.
  bool TabelaCampoExiste(const QString &tabela, const QString &coluna = {});

  // The number of rows of the table matching `condicao` (every row when
  // empty); with `coluna`, of those rows whose `coluna` is not null.
  // `condicao` is SQL text written by the caller, never a value: values reach
  // it only as bound parameters (":p" + name, in `params`). The table and the
  // column are checked against the catalogue first: one that is not there
  // gives EnErro naming it, and no count runs.
  qint64 PegarQtdRegistro(const QString &tabela, const QString &coluna, const QString &condicao = {});
  qint64 PegarQtdRegistro(const QString &tabela, const QString &coluna, const QString &condicao,
                          const TnParams &params);

private:
  TnConexaoBD &Conexao() const;
  // The table's columns as the catalogue names them (none: no such table).
  QStringList Colunas(const QString &tabela) const;
  TnConexaoBD *FConexao;
};
