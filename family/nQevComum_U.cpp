#include "nQevComum_U.h"
#include "nAction_U.h"

void nQevCriarAction(TnActionList *lista, const TnOnExecute &handler, const TnPerModulos &modulos,
                     const QString &classe, const QString &caption, int indice, int imagem) {
  const TnPerModulo modulo = PegarModuloAtual();
  if (!modulos.contains(modulo))
    return;
  auto *acao = new TnAction(lista);
  acao->SetName(QStringLiteral("act") + classe);
  acao->SetCaption(caption);
  acao->SetHint(QStringLiteral("Cadastro de ") + caption);
  acao->SetCategory(QStringLiteral("10 Cadastros\\90 Gerais"));
  acao->SetMenuIndex(indice);
  acao->SetImageIndex(imagem);
  acao->SetModulo(modulo);
  acao->SetOnExecute(handler);
}
