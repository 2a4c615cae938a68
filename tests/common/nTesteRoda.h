#pragma once
// The mouse wheel turned over a widget in a test, delivered as the window
// system delivers it: a notch is 120; negative scrolls down. What the widget
// ignores goes on to its parents.
#include <QApplication>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>

inline void nRodarMouse(QWidget *alvo, int entalhes) {
  const QPointF meio = QPointF(alvo->rect().center());
  for (int i = 0; i < std::abs(entalhes); ++i) {
    QWheelEvent roda(meio, alvo->mapToGlobal(meio), QPoint(), QPoint(0, entalhes < 0 ? -120 : 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&roda);
    QApplication::sendEvent(alvo, &roda);
  }
}
