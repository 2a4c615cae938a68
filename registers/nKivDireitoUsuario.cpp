#include "nKivDireitoUsuario.h"

#include "nAction_U.h"
#include "nAgendaAvisos_U.h"
#include "nModulo_U.h"
#include "nRegistro_U.h"

namespace {

TnAction *CriarDireito(TnActionList *lista, const QString &nome, const QString &caption, const QString &categoria) {
  auto *acao = new TnAction(lista);
  acao->SetName(nome);
  acao->SetCaption(caption);
  acao->SetCategory(categoria);
  acao->SetCriarMenu(false);
  acao->SetControlaDireito(true);
  return acao;
}

using TnProcedimento = void (*)(TnActionList *);

// Whether the module's entry holds this unit's procedure.
bool EntradaEhNossa() {
  const TnGerarActionMod &entrada = FOnGerarPrincActionMods()[npmnKiv];
  const TnProcedimento *alvo = entrada.target<TnProcedimento>();
  return alvo && *alvo == &nKivGerarDireitosModulo;
}

} // namespace

void nKivGerarDireitosModulo(TnActionList *lista) {
  TnAction *tempoUso =
      CriarDireito(lista, QStringLiteral("AlterarTempoUsoOutroUsuario"),
                   QStringLiteral("Permitir Alterar o Tempo de Uso de Outros Usuários"),
                   QStringLiteral("02 Movimentos\\25 Custos e Produtividade\\Tempo Uso"));
  tempoUso->SetMenuIndex(10);
  tempoUso->SetTag(3);
  CriarDireito(lista, actDireitoAgendaCompromisso(), QStringLiteral("Pode Agendar Compromissos para Outros Usuários"),
               QStringLiteral("50 Permissão Agenda Compromissos"));
}

TnUnidade &nKivDireitoUsuarioUnidade() {
  // A hook left behind after the library is unloaded would call freed code:
  // the finalization removes it (when it is still this unit's).
  static TnUnidade unidade(
      [] { FOnGerarPrincActionMods()[npmnKiv] = TnProcedimento(&nKivGerarDireitosModulo); },
      [] {
        if (EntradaEhNossa())
          FOnGerarPrincActionMods()[npmnKiv] = nullptr;
      });
  return unidade;
}

namespace {
// Initializes the unit when the library is opened.
[[maybe_unused]] const bool GInicializada = (nKivDireitoUsuarioUnidade(), true);
} // namespace
