#pragma once
// A value converted to the type a field of `tipo` keeps it in: the one
// conversion that fields, parameters and statements share.
#include "nTipos_U.h"
#include <QVariant>

// Converts any value to the storage type of `tipo` (`escala` decimals for a
// BCD); Null stays Null, a blank text becomes Null for non-text types.
// Throws EnErro when the value cannot be converted.
QVariant nConverterValor(TnTipoCampo tipo, const QVariant &v, int escala);
