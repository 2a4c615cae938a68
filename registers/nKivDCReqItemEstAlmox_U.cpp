/*
 * Sets up the grid consultation of stock requisition items with an inline query of
 * REQITEMESTALMOX. Rows are ordered by requisition, material and sequence, the three columns of
 * the key ChavePrimaria reports. The fields come from nKivCamposReqItemEstAlmox, and an extra
 * index sorts by material alone.
 */
#include "nKivDCReqItemEstAlmox_U.h"

#include "nFrmConsulta_U.h"
#include "nKivConsulta_U.h"
#include "nKivDMReqItemEstAlmox_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCREQITEMESTALMOX = nKivEntradaConsulta(
    QStringLiteral("Requisição Item Estoque"), QStringLiteral("02 Movimentos\\20 Almoxarifado\\00 Consultas"), 70);
} // namespace

TnKivDCReqItemEstAlmox::TnKivDCReqItemEstAlmox(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("Select t_t.NumeroReqEst,t_t. CodigoMatlEscrit,t_t. SeqReqItem,t_t. QtdeMatl from "
                                    "REQITEMESTALMOX t_t ORDER BY t_t.NumeroReqEst,t_t. CodigoMatlEscrit,t_t. "
                                    "SeqReqItem"));
  ds->SetCaption(ENTRADA_DCREQITEMESTALMOX.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMReqItemEstAlmox"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivCamposReqItemEstAlmox(this, false);
  // Atributos repeats the four selected columns in the mixed case the query uses.
  DefAdic().Atributos = QStringLiteral("NumeroReqEst, CodigoMatlEscrit, SeqReqItem, QtdeMatl");

  nDefinirIndices(this, {QStringLiteral("_1=CODIGOMATLESCRIT")});
}

QList<TnMenuEntrada> TnKivDCReqItemEstAlmox::EntradasMenu() { return {ENTRADA_DCREQITEMESTALMOX}; }

QString TnKivDCReqItemEstAlmox::ChavePrimaria() { return QStringLiteral("NUMEROREQEST;CODIGOMATLESCRIT;SEQREQITEM"); }

namespace {
TnRegistroUnidade RegistroKivDCReqItemEstAlmox{nClasse<TnKivDCReqItemEstAlmox>(QStringLiteral("TnKivDCReqItemEstAlmox"))};
} // namespace
