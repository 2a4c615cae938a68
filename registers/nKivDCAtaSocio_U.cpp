/*
 * Defines the grid consultation of the partners' meeting minutes. It reads code, date, sequence
 * and description from ATASOCIO in key order. Picking a row names "nKivDMAtaSocio" as its
 * register. The class is registered by name when the unit loads.
 */
#include "nKivDCAtaSocio_U.h"

#include "nFrmConsulta_U.h"
#include "nKivConsulta_U.h"
#include "nKivDMAtaSocio_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA =
    nKivEntradaConsulta(QStringLiteral("Atas Reuniões dos Sócios"),
                        QStringLiteral("01 Cadastros\\25 Custos e Produtividade\\00 Consultas"), 70);
} // namespace

TnKivDCAtaSocio::TnKivDCAtaSocio(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral("Select t_t.CODIGOEMPRESA,t_t. DATAATASOCIO,t_t. SEQATASOCIO,t_t. DESCRATASOCIO "
                                    "from ATASOCIO t_t ORDER BY t_t.CODIGOEMPRESA,t_t. DATAATASOCIO,t_t. "
                                    "SEQATASOCIO"));
  ds->SetCaption(QStringLiteral("Atas Sócios"));
  ds->SetCadCons(QStringLiteral("nKivDMAtaSocio"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivCamposAtaSocio(this, false);
  // One index, named "Data Ata Socio", sorts by date, sequence and description within the dataset.
  nDefinirIndices(this, {QStringLiteral("Data Ata Socio=DATAATASOCIO;SEQATASOCIO;DESCRATASOCIO")});
  DefAdic().Atributos = QStringLiteral("CODIGOEMPRESA, DATAATASOCIO, SEQATASOCIO, DESCRATASOCIO");
}

QList<TnMenuEntrada> TnKivDCAtaSocio::EntradasMenu() { return {ENTRADA}; }

// The three-part key follows the same columns as the ORDER BY, so one meeting day can hold several
// minutes told apart by sequence.
QString TnKivDCAtaSocio::ChavePrimaria() { return QStringLiteral("CODIGOEMPRESA;DATAATASOCIO;SEQATASOCIO"); }

namespace {
// This static object registers the class under its name when the unit is loaded.
TnRegistroUnidade RegistroKivDCAtaSocio{nClasse<TnKivDCAtaSocio>(QStringLiteral("TnKivDCAtaSocio"))};
} // namespace
