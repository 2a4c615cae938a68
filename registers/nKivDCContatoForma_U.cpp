/*
 * Defines the grid consultation of the contact forms. Its query and fields come from the form
 * register's unit (nKivSelectContatoForma, nKivCamposContatoForma), and "nKivDMContatoForma" is
 * named as its register. It is registered by class name when the unit loads.
 */
#include "nKivDCContatoForma_U.h"

#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nKivConsulta_U.h"
#include "nKivDMContatoForma_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCCONTATOFORMA = nKivEntradaConsulta(
    QStringLiteral("Formas Contatos"), QStringLiteral("01 Cadastros\\30 Contatos\\00 Consultas"), 160);
} // namespace

TnKivDCContatoForma::TnKivDCContatoForma(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectContatoForma());
  ds->SetCaption(ENTRADA_DCCONTATOFORMA.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMContatoForma"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivCamposContatoForma(this);

  // One index on the description lets the grid sort by name instead of by code.
  nDefinirIndices(this, {QStringLiteral("_1=DESCRFORMACONTATO")});
}

QList<TnMenuEntrada> TnKivDCContatoForma::EntradasMenu() { return {ENTRADA_DCCONTATOFORMA}; }

// A single code identifies each form, unlike the multi-part keys of the phone consultations.
QString TnKivDCContatoForma::ChavePrimaria() { return QStringLiteral("CODIGOFORMACONTATO"); }

namespace {
TnRegistroUnidade RegistroKivDCContatoForma{nClasse<TnKivDCContatoForma>(QStringLiteral("TnKivDCContatoForma"))};
} // namespace
