#pragma once
// The filtered consultation form of the task chart: the filter controls
// follow the chosen index, and the synthetic titles stay visible while the
// rows are filtered (unless the base form is told to filter every row).
#include "nFrmConsulta_U.h"

class TnKivFCTarefaRelatorio : public TnFrmConGrid {
  Q_OBJECT
public:
  explicit TnKivFCTarefaRelatorio(TnDMClientDataSet *dm, QWidget *parent = nullptr);

  // The index combo and the filter controls of the chosen index are the
  // base form's (nFraCtrlNDComboBoxIndicenComboBoxClick, CriarCampos).
  void DoClientDataSetFilterRecord(TnDataSet *dataSet, bool &accept) override;
};
