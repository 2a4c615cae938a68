/*
 * Keeps a statement's text in the connection's dialect, rewritten with positional placeholders,
 * and its parameters by name, then prepares it once on first use and binds the parameter values by
 * position for each run. SetSQL re-parses the text and drops the preparation, so the next Bind,
 * ExecSQL or Open prepares the new text. Open first tries the dialect's native reader and only
 * falls back to the prepared query when that gives nothing. The free functions run a SELECT
 * through the connection's own Consultar, on a given connection or the program's one.
 */
#include "nQuery_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialeto_U.h"
#include "nSQLParam_U.h"
#include <QSqlQuery>

TnQuery::TnQuery(TnConexaoBD *conexao) : FConexao(conexao) {}
TnQuery::~TnQuery() = default;

TnConexaoBD &TnQuery::Conexao() const { return FConexao ? *FConexao : nDMConexao().nSQLConnection(); }

void TnQuery::SetSQL(const QString &sql) {
  Unprepare();
  FSQL = sql;
  // The dialect translates the text before it is parametrized, so the positional text and its
  // occurrences are those of the SQL the database really runs.
  TnSQLParametrizado p = nParametrizarSQL(Conexao().Dialeto().Traduzir(sql));
  FTextoPosicional = p.Texto;
  FOcorrencias = p.Ocorrencias;
  FNomes = p.Nomes;
  // The parameter list is rebuilt from the names in the new text: a name that was already there
  // keeps its value, and names the new text lacks are dropped.
  TnParams novos;
  for (const QString &n : FNomes) {
    TnParam &novo = novos.Add(n);
    if (const TnParam *antigo = FParams.Find(n))
      novo = *antigo;
  }
  FParams = novos;
}

void TnQuery::Unprepare() { FPreparada.reset(); }

void TnQuery::Prepare() {
  if (FPreparada)
    return;
  auto q = std::make_unique<QSqlQuery>(Conexao().Banco());
  Conexao().Preparar(*q, FTextoPosicional);
  FPreparada = std::move(q);
}

TnParam &TnQuery::ParamByName(const QString &nome) {
  if (TnParam *p = FParams.Find(nome))
    return *p;
  throw EnErro(QStringLiteral("A instrução não tem o parâmetro '%1'.").arg(nome));
}

void TnQuery::Bind() {
  Prepare();
  // Each value in the list is bound to the placeholder at the same position.
  QVariantList valores = nValoresPosicionais(Conexao().Dialeto(), FOcorrencias, FNomes, FParams);
  for (int i = 0; i < valores.size(); ++i)
    FPreparada->bindValue(i, valores[i]);
}

int TnQuery::ExecSQL() {
  Bind();
  Conexao().ExecutarPreparado(*FPreparada, FSQL);
  // The count is read before finish, which releases the query's result.
  int n = FPreparada->numRowsAffected();
  FPreparada->finish();
  return n;
}

std::unique_ptr<TnDataSet> TnQuery::Open() {
  // Rows are read through the database's own client where the kind has one.
  TnConexaoBD &con = Conexao();
  const QVariantList valores = nValoresPosicionais(con.Dialeto(), FOcorrencias, FNomes, FParams);
  // When the native reader returns a result, that result is used and the query is never prepared.
  // It receives the text with the values placed in it, and also the values themselves.
  if (auto r = con.Dialeto().AbrirNativo(con, con.Dialeto().ComValores(FTextoPosicional, valores), valores, FSQL))
    return TnDataSet::DeResultado(std::move(*r));
  Bind();
  Conexao().ExecutarPreparado(*FPreparada, FSQL);
  TnResultadoBD r = Conexao().CarregarResultado(*FPreparada);
  FPreparada->finish();
  return TnDataSet::DeResultado(std::move(r));
}

std::unique_ptr<TnDataSet> nAbrir(TnConexaoBD &con, const QString &sql, const TnParams &params) {
  return TnDataSet::DeResultado(con.Consultar(sql, params));
}

std::unique_ptr<TnDataSet> nAbrir(TnConexaoBD &con, const QString &sql, const QVariantList &valores) {
  return TnDataSet::DeResultado(con.Consultar(sql, valores));
}

TnDataSet *ExecutarSQL(const QString &sql, const TnParams &params) {
  // release hands the dataset to the caller, who frees it with DestruirSQL.
  return nAbrir(nDMConexao().nSQLConnection(), sql, params).release();
}

TnDataSet *ExecutarSQL(const QString &sql, const QVariantList &valores) {
  return nAbrir(nDMConexao().nSQLConnection(), sql, valores).release();
}

void DestruirSQL(TnDataSet *&resultado) {
  // The pointer is taken by reference so the caller's copy is nulled, and a second call only
  // deletes null.
  delete resultado;
  resultado = nullptr;
}

TnResultadoSQL AbrirSQL(const QString &sql, const TnParams &params) {
  return nAbrir(nDMConexao().nSQLConnection(), sql, params);
}

TnResultadoSQL AbrirSQL(const QString &sql, const QVariantList &valores) {
  return nAbrir(nDMConexao().nSQLConnection(), sql, valores);
}
