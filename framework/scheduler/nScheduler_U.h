#pragma once
// The scheduler control: the day, week and multi-week views of a view model
// (nSchedulerViewModel_U) painted with the application's fonts and colours,
// its control box with the date navigator at the side, mouse and keyboard.
//
// The user creates appointments (double click on an empty slot, NovoEvento),
// opens them in the editor class of the process (double click, "Abrir"),
// moves them and drags their edges, deletes them (Delete key, "Excluir")
// after the scheduler's own question, and sets their label and state from
// the event menu. Every change goes through the storage in an update; the
// subject is never edited in place.
//
// The owner takes part through hooks, not signals: an exception raised in a
// hook cancels the user's action, and its message is shown once (by the
// TnFrmVisual the scheduler sits on, else as a message).
#include "nSchedulerEvent_U.h"

#include <QWidget>
#include <exception>
#include <functional>

class TnSchedulerControlBox;
class TnSchedulerDateNavigator;
class TnSchedulerDBStorage;
class TnSchedulerEventMenu;
class TnSchedulerViewModel;
class TnSchedulerArea;
class QMenu;
class QPainter;

// What a click or a double click hit: an appointment, or an empty slot (in
// the multi-week view and the all-day strip, a day) with its start and
// finish.
struct TnSchedulerAlvo {
  bool Valido = false;
  bool EmEvento = false;
  bool DiaInteiro = false; // a slot of a whole day
  TnSchedulerEvent Evento;
  QDateTime Inicio;
  QDateTime Fim;
};

// One appointment about to be painted. The hook may change the colours and
// the text, or paint it itself with the painter and set Feito.
struct TnSchedulerDesenhoEvento {
  const TnSchedulerEvent &Evento;
  QPainter &Painter;
  QRect Retangulo;
  QColor Fundo;
  QColor CorTexto;
  QString Texto;
  bool Selecionado = false;
  bool Feito = false;
};

class TnScheduler : public QWidget {
  Q_OBJECT
public:
  explicit TnScheduler(QWidget *parent = nullptr);
  ~TnScheduler() override;

  TnSchedulerViewModel &Modelo() const { return *FModelo; }
  void DefinirStorage(TnSchedulerDBStorage *storage);
  TnSchedulerControlBox *ControlBox() const { return FControlBox; }
  TnSchedulerDateNavigator *DateNavigator() const;

  // Hooks of the owner (see above).
  // Called for each appointment before it is painted; what it raises is
  // ignored (the appointment is painted as without it).
  std::function<void(TnSchedulerDesenhoEvento &desenho)> OnCustomDrawEvent;
  // A left click, after the selection changed.
  std::function<void(const TnSchedulerAlvo &alvo)> OnClick;
  // A double click, before the editor opens.
  std::function<void(const TnSchedulerAlvo &alvo)> OnDblClick;
  // Before any popup menu, on an appointment or an empty area.
  std::function<void(const TnSchedulerAlvo &alvo)> OnContextPopup;
  // Before the event menu shows, with the appointment under the mouse: may
  // add items and hide "Marcador" (TnSchedulerEventMenu).
  std::function<void(TnSchedulerEventMenu &menu, const TnSchedulerEvent &evento)> OnEventPopupMenuPopup;
  // The date navigator's months or selected days changed.
  std::function<void()> OnNavigatorPeriodChanged;
  std::function<void()> OnNavigatorSelectionChanged;

  // Whether the appointments can be changed (a storage bound to a
  // register): with a read-only storage the user cannot create, move,
  // delete or label them.
  bool Gravavel() const;

  // Operations, as the user's mouse and keys run them (errors shown).
  // A new appointment in the editor: for the selected slot (an all-day slot
  // gives an all-day appointment), else 09:00 to 09:30 of the first
  // selected day.
  void NovoEvento();
  // The editor on an appointment (the occurrence-or-series question first
  // for an occurrence); whether it was saved.
  bool AbrirEvento(const TnSchedulerEvent &evento);
  // The selected appointments after the scheduler's question; several are
  // deleted one by one after one question (an occurrence alone in its
  // series' place), stopping at the first refusal.
  void ExcluirEventosSelecionados();
  // Changes each selected appointment and posts it.
  void AlterarEventosSelecionados(const std::function<void(TnSchedulerEvent &evento)> &alteracao);
  // Posts the appointment at a new start and finish; false when the
  // storage's hook dropped the change or it was refused (it stays where it
  // was). The moved appointment becomes the selection.
  bool MoverEvento(const TnSchedulerEvent &evento, const QDateTime &inicio, const QDateTime &fim);
  // Brings today into view.
  void Hoje();
  // Runs an action and shows what it raises; false when it raised.
  bool Executar(const std::function<void()> &acao);
  void MostrarErro(const std::exception &erro);

  // The menus: the event menu, and the one of an empty area ("&Novo
  // Compromisso", "&Hoje"). A popup shows at a point of the area (what
  // a right click does).
  TnSchedulerEventMenu *EventMenu() const { return FEventMenu; }
  QMenu *MenuArea() const { return FMenuArea; }
  void MostrarMenu(const QPoint &ponto);

  // The painted area and its geometry (in that area's coordinates).
  QWidget *Area() const;
  // Rows of the time scale over a day (day and week views).
  int QuantidadeLinhasTempo() const;
  // The slot of a day and time (day and week views), the cell of a day
  // (multi-week view); invalid when not shown.
  QRect RetanguloDoSlot(const QDate &dia, const QTime &hora) const;
  QRect RetanguloDoDia(const QDate &dia) const;
  // Where each visible appointment is painted (its first piece).
  QRect RetanguloDoEvento(const TnSchedulerEvent &evento) const;
  // The small mark of occurrences and changed occurrences, within an
  // appointment's rectangle.
  static QRect RetanguloMarcaRecorrencia(const QRect &evento);
  static bool TemMarcaRecorrencia(const TnSchedulerEvent &evento);
  TnSchedulerAlvo AlvoEm(const QPoint &ponto) const;
  // Scrolls the day view so that the time is at the top.
  void RolarPara(const QTime &hora);
  QTime PrimeiraHoraVisivel() const;

  // The selected slot (day and week views) or day (multi-week view); with
  // none, the start of work of the first selected day.
  bool SlotSelecionado() const;
  bool SlotDiaInteiro() const;
  QDateTime InicioSlotSelecionado() const;
  QDateTime FimSlotSelecionado() const;

  // The text of an appointment as painted: subject, location in
  // parentheses, times.
  static QString TextoDoEvento(const TnSchedulerEvent &evento, bool comHorario);

signals:
  void SelecaoAlterada();
  void VisaoAlterada();

private:
  friend class TnSchedulerArea;
  // OnDblClick, then the editor on the appointment or a new one on the slot.
  void DuploClique(const TnSchedulerAlvo &alvo);
  // The storage shown; raises when there is none.
  TnSchedulerDBStorage &Storage() const;
  TnSchedulerViewModel *FModelo;
  TnSchedulerArea *FArea;
  TnSchedulerControlBox *FControlBox;
  TnSchedulerEventMenu *FEventMenu;
  QMenu *FMenuArea;
};
