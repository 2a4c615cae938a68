#pragma once
// The registers of contract texts show the current row unedited each time
// their form appears: an insert or edit pending when the form is shown is
// dropped.
class QWidget;
class TnDMClientDataSet;

// Chains onto the form's show handler (the form's own runs first) the
// cancel of the register's client dataset. Nothing for a form that is not a
// generic one; once the register is gone the handler only runs the previous
// one.
void nKivCancelarAoMostrar(TnDMClientDataSet *dm, QWidget *form);
