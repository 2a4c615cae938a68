#pragma once
// The standard appointment editor ("Compromisso"), shown with nShowModal on
// one appointment of a storage, and the editor class of the process: every
// appointment editor opens through AbrirEditorEvento, which creates the class
// set at that moment. A module derives its editor from the standard one,
// reaching its panels and controls by these names and extending its hooks.
#include "nSchedulerEvent_U.h"
#include "nSchedulerRecurrenceDialog_U.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TnSchedulerDBStorage;

class TnSchedulerEventEditorForm : public QWidget {
  Q_OBJECT
public:
  explicit TnSchedulerEventEditorForm(QWidget *parent = nullptr);
  ~TnSchedulerEventEditorForm() override;

  // The appointment to edit and its storage; before Executar. With
  // `soOcorrencia` an occurrence of a series is edited on its own: the
  // recurrence button is disabled and OK writes it as the changed
  // occurrence of its position.
  void Definir(TnSchedulerDBStorage &storage, const TnSchedulerEvent &evento, bool soOcorrencia = false);
  // InitializeControls, FormShow, the modal form (nShowModal), FormDestroy;
  // returns the modal result (nrsOk when saved).
  int Executar();

  // The appointment being edited (the controls reach it on OK), its custom
  // fields, the storage, and the form that owns the storage (the first
  // widget among its owners; nullptr when none).
  TnSchedulerEvent &Evento() { return FEvento; }
  const TnSchedulerEvent &EventoOriginal() const { return FOriginal; }
  QVariant Campo(const QString &nome) const { return FEvento.Campo(nome); }
  void DefinirCampo(const QString &nome, const QVariant &valor) { FEvento.DefinirCampo(nome, valor); }
  TnSchedulerDBStorage *Storage() const { return FStorage; }
  QWidget *FormDono() const;
  bool SoOcorrencia() const { return FSoOcorrencia; }

  // Free for whoever opens the editor.
  int Tag() const { return FTag; }
  void SetTag(int tag) { FTag = tag; }
  // Whether the user changed a control since InitializeControls (OnChanged
  // ran).
  bool Modificado() const { return FModificado; }

  // The label chosen in icbLabel: an index into the shared label list, -1
  // for "(Nenhum)" (the combo's first item).
  int IndiceLabel() const;
  void DefinirIndiceLabel(int indice);

  // Panels, from the top, each with its grid layout; and their controls.
  QFrame *pnlCaption;
  QLabel *lbLabel;
  QComboBox *icbLabel;
  QLineEdit *teSubject, *teLocation;
  QFrame *pnlTime;
  QLineEdit *deStart, *teStart, *deEnd, *teEnd;
  QCheckBox *cbAllDayEvent;
  QFrame *pnlReminder;
  QCheckBox *cbReminder;
  QComboBox *icbShowTimeAs;
  QFrame *pnlMessage;
  QPlainTextEdit *meMessage;
  QFrame *Bevel1;
  QFrame *pnlButtons;
  QPushButton *btnOk, *btnCancel, *btnRecurrence;

  // The grid layout of a panel (for a subclass that adds controls).
  static QGridLayout *Grade(QFrame *painel);

  // Hooks, each overridable; an override calls the standard one.
  // Fills the controls from the appointment.
  virtual void InitializeControls();
  // Writes the controls into the appointment.
  virtual void UpdateEventValuesFromControls();
  // Raises (EnErro) to refuse the values on OK; the standard one refuses a
  // finish before the start and dates or times that are not valid.
  virtual void IsValid();
  // Called by every control when the user changes it.
  virtual void OnChanged();
  // Before the form shows; after InitializeControls.
  virtual void FormShow();
  // A key on the form: Esc cancels.
  virtual void FormKeyDown(QKeyEvent *evento);
  // When the editor closes, before it is freed.
  virtual void FormDestroy();
  // A changed pattern drops the stored exceptions whose occurrence moves or
  // goes (nExcecaoDescartada). The editor asks before saving, naming them
  // all: those of its storage and those this hook counts elsewhere (copies
  // of the series kept for other users); 0 by default.
  virtual int OutrasExcecoesDescartadas(const TnSchedulerEvent &original, const TnSchedulerEvent &novo);
  // After the pattern was saved: removes the storage's dropped exceptions
  // (each through the dataset). A register that drops them itself, with
  // the pattern's change, leaves this empty.
  virtual void DescartarExcecoes(const QList<TnSchedulerEvent> &excecoes);

  // OK: IsValid, UpdateEventValuesFromControls and the storage's PostEvent
  // in an update; closes with nrsOk unless refused (the message shown, the
  // editor left open). Cancel: closes with nrsCancelar, nothing changed.
  void Ok();
  void Cancelar();
  // Opens the recurrence dialog over the appointment.
  void EditarRecorrencia();

protected:
  void keyPressEvent(QKeyEvent *evento) override;

private:
  void MostrarHorario();
  void AtualizarDiaInteiro();
  void LerHorario(TnSchedulerEvent &evento) const;
  // The storage's exceptions the change drops.
  QList<TnSchedulerEvent> ExcecoesDescartadas() const;

  TnSchedulerDBStorage *FStorage = nullptr;
  TnSchedulerEvent FEvento;
  TnSchedulerEvent FOriginal;
  bool FSoOcorrencia = false;
  bool FIniciando = false;
  bool FModificado = false;
  bool FLabelEscolhido = false;
  int FTag = 0;
};

// The editor class: how an editor of the class is created (parentless).
struct TnClasseEditorEvento {
  QString Nome;
  std::function<TnSchedulerEventEditorForm *()> Criar;
};
template <class T>
TnClasseEditorEvento nClasseEditorEvento(const QString &nome) {
  static_assert(std::is_base_of_v<TnSchedulerEventEditorForm, T>, "an editor derives from the standard one");
  return {nome, [] { return new T(); }};
}

// The editor class of the process (the standard one by default). Setting an
// empty class sets the standard one.
void SetSchedulerEventEditorClass(const TnClasseEditorEvento &classe);
TnClasseEditorEvento SchedulerEventEditorClass();

// Sets the editor class while it lives: a library holds one as a static
// object, so that its class goes when the library is unloaded. The class in
// force before it comes back; when registrations end out of order, each
// passes what it replaced to the one set after it.
class TnRegistroEditorEvento {
public:
  explicit TnRegistroEditorEvento(const TnClasseEditorEvento &classe);
  ~TnRegistroEditorEvento();
  TnRegistroEditorEvento(const TnRegistroEditorEvento &) = delete;
  TnRegistroEditorEvento &operator=(const TnRegistroEditorEvento &) = delete;

private:
  quint64 FId;
};

// Opens the editor of the class in force on an appointment of the storage
// and returns whether it was saved. For an occurrence of a series (computed
// or changed) it first asks whether to open the occurrence or the whole
// series ("Cancelar" opens nothing). `preparar` runs on the editor before
// it shows.
bool AbrirEditorEvento(TnSchedulerDBStorage &storage, const TnSchedulerEvent &evento,
                       const std::function<void(TnSchedulerEventEditorForm &editor)> &preparar = {});
