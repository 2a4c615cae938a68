/*
 * Hooks for registers whose rows hold RTF: one wraps a generic form's show handler, the other
 * replaces a field's text getter.
 */
#include "nKivTextoRico_U.h"

#include "nDMClientDataSet_U.h"
#include "nFrmVisual_U.h"
#include "nRTF_U.h"

#include <QPointer>

void nKivCancelarAoMostrar(TnDMClientDataSet *dm, QWidget *form) {
  auto *visual = qobject_cast<TnFrmVisual *>(form);
  if (!visual)
    return;
  QPointer<TnDMClientDataSet> registro(dm);
  visual->OnShow = [anterior = visual->OnShow, registro] {
    if (anterior)
      anterior();
    if (registro && registro->nClientDataSet()->Active())
      registro->nClientDataSet()->Cancel();
  };
}

void nKivTextoRicoNaLista(TnField *campo) {
  // Only display text is converted.
  campo->OnGetText = [](TnField *f, QString &texto, bool exibicao) {
    if (exibicao && !f->IsNull())
      texto = RTFToTXT(f->AsString()).simplified();
  };
}
