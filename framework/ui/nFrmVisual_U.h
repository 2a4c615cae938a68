#pragma once
// Base of the generic forms (registers, consultations): a tool bar of
// actions, the form's body and a status bar with panels. The data module
// holds the behaviour; the form shows it and hands the user's input to it.
//
// Tool buttons: CriarToolButton(caption, hint, image, handler, shortcut)
// adds a button whose action is named "act" + caption with blanks as "_"
// ("Detalhe Tarefa" -> "actDetalhe_Tarefa"), or takes the existing action of
// that name. An action found by name can be enabled or disabled, and its
// handler replaced (the previous one is returned so the new one can call it).
#include "nAction_U.h"
#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>

class EnField;
class QMenu;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class TnDM;
class TnField;
class TnStatusBar;

class TnFrmVisual : public QWidget {
  Q_OBJECT
public:
  explicit TnFrmVisual(TnDM *dm, QWidget *parent = nullptr);
  ~TnFrmVisual() override;

  TnDM *DM() const;
  QToolBar *nToolBar() const { return FToolBar; }
  TnActionList *ActionList() const { return FActionList; }
  TnStatusBar *nStatusBar() const { return FStatusBar; }
  // The area between the tool bar and the status bar.
  QWidget *Corpo() const { return FCorpo; }
  QVBoxLayout *LayoutCorpo() const { return FLayoutCorpo; }

  // Builds the form once (the forms' hooks call it before showing it).
  void Configurar();
  bool Configurado() const { return FConfigurado; }

  // A tool button and its action (see above). `shortCut` is a shortcut code
  // (scCtrl + 'G'); `iniciaGrupo` puts a separator before the button.
  TnAction *CriarToolButton(const QString &caption, const QString &hint, int imagem, TnOnExecute handler,
                            int shortCut = 0, bool iniciaGrupo = false);
  // A tool button for an existing action (one a data module owns, such as a
  // TnActAbrirProcesso), at least `largura` pixels wide; the action's
  // shortcut works while the form is active. The same action again returns
  // its button.
  QToolButton *CriarToolButton(TnAction *acao, int largura);
  // An action of the form with its button, named as given (the form's own
  // actions); the icon from the theme, with a fallback of the style.
  TnAction *CriarAction(const QString &nome, const QString &caption, const QString &hint, const QIcon &icone,
                        const QKeySequence &atalho, TnOnExecute handler, bool noToolBar = true);
  // The action of that name, or nullptr.
  TnAction *FindAction(const QString &nome) const;
  // Enables or disables the named action; false when there is none.
  bool EnabledAction(const QString &nome, bool valor);
  // Replaces the named action's handler and returns the one it had (empty
  // when the action does not exist, which is then left alone).
  TnOnExecute SubstituirHandler(const QString &nome, TnOnExecute handler);

  // A drop-down menu on the tool button of an action (CriarToolButton); the
  // form does not own the menu. CheckMenuDropdown drops it down below its
  // button (what a shortcut runs); nothing for an action without menu or
  // without button.
  void DefinirMenuDropdown(TnAction *acao, QMenu *menu);
  void CheckMenuDropdown(TnAction *acao);

  // Runs each time the form is shown. A class installing its own keeps the
  // previous one and calls it first.
  std::function<void()> OnShow;

  // Status bar panels: appends one and returns its index.
  int AdicionarPanelStatus(int largura, const QString &texto = QString());
  void SetTextoStatus(int panel, const QString &texto);

  // Shows an error to the user: a field refusal next to its field (and in a
  // dialog), EAbort nothing, anything else in a dialog.
  virtual void TratarErro(const std::exception &erro);
  // Runs an operation and shows its error; false when it failed.
  bool Executar(const std::function<void()> &operacao);
  // Closes the form (its tab in the main menu, or the window).
  void Fechar();

protected:
  // Builds the contents; runs once from Configurar.
  virtual void ConfigurarForm() {}
  // A refusal on a field: the form marks and focuses its control.
  virtual void MostrarErroCampo(const EnField &erro);
  void showEvent(QShowEvent *evento) override;

private:
  QPointer<TnDM> FDM;
  QToolBar *FToolBar = nullptr;
  TnActionList *FActionList = nullptr;
  TnStatusBar *FStatusBar = nullptr;
  QWidget *FCorpo = nullptr;
  QVBoxLayout *FLayoutCorpo = nullptr;
  bool FConfigurado = false;
};

// The form that shows a widget: the widget itself or its nearest
// TnFrmVisual ancestor; nullptr when none.
TnFrmVisual *nFrmVisualDe(QObject *objeto);

// Shows on the form's status bar who changed the row and when ("Alterado
// por NOME em dd/mm/aaaa hh:mm"), from the user-code field and the date
// field. Uses the form's second panel (adds it when missing); nothing when
// `form` is not a generic form.
void FormatarNomeDataCadastro(TnField *campoUsuario, TnField *campoData, QWidget *form);
// The icon of the theme by name, with the style's when the theme lacks it.
QIcon nIconeTema(const QString &nome, int padraoEstilo);
