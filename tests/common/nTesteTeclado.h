#pragma once
// The user's keyboard and mouse wheel in an offscreen test.
#include <QApplication>
#include <QComboBox>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>

// The wheel turned over a widget, delivered as the window system delivers
// it: what the widget ignores goes on to its parents. A notch is 120;
// negative scrolls down.
inline void nRodarMouse(QWidget *alvo, int entalhes) {
  const QPointF meio = QPointF(alvo->rect().center());
  for (int i = 0; i < std::abs(entalhes); ++i) {
    QWheelEvent roda(meio, alvo->mapToGlobal(meio), QPoint(), QPoint(0, entalhes < 0 ? -120 : 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&roda);
    QApplication::sendEvent(alvo, &roda);
  }
}

// A combo's list dropped down by keyboard (Alt+Down), then Escape pressed in
// it: true when the list opened and Escape closed it.
inline bool nEscapeNaListaAberta(QComboBox *combo) {
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
  QWidget *lista = QApplication::activePopupWidget();
  if (!lista)
    return false;
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : lista, Qt::Key_Escape);
  return !QApplication::activePopupWidget();
}

// The next widget Tab reaches from `w` (not one of w's own parts).
inline QWidget *nProximoTab(QWidget *w) {
  QWidget *n = w->nextInFocusChain();
  while (n && n != w && (w->isAncestorOf(n) || !(n->focusPolicy() & Qt::TabFocus)))
    n = n->nextInFocusChain();
  return n;
}
