#include "nAgendaAvisos_U.h"

TnGanchosAgenda &nGanchosAgenda() {
  static TnGanchosAgenda ganchos;
  return ganchos;
}

int PegarTempoAtualizaAgenda() {
  const auto &gancho = nGanchosAgenda().PegarTempoAtualizaAgenda;
  return gancho ? gancho() : nTempoAtualizaAgendaPadrao;
}

void ExibirAvisosAgenda() {
  const auto &gancho = nGanchosAgenda().ExibirAvisosAgenda;
  if (gancho)
    gancho();
}

QString actDireitoAgendaCompromisso() { return QStringLiteral("DireitoPodeAgendarCompromisso"); }
