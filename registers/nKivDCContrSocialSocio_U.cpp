/*
 * Sets up the grid consultation of the partners of contract documents, with its query and fields
 * taken from shared helpers. The caption comes from the one menu entry built at load.
 * ChavePrimaria reports a three-column key: company, contract date and partner.
 */
#include "nKivDCContrSocialSocio_U.h"

#include "nKivConsulta_U.h"
#include "nKivDMContrSocialSocio_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCCONTRSOCIALSOCIO =
    nKivEntradaConsulta(QStringLiteral("Contratos Sociais x Sócios"),
                        QStringLiteral("02 Movimentos\\15 Contratos Sociais\\00 Consultas"), 50);
} // namespace

TnKivDCContrSocialSocio::TnKivDCContrSocialSocio(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectContrSocialSocio());
  ds->SetCaption(ENTRADA_DCCONTRSOCIALSOCIO.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMContrSocialSocio"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivCamposContrSocialSocio(this);
  // Atributos is the wildcard * rather than a list of column names.
  DefAdic().Atributos = QStringLiteral("*");
}

QList<TnMenuEntrada> TnKivDCContrSocialSocio::EntradasMenu() { return {ENTRADA_DCCONTRSOCIALSOCIO}; }

QString TnKivDCContrSocialSocio::ChavePrimaria() { return QStringLiteral("CODIGOEMPRESA;DATACONTRATO;CODIGOSOCIO"); }

namespace {
TnRegistroUnidade RegistroKivDCContrSocialSocio{nClasse<TnKivDCContrSocialSocio>(QStringLiteral("TnKivDCContrSocialSocio"))};
} // namespace
