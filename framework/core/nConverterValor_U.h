#pragma once
// A value converted to the type a field of `tipo` keeps it in: the one
// conversion that fields, parameters and statements share.
#include "nTipos_U.h"
#include <QVariant>

// Null: no value, or a Null one.
inline bool nValorNulo(const QVariant &v) { return !v.isValid() || v.isNull(); }

class QDate;
class QDateTime;
class QTime;

// Converts any value to the storage type of `tipo` (`escala` decimals for a
// BCD); Null stays Null, a blank text becomes Null for non-text types.
// Throws EnErro when the value cannot be converted.
QVariant nConverterValor(TnTipoCampo tipo, const QVariant &v, int escala);

// A stored date and time as the program holds it: the office's wall clock,
// whatever the workstation's time zone. A wall clock the zone has (nearly
// every one) is a local-time value, comparable with the clock; one the zone
// skips at a daylight-saving change is held as a UTC-spec value with the
// same date and time, so that it stays valid and is written back exactly.
// Invalid when the date or the time is.
QDateTime nDataHoraParede(const QDate &data, const QTime &hora);
// The same for a date-time: a local or UTC-spec value by its own date and
// time of day (an invalid local value made in a skipped hour keeps them); a
// value with an offset or a zone by the workstation's clock at that moment.
QDateTime nDataHoraParede(const QDateTime &valor);
// Reads "yyyy-MM-dd HH:mm:ss", optionally with ".zzz" (a T may stand for the
// blank), as the databases write a stored date and time: false when the
// text is not of that form or names no valid date or time.
bool nLerDataHoraIso(const QString &texto, QDate &data, QTime &hora);
