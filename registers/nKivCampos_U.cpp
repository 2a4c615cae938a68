/*
 * Builds the field definitions that several registers share. Each TnDefCampo pairs a dictionary
 * entry name with a lambda that adjusts the TnFieldDefinicao. The name is empty in
 * nKivCodigoRegistro. nKivEntradaLink returns a finished definition rather than a pair.
 */
#include "nKivCampos_U.h"
#include "nFieldDefinicao_U.h"

TnDefCampo nKivCodigoRequerido(const QString &entrada) {
  return {entrada, [](TnFieldDefinicao &d) {
            d.Digitos = 4;
            d.Requerido = true;
          }};
}

TnDefCampo nKivUsuarioResponsavel() {
  return {QStringLiteral("CODIGOUSUARIO"), [](TnFieldDefinicao &d) {
            d.Label = QStringLiteral("Usuário Responsável");
            d.LinkClasse = QStringLiteral("nQevDCUsuario");
            d.Digitos = 4;
          }};
}

TnFieldDefinicao nKivEntradaLink(const QString &label, int digitos, const QString &classe, const QString &chave,
                                 const QString &mostrar, const QString &hint) {
  // Everything comes from nEntradaLink; only the hint is set here, on the returned copy.
  TnFieldDefinicao d = nEntradaLink(label, digitos, classe, chave, mostrar);
  d.Hint = hint;
  return d;
}

TnDefCampo nKivUsuarioNomeCompleto() {
  return {QStringLiteral("CODIGOUSUARIO"), [](TnFieldDefinicao &d) {
            d.LinkClasse = QStringLiteral("nQevDCUsuario");
            d.LinkCampos = QStringLiteral("NOMEUSUARIOCOMPL");
            d.Digitos = 4;
            d.Requerido = true;
          }};
}

TnDefCampo nKivCodigoRegistro(const QString &entrada, const QString &label, int digitos) {
  // The lambda captures copies of the arguments, so it stays valid after they are gone. The
  // assignment replaces the whole definition, so nothing set on it before survives.
  return {{}, [entrada, label, digitos](TnFieldDefinicao &d) { d = nEntradaOuCodigo(entrada, label, digitos); }};
}
