/*
 * Sets up the grid consultation of stock requisitions from shared query and field helpers, keyed
 * by requisition number. The constructor also stores the register's static selection check in
 * DefAdic. An index orders the rows by number and date.
 */
#include "nKivDCReqEstAlmox_U.h"

#include "nFrmConsulta_U.h"
#include "nKivConsulta_U.h"
#include "nKivDMReqEstAlmox_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCREQESTALMOX = nKivEntradaConsulta(
    QStringLiteral("Requisições Almoxarifado"), QStringLiteral("02 Movimentos\\20 Almoxarifado\\00 Consultas"), 60);
} // namespace

TnKivDCReqEstAlmox::TnKivDCReqEstAlmox(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectReqEstAlmox());
  ds->SetCaption(ENTRADA_DCREQESTALMOX.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMReqEstAlmox"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivCamposReqEstAlmox(this);
  // The check is copied once, as a QString, at construction; a consultation already built keeps
  // that text even if the register's rule changes later.
  DefAdic().VerificaSelecao = PegarVerificaSelecao();

  nDefinirIndices(this, {QStringLiteral("_1=NUMEROREQEST;DATAREQ")});
}

QList<TnMenuEntrada> TnKivDCReqEstAlmox::EntradasMenu() { return {ENTRADA_DCREQESTALMOX}; }

QString TnKivDCReqEstAlmox::PegarVerificaSelecao() { return TnKivDMReqEstAlmox::PegarVerificaSelecao(); }

QString TnKivDCReqEstAlmox::ChavePrimaria() { return QStringLiteral("NUMEROREQEST"); }

namespace {
TnRegistroUnidade RegistroKivDCReqEstAlmox{nClasse<TnKivDCReqEstAlmox>(QStringLiteral("TnKivDCReqEstAlmox"))};
} // namespace
