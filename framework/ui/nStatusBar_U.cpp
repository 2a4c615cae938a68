/*
 * Draws a status bar as a left-to-right row of panels, each with a set width and a text. While a
 * temporary message is shown, the base class paints instead. At each paint, LargurasVisiveis
 * derives the drawn widths from the set widths, the text widths and the bar's width, and leaves
 * the stored widths as set. The setters only change the list and request a repaint.
 */
#include "nStatusBar_U.h"
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <climits>

TnStatusBar::TnStatusBar(QWidget *parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("nStatusBar"));
  setSizeGripEnabled(false);
}

int TnStatusBar::AdicionarPanel(int largura, const QString &texto) {
  FPanels.append(TnPanel{largura, texto});
  update();
  // Returns the new panel's index: adding a third panel returns 2.
  return PanelCount() - 1;
}

// QList::value gives a default TnPanel for an index out of range, so an invalid index reads width
// 50 and empty text.
int TnStatusBar::LarguraPanel(int indice) const { return FPanels.value(indice).Largura; }

void TnStatusBar::SetLarguraPanel(int indice, int largura) {
  if (indice < 0 || indice >= PanelCount())
    return;
  FPanels[indice].Largura = largura;
  update();
}

QString TnStatusBar::TextoPanel(int indice) const { return FPanels.value(indice).Texto; }

void TnStatusBar::SetTextoPanel(int indice, const QString &texto) {
  if (indice < 0 || indice >= PanelCount())
    return;
  FPanels[indice].Texto = texto;
  update();
}

QSize TnStatusBar::sizeHint() const {
  // The height fits one line of text plus 8 px; the width comes from QStatusBar.
  return {QStatusBar::sizeHint().width(), fontMetrics().height() + 8};
}

QSize TnStatusBar::minimumSizeHint() const { return {0, fontMetrics().height() + 8}; }

void TnStatusBar::paintEvent(QPaintEvent *evento) {
  if (!currentMessage().isEmpty()) {
    QStatusBar::paintEvent(evento);
    return;
  }
  QPainter p(this);
  const QPalette &pal = palette();
  const QList<int> larguras = LargurasVisiveis();
  int x = 0;
  for (int i = 0; i < PanelCount(); ++i) {
    const int largura = larguras[i];
    // The rectangle leaves 1 px at top and bottom. Each panel after the first gets a dividing line
    // at its left edge.
    const QRect r(x, 1, largura, height() - 2);
    p.setPen(pal.color(QPalette::Mid));
    if (i > 0)
      p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(pal.color(QPalette::WindowText));
    const QRect texto = r.adjusted(4, 0, -4, 0);
    p.drawText(texto, Qt::AlignVCenter | Qt::AlignLeft,
               fontMetrics().elidedText(FPanels[i].Texto, Qt::ElideRight, texto.width()));
    x += largura;
  }
}

QList<int> TnStatusBar::LargurasVisiveis() const {
  const int n = PanelCount();
  QList<int> larguras(n), precisa(n);
  int livre = width();
  for (int i = 0; i < n; ++i) {
    larguras[i] = std::max(0, FPanels[i].Largura);
    // The text with the margins of its panel (4 on each side).
    precisa[i] = FPanels[i].Texto.isEmpty() ? 0 : fontMetrics().horizontalAdvance(FPanels[i].Texto) + 9;
    livre -= larguras[i];
  }
  // Panels that already do not fit the bar: no room to give.
  if (livre < 0)
    return larguras;
  for (int i = 0; i < n; ++i) {
    // Example: bar 300, panels 100 (needs 150) and 100 (needs 40). livre is 100, so panel 0 takes
    // 50 from the end and becomes 150. In a bar of 200, livre is 0, so panel 0 takes 50 of panel
    // 1's spare 60, giving 150 and 50.
    int falta = precisa[i] - larguras[i];
    // First the free end of the bar, then what the other panels do not need
    // of their own widths, the roomiest first.
    const int doFim = std::min(livre, std::max(0, falta));
    larguras[i] += doFim;
    livre -= doFim;
    falta -= doFim;
    while (falta > 0) {
      int doador = -1;
      int sobraDoador = 0;
      for (int j = 0; j < n; ++j) {
        const int sobra = larguras[j] - precisa[j];
        if (j != i && sobra > sobraDoador) {
          doador = j;
          sobraDoador = sobra;
        }
      }
      // When no other panel has width to spare, the text is elided with "…" at paint time.
      if (doador < 0)
        break;
      const int tirar = std::min(falta, sobraDoador);
      larguras[doador] -= tirar;
      larguras[i] += tirar;
      falta -= tirar;
    }
  }
  return larguras;
}

void TnStatusBar::resizeEvent(QResizeEvent *evento) {
  QStatusBar::resizeEvent(evento);
  // The hook runs after the base class has handled the new size.
  if (OnResize)
    OnResize(this);
}
