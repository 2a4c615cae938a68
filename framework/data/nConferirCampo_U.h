#pragma once
// The checks a register makes of a data field's value before a row is
// written, on a value given (as the field keeps it, see TnField::Converter)
// instead of the one in the dataset's row: the register's own save and a
// process that writes rows of the register's table in bulk apply the same
// rules with the same messages.
#include "nTipos_U.h"
#include <QString>
#include <QVariant>

class TnField;

// The value as TnField::AsString gives it for a field of that type.
QString nTextoDoValor(TnTipoCampo tipo, const QVariant &valor);

// Whether the value counts as empty for the field (Null, or a text of
// blanks only); a required field empty is refused (EnField).
bool nConferirObrigatorio(const TnField *campo, const QVariant &valor);

// The checks of a value that is not empty: a text that fits its column, the
// characters and the limits of the field's definition (EnField).
void nConferirConteudo(const TnField *campo, const QVariant &valor);
