#pragma once
// The main menu of the program: the framework's menu with the selected
// period in the status bar, the agenda-reminder timer, the admission of the
// module libraries, the module's tool buttons and the "Documentos" and
// "Custos" drop-down buttons.
#include "nFrmMenuKorvane_U.h"

class QMenu;

class TnKivSMenu : public TnFrmMenuKorvane {
  Q_OBJECT
public:
  explicit TnKivSMenu(QWidget *parent = nullptr);

  void actShowForm(TnAction *sender) override;
  // Refuses the agenda library while the framework is configured not to load
  // it; otherwise the inherited answer.
  bool PodeAbrirPacote(const QString &nome) override;
  // Panel 3: "Período: " + start + " a " + end of the current selection.
  void ConfigurarVisualMenu() override;
  void CriarBtnToolBar() override;

  QMenu *nPopupMenuDocto() const { return FnPopupMenuDocto; }
  QMenu *nPopupMenuCusto() const { return FnPopupMenuCusto; }

protected:
  void FormCreate() override;
  // Panel 2 takes the width the other three leave.
  void nStatusBarResize(QObject *sender) override;
  // The drop-down buttons and their menus of actions found by name.
  void ConfigurarVisualOutros();

private:
  QMenu *FnPopupMenuDocto;
  QMenu *FnPopupMenuCusto;
};

// The program's main menu form while it exists.
extern TnKivSMenu *nKivSMenu;
