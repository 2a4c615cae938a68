/*
 * Builds a grid consultation of social-contract kinds. Its query and columns come from
 * nKivSelectTipoContrSocial and nKivCamposTipoContrSocial, so any change to those reaches this
 * consultation as well. It adds one index on the description and keys rows by CODIGOTIPOCONTR.
 */
#include "nKivDCTipoContrSocial_U.h"

#include "nFrmConsulta_U.h"
#include "nKivConsulta_U.h"
#include "nKivDMTipoContrSocial_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA =
    nKivEntradaConsulta(QStringLiteral("Tipo Contratos Sociais"),
                        QStringLiteral("01 Cadastros\\15 Contratos Sociais\\00 Consultas"), 40);
} // namespace

TnKivDCTipoContrSocial::TnKivDCTipoContrSocial(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectTipoContrSocial());
  ds->SetCaption(ENTRADA.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMTipoContrSocial"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivCamposTipoContrSocial(this);
  nDefinirIndices(this, {QStringLiteral("Descrição=DESCRTIPOCONTR")});
  // Atributos gets "*" here, where the minutes register lists its columns by name.
  DefAdic().Atributos = QStringLiteral("*");
}

QList<TnMenuEntrada> TnKivDCTipoContrSocial::EntradasMenu() { return {ENTRADA}; }

QString TnKivDCTipoContrSocial::ChavePrimaria() { return QStringLiteral("CODIGOTIPOCONTR"); }

namespace {
TnRegistroUnidade RegistroKivDCTipoContrSocial{nClasse<TnKivDCTipoContrSocial>(QStringLiteral("TnKivDCTipoContrSocial"))};
} // namespace
