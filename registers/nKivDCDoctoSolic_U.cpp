/*
 * Sets up the grid consultation of document requests from shared query and field helpers. The
 * selection check and the key are forwarded to static members of TnKivDMDoctoSolic, so this
 * consultation and its register share one definition of each.
 */
#include "nKivDCDoctoSolic_U.h"

#include "nKivCamposDocto_U.h"
#include "nKivConsulta_U.h"
#include "nKivDMDoctoSolic_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCDOCTOSOLIC = nKivEntradaConsulta(
    QStringLiteral("Solicitações Documentos"), QStringLiteral("02 Movimentos\\10 Documentos\\00 Consultas"), 30);
} // namespace

TnKivDCDoctoSolic::TnKivDCDoctoSolic(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectDoctoSolic());
  ds->SetCaption(ENTRADA_DCDOCTOSOLIC.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMDoctoSolic"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivCamposDoctoSolic(this);
}

QList<TnMenuEntrada> TnKivDCDoctoSolic::EntradasMenu() { return {ENTRADA_DCDOCTOSOLIC}; }

// Forwards to the register's static check, so both classes select requests by the same rule.
QString TnKivDCDoctoSolic::PegarVerificaSelecao() { return TnKivDMDoctoSolic::PegarVerificaSelecao(); }

QString TnKivDCDoctoSolic::ChavePrimaria() { return TnKivDMDoctoSolic::Chave(); }

namespace {
TnRegistroUnidade RegistroKivDCDoctoSolic{nClasse<TnKivDCDoctoSolic>(QStringLiteral("TnKivDCDoctoSolic"))};
} // namespace
