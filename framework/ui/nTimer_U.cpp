/*
 * Wraps QTimer so that it runs only while enabled with a positive interval; each timeout and each
 * Disparar calls the hook with the timer as sender.
 */
#include "nTimer_U.h"

TnTimer::TnTimer(QObject *owner) : QTimer(owner) {
  connect(this, &QTimer::timeout, this, [this] {
    if (FOnTimer)
      FOnTimer(this);
  });
}

void TnTimer::SetEnabled(bool valor) {
  FEnabled = valor;
  Aplicar();
}

void TnTimer::SetInterval(int ms) {
  setInterval(ms);
  Aplicar();
}

void TnTimer::Aplicar() {
  if (FEnabled && interval() > 0)
    start();
  else
    stop();
}

void TnTimer::Disparar() {
  if (FOnTimer)
    FOnTimer(this);
}
