/*
 * Register and consultation over EMPRESA, built on the same two fields. Each one names the other
 * through SetCadCons, and both are registered under their class names.
 */
#include "nQevEmpresa_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nQevComum_U.h"

namespace {
// Field setup shared by both classes; consulta only turns off the automatic numbering of the code.
void campos(TnDMClientDataSet *dm, bool consulta) {
  TnField *codigo = dm->Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
  TnField *nome = dm->Campo<TnStringField>(QStringLiteral("NOMEEMPRESA"), 50);
  nQevCamposCodigoDescricao(codigo, QStringLiteral("Informe o código da empresa"), 6, consulta, nome,
                            QStringLiteral("Nome"), QStringLiteral("Informe o nome da empresa"));
}
} // namespace

TnQevDMEmpresa::TnQevDMEmpresa(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(
      QStringLiteral("Select t_t.CODIGOEMPRESA,t_t.NOMEEMPRESA from EMPRESA t_t ORDER BY t_t.CODIGOEMPRESA"));
  ds->SetCaption(QStringLiteral("Empresas"));
  // Points the register at its consultation's class, and the consultation points back at the
  // register.
  ds->SetCadCons(QStringLiteral("nQevDCEmpresa"));
  ds->MsgDelete = QStringLiteral("Confirma a exclusão da empresa?");
  campos(this, false);
}

QList<TnMenuEntrada> TnQevDMEmpresa::EntradasMenu() { return {nQevEntradaMenu(QStringLiteral("Empresas"), 10)}; }

TnQevDCEmpresa::TnQevDCEmpresa(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("select CODIGOEMPRESA, NOMEEMPRESA from EMPRESA ORDER BY CODIGOEMPRESA"));
  ds->SetCaption(QStringLiteral("Empresas"));
  ds->SetCadCons(QStringLiteral("nQevDMEmpresa"));
  ds->TipoForm = ntfConGrid;
  // The consultation is a grid that keeps no change log.
  ds->SetLogChanges(false);
  campos(this, true);
  // Search indexes, each given as "Caption=FIELD".
  nDefinirIndices(this, {QStringLiteral("Código=CODIGOEMPRESA"), QStringLiteral("Nome=NOMEEMPRESA")});
}

namespace {
TnRegistroUnidade RegistroQevEmpresa{nClasse<TnQevDMEmpresa>(QStringLiteral("TnQevDMEmpresa")),
                           nClasse<TnQevDCEmpresa>(QStringLiteral("TnQevDCEmpresa"))};
} // namespace
