#pragma once
// Actions that open registers and processes from a process's rows.
//
// TnActAbrirCadastro opens a register on the current row of a dataset of a
// process (a result grid) and, when asked, runs the process again after the
// register's form is freed:
//
//   auto *a = new TnActAbrirCadastro(this);        // owned by the process
//   a->SetCaption("Abrir Registro Tempo");
//   a->SetNomeClasse("TnKivDMTempoUso");
//   a->SetDataSet(nClientDataSet());
//   a->SetCamposMestre("DATAUSO;CODIGOUSUARIO");   // fields of the row
//   a->SetCamposDetalhe("DATAUSO;CODIGOUSUARIO");  // fields of the register
//   a->SetIgnorarSelecao(true);
//   a->SetExecutarAoFechar(true);
//
// Executing it:
//   1. the right of the register's main action is checked
//      (nVerificarAbrirClasse); refused, the user reads the message, nothing
//      opens and the process does not run again;
//   2. with IgnorarSelecao the register's data module and form are created
//      without the selection-period question, its rows restricted to the
//      row's (FetchRegistros of the detail fields with the master fields'
//      values); the connection's selection is left as it was. Without it the
//      register opens as from its menu entry (nAbrirClasse: its period is
//      asked when it names one; answered "Cancelar", nothing opens) with all
//      its rows;
//   3. the register is positioned on the row whose detail fields hold the
//      master fields' values; when none does, on its first row;
//   4. with a main menu, the form is shown in a tab of its own (MostrarForm;
//      also when the class has a tab already); without one (tests) it is
//      returned, not shown, and the caller frees it (nLiberarForm);
//   5. with ExecutarAoFechar, once the form is freed (however it goes, also
//      when closing it raised) the owning process runs again as its run
//      action runs it: with its form, the parameters read from the controls
//      and errors shown (TnFrmPowerParam::Executar); without one,
//      ExecutarProcesso, its error shown. The run is posted to the event
//      loop, so it never runs inside the form's destruction.
// Empty detail fields take the master fields' names. The owning process is
// the nearest TnDMPower among the action's owners unless SetProcesso names
// one.
//
// TnActAbrirProcesso opens a process (or any class) by name as its menu
// entry would, after the same rights check.
//
// Both stay out of the rights tree (SetControlaDireito(false)): the right
// checked is the class's own. Both are enabled only while their class is
// registered (TnActAbrirCadastro also needs a current row); Atualizar()
// sets Enabled, and Executar checks again, so a stale state never opens
// anything.
#include "nAction_U.h"
#include <QPointer>
#include <QString>

class QWidget;
class TnDataSet;
class TnDMPower;

// What both share: the class opened, the rights check, the enabled state.
class TnActAbrirClasse : public TnAction {
  Q_OBJECT
public:
  ~TnActAbrirClasse() override;

  const QString &NomeClasse() const { return FNomeClasse; }
  void SetNomeClasse(const QString &classe);
  // Whether the action may run now: by default, while its class is
  // registered.
  virtual bool PodeExecutar() const;
  // Enabled := PodeExecutar().
  void Atualizar();
  // Opens the class (see above); triggering the action runs it.
  virtual QWidget *Executar() = 0;

protected:
  // Outside the rights tree; triggering runs Executar.
  explicit TnActAbrirClasse(QObject *owner);

private:
  QString FNomeClasse;
};

class TnActAbrirCadastro : public TnActAbrirClasse {
  Q_OBJECT
public:
  explicit TnActAbrirCadastro(QObject *owner = nullptr);
  ~TnActAbrirCadastro() override;

  // The dataset whose current row is read (not owned).
  TnDataSet *DataSet() const { return FDataSet; }
  void SetDataSet(TnDataSet *dataSet);
  // Fields joined by ";".
  const QString &CamposMestre() const { return FCamposMestre; }
  void SetCamposMestre(const QString &campos) { FCamposMestre = campos; }
  const QString &CamposDetalhe() const { return FCamposDetalhe; }
  void SetCamposDetalhe(const QString &campos) { FCamposDetalhe = campos; }
  bool IgnorarSelecao() const { return FIgnorarSelecao; }
  void SetIgnorarSelecao(bool valor) { FIgnorarSelecao = valor; }
  bool ExecutarAoFechar() const { return FExecutarAoFechar; }
  void SetExecutarAoFechar(bool valor) { FExecutarAoFechar = valor; }
  TnDMPower *Processo() const;
  void SetProcesso(TnDMPower *processo);

  // The class registered and a current row.
  bool PodeExecutar() const override;
  // Steps 1 to 5 above; the register's form, or nullptr when nothing opened
  // (the user was told why). Errors are shown, not raised.
  QWidget *Executar() override;

private:
  QWidget *Abrir();
  TnDataSet *FDataSet = nullptr;
  QString FCamposMestre;
  QString FCamposDetalhe;
  bool FIgnorarSelecao = false;
  bool FExecutarAoFechar = false;
  QPointer<QObject> FProcesso; // a TnDMPower
};

// Runs the process again as its run action runs it: with its form, the
// parameters read from the controls and errors shown (TnFrmPowerParam::
// Executar); without one, ExecutarProcesso, its error shown.
void nExecutarDeNovo(TnDMPower *processo);

class TnActAbrirProcesso : public TnActAbrirClasse {
  Q_OBJECT
public:
  explicit TnActAbrirProcesso(QObject *owner = nullptr);
  ~TnActAbrirProcesso() override;

  // Settings of the web edition, kept; the desktop does not read them.
  const QString &DadoAdicional() const { return FDadoAdicional; }
  void SetDadoAdicional(const QString &valor) { FDadoAdicional = valor; }
  int IndiceMegaMenu() const { return FIndiceMegaMenu; }
  void SetIndiceMegaMenu(int valor) { FIndiceMegaMenu = valor; }
  const QString &EstiloWeb() const { return FEstiloWeb; }
  void SetEstiloWeb(const QString &valor) { FEstiloWeb = valor; }

  // Opens the class as its menu entry would, after the rights check: with a
  // main menu in its tab (an open tab of the class is brought forward) and
  // returned; without one, returned not shown (the caller frees it).
  // nullptr when nothing opened (the user was told why).
  QWidget *Executar() override;

private:
  QString FDadoAdicional;
  int FIndiceMegaMenu = 0;
  QString FEstiloWeb;
};
