/*
 * Lets rows whose TIPOTAREFA is 1 through unfiltered unless FiltrarTodos is set; every other row
 * goes through the base form's filter.
 */
#include "nKivFCTarefaRelatorio_U.h"

#include "nDataSet_U.h"

TnKivFCTarefaRelatorio::TnKivFCTarefaRelatorio(TnDMClientDataSet *dm, QWidget *parent) : TnFrmConGrid(dm, parent) {}

void TnKivFCTarefaRelatorio::DoClientDataSetFilterRecord(TnDataSet *dataSet, bool &accept) {
  if (!FiltrarTodos() && dataSet->FieldByName(QStringLiteral("TIPOTAREFA"))->AsInteger() == 1) {
    accept = true;
    return;
  }
  TnFrmConGrid::DoClientDataSetFilterRecord(dataSet, accept);
}
