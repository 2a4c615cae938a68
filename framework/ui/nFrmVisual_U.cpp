/*
 * Implements the base generic form. The constructor lays out a tool bar, a stretching body and a
 * status bar. Actions are created in the form's action list and attached to the form, so their
 * shortcuts work while focus is inside it, and they can also go on the tool bar. Configurar runs
 * the subclass's ConfigurarForm a single time. Operations run through Executar, which catches
 * std::exception and passes it to TratarErro, so field refusals reach the overridable
 * MostrarErroCampo. The first form built under a QApplication installs an application-wide filter
 * that keeps Escape for open popups and dialogs.
 */
#include "nFrmVisual_U.h"
#include "nDMImage_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDM_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nVinculoFormDM_U.h"
#include "nField_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nStatusBar_U.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

QIcon nIconeTema(const QString &nome, int padraoEstilo) {
  QIcon i = QIcon::fromTheme(nome);
  // The style only exists under a QApplication; in a console-only application the null theme icon
  // is returned as is.
  if (i.isNull() && qobject_cast<QApplication *>(QCoreApplication::instance()))
    i = QApplication::style()->standardIcon(static_cast<QStyle::StandardPixmap>(padraoEstilo));
  return i;
}

namespace {
// Escape while a drop-down is open (a combo's list, a completer, a calendar
// or any other popup) belongs to the popup, and while a dialog is open (a
// consultation to pick a row) to the dialog: it closes that and never
// reaches a shortcut of the window below (a register's Escape cancels the
// record being edited). Widgets that use Escape themselves say so the Qt way,
// accepting the shortcut override.
class TnEscapeDoPopup : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *objeto, QEvent *evento) override {
    if (evento->type() == QEvent::ShortcutOverride) {
      auto *k = static_cast<QKeyEvent *>(evento);
      // Accepting the ShortcutOverride makes Qt deliver Escape as a plain key press to the focused
      // popup or dialog instead of matching it against shortcuts. Returning true keeps the target
      // from seeing the override and re-deciding.
      if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier && EmOutraJanela()) {
        k->accept();
        return true;
      }
    }
    return QObject::eventFilter(objeto, evento);
  }

private:
  static bool EmOutraJanela() {
    if (QApplication::activePopupWidget())
      return true;
    QWidget *modal = QApplication::activeModalWidget();
    QWidget *foco = QApplication::focusWidget();
    // A modal dialog counts only while focus is outside it (or nowhere). With focus inside the
    // dialog, normal shortcut handling already stays within it.
    return modal && (!foco || foco->window() != modal);
  }
};

void protegerEscapeDosPopups() {
  static QPointer<QObject> filtro;
  // The QPointer makes this a one-time install while the filter object lives; it becomes null
  // again if the application that owns the filter is destroyed.
  if (filtro || !qobject_cast<QApplication *>(QCoreApplication::instance()))
    return;
  filtro = new TnEscapeDoPopup(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filtro);
}
} // namespace

TnFrmVisual::TnFrmVisual(TnDM *dm, QWidget *parent) : QWidget(parent), FDM(dm) {
  // Called first so the icon theme is in place before any action takes its icon.
  nDMImage(); // the icon theme the image list sets
  protegerEscapeDosPopups();
  FActionList = new TnActionList(this);
  auto *lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  FToolBar = new QToolBar;
  FToolBar->setObjectName(QStringLiteral("nToolBar"));
  FToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  FToolBar->setIconSize(QSize(22, 22));
  lay->addWidget(FToolBar);
  FCorpo = new QWidget;
  FCorpo->setObjectName(QStringLiteral("nCorpo"));
  FLayoutCorpo = new QVBoxLayout(FCorpo);
  FLayoutCorpo->setContentsMargins(6, 6, 6, 6);
  // Only the body stretches; the tool bar and status bar keep their natural heights.
  lay->addWidget(FCorpo, 1);
  FStatusBar = new TnStatusBar;
  FStatusBar->setObjectName(QStringLiteral("nStatusBar"));
  // The first status panel, 160 pixels wide, is there from construction.
  FStatusBar->AdicionarPanel(160);
  lay->addWidget(FStatusBar);
}

TnFrmVisual::~TnFrmVisual() = default;

TnDM *TnFrmVisual::DM() const { return FDM.data(); }

void TnFrmVisual::Configurar() {
  if (FConfigurado)
    return;
  // Marked before building, so a nested Configurar from inside ConfigurarForm does nothing. A
  // ConfigurarForm that throws still leaves the form marked as configured.
  FConfigurado = true;
  ConfigurarForm();
}

TnAction *TnFrmVisual::CriarAction(const QString &nome, const QString &caption, const QString &hint,
                                   const QIcon &icone, const QKeySequence &atalho, TnOnExecute handler,
                                   bool noToolBar) {
  auto *a = new TnAction(FActionList);
  a->SetName(nome);
  a->SetCaption(caption);
  // An empty hint falls back to the caption; the shortcut text is then appended, e.g. "Gravar
  // (Ctrl+G)".
  a->SetHint(hint.isEmpty() ? caption : hint);
  a->setIcon(icone);
  // The tool tip tells the shortcut.
  if (!atalho.isEmpty()) {
    a->setShortcut(atalho);
    a->SetHint(a->Hint() + QStringLiteral(" (") + atalho.toString(QKeySequence::NativeText) + QLatin1Char(')'));
  }
  // With the action added to this form, the shortcut fires only while focus is in the form or its
  // children, so two open forms do not share shortcuts.
  a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  a->SetOnExecute(std::move(handler));
  a->SetControlaDireito(false);
  addAction(a);
  if (noToolBar)
    FToolBar->addAction(a);
  return a;
}

TnAction *TnFrmVisual::CriarToolButton(const QString &caption, const QString &hint, int imagem,
                                       TnOnExecute handler, int shortCut, bool iniciaGrupo) {
  // Blanks become underscores, so the same caption always finds the same action instead of
  // creating a second one.
  const QString nome = QStringLiteral("act") + QString(caption).replace(QLatin1Char(' '), QLatin1Char('_'));
  TnAction *a = FindAction(nome);
  if (a) {
    // An existing action keeps its handler when none is given, and gets no new separator, image or
    // shortcut.
    if (handler)
      a->SetOnExecute(std::move(handler));
    return a;
  }
  if (iniciaGrupo)
    FToolBar->addSeparator();
  a = CriarAction(nome, caption, hint, nDMImage()->Icone(imagem), QKeySequence(), std::move(handler));
  if (shortCut) {
    a->SetShortCut(shortCut);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    a->SetHint(hint + QStringLiteral(" (") + a->shortcut().toString(QKeySequence::NativeText) + QLatin1Char(')'));
  }
  a->SetImageIndex(imagem);
  return a;
}

QToolButton *TnFrmVisual::CriarToolButton(TnAction *acao, int largura) {
  if (!acao)
    return nullptr;
  if (!FToolBar->actions().contains(acao))
    FToolBar->addAction(acao);
  auto *botao = qobject_cast<QToolButton *>(FToolBar->widgetForAction(acao));
  if (botao)
    botao->setMinimumWidth(std::max(largura, botao->minimumWidth()));
  return botao;
}

TnAction *TnFrmVisual::FindAction(const QString &nome) const { return FActionList->FindAction(nome); }

bool TnFrmVisual::EnabledAction(const QString &nome, bool valor) {
  TnAction *a = FindAction(nome);
  if (!a)
    return false;
  a->setEnabled(valor);
  return true;
}

TnOnExecute TnFrmVisual::SubstituirHandler(const QString &nome, TnOnExecute handler) {
  TnAction *a = FindAction(nome);
  if (!a)
    return {};
  TnOnExecute anterior = a->OnExecute();
  a->SetOnExecute(std::move(handler));
  return anterior;
}

void TnFrmVisual::DefinirMenuDropdown(TnAction *acao, QMenu *menu) {
  auto *b = acao ? qobject_cast<QToolButton *>(FToolBar->widgetForAction(acao)) : nullptr;
  if (!b)
    return;
  b->setMenu(menu);
  // MenuButtonPopup gives the button a separate arrow for the menu while a click still runs the
  // action; a null menu goes back to the plain button.
  b->setPopupMode(menu ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
}

void TnFrmVisual::CheckMenuDropdown(TnAction *acao) {
  auto *b = acao ? qobject_cast<QToolButton *>(FToolBar->widgetForAction(acao)) : nullptr;
  if (!b || !b->menu() || !b->isVisible())
    return;
  // The menu opens just below the button's bottom-left corner, in global coordinates.
  b->menu()->popup(b->mapToGlobal(QPoint(0, b->height())));
}

void TnFrmVisual::showEvent(QShowEvent *evento) {
  QWidget::showEvent(evento);
  // Spontaneous show events come from the window system, such as restoring a minimized window;
  // OnShow runs only for shows the program asks for, and its errors are reported by Executar.
  if (OnShow && !evento->spontaneous())
    Executar(OnShow);
}

int TnFrmVisual::AdicionarPanelStatus(int largura, const QString &texto) {
  return FStatusBar->AdicionarPanel(largura, texto);
}

void TnFrmVisual::SetTextoStatus(int panel, const QString &texto) {
  // Missing panels are appended at 200 pixels until the index exists. For example, setting panel 3
  // with two panels appends panels 2 and 3.
  while (FStatusBar->PanelCount() <= panel)
    FStatusBar->AdicionarPanel(200);
  FStatusBar->SetTextoPanel(panel, texto);
}

void TnFrmVisual::MostrarErroCampo(const EnField &erro) { nShowMessage(erro.Mensagem()); }

void TnFrmVisual::TratarErro(const std::exception &erro) {
  // Field refusals go to the virtual MostrarErroCampo, so a register form can mark the field's
  // control; anything else goes to the general dialog.
  if (auto *f = dynamic_cast<const EnField *>(&erro)) {
    MostrarErroCampo(*f);
    return;
  }
  nMostrarExcecao(erro);
}

bool TnFrmVisual::Executar(const std::function<void()> &operacao) {
  try {
    operacao();
    return true;
  } catch (const std::exception &e) {
    TratarErro(e);
    return false;
  }
}

void TnFrmVisual::Fechar() {
  TnFrmMenuKorvane *menu = nFrmMenuPrincipal();
  // A form hosted as a tab of the main menu is closed by the menu so the tab goes too; otherwise
  // the widget closes itself.
  if (menu && menu->nTabForms() && menu->nTabForms()->indexOf(this) >= 0) {
    menu->FecharForm(this);
    return;
  }
  close();
}

TnFrmVisual *nFrmVisualDe(QObject *objeto) {
  // The walk starts at the object itself, so a form passed in returns itself.
  for (QObject *o = objeto; o; o = o->parent())
    if (auto *f = qobject_cast<TnFrmVisual *>(o))
      return f;
  return nullptr;
}

void FormatarNomeDataCadastro(TnField *campoUsuario, TnField *campoData, QWidget *form) {
  TnFrmVisual *f = nFrmVisualDe(form);
  if (!f)
    return;
  QString texto;
  // With no user field, or a null one, the text stays empty and the panel is cleared.
  if (campoUsuario && !campoUsuario->IsNull()) {
    // The numeric code is the fallback when the user name cannot be read.
    QString nome = QString::number(campoUsuario->AsInteger());
    try {
      // The code is an integer read from the row: written as plain text.
      const QVariant v = nDMSQLDataSet().PegarValorCampo(
          QStringLiteral("USUARIO"), QStringLiteral("NOMEUSUARIO"),
          QStringLiteral("CODIGOUSUARIO = %1").arg(campoUsuario->AsInteger()));
      if (v.isValid() && !v.isNull())
        nome = v.toString();
    } catch (const std::exception &) {
    }
    texto = QStringLiteral("Alterado por ") + nome;
    if (campoData && !campoData->IsNull())
      texto += QStringLiteral(" em ") + campoData->DisplayText();
  }
  f->SetTextoStatus(1, texto);
}
