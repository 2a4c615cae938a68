#pragma once
// Moving a row up or down in its sequence (the minutes of a meeting within
// their company and period, the items of a list).
#include <QString>

class TnClientDataSet;

// Moves the current row of `dataSet` one place up ("acima") or down
// ("abaixo") in its sequence; the direction in any case.
//
// The dataset's key columns (CamposChave) up to and including `campo` name
// the group; the key column right after `campo`, which must be the last
// one, is the sequence. "acima" exchanges the current row with the row of
// its group that has the greatest sequence below its own, "abaixo" with the
// one that has the smallest sequence above it: gaps do not matter (1 and 5
// are neighbours when nothing lies between them).
//
// The two rows, as the database holds them, exchange every column that is
// not part of the key; the keys stay where they are. So the current row's
// contents end at the neighbour's sequence and the neighbour's at the
// current one, no other sequence value appears, and no key is ever
// duplicated on the way. Both rows are read and written in one transaction
// (a savepoint inside one already open) on the connection of the dataset's
// provider, with bound values, so that another user's change of them waits
// or is refused rather than undone; a failure undoes both writes and reaches
// the caller, the dataset as it was.
//
// After the move the dataset is read again and stands on the moved row, now
// at the neighbour's sequence. Returns whether it moved: at either end of
// the group, or on an empty dataset, nothing changes and no message appears.
//
// Throws EnErro, moving nothing, when the dataset is being inserted or
// edited or holds changes not yet written, when it is closed or has no
// provider, when `campo` is not a key column followed by the last one, and
// when the current row is no longer in the database.
bool MoverRegistro(const QString &direcao, TnClientDataSet *dataSet, const QString &campo);
