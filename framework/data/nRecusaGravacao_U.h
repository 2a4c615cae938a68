#pragma once
// A change the database refused for a key or a foreign key, told in the
// register's terms: which of its columns (and the other table) the refusal
// is about, so that the user reads "Já existe um registro com esta chave:
// Empresa 1, Estabelecimento 2." on the field instead of the database's own
// text.
#include "nExcecoes_U.h"
#include <QStringList>

class TnConexaoBD;
class TnDataSet;
struct TnDelta;

struct TnRecusaGravacao {
  // neOutro: no key refusal (the database's message stands).
  TnErroBancoTipo Tipo = neOutro;
  // The key's columns; for a foreign key, the columns of this table that
  // refer to the missing row, or that the dependent rows refer to.
  QStringList Campos;
  // Foreign key: the table referred to (Dependentes false) or the table
  // whose rows refer to this one (Dependentes true).
  QString Tabela;
  bool Dependentes = false;
  bool Exclusao = false;
};

// What a refused change of `tabela` ran into, read once the change was
// undone (the database's own text names no column on every kind): a key
// violation is about the first of the change's key and the table's unique
// indexes whose values another row holds; a foreign key violation about the
// first of the table's foreign keys whose row is missing, else about the
// first table whose rows refer to the row changed or deleted. Columns stay
// empty when it cannot be told.
TnRecusaGravacao nAnalisarRecusa(TnConexaoBD &con, const QString &tabela, const TnDelta &alteracao,
                                 TnErroBancoTipo tipo);

// Raises the refusal as the user reads it: EnField on the last of its
// columns that `ds` has, naming each column by its label and its value in
// the record at hand (the one refused). Without a refusal raises the
// database's message.
[[noreturn]] void nLancarRecusa(const TnRecusaGravacao &recusa, TnDataSet &ds, const QString &mensagemBanco);
