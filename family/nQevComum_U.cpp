#include "nQevComum_U.h"
#include "nAction_U.h"
#include "nFieldDefinicao_U.h"

void nQevCriarAction(TnActionList *lista, const TnOnExecute &handler, const TnPerModulos &modulos,
                     const QString &classe, const QString &caption, int indice, int imagem) {
  const TnPerModulo modulo = PegarModuloAtual();
  if (!modulos.contains(modulo))
    return;
  TnAction *acao = nCriarPrincAction(
      lista, handler, modulo, classe,
      {.Caption = caption, .Categoria = QStringLiteral("10 Cadastros\\90 Gerais"), .Indice = indice, .Imagem = imagem});
  acao->SetHint(QStringLiteral("Cadastro de ") + caption);
}

void nQevCamposCodigoDescricao(TnField *codigo, const QString &hintCodigo, int tamanho, bool consulta,
                               TnField *descricao, const QString &label, const QString &hint) {
  TnFieldDefinicao &d = codigo->Definicao();
  d.Label = QStringLiteral("Código");
  d.Hint = hintCodigo;
  d.Requerido = true;
  d.AutoIncrementar = !consulta;
  d.CaracteresPermitidos = QStringLiteral("0-9");
  d.Tamanho = tamanho;
  descricao->Definicao().Label = label;
  descricao->Definicao().Hint = hint;
  descricao->Definicao().Requerido = true;
}
