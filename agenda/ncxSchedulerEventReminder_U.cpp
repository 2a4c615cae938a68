/*
 * Builds and runs the agenda's reminder list: the current user's open appointments and series
 * occurrences that started up to now, one row each, with actions to open, conclude, conclude all
 * or reschedule them. CriarListEventos reads the rows, expands series and fills the tree together
 * with two parallel string lists, FStringList (the appointment's ID text) and FStringListData (its
 * start), so row i of the tree and index i of both lists describe the same appointment. Each
 * action reloads the owner form's agenda around a row's day, finds the appointment there by ID and
 * start into FEvent, acts on it, then rebuilds the list. While the list is up the main menu's
 * reminder timer is off. The library's entry points at the end let the timer show the list, either
 * through a display installed by an open agenda form or through a hidden form opened only for it.
 */
#include "ncxSchedulerEventReminder_U.h"
#include "nKivAgendaComum_U.h"
#include "nKivDMAgendaUsuario_U.h"
#include "nKivFMAgendaUsuario_U.h"

#include "nAgendaAvisos_U.h"
#include "nClock_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMDireitoUsuario_U.h"
#include "nDMImage_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nFormModal_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nFuncoes_U.h"
#include "nParams_U.h"
#include "nQuery_U.h"
#include "nResultadoBD_U.h"
#include "nScheduler_U.h"
#include "nSchedulerDBStorage_U.h"
#include "nSchedulerViewModel_U.h"
#include "nTimer_U.h"
#include "nVinculoFormDM_U.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Field holding the concluded state: aberto reads it and Concluir writes "1" into it.
const QString GConcluidaNcxSchedulerEventReminder = QStringLiteral("CONCLUIDA");
// Start of a line as kept in StringListData ("dd/mm/yyyy hh:nn:ss").
const QString GFormatoInicioQt = QStringLiteral("dd/MM/yyyy HH:mm:ss");

// How many Exibir calls are running; Aberto() is true while any is, and nKivExibirAvisosAgenda
// then shows nothing.
int GAbertos = 0;

// A line whose appointment the agenda no longer has (changed or deleted
// meanwhile, here or on another workstation).
void avisarNaoEncontrado() {
  nShowMessage(QStringLiteral("Este compromisso não está mais na agenda: foi alterado ou excluído. "
                              "A lista foi atualizada."));
}

// The scheduler's times are wall-clock values held as UTC.
QDateTime relogio(const QDate &dia, const QTime &hora = QTime(0, 0)) { return QDateTime(dia, hora, Qt::UTC); }
// Now()'s date and time of day are kept as they read and labelled UTC, so they compare with the
// scheduler's times without a shift.
QDateTime agoraRelogio() {
  const QDateTime agora = Now();
  return relogio(agora.date(), agora.time());
}

// "dd/mm/yyyy hh:nn" or "dd/mm/yyyy hh:nn:ss" of a date and time of day,
// written directly: a list has a line per open appointment.
QString textoDataHora(int ano, int mes, int dia, int segundosDoDia, bool segundos) {
  // Filled character by character: 16 characters without seconds, 19 with them.
  QString texto(segundos ? 19 : 16, Qt::Uninitialized);
  QChar *c = texto.data();
  // Writes exactly two digits, so v must be 0 to 99; the year goes in as two halves, e.g. 2024 as
  // "20" then "24".
  const auto dois = [&c](int v) {
    *c++ = QLatin1Char(char('0' + v / 10));
    *c++ = QLatin1Char(char('0' + v % 10));
  };
  const auto separador = [&c](char s) { *c++ = QLatin1Char(s); };
  dois(dia);
  separador('/');
  dois(mes);
  separador('/');
  dois(ano / 100);
  dois(ano % 100);
  separador(' ');
  // Example: 47229 seconds of the day gives hours 13, minutes 47229 / 60 % 60 = 7 and seconds 9,
  // i.e. "13:07:09".
  dois(segundosDoDia / 3600);
  separador(':');
  dois(segundosDoDia / 60 % 60);
  if (segundos) {
    separador(':');
    dois(segundosDoDia % 60);
  }
  return texto;
}

// The same of a date-time (empty when invalid).
QString textoDataHora(const QDateTime &d, bool segundos) {
  if (!d.isValid())
    return QString();
  int ano = 0, mes = 0, dia = 0;
  d.date().getDate(&ano, &mes, &dia);
  // The fast writer gives four year digits only, so years outside 1 to 9999 go through
  // FormatDateTime.
  if (ano < 1 || ano > 9999)
    return FormatDateTime(segundos ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : QStringLiteral("dd/mm/yyyy hh:nn"), d);
  return textoDataHora(ano, mes, dia, d.time().msecsSinceStartOfDay() / 1000, segundos);
}

// The same of a wall clock held as UTC, given as its milliseconds since
// 1970 (the date counted from the days, as the civil calendar does).
QString textoDataHora(const QDateTime &d, qint64 ms, bool segundos) {
  constexpr qint64 msDia = 86400000;
  // Years 1 to 9999 only; the others as any date-time.
  if (d.timeSpec() != Qt::UTC || ms < -62135596800000LL || ms >= 253402300800000LL)
    return textoDataHora(d, segundos);
  // Floor division, so times before 1970 land on the earlier day: ms = -1 gives dias = -1 and
  // 86399 seconds of the day, i.e. 31/12/1969 23:59:59.
  const qint64 dias = ms >= 0 ? ms / msDia : (ms - msDia + 1) / msDia;
  const int segundosDoDia = int((ms - dias * msDia) / 1000);
  // The days are shifted so that the counted year begins in March and the leap day falls last; an
  // era is a 400-year cycle of 146097 days. Trace of ms = 0: z = 719468, era 4, diaEra 135080,
  // anoEra 369, diaAno 306, mp 10, giving day 1, month 1 and year 369 + 1600 + 1 = 1970.
  const qint64 z = dias + 719468;
  const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
  const qint64 diaEra = z - era * 146097;
  const qint64 anoEra = (diaEra - diaEra / 1460 + diaEra / 36524 - diaEra / 146096) / 365;
  const qint64 diaAno = diaEra - (365 * anoEra + anoEra / 4 - anoEra / 100);
  const qint64 mp = (5 * diaAno + 2) / 153;
  const int dia = int(diaAno - (153 * mp + 2) / 5 + 1);
  // mp counts months from March: 0 to 9 are March to December, 10 and 11 are January and February,
  // which is why the year gets one more for them.
  const int mes = int(mp < 10 ? mp + 3 : mp - 9);
  const int ano = int(anoEra + era * 400 + (mes <= 2));
  return textoDataHora(ano, mes, dia, segundosDoDia, segundos);
}

// Open when CONCLUIDA is null, empty, blank or "0"; any other text, such as "1", means concluded.
bool aberto(const TnSchedulerEvent &e) {
  const QVariant v = e.Campo(GConcluidaNcxSchedulerEventReminder);
  // The stored text read in place (a list has a line per appointment).
  const QString texto = v.metaType().id() == QMetaType::QString ? *static_cast<const QString *>(v.constData())
                                                                 : v.toString();
  const QStringView c = QStringView(texto).trimmed();
  return c.isEmpty() || c == QLatin1String("0");
}

// The one display the timer uses to show the list; Dono is the address of whoever installed it, so
// only that owner clears it.
struct TnExibirLembrete {
  const void *Dono = nullptr;
  std::function<void()> Exibir;
};
TnExibirLembrete &exibirLembrete() {
  static TnExibirLembrete e;
  return e;
}

// Does nothing when the main menu has no timer.
void ligarTimer(bool ligado) {
  if (TnTimer *timer = nTimerMenuPrincipal())
    timer->SetEnabled(ligado);
}

} // namespace

// ---------------------------------------------------------------- building

TncxSchedulerEventReminder::TncxSchedulerEventReminder(TnKivFMAgendaUsuario *owner)
    : QWidget(owner, Qt::Dialog), FOwner(owner) {
  // Builds every child widget at once; the list starts empty until UpdateEventFromReminder fills
  // it.
  setWindowTitle(QStringLiteral("Lembrete"));
  CriarComponentes();
}

TncxSchedulerEventReminder::~TncxSchedulerEventReminder() = default;

void TncxSchedulerEventReminder::CriarComponentes() {
  resize(483, 306);
  auto *raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  raiz->setSpacing(0);

  auto *panel1 = new QWidget;
  panel1->setObjectName(QStringLiteral("Panel1"));
  panel1->setFixedHeight(49);
  Image1 = new QLabel(panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(5, 7, 16, 15);
  // Image1 is shown only while exactly one row is selected (see cxMCListBox1Click).
  Image1->setPixmap(nDMImage()->Icone(146).pixmap(16, 15));
  Image1->hide();
  LblTitulo = new QLabel(panel1);
  LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
  LblTitulo->move(27, 8);
  QFont negrito = LblTitulo->font();
  negrito.setBold(true);
  LblTitulo->setFont(negrito);
  LblTitulo->setMinimumWidth(440);
  LblInfo = new QLabel(QStringLiteral("Selecione um compromisso..."), panel1);
  LblInfo->setObjectName(QStringLiteral("LblInfo"));
  LblInfo->move(40, 28);
  LblInfo->setMinimumWidth(430);
  raiz->addWidget(panel1);

  cxMCListBox1 = new QTreeWidget;
  cxMCListBox1->setObjectName(QStringLiteral("cxMCListBox1"));
  cxMCListBox1->setColumnCount(2);
  cxMCListBox1->setHeaderLabels({QStringLiteral("Assunto"), QStringLiteral("Conclusão prevista para")});
  cxMCListBox1->setColumnWidth(0, 350);
  cxMCListBox1->setColumnWidth(1, 125);
  cxMCListBox1->setRootIsDecorated(false);
  cxMCListBox1->setWordWrap(true);
  // Several rows can be selected; the conclude and reschedule actions then walk them all with
  // PercorrerLinhas.
  cxMCListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  cxMCListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  // The filter catches Ctrl+Enter in the list (see eventFilter).
  cxMCListBox1->installEventFilter(this);
  raiz->addWidget(cxMCListBox1, 1);

  auto *panel2 = new QWidget;
  panel2->setObjectName(QStringLiteral("Panel2"));
  panel2->setFixedHeight(91);
  auto *linha = new QHBoxLayout(panel2);
  linha->setContentsMargins(2, 8, 8, 8);
  auto botao = [](const QString &nome, const QString &texto) {
    auto *b = new QPushButton(texto);
    b->setObjectName(nome);
    return b;
  };
  cxButton1 = botao(QStringLiteral("cxButton1"), QStringLiteral("Concluir &Tudo"));
  cxButton3 = botao(QStringLiteral("cxButton3"), QStringLiteral("Abrir &Item"));
  cxButton2 = botao(QStringLiteral("cxButton2"), QStringLiteral("&Concluir"));
  cxButton4 = botao(QStringLiteral("cxButton4"), QStringLiteral("&Remarcar"));
  Gauge = new QProgressBar;
  Gauge->setObjectName(QStringLiteral("Gauge"));
  Gauge->setRange(0, 100);
  Gauge->setFixedSize(88, 17);
  Gauge->hide();
  cxComboBox = new QComboBox;
  cxComboBox->setObjectName(QStringLiteral("cxComboBox"));
  cxComboBox->setEditable(true);
  // The rescheduling choices; the box is editable, so any text is parsed by LerRemarcacao.
  cxComboBox->addItems({QStringLiteral("5 minutos"),  QStringLiteral("10 minutos"), QStringLiteral("15 minutos"),
                        QStringLiteral("20 minutos"), QStringLiteral("25 minutos"), QStringLiteral("30 minutos"),
                        QStringLiteral("1 hora"),     QStringLiteral("2 horas"),    QStringLiteral("3 horas"),
                        QStringLiteral("4 horas"),    QStringLiteral("1 dia"),      QStringLiteral("2 dias"),
                        QStringLiteral("3 dias"),     QStringLiteral("4 dias"),     QStringLiteral("1 semana"),
                        QStringLiteral("2 semanas")});
  cxComboBox->setCurrentText(QStringLiteral("5 minutos"));
  auto *esquerda = new QVBoxLayout;
  esquerda->addWidget(cxButton1);
  esquerda->addWidget(Gauge);
  linha->addLayout(esquerda);
  linha->addStretch(1);
  auto *direita = new QGridLayout;
  direita->addWidget(cxButton3, 0, 0);
  direita->addWidget(cxButton2, 0, 1);
  direita->addWidget(cxComboBox, 1, 0);
  direita->addWidget(cxButton4, 1, 1);
  linha->addLayout(direita);
  raiz->addWidget(panel2);

  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
  // Actions 0 and 1 stay enabled; PopupMenuPopup enables the rest by the selection.
  PopupMenu->addAction(QStringLiteral("&Selecionar Todos"), this, [this] { SelecionarTodos1Click(); });
  PopupMenu->addAction(QStringLiteral("&Retirar Seleção"), this, [this] { RetirarSeleo1Click(); });
  PopupMenu->addSeparator();
  PopupMenu->addAction(QStringLiteral("&Abrir Item"), this, [this] { cxButton3Click(); });
  PopupMenu->addAction(QStringLiteral("&Concluir"), this, [this] { cxButton2Click(); });
  PopupMenu->addAction(QStringLiteral("Concluir &Tudo"), this, [this] { cxButton1Click(); });
  PopupMenu->addSeparator();
  PopupMenu->addAction(QStringLiteral("Re&marcar"), this, [this] { cxButton4Click(); });
  connect(PopupMenu, &QMenu::aboutToShow, this, [this] { PopupMenuPopup(); });
  connect(cxMCListBox1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint &p) { PopupMenu->popup(cxMCListBox1->viewport()->mapToGlobal(p)); });

  // Errors of an action are shown; the form stays.
  auto handler = [this](void (TncxSchedulerEventReminder::*metodo)()) {
    // Wraps an action so that a std::exception becomes a message and the form stays open.
    return [this, metodo] {
      try {
        (this->*metodo)();
      } catch (const std::exception &e) {
        nShowMessage(QString::fromUtf8(e.what()));
      }
    };
  };
  connect(cxButton1, &QPushButton::clicked, this, handler(&TncxSchedulerEventReminder::cxButton1Click));
  connect(cxButton2, &QPushButton::clicked, this, handler(&TncxSchedulerEventReminder::cxButton2Click));
  connect(cxButton3, &QPushButton::clicked, this, handler(&TncxSchedulerEventReminder::cxButton3Click));
  connect(cxButton4, &QPushButton::clicked, this, handler(&TncxSchedulerEventReminder::cxButton4Click));
  // The selection handler is not wrapped: it only updates the labels and buttons.
  connect(cxMCListBox1, &QTreeWidget::itemSelectionChanged, this, [this] { cxMCListBox1Click(); });
  connect(cxMCListBox1, &QTreeWidget::itemDoubleClicked, this,
          handler(&TncxSchedulerEventReminder::cxMCListBox1DblClick));
}

// ---------------------------------------------------------------- the list

int TncxSchedulerEventReminder::Count() const { return cxMCListBox1->topLevelItemCount(); }

// Subject and due text joined by "#", or an empty string for an index out of range.
QString TncxSchedulerEventReminder::Linha(int indice) const {
  const QTreeWidgetItem *item = cxMCListBox1->topLevelItem(indice);
  return item ? item->text(0) + QLatin1Char('#') + item->text(1) : QString();
}

void TncxSchedulerEventReminder::CriarListEventos() {
  TnParams params;
  // Up to 23:59:59.999 of today, so every appointment starting today counts.
  params.Add(QStringLiteral("pFimHoje")).SetAsDateTime(QDateTime(Date(), QTime(23, 59, 59, 999)));
  params.Add(QStringLiteral("pUsuario")).SetAsInteger(nDMConexao().CodigoUsuario());
  // The exception rows of a series always: an occurrence moved past today
  // replaces the computed one of its position, which is then not listed.
  // A single appointment only while open: a concluded one is never listed
  // (years of them are not read each time); every pattern and exception
  // row, whatever its state, decides its series' occurrences. Only the
  // columns the lines need are read.
  const TnResultadoBD linhas = nDMConexao().nSQLConnection().Consultar(
      QStringLiteral("select SEQAGENDA, SEQAGENDAPAI, TIPOTAREFA, DATAHORAINICIO, DATAHORAFIM, OPCAOTAREFA, "
                              "TITULOTAREFA, INDICERECORRENCIATAREFA, INFORECORRENCIATAREFA, CONCLUIDA from "
                              "AGENDAUSUARIO where (DATAHORAINICIO <= :pFimHoje or SEQAGENDAPAI is not "
                              "null)\r\n and CODIGOUSUARIODEST = :pUsuario and (TIPOTAREFA in (1, 3, 4) or SEQAGENDAPAI "
                              "is not null or CONCLUIDA is null or trim(CONCLUIDA) in ('', '0'))"),
               params);
  // The rows are only read: the appointments come straight from them.
  TnSchedulerDBStorage storage;
  nKivConfigurarStorageAgenda(storage);
  const QList<TnSchedulerEvent> linhasAgenda = storage.EventosDe(linhas);
  // No rows: the list stays empty.
  if (linhasAgenda.isEmpty())
    return;
  // The walk starts at the month of the earliest start, in whatever order
  // the rows came.
  QDateTime primeiro = linhasAgenda.first().Inicio;
  // The earliest start is searched because the query has no order.
  for (const TnSchedulerEvent &e : linhasAgenda)
    if (e.Inicio < primeiro)
      primeiro = e.Inicio;
  // Month by month up to the current one, each month's appointments that
  // start and finish in it. They are expanded once for all the months (the
  // rows and each series walked once, not once a month); the walk in start
  // order gives each its month, the one it starts in, and the months' lines
  // follow one another as they did.
  const QDateTime agora = agoraRelogio();
  const QDate mesInicial(primeiro.date().year(), primeiro.date().month(), 1);
  const QDateTime desde = relogio(mesInicial);
  // The earliest month starts after now: nothing is due.
  if (desde > agora)
    return;
  // Expansion runs up to the first day of the next month, so the current month is covered whole.
  const QDateTime ate = relogio(QDate(agora.date().year(), agora.date().month(), 1).addMonths(1));
  // Each occurrence stands for itself by its pattern's row, without a copy.
  const std::vector<TnEventoExpandido> eventos = nExpandidos(linhasAgenda, desde, ate);
  QList<QTreeWidgetItem *> itens;
  // Times compared as their milliseconds, as date-times compare.
  const qint64 agoraMs = agora.toMSecsSinceEpoch(), desdeMs = desde.toMSecsSinceEpoch();
  qint64 deMes = 0, ateMes = 0;
  bool mesLido = false;
  // Whether each row is open, and its ID's text, found once per row (the
  // occurrences of the series come between the single appointments).
  struct TnDaLinha {
    bool Lida = false;
    bool Aberta = false;
    QString Id;
  };
  // One entry per row, indexed by the occurrence's pointer into linhasAgenda (e.Linha -
  // primeiraLinha), so each e.Linha must point into that list.
  std::vector<TnDaLinha> daLinha(size_t(linhasAgenda.size()));
  const TnSchedulerEvent *primeiraLinha = linhasAgenda.constData();
  for (const TnEventoExpandido &e : eventos) {
    const qint64 inicio = e.Inicio.toMSecsSinceEpoch(), fim = e.Fim.toMSecsSinceEpoch();
    // The occurrences come in start order, so the first one after now ends the walk.
    if (inicio > agoraMs)
      break;
    // The months change seldom along the walk.
    if (!mesLido || inicio < deMes || inicio >= ateMes) {
      const QDate mes(e.Inicio.date().year(), e.Inicio.date().month(), 1);
      deMes = relogio(mes).toMSecsSinceEpoch();
      ateMes = relogio(mes.addMonths(1)).toMSecsSinceEpoch();
      mesLido = true;
    }
    // An all-day appointment finishes at 00:00 after its last day: it
    // belongs to the month of that day.
    const bool dentro = deMes >= desdeMs && (e.Linha->DiaInteiro() ? fim <= ateMes : fim < ateMes) &&
                        (fim > deMes || fim == inicio);
    if (!dentro)
      continue;
    TnDaLinha &linha = daLinha[size_t(e.Linha - primeiraLinha)];
    if (!linha.Lida) {
      linha.Lida = true;
      linha.Aberta = aberto(*e.Linha);
      const QVariant &id = e.Linha->Id;
      if (linha.Aberta)
        linha.Id = id.metaType().id() == QMetaType::LongLong ? QString::number(id.toLongLong()) : id.toString();
    }
    if (!linha.Aberta)
      continue;
    // The three appends keep FStringList, FStringListData and the tree rows index for index.
    FStringList << linha.Id;
    FStringListData << textoDataHora(e.Inicio, inicio, true);
    auto *item = new QTreeWidgetItem({e.Linha->Titulo, textoDataHora(e.Fim, fim, false)});
    item->setToolTip(0, e.Linha->Titulo);
    itens << item;
  }
  // All rows go in together instead of one insertion per line.
  cxMCListBox1->addTopLevelItems(itens);
}

void TncxSchedulerEventReminder::UpdateEventFromReminder() {
  {
    // Blocked so that clearing does not call cxMCListBox1Click for an empty list.
    const QSignalBlocker bloqueio(cxMCListBox1);
    cxMCListBox1->clear();
  }
  FStringList.clear();
  FStringListData.clear();
  CriarListEventos();
  // Starts with no selection: labels reset and buttons disabled.
  RetirarSeleo1Click();
}

QDateTime TncxSchedulerEventReminder::InicioDaLinha(int linha) const {
  // Parses the saved start text and relabels it UTC so it compares with the scheduler's starts; an
  // index out of range gives an invalid date-time.
  const QDateTime d = QDateTime::fromString(FStringListData.value(linha), GFormatoInicioQt);
  return relogio(d.date(), d.time());
}

QList<int> TncxSchedulerEventReminder::LinhasSelecionadas() const {
  QList<int> r;
  for (int i = 0; i < Count(); ++i)
    if (cxMCListBox1->topLevelItem(i)->isSelected())
      r << i;
  return r;
}

int TncxSchedulerEventReminder::LinhaAtual() const {
  // -1 when there is no current item.
  return cxMCListBox1->currentItem() ? cxMCListBox1->indexOfTopLevelItem(cxMCListBox1->currentItem()) : -1;
}

void TncxSchedulerEventReminder::SelecionarLinha(int linha) {
  // Out-of-range indexes are ignored, e.g. when the list shrank after a rebuild.
  if (linha < 0 || linha >= Count())
    return;
  QTreeWidgetItem *item = cxMCListBox1->topLevelItem(linha);
  cxMCListBox1->setCurrentItem(item);
  item->setSelected(true);
}

// ---------------------------------------------------------------- showing and closing

bool TncxSchedulerEventReminder::Aberto() { return GAbertos > 0; }

int TncxSchedulerEventReminder::Exibir() {
  ++GAbertos;
  // Runs when the modal loop ends, even by an exception: the count drops and the timer is switched
  // back on.
  const auto fim = qScopeGuard([this] {
    --GAbertos;
    FormClose();
  });
  FormShow();
  return nShowModal(this);
}

void TncxSchedulerEventReminder::FormShow() {
  // Off while the list is up; FormClose switches it back on.
  ligarTimer(false);
  if (LinhasSelecionadas().isEmpty()) {
    HabilitarBotoes(false);
    LblInfo->setText(QStringLiteral("Selecione um compromisso..."));
  }
}

void TncxSchedulerEventReminder::FormClose() {
  ligarTimer(true);
  if (TnFrmMenuKorvane *menu = nFrmMenuPrincipal())
    menu->activateWindow();
}

void TncxSchedulerEventReminder::SetSempreVisivel(bool valor) {
  // After FNuncaSempreVisivel is set, by opening an item, the list never stays on top again.
  FSempreVisivel = valor && !FNuncaSempreVisivel;
  AplicarSempreVisivel();
}

void TncxSchedulerEventReminder::AplicarSempreVisivel() {
  // Shown inside the modal window: the hint goes to that window, changed in
  // place (a widget whose flags change is hidden, which would end it).
  QWidget *janela = window();
  if (janela == this && !isVisible())
    setWindowFlag(Qt::WindowStaysOnTopHint, FSempreVisivel);
  else if (QWindow *w = janela->windowHandle())
    w->setFlag(Qt::WindowStaysOnTopHint, FSempreVisivel);
}

void TncxSchedulerEventReminder::showEvent(QShowEvent *evento) {
  QWidget::showEvent(evento);
  AplicarSempreVisivel();
}

void TncxSchedulerEventReminder::keyPressEvent(QKeyEvent *evento) {
  // Escape closes the list without passing the key on.
  if (evento->key() == Qt::Key_Escape) {
    evento->accept();
    close();
    return;
  }
  QWidget::keyPressEvent(evento);
}

bool TncxSchedulerEventReminder::eventFilter(QObject *objeto, QEvent *evento) {
  // Ctrl+Enter in the list opens the current line's appointment.
  if (objeto == cxMCListBox1 && evento->type() == QEvent::KeyPress) {
    auto *tecla = static_cast<QKeyEvent *>(evento);
    if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
        (tecla->modifiers() & Qt::ControlModifier)) {
      try {
        cxMCListBox1DblClick();
      } catch (const std::exception &e) {
        nShowMessage(QString::fromUtf8(e.what()));
      }
      // Consumed, so the list does not also handle the Enter key.
      return true;
    }
  }
  return QWidget::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- selection

QString TncxSchedulerEventReminder::TextoInicio(const QDateTime &inicio) {
  static const char *const dias[] = {"Segunda-Feira", "Terça-Feira", "Quarta-Feira", "Quinta-Feira",
                                     "Sexta-Feira",   "Sábado",      "Domingo"};
  static const char *const meses[] = {"Janeiro", "Fervereiro", "Março",    "Abril",   "Maio",     "Junho",
                                      "Julho",   "Agosto",     "Setembro", "Outrubro", "Novembro", "Dezembro"};
  const QDate d = inicio.date();
  // dayOfWeek gives 1 for Monday, hence index - 1; e.g. Tuesday 05/03/2024 at 13:07 becomes
  // "Horário Início: Terça-Feira, 5 de Março de 2024 13:07".
  return QStringLiteral("Horário Início: %1, %2 de %3 de %4 %5")
      .arg(QString::fromUtf8(dias[d.dayOfWeek() - 1]))
      .arg(d.day())
      .arg(QString::fromUtf8(meses[d.month() - 1]))
      .arg(d.year())
      .arg(inicio.time().toString(QStringLiteral("HH:mm")));
}

void TncxSchedulerEventReminder::HabilitarBotoes(bool valor) {
  for (QWidget *w : std::initializer_list<QWidget *>{cxButton1, cxButton2, cxButton3, cxButton4, cxComboBox})
    w->setEnabled(valor);
}

void TncxSchedulerEventReminder::cxMCListBox1Click() {
  // The buttons are enabled once a current row exists, even when several are selected.
  if (LinhaAtual() >= 0)
    HabilitarBotoes(true);
  const QList<int> selecionadas = LinhasSelecionadas();
  // Exactly one row shows its subject and start; zero or many show only a count.
  if (selecionadas.size() == 1) {
    const int i = selecionadas.first();
    LblTitulo->setText(cxMCListBox1->topLevelItem(i)->text(0));
    LblInfo->setText(TextoInicio(InicioDaLinha(i)));
    Image1->show();
  } else {
    Image1->hide();
    LblTitulo->clear();
    LblInfo->setText(QStringLiteral("%1 compromissos selecionados").arg(selecionadas.size()));
  }
}

void TncxSchedulerEventReminder::SelecionarTodos1Click() {
  {
    // Blocked so that cxMCListBox1Click is not called; the labels below are set here instead.
    const QSignalBlocker bloqueio(cxMCListBox1);
    cxMCListBox1->selectAll();
  }
  const int n = static_cast<int>(LinhasSelecionadas().size());
  if (n > 0)
    HabilitarBotoes(true);
  Image1->hide();
  LblTitulo->clear();
  LblInfo->setText(QStringLiteral("%1 compromisso(s) selecionado(s).").arg(n));
}

void TncxSchedulerEventReminder::SemSelecao() {
  HabilitarBotoes(false);
  Image1->hide();
  LblTitulo->clear();
  LblInfo->setText(QStringLiteral("0 compromisso(s) selecionado(s)."));
}

void TncxSchedulerEventReminder::RetirarSeleo1Click() {
  {
    const QSignalBlocker bloqueio(cxMCListBox1);
    cxMCListBox1->clearSelection();
  }
  // Clearing the selection leaves none, so the labels reset and the buttons are disabled.
  if (LinhasSelecionadas().isEmpty())
    SemSelecao();
}

void TncxSchedulerEventReminder::PopupMenuPopup() {
  // Needs both a selection and a current row.
  const bool habilitar = !LinhasSelecionadas().isEmpty() && LinhaAtual() >= 0;
  const QList<QAction *> itens = PopupMenu->actions();
  for (int i = 2; i < itens.size(); ++i)
    itens[i]->setEnabled(habilitar);
}

// ---------------------------------------------------------------- the agenda behind

void TncxSchedulerEventReminder::AtualizarAgenda(const QDate &data) {
  // Selects the day and reads the period from the day before the month's first to the next month's
  // first, e.g. 15/03/2024 reads from 29/02/2024 to 01/04/2024.
  FOwner->cxScheduler()->Modelo().SelecionarDia(data);
  const QDate primeiro(data.year(), data.month(), 1);
  FOwner->LerPeriodo(primeiro.addDays(-1), primeiro.addMonths(1));
}

bool TncxSchedulerEventReminder::Localizar(int linha) {
  // Found by ID and start: a series' occurrences share one ID and differ by start.
  const QString id = FStringList.value(linha);
  const QDateTime inicio = InicioDaLinha(linha);
  for (const TnSchedulerEvent &e : FOwner->cxScheduler()->Modelo().VisibleEvents())
    if (e.Id.toString() == id && e.Inicio == inicio) {
      FEvent = e;
      FHasStorageEvent = e.TemEventoArmazenado();
      return true;
    }
  return false;
}

bool TncxSchedulerEventReminder::LocalizarNoDia(int linha, QDate &dia) {
  // Reloads only when the day changes; a first call with an invalid dia always reloads.
  const QDate proprio = InicioDaLinha(linha).date();
  if (proprio != dia) {
    AtualizarAgenda(proprio);
    dia = proprio;
  }
  return Localizar(linha);
}

bool TncxSchedulerEventReminder::SaveChanges() { return FOwner->SaveChanges(FEvent); }

void TncxSchedulerEventReminder::PercorrerLinhas(const QList<int> &linhas, const std::function<void()> &acao) {
  // The bar goes from 0 to 100 over the lines and is hidden at the end, even when an action
  // throws.
  Gauge->setValue(0);
  Gauge->show();
  const auto esconder = qScopeGuard([this] { Gauge->hide(); });
  QDate dia;
  const int total = static_cast<int>(linhas.size());
  int feitos = 0;
  for (int i : linhas) {
    // A line no longer in the agenda is skipped without a message.
    if (LocalizarNoDia(i, dia))
      acao();
    // Example with three lines: 33, 66, then 100; an empty list never enters the loop, so there is
    // no division by zero.
    Gauge->setValue(++feitos * 100 / total);
  }
}

// ---------------------------------------------------------------- actions

void TncxSchedulerEventReminder::cxMCListBox1DblClick() { cxButton3Click(); }

void TncxSchedulerEventReminder::cxButton3Click() {
  const int i = LinhaAtual();
  if (i < 0)
    return;
  // Once an item is opened, the list no longer stays on top of the editor.
  FNuncaSempreVisivel = true;
  SetSempreVisivel(false);
  const QDateTime inicio = InicioDaLinha(i);
  AtualizarAgenda(inicio.date());
  bool achou = Localizar(i);
  if (!achou) {
    // Not among the visible events: the day is read from storage directly and searched again by ID
    // and start.
    const QList<TnSchedulerEvent> doDia =
        FOwner->cxSchedulerDBStorage()->GetEvents(relogio(inicio.date()), relogio(inicio.date().addDays(1)));
    for (const TnSchedulerEvent &e : doDia)
      if (e.Id.toString() == FStringList.value(i) && e.Inicio == inicio) {
        FEvent = e;
        achou = true;
        break;
      }
  }
  // Still missing: the user is told and the list is rebuilt from the database.
  if (!achou) {
    avisarNaoEncontrado();
    UpdateEventFromReminder();
    return;
  }
  // Selects the appointment in the owner's scheduler before opening it in the editor.
  FOwner->cxScheduler()->Modelo().SelecionarEvento(FEvent);
  FOwner->cxSchedulerClick();
  FOwner->cxScheduler()->AbrirEvento(FEvent);
  // The editor switches the timer on when it closes; the list is still up.
  ligarTimer(false);
  UpdateEventFromReminder();
}

void TncxSchedulerEventReminder::Concluir() {
  // "1" makes aberto false, so the next rebuild leaves the line out.
  FEvent.DefinirCampo(GConcluidaNcxSchedulerEventReminder, QStringLiteral("1"));
  FEvent.LabelCor = getColor(1);
  SaveChanges();
}

void TncxSchedulerEventReminder::cxButton2Click() {
  const QList<int> selecionadas = LinhasSelecionadas();
  // One line goes through the owner's ConcluirCompromisso on the selected appointment; several are
  // each marked and saved by Concluir.
  if (selecionadas.size() == 1) {
    AtualizarAgenda(InicioDaLinha(selecionadas.first()).date());
    if (Localizar(selecionadas.first())) {
      FOwner->cxScheduler()->Modelo().SelecionarEvento(FEvent);
      FOwner->ConcluirCompromisso();
    } else {
      avisarNaoEncontrado();
    }
  } else if (!selecionadas.isEmpty()) {
    PercorrerLinhas(selecionadas, [this] { Concluir(); });
  }
  // Rebuilt in every case, so concluded and missing lines drop out.
  UpdateEventFromReminder();
}

void TncxSchedulerEventReminder::cxButton1Click() {
  QList<int> todas;
  for (int i = 0; i < Count(); ++i)
    todas << i;
  // Every row, not only the selected ones; the list closes afterwards.
  PercorrerLinhas(todas, [this] { Concluir(); });
  close();
}

bool TncxSchedulerEventReminder::LerRemarcacao(const QString &texto, int &quantidade, int &minutosUnidade,
                                                QString &invalido) {
  // The number is the text up to the first space; e.g. "2 horas" gives quantidade 2 and
  // minutosUnidade 60.
  const int branco = static_cast<int>(texto.indexOf(QLatin1Char(' ')));
  const QString numero = branco < 0 ? texto : texto.left(branco);
  bool ok = false;
  quantidade = numero.toInt(&ok);
  // A text that is not an integer fails, and invalido returns it for the message.
  if (!ok || quantidade == -1) {
    invalido = numero;
    return false;
  }
  // The first unit word found, in this order; minutes without one.
  minutosUnidade = 1;
  if (texto.contains(QLatin1String("minuto")))
    minutosUnidade = 1;
  else if (texto.contains(QLatin1String("hora")))
    minutosUnidade = 60;
  else if (texto.contains(QLatin1String("dia")))
    minutosUnidade = 24 * 60;
  else if (texto.contains(QLatin1String("semana")))
    minutosUnidade = 7 * 24 * 60;
  return true;
}

void TncxSchedulerEventReminder::Remarcar(int quantidade, int minutosUnidade, const QString &) {
  FOwner->cxScheduler()->Modelo().SelecionarEvento(FEvent);
  // Below a day, the shift is in seconds: "2 horas" moves start and end by 7200 seconds; an
  // all-day appointment only gets a message.
  if (minutosUnidade < 24 * 60) {
    if (FEvent.DiaInteiro()) {
      nShowMessage(minutosUnidade == 1
                       ? QStringLiteral("Compromisso de dia inteiro não pode ser remarcado em minutos.")
                       : QStringLiteral("Compromisso de dia inteiro não pode ser remarcado em horas."));
    } else {
      const qint64 segundos = qint64(quantidade) * minutosUnidade * 60;
      FEvent.Inicio = FEvent.Inicio.addSecs(segundos);
      FEvent.Fim = FEvent.Fim.addSecs(segundos);
    }
  } else {
    // A day or more moves by whole days: "1 semana" gives 10080 / 1440 = 7 days.
    const qint64 dias = qint64(quantidade) * (minutosUnidade / (24 * 60));
    FEvent.Inicio = FEvent.Inicio.addDays(dias);
    FEvent.Fim = FEvent.Fim.addDays(dias);
  }
  SaveChanges();
}

void TncxSchedulerEventReminder::cxButton4Click() {
  const int atual = LinhaAtual();
  const QString texto = cxComboBox->currentText();
  // Needs a current row and some text.
  if (atual < 0 || texto.isEmpty())
    return;
  int quantidade = 0;
  int unidade = 1;
  QString invalido;
  if (!LerRemarcacao(texto, quantidade, unidade, invalido)) {
    nShowMessage(QStringLiteral("Valor '") + invalido + QStringLiteral("'") +
                 QStringLiteral(" é inválido para remarcar compromisso(s)."));
    return;
  }
  // One selected line is rescheduled through Localizar; otherwise every selected line, each found
  // on its own day.
  const QList<int> selecionadas = LinhasSelecionadas();
  if (selecionadas.size() == 1) {
    const int i = selecionadas.first();
    AtualizarAgenda(InicioDaLinha(i).date());
    if (Localizar(i))
      Remarcar(quantidade, unidade, texto);
    else
      avisarNaoEncontrado();
  } else {
    PercorrerLinhas(selecionadas, [&] { Remarcar(quantidade, unidade, texto); });
  }
  UpdateEventFromReminder();
  // The row index read before the rebuild is reselected when still in range, and the labels
  // updated for it.
  if (atual < Count()) {
    SelecionarLinha(atual);
    cxMCListBox1Click();
  }
}

// ---------------------------------------------------------------- the library's entry points

void nKivDefinirExibirLembrete(const void *dono, std::function<void()> exibir) {
  // Replaces any display installed before, whoever owned it.
  exibirLembrete() = {dono, std::move(exibir)};
}

void nKivLimparExibirLembrete(const void *dono) {
  // Cleared only by its own owner, so a form closing after another installed its display leaves
  // that one in place.
  if (exibirLembrete().Dono == dono)
    exibirLembrete() = {};
}

const void *nKivDonoExibirLembrete() { return exibirLembrete().Dono; }

namespace {
// When the timer last showed the list by itself (the scheduler's wall
// clock); invalid before the first time.
QDateTime &ultimoAvisoAutomatico() {
  // Wall clock as agoraRelogio gives it, compared with InicioAvisavel's start.
  static QDateTime momento;
  return momento;
}
} // namespace

void nKivExibirAvisosAgenda() {
  // Nothing while a list is already up.
  if (TncxSchedulerEventReminder::Aberto())
    return;
  // Asked on a timer, with nobody waiting for the answer: a question the
  // database could not answer now is asked again on the next tick.
  QDateTime inicio;
  try {
    inicio = TnKivDMAgendaUsuario::InicioAvisavel();
  } catch (const std::exception &erro) {
    qWarning("Lembretes da agenda: %s", erro.what());
    return;
  }
  if (!inicio.isValid())
    return;
  // A list the user closed comes back at once for an appointment that
  // started since it was shown, else after nKivRepeticaoLembrete.
  QDateTime &ultimo = ultimoAvisoAutomatico();
  const QDateTime agora = agoraRelogio();
  // Skipped while no appointment started after the last automatic display, the clock has not gone
  // back, and less than nKivRepeticaoLembrete milliseconds passed; e.g. a list shown at 10:00
  // comes back at once for an appointment that starts at 10:02.
  if (ultimo.isValid() && inicio <= ultimo && ultimo <= agora && ultimo.msecsTo(agora) < nKivRepeticaoLembrete)
    return;
  // Recorded before showing, so a display that fails is not tried again before the interval.
  ultimo = agora;
  if (exibirLembrete().Exibir) {
    // A copy: the display may close the form that installed it.
    const std::function<void()> exibir = exibirLembrete().Exibir;
    exibir();
    return;
  }
  // No agenda form open: one, not shown, hosts the list while it is up.
  const QString classe = QStringLiteral("TnKivDMAgendaUsuario");
  if (!nAbrirClasse() || !nPodeAbrirClasse(classe))
    return;
  try {
    // The form is freed when the display returns, even by an exception.
    QWidget *w = nAbrirClasse()(classe, nullptr);
    const auto liberar = qScopeGuard([w] {
      if (w)
        nLiberarForm(w);
    });
    if (auto *form = qobject_cast<TnKivFMAgendaUsuario *>(w))
      form->Executar([form] { form->ExibirLembrete(false); });
  } catch (const std::exception &erro) {
    nMostrarExcecao(erro);
  }
}

// Makes the next tick show the list regardless of the last display.
void nKivReiniciarAvisosAgenda() { ultimoAvisoAutomatico() = QDateTime(); }

namespace {

int tempoAtualizaAgenda() { return nKivTempoAtualizaAgenda; }
void exibirAvisosAgenda() { nKivExibirAvisosAgenda(); }

template <class F, class P>
bool proprio(const std::function<F> &gancho, P funcao) {
  // Compares the std::function's stored target with this file's function, so only hooks still set
  // by this file are cleared.
  const P *alvo = gancho.template target<P>();
  return alvo && *alvo == funcao;
}

// Fills the framework's entry points while the library is open. The main
// menu read its interval before the library was opened: its running timer
// takes the library's now, and the default one back when it goes.
struct TnGanchosLembrete {
  // Runs when the library loads, through the static object GGanchos.
  TnGanchosLembrete() {
    TnGanchosAgenda &g = nGanchosAgenda();
    g.PegarTempoAtualizaAgenda = &tempoAtualizaAgenda;
    g.ExibirAvisosAgenda = &exibirAvisosAgenda;
    if (TnTimer *timer = nTimerMenuPrincipal())
      timer->SetInterval(nKivTempoAtualizaAgenda);
  }
  // Restores the default interval only if the interval hook is still this file's own.
  ~TnGanchosLembrete() {
    TnGanchosAgenda &g = nGanchosAgenda();
    if (proprio(g.PegarTempoAtualizaAgenda, &tempoAtualizaAgenda)) {
      g.PegarTempoAtualizaAgenda = {};
      if (TnTimer *timer = nTimerMenuPrincipal())
        timer->SetInterval(nTempoAtualizaAgendaPadrao);
    }
    if (proprio(g.ExibirAvisosAgenda, &exibirAvisosAgenda))
      g.ExibirAvisosAgenda = {};
  }
  TnGanchosLembrete(const TnGanchosLembrete &) = delete;
  TnGanchosLembrete &operator=(const TnGanchosLembrete &) = delete;
};
TnGanchosLembrete GGanchos;

} // namespace
