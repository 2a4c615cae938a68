/*
 * Builds the standard appointment editor, a parentless form of five stacked panels, and keeps the
 * process-wide choice of which editor class opens appointments. Definir stores the appointment
 * twice: FEvento is edited and FOriginal is kept for comparison. Executar fills the controls
 * through InitializeControls and runs the form modally. Ok validates the typed values, writes
 * every control into FEvento, asks before a changed series pattern drops stored exceptions, and
 * posts under an update guard of the storage. FIniciando is raised while the code itself fills
 * controls, so those changes do not count as the user's. AbrirEditorEvento creates the editor
 * through the class held in a never-freed state that stacks registrations.
 */
#include "nSchedulerEventEditorForm_U.h"

#include "nDialogos_U.h"
#include "nEditData_U.h"
#include "nExcecoes_U.h"
#include "nFormModal_U.h"
#include "nFuncoes_U.h"
#include "nSchedulerDBStorage_U.h"
#include "nSchedulerLabels_U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// Formats used only for display by MostrarHorario; typed text is read back through nDataDigitada
// and ConverteHoraDigitadaEmMinuto instead.
const QString FORMATO_DATA = QStringLiteral("dd/MM/yyyy");
const QString FORMATO_HORA = QStringLiteral("HH:mm");

// Each panel owns its own grid layout, and Grade later finds it again through layout(), so a panel
// not built here would give Grade a null grid.
QFrame *painel(QWidget *pai, const QString &nome) {
  auto *p = new QFrame(pai);
  p->setObjectName(nome);
  auto *grade = new QGridLayout(p);
  grade->setContentsMargins(6, 4, 6, 4);
  return p;
}

QLabel *rotulo(QWidget *pai, const QString &texto, QWidget *controle) {
  auto *l = new QLabel(texto, pai);
  l->setBuddy(controle);
  return l;
}

// The validator only limits the text to at most five digits or colons, so "99:99" can still be
// typed; the range is checked when lerHora reads the edit. The width fits "00:000" plus a margin.
QLineEdit *editHora(QWidget *pai, const QString &nome) {
  auto *e = new QLineEdit(pai);
  e->setObjectName(nome);
  e->setMaxLength(5);
  e->setPlaceholderText(QStringLiteral("hh:mm"));
  static const QRegularExpression permitido(QStringLiteral("[0-9:]{0,5}"));
  e->setValidator(new QRegularExpressionValidator(permitido, e));
  e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00:000")) + 16);
  return e;
}

// Accepts only 0 to 1439 minutes: for example 570 becomes 09:30, while 1440, a negative value or
// an empty optional (text that failed to convert) throws EnErro with the given message.
QTime lerHora(const QLineEdit *edit, const QString &mensagem) {
  const std::optional<qint64> minutos = ConverteHoraDigitadaEmMinuto(edit->text());
  if (!minutos || *minutos < 0 || *minutos >= 24 * 60)
    throw EnErro(mensagem);
  return QTime(int(*minutos / 60), int(*minutos % 60));
}

} // namespace

// Panels go top to bottom in the order caption, time, reminder, message, buttons. Only the message
// panel gets stretch factor 1, so it takes any extra height.
TnSchedulerEventEditorForm::TnSchedulerEventEditorForm(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TnSchedulerEventEditorForm"));
  setWindowTitle(QStringLiteral("Compromisso"));
  auto *raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(4, 4, 4, 4);
  raiz->setSpacing(2);

  // Subject, location and label.
  pnlCaption = painel(this, QStringLiteral("pnlCaption"));
  {
    QGridLayout *g = Grade(pnlCaption);
    teSubject = new QLineEdit(pnlCaption);
    teSubject->setObjectName(QStringLiteral("teSubject"));
    teLocation = new QLineEdit(pnlCaption);
    teLocation->setObjectName(QStringLiteral("teLocation"));
    icbLabel = new QComboBox(pnlCaption);
    icbLabel->setObjectName(QStringLiteral("icbLabel"));
    lbLabel = rotulo(pnlCaption, QStringLiteral("Marcador:"), icbLabel);
    lbLabel->setObjectName(QStringLiteral("lbLabel"));
    g->addWidget(rotulo(pnlCaption, QStringLiteral("Assunto:"), teSubject), 0, 0);
    g->addWidget(teSubject, 0, 1, 1, 3);
    g->addWidget(rotulo(pnlCaption, QStringLiteral("Local:"), teLocation), 1, 0);
    g->addWidget(teLocation, 1, 1);
    g->addWidget(lbLabel, 1, 2);
    g->addWidget(icbLabel, 1, 3);
    g->setColumnStretch(1, 1);
  }
  raiz->addWidget(pnlCaption);

  // Start, finish, all day.
  pnlTime = painel(this, QStringLiteral("pnlTime"));
  {
    QGridLayout *g = Grade(pnlTime);
    // Date edits are plain line edits set up by nConfigurarEditData and read back with
    // nDataDigitada.
    auto data = [this](const QString &nome) {
      auto *e = new QLineEdit(pnlTime);
      e->setObjectName(nome);
      nConfigurarEditData(e);
      return e;
    };
    deStart = data(QStringLiteral("deStart"));
    deEnd = data(QStringLiteral("deEnd"));
    teStart = editHora(pnlTime, QStringLiteral("teStart"));
    teEnd = editHora(pnlTime, QStringLiteral("teEnd"));
    cbAllDayEvent = new QCheckBox(QStringLiteral("Dia inteiro"), pnlTime);
    cbAllDayEvent->setObjectName(QStringLiteral("cbAllDayEvent"));
    int linha = 0;
    // Rows 0 and 1 each get a label, then the date edit, its calendar button and the time edit.
    // The calendar callback calls OnChanged directly, so a date picked there always marks the form
    // modified.
    for (auto [texto, de, te] : {std::tuple{QStringLiteral("Início:"), deStart, teStart},
                                 std::tuple{QStringLiteral("Término:"), deEnd, teEnd}}) {
      g->addWidget(rotulo(pnlTime, texto, de), linha, 0);
      auto *l = new QHBoxLayout;
      l->addWidget(de);
      l->addWidget(nCriarBotaoCalendario(de, [this] { OnChanged(); }));
      l->addWidget(te);
      l->addStretch(1);
      g->addLayout(l, linha, 1);
      ++linha;
    }
    g->addWidget(cbAllDayEvent, 0, 2);
    g->setColumnStretch(1, 1);
  }
  raiz->addWidget(pnlTime);

  // Reminder and "show time as".
  pnlReminder = painel(this, QStringLiteral("pnlReminder"));
  {
    QGridLayout *g = Grade(pnlReminder);
    cbReminder = new QCheckBox(QStringLiteral("Lembrete"), pnlReminder);
    cbReminder->setObjectName(QStringLiteral("cbReminder"));
    icbShowTimeAs = new QComboBox(pnlReminder);
    icbShowTimeAs->setObjectName(QStringLiteral("icbShowTimeAs"));
    // In the order of the stored states.
    icbShowTimeAs->addItems(nLegendasEstado());
    g->addWidget(cbReminder, 0, 0);
    g->addWidget(rotulo(pnlReminder, QStringLiteral("Mostrar como:"), icbShowTimeAs), 0, 1, Qt::AlignRight);
    g->addWidget(icbShowTimeAs, 0, 2);
    g->setColumnStretch(1, 1);
  }
  raiz->addWidget(pnlReminder);

  // Message.
  pnlMessage = painel(this, QStringLiteral("pnlMessage"));
  {
    QGridLayout *g = Grade(pnlMessage);
    meMessage = new QPlainTextEdit(pnlMessage);
    meMessage->setObjectName(QStringLiteral("meMessage"));
    // Tab moves focus onward instead of inserting a tab character into the message.
    meMessage->setTabChangesFocus(true);
    Bevel1 = new QFrame(pnlMessage);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    g->addWidget(meMessage, 0, 0);
    g->addWidget(Bevel1, 1, 0);
  }
  raiz->addWidget(pnlMessage, 1);

  pnlButtons = painel(this, QStringLiteral("pnlButtons"));
  {
    QGridLayout *g = Grade(pnlButtons);
    btnRecurrence = new QPushButton(QStringLiteral("Recorrência..."), pnlButtons);
    btnRecurrence->setObjectName(QStringLiteral("btnRecurrence"));
    btnOk = new QPushButton(QStringLiteral("OK"), pnlButtons);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // As the default button, OK is triggered by Enter in most controls of the form.
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancelar"), pnlButtons);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    g->addWidget(btnRecurrence, 0, 0);
    g->setColumnStretch(1, 1);
    g->addWidget(btnOk, 0, 2);
    g->addWidget(btnCancel, 0, 3);
  }
  raiz->addWidget(pnlButtons);

  // Every control reports its changes.
  auto mudou = [this] {
    if (!FIniciando)
      OnChanged();
  };
  for (QLineEdit *e : {teSubject, teLocation, deStart, teStart, deEnd, teEnd})
    connect(e, &QLineEdit::textEdited, this, mudou);
  connect(meMessage, &QPlainTextEdit::textChanged, this, mudou);
  connect(cbReminder, &QCheckBox::toggled, this, mudou);
  connect(icbShowTimeAs, &QComboBox::currentIndexChanged, this, mudou);
  // FLabelEscolhido records that the user touched the label combo. UpdateEventValuesFromControls
  // needs it to tell a deliberate "(Nenhum)" from one shown for a colour the list lacks.
  connect(icbLabel, &QComboBox::currentIndexChanged, this, [this, mudou] {
    if (!FIniciando)
      FLabelEscolhido = true;
    mudou();
  });
  // The time edits are shown or hidden on every toggle, including those made while filling. Only
  // the change report is suppressed then.
  connect(cbAllDayEvent, &QCheckBox::toggled, this, [this, mudou] {
    AtualizarDiaInteiro();
    mudou();
  });
  connect(btnOk, &QPushButton::clicked, this, &TnSchedulerEventEditorForm::Ok);
  connect(btnCancel, &QPushButton::clicked, this, &TnSchedulerEventEditorForm::Cancelar);
  connect(btnRecurrence, &QPushButton::clicked, this, &TnSchedulerEventEditorForm::EditarRecorrencia);
}

TnSchedulerEventEditorForm::~TnSchedulerEventEditorForm() = default;

// Returns nullptr for a null panel or for one whose layout is not a grid.
QGridLayout *TnSchedulerEventEditorForm::Grade(QFrame *p) { return p ? qobject_cast<QGridLayout *>(p->layout()) : nullptr; }

// Only a pointer to the storage is kept, so the storage must outlive the editor. FOriginal stays
// untouched for the label, first-date and exception comparisons made on OK.
void TnSchedulerEventEditorForm::Definir(TnSchedulerDBStorage &storage, const TnSchedulerEvent &evento,
                                         bool soOcorrencia) {
  FStorage = &storage;
  FEvento = evento;
  FOriginal = evento;
  FSoOcorrencia = soOcorrencia;
}

// Walks up from the storage's parent and returns the first QWidget found. A storage never set, or
// one with no widget among its ancestors, gives nullptr.
QWidget *TnSchedulerEventEditorForm::FormDono() const {
  for (QObject *o = FStorage ? FStorage->parent() : nullptr; o; o = o->parent())
    if (auto *w = qobject_cast<QWidget *>(o))
      return w;
  return nullptr;
}

// The guard is created after InitializeControls, so FormDestroy runs if FormShow or the modal loop
// throws, but not if filling the controls throws.
int TnSchedulerEventEditorForm::Executar() {
  if (!FStorage)
    throw EnErro(QStringLiteral("O editor de compromissos foi aberto sem agenda."));
  InitializeControls();
  const auto fim = qScopeGuard([this] { FormDestroy(); });
  FormShow();
  return nShowModal(this);
}

// Combo item 0 is "(Nenhum)", so combo index 3 gives label 2 and index 0 gives -1. An empty combo
// (index -1) gives -2.
int TnSchedulerEventEditorForm::IndiceLabel() const { return icbLabel->currentIndex() - 1; }

void TnSchedulerEventEditorForm::DefinirIndiceLabel(int indice) { icbLabel->setCurrentIndex(indice + 1); }

// The label combo is rebuilt from the shared list on each call. The guard lowers FIniciando even
// on an exception, and both flags are cleared last so the form starts unmodified.
void TnSchedulerEventEditorForm::InitializeControls() {
  FIniciando = true;
  const auto fim = qScopeGuard([this] { FIniciando = false; });
  teSubject->setText(FEvento.Titulo);
  teLocation->setText(FEvento.Local);
  meMessage->setPlainText(FEvento.Mensagem);
  icbLabel->clear();
  icbLabel->addItem(QStringLiteral("(Nenhum)"));
  for (const TnSchedulerLabel &l : nSchedulerLabels().Itens())
    icbLabel->addItem(nIconeDoLabel(l.Cor), l.Legenda);
  // A colour the list lacks shows "(Nenhum)" and is kept unless the user
  // chooses a label.
  DefinirIndiceLabel(nSchedulerLabels().IndiceDaCor(FEvento.LabelCor));
  // A state outside nesLivre..nesAusente leaves the combo unselected (-1), and
  // UpdateEventValuesFromControls then keeps the stored state unchanged.
  icbShowTimeAs->setCurrentIndex(FEvento.Estado >= nesLivre && FEvento.Estado <= nesAusente ? FEvento.Estado : -1);
  cbReminder->setChecked((FEvento.Opcoes & nopLembrete) != 0);
  MostrarHorario();
  // Recurrence can be edited only on a standard appointment or a series pattern, and never while
  // editing a single occurrence.
  btnRecurrence->setEnabled(!FSoOcorrencia && (FEvento.Tipo == ntePadrao || FEvento.Tipo == ntePadraoSerie));
  FLabelEscolhido = false;
  FModificado = false;
}

// An all-day event stored from 10/03 00:00 to 12/03 00:00 shows 10/03 to 11/03. The end date is
// moved back only when it lies after the start date.
void TnSchedulerEventEditorForm::MostrarHorario() {
  const bool diaInteiro = FEvento.DiaInteiro();
  // All day, the finish shown is the last day (the stored finish is 00:00
  // of the day after).
  QDate ultimo = FEvento.Fim.date();
  if (diaInteiro && FEvento.Fim.time() == QTime(0, 0) && FEvento.Fim.date() > FEvento.Inicio.date())
    ultimo = ultimo.addDays(-1);
  // The previous FIniciando is restored instead of being cleared, because this also runs inside
  // InitializeControls, which must stay in its filling state.
  const bool antes = FIniciando;
  FIniciando = true;
  cbAllDayEvent->setChecked(diaInteiro);
  FIniciando = antes;
  deStart->setText(FEvento.Inicio.date().toString(FORMATO_DATA));
  teStart->setText(FEvento.Inicio.time().toString(FORMATO_HORA));
  deEnd->setText(ultimo.toString(FORMATO_DATA));
  teEnd->setText(FEvento.Fim.time().toString(FORMATO_HORA));
  AtualizarDiaInteiro();
}

void TnSchedulerEventEditorForm::AtualizarDiaInteiro() {
  const bool diaInteiro = cbAllDayEvent->isChecked();
  teStart->setVisible(!diaInteiro);
  teEnd->setVisible(!diaInteiro);
}

// The dates are read first and throw when invalid. All day, typed 10/03 to 11/03 becomes 10/03
// 00:00 to 12/03 00:00 UTC, and the hidden time edits are not read, so bad text in them cannot
// block. Otherwise both times are read and the all-day flag is cleared.
void TnSchedulerEventEditorForm::LerHorario(TnSchedulerEvent &e) const {
  const QDate inicio = nDataDigitada(deStart, QStringLiteral("Informe uma data inicial válida."));
  const QDate fim = nDataDigitada(deEnd, QStringLiteral("Informe uma data final válida."));
  if (cbAllDayEvent->isChecked()) {
    e.Inicio = QDateTime(inicio, QTime(0, 0), Qt::UTC);
    e.Fim = QDateTime(fim.addDays(1), QTime(0, 0), Qt::UTC);
    e.Opcoes |= nopDiaInteiro;
    return;
  }
  e.Inicio = QDateTime(inicio, lerHora(teStart, QStringLiteral("Informe uma hora inicial válida.")), Qt::UTC);
  e.Fim = QDateTime(fim, lerHora(teEnd, QStringLiteral("Informe uma hora final válida.")), Qt::UTC);
  e.Opcoes &= ~nopDiaInteiro;
}

// Reads into a copy so a refusal leaves FEvento untouched. All day, first day 10 and last day 10
// give Fim 11 00:00, which is greater than Inicio and accepted, while last day 9 gives Fim equal
// to Inicio and is refused. A timed appointment may end exactly at its start.
void TnSchedulerEventEditorForm::IsValid() {
  TnSchedulerEvent lido = FEvento;
  LerHorario(lido);
  // All day, the last day may be the first (the stored finish is the day
  // after).
  const bool antes = lido.DiaInteiro() ? lido.Fim <= lido.Inicio : lido.Fim < lido.Inicio;
  if (antes)
    throw EnErro(QStringLiteral("A data final deve ser igual ou posterior à data inicial."));
}

void TnSchedulerEventEditorForm::UpdateEventValuesFromControls() {
  FEvento.Titulo = teSubject->text();
  FEvento.Local = teLocation->text();
  FEvento.Mensagem = meMessage->toPlainText();
  // A listed label sets its colour. "(Nenhum)" resets to nLabelCorPadrao only when the user chose
  // it or the original colour was in the list, so an unlisted colour survives untouched.
  const int label = IndiceLabel();
  if (label >= 0 && label < nSchedulerLabels().Quantidade())
    FEvento.LabelCor = nSchedulerLabels().Item(label).Cor;
  else if (label < 0 && (FLabelEscolhido || nSchedulerLabels().IndiceDaCor(FOriginal.LabelCor) >= 0))
    FEvento.LabelCor = nLabelCorPadrao;
  // With no state selected (-1) the stored state is kept.
  if (icbShowTimeAs->currentIndex() >= 0)
    FEvento.Estado = icbShowTimeAs->currentIndex();
  if (cbReminder->isChecked())
    FEvento.Opcoes |= nopLembrete;
  else
    FEvento.Opcoes &= ~nopLembrete;
  // May throw EnErro; Ok's catch shows it and leaves the editor open.
  LerHorario(FEvento);
  // A pattern whose first date was moved starts on the rule's first date
  // from there.
  if (FEvento.Tipo == ntePadraoSerie && FEvento.Inicio.date() != FOriginal.Inicio.date()) {
    const TnSchedulerRecurrence regra = FEvento.Recorrencia();
    if (regra.Conhecida())
      TnSchedulerRecurrenceDialog::AplicarRegra(FEvento, regra, FEvento.Inicio.date());
  }
}

void TnSchedulerEventEditorForm::OnChanged() { FModificado = true; }

void TnSchedulerEventEditorForm::FormShow() { teSubject->setFocus(); }

void TnSchedulerEventEditorForm::FormKeyDown(QKeyEvent *evento) {
  // Only a bare Esc cancels; any other key is ignored so it goes on to the parent widget.
  if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
    evento->accept();
    Cancelar();
    return;
  }
  evento->ignore();
}

void TnSchedulerEventEditorForm::FormDestroy() {}

void TnSchedulerEventEditorForm::keyPressEvent(QKeyEvent *evento) { FormKeyDown(evento); }

// Only a stored pattern (non-null Id) has exceptions to drop. Each exception of the original is
// kept when nExcecaoDescartada judges its recurrence index lost by the change from FOriginal to
// FEvento.
QList<TnSchedulerEvent> TnSchedulerEventEditorForm::ExcecoesDescartadas() const {
  QList<TnSchedulerEvent> descartadas;
  if (FOriginal.Tipo != ntePadraoSerie || FOriginal.Id.isNull())
    return descartadas;
  for (const TnSchedulerEvent &e : FStorage->ExcecoesDe(FOriginal))
    if (nExcecaoDescartada(FOriginal, FEvento, e.IndiceRecorrencia))
      descartadas << e;
  return descartadas;
}

int TnSchedulerEventEditorForm::OutrasExcecoesDescartadas(const TnSchedulerEvent &, const TnSchedulerEvent &) {
  return 0;
}

// Runs only after PostEvent reported success, so a refused pattern drops nothing.
void TnSchedulerEventEditorForm::DescartarExcecoes(const QList<TnSchedulerEvent> &excecoes) {
  FStorage->RemoverExcecoes(excecoes);
}

namespace {
// The question before a change of the pattern drops stored exceptions.
// A new rule or first date drops them all; a new end only those past it,
// and the question names how many.
QString perguntaDescarte(bool todas, int proprias, int outras) {
  // With todas false, own 2 and others 1, the text reads "3 ocorrências … serão descartadas (1 de
  // outro usuário do grupo). Deseja continuar?".
  const int total = proprias + outras;
  // When every exception goes, the storage's own count is not named; only the other users' count
  // is.
  if (todas) {
    if (outras == 0)
      return QStringLiteral("As ocorrências alteradas desta série serão descartadas. Deseja continuar?");
    return (outras == 1 ? QStringLiteral("As ocorrências alteradas desta série serão descartadas, e também 1 "
                                         "ocorrência concluída ou alterada de outros usuários do grupo. ")
                        : QStringLiteral("As ocorrências alteradas desta série serão descartadas, e também %1 "
                                         "ocorrências concluídas ou alteradas de outros usuários do grupo. ")
                              .arg(outras)) +
           QStringLiteral("Deseja continuar?");
  }
  QString texto = total == 1
                      ? QStringLiteral("1 ocorrência concluída ou alterada após o novo término será descartada")
                      : QStringLiteral("%1 ocorrências concluídas ou alteradas após o novo término serão descartadas")
                            .arg(total);
  if (outras > 0)
    texto += outras == 1 ? QStringLiteral(" (1 de outro usuário do grupo)")
                         : QStringLiteral(" (%1 de outros usuários do grupo)").arg(outras);
  return texto + QStringLiteral(". Deseja continuar?");
}
} // namespace

// Order matters: validation first, then FEvento is overwritten from the controls, then the
// question. Answering anything but "Sim" (index 0) returns with the editor open and FEvento
// already updated.
void TnSchedulerEventEditorForm::Ok() {
  bool gravado = false;
  try {
    IsValid();
    UpdateEventValuesFromControls();
    const QList<TnSchedulerEvent> descartadas = ExcecoesDescartadas();
    const int outras =
        FOriginal.Tipo == ntePadraoSerie && !FOriginal.Id.isNull() ? OutrasExcecoesDescartadas(FOriginal, FEvento) : 0;
    if ((!descartadas.isEmpty() || outras > 0) &&
        nMessageDlg(perguntaDescarte(nPosicoesMudam(FOriginal, FEvento), int(descartadas.size()), outras),
                    mtConfirmation, {QStringLiteral("Sim"), QStringLiteral("Não")}, -1, 1) != 0)
      return;
    // PostEvent and the removals both happen while one update guard of the storage is held.
    const TnSchedulerUpdateGuard guarda(*FStorage);
    // The pattern first: a refused pattern removes nothing.
    gravado = FStorage->PostEvent(FEvento);
    if (gravado && !descartadas.isEmpty())
      DescartarExcecoes(descartadas);
  } catch (const std::exception &erro) {
    nMostrarExcecao(erro);
    return;
  }
  // A PostEvent that returns false closes the form with nrsCancelar rather than leaving it open.
  nDefinirModalResult(this, gravado ? nrsOk : nrsCancelar);
}

void TnSchedulerEventEditorForm::Cancelar() { nDefinirModalResult(this, nrsCancelar); }

// Invalid typed dates or times show their message and the dialog does not open. Only nrsOk or
// nrsRemoverRecorrencia adopt the dialog's copy; the time controls are then redrawn and the form
// marked modified.
void TnSchedulerEventEditorForm::EditarRecorrencia() {
  if (!btnRecurrence->isEnabled())
    return;
  // The dialog starts from the dates and times typed.
  TnSchedulerEvent e = FEvento;
  try {
    LerHorario(e);
  } catch (const std::exception &erro) {
    nMostrarExcecao(erro);
    return;
  }
  const int r = TnSchedulerRecurrenceDialog::Editar(e);
  if (r != nrsOk && r != nrsRemoverRecorrencia)
    return;
  FEvento = e;
  MostrarHorario();
  OnChanged();
}

// ---------------------------------------------------------------- editor class

namespace {

TnClasseEditorEvento classePadrao() {
  return nClasseEditorEvento<TnSchedulerEventEditorForm>(QStringLiteral("TnSchedulerEventEditorForm"));
}

// Registros holds live registrations in the order they were made, each remembering the class it
// replaced. Proximo hands out unique ids starting at 1.
struct TnEstadoClasse {
  struct TnEntrada {
    quint64 Id;
    QString Nome;                   // the class it set
    TnClasseEditorEvento Anterior; // the class it replaced
  };
  TnClasseEditorEvento Atual = classePadrao();
  QList<TnEntrada> Registros;
  quint64 Proximo = 1;
};

// Never freed: libraries' registrations may end after this library's
// statics at exit.
TnEstadoClasse &estado() {
  // As a function-local static, the state is built on first use, so registrations from other
  // libraries' static initialisers find it ready whatever the initialisation order.
  static auto *e = new TnEstadoClasse;
  return *e;
}

} // namespace

void SetSchedulerEventEditorClass(const TnClasseEditorEvento &classe) {
  // A class with an empty Criar falls back to the standard one, so Atual can always create an
  // editor.
  estado().Atual = classe.Criar ? classe : classePadrao();
}

TnClasseEditorEvento SchedulerEventEditorClass() { return estado().Atual; }

TnRegistroEditorEvento::TnRegistroEditorEvento(const TnClasseEditorEvento &classe) {
  TnEstadoClasse &e = estado();
  FId = e.Proximo++;
  // The recorded name is the one that will actually be in force, the standard name for an empty
  // class, so the destructor's name check matches.
  e.Registros.append({FId, classe.Criar ? classe.Nome : classePadrao().Nome, e.Atual});
  SetSchedulerEventEditorClass(classe);
}

// With A registered and then B, ending A first passes A's replaced class to B, so ending B later
// restores it. The last entry restores its replaced class only when the class in force still bears
// its name, so a later direct SetSchedulerEventEditorClass is not undone. An unknown id changes
// nothing.
TnRegistroEditorEvento::~TnRegistroEditorEvento() {
  TnEstadoClasse &e = estado();
  for (qsizetype i = 0; i < e.Registros.size(); ++i) {
    if (e.Registros[i].Id != FId)
      continue;
    if (i + 1 < e.Registros.size()) {
      // One set after this: it will put back what this replaced.
      e.Registros[i + 1].Anterior = e.Registros[i].Anterior;
    } else if (e.Atual.Nome == e.Registros[i].Nome) {
      e.Atual = e.Registros[i].Anterior;
    }
    e.Registros.removeAt(i);
    return;
  }
}

bool AbrirEditorEvento(TnSchedulerDBStorage &storage, const TnSchedulerEvent &evento,
                       const std::function<void(TnSchedulerEventEditorForm &editor)> &preparar) {
  TnSchedulerEvent alvo = evento;
  bool soOcorrencia = false;
  // When storage.Padrao finds no pattern, the occurrence is opened on its own without asking.
  if (evento.Tipo == nteOcorrencia || evento.Tipo == nteOcorrenciaAlterada) {
    soOcorrencia = true;
    if (const TnSchedulerEvent *padrao = storage.Padrao(evento)) {
      switch (nMessageDlg(QStringLiteral("Este compromisso faz parte de uma série. Deseja abrir só esta ocorrência "
                                         "ou a série inteira?"),
                          mtConfirmation,
                          {QStringLiteral("Ocorrência"), QStringLiteral("Série"), QStringLiteral("Cancelar")})) {
      // Button 0 opens the occurrence, button 1 the pattern as a whole series; any other answer,
      // including closing the box, opens nothing and returns false.
      case 0:
        break;
      case 1:
        alvo = *padrao;
        soOcorrencia = false;
        break;
      default:
        return false;
      }
    }
  }
  const TnClasseEditorEvento classe = SchedulerEventEditorClass();
  // The editor is created without a parent and deleted by unique_ptr when this returns. A null
  // from Criar throws, naming the class.
  std::unique_ptr<TnSchedulerEventEditorForm> editor(classe.Criar());
  if (!editor)
    throw EnErro(QStringLiteral("Não foi possível criar o editor de compromissos (%1).").arg(classe.Nome));
  editor->Definir(storage, alvo, soOcorrencia);
  if (preparar)
    preparar(*editor);
  return editor->Executar() == nrsOk;
}
