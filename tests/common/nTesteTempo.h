#pragma once
// Speed checks of work done on the test's own thread: processor time, which
// unlike the clock on the wall does not grow while the machine runs other
// work (tests in parallel, other builds).
#include <QtGlobal>
#include <ctime>

inline qint64 nMsDoProcessador() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}
