/*
 * Helpers the family's registers call from their constructors: one builds a menu entry under the
 * general registers category, and the other sets up a code field and a description field with
 * labels, hints and required flags.
 */
#include "nQevComum_U.h"
#include "nFieldDefinicao_U.h"

TnMenuEntrada nQevEntradaMenu(const QString &caption, int indice, int imagem) {
  return {.Caption = caption,
          .Categoria = QStringLiteral("10 Cadastros\\90 Gerais"),
          .Indice = indice,
          .Imagem = imagem,
          .Hint = QStringLiteral("Cadastro de ") + caption};
}

void nQevCamposCodigoDescricao(TnField *codigo, const QString &hintCodigo, int tamanho, bool consulta,
                               TnField *descricao, const QString &label, const QString &hint) {
  TnFieldDefinicao &d = codigo->Definicao();
  d.Label = QStringLiteral("Código");
  d.Hint = hintCodigo;
  d.Requerido = true;
  // The code is numbered automatically only in the register; the consultation keeps it as typed.
  d.AutoIncrementar = !consulta;
  d.CaracteresPermitidos = QStringLiteral("0-9");
  d.Tamanho = tamanho;
  descricao->Definicao().Label = label;
  descricao->Definicao().Hint = hint;
  descricao->Definicao().Requerido = true;
}
