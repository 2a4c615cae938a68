#pragma once
// The main menu base of the desktop program: the menu bar built from the
// actions of every registered class, the main tool bar, the status bar with
// panels, the timer, the inherited actions and the tabs where the forms open.
//
// Life cycle (the project runner drives it): construct, Inicializar() (runs
// FormCreate once and starts answering PodeAbrirPacote), open the module
// libraries, ConstruirMenus() (actions, menus, CriarBtnToolBar,
// ConfigurarVisualMenu), show. Destroy it before the libraries are unloaded:
// the actions and forms it holds come from them.
#include <QMainWindow>
#include <functional>

class QDockWidget;
class QMenu;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TnAction;
class TnActionList;
class TnDM;
class TnStatusBar;
class TnTimer;
class TnToolButton;

class TnFrmMenuKorvane : public QMainWindow {
  Q_OBJECT
public:
  explicit TnFrmMenuKorvane(QWidget *parent = nullptr);
  ~TnFrmMenuKorvane() override;

  // Runs FormCreate once and makes this menu the one nAbrirPacote asks.
  void Inicializar();
  // Creates the actions of every registered class for the running module,
  // builds the menu bar and the menu tree, checks the rights, runs
  // CriarBtnToolBar (once) and ConfigurarVisualMenu. Call after the module
  // libraries are open.
  void ConstruirMenus();
  // Enables each class action by the logged-in user's rights (after a logoff).
  void AplicarDireitos();

  TnActionList *ActionList() const { return FActionList; }
  // The action of that name; for a name several modules share, the running
  // module's.
  TnAction *FindAction(const QString &nome) const;
  TnStatusBar *nStatusBar() const { return FStatusBar; }
  TnTimer *nTimer() const { return FTimer; }
  QToolBar *nToolBarMain() const { return FToolBar; }
  QTabWidget *nTabForms() const { return FTabs; }
  // The buttons of the main tool bar, in order.
  QList<TnToolButton *> ToolButtons() const;

  // Inherited actions.
  TnAction *actTnDMSelecao() const { return FactTnDMSelecao; }
  TnAction *actSair() const { return FactSair; }
  TnAction *actTentarReconectar() const { return FactTentarReconectar; }
  TnAction *actInfoConexao() const { return FactInfoConexao; }
  TnAction *actMenuTree() const { return FactMenuTree; }
  TnAction *actFazerLogoff() const { return FactFazerLogoff; }

  // Opens the class of a menu action ("act" + class name) in a tab, when the
  // user has the action's right. A class already open is brought forward.
  virtual void actShowForm(TnAction *sender);
  // Whether the module library of that name may be opened: by default, when
  // it is one of the program's libraries (nPacotes, any case).
  virtual bool PodeAbrirPacote(const QString &nome);
  // Refreshes what the menu shows of the session: title, status panels.
  virtual void ConfigurarVisualMenu();
  // Creates the tool buttons; the base creates the selection-period and exit
  // buttons.
  virtual void CriarBtnToolBar();

  // A main tool button that opens `nomeClasse` through its action ("act" +
  // class name), so the action's rights apply. `iniciaGrupo` puts a separator
  // before it. `imagem` > 0 chooses the image; otherwise the action's.
  TnToolButton *CriarToolButtonMain(const QString &nomeClasse, const QString &hint, bool iniciaGrupo,
                                    const QString &caption, int imagem);
  // A separator button of that width, appended to the tool bar.
  TnToolButton *CriarToolButtonSeparador(int largura = 8);
  // Appends a button to the right end of the main tool bar.
  void AdicionarToolButton(TnToolButton *botao);

  // Shows a form in a tab of its own and brings it forward. `classe` names
  // the class it shows (one tab per class).
  void MostrarForm(QWidget *form, const QString &classe = QString());
  // The tab's form of the class, or nullptr.
  QWidget *FormDaClasse(const QString &classe) const;
  // Closes the form of a tab (the form may refuse); true when it closed.
  bool FecharForm(QWidget *form);
  // Closes every form; false when one refused.
  bool FecharForms();
  // The data module of the current tab's form (a register's, a process's);
  // nullptr without a tab.
  TnDM *DMAtivo() const;

  // When set, the menu refreshes (ConfigurarVisualMenu) whenever the
  // connection's selection changes.
  bool AtualizarAoSelecionar() const { return FAtualizarAoSelecionar; }
  void SetAtualizarAoSelecionar(bool valor) { FAtualizarAoSelecionar = valor; }

  // Asked by actFazerLogoff after the forms are closed: logs a user in again
  // and answers whether one did. Without it, or when it answers false, the
  // program ends.
  std::function<bool()> OnFazerLogoff;

signals:
  // The window was closed: the runner ends the program.
  void Fechou();
  // The user is now on `dm` (DMAtivo): raised on every change of the
  // current tab and each time the window is activated.
  void DMAtivoAlterado(TnDM *dm);

protected:
  // Published handlers.
  virtual void FormCreate();
  virtual void nStatusBarResize(QObject *sender);
  void closeEvent(QCloseEvent *evento) override;
  void changeEvent(QEvent *evento) override;

private:
  void CriarActionsBase();
  void MontarMenuBar();
  void FazerLogoff();
  void TentarReconectar();
  void InfoConexao();

  TnActionList *FActionList = nullptr;
  QList<TnAction *> FActionsBase;
  TnStatusBar *FStatusBar = nullptr;
  TnTimer *FTimer = nullptr;
  QToolBar *FToolBar = nullptr;
  QTabWidget *FTabs = nullptr;
  QDockWidget *FDockMenuTree = nullptr;
  QTreeWidget *FMenuTree = nullptr;
  TnAction *FactTnDMSelecao = nullptr;
  TnAction *FactSair = nullptr;
  TnAction *FactTentarReconectar = nullptr;
  TnAction *FactInfoConexao = nullptr;
  TnAction *FactMenuTree = nullptr;
  TnAction *FactFazerLogoff = nullptr;
  bool FInicializado = false;
  bool FBotoesCriados = false;
  bool FAtualizarAoSelecionar = false;
  bool FFechando = false;
};

// The program's main menu while one exists, else nullptr.
TnFrmMenuKorvane *nFrmMenuPrincipal();
// The main menu's timer, for the libraries that switch it off while their
// windows are open and on again, or fire it once; nullptr without a menu.
TnTimer *nTimerMenuPrincipal();
