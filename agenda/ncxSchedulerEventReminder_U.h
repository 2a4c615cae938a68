#pragma once
// "Lembrete": the logged-in user's open appointments that have already
// started, from the month of his first appointment up to now, one line each
// (subject and expected finish). The user concludes them one by one, several
// or all at once, opens one in the appointment editor, or postpones
// ("remarca") them by an amount from 5 minutes to 2 weeks. The agenda form
// creates it for its action "Lembrete", shows it only when the list has a
// line and frees it afterwards; every action acts through the agenda form's
// scheduler and is followed by a list read again from the database.
//
// While it is shown the main menu's reminder timer is off.
//
// The unit also holds the agenda library's reminder entry points: the
// interval of the main menu's timer (5 minutes) and the display run on each
// tick, which shows the list of the open agenda form when the agenda says
// reminders are due and no list is open already.
#include "nSchedulerEvent_U.h"

#include <QDate>
#include <QStringList>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class TnKivFMAgendaUsuario;

class TncxSchedulerEventReminder : public QWidget {
  Q_OBJECT
public:
  // A window of its own, owned by the agenda form (without one only the
  // list can be built).
  explicit TncxSchedulerEventReminder(TnKivFMAgendaUsuario *owner);
  ~TncxSchedulerEventReminder() override;

  // Adds the lines of the user's open appointments that have started.
  void CriarListEventos();
  // Per line: the appointment's ID and its start ("dd/mm/aaaa hh:nn:ss").
  const QStringList &StringList() const { return FStringList; }
  const QStringList &StringListData() const { return FStringListData; }
  // The lines: subject + "#" + expected finish ("dd/mm/aaaa hh:nn").
  int Count() const;
  QString Linha(int indice) const;

  // Shows the form modally (nShowModal), the timer off until it closes.
  int Exibir();
  // Whether a list is being shown now.
  static bool Aberto();

  // Stay-on-top; once an appointment was opened from the list it stays a
  // normal window.
  bool SempreVisivel() const { return FSempreVisivel; }
  void SetSempreVisivel(bool valor);

  // The agenda form on `data`, its register read for that month (one day
  // more at each end).
  void AtualizarAgenda(const QDate &data);
  // The list read again, nothing selected.
  void UpdateEventFromReminder();
  // Writes FEvent through the agenda form (an occurrence as an exception of
  // its series).
  bool SaveChanges();
  bool PostEvent() { return SaveChanges(); }
  // The appointment acted on last.
  const TnSchedulerEvent &Evento() const { return FEvent; }

  // Handlers, as the form binds them.
  void FormShow();
  void FormClose();
  void cxMCListBox1Click();
  void cxMCListBox1DblClick();
  void cxButton1Click(); // "Concluir &Tudo"
  void cxButton2Click(); // "&Concluir"
  void cxButton3Click(); // "Abrir &Item"
  void cxButton4Click(); // "&Remarcar"
  void SelecionarTodos1Click();
  void RetirarSeleo1Click();
  void PopupMenuPopup();

  // Controls.
  QTreeWidget *cxMCListBox1 = nullptr;
  QLabel *LblInfo = nullptr;
  QLabel *LblTitulo = nullptr;
  QLabel *Image1 = nullptr;
  QProgressBar *Gauge = nullptr;
  QPushButton *cxButton1 = nullptr;
  QPushButton *cxButton2 = nullptr;
  QPushButton *cxButton3 = nullptr;
  QPushButton *cxButton4 = nullptr;
  QComboBox *cxComboBox = nullptr;
  QMenu *PopupMenu = nullptr;

  // The "Remarcar" text read: the amount and the unit in minutes (1, 60,
  // 1440 or 10080); false when the amount is not a whole number (or is -1).
  // `invalido` is then the text the message quotes.
  static bool LerRemarcacao(const QString &texto, int &quantidade, int &minutosUnidade, QString &invalido);
  // "Horário Início: Quarta-Feira, 5 de Março de 2025 14:30".
  static QString TextoInicio(const QDateTime &inicio);

protected:
  void keyPressEvent(QKeyEvent *evento) override;
  void showEvent(QShowEvent *evento) override;
  bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
  void CriarComponentes();
  void HabilitarBotoes(bool valor);
  // The selection left empty: buttons off, no title, "0 compromisso(s)
  // selecionado(s).".
  void SemSelecao();
  QList<int> LinhasSelecionadas() const;
  int LinhaAtual() const;
  QDateTime InicioDaLinha(int linha) const;
  // The line's appointment among the agenda's visible ones, into FEvent.
  bool Localizar(int linha);
  // Moves the agenda when the line's day is not `dia`, then finds.
  bool LocalizarNoDia(int linha, QDate &dia);
  void Concluir();
  // Postpones FEvent (selected on the agenda first).
  void Remarcar(int quantidade, int minutosUnidade, const QString &texto);
  // Runs `acao` on the appointment of each line found, in order, the agenda
  // moved only when the day changes; the gauge shows the lines done.
  void PercorrerLinhas(const QList<int> &linhas, const std::function<void()> &acao);
  void SelecionarLinha(int linha);
  void AplicarSempreVisivel();

  TnKivFMAgendaUsuario *FOwner;
  QStringList FStringList;
  QStringList FStringListData;
  TnSchedulerEvent FEvent;
  bool FHasStorageEvent = false;
  bool FSempreVisivel = false;
  bool FNuncaSempreVisivel = false;
};

// The reminder display of the agenda form that is open: installed when it
// opens, cleared when it closes (only by the form that installed it).
void nKivDefinirExibirLembrete(const void *dono, std::function<void()> exibir);
void nKivLimparExibirLembrete(const void *dono);
const void *nKivDonoExibirLembrete();

// The library's reminder entry points (nGanchosAgenda while it is open).
// The main menu's timer asks every 30 seconds, so that the list opens by
// itself within a minute of an appointment's start.
constexpr int nKivTempoAtualizaAgenda = 30 * 1000;
// A list the user closed with appointments still open is shown again by the
// timer only after this time (ms), unless another one starts meanwhile.
constexpr int nKivRepeticaoLembrete = 5 * 60 * 1000;
// On each tick of the timer: with no list open and an open appointment of
// today that has started, shows the reminder list when that appointment
// started after the list was last shown by the timer, or
// nKivRepeticaoLembrete after that. The list is the open agenda form's, or,
// with none open and the right to open the agenda, that of an agenda form
// made for it and not shown.
void nKivExibirAvisosAgenda();
// Forgets when the timer last showed the list.
void nKivReiniciarAvisosAgenda();
