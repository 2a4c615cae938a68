/*
 * Names at construction the classification and type fields the code-plan base form uses.
 */
#include "nKivFCTarefa_U.h"

TnKivFCTarefa::TnKivFCTarefa(TnDMClientDataSet *dm, QWidget *parent) : TnFrmConGridPlanos(dm, parent) {
  FormCreate();
}

void TnKivFCTarefa::FormCreate() {
  SetCampoClassif(QStringLiteral("CLASSIFTAREFA"));
  SetCampoTipo(QStringLiteral("TIPOTAREFA"));
}
