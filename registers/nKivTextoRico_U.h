#pragma once
// Registers whose rows carry a rich text (contract models, contract
// documents, minutes), kept as RTF.
class QWidget;
class TnDMClientDataSet;
class TnField;

// Chains onto the form's show handler (the form's own runs first) the
// cancel of the register's client dataset: an insert or edit pending when
// the form appears is dropped. Nothing for a form that is not a generic one;
// once the register is gone the handler only runs the previous one.
void nKivCancelarAoMostrar(TnDMClientDataSet *dm, QWidget *form);

// Lists (grids) show the field's plain text on one line instead of its RTF;
// its control still edits the RTF.
void nKivTextoRicoNaLista(TnField *campo);
