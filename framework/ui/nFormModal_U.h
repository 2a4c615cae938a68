#pragma once
// A generic form (register, consultation or process form) shown as a modal
// window of its own, outside the main window's tabs, with a result.
//
// nShowModal returns the value a handler gave to nDefinirModalResult while
// the form was shown (which also closes it), or 0 when the user closed it
// otherwise (Esc, the window's close button, the form's "Fechar"). The form
// stays alive afterwards: the caller frees it (nLiberarForm, which frees its
// data module too).
//
// Showing goes through one replaceable shower, as questions go through the
// answerer of nMessageDlg: by default a modal window; tests install one that
// acts on the form and returns; the job runner one that shows nothing and
// answers 0.
#include <functional>

class QWidget;

// Shows the form and returns what the user's handling gave; a value given
// to nDefinirModalResult while it ran takes the place of its return.
using TnExibidorModal = std::function<int(QWidget *form)>;

// Installs the shower and returns the one it replaces (an empty one is the
// modal window).
TnExibidorModal nDefinirExibidorModal(TnExibidorModal exibidor);

int nShowModal(QWidget *form, bool maximizado = false);
// Closes a form shown by nShowModal with that result; nothing on a form not
// shown modally.
void nDefinirModalResult(QWidget *form, int resultado);
// Whether the form is being shown by nShowModal.
bool nEmModal(QWidget *form);
// Whether the form being shown by nShowModal was asked maximised (false for
// a form not being shown): what an installed shower reads.
bool nModalMaximizado(QWidget *form);
