#pragma once
// Parameter sets on screen: the live control of one parameter (TnCtrlParam),
// the panel that lays out a set's controls (TnPainelParam) and the dialog
// that shows a set in a scroll box (TnFrmDlgScrollBox).
//
// A control shows its parameter's control frame (TnFraControle) and follows
// it: a value, a caption, a state or a list of choices set in code appears at
// once. What the user types reaches the frame when the control is left (or
// Enter is pressed); ticks, choices and check boxes reach it at once. A value
// the frame refuses (EnParam) is shown to the user and the control keeps
// what was typed.
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QScrollArea;
class QToolButton;
class TnFraControle;
class TnpqParamItem;
class TnpqPowerParam;

// Checks a text before it reaches a parameter (raises EnParam to refuse).
using TnValidarParam = std::function<void(TnpqParamItem *item, const QString &texto)>;

// The picker of a consultation: opens the consultation `classe` to choose one
// row (or several, `multipla`) and returns the chosen `campo` values in
// `valor` ("1;5" for several; on entry it holds the control's text, which a
// multiple choice adds to). False when the user gave up. The consultation
// forms install it; without it links are plain edits.
using TnEscolherConsulta =
    std::function<bool(QWidget *pai, const QString &classe, const QString &campo, bool multipla, QString &valor)>;
TnEscolherConsulta &nGanchoEscolherConsulta();

class TnCtrlParam : public QWidget {
  Q_OBJECT
public:
  TnCtrlParam(TnpqParamItem *item, QWidget *parent = nullptr);
  ~TnCtrlParam() override;

  TnpqParamItem *Item() const { return FItem; }
  TnFraControle *Controle() const;
  // The caption's label (placed by the panel), or null.
  QLabel *Label() const { return FLabel; }
  void SetLabel(QLabel *label);

  // The inner control: a QLineEdit, QComboBox, QListWidget (check lists),
  // QPlainTextEdit or QCheckBox, by the parameter's control kind.
  QWidget *Editor() const { return FEditor; }
  QLineEdit *LineEdit() const { return FLinha; }
  QComboBox *ComboBox() const { return FCombo; }
  QListWidget *CheckListBox() const { return FLista; }
  QPlainTextEdit *Memo() const { return FMemo; }
  QCheckBox *CheckBox() const { return FCheck; }
  // The button that opens the consultation of a link, or the file dialog of
  // a file to open (null without one).
  QToolButton *BotaoConsulta() const { return FBotao; }
  // Beside a code of a link of one key whose dictionary entry names what
  // to show (LinkCampos): the name of the row of the link's consultation
  // that has the code, empty while there is none (null for other controls).
  QLabel *Descricao() const { return FDescricao; }

  // The text the control holds now, as it would reach the parameter.
  QString TextoEditor() const;
  // Sets the control's text as if typed (not yet sent to the parameter).
  void SetTextoEditor(const QString &texto);
  // Control -> parameter (raises what the parameter or the check raise).
  void Gravar();
  // Parameter -> control.
  void Ler();
  bool SomenteLeitura() const { return FSomenteLeitura; }
  void SetSomenteLeitura(bool valor);
  TnValidarParam Validar;

  // Check lists: ticks or unticks every choice.
  void MarcarTodos(bool marcado);

protected:
  bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
  void Construir();
  void AplicarEstado();
  void GravarComAviso();
  void AbrirConsulta();
  // Picks the file of a parameter whose entry opens a file (its button).
  void EscolherArquivo();
  // The name beside the code (Descricao), looked up again.
  void AtualizarDescricao();
  struct TnNomeLink;
  std::unique_ptr<TnNomeLink> FNomeLink;
  QLabel *FDescricao = nullptr;

  TnpqParamItem *FItem;
  QLabel *FLabel = nullptr;
  QWidget *FEditor = nullptr;
  QLineEdit *FLinha = nullptr;
  QComboBox *FCombo = nullptr;
  QListWidget *FLista = nullptr;
  QPlainTextEdit *FMemo = nullptr;
  QCheckBox *FCheck = nullptr;
  QToolButton *FBotao = nullptr;
  bool FAtualizando = false;
  bool FSomenteLeitura = false;
  int FUltimaTecla = 0;
  // The last text the parameter refused, until the user types again.
  bool FRecusado = false;
  QString FTextoRecusado;
  int FTipo = -1;
};

// The controls of one or more parameter sets, one row per item shown (user
// items that are visible), caption on the left, in position order. Rebuilt
// when a set's items change.
class TnPainelParam : public QWidget {
  Q_OBJECT
public:
  explicit TnPainelParam(QWidget *parent = nullptr);

  void Montar(const QList<TnpqPowerParam *> &sets, bool somenteLeitura = false);
  // The process form's own panel: it leaves out the sets kept off the form
  // (TnpqPowerParam::ExibirNoForm), also when one is kept off later.
  void SetSoExibidosNoForm(bool valor) { FSoExibidosNoForm = valor; }
  void Montar(TnpqPowerParam *set, bool somenteLeitura = false) { Montar(QList<TnpqPowerParam *>{set}, somenteLeitura); }
  void Limpar();
  // Every control -> its parameter; the first refusal focuses its control and
  // is raised.
  void Salvar();
  // Every parameter -> its control.
  void Carregar();

  TnCtrlParam *Controle(const QString &alias) const;
  const QList<TnCtrlParam *> &Controles() const { return FControles; }
  // Applied to every control built from now on and to those built already.
  void SetValidar(TnValidarParam validar);

signals:
  void Montado();

private:
  void Reconstruir();
  QList<QPointer<TnpqPowerParam>> FSets;
  QList<TnCtrlParam *> FControles;
  QGridLayout *FGrade;
  bool FSomenteLeitura = false;
  bool FSoExibidosNoForm = false;
  TnValidarParam FValidar;
};

// A dialog that shows a parameter set in a scroll box, with "OK" and
// "Cancelar"; OK sends the controls to the set first and stays open on a
// refusal. Modal result 1 is OK.
class TnFrmDlgScrollBox : public QDialog {
  Q_OBJECT
public:
  explicit TnFrmDlgScrollBox(QWidget *parent = nullptr);
  ~TnFrmDlgScrollBox() override;

  // Builds the set's controls in the scroll box (editable or read-only).
  void DisplayParamsMake(TnpqPowerParam *set, bool somenteLeitura = false);
  // Controls -> set; set -> controls.
  void DisplayParamsSave();
  void DisplayParamsLoad();

  QScrollArea *ScrollBox() const { return FScroll; }
  TnPainelParam *Painel() const { return FPainel; }

  void accept() override;

private:
  QScrollArea *FScroll;
  TnPainelParam *FPainel;
};
