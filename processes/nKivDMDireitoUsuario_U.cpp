/*
 * Registers the two cost-and-productivity rights as actions in a given action list. All of them
 * share one category and one mega-menu path, get no menu item and have rights control on. They
 * belong to npmnKiv when the module set holds it, else to npmnQev, and none are created when the
 * set holds neither. The class is registered under its own name during static initialization.
 */
#include "nKivDMDireitoUsuario_U.h"

#include "nAction_U.h"

namespace {

const QString GCategoria = QStringLiteral("03 Custo e Produtividade\\10 Produtividade");
const QString GCaminhoMegaMenu = QStringLiteral("900 Operações\\60 Custo e Produtividade\\10 Produtividade");

// The action is owned by the list, and its name is the key of the right.
void CriarDireito(TnActionList *lista, TnPerModulo modulo, const QString &nome, const QString &caption) {
  auto *acao = new TnAction(lista);
  acao->SetName(nome);
  acao->SetCaption(caption);
  acao->SetCategory(GCategoria);
  acao->SetCaminhoMegaMenu(GCaminhoMegaMenu);
  acao->SetModulo(modulo);
  acao->SetCriarMenu(false);
  acao->SetControlaDireito(true);
  acao->SetTag(3);
}

} // namespace

TnKivDMDireitoUsuario::TnKivDMDireitoUsuario(QObject *owner) : TnDM(owner) {}

void TnKivDMDireitoUsuario::GerarPrincAction(TnActionList *lista, const TnOnExecute &, const TnPerModulos &modulos) {
  // The class has no menu entry of its own: its actions are the rights.
  if (!modulos.contains(npmnKiv) && !modulos.contains(npmnQev))
    return;
  const TnPerModulo modulo = modulos.contains(npmnKiv) ? npmnKiv : npmnQev;
  CriarDireito(lista, modulo, QStringLiteral("DireitoCustoProdControleContagem"),
               QStringLiteral("Usuário pode Controlar a Contagem Tempo de Uso"));
  CriarDireito(lista, modulo, QStringLiteral("DireitoCustoProdAcessoOutrosUsuarios"),
               QStringLiteral("Usuário pode Acessar Horas de Outros Usuários"));
}

namespace {
TnRegistroUnidade GRegistroKivDMDireitoUsuario{nClasse<TnKivDMDireitoUsuario>(QStringLiteral("TnKivDMDireitoUsuario"))};
} // namespace
