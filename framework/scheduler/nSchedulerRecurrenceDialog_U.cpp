/*
 * Edits the recurrence rule of one appointment in a modal form. The constructor builds four
 * pattern pages switched by radio buttons, plus a range box. Mostrar loads a rule into the
 * widgets, and Regra reads them back into a TnSchedulerRecurrence, throwing EnErro for bad input.
 * Ok applies the rule to the private copy FEvento through AplicarRegra, while Remover turns the
 * copy back into a single appointment. Editar runs the form and copies FEvento back to the caller
 * only after OK or removal.
 */
#include "nSchedulerRecurrenceDialog_U.h"

#include "nDialogos_U.h"
#include "nEditData_U.h"
#include "nExcecoes_U.h"
#include "nFormModal_U.h"
#include "nFuncoes_U.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Indexes 0 to 6 run from Monday to Sunday, matching QDate::dayOfWeek() minus one and the Dias
// array of a rule.
const char *const DIAS[7] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"};
const char *const NOMES_DIAS[7] = {"cbMonday", "cbTuesday", "cbWednesday", "cbThursday",
                                   "cbFriday", "cbSaturday", "cbSunday"};

// The day kinds an ordinal counts, in the order of the kind combos: any day,
// a weekday, a weekend day, then Monday to Sunday.
const char *const MASCARAS_TIPO[3] = {"1111111", "1111100", "0000011"};

// Kinds 0 to 2 copy a mask from the table, and kinds 3 to 9 set one day, e.g. kind 4 sets only
// Tuesday. Any other kind gives no day.
std::array<bool, 7> mascaraDoTipo(int tipo) {
  std::array<bool, 7> dias{};
  if (tipo >= 0 && tipo < 3) {
    for (int i = 0; i < 7; ++i)
      dias[i] = MASCARAS_TIPO[tipo][i] == '1';
  } else if (tipo >= 3 && tipo < 10) {
    dias[tipo - 3] = true;
  }
  return dias;
}

int tipoDaMascara(const std::array<bool, 7> &dias) {
  // The first kind whose mask matches wins: Saturday with Sunday gives 2, and Saturday alone gives
  // 8. A mask no kind produces, such as Monday with Wednesday, falls back to 0, any day.
  for (int t = 0; t < 10; ++t)
    if (mascaraDoTipo(t) == dias)
      return t;
  return 0;
}

QComboBox *comboOrdinal(QWidget *pai, const QString &nome) {
  auto *c = new QComboBox(pai);
  c->setObjectName(nome);
  // The combo index plus one is the rule's ordinal, so "último(a)" is ordinal 5.
  c->addItems({QStringLiteral("primeiro(a)"), QStringLiteral("segundo(a)"), QStringLiteral("terceiro(a)"),
               QStringLiteral("quarto(a)"), QStringLiteral("último(a)")});
  return c;
}

QComboBox *comboTipo(QWidget *pai, const QString &nome) {
  auto *c = new QComboBox(pai);
  c->setObjectName(nome);
  c->addItems({QStringLiteral("dia"), QStringLiteral("dia útil"), QStringLiteral("dia de fim de semana"),
               QStringLiteral("segunda-feira"), QStringLiteral("terça-feira"), QStringLiteral("quarta-feira"),
               QStringLiteral("quinta-feira"), QStringLiteral("sexta-feira"), QStringLiteral("sábado"),
               QStringLiteral("domingo")});
  return c;
}

QComboBox *comboMes(QWidget *pai, const QString &nome) {
  auto *c = new QComboBox(pai);
  c->setObjectName(nome);
  for (int m = 1; m <= 12; ++m)
    c->addItem(FormatDateTime(QStringLiteral("mmmm"), QDate(2000, m, 1)));
  return c;
}

QSpinBox *spin(QWidget *pai, const QString &nome, int minimo, int maximo) {
  auto *s = new QSpinBox(pai);
  s->setObjectName(nome);
  s->setRange(minimo, maximo);
  return s;
}

QRadioButton *radio(QWidget *pai, const QString &nome, const QString &texto) {
  auto *r = new QRadioButton(texto, pai);
  r->setObjectName(nome);
  return r;
}

QLabel *rotulo(QWidget *pai, const QString &texto) { return new QLabel(texto, pai); }

// A row of widgets, left-aligned.
QHBoxLayout *linha(std::initializer_list<QWidget *> widgets) {
  auto *l = new QHBoxLayout;
  for (QWidget *w : widgets)
    l->addWidget(w);
  l->addStretch(1);
  return l;
}

} // namespace

// Throws EnErro with the given message for text that nLerData does not read as a valid date; Ok
// catches it and shows the message.
QDate nDataDigitada(const QLineEdit *edit, const QString &mensagem) {
  const QDate d = nLerData(edit->text());
  if (!d.isValid())
    throw EnErro(mensagem);
  return d;
}

// The form works on its own copy, FEvento; the caller's appointment changes only through Editar.
TnSchedulerRecurrenceDialog::TnSchedulerRecurrenceDialog(const TnSchedulerEvent &evento, QWidget *parent)
    : QWidget(parent), FEvento(evento) {
  setObjectName(QStringLiteral("TnSchedulerRecurrenceDialog"));
  setWindowTitle(QStringLiteral("Recorrência"));
  auto *raiz = new QVBoxLayout(this);

  lbUnknown = new QLabel(QStringLiteral("A recorrência gravada deste compromisso não é reconhecida. Ela só será "
                                        "substituída se você confirmar uma nova regra."),
                         this);
  lbUnknown->setObjectName(QStringLiteral("lbUnknown"));
  lbUnknown->setWordWrap(true);
  raiz->addWidget(lbUnknown);

  // The pattern: its kind at the left, the kind's page at the right.
  auto *grpPadrao = new QGroupBox(QStringLiteral("Padrão de recorrência"), this);
  auto *layPadrao = new QHBoxLayout(grpPadrao);
  auto *tipos = new QVBoxLayout;
  // Radio buttons are exclusive within their parent widget, so the kind radios, each page's radios
  // and the range radios make separate choices.
  rbDaily = radio(grpPadrao, QStringLiteral("rbDaily"), QStringLiteral("Diária"));
  rbWeekly = radio(grpPadrao, QStringLiteral("rbWeekly"), QStringLiteral("Semanal"));
  rbMonthly = radio(grpPadrao, QStringLiteral("rbMonthly"), QStringLiteral("Mensal"));
  rbYearly = radio(grpPadrao, QStringLiteral("rbYearly"), QStringLiteral("Anual"));
  for (QRadioButton *r : {rbDaily, rbWeekly, rbMonthly, rbYearly})
    tipos->addWidget(r);
  tipos->addStretch(1);
  layPadrao->addLayout(tipos);
  // Pages are added in the order of the kind radios' IDs, 0 to 3, because the button group
  // switches pages by ID.
  pgPattern = new QStackedWidget(grpPadrao);
  pgPattern->setObjectName(QStringLiteral("pgPattern"));
  layPadrao->addWidget(pgPattern, 1);

  // Daily.
  auto *pgDiaria = new QWidget(pgPattern);
  {
    auto *l = new QVBoxLayout(pgDiaria);
    rbDailyEvery = radio(pgDiaria, QStringLiteral("rbDailyEvery"), QStringLiteral("A cada"));
    seDailyInterval = spin(pgDiaria, QStringLiteral("seDailyInterval"), 1, 999);
    rbDailyWeekday = radio(pgDiaria, QStringLiteral("rbDailyWeekday"), QStringLiteral("Todos os dias úteis"));
    l->addLayout(linha({rbDailyEvery, seDailyInterval, rotulo(pgDiaria, QStringLiteral("dia(s)"))}));
    l->addLayout(linha({rbDailyWeekday}));
    l->addStretch(1);
  }
  // Weekly.
  auto *pgSemanal = new QWidget(pgPattern);
  {
    auto *l = new QVBoxLayout(pgSemanal);
    seWeeklyInterval = spin(pgSemanal, QStringLiteral("seWeeklyInterval"), 1, 999);
    l->addLayout(linha({rotulo(pgSemanal, QStringLiteral("A cada")), seWeeklyInterval,
                        rotulo(pgSemanal, QStringLiteral("semana(s) em:"))}));
    auto *grade = new QGridLayout;
    for (int i = 0; i < 7; ++i) {
      cbDays[i] = new QCheckBox(QString::fromUtf8(DIAS[i]), pgSemanal);
      cbDays[i]->setObjectName(QString::fromLatin1(NOMES_DIAS[i]));
      // Four columns: Monday to Thursday on the first row, Friday to Sunday on the second.
      grade->addWidget(cbDays[i], i / 4, i % 4);
    }
    l->addLayout(grade);
    l->addStretch(1);
  }
  // Monthly.
  auto *pgMensal = new QWidget(pgPattern);
  {
    auto *l = new QVBoxLayout(pgMensal);
    rbMonthlyDay = radio(pgMensal, QStringLiteral("rbMonthlyDay"), QStringLiteral("Dia"));
    seMonthlyDay = spin(pgMensal, QStringLiteral("seMonthlyDay"), 1, 31);
    seMonthlyInterval = spin(pgMensal, QStringLiteral("seMonthlyInterval"), 1, 999);
    l->addLayout(linha({rbMonthlyDay, seMonthlyDay, rotulo(pgMensal, QStringLiteral("de cada")), seMonthlyInterval,
                        rotulo(pgMensal, QStringLiteral("mês(es)"))}));
    rbMonthlyOrdinal = radio(pgMensal, QStringLiteral("rbMonthlyOrdinal"), QStringLiteral("No(a)"));
    cbMonthlyOrdinal = comboOrdinal(pgMensal, QStringLiteral("cbMonthlyOrdinal"));
    cbMonthlyKind = comboTipo(pgMensal, QStringLiteral("cbMonthlyKind"));
    seMonthlyOrdinalInterval = spin(pgMensal, QStringLiteral("seMonthlyOrdinalInterval"), 1, 999);
    l->addLayout(linha({rbMonthlyOrdinal, cbMonthlyOrdinal, cbMonthlyKind, rotulo(pgMensal, QStringLiteral("de cada")),
                        seMonthlyOrdinalInterval, rotulo(pgMensal, QStringLiteral("mês(es)"))}));
    // A day a month may lack: those months have no occurrence.
    lbMonthlyDayHint = new QLabel(
        QStringLiteral("Meses sem este dia são pulados; para o fim de cada mês use o último dia"), pgMensal);
    lbMonthlyDayHint->setObjectName(QStringLiteral("lbMonthlyDayHint"));
    lbMonthlyDayHint->setWordWrap(true);
    l->addWidget(lbMonthlyDayHint);
    l->addStretch(1);
  }
  // Yearly.
  auto *pgAnual = new QWidget(pgPattern);
  {
    auto *l = new QVBoxLayout(pgAnual);
    seYearlyInterval = spin(pgAnual, QStringLiteral("seYearlyInterval"), 1, 999);
    l->addLayout(linha({rotulo(pgAnual, QStringLiteral("A cada")), seYearlyInterval,
                        rotulo(pgAnual, QStringLiteral("ano(s)"))}));
    rbYearlyDay = radio(pgAnual, QStringLiteral("rbYearlyDay"), QStringLiteral("Em"));
    seYearlyDay = spin(pgAnual, QStringLiteral("seYearlyDay"), 1, 31);
    cbYearlyMonth = comboMes(pgAnual, QStringLiteral("cbYearlyMonth"));
    l->addLayout(linha({rbYearlyDay, seYearlyDay, rotulo(pgAnual, QStringLiteral("de")), cbYearlyMonth}));
    rbYearlyOrdinal = radio(pgAnual, QStringLiteral("rbYearlyOrdinal"), QStringLiteral("No(a)"));
    cbYearlyOrdinal = comboOrdinal(pgAnual, QStringLiteral("cbYearlyOrdinal"));
    cbYearlyKind = comboTipo(pgAnual, QStringLiteral("cbYearlyKind"));
    cbYearlyOrdinalMonth = comboMes(pgAnual, QStringLiteral("cbYearlyOrdinalMonth"));
    l->addLayout(linha({rbYearlyOrdinal, cbYearlyOrdinal, cbYearlyKind, rotulo(pgAnual, QStringLiteral("de")),
                        cbYearlyOrdinalMonth}));
    l->addStretch(1);
  }
  for (QWidget *p : {pgDiaria, pgSemanal, pgMensal, pgAnual})
    pgPattern->addWidget(p);
  auto *grpTipo = new QButtonGroup(this);
  int indice = 0;
  for (QRadioButton *r : {rbDaily, rbWeekly, rbMonthly, rbYearly})
    grpTipo->addButton(r, indice++);
  // Only the button being checked switches the page; the button being unchecked also emits, with
  // marcado false.
  connect(grpTipo, &QButtonGroup::idToggled, this, [this](int id, bool marcado) {
    if (marcado)
      pgPattern->setCurrentIndex(id);
  });
  raiz->addWidget(grpPadrao);

  // The range.
  auto *grpIntervalo = new QGroupBox(QStringLiteral("Intervalo da recorrência"), this);
  {
    auto *l = new QGridLayout(grpIntervalo);
    deRangeStart = new QLineEdit(grpIntervalo);
    deRangeStart->setObjectName(QStringLiteral("deRangeStart"));
    nConfigurarEditData(deRangeStart);
    l->addWidget(rotulo(grpIntervalo, QStringLiteral("Início:")), 0, 0);
    l->addLayout(linha({deRangeStart, nCriarBotaoCalendario(deRangeStart)}), 0, 1);
    rbNoEnd = radio(grpIntervalo, QStringLiteral("rbNoEnd"), QStringLiteral("Sem data de término"));
    rbEndAfter = radio(grpIntervalo, QStringLiteral("rbEndAfter"), QStringLiteral("Terminar após"));
    seOccurrences = spin(grpIntervalo, QStringLiteral("seOccurrences"), 1, 9999);
    rbEndBy = radio(grpIntervalo, QStringLiteral("rbEndBy"), QStringLiteral("Terminar em"));
    deRangeEnd = new QLineEdit(grpIntervalo);
    deRangeEnd->setObjectName(QStringLiteral("deRangeEnd"));
    nConfigurarEditData(deRangeEnd);
    l->addWidget(rbNoEnd, 0, 2);
    l->addLayout(linha({rbEndAfter, seOccurrences, rotulo(grpIntervalo, QStringLiteral("ocorrências"))}), 1, 2);
    l->addLayout(linha({rbEndBy, deRangeEnd, nCriarBotaoCalendario(deRangeEnd)}), 2, 2);
  }
  raiz->addWidget(grpIntervalo);

  btnOk = new QPushButton(QStringLiteral("OK"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Cancelar"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnRemove = new QPushButton(QStringLiteral("Remover recorrência"), this);
  btnRemove->setObjectName(QStringLiteral("btnRemove"));
  auto *botoes = new QHBoxLayout;
  botoes->addStretch(1);
  botoes->addWidget(btnOk);
  botoes->addWidget(btnCancel);
  botoes->addWidget(btnRemove);
  raiz->addLayout(botoes);
  connect(btnOk, &QPushButton::clicked, this, &TnSchedulerRecurrenceDialog::Ok);
  // Cancel closes the form without touching FEvento.
  connect(btnCancel, &QPushButton::clicked, this, [this] { nDefinirModalResult(this, nrsCancelar); });
  connect(btnRemove, &QPushButton::clicked, this, &TnSchedulerRecurrenceDialog::Remover);

  // Days 29 to 31 are missing from some months, e.g. day 30 never falls in February.
  auto dicaDia = [this] { lbMonthlyDayHint->setVisible(rbMonthlyDay->isChecked() && seMonthlyDay->value() >= 29); };
  connect(seMonthlyDay, &QSpinBox::valueChanged, this, dicaDia);
  connect(rbMonthlyDay, &QRadioButton::toggled, this, dicaDia);

  // Only a stored pattern can have its recurrence removed. Any other appointment, or a pattern
  // with an unknown rule, starts from a weekly rule on its start's weekday: a Wednesday start sets
  // Dias[2].
  const bool padrao = evento.Tipo == ntePadraoSerie;
  const TnSchedulerRecurrence regra = evento.Recorrencia();
  lbUnknown->setVisible(padrao && !regra.Conhecida());
  btnRemove->setEnabled(padrao);
  if (padrao && regra.Conhecida()) {
    Mostrar(regra);
  } else {
    // A weekly rule on the start's weekday, without end.
    const QDate d = evento.Inicio.isValid() ? evento.Inicio.date() : QDate::currentDate();
    TnSchedulerRecurrence nova;
    nova.Frequencia = TnFrequenciaRecorrencia::Semanal;
    nova.Dias[d.dayOfWeek() - 1] = true;
    Mostrar(nova);
  }
  // Called once more because the signals fire only when a value or check state changes, which
  // Mostrar may not cause.
  dicaDia();
}

TnSchedulerRecurrenceDialog::~TnSchedulerRecurrenceDialog() = default;

void TnSchedulerRecurrenceDialog::Mostrar(const TnSchedulerRecurrence &r) {
  // An appointment without a valid start uses today's date for every default.
  const QDate d = FEvento.Inicio.isValid() ? FEvento.Inicio.date() : QDate::currentDate();
  // Every page starts from the start date, then the rule's own page takes
  // the rule.
  const int ordinalDoDia = std::min((d.day() - 1) / 7 + 1, 4);
  // The kind combo's weekday entries start at index 3, so Monday (dayOfWeek 1) gives 3 and Sunday
  // gives 9.
  const int tipoDoDia = 3 + d.dayOfWeek() - 1;
  rbDailyEvery->setChecked(true);
  seDailyInterval->setValue(1);
  seWeeklyInterval->setValue(1);
  for (int i = 0; i < 7; ++i)
    cbDays[i]->setChecked(i == d.dayOfWeek() - 1);
  rbMonthlyDay->setChecked(true);
  seMonthlyDay->setValue(d.day());
  seMonthlyInterval->setValue(1);
  seMonthlyOrdinalInterval->setValue(1);
  cbMonthlyOrdinal->setCurrentIndex(ordinalDoDia - 1);
  cbMonthlyKind->setCurrentIndex(tipoDoDia);
  seYearlyInterval->setValue(1);
  rbYearlyDay->setChecked(true);
  seYearlyDay->setValue(d.day());
  cbYearlyMonth->setCurrentIndex(d.month() - 1);
  cbYearlyOrdinal->setCurrentIndex(ordinalDoDia - 1);
  cbYearlyKind->setCurrentIndex(tipoDoDia);
  cbYearlyOrdinalMonth->setCurrentIndex(d.month() - 1);

  switch (r.Frequencia) {
  case TnFrequenciaRecorrencia::Diaria:
    rbDaily->setChecked(true);
    seDailyInterval->setValue(r.Intervalo);
    break;
  case TnFrequenciaRecorrencia::DiasUteis:
    rbDaily->setChecked(true);
    rbDailyWeekday->setChecked(true);
    break;
  case TnFrequenciaRecorrencia::Semanal:
    rbWeekly->setChecked(true);
    seWeeklyInterval->setValue(r.Intervalo);
    for (int i = 0; i < 7; ++i)
      cbDays[i]->setChecked(r.Dias[i]);
    break;
  case TnFrequenciaRecorrencia::Mensal:
    rbMonthly->setChecked(true);
    // A DiaMes above zero marks the day-of-month form; otherwise the rule uses an ordinal and a
    // day mask. The reset above has already checked the day radio.
    if (r.DiaMes > 0) {
      seMonthlyDay->setValue(r.DiaMes);
      seMonthlyInterval->setValue(r.Intervalo);
    } else {
      rbMonthlyOrdinal->setChecked(true);
      cbMonthlyOrdinal->setCurrentIndex(r.Ordinal - 1);
      cbMonthlyKind->setCurrentIndex(tipoDaMascara(r.Dias));
      seMonthlyOrdinalInterval->setValue(r.Intervalo);
    }
    break;
  case TnFrequenciaRecorrencia::Anual:
    rbYearly->setChecked(true);
    seYearlyInterval->setValue(r.Intervalo);
    if (r.DiaMes > 0) {
      seYearlyDay->setValue(r.DiaMes);
      cbYearlyMonth->setCurrentIndex(r.Mes - 1);
    } else {
      rbYearlyOrdinal->setChecked(true);
      cbYearlyOrdinal->setCurrentIndex(r.Ordinal - 1);
      cbYearlyKind->setCurrentIndex(tipoDaMascara(r.Dias));
      cbYearlyOrdinalMonth->setCurrentIndex(r.Mes - 1);
    }
    break;
  }
  // Pages: daily (with every weekday), weekly, monthly, yearly.
  const int frequencia = static_cast<int>(r.Frequencia);
  // Values 0 and 1 share the daily page, and each later value maps one page lower. The page is set
  // directly because checking a radio that is already checked emits no toggle.
  pgPattern->setCurrentIndex(frequencia <= 1 ? 0 : frequencia - 1);

  // The range start always shows the appointment's start date, not a date taken from the rule.
  deRangeStart->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
  // When the rule has no count, the count choice defaults to 10; when it has no end date, the end
  // field defaults to the start date.
  seOccurrences->setValue(r.Fim == TnFimRecorrencia::Contagem ? r.Contagem : 10);
  deRangeEnd->setText((r.Fim == TnFimRecorrencia::Data ? r.Ate : d).toString(QStringLiteral("dd/MM/yyyy")));
  switch (r.Fim) {
  case TnFimRecorrencia::Nenhum:
    rbNoEnd->setChecked(true);
    break;
  case TnFimRecorrencia::Contagem:
    rbEndAfter->setChecked(true);
    break;
  case TnFimRecorrencia::Data:
    rbEndBy->setChecked(true);
    break;
  }
}

QDate TnSchedulerRecurrenceDialog::InicioIntervalo() const {
  return nDataDigitada(deRangeStart, QStringLiteral("Informe uma data de início válida."));
}

// Reads only the page of the checked kind; when none of the first three kind radios is checked,
// the yearly page is read. Throws EnErro for an invalid start or end date, a weekly rule with no
// day, an end before the start, or a rule that Valida rejects.
TnSchedulerRecurrence TnSchedulerRecurrenceDialog::Regra() const {
  TnSchedulerRecurrence r;
  const QDate inicio = InicioIntervalo();
  if (rbDaily->isChecked()) {
    if (rbDailyWeekday->isChecked()) {
      r.Frequencia = TnFrequenciaRecorrencia::DiasUteis;
      // Weekdays only: the mask of kind 1, Monday to Friday.
      r.Dias = mascaraDoTipo(1);
    } else {
      r.Frequencia = TnFrequenciaRecorrencia::Diaria;
      r.Intervalo = seDailyInterval->value();
    }
  } else if (rbWeekly->isChecked()) {
    r.Frequencia = TnFrequenciaRecorrencia::Semanal;
    r.Intervalo = seWeeklyInterval->value();
    bool algum = false;
    for (int i = 0; i < 7; ++i) {
      r.Dias[i] = cbDays[i]->isChecked();
      algum = algum || r.Dias[i];
    }
    if (!algum)
      throw EnErro(QStringLiteral("Marque ao menos um dia da semana."));
  } else if (rbMonthly->isChecked()) {
    r.Frequencia = TnFrequenciaRecorrencia::Mensal;
    if (rbMonthlyOrdinal->isChecked()) {
      r.Intervalo = seMonthlyOrdinalInterval->value();
      r.Ordinal = cbMonthlyOrdinal->currentIndex() + 1;
      r.Dias = mascaraDoTipo(cbMonthlyKind->currentIndex());
    } else {
      r.Intervalo = seMonthlyInterval->value();
      r.DiaMes = seMonthlyDay->value();
    }
  } else {
    r.Frequencia = TnFrequenciaRecorrencia::Anual;
    r.Intervalo = seYearlyInterval->value();
    if (rbYearlyOrdinal->isChecked()) {
      r.Ordinal = cbYearlyOrdinal->currentIndex() + 1;
      r.Dias = mascaraDoTipo(cbYearlyKind->currentIndex());
      r.Mes = cbYearlyOrdinalMonth->currentIndex() + 1;
    } else {
      r.DiaMes = seYearlyDay->value();
      r.Mes = cbYearlyMonth->currentIndex() + 1;
    }
  }
  // With neither end radio checked, Fim keeps its value from the default-constructed rule.
  if (rbEndAfter->isChecked()) {
    r.Fim = TnFimRecorrencia::Contagem;
    r.Contagem = seOccurrences->value();
  } else if (rbEndBy->isChecked()) {
    r.Fim = TnFimRecorrencia::Data;
    r.Ate = nDataDigitada(deRangeEnd, QStringLiteral("Informe uma data de término válida."));
    // An end on the start date itself is accepted.
    if (r.Ate < inicio)
      throw EnErro(QStringLiteral("A data de término deve ser igual ou posterior à data de início."));
  }
  if (!r.Valida())
    throw EnErro(QStringLiteral("A recorrência escolhida não é válida."));
  return r;
}

void TnSchedulerRecurrenceDialog::AplicarRegra(TnSchedulerEvent &e, const TnSchedulerRecurrence &regra,
                                               const QDate &inicio) {
  // Without a valid start, the range start at 00:00 UTC is used. An invalid end, or one before the
  // start, gives a zero duration.
  QDateTime de = e.Inicio.isValid() ? e.Inicio : QDateTime(inicio, QTime(0, 0), Qt::UTC);
  const QDateTime fim = e.Fim.isValid() && e.Fim >= de ? e.Fim : de;
  // The duration as wall-clock time, kept when the start moves.
  const qint64 duracao = QDateTime(de.date(), de.time(), Qt::UTC).msecsTo(QDateTime(fim.date(), fim.time(), Qt::UTC));
  de.setDate(inicio);
  QDateTime ate = QDateTime(de.date(), de.time(), Qt::UTC).addMSecs(duracao);
  // The end takes the start's time spec back, so both are read in the same zone.
  ate = QDateTime(ate.date(), ate.time(), de.timeSpec());
  QDateTime primeiroInicio, primeiroFim;
  // The pattern stores the times the calculator gives for occurrence 0 from the moved start, which
  // need not fall on the range start date.
  if (!TnCalculadoraOcorrencias(de, ate, regra).Ocorrencia(0, primeiroInicio, primeiroFim))
    throw EnErro(QStringLiteral("A recorrência escolhida não tem nenhuma ocorrência a partir da data de início."));
  e.Tipo = ntePadraoSerie;
  e.InfoRecorrencia = regra.Texto();
  // A pattern carries no occurrence index.
  e.IndiceRecorrencia = -1;
  e.Inicio = primeiroInicio;
  e.Fim = primeiroFim;
}

// Only the type, rule text and index are reset; the start, end and other values stay, so the
// pattern becomes a single appointment at its own times.
void TnSchedulerRecurrenceDialog::RemoverRecorrencia(TnSchedulerEvent &e) {
  e.Tipo = ntePadrao;
  e.InfoRecorrencia.clear();
  e.IndiceRecorrencia = -1;
}

void TnSchedulerRecurrenceDialog::Ok() {
  try {
    // Any std::exception from reading or applying the rule is shown and keeps the form open, with
    // FEvento unchanged because AplicarRegra throws before it writes.
    AplicarRegra(FEvento, Regra(), InicioIntervalo());
  } catch (const std::exception &erro) {
    nMostrarExcecao(erro);
    return;
  }
  nDefinirModalResult(this, nrsOk);
}

void TnSchedulerRecurrenceDialog::Remover() {
  RemoverRecorrencia(FEvento);
  nDefinirModalResult(this, nrsRemoverRecorrencia);
}

void TnSchedulerRecurrenceDialog::keyPressEvent(QKeyEvent *evento) {
  // Escape without modifiers cancels like the Cancel button; other keys, including Escape with
  // modifiers, get the default handling.
  if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
    evento->accept();
    nDefinirModalResult(this, nrsCancelar);
    return;
  }
  QWidget::keyPressEvent(evento);
}

// The form lives on the stack for the modal run. The caller's appointment is replaced only after
// OK or removal, and the returned code tells the caller which one happened.
int TnSchedulerRecurrenceDialog::Editar(TnSchedulerEvent &evento, QWidget *parent) {
  TnSchedulerRecurrenceDialog dlg(evento, parent);
  const int r = nShowModal(&dlg);
  if (r == nrsOk || r == nrsRemoverRecorrencia)
    evento = dlg.Evento();
  return r;
}
