/*
 * Sets up the grid consultation of office materials from shared query and field helpers. It is
 * keyed by CODIGOMATLESCRIT alone. One index, Descrição, sorts by the material's description
 * column. The same menu entry gives the caption and the menu list.
 */
#include "nKivDCMatlEscrit_U.h"

#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nKivConsulta_U.h"
#include "nKivDMMatlEscrit_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCMATLESCRIT = nKivEntradaConsulta(QStringLiteral("Materiais Escritório"),
                                                  QStringLiteral("01 Cadastros\\20 Almoxarifado\\00 Consultas"), 80);
} // namespace

TnKivDCMatlEscrit::TnKivDCMatlEscrit(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectMatlEscrit());
  ds->SetCaption(ENTRADA_DCMATLESCRIT.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMMatlEscrit"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivCamposMatlEscrit(this);

  // Index specs take the form name=column; here the name is the label Descrição.
  nDefinirIndices(this, {QStringLiteral("Descrição=DESCRMATLESCRIT")});
}

QList<TnMenuEntrada> TnKivDCMatlEscrit::EntradasMenu() { return {ENTRADA_DCMATLESCRIT}; }

QString TnKivDCMatlEscrit::ChavePrimaria() { return QStringLiteral("CODIGOMATLESCRIT"); }

namespace {
TnRegistroUnidade RegistroKivDCMatlEscrit{nClasse<TnKivDCMatlEscrit>(QStringLiteral("TnKivDCMatlEscrit"))};
} // namespace
