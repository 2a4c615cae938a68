#pragma once
#include <QDate>
#include <QDateTime>

// The one clock of the framework and of the module: every "now" and "today"
// is read here, never straight from the system. A test or a job fixes the
// clock with nDefinirRelogio; until nLiberarRelogio it then answers that
// moment, without advancing. Elapsed time (TnCronometro) is measured apart,
// on a monotonic timer, and is not affected.

// Current date and time, in local time, to the second (milliseconds cut).
QDateTime Now();
// Current date.
QDate Date();
// Fixes the clock at `momento` (cut to the second). An invalid value is
// refused with EnErro.
void nDefinirRelogio(const QDateTime &momento);
// Back to the system clock.
void nLiberarRelogio();
