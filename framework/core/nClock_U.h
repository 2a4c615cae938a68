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

// A monotonic millisecond counter, apart from Now: it never goes back when
// the system's date changes. Its origin is arbitrary; only differences mean
// something. Tests fix it with nDefinirMilissegundos; until
// nLiberarMilissegundos it then answers that value, without advancing.
qint64 nMilissegundos();
void nDefinirMilissegundos(qint64 valor);
void nLiberarMilissegundos();

// Moves the fixed clock and the fixed counter forward together by `ms`
// (milliseconds; Now keeps cutting to the second, so two steps of 500 ms
// advance it one second). Whichever of the two is not fixed keeps running;
// EnErro when neither is fixed or `ms` is negative.
void nAvancarRelogio(qint64 ms);
