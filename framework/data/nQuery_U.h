#pragma once
#include "nParams_U.h"
#include <QString>
#include <QVariantList>
#include <memory>

class TnConexaoBD;
class TnDataSet;
class QSqlQuery;

// Statement component: the text is set in code, prepared once, run many
// times with ":p" parameters typed by their setters. ExecSQL returns the rows
// affected; Open returns the rows of a SELECT.
class TnQuery {
public:
  explicit TnQuery(TnConexaoBD *conexao = nullptr); // null: the program's connection
  ~TnQuery();
  TnQuery(const TnQuery &) = delete;
  TnQuery &operator=(const TnQuery &) = delete;

  void SetSQL(const QString &sql); // clears the preparation, keeps parameter values by name
  const QString &SQL() const { return FSQL; }
  void Prepare();
  bool Prepared() const { return FPreparada != nullptr; }
  void Unprepare();

  TnParams &Params() { return FParams; }
  TnParam &ParamByName(const QString &nome); // throws when the statement has no such parameter
  int ExecSQL();
  std::unique_ptr<TnDataSet> Open();
  TnConexaoBD &Conexao() const;

private:
  void Bind();
  TnConexaoBD *FConexao;
  QString FSQL;
  QStringList FOcorrencias;
  QStringList FNomes;
  QString FTextoPosicional;
  TnParams FParams;
  std::unique_ptr<QSqlQuery> FPreparada;
};

// Runs a SELECT on a connection and returns every row in a new dataset,
// open on its first row.
std::unique_ptr<TnDataSet> nAbrir(TnConexaoBD &con, const QString &sql, const TnParams &params);
std::unique_ptr<TnDataSet> nAbrir(TnConexaoBD &con, const QString &sql, const QVariantList &valores = {});

// Runs a SELECT on the program's connection and returns the open result, on
// its first row; free it with DestruirSQL (or keep it in a unique_ptr).
TnDataSet *ExecutarSQL(const QString &sql, const TnParams &params);
TnDataSet *ExecutarSQL(const QString &sql, const QVariantList &valores = {});
void DestruirSQL(TnDataSet *&resultado);
using TnResultadoSQL = std::unique_ptr<TnDataSet>;
TnResultadoSQL AbrirSQL(const QString &sql, const TnParams &params);
TnResultadoSQL AbrirSQL(const QString &sql, const QVariantList &valores = {});
