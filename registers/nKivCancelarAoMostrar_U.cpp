/*
 * Chains a cancel of the register's open dataset after any earlier show handler of a generic form.
 */
#include "nKivCancelarAoMostrar_U.h"

#include "nDMClientDataSet_U.h"
#include "nFrmVisual_U.h"

#include <QPointer>

void nKivCancelarAoMostrar(TnDMClientDataSet *dm, QWidget *form) {
  auto *visual = qobject_cast<TnFrmVisual *>(form);
  if (!visual)
    return;
  // QPointer becomes null when the register is destroyed, which the handler checks.
  QPointer<TnDMClientDataSet> registro(dm);
  visual->OnShow = [anterior = visual->OnShow, registro] {
    if (anterior)
      anterior();
    if (registro && registro->nClientDataSet()->Active())
      registro->nClientDataSet()->Cancel();
  };
}
