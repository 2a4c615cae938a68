/*
 * Dispatches the agenda's control builders and queries to one process-wide set of functions that
 * nDefinirFuncoesAgenda replaces. Each public wrapper calls the installed member, or returns null
 * or an empty string when that member is empty.
 */
#include "nFuncoesAgenda_U.h"

#include <utility>

namespace {
TnFuncoesAgenda &funcoes() {
  // Built on first use, so the wrappers can be called before any set is installed.
  static TnFuncoesAgenda f;
  return f;
}

TnFraControle *criar(const TnCriarControleAgenda &f, TnDMClientDataSet *dm, QObject *owner, QWidget *parent) {
  // An empty builder yields a null frame instead of throwing std::bad_function_call.
  return f ? f(dm, owner, parent) : nullptr;
}
} // namespace

// std::exchange returns the set it replaced, so a caller can restore it later.
TnFuncoesAgenda nDefinirFuncoesAgenda(TnFuncoesAgenda novas) { return std::exchange(funcoes(), std::move(novas)); }

TnFraControle *CriarControleCodigoContato(TnDMClientDataSet *dm, QObject *owner, QWidget *parent) {
  return criar(funcoes().CriarControleCodigoContato, dm, owner, parent);
}
TnFraControle *CriarControleCODIGOPESSOAFIN(TnDMClientDataSet *dm, QObject *owner, QWidget *parent) {
  return criar(funcoes().CriarControleCODIGOPESSOAFIN, dm, owner, parent);
}
TnFraControle *CriarControleCodigoEscrit(TnDMClientDataSet *dm, QObject *owner, QWidget *parent) {
  return criar(funcoes().CriarControleCodigoEscrit, dm, owner, parent);
}
TnFraControle *CriarControleCodigoImovel(TnDMClientDataSet *dm, QObject *owner, QWidget *parent) {
  return criar(funcoes().CriarControleCodigoImovel, dm, owner, parent);
}
TnFraControle *CriarControleDataHoraInicio(TnDMClientDataSet *dm, QObject *owner, QWidget *parent) {
  return criar(funcoes().CriarControleDataHoraInicio, dm, owner, parent);
}
TnFraControle *CriarControleDataHoraFim(TnDMClientDataSet *dm, QObject *owner, QWidget *parent) {
  return criar(funcoes().CriarControleDataHoraFim, dm, owner, parent);
}
QString GetNomesValoresTipoPessoa() {
  return funcoes().GetNomesValoresTipoPessoa ? funcoes().GetNomesValoresTipoPessoa() : QString();
}
QString FiltroAcessoInteressadoImobiliario(const QString &argumento) {
  return funcoes().FiltroAcessoInteressadoImobiliario ? funcoes().FiltroAcessoInteressadoImobiliario(argumento)
                                                       : QString();
}
