/*
 * Builds the process form and styles the result grid of each tab of a tabbed data module. This
 * covers the tabs that exist at construction and those created later through TabCriada.
 * ConfigurarGrid freezes two columns, sets an alternating row colour and installs a draw callback.
 */
#include "nFrmConsultaCustoAcompMensal_U.h"

#include "nDBGrid_U.h"
#include "nDMPowerParamTab_U.h"
#include "nDataSet_U.h"

TnFrmConsultaCustoAcompMensal::TnFrmConsultaCustoAcompMensal(TnDMPowerParam *dm, QWidget *parent)
    : TnFrmPowerParam(dm, parent) {
  // Connected after the base form's own: the tab's grid exists by then.
  if (auto *tab = qobject_cast<TnDMPowerParamTab *>(dm)) {
    for (TnTabResultado *t : tab->Tabs())
      ConfigurarGrid(GridDaTab(t));
    connect(tab, &TnDMPowerParamTab::TabCriada, this, [this](TnTabResultado *t) { ConfigurarGrid(GridDaTab(t)); });
  }
}

void TnFrmConsultaCustoAcompMensal::ConfigurarGrid(TnDBGrid *grid) {
  if (!grid)
    return;
  grid->setToolTip(QStringLiteral("Consulta Custos"));
  grid->SetFrozenCols(2);
  // The integer 0xDDDDDD is 14540253 in decimal, which is the value the trailing note records.
  grid->SetCorLinhaAlternada(QColor(0xDD, 0xDD, 0xDD)); // 14540253
  grid->OnDesenharCelula = [](const TnCelulaGrid &celula, TnEstiloCelula &estilo) {
    const TnDataSet *ds = celula.Grid->DataSet();
    // The dataset must be open, non-empty and have the column before it is read; a grid without
    // CODIGOEMPRESA keeps its normal style.
    if (ds && ds->Active() && !ds->IsEmpty() && ds->FindField(QStringLiteral("CODIGOEMPRESA")))
      estilo.Negrito = celula.Nulo(QStringLiteral("CODIGOEMPRESA"));
  };
}

namespace {
TnRegistroFormProcesso Registro{QStringLiteral("TnFrmConsultaCustoAcompMensal"),
                                nClasseFormProcesso<TnFrmConsultaCustoAcompMensal>()};
} // namespace
