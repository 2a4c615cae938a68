#pragma once
#include <QTimer>
#include <functional>

// A timer with a hook. Interval 0 or less: the timer does not run, whether
// enabled or not.
class TnTimer : public QTimer {
  Q_OBJECT
public:
  using TnOnTimer = std::function<void(QObject *sender)>;

  explicit TnTimer(QObject *owner = nullptr);

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool valor);
  int Interval() const { return interval(); }
  void SetInterval(int ms);
  const TnOnTimer &OnTimer() const { return FOnTimer; }
  void SetOnTimer(TnOnTimer hook) { FOnTimer = std::move(hook); }
  // Runs the hook once, now, enabled or not.
  void Disparar();

private:
  void Aplicar();
  bool FEnabled = false;
  TnOnTimer FOnTimer;
};
