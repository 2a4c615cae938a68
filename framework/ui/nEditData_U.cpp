#include "nEditData_U.h"
#include "nDMImage_U.h"
#include "nFuncoes_U.h"

#include <QCalendarWidget>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>

namespace {

// Selects the edit's whole text whenever it gets the focus, so what is typed
// replaces the date shown. Deferred: a mouse press that gave the focus would
// otherwise place the cursor over the selection. Not when the focus comes
// back from a popup (the calendar, a context menu).
class TnSelecionarAoEntrar : public QObject {
public:
  explicit TnSelecionarAoEntrar(QLineEdit *edit) : QObject(edit) {}

protected:
  bool eventFilter(QObject *objeto, QEvent *evento) override {
    if (evento->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason) {
      QPointer<QLineEdit> edit = qobject_cast<QLineEdit *>(objeto);
      QTimer::singleShot(0, this, [edit] {
        if (edit && edit->hasFocus())
          edit->selectAll();
      });
    }
    return QObject::eventFilter(objeto, evento);
  }
};

} // namespace

void nConfigurarEditData(QLineEdit *edit) {
  if (!edit)
    return;
  edit->setInputMask(QString());
  edit->setMaxLength(10);
  edit->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
  static const QRegularExpression permitido(QStringLiteral("[0-9/]{0,10}"));
  edit->setValidator(new QRegularExpressionValidator(permitido, edit));
  edit->installEventFilter(new TnSelecionarAoEntrar(edit));
}

QToolButton *nCriarBotaoCalendario(QLineEdit *edit, std::function<void()> escolhido) {
  auto *botao = new QToolButton(edit ? edit->parentWidget() : nullptr);
  botao->setObjectName(QStringLiteral("btnCalendario"));
  // A calendar of the icon theme; without one, an arrow (and not the
  // style's second arrow of a menu button beside it).
  nDMImage(); // the icon theme the image list sets
  const QIcon icone = QIcon::fromTheme(QStringLiteral("x-office-calendar"));
  if (icone.isNull()) {
    botao->setText(QStringLiteral("▾"));
    botao->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
  } else {
    botao->setIcon(icone);
  }
  botao->setToolTip(QStringLiteral("Calendário"));
  botao->setFocusPolicy(Qt::NoFocus);
  botao->setPopupMode(QToolButton::InstantPopup);
  auto *menu = new QMenu(botao);
  auto *calendario = new QCalendarWidget(menu);
  calendario->setObjectName(QStringLiteral("calendario"));
  auto *acao = new QWidgetAction(menu);
  acao->setDefaultWidget(calendario);
  menu->addAction(acao);
  QPointer<QLineEdit> alvo = edit;
  QObject::connect(menu, &QMenu::aboutToShow, calendario, [alvo, calendario] {
    QDate d = alvo ? nLerData(alvo->text()) : QDate();
    if (!d.isValid())
      d = QDate::currentDate();
    calendario->setSelectedDate(d);
    calendario->setCurrentPage(d.year(), d.month());
  });
  // A click, or Enter on the calendar, chooses the day.
  const auto escolher = [alvo, menu, escolhido = std::move(escolhido)](const QDate &d) {
    menu->close();
    if (!alvo)
      return;
    alvo->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
    alvo->setModified(true);
    alvo->setFocus(Qt::PopupFocusReason);
    if (escolhido)
      escolhido();
  };
  QObject::connect(calendario, &QCalendarWidget::clicked, menu, escolher);
  QObject::connect(calendario, &QCalendarWidget::activated, menu, escolher);
  botao->setMenu(menu);
  return botao;
}
