/*
 * Holds an optional fixed moment and an optional fixed millisecond count under one mutex. Now and
 * nMilissegundos answer them while they are set, and otherwise read the system clock or a
 * monotonic timer started on its first use. nAvancarRelogio moves whichever of the two is fixed.
 */
#include "nClock_U.h"
#include "nExcecoes_U.h"
#include <QElapsedTimer>
#include <mutex>
#include <optional>

namespace {
std::mutex gTravaRelogio;
// The fixed moment keeps its milliseconds (nAvancarRelogio adds them); Now
// cuts them when it answers.
std::optional<QDateTime> gRelogioFixo;
// The value nMilissegundos returns while it is set; empty means the live timer answers.
std::optional<qint64> gMilissegundosFixos;

QDateTime cortarMilissegundos(const QDateTime &momento) {
  QDateTime r = momento;
  r.setTime(QTime(momento.time().hour(), momento.time().minute(), momento.time().second()));
  return r;
}

qint64 contadorMonotonico() {
  // Started on the first call, so the counter's origin is that call and its first answer is near
  // zero.
  static const QElapsedTimer inicio = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return inicio.elapsed();
}
} // namespace

QDateTime Now() {
  {
    std::lock_guard<std::mutex> trava(gTravaRelogio);
    if (gRelogioFixo)
      return cortarMilissegundos(*gRelogioFixo);
  }
  return cortarMilissegundos(QDateTime::currentDateTime());
}

QDate Date() { return Now().date(); }

void nDefinirRelogio(const QDateTime &momento) {
  if (!momento.isValid())
    throw EnErro(QStringLiteral("Data e hora inválidas para o relógio."));
  std::lock_guard<std::mutex> trava(gTravaRelogio);
  gRelogioFixo = cortarMilissegundos(momento);
}

void nLiberarRelogio() {
  std::lock_guard<std::mutex> trava(gTravaRelogio);
  gRelogioFixo.reset();
}

qint64 nMilissegundos() {
  {
    std::lock_guard<std::mutex> trava(gTravaRelogio);
    if (gMilissegundosFixos)
      return *gMilissegundosFixos;
  }
  return contadorMonotonico();
}

void nDefinirMilissegundos(qint64 valor) {
  std::lock_guard<std::mutex> trava(gTravaRelogio);
  gMilissegundosFixos = valor;
}

void nLiberarMilissegundos() {
  std::lock_guard<std::mutex> trava(gTravaRelogio);
  gMilissegundosFixos.reset();
}

void nAvancarRelogio(qint64 ms) {
  if (ms < 0)
    throw EnErro(QStringLiteral("O relógio não anda para trás."));
  std::lock_guard<std::mutex> trava(gTravaRelogio);
  // Checked under the same lock as the advance, so a release from another thread cannot fall
  // between the check and the change.
  if (!gRelogioFixo && !gMilissegundosFixos)
    throw EnErro(QStringLiteral("O relógio não está fixo: não há o que avançar."));
  // addMSecs keeps the milliseconds, so two 500 ms steps move the answer of Now by one second.
  if (gRelogioFixo)
    gRelogioFixo = gRelogioFixo->addMSecs(ms);
  if (gMilissegundosFixos)
    *gMilissegundosFixos += ms;
}
