/*
 * Sets up a QToolButton for one of three roles chosen by SetEstilo. A plain button's enabled state
 * follows its TnAction. A separator is drawn with the style's tool-bar separator and kept
 * disabled. A drop-down opens its menu at once and is enabled while the menu has a visible item
 * that is not a separator. AtualizarEstado computes the enabled state; it runs again when the
 * action changes and, through an event filter on the menu, when the menu's actions are added,
 * removed or changed.
 */
#include "nToolButton_U.h"
#include "nAction_U.h"
#include "nDMImage_U.h"
#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

TnToolButton::TnToolButton(QWidget *parent) : QToolButton(parent) {
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
  setIconSize(QSize(24, 24));
}

void TnToolButton::SetEstilo(TnEstiloToolButton estilo) {
  FEstilo = estilo;
  if (estilo == tbsSeparator) {
    setEnabled(false);
    // A width already fixed by the caller, whose maximum is no longer the default, is kept;
    // otherwise the separator is 8 px wide.
    if (maximumWidth() == QWIDGETSIZE_MAX)
      setFixedWidth(8);
  } else {
    setPopupMode(estilo == tbsDropDown ? QToolButton::InstantPopup : QToolButton::DelayedPopup);
    if (estilo == tbsDropDown)
      AtualizarEstado();
  }
  update();
}

void TnToolButton::SetImageIndex(int indice) {
  FImageIndex = indice;
  setIcon(nDMImage()->Icone(indice));
}

void TnToolButton::SetAutoSize(bool valor) {
  FAutoSize = valor;
  setSizePolicy(valor ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void TnToolButton::SetHint(const QString &hint) {
  setToolTip(hint);
  setStatusTip(hint);
}

void TnToolButton::SetDropdownMenu(QMenu *popup) {
  // The filter is removed from the old menu so that its changes no longer reach this button.
  if (menu())
    menu()->removeEventFilter(this);
  setMenu(popup);
  if (popup)
    popup->installEventFilter(this);
  if (FEstilo == tbsDropDown)
    setPopupMode(QToolButton::InstantPopup);
  AtualizarEstado();
}

bool TnToolButton::eventFilter(QObject *objeto, QEvent *evento) {
  if (objeto == menu() && (evento->type() == QEvent::ActionAdded || evento->type() == QEvent::ActionRemoved ||
                           evento->type() == QEvent::ActionChanged))
    AtualizarEstado();
  return QToolButton::eventFilter(objeto, evento);
}

TnAction *TnToolButton::Action() const { return FAction; }

void TnToolButton::SetAction(TnAction *acao) {
  // The old connection is dropped so that a replaced action no longer drives this button's state.
  if (FConexaoAction)
    disconnect(FConexaoAction);
  FAction = acao;
  if (acao)
    FConexaoAction = connect(acao, &QAction::changed, this, &TnToolButton::AtualizarEstado);
  AtualizarEstado();
}

void TnToolButton::AtualizarEstado() {
  if (FEstilo == tbsSeparator)
    return;
  if (FEstilo == tbsDropDown) {
    // Its items carry their own state; with no item to show it is disabled.
    bool algum = false;
    if (menu())
      for (QAction *a : menu()->actions())
        algum = algum || (!a->isSeparator() && a->isVisible());
    setEnabled(algum);
    return;
  }
  // FAction is a QPointer, so a deleted action reads as null and disables the button.
  setEnabled(FAction && FAction->isEnabled() && FAction->isVisible());
}

void TnToolButton::paintEvent(QPaintEvent *evento) {
  if (FEstilo != tbsSeparator) {
    QToolButton::paintEvent(evento);
    return;
  }
  QPainter p(this);
  QStyleOption opcao;
  opcao.initFrom(this);
  opcao.state |= QStyle::State_Horizontal;
  opcao.rect = rect();
  style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &opcao, &p, this);
}
