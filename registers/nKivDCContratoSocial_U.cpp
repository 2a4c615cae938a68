/*
 * Sets up the grid consultation of contract documents with a query written inline. It reads eleven
 * columns of CONTRATOSOCIAL, ordered by company and contract date, which are also the two key
 * columns ChavePrimaria reports. The caption and the menu list come from the same entry, and the
 * class is handed to nClasse by name during static initialisation.
 */
#include "nKivDCContratoSocial_U.h"

#include "nKivConsulta_U.h"
#include "nKivDMContratoSocial_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCCONTRATOSOCIAL = nKivEntradaConsulta(
    QStringLiteral("Contratos Sociais"), QStringLiteral("02 Movimentos\\15 Contratos Sociais\\00 Consultas"), 40);
} // namespace

TnKivDCContratoSocial::TnKivDCContratoSocial(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(QStringLiteral(
      "Select t_t.CODIGOEMPRESA,t_t. DATACONTRATO,t_t. CODIGOTIPOCONTR,t_t. VALORNOMINALCOTAS,t_t. VALORCAPITAL,"
      "t_t. OBJETIVOSOCIAL,t_t. OBSERV,t_t. TIPOREGIST,t_t. NUMEROREGIST,t_t. DATAREGIST,t_t. OBSERVREGIST from "
      "CONTRATOSOCIAL t_t ORDER BY t_t.CodigoEmpresa,t_t. DataContrato"));
  ds->SetCaption(ENTRADA_DCCONTRATOSOCIAL.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMContratoSocial"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivCamposContratoSocial(this, false);
  // Lists the same eleven columns as the query, in the same order; keep the two lists in step.
  DefAdic().Atributos = QStringLiteral("CODIGOEMPRESA, DATACONTRATO, CODIGOTIPOCONTR, VALORNOMINALCOTAS, "
                                       "VALORCAPITAL, OBJETIVOSOCIAL, OBSERV, TIPOREGIST, NUMEROREGIST, "
                                       "DATAREGIST, OBSERVREGIST");
}

QList<TnMenuEntrada> TnKivDCContratoSocial::EntradasMenu() { return {ENTRADA_DCCONTRATOSOCIAL}; }

QString TnKivDCContratoSocial::ChavePrimaria() { return QStringLiteral("CODIGOEMPRESA;DATACONTRATO"); }

namespace {
TnRegistroUnidade RegistroKivDCContratoSocial{nClasse<TnKivDCContratoSocial>(QStringLiteral("TnKivDCContratoSocial"))};
} // namespace
