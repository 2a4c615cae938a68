/*
 * Sets up the grid consultation of contact types. Its query comes from nKivSelectContatoTipo and
 * its fields from nKivCamposContatoTipo, so neither is written out here. One menu entry gives the
 * caption and the menu list.
 */
#include "nKivDCContatoTipo_U.h"

#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nKivConsulta_U.h"
#include "nKivDMContatoTipo_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCCONTATOTIPO = nKivEntradaConsulta(
    QStringLiteral("Tipos Contatos"), QStringLiteral("01 Cadastros\\30 Contatos\\00 Consultas"), 170);
} // namespace

TnKivDCContatoTipo::TnKivDCContatoTipo(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectContatoTipo());
  ds->SetCaption(ENTRADA_DCCONTATOTIPO.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMContatoTipo"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivCamposContatoTipo(this);

  // Index specs are written as name=column; this one, Descrição, covers the type's description
  // column.
  nDefinirIndices(this, {QStringLiteral("Descrição=DESCRTIPOCONTATO")});
}

QList<TnMenuEntrada> TnKivDCContatoTipo::EntradasMenu() { return {ENTRADA_DCCONTATOTIPO}; }

QString TnKivDCContatoTipo::ChavePrimaria() { return QStringLiteral("CODIGOTIPOCONTATO"); }

namespace {
TnRegistroUnidade RegistroKivDCContatoTipo{nClasse<TnKivDCContatoTipo>(QStringLiteral("TnKivDCContatoTipo"))};
} // namespace
