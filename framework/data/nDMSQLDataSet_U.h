#pragma once
#include "nIdentificador_U.h"
#include "nParams_U.h"
#include <QString>
#include <QVariant>

// The SQL singleton: small reads on the program's connection (and inside its
// current transaction). Table and column names must be plain identifiers; the
// condition is SQL written by the program (values in it come from
// ValorParaSQL) and may use ":p" parameters given in `params`.
class TnDMSQLDataSet {
public:
  static TnDMSQLDataSet &Instancia();

  // First matching row's value; a QVariantList for several columns; an
  // invalid QVariant (Null) when no row matches. An empty condition reads the
  // first row.
  QVariant PegarValorCampo(const QString &tabela, const QString &colunas,
                           const QString &condicao = {}, const TnParams &params = {});
  bool PegarTemRegistro(const QString &tabela, const QString &coluna, const QString &condicao = {},
                        const TnParams &params = {});
  // A new code greater than every code among the matching rows (1 when none).
  qint64 PegarProximoCodigo(const QString &tabela, const QString &coluna,
                            const QString &condicao = {}, int = 0, int = 1,
                            const TnParams &params = {});
  // Runs a statement that returns no rows; returns the rows affected.
  int Executar(const QString &sql, const TnParams &params = {});
};

inline TnDMSQLDataSet &nDMSQLDataSet() { return TnDMSQLDataSet::Instancia(); }
