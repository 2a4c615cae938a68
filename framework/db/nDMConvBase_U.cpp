/*
 * Answers schema questions by reading the catalogue through the dialect's column query, on the
 * given connection or else on the program's. Both public methods validate the names first and then
 * list the table's columns. An empty list means there is no such table. PegarQtdRegistro builds
 * its count statement only after the table, and any column given, are found.
 */
#include "nDMConvBase_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDialeto_U.h"
#include "nExcecoes_U.h"
#include "nIdentificador_U.h"
#include "nParams_U.h"

namespace {
// A single name, no schema before it: a qualified one names no table of the
// connection's schema.
void validarNome(const QString &nome) {
  nValidarIdentificador(nome);
  if (nome.contains(QLatin1Char('.')))
    throw EnErro(QStringLiteral("Nome inválido em instrução SQL: '%1'.").arg(nome));
}
} // namespace

// Resolved on every call, so a TnDMConvBase made without a connection follows the program's
// current one and throws when none is open.
TnConexaoBD &TnDMConvBase::Conexao() const { return FConexao ? *FConexao : nDMConexao().nSQLConnection(); }

QStringList TnDMConvBase::Colunas(const QString &tabela) const {
  TnConexaoBD &con = Conexao();
  const TnResultadoBD r = con.Consultar(con.Dialeto().SqlColunas(true), TnParams{{QStringLiteral("pTabela"), tabela}});
  QStringList colunas;
  for (const TnRegistro &linha : r.Linhas)
    colunas << linha.value(1).toString();
  return colunas;
}

bool TnDMConvBase::TabelaCampoExiste(const QString &tabela, const QString &coluna) {
  validarNome(tabela);
  if (!coluna.isEmpty())
    validarNome(coluna);
  const QStringList colunas = Colunas(tabela.trimmed());
  // Example: ("Caixa", "valor") is true when the catalogue lists VALOR for CAIXA. ("Caixa", "") is
  // true when any column is listed.
  return coluna.isEmpty() ? !colunas.isEmpty() : colunas.contains(coluna.trimmed(), Qt::CaseInsensitive);
}

qint64 TnDMConvBase::PegarQtdRegistro(const QString &tabela, const QString &coluna, const QString &condicao) {
  return PegarQtdRegistro(tabela, coluna, condicao, TnParams());
}

qint64 TnDMConvBase::PegarQtdRegistro(const QString &tabela, const QString &coluna, const QString &condicao,
                                      const TnParams &params) {
  validarNome(tabela);
  if (!coluna.isEmpty())
    validarNome(coluna);
  const QString t = tabela.trimmed(), c = coluna.trimmed();
  const QStringList colunas = Colunas(t);
  if (colunas.isEmpty())
    throw EnErro(QStringLiteral("A tabela \"%1\" não existe no banco de dados.").arg(t));
  if (!c.isEmpty() && !colunas.contains(c, Qt::CaseInsensitive))
    throw EnErro(QStringLiteral("A tabela \"%1\" não tem a coluna \"%2\".").arg(t, c));
  // Named as the family's statements name them: unquoted.
  QString sql = QStringLiteral("select count(%1) from %2").arg(c.isEmpty() ? QStringLiteral("*") : c, t);
  // Example: ("Caixa", "Valor", "Data > :pData") gives "select count(Valor) from Caixa where (Data
  // > :pData)".
  if (!condicao.trimmed().isEmpty())
    sql += QStringLiteral(" where (%1)").arg(condicao);
  const TnResultadoBD r = Conexao().Consultar(sql, params);
  // An empty result counts as 0.
  return r.Vazio() ? 0 : r.Linhas.first().value(0).toLongLong();
}
