/*
 * Turns a class's declared menu entries into actions. nModuloDaEntrada picks each entry's module
 * for a module set, and nCriarActionsMenu creates one action per entry served. nMenusForm derives
 * the entries for the forms' menus.
 */
#include "nMenuEntrada_U.h"

#include "nAction_U.h"

namespace {
// A copy that holds its own characters (a null text stays null).
QString CopiaPropria(const QString &texto) {
  // Building from constData and size makes a new buffer, so the copy never shares data with a
  // literal's static storage.
  return texto.isNull() ? QString() : QString(texto.constData(), texto.size());
}
} // namespace

std::optional<TnPerModulo> nModuloDaEntrada(const TnMenuEntrada &entrada, const TnPerModulos &modulos) {
  // This check comes first: a module of SenaoCom in the set drops the entry even when the entry's
  // own module is there. For example, with Modulo npmnKiv, SenaoCom {npmnQev} and the set
  // {npmnKiv, npmnQev}, no action is created.
  for (TnPerModulo outro : entrada.SenaoCom)
    if (modulos.contains(outro))
      return std::nullopt;
  const TnPerModulo modulo = entrada.Modulo.value_or(PegarModuloAtual());
  if (modulos.contains(modulo))
    return modulo;
  for (TnPerModulo outro : entrada.OuPara)
    if (modulos.contains(outro))
      return outro;
  if (entrada.QualquerConjunto)
    return modulos.isEmpty() ? modulo : modulos.Lista().front();
  return std::nullopt;
}

void nCriarActionsMenu(TnActionList *lista, const std::function<void(TnAction *)> &handler,
                       const TnPerModulos &modulos, const QString &classe, const QList<TnMenuEntrada> &entradas,
                       const QString &verificaSelecao) {
  bool criada = false;
  for (const TnMenuEntrada &e : entradas) {
    // criada turns true after any earlier entry created an action, not only an earlier entry
    // marked SoSemAnterior.
    if (e.SoSemAnterior && criada)
      continue;
    const std::optional<TnPerModulo> modulo = nModuloDaEntrada(e, modulos);
    if (!modulo)
      continue;
    criada = true;
    auto *acao = new TnAction(lista);
    acao->SetName(QStringLiteral("act") + classe);
    acao->SetCaption(CopiaPropria(e.Caption));
    acao->SetCategory(CopiaPropria(e.Categoria));
    acao->SetMenuIndex(e.Indice);
    if (e.ShortCut)
      acao->SetShortCut(e.ShortCut);
    if (e.Imagem >= 0)
      acao->SetImageIndex(e.Imagem);
    acao->SetMenuSeparador(e.Separador);
    if (!e.Hint.isEmpty())
      acao->SetHint(CopiaPropria(e.Hint));
    acao->SetModulo(*modulo);
    acao->SetVerificaSelecao(e.Selecao == nrsDaClasse ? CopiaPropria(verificaSelecao) : QString());
    acao->SetCriarMenu(e.CriarMenu);
    acao->SetCriarHTTP(e.CriarHTTP);
    acao->SetIgnorarAbreFecha(e.IgnorarAbreFecha);
    acao->SetControlaDireito(e.ControlaDireito);
    acao->SetControlaDemanda(e.ControlaDemanda);
    acao->SetOnExecute(handler);
  }
}

QList<TnMenuEntrada> nMenusForm(const QList<TnMenuEntrada> &entradas) {
  QList<TnMenuEntrada> menus;
  for (const TnMenuEntrada &e : entradas) {
    if (!e.MenuForm)
      continue;
    TnMenuEntrada m = e;
    if (!e.CategoriaForm.isEmpty())
      m.Categoria = e.CategoriaForm;
    if (e.IndiceForm)
      m.Indice = e.IndiceForm;
    menus.append(std::move(m));
  }
  return menus;
}
