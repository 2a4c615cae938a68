/*
 * Builds a grid consultation of document types. It takes its query and columns from
 * nKivSelectTipoDocto and nKivCamposTipoDocto, adds one index on the description and keys rows by
 * CODIGOTIPODOCTO.
 */
#include "nKivDCTipoDocto_U.h"

#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nKivConsulta_U.h"
#include "nKivDMTipoDocto_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCTIPODOCTO = nKivEntradaConsulta(
    QStringLiteral("Tipos Documentos"), QStringLiteral("01 Cadastros\\10 Documentos\\00 Consultas"), 25);
} // namespace

TnKivDCTipoDocto::TnKivDCTipoDocto(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectTipoDocto());
  ds->SetCaption(ENTRADA_DCTIPODOCTO.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMTipoDocto"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivCamposTipoDocto(this);

  // The single extra index sorts on DESCRTIPODOCTO under the caption "_1", where the sibling
  // consultations use "Descrição".
  nDefinirIndices(this, {QStringLiteral("_1=DESCRTIPODOCTO")});
}

QList<TnMenuEntrada> TnKivDCTipoDocto::EntradasMenu() { return {ENTRADA_DCTIPODOCTO}; }

QString TnKivDCTipoDocto::ChavePrimaria() { return QStringLiteral("CODIGOTIPODOCTO"); }

namespace {
TnRegistroUnidade RegistroKivDCTipoDocto{nClasse<TnKivDCTipoDocto>(QStringLiteral("TnKivDCTipoDocto"))};
} // namespace
