#pragma once
// What a scheduler shows, without any widget: the active view, the selected
// days and the days they bring into view, the time scale and work hours, the
// appointments visible in that period (read from the storage once per change
// of period or of the storage) and the selected appointments.
#include "nSchedulerEvent_U.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTime>

class TnSchedulerDBStorage;

enum class TnVisaoScheduler {
  Dia,    // one column per selected day
  Semana, // Monday to Sunday of the first selected day's week
  Semanas // one row per week that holds a selected day
};

// An appointment as the selection knows it: by ID, start and finish, which
// stay the same when the storage rebuilds its appointments; an occurrence of
// a series also by its pattern and position, so that it stays the same
// appointment when it is written back as a changed occurrence (a row and an
// ID of its own).
struct TnChaveEvento {
  QVariant Id;
  QDateTime Inicio;
  QDateTime Fim;
  QVariant IdPadrao; // occurrences only
  int Indice = -1;   // occurrences only
  static TnChaveEvento De(const TnSchedulerEvent &e) {
    const bool ocorrencia = e.Tipo == nteOcorrencia || e.Tipo == nteOcorrenciaAlterada;
    return {e.Id, e.Inicio, e.Fim, ocorrencia ? e.IdPai : QVariant(), ocorrencia ? e.IndiceRecorrencia : -1};
  }
  bool operator==(const TnChaveEvento &o) const {
    return (Id == o.Id && Inicio == o.Inicio && Fim == o.Fim) ||
           (Indice >= 0 && Indice == o.Indice && !IdPadrao.isNull() && IdPadrao == o.IdPadrao);
  }
};

class TnSchedulerViewModel : public QObject {
  Q_OBJECT
public:
  explicit TnSchedulerViewModel(QObject *owner = nullptr);
  ~TnSchedulerViewModel() override;

  // The storage whose appointments are shown; its rebuilds keep the selected
  // days and the selection (an appointment that is gone leaves it).
  void DefinirStorage(TnSchedulerDBStorage *storage);
  TnSchedulerDBStorage *Storage() const;

  // The active view. Activating the multi-week view with one selected day
  // selects that day's week; going back to the day or week view while that
  // week is still the selection selects the day again.
  TnVisaoScheduler Visao() const { return FVisao; }
  void DefinirVisao(TnVisaoScheduler visao);

  // Minutes per row of the day and week views: 5, 6, 10, 15, 20, 30 or 60
  // (any other value is refused with an error).
  int EscalaTempo() const { return FEscala; }
  void DefinirEscalaTempo(int minutos);
  static bool EscalaValida(int minutos);
  // Work hours [inicio, fim), shaded in the day view; 08:00 to 18:00.
  QTime InicioTrabalho() const { return FInicioTrabalho; }
  QTime FimTrabalho() const { return FFimTrabalho; }
  void DefinirHorarioTrabalho(const QTime &inicio, const QTime &fim);
  bool HorarioDeTrabalho(const QTime &hora) const { return hora >= FInicioTrabalho && hora < FFimTrabalho; }

  // Selected days: always at least one, sorted, without repeats.
  void SelecionarDia(const QDate &dia);
  void SelecionarDias(const QDate &de, const QDate &ate); // either order
  void AdicionarData(const QDate &dia);
  // Brings the day into view keeping the view: nothing changes when it is
  // visible already; otherwise the day view and the week view select it and
  // the multi-week view selects its week.
  void IrParaData(const QDate &dia);
  // The multi-week view with every day of the date's month selected.
  void IrParaDataModoMes(const QDate &dia);
  const QList<QDate> &DiasSelecionados() const { return FDias; }
  QDate PrimeiroDiaSelecionado() const { return FDias.first(); }
  int QuantidadeDiasSelecionados() const { return static_cast<int>(FDias.size()); }
  bool DiaSelecionado(const QDate &dia) const { return FDias.contains(dia); }

  // The days the active view shows, in order (the week views whole weeks,
  // Monday first), and the period from 00:00 of the first to 00:00 after
  // the last.
  const QList<QDate> &DiasVisiveis() const { return FVisiveis; }
  QDateTime InicioVisivel() const;
  QDateTime FimVisivel() const;
  static QDate SegundaDaSemana(const QDate &dia) { return dia.addDays(1 - dia.dayOfWeek()); }

  // The appointments shown on the visible days, occurrences of series
  // included, by start, then ID, then index.
  const QList<TnSchedulerEvent> &VisibleEvents() const { return FEventos; }
  // The visible appointment of that identity; nullptr when not shown.
  const TnSchedulerEvent *EventoVisivel(const TnChaveEvento &chave) const;

  // Selection of appointments, in the order they were selected.
  void SelecionarEvento(const TnSchedulerEvent &evento); // the only selected one
  void AlternarEvento(const TnSchedulerEvent &evento);   // Ctrl+click: adds or removes
  void DesselecionarTodos();
  // The visible appointment with that ID that starts then becomes the only
  // selected one, its day brought into view first; false when none.
  bool SelecionarEventoPorId(const QVariant &id, const QDateTime &inicio);
  QList<TnSchedulerEvent> EventosSelecionados() const;
  int QuantidadeEventosSelecionados() const { return static_cast<int>(FSelecao.size()); }
  const TnSchedulerEvent *PrimeiroEventoSelecionado() const;
  const TnSchedulerEvent *UltimoEventoSelecionado() const;
  bool EventoSelecionado(const TnSchedulerEvent &evento) const;

signals:
  // The view or the visible days changed.
  void VisaoAlterada();
  // The selected days changed.
  void DiasAlterados();
  // The visible appointments were read again.
  void EventosAlterados();
  void SelecaoAlterada();
  // The time scale or the work hours changed.
  void EscalaAlterada();

private:
  void DefinirDias(QList<QDate> dias);
  void Recalcular();      // visible days, then appointments
  void LerEventos();      // appointments of the visible period
  void PodarSelecao();    // drops what is no longer shown

  QPointer<TnSchedulerDBStorage> FStorage;
  QMetaObject::Connection FConexao;
  TnVisaoScheduler FVisao = TnVisaoScheduler::Dia;
  int FEscala = 30;
  QTime FInicioTrabalho{8, 0};
  QTime FFimTrabalho{18, 0};
  QList<QDate> FDias;
  QList<QDate> FVisiveis;
  // The day selected before the multi-week view selected its week.
  QDate FDiaAntesDaSemana;
  QList<TnSchedulerEvent> FEventos;
  QList<TnChaveEvento> FSelecao;
};
