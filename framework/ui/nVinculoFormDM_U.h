#pragma once
// A form and the data module it shows, bound: the data module lives as long
// as the form.
#include "nCriarDM_U.h"

class QWidget;
class TnDM;

// Gives the data module to the form: it is freed with the form, however the
// form goes (closed from the main menu, deleted, or with the tab or window
// it lives in). When the main menu closes the form (nLiberarForm) the data
// module's DoFormDestroy runs first.
void nVincularFormDM(QWidget *form, TnPtrDM<> dm);
TnDM *nDMDoForm(QWidget *form);
// Runs DoFormDestroy of the form's data module, then frees the form and,
// with it, the data module.
void nLiberarForm(QWidget *form);
