/*
 * Sets up the grid consultation of the items of the office's entry invoices. The query, the fields
 * and the key all come from shared helpers. After the fields are defined, it adds one index on the
 * material code.
 */
#include "nKivDCItemNEEscrit_U.h"

#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nKivConsulta_U.h"
#include "nKivDMItemNEEscrit_U.h"
#include "nRegistro_U.h"

namespace {
const TnMenuEntrada ENTRADA_DCITEMNEESCRIT =
    nKivEntradaConsulta(QStringLiteral("Item Nota Entrada Escritório"),
                        QStringLiteral("02 Movimentos\\20 Almoxarifado\\00 Consultas"), 80);
} // namespace

TnKivDCItemNEEscrit::TnKivDCItemNEEscrit(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectItemNEEscrit());
  ds->SetCaption(ENTRADA_DCITEMNEESCRIT.Caption);
  ds->SetCadCons(QStringLiteral("nKivDMItemNEEscrit"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivCamposItemNEEscrit(this);

  // The index name _1 is used as it stands; the part after = names the indexed column.
  nDefinirIndices(this, {QStringLiteral("_1=CODIGOMATLESCRIT")});
}

QList<TnMenuEntrada> TnKivDCItemNEEscrit::EntradasMenu() { return {ENTRADA_DCITEMNEESCRIT}; }

QString TnKivDCItemNEEscrit::ChavePrimaria() { return nKivChaveItemNEEscrit(); }

namespace {
TnRegistroUnidade RegistroKivDCItemNEEscrit{nClasse<TnKivDCItemNEEscrit>(QStringLiteral("TnKivDCItemNEEscrit"))};
} // namespace
