/*
 * Forwards the two financial-person calls to services held in one function-local static.
 * nDefinirServicosPessoaFinanceiro swaps in new services and returns the ones it replaced. Each
 * call raises EnErro with SemServico while its member is empty.
 */
#include "nPessoaFinanceiro_U.h"
#include "nExcecoes_U.h"
#include <utility>

namespace {
TnServicosPessoaFinanceiro &servicos() {
  static TnServicosPessoaFinanceiro s;
  return s;
}
const QString SemServico = QStringLiteral("O cadastro de pessoas do financeiro não está disponível.");
} // namespace

TnServicosPessoaFinanceiro nDefinirServicosPessoaFinanceiro(TnServicosPessoaFinanceiro novos) {
  return std::exchange(servicos(), std::move(novos));
}

int BuscarouInserirPessoaFin(const TPessoaFinanceiro &pessoa) {
  if (!servicos().BuscarouInserir)
    throw EnErro(SemServico);
  return servicos().BuscarouInserir(pessoa);
}

void CODIGOPESSOASetText(TnField *campo, const QString &texto) {
  if (!servicos().CodigoPessoaSetText)
    throw EnErro(SemServico);
  servicos().CodigoPessoaSetText(campo, texto);
}
