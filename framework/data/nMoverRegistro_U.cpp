/*
 * Swaps the non-key columns of the current row and its nearest neighbour in the sequence directly
 * in the database, then reloads the dataset and relocates to the moved row. MoverRegistro checks
 * the state and the key shape and builds the group's conditions and parameters once. It then finds
 * the neighbour's sequence with a min/max query, uses lerLinha to read both rows and gravarLinha
 * to write each one, all inside one transaction.
 */
#include "nMoverRegistro_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDialeto_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nIdentificador_U.h"
#include "nMensagens_U.h"
#include "nParams_U.h"
#include "nProvider_U.h"

namespace {
// Gives the parameter its type first, then its value.
void definir(TnParam &p, TnTipoCampo tipo, const QVariant &valor) {
  p.Clear(tipo);
  p.SetValue(valor);
}

// The rows of the group: "A = :pG0 AND B = :pG1".
struct TnGrupo {
  QStringList Condicoes;
  TnParams Params;
};

TnResultadoBD lerLinha(TnConexaoBD &con, const QString &tabela, const TnGrupo &grupo, const QString &sequencia,
                       TnTipoCampo tipoSeq, const QVariant &valorSeq) {
  TnParams params = grupo.Params;
  definir(params.Add(QStringLiteral("pSeq")), tipoSeq, valorSeq);
  // The dialect's SqlLerParaAtualizar text ends the statement. Only values are bound; the table
  // and column names are spliced into the text.
  return con.Consultar(QStringLiteral("select * from %1 where %2 and %3 = :pSeq%4")
                           .arg(tabela, grupo.Condicoes.join(QStringLiteral(" and ")), sequencia,
                                con.Dialeto().SqlLerParaAtualizar()),
                       params);
}

// Writes the non-key columns of `valores` (a row read with `colunas`) into
// the row of the group at sequence `valorSeq`.
void gravarLinha(TnConexaoBD &con, const QString &tabela, const TnGrupo &grupo, const QString &sequencia,
                 TnTipoCampo tipoSeq, const QVariant &valorSeq, const QList<TnColunaResultado> &colunas,
                 const QList<int> &naoChave, const TnRegistro &valores) {
  TnParams params = grupo.Params;
  QStringList sets;
  for (int i : naoChave) {
    const QString nome = QStringLiteral("pV%1").arg(i);
    sets << QStringLiteral("%1 = :%2").arg(colunas[i].Nome, nome);
    definir(params.Add(nome), colunas[i].Tipo, valores.value(i));
  }
  definir(params.Add(QStringLiteral("pSeq")), tipoSeq, valorSeq);
  const int n = con.Executar(QStringLiteral("update %1 set %2 where %3 and %4 = :pSeq")
                                 .arg(tabela, sets.join(QStringLiteral(", ")),
                                      grupo.Condicoes.join(QStringLiteral(" and ")), sequencia),
                             params);
  // Any count other than one is reported as the row having been deleted, and the exception skips
  // the caller's Commit.
  if (n != 1)
    throw EnErro(nMsg(QStringLiteral("nSRegistroExcluido")));
}
} // namespace

bool MoverRegistro(const QString &direcao, TnClientDataSet *dataSet, const QString &campo) {
  const QString dir = direcao.trimmed().toLower();
  const bool acima = dir == QLatin1String("acima");
  if (!acima && dir != QLatin1String("abaixo"))
    throw EnErro(QStringLiteral("Direção inválida para mover o registro: \"%1\" (use \"acima\" ou \"abaixo\").")
                     .arg(direcao));
  if (!dataSet || !dataSet->Active())
    throw EnErro(nMsg(QStringLiteral("nSDataSetFechado")));
  if (dataSet->EmEdicao())
    throw EnErro(nMsg(QStringLiteral("nSDataSetEmEdicao")));
  if (dataSet->ChangeCount() > 0)
    throw EnErro(nMsg(QStringLiteral("nSAlteracoesPendentes")));
  TnDataSetProvider *provedor = dataSet->Provider();
  if (!provedor)
    throw EnErro(QStringLiteral("Os dados não vêm de uma tabela: não há registro a mover no banco."));

  const QList<TnField *> chave = dataSet->CamposDe(dataSet->CamposChave());
  qsizetype posCampo = -1;
  for (qsizetype i = 0; i < chave.size(); ++i)
    if (chave[i]->FieldName().compare(campo.trimmed(), Qt::CaseInsensitive) == 0)
      posCampo = i;
  // Example: with key "EMPRESA;PERIODO;SEQ" and campo "periodo", posCampo is 1 and size - 2 is 1,
  // so it passes. Campo "SEQ" or "EMPRESA" is refused.
  if (posCampo < 0 || posCampo != chave.size() - 2)
    throw EnErro(QStringLiteral("Não é possível mover o registro por \"%1\": a chave \"%2\" deve terminar nesse "
                                "campo e na sequência.")
                     .arg(campo, dataSet->CamposChave()));
  if (dataSet->IsEmpty())
    return false;

  const QString tabela = provedor->TabelaAtualizacao();
  // Table, key and column names are spliced into the SQL text, so each one is validated first;
  // every value goes in as a bound parameter.
  nValidarIdentificador(tabela);
  TnGrupo grupo;
  QStringList nomesChave;
  for (qsizetype i = 0; i < chave.size(); ++i) {
    nValidarIdentificador(chave[i]->FieldName());
    nomesChave << chave[i]->FieldName().toUpper();
    // Every key column but the last narrows the group; the last one becomes the sequence.
    if (i < chave.size() - 1) {
      const QString nome = QStringLiteral("pG%1").arg(i);
      grupo.Condicoes << QStringLiteral("%1 = :%2").arg(chave[i]->FieldName(), nome);
      definir(grupo.Params.Add(nome), chave[i]->DataType(), chave[i]->Value());
    }
  }
  TnField *seq = chave.last();
  const QString sequencia = seq->FieldName();
  const QVariant seqAtual = seq->Value();
  if (seqAtual.isNull())
    return false;

  TnConexaoBD &con = provedor->Conexao();
  // The rows are read and written in the same transaction: another user's
  // change in between waits for it, or is refused, and is never undone.
  TnTransacao tr(con);
  TnParams params = grupo.Params;
  definir(params.Add(QStringLiteral("pSeq")), seq->DataType(), seqAtual);
  // Example: current SEQ 5 and "acima" give select max(SEQ) ... and SEQ < :pSeq. With rows 1, 5
  // and 9 in the group this yields 1; with 5 alone no row matches and max gives Null.
  const TnResultadoBD vizinho =
      con.Consultar(QStringLiteral("select %1(%2) from %3 where %4 and %2 %5 :pSeq")
                        .arg(acima ? QStringLiteral("max") : QStringLiteral("min"), sequencia, tabela,
                             grupo.Condicoes.join(QStringLiteral(" and ")),
                             acima ? QStringLiteral("<") : QStringLiteral(">")),
                    params);
  const QVariant seqVizinho = vizinho.Vazio() ? QVariant() : vizinho.Linhas.first().value(0);
  // An empty result or a Null aggregate means the row is already at that end of its group.
  if (!seqVizinho.isValid() || seqVizinho.isNull())
    return false;

  const TnResultadoBD atual = lerLinha(con, tabela, grupo, sequencia, seq->DataType(), seqAtual);
  const TnResultadoBD outro = lerLinha(con, tabela, grupo, sequencia, seq->DataType(), seqVizinho);
  if (atual.Vazio() || outro.Vazio())
    throw EnErro(nMsg(QStringLiteral("nSRegistroExcluido")));
  QList<int> naoChave;
  // Result column names are compared upper-cased against the key names, so the case the database
  // uses does not matter.
  for (int i = 0; i < atual.Colunas.size(); ++i)
    if (!nomesChave.contains(atual.Colunas[i].Nome.toUpper())) {
      nValidarIdentificador(atual.Colunas[i].Nome);
      naoChave << i;
    }

  // Each row gets the other's values, which were read before either write. When every column is a
  // key, nothing is written but the move is still reported as done.
  if (!naoChave.isEmpty()) {
    gravarLinha(con, tabela, grupo, sequencia, seq->DataType(), seqAtual, atual.Colunas, naoChave,
                outro.Linhas.first());
    gravarLinha(con, tabela, grupo, sequencia, seq->DataType(), seqVizinho, atual.Colunas, naoChave,
                atual.Linhas.first());
  }
  tr.Commit();

  // The move leaves the group's key values unchanged, so the moved contents are found at the group
  // plus the neighbour's sequence.
  QVariantList chaveMovida;
  for (qsizetype i = 0; i < chave.size() - 1; ++i)
    chaveMovida << chave[i]->Value();
  chaveMovida << seqVizinho;
  dataSet->Refresh();
  dataSet->Locate(dataSet->CamposChave(), chaveMovida);
  return true;
}
