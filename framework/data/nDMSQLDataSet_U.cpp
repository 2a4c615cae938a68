/*
 * Runs small reads on the program's SQL connection. Each read builds a select from validated table
 * and column names plus the caller's condition, opens it through nAbrir and reads only the first
 * row. PegarProximoCodigo reads the column's max instead, and Executar passes a statement straight
 * to the connection; the singleton keeps no state between calls.
 */
#include "nDMSQLDataSet_U.h"
#include "nIdentificador_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nQuery_U.h"
#include <QRegularExpression>

TnDMSQLDataSet &TnDMSQLDataSet::Instancia() {
  static TnDMSQLDataSet instancia;
  return instancia;
}

namespace {
// Names are pasted into the text, so each is validated first, and the condition is appended as
// given; tabela T, colunas {A, B}, condicao "A = :p" gives "select A, B from T where A = :p".
QString montarSelect(const QString &tabela, const QStringList &colunas, const QString &condicao) {
  nValidarIdentificador(tabela);
  for (const QString &c : colunas)
    nValidarIdentificador(c);
  QString sql = QStringLiteral("select %1 from %2").arg(colunas.join(QStringLiteral(", ")), tabela);
  if (!condicao.trimmed().isEmpty())
    sql += QStringLiteral(" where ") + condicao;
  return sql;
}
} // namespace

QVariant TnDMSQLDataSet::PegarValorCampo(const QString &tabela, const QString &colunas,
                                         const QString &condicao, const TnParams &params) {
  QStringList lista;
  // Empty pieces such as a trailing comma are dropped and names trimmed, so " A, B," yields A and
  // B.
  for (const QString &c : colunas.split(',', Qt::SkipEmptyParts))
    lista << c.trimmed();
  auto ds = nAbrir(nDMConexao().nSQLConnection(), montarSelect(tabela, lista, condicao), params);
  if (ds->IsEmpty())
    return QVariant();
  ds->First();
  if (lista.size() == 1)
    return ds->Fields(0)->Value();
  QVariantList valores;
  for (int i = 0; i < ds->FieldCount(); ++i)
    valores << ds->Fields(i)->Value();
  return valores;
}

bool TnDMSQLDataSet::PegarTemRegistro(const QString &tabela, const QString &coluna,
                                      const QString &condicao, const TnParams &params) {
  auto ds = nAbrir(nDMConexao().nSQLConnection(), montarSelect(tabela, {coluna}, condicao), params);
  return !ds->IsEmpty();
}

qint64 TnDMSQLDataSet::PegarProximoCodigo(const QString &tabela, const QString &coluna,
                                          const QString &condicao, int, int, const TnParams &params) {
  nValidarIdentificador(coluna);
  nValidarIdentificador(tabela);
  QString sql = QStringLiteral("select max(%1) from %2").arg(coluna, tabela);
  if (!condicao.trimmed().isEmpty())
    sql += QStringLiteral(" where ") + condicao;
  auto ds = nAbrir(nDMConexao().nSQLConnection(), sql, params);
  // max over no rows still yields one row holding Null, so both cases start codes at 1; a max of
  // 41 gives 42.
  if (ds->IsEmpty() || ds->Fields(0)->IsNull())
    return 1;
  return ds->Fields(0)->AsLargeInt() + 1;
}

int TnDMSQLDataSet::Executar(const QString &sql, const TnParams &params) {
  return nDMConexao().nSQLConnection().Executar(sql, params);
}
