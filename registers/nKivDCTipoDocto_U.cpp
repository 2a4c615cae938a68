#include "nKivDCTipoDocto_U.h"

#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nKivConsulta_U.h"
#include "nKivDMTipoDocto_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA = nKivEntradaConsulta(
    QStringLiteral("Tipos Documentos"), QStringLiteral("01 Cadastros\\10 Documentos\\00 Consultas"), 25);
} // namespace

TnKivDCTipoDocto::TnKivDCTipoDocto(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectTipoDocto());
  ds->SetCaption(ENTRADA.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMTipoDocto"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivCamposTipoDocto(this);

  nDefinirIndices(this, {QStringLiteral("_1=DESCRTIPODOCTO")});
}

QList<TnMenuEntrada> TnKivDCTipoDocto::EntradasMenu() { return {ENTRADA}; }

QString TnKivDCTipoDocto::ChavePrimaria() { return QStringLiteral("CODIGOTIPODOCTO"); }

namespace {
TnRegistroUnidade Registro{nClasse<TnKivDCTipoDocto>(QStringLiteral("TnKivDCTipoDocto"))};
} // namespace
