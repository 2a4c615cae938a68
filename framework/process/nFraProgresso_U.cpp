#include "nFraProgresso_U.h"
#include "nDataSet_U.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {
bool GSaidaJob = false;

// The widgets of a frame on a form: a caption, the total and the partial bar.
//
// A run may step the frame on every row it writes, and a progress bar
// repaints itself at once (not at the next event loop pass) whenever a new
// value moves its groove or its percentage: the widgets take the frame's
// state at most once per TnFraProgresso::IntervaloMs, so a run of many rows
// costs a few repaints a second, not one per row. A change that arrives
// sooner waits for the next change past the interval or, when none comes,
// for the timer (which runs once the event loop does again).
class TnVisualProgresso : public QWidget {
public:
  TnVisualProgresso(TnFraProgresso *frame, QWidget *parent) : QWidget(parent), FFrame(frame) {
    auto *layout = new QVBoxLayout(this);
    FTexto = new QLabel(this);
    FTotal = new QProgressBar(this);
    FParcial = new QProgressBar(this);
    layout->addWidget(FTexto);
    layout->addWidget(FTotal);
    layout->addWidget(FParcial);
    FPendente.setSingleShot(true);
    FPendente.setInterval(TnFraProgresso::IntervaloMs);
    QObject::connect(&FPendente, &QTimer::timeout, this, [this] { Mostrar(); });
    QObject::connect(frame, &TnFraProgresso::Alterado, this, [this] { Atualizar(); });
    Aplicar();
    show();
  }

  // Paints the frame's state now, however recently it was painted.
  void RepintarAgora() { Mostrar(); }

private:
  void Atualizar() {
    if (FUltimaVez.isValid() && FUltimaVez.elapsed() < TnFraProgresso::IntervaloMs) {
      if (!FPendente.isActive())
        FPendente.start();
      return;
    }
    Mostrar();
  }

  void Mostrar() {
    FPendente.stop();
    FUltimaVez.start();
    // A bar repaints itself as its value changes: the frame is painted once,
    // after all of them took the new state.
    setUpdatesEnabled(false);
    Aplicar();
    setUpdatesEnabled(true);
    Repintar();
  }

  void Aplicar() {
    using M = TnFraProgresso::TnModo;
    FTexto->setText(FFrame->TextoTotal());
    FTotal->setVisible(FFrame->Modo() == M::Simples || FFrame->Modo() == M::Multiplo);
    FParcial->setVisible(FFrame->Modo() == M::Multiplo);
    FTotal->setRange(0, qMax(1, FFrame->MaximoTotal()));
    FTotal->setValue(qMin(FFrame->PosicaoTotal(), qMax(1, FFrame->MaximoTotal())));
    FParcial->setRange(0, qMax(1, FFrame->MaximoParcial()));
    FParcial->setValue(qMin(FFrame->PosicaoParcial(), qMax(1, FFrame->MaximoParcial())));
  }

  // A run holds the GUI thread until it ends, so the event loop would paint
  // nothing before then: the shown widgets are painted now, and the window
  // system's events other than user input (expose, paint) and the posted
  // ones (layout) are handled, so the window stays drawn. Keys and clicks,
  // timers and sockets wait until the run ends: nothing the user does, and
  // no timer's handler, re-enters it.
  void Repintar() {
    if (FRepintando || !isVisible())
      return;
    FRepintando = true;
    repaint();
    QPointer<TnVisualProgresso> vivo(this);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
    if (vivo)
      FRepintando = false;
  }

  TnFraProgresso *FFrame;
  QLabel *FTexto;
  QProgressBar *FTotal;
  QProgressBar *FParcial;
  QElapsedTimer FUltimaVez;
  QTimer FPendente;
  bool FRepintando = false;
};
} // namespace

void TnFraProgresso::DefinirSaidaJob(bool ligada) { GSaidaJob = ligada; }
bool TnFraProgresso::SaidaJob() { return GSaidaJob; }

TnFraProgresso *TnFraProgresso::CriarProgresso(QObject *owner) { return new TnFraProgresso(owner); }

TnFraProgresso::TnFraProgresso(QObject *owner) : QObject(owner) {}

TnFraProgresso::~TnFraProgresso() {
  delete FVisual.data();
  if (GSaidaJob && FImprimiu && isatty(fileno(stderr)))
    std::fputc('\n', stderr);
}

void TnFraProgresso::Mostrar(TnModo modo, QWidget *parent) {
  FModo = modo;
  if (parent && !FVisual)
    FVisual = new TnVisualProgresso(this, parent);
  Avisar(true);
}

void TnFraProgresso::MostrarSimples(QWidget *parent) { Mostrar(TnModo::Simples, parent); }
void TnFraProgresso::MostrarMultiplo(QWidget *parent) { Mostrar(TnModo::Multiplo, parent); }
void TnFraProgresso::MostrarTexto(QWidget *parent, const QString &texto) {
  FTexto = texto;
  Mostrar(TnModo::Texto, parent);
}

void TnFraProgresso::ConfigurarProgressoTotal(int posicao, int maximo, const QString &caption) {
  FPosTotal = posicao;
  FMaxTotal = maximo;
  if (!caption.isNull())
    FTexto = caption;
  Avisar(true);
}

void TnFraProgresso::ConfigurarProgressoTotal(const TnDataSet *dataSet, const QString &caption) {
  ConfigurarProgressoTotal(0, dataSet ? dataSet->RecordCount() : 0, caption);
}

void TnFraProgresso::IncProgressoTotal(int passo) {
  FPosTotal += passo == 0 ? 1 : passo;
  if (Milesimo(FPosTotal, FMaxTotal) != FMilTotal)
    Avisar(false);
}

void TnFraProgresso::ConfigurarProgressoParcial(int posicao, int maximo) {
  FPosParcial = posicao;
  FMaxParcial = maximo;
  Avisar(false);
}

void TnFraProgresso::IncProgressoParcial(int passo) {
  FPosParcial += passo == 0 ? 1 : passo;
  if (Milesimo(FPosParcial, FMaxParcial) != FMilParcial)
    Avisar(false);
}

void TnFraProgresso::LimparProgressoParcial() {
  FPosParcial = 0;
  FMaxParcial = 0;
  Avisar(false);
}

void TnFraProgresso::Aguardar(int ms) {
  // Between two repaints of a frame on a form: the window keeps up with
  // being uncovered or resized.
  constexpr qint64 KPasso = 50;
  QElapsedTimer relogio;
  relogio.start();
  for (qint64 falta = ms; falta > 0; falta = ms - relogio.elapsed()) {
    auto *visual = static_cast<TnVisualProgresso *>(FVisual.data());
    if (visual)
      visual->RepintarAgora();
    QThread::msleep(static_cast<unsigned long>(visual ? std::min(falta, KPasso) : falta));
  }
}

void TnFraProgresso::SetTextoTotal(const QString &texto) {
  if (FTexto == texto)
    return;
  FTexto = texto;
  Avisar(true);
}

void TnFraProgresso::Avisar(bool forcar) {
  FMilTotal = Milesimo(FPosTotal, FMaxTotal);
  FMilParcial = Milesimo(FPosParcial, FMaxParcial);
  ++FNotificacoes;
  emit Alterado();
  if (GSaidaJob)
    ImprimirJob(forcar || (FMaxTotal > 0 && FPosTotal >= FMaxTotal));
}

void TnFraProgresso::ImprimirJob(bool forcar) {
  if (FModo == TnModo::Oculto)
    return;
  if (!forcar && FUltimaImpressao.isValid() && FUltimaImpressao.elapsed() < IntervaloMs)
    return;
  QString linha = FTexto.trimmed();
  if (FModo != TnModo::Texto && FMaxTotal > 0)
    linha += QStringLiteral("  %1% (%2/%3)").arg(FMilTotal / 10).arg(FPosTotal).arg(FMaxTotal);
  if (FModo == TnModo::Multiplo && FMaxParcial > 0)
    linha += QStringLiteral("  [%1/%2]").arg(FPosParcial).arg(FMaxParcial);
  if (linha.isEmpty())
    return;
  FUltimaImpressao.start();
  const bool terminal = isatty(fileno(stderr));
  const QByteArray bytes = linha.toLocal8Bit();
  if (terminal)
    std::fprintf(stderr, "\r\033[K%s", bytes.constData());
  else
    std::fprintf(stderr, "%s\n", bytes.constData());
  std::fflush(stderr);
  FImprimiu = true;
}
