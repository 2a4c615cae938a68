// Loaded ahead of a program (LD_PRELOAD) by bench_partida: when the program's
// application object is made, watches for the first window of the class
// KIV_BENCH_JANELA being shown and then exposed (its first frame painted and
// flushed, which the expose's handling does); once the event loop has run
// after that, writes "mostrada" on standard output and ends the process at
// once.
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <unistd.h>

namespace {

class TnVigiaJanela : public QObject {
public:
  explicit TnVigiaJanela(QByteArray classe) : FClasse(std::move(classe)) {}
  bool eventFilter(QObject *o, QEvent *e) override {
    if (e->type() == QEvent::Show && !FJanela && o->isWidgetType() && static_cast<QWidget *>(o)->isWindow() &&
        o->inherits(FClasse.constData()))
      FJanela = static_cast<QWidget *>(o);
    if (e->type() == QEvent::Expose && FJanela && !FExposta && o == FJanela->windowHandle() &&
        FJanela->windowHandle()->isExposed()) {
      FExposta = true;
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
  QPointer<QWidget> FJanela;
  bool FExposta = false;
};

void vigiar() {
  const QByteArray classe = qgetenv("KIV_BENCH_JANELA");
  if (!classe.isEmpty())
    qApp->installEventFilter(new TnVigiaJanela(classe));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(vigiar)
