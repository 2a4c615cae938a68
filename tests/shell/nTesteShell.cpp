/*
 * Registers one menu-action class for each test entry and unregisters them when the holder is
 * destroyed. Separately, it swaps the global class-opening hook for a recorder and restores the
 * previous hook on destruction.
 */
#include "nTesteShell.h"

#include "nAction_U.h"
#include "nModulo_U.h"
#include "nRegistro_U.h"

TnClassesTeste::TnClassesTeste(const QList<TnAcaoTeste> &acoes) {
  for (const TnAcaoTeste &a : acoes) {
    TnClasseRegistrada c;
    c.Nome = a.Classe;
    // The action is created only when the module set includes npmnKiv. Its name, "act" plus the
    // class, is how the menu finds it.
    c.GerarPrincAction = [a](TnActionList *lista, const TnOnExecute &handler, const TnPerModulos &modulos) {
      if (!modulos.contains(npmnKiv))
        return;
      auto *acao = new TnAction(lista);
      acao->SetName(QStringLiteral("act") + a.Classe);
      acao->SetCaption(a.Caption);
      acao->SetCategory(a.Categoria);
      acao->SetMenuIndex(a.Ordem);
      acao->SetMenuSeparador(a.Separador);
      acao->SetCriarMenu(a.CriarMenu);
      acao->SetControlaDireito(a.ControlaDireito);
      acao->SetModulo(npmnKiv);
      acao->SetOnExecute(handler);
    };
    c.Criar = a.Criar;
    c.PegarTipoObjeto = [] { return ntoCadastro; };
    // Only classes that nRegisterClass accepts are recorded, so the destructor never unregisters a
    // name this object failed to register.
    if (nRegisterClass(c))
      FRegistradas.append(a.Classe);
  }
}

namespace {
QList<TnAcaoTeste> PorNome(const QStringList &classes) {
  QList<TnAcaoTeste> acoes;
  for (const QString &c : classes)
    acoes.append(TnAcaoTeste{c, c, QStringLiteral("10 Testes"), std::nullopt});
  return acoes;
}
} // namespace

TnClassesTeste::TnClassesTeste(const QStringList &classes) : TnClassesTeste(PorNome(classes)) {}

TnClassesTeste::~TnClassesTeste() {
  for (const QString &c : FRegistradas)
    nUnRegisterClass(c);
}

TnAbrirClasseTeste::TnAbrirClasseTeste(std::function<QWidget *(const QString &)> resposta)
    : FAnterior(nAbrirClasse()) {
  // Captures this, so every request is appended to Pedidas until the destructor puts FAnterior
  // back.
  nAbrirClasse() = [this, resposta](const QString &classe, TnAction *) -> QWidget * {
    Pedidas.append(classe);
    return resposta ? resposta(classe) : nullptr;
  };
}

TnAbrirClasseTeste::~TnAbrirClasseTeste() { nAbrirClasse() = FAnterior; }
