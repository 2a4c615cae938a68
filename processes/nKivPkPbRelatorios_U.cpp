// The reports of the library nKivPkPb, registered while it is open: the
// activities, in code order.
#include "nRelatorio_U.h"

namespace {

TnDefinicaoRelatorio Atividades() {
  TnDefinicaoRelatorio d;
  d.Nome = QStringLiteral("nKivRRAtividade");
  d.Titulo = QStringLiteral("Atividades");
  TnSecaoRelatorio s;
  s.Ordem = QStringLiteral("CODIGOATIVIDADE");
  d.Secoes = {s};
  return d;
}

TnRegistroRelatorios GRelatorios{{Atividades()}};

} // namespace
