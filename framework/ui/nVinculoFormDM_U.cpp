#include "nVinculoFormDM_U.h"

#include <QPointer>
#include <QWidget>

#include "nDM_U.h"

namespace {

const char *const PROP_DM = "nDMForm";

// Owns the data module of a form: a QObject child of the form, made after
// the form's own widgets, so the data module is freed with the form (or with
// the tab or window the form lives in), after the widgets that show it.
class TnVinculoFormDM : public QObject {
public:
  TnVinculoFormDM(QWidget *form, TnDM *dm) : QObject(form), DM(dm) { setObjectName(QLatin1String(PROP_DM)); }
  ~TnVinculoFormDM() override {
    if (!DM)
      return;
    const QString nome = DM->NomeClasse();
    try {
      DM->Free();
    } catch (const std::exception &e) {
      qWarning("Liberar %s: %s", qUtf8Printable(nome), e.what());
    }
  }
  TnVinculoFormDM(const TnVinculoFormDM &) = delete;
  TnVinculoFormDM &operator=(const TnVinculoFormDM &) = delete;
  QPointer<TnDM> DM;
};

TnVinculoFormDM *VinculoDe(QWidget *form) {
  return form ? form->findChild<TnVinculoFormDM *>(QLatin1String(PROP_DM), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

void nVincularFormDM(QWidget *form, TnPtrDM<> dm) {
  if (!form)
    return;
  // The link frees the data module from here on.
  if (TnVinculoFormDM *v = VinculoDe(form))
    v->DM = dm.release();
  else
    new TnVinculoFormDM(form, dm.release());
}

TnDM *nDMDoForm(QWidget *form) {
  TnVinculoFormDM *v = VinculoDe(form);
  return v ? v->DM.data() : nullptr;
}

void nLiberarForm(QWidget *form) {
  if (!form)
    return;
  if (TnDM *dm = nDMDoForm(form)) {
    try {
      dm->DoFormDestroy(form);
    } catch (const std::exception &e) {
      qWarning("DoFormDestroy: %s", e.what());
    }
  }
  delete form;
}
