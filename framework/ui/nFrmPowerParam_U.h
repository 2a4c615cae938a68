#pragma once
// The process form: the process's parameters as controls, a tool bar with
// the run action, the message lists below a splitter, the progress frame
// while the process runs and, for processes with result tabs
// (TnDMPowerParamTab), one tab with a grid per result.
//
// The form is built for a data module and then configured (Configurar):
// AntesConfigurar, the controls, DepoisConfigurar. A process adjusts the form
// in DepoisConfigurar: the run action (actExecutar: hint, image, shortcut,
// handler, enabled), its own tool buttons (CriarToolButton), the live control
// of a parameter (EdFindFieldControl) and the close question (OnCloseQuery).
//
// Widgets a process puts on the form (the progress frame's bars, made with
// the form as parent) are laid out below the parameters.
#include "nTipos_U.h"
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QSplitter;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QVBoxLayout;
class QScrollArea;
class TnAction;
class TnActionList;
class TnCtrlParam;
class TnDBGrid;
class TnDMPowerParam;
class TnFraListaMensagem;
class TnFrmPowerParam;
class TnPainelParam;
class TnTabResultado;
class TnWidgetLayout;

class TnFrmPowerParam : public QWidget {
  Q_OBJECT
public:
  TnFrmPowerParam(TnDMPowerParam *dm, QWidget *parent = nullptr);
  ~TnFrmPowerParam() override;

  // Builds the controls and runs the process's AntesConfigurar and
  // DepoisConfigurar around it (once; nCriarFormProcesso calls it).
  void Configurar();
  TnDMPowerParam *DM() const;

  // The run action: hint "Executar", F9; its handler runs Executar().
  TnAction *actExecutar() const { return FactExecutar; }
  TnActionList *ActionList() const { return FActionList; }
  TnAction *FindAction(const QString &nome) const;
  // A tool button bound to an action named "act" + caption with blanks as
  // "_" (an existing action of that name is reused). `shortCut` is a
  // shortcut code (scShift + scCtrl + key), 0 for none.
  TnAction *CriarToolButton(const QString &caption, const QString &hint, int imagem,
                            const TnOnExecute &handler, int shortCut = 0);
  QToolBar *ToolBar() const { return FToolBar; }

  // The live control of a parameter (null when not shown).
  TnCtrlParam *EdFindFieldControl(const QString &alias) const;
  TnPainelParam *PainelParametros() const { return FPainel; }
  // The process's own area below the parameter panel, taking the remaining
  // height (made at the first call): a process puts its widgets inside it
  // in DepoisConfigurar (a widget made with the form itself as parent goes
  // to the progress area). The panel then keeps the height given here; 0
  // hides it (a form with no parameter to show: nothing there takes the
  // focus).
  QWidget *AreaConteudo();
  void SetAlturaParametros(int altura);

  // Runs the process as the run action does: the controls go into the
  // parameters, then the process runs with its transaction. A refusal or an
  // error is shown to the user (a refused parameter gets the focus). True
  // when the run ended without error.
  bool Executar();
  bool EmExecucao() const { return FExecutando; }

  // The message lists shown, the splitter above them and the area where the
  // progress frame appears while a run goes on.
  QList<QTreeWidget *> ViewsMensagem() const;
  QTreeWidget *ViewMensagem(TnFraListaMensagem *lista) const;
  QSplitter *Splitter() const { return FSplitter; }
  QWidget *PainelProgresso() const { return FProgresso; }

  // Result tabs (processes with tabs): the tab widget (its first page holds
  // the parameters) and the grid of a result.
  QTabWidget *Abas() const { return FAbas; }
  TnDBGrid *GridDaTab(TnTabResultado *tab) const;

  // The widget layout the process declared, built in place of the usual
  // body (null when it declared none).
  TnWidgetLayout *WidgetLayout() const { return FLayout; }

  // Asked before the form closes; false keeps it open.
  std::function<bool(TnFrmPowerParam *form)> OnCloseQuery;
  bool PodeFechar();

signals:
  void Executou(bool sucesso);

protected:
  void closeEvent(QCloseEvent *evento) override;
  void resizeEvent(QResizeEvent *evento) override;
  void showEvent(QShowEvent *evento) override;
  bool event(QEvent *evento) override;
  bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
  void AtualizarMensagens();
  void AtualizarResultados();
  void AdicionarTab(TnTabResultado *tab);
  void LimparTabs();
  void Adotar(QWidget *w);
  void AjustarProgresso();
  void DividirSplitter();

  QPointer<TnDMPowerParam> FDM;
  TnActionList *FActionList = nullptr;
  TnAction *FactExecutar = nullptr;
  QToolBar *FToolBar = nullptr;
  QTabWidget *FAbas = nullptr;
  QSplitter *FSplitter = nullptr;
  QScrollArea *FScroll = nullptr;
  TnPainelParam *FPainel = nullptr;
  TnWidgetLayout *FLayout = nullptr;
  QWidget *FPainelMensagens = nullptr;
  QVBoxLayout *FLayoutMensagens = nullptr;
  QWidget *FProgresso = nullptr;
  QVBoxLayout *FLayoutProgresso = nullptr;
  QWidget *FAreaConteudo = nullptr;
  QList<QPair<QPointer<TnFraListaMensagem>, QTreeWidget *>> FMensagens;
  QList<QPair<QPointer<TnTabResultado>, TnDBGrid *>> FGrids;
  QList<QWidget *> FProprios;
  bool FConfigurado = false;
  bool FExecutando = false;
  bool FMontando = true;
  bool FDividir = false;
};

// Process form classes by name (the name a process's GetFormClass returns).
using TnClasseFormProcesso = std::function<TnFrmPowerParam *(TnDMPowerParam *dm, QWidget *parent)>;
template <class T>
TnClasseFormProcesso nClasseFormProcesso() {
  return [](TnDMPowerParam *dm, QWidget *parent) -> TnFrmPowerParam * { return new T(dm, parent); };
}
// Refused (false) for an empty name or one already registered.
bool nRegisterFormProcesso(const QString &nome, const TnClasseFormProcesso &classe);
bool nUnRegisterFormProcesso(const QString &nome);
// Registers at construction (a unit's static object) and unregisters at
// destruction.
class TnRegistroFormProcesso {
public:
  TnRegistroFormProcesso(const QString &nome, const TnClasseFormProcesso &classe);
  ~TnRegistroFormProcesso();
  TnRegistroFormProcesso(const TnRegistroFormProcesso &) = delete;
  TnRegistroFormProcesso &operator=(const TnRegistroFormProcesso &) = delete;

private:
  QString FNome;
  bool FRegistrado;
};

// Creates and configures the form of a process: the class its GetFormClass
// names ("TnFrmPowerParam" is the base). Raises EnErro for a name that is
// not registered.
TnFrmPowerParam *nCriarFormProcesso(TnDMPowerParam *dm, QWidget *parent = nullptr);
