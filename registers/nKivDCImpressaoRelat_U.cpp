/*
 * Sets up the grid consultation of the printing log from shared query and field helpers. The
 * constructor sets no caption, and EntradasMenu builds its menu entry anew on each call. Before
 * the data set opens, the consultation reapplies the print form type and only then runs the base
 * class handler.
 */
#include "nKivDCImpressaoRelat_U.h"

#include "nKivConsulta_U.h"

TnKivDCImpressaoRelat::TnKivDCImpressaoRelat(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  ds->SetCommandText(nKivSelectImpressaoRelat());
  ds->SetCadCons(QStringLiteral("nKivDMImpressaoRelat"));
  ds->TipoForm = ntfConGrid;
  ds->SetLogChanges(false);
  nKivCamposImpressaoRelat(this);
}

QList<TnMenuEntrada> TnKivDCImpressaoRelat::EntradasMenu() {
  return {nKivEntradaConsulta(QStringLiteral("Impressões Relatórios"),
                              QStringLiteral("02 Movimentos\\25 Custos e Produtividade\\00 Consultas"), 90)};
}

QString TnKivDCImpressaoRelat::ChavePrimaria() { return nKivChaveImpressaoRelat(); }

// Overrides the base open hook but still calls the base handler, after its own extra step.
void TnKivDCImpressaoRelat::nClientDataSetBeforeOpen(TnClientDataSet *dataSet) {
  nKivReaplicarTipoFormImpressao(this);
  TnDMClientDataSet::nClientDataSetBeforeOpen(dataSet);
}

namespace {
TnRegistroUnidade GRegistroKivDCImpressaoRelat{nClasse<TnKivDCImpressaoRelat>(QStringLiteral("TnKivDCImpressaoRelat"))};
} // namespace
