#include "nFrmSplashKorvane_U.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

TnFrmSplashKorvane::TnFrmSplashKorvane(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("TnFrmSplashKorvane"));
  setFixedSize(700, 467); // the size of the background picture
  // paintEvent covers every pixel: no background fill before it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

namespace {
// The strip of the line telling what is being done.
QRect AreaMensagem(const QWidget *w) { return QRect(40, w->height() - 34, w->width() - 80, 24); }
} // namespace

QStringList TnFrmSplashKorvane::GetListaSplashItens() { return {}; }

void TnFrmSplashKorvane::Mostrar(const QString &titulo) {
  FTitulo = titulo;
  if (!FItensLidos) {
    FItens = GetListaSplashItens();
    FItensLidos = true;
  }
  if (const QScreen *tela = QGuiApplication::primaryScreen())
    move(tela->availableGeometry().center() - rect().center());
  show();
  raise();
  repaint();
  QCoreApplication::processEvents();
}

void TnFrmSplashKorvane::SetMensagem(const QString &mensagem) {
  FMensagem = mensagem;
  if (isVisible()) {
    // Only the message's strip changes.
    repaint(AreaMensagem(this));
    QCoreApplication::processEvents();
  }
}

void TnFrmSplashKorvane::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Background: a deep blue gradient with a lighter band for the list.
  QLinearGradient fundo(0, 0, width(), height());
  fundo.setColorAt(0, QColor(0x12, 0x3a, 0x6b));
  fundo.setColorAt(1, QColor(0x0a, 0x1f, 0x3d));
  p.fillRect(rect(), fundo);
  p.fillRect(QRect(0, height() - 150, width(), 110), QColor(255, 255, 255, 28));

  QFont fonte = font();
  fonte.setPointSizeF(fonte.pointSizeF() * 2.6);
  fonte.setBold(true);
  p.setFont(fonte);
  p.setPen(Qt::white);
  p.drawText(QRect(40, 50, width() - 80, 80), Qt::AlignLeft | Qt::AlignVCenter, FTitulo);

  // The family's modules, in three columns.
  QFont fonteItens = font();
  fonteItens.setPointSizeF(fonteItens.pointSizeF() * 1.1);
  p.setFont(fonteItens);
  p.setPen(QColor(0xdd, 0xe6, 0xf2));
  const int colunas = 3;
  const int largura = (width() - 80) / colunas;
  const int altura = QFontMetrics(fonteItens).height() + 8;
  for (int i = 0; i < FItens.size(); ++i) {
    const QRect r(40 + (i % colunas) * largura, height() - 140 + (i / colunas) * altura, largura, altura);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, FItens.at(i));
  }

  p.setFont(font());
  p.setPen(QColor(0xc0, 0xcc, 0xdc));
  p.drawText(AreaMensagem(this), Qt::AlignLeft | Qt::AlignVCenter, FMensagem);
}
