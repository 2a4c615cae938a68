#pragma once
// The recurrence dialog of an appointment: the rule (daily, weekly, monthly,
// yearly) and its range, shown with nShowModal. OK makes the appointment
// the pattern of a series; "Remover recorrência" makes a pattern a single
// appointment again.
#include "nSchedulerEvent_U.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

// The date typed in a date edit; raises EnErro with `mensagem` when it is
// not one.
QDate nDataDigitada(const QLineEdit *edit, const QString &mensagem);

// Modal results of the scheduler's forms.
enum TnResultadoScheduler { nrsOk = 1, nrsCancelar = 2, nrsRemoverRecorrencia = 3 };

class TnSchedulerRecurrenceDialog : public QWidget {
  Q_OBJECT
public:
  // The controls show the appointment's rule when it is a pattern with a
  // known rule; otherwise a weekly rule on the start's weekday.
  explicit TnSchedulerRecurrenceDialog(const TnSchedulerEvent &evento, QWidget *parent = nullptr);
  ~TnSchedulerRecurrenceDialog() override;

  // Shows the dialog over the appointment and applies what the user
  // confirmed; returns nrsOk, nrsRemoverRecorrencia, or another value when
  // nothing changed.
  static int Editar(TnSchedulerEvent &evento, QWidget *parent = nullptr);

  // The rule and the range's start the controls hold; raises EnErro with
  // the user's message when they do not make one.
  TnSchedulerRecurrence Regra() const;
  QDate InicioIntervalo() const;

  // The appointment becomes the pattern of the rule: type 1, the rule's
  // text, index -1, its start moved to the rule's first date from `inicio`
  // (keeping the time of day) and its finish moved with it. Raises EnErro
  // when the rule has no occurrence.
  static void AplicarRegra(TnSchedulerEvent &evento, const TnSchedulerRecurrence &regra, const QDate &inicio);
  // The appointment becomes a single one: type 0, no rule, index -1.
  static void RemoverRecorrencia(TnSchedulerEvent &evento);

  // The appointment as confirmed (after OK or "Remover recorrência").
  const TnSchedulerEvent &Evento() const { return FEvento; }

  QRadioButton *rbDaily, *rbWeekly, *rbMonthly, *rbYearly;
  QStackedWidget *pgPattern;
  QRadioButton *rbDailyEvery, *rbDailyWeekday;
  QSpinBox *seDailyInterval;
  QSpinBox *seWeeklyInterval;
  std::array<QCheckBox *, 7> cbDays; // Monday .. Sunday
  QRadioButton *rbMonthlyDay, *rbMonthlyOrdinal;
  QSpinBox *seMonthlyDay, *seMonthlyInterval, *seMonthlyOrdinalInterval;
  QComboBox *cbMonthlyOrdinal, *cbMonthlyKind;
  // Shown with a day of 29 to 31: months without it are skipped.
  QLabel *lbMonthlyDayHint;
  QSpinBox *seYearlyInterval;
  QRadioButton *rbYearlyDay, *rbYearlyOrdinal;
  QSpinBox *seYearlyDay;
  QComboBox *cbYearlyMonth, *cbYearlyOrdinal, *cbYearlyKind, *cbYearlyOrdinalMonth;
  QLineEdit *deRangeStart, *deRangeEnd;
  QRadioButton *rbNoEnd, *rbEndAfter, *rbEndBy;
  QSpinBox *seOccurrences;
  QLabel *lbUnknown;
  QPushButton *btnOk, *btnCancel, *btnRemove;

protected:
  void keyPressEvent(QKeyEvent *evento) override;

private:
  void Mostrar(const TnSchedulerRecurrence &regra);
  void Ok();
  void Remover();
  TnSchedulerEvent FEvento;
};
