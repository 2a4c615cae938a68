/*
 * Implements the page control and scroll box. The page control finds pages by object name, frees
 * them at once and cycles through the visible tabs. The scroll box steps by whole wheel notches
 * and passes key presses up to its parents.
 */
#include "nPageControl_U.h"
#include <QScrollBar>
#include <QTabBar>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

TnPageControl::TnPageControl(QWidget *parent) : QTabWidget(parent) {
  // Neither the tab bar nor the widget takes focus, so moving focus through a form skips the tabs.
  tabBar()->setFocusPolicy(Qt::NoFocus);
  setFocusPolicy(Qt::NoFocus);
}

QWidget *TnPageControl::Tab(const QString &nome) const {
  for (int i = 0; i < count(); ++i)
    if (widget(i)->objectName() == nome)
      return widget(i);
  return nullptr;
}

void TnPageControl::LiberarTab(int indice) {
  QWidget *pagina = widget(indice);
  if (!pagina)
    return;
  removeTab(indice);
  // The page is deleted right after removeTab, which only detaches it from the tab widget.
  delete pagina;
}

void TnPageControl::SelecionarProximaTab(bool avancar) {
  const int n = count();
  if (n == 0)
    return;
  const int atual = currentIndex();
  for (int passo = 1; passo < n; ++passo) {
    // Adding n before the second modulo keeps the index non-negative: with 4 tabs, going back from
    // 0 gives (-1 % 4 + 4) % 4 = 3.
    const int i = ((atual + (avancar ? passo : -passo)) % n + n) % n;
    if (isTabVisible(i)) {
      setCurrentIndex(i);
      return;
    }
  }
}

QWidget *CriarTabSheet(TnPageControl *pc, const QString &caption) {
  auto *pagina = new QWidget;
  auto *layout = new QVBoxLayout(pagina);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  pc->addTab(pagina, caption);
  return pagina;
}

TnScrollBox::TnScrollBox(QWidget *parent) : QScrollArea(parent) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  verticalScrollBar()->setSingleStep(Passo);
  if (parent) {
    QLayout *layout = parent->layout();
    if (!layout) {
      layout = new QVBoxLayout(parent);
      layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(this);
  }
}

void TnScrollBox::wheelEvent(QWheelEvent *evento) {
  // A delta under one notch of 120 units gives 0 and is passed on unhandled.
  const int notches = evento->angleDelta().y() / 120;
  if (notches == 0) {
    evento->ignore();
    return;
  }
  QScrollBar *barra = verticalScrollBar();
  barra->setValue(barra->value() - notches * barra->singleStep());
  evento->accept();
}

void TnScrollBox::keyPressEvent(QKeyEvent *evento) { evento->ignore(); }
