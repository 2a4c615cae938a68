#include "nClock_U.h"
#include "nExcecoes_U.h"
#include <mutex>
#include <optional>

namespace {
std::mutex gTravaRelogio;
std::optional<QDateTime> gRelogioFixo;

QDateTime cortarMilissegundos(const QDateTime &momento) {
  QDateTime r = momento;
  r.setTime(QTime(momento.time().hour(), momento.time().minute(), momento.time().second()));
  return r;
}
} // namespace

QDateTime Now() {
  {
    std::lock_guard<std::mutex> trava(gTravaRelogio);
    if (gRelogioFixo)
      return *gRelogioFixo;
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

