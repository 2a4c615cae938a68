#pragma once
#include <QPointer>
#include <QToolButton>

class QMenu;
class TnAction;

enum TnEstiloToolButton { tbsButton = 0, tbsSeparator = 1, tbsDropDown = 2 };

// A button of the main tool bar: a plain button bound to an action, a
// separator, or a drop-down button with a popup menu.
class TnToolButton : public QToolButton {
  Q_OBJECT
public:
  explicit TnToolButton(QWidget *parent = nullptr);

  TnEstiloToolButton Estilo() const { return FEstilo; }
  void SetEstilo(TnEstiloToolButton estilo);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int indice);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool valor);
  QString Hint() const { return toolTip(); }
  void SetHint(const QString &hint);
  // The popup menu of a drop-down button. A drop-down button is enabled
  // while its menu has an item to show.
  QMenu *DropdownMenu() const { return menu(); }
  void SetDropdownMenu(QMenu *popup);

  // The action the button triggers; the button is enabled while the action
  // is. A button without an action (a button of a class whose action does not
  // exist) is disabled. Caption, hint and image stay the button's own.
  TnAction *Action() const;
  void SetAction(TnAction *acao);
  // The class a main tool button opens (CriarToolButtonMain).
  const QString &NomeClasse() const { return FNomeClasse; }
  void SetNomeClasse(const QString &nome) { FNomeClasse = nome; }

protected:
  void paintEvent(QPaintEvent *evento) override;
  bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
  void AtualizarEstado();
  TnEstiloToolButton FEstilo = tbsButton;
  int FImageIndex = -1;
  bool FAutoSize = true;
  QPointer<TnAction> FAction;
  QMetaObject::Connection FConexaoAction;
  QString FNomeClasse;
};
