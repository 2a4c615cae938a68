/*
 * Holds the framework's agenda hooks in function-local statics, built on first use, with fallbacks
 * while nothing is installed: the default interval, no display, and no for whether reminders may
 * show. The may-show hook also stores its owner's address, so only that owner clears it, while
 * setting a new hook replaces the old one whatever its owner.
 */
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

namespace {
struct TnGanchoPodeAvisar {
  const void *Dono = nullptr;
  std::function<bool()> Funcao;
};
TnGanchoPodeAvisar &ganchoPodeAvisar() {
  static TnGanchoPodeAvisar gancho;
  return gancho;
}
} // namespace

void SetOnPodeAvisarAgenda(const void *dono, std::function<bool()> funcao) {
  // Replaces any hook already set, whoever set it.
  ganchoPodeAvisar() = {dono, std::move(funcao)};
}

void LimparOnPodeAvisarAgenda(const void *dono) {
  TnGanchoPodeAvisar &g = ganchoPodeAvisar();
  if (g.Dono == dono)
    g = {};
}

const void *DonoOnPodeAvisarAgenda() { return ganchoPodeAvisar().Dono; }

bool FOnPodeAvisarAgenda() {
  const TnGanchoPodeAvisar &g = ganchoPodeAvisar();
  return g.Funcao ? g.Funcao() : false;
}

// The caller binds :pCodigoUsuario, :pDe and :pAte; the time-window test only matters for rows
// that meet none of the other conditions.
QString SelectAgendaUsuario() {
  return QStringLiteral(
      "select SEQAGENDA, SEQAGENDAPAI, TIPOTAREFA, DATAHORAINICIO, DATAHORAFIM, OPCAOTAREFA, TITULOTAREFA, "
      "INDICERECORRENCIATAREFA, INFORECORRENCIATAREFA, IDRECURSO, LOCALIZACAOTAREFA, MENSAGEMTAREFA, "
      "ESTADOTAREFA, LABELCOR, CODIGOUSUARIODEST, CODIGOUSUARIOORIG, CONCLUIDA, CODIGOCONTATO, MULTIPLA, "
      "TIPOGRUPOPESSOA, CODIGOPESSOAFIN, CODIGOESCRIT, CODIGOIMOVEL "
      "from AGENDAUSUARIO where CODIGOUSUARIODEST = :pCodigoUsuario and (TIPOTAREFA in (1, 3, 4) or "
      "SEQAGENDAPAI is not null or DATAHORAINICIO is null or (DATAHORAINICIO < :pAte and (DATAHORAFIM >= :pDe "
      "or DATAHORAFIM is null)))");
}
