#include "nQevComum_U.h"
#include "nAction_U.h"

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
