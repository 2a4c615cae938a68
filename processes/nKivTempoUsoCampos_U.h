#pragma once
// What the time-of-use register and consultation share: the selection
// period, the fields of both, and the rule that a user sees only their own
// rows.
#include <QString>

class TnDMClientDataSet;
class TnField;

// "DataUso_MAIORIGUAL;DataUso_MENORIGUAL".
QString nKivSelecaoTempoUso();

// Gives a TEMPOUSO column the definition both classes share (the day, the
// company, the user, the activity and the time of use); other columns are
// left alone.
void nKivDefinirCampoTempoUso(TnField *campo);

// Unless the logged-in user holds the right to see the hours of other users
// ("DireitoCustoProdAcessoOutrosUsuarios"), adds to the module's SQL() the
// condition that keeps only that user's rows, the code bound as a parameter.
// Nobody logged in holds no right: the condition then names user 0. Called
// from PrepararSQL, which starts from the original SELECT at each open and
// refresh, so the condition is there once.
void nKivRestringirTempoUsoAoUsuario(TnDMClientDataSet *dm);
