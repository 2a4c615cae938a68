/*
 * Points the plan form's classification and type fields at the office cost table's columns
 * CLASSIFCUSTOESCRIT and TIPOCUSTOESCRIT.
 */
#include "nKivFCCustoEscrit_U.h"

TnKivFCCustoEscrit::TnKivFCCustoEscrit(TnDMClientDataSet *dm, QWidget *parent) : TnFrmConGridPlanos(dm, parent) {
  FormCreate();
}

void TnKivFCCustoEscrit::FormCreate() {
  SetCampoClassif(QStringLiteral("CLASSIFCUSTOESCRIT"));
  SetCampoTipo(QStringLiteral("TIPOCUSTOESCRIT"));
}
