/*
 * Shows a form as a modal window and carries its result back. nShowModal marks the form with three
 * properties, then hands it to the shower set by nDefinirExibidorModal, or else wraps it in a
 * TnDlgModal and runs that dialog's event loop. nDefinirModalResult stores a result on the form
 * and ends the dialog; a stored result wins over what the shower returned. When the loop ends, the
 * form goes back to its former parent and flags, hidden, and the marks are removed.
 */
#include "nFormModal_U.h"

#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const char *const PROP_MODAL = "nModal";
const char *const PROP_RESULTADO = "nModalResult";
const char *const PROP_MAXIMIZADO = "nModalMaximizado";

TnExibidorModal &exibidor() {
  static TnExibidorModal e;
  return e;
}

// The window of a form shown modally. Esc and the window's close button
// close the form as its own "Fechar" does (a register still asks about a
// record being edited and may stay open); the form closing itself ends the
// window with 0.
class TnDlgModal : public QDialog {
public:
  explicit TnDlgModal(QWidget *form) : FForm(form) {
    setObjectName(QStringLiteral("nDlgModal"));
    setWindowTitle(form->windowTitle());
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(form);
    resize(form->size().expandedTo(form->sizeHint()).expandedTo(QSize(640, 420)));
    form->installEventFilter(this);
    form->show();
  }
  // The flag is set before done() so that the form's Hide, caused by the dialog closing, does not
  // call Terminar again, and reject() does not ask the form to close a second time.
  void Terminar(int resultado) {
    FTerminando = true;
    done(resultado);
  }
  void reject() override {
    if (FTerminando || !FForm) {
      QDialog::reject();
      return;
    }
    FTerminando = true;
    // A form that refuses to close, such as a register with a record still being edited, keeps the
    // dialog open; the flag is cleared so a later Esc asks again.
    if (FForm->close()) {
      QDialog::reject();
      return;
    }
    FTerminando = false;
  }

protected:
  bool eventFilter(QObject *objeto, QEvent *evento) override {
    // The form closed itself ("Fechar").
    if (objeto == FForm && evento->type() == QEvent::Hide && !FTerminando && isVisible())
      Terminar(0);
    return QDialog::eventFilter(objeto, evento);
  }

private:
  QPointer<QWidget> FForm;
  bool FTerminando = false;
};

int mostrarEmJanela(QWidget *form, bool maximizado) {
  QPointer<QWidget> pai = form->parentWidget();
  const Qt::WindowFlags flags = form->windowFlags();
  auto *dlg = new TnDlgModal(form);
  form->setProperty(PROP_MODAL, QVariant::fromValue<QObject *>(dlg));
  // Runs on every return, so the form never stays inside the deleted dialog.
  const auto fim = qScopeGuard([&] {
    if (form) {
      form->removeEventFilter(dlg);
      form->setParent(pai, flags);
      form->hide();
    }
    delete dlg;
  });
  if (maximizado)
    dlg->setWindowState(dlg->windowState() | Qt::WindowMaximized);
  return dlg->exec();
}

} // namespace

TnExibidorModal nDefinirExibidorModal(TnExibidorModal e) {
  TnExibidorModal anterior = std::move(exibidor());
  exibidor() = std::move(e);
  return anterior;
}

bool nEmModal(QWidget *form) { return form && form->property(PROP_MODAL).isValid(); }

bool nModalMaximizado(QWidget *form) { return nEmModal(form) && form->property(PROP_MAXIMIZADO).toBool(); }

int nShowModal(QWidget *form, bool maximizado) {
  if (!form)
    return 0;
  QPointer<QWidget> vivo = form;
  // A null object still makes the property valid, so nEmModal is true under a custom shower. There
  // nDefinirModalResult only records the result, because the cast finds no TnDlgModal.
  form->setProperty(PROP_MODAL, QVariant::fromValue<QObject *>(nullptr));
  form->setProperty(PROP_RESULTADO, QVariant());
  form->setProperty(PROP_MAXIMIZADO, maximizado);
  const auto fim = qScopeGuard([&] {
    if (vivo) {
      vivo->setProperty(PROP_MODAL, QVariant());
      vivo->setProperty(PROP_RESULTADO, QVariant());
      vivo->setProperty(PROP_MAXIMIZADO, QVariant());
    }
  });
  const TnExibidorModal e = exibidor();
  const int r = e ? e(form) : mostrarEmJanela(form, maximizado);
  // The form may have been deleted while the window was open; then the shower's own result is
  // returned.
  if (vivo) {
    const QVariant dado = vivo->property(PROP_RESULTADO);
    if (dado.isValid())
      return dado.toInt();
  }
  return r;
}

void nDefinirModalResult(QWidget *form, int resultado) {
  if (!nEmModal(form))
    return;
  form->setProperty(PROP_RESULTADO, resultado);
  if (auto *dlg = dynamic_cast<TnDlgModal *>(form->property(PROP_MODAL).value<QObject *>()))
    dlg->Terminar(resultado);
}
