// Loaded ahead of a program (LD_PRELOAD) by bench_partida: when the program's
// application object is made, watches for the first window of the class
// KIV_BENCH_JANELA being shown; once the event loop has run after it, writes
// "mostrada" on standard output and ends the process at once.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

namespace {

class TnVigiaJanela : public QObject {
public:
  explicit TnVigiaJanela(QByteArray classe) : FClasse(std::move(classe)) {}
  bool eventFilter(QObject *o, QEvent *e) override {
    if (e->type() == QEvent::Show && !FVista && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow() &&
        o->inherits(FClasse.constData())) {
      FVista = true;
      QTimer::singleShot(0, [] {
        std::fputs("mostrada\n", stdout);
        std::fflush(stdout);
        _exit(0);
      });
    }
    return false;
  }

private:
  QByteArray FClasse;
  bool FVista = false;
};

void vigiar() {
  const QByteArray classe = qgetenv("KIV_BENCH_JANELA");
  if (!classe.isEmpty())
    qApp->installEventFilter(new TnVigiaJanela(classe));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(vigiar)
