/*
 * Builds a grid consultation of conversions between units of measure. Its query and columns come
 * from nKivSelectUnidMedConversao and nKivCamposUnidMedConversao. Unlike its siblings it defines
 * no extra index, so the grid offers only the query's order.
 */
#include "nKivDCUnidMedConversao_U.h"

#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nKivConsulta_U.h"
#include "nKivDMUnidMedConversao_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCUNIDMEDCONVERSAO = nKivEntradaConsulta(QStringLiteral("Unidade Medida Conversão"),
                                                  QStringLiteral("01 Cadastros\\15 Almoxarifado\\00 Consultas"), 70);
} // namespace

TnKivDCUnidMedConversao::TnKivDCUnidMedConversao(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectUnidMedConversao());
  ds->SetCaption(ENTRADA_DCUNIDMEDCONVERSAO.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMUnidMedConversao"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivCamposUnidMedConversao(this);
}

QList<TnMenuEntrada> TnKivDCUnidMedConversao::EntradasMenu() { return {ENTRADA_DCUNIDMEDCONVERSAO}; }

// The key has two columns, source unit and destination unit, so (A, B) and (B, A) are separate
// rows and each direction of a conversion is its own record.
QString TnKivDCUnidMedConversao::ChavePrimaria() { return QStringLiteral("CODIGOUNIDMEDORIG;CODIGOUNIDMEDDEST"); }

namespace {
TnRegistroUnidade RegistroKivDCUnidMedConversao{nClasse<TnKivDCUnidMedConversao>(QStringLiteral("TnKivDCUnidMedConversao"))};
} // namespace
