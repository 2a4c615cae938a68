/*
 * Builds a grid consultation of units of measure. It takes its query and columns from
 * nKivSelectUnidadeMedida and nKivCamposUnidadeMedida, adds an index on the description and keys
 * rows by CODIGOUNIDMED.
 */
#include "nKivDCUnidadeMedida_U.h"

#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nKivConsulta_U.h"
#include "nKivDMUnidadeMedida_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCUNIDADEMEDIDA = nKivEntradaConsulta(QStringLiteral("Unidades de Medida"),
                                                  QStringLiteral("01 Cadastros\\20 Almoxarifado\\00 Consultas"), 60);
} // namespace

TnKivDCUnidadeMedida::TnKivDCUnidadeMedida(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectUnidadeMedida());
  ds->SetCaption(ENTRADA_DCUNIDADEMEDIDA.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMUnidadeMedida"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivCamposUnidadeMedida(this);

  // The caption before "=" names the sort order, and DESCRUNIDMED is the column it sorts on.
  nDefinirIndices(this, {QStringLiteral("Descrição=DESCRUNIDMED")});
}

QList<TnMenuEntrada> TnKivDCUnidadeMedida::EntradasMenu() { return {ENTRADA_DCUNIDADEMEDIDA}; }

// A single-column key, so each unit code identifies exactly one row.
QString TnKivDCUnidadeMedida::ChavePrimaria() { return QStringLiteral("CODIGOUNIDMED"); }

namespace {
TnRegistroUnidade RegistroKivDCUnidadeMedida{nClasse<TnKivDCUnidadeMedida>(QStringLiteral("TnKivDCUnidadeMedida"))};
} // namespace
