/*
 * Keeps what a scheduler shows apart from any widget: the view, the selected days, the visible
 * days derived from them, the time scale and work hours, the appointments read for the visible
 * period and the selected appointments. Changes to days and view go through DefinirDias or
 * DefinirVisao, which end in Recalcular. Recalcular rebuilds the visible days and, only when they
 * changed, rereads appointments with LerEventos and then drops selected keys with no visible match
 * in PodarSelecao. The storage's EventosAlterados signal starts the same read and prune. Each kind
 * of change has its own signal, so listeners redraw only what depends on it.
 */
#include "nSchedulerViewModel_U.h"

#include "nClock_U.h"
#include "nExcecoes_U.h"
#include "nSchedulerDBStorage_U.h"

#include <algorithm>

TnSchedulerViewModel::TnSchedulerViewModel(QObject *owner) : QObject(owner) {
  // Starts with one selected day, the one Date() returns, so FDias is never empty, and Recalcular
  // fills the visible days before anything reads their first or last element.
  FDias = {Date()};
  Recalcular();
}

TnSchedulerViewModel::~TnSchedulerViewModel() = default;

void TnSchedulerViewModel::DefinirStorage(TnSchedulerDBStorage *storage) {
  // Drops the link to the previous storage first, so its rebuilds no longer reread this model.
  disconnect(FConexao);
  FStorage = storage;
  if (storage)
    FConexao = connect(storage, &TnSchedulerDBStorage::EventosAlterados, this, [this] {
      LerEventos();
      PodarSelecao();
    });
  // Reads at once, which leaves no appointments when the storage is null, then prunes the
  // selection against what the new storage shows.
  LerEventos();
  PodarSelecao();
}

TnSchedulerDBStorage *TnSchedulerViewModel::Storage() const { return FStorage.data(); }

void TnSchedulerViewModel::DefinirVisao(TnVisaoScheduler visao) {
  if (visao == FVisao)
    return;
  const TnVisaoScheduler anterior = FVisao;
  FVisao = visao;
  // Entering the multi-week view with one day remembers that day and selects its whole week:
  // Wednesday the 10th gives Monday the 8th to Sunday the 14th.
  if (visao == TnVisaoScheduler::Semanas && FDias.size() == 1) {
    FDiaAntesDaSemana = FDias.first();
    const QDate segunda = SegundaDaSemana(FDias.first());
    FDias.clear();
    for (int i = 0; i < 7; ++i)
      FDias.append(segunda.addDays(i));
    emit DiasAlterados();
  } else if (anterior == TnVisaoScheduler::Semanas && FDiaAntesDaSemana.isValid() && FDias.size() == 7 &&
             FDias.first() == SegundaDaSemana(FDiaAntesDaSemana) && FDias.last() == FDias.first().addDays(6)) {
    // Leaving the multi-week view restores the remembered day only while the selection is still
    // exactly that day's Monday-to-Sunday week; any other selection made in between is kept.
    FDias = {FDiaAntesDaSemana};
    emit DiasAlterados();
  }
  // The remembered day lives only while the multi-week view stays active.
  FDiaAntesDaSemana = visao == TnVisaoScheduler::Semanas ? FDiaAntesDaSemana : QDate();
  Recalcular();
}

bool TnSchedulerViewModel::EscalaValida(int minutos) {
  static constexpr int escalas[] = {5, 6, 10, 15, 20, 30, 60};
  return std::find(std::begin(escalas), std::end(escalas), minutos) != std::end(escalas);
}

void TnSchedulerViewModel::DefinirEscalaTempo(int minutos) {
  if (!EscalaValida(minutos))
    throw EnErro(QStringLiteral("Escala de tempo inválida: %1 minutos. Use 5, 6, 10, 15, 20, 30 ou 60.").arg(minutos));
  if (minutos == FEscala)
    return;
  FEscala = minutos;
  emit EscalaAlterada();
}

void TnSchedulerViewModel::DefinirHorarioTrabalho(const QTime &inicio, const QTime &fim) {
  // Equal times are refused as well as reversed ones, so the range [inicio, fim) is never empty.
  if (!inicio.isValid() || !fim.isValid() || fim <= inicio)
    throw EnErro(QStringLiteral("O horário de trabalho deve terminar depois de começar."));
  FInicioTrabalho = inicio;
  FFimTrabalho = fim;
  emit EscalaAlterada();
}

void TnSchedulerViewModel::DefinirDias(QList<QDate> dias) {
  // Invalid dates go before the emptiness check, so a list holding only invalid dates throws
  // instead of leaving no selected day.
  dias.removeIf([](const QDate &d) { return !d.isValid(); });
  if (dias.isEmpty())
    throw EnErro(QStringLiteral("Data inválida."));
  std::sort(dias.begin(), dias.end());
  // std::unique needs the sort before it: {5, 3, 5} becomes {3, 5}.
  dias.erase(std::unique(dias.begin(), dias.end()), dias.end());
  // A direct choice of days ends the memory of the day before the multi-week view, even when the
  // days do not change.
  FDiaAntesDaSemana = QDate();
  if (dias == FDias)
    return;
  FDias = std::move(dias);
  emit DiasAlterados();
  Recalcular();
}

void TnSchedulerViewModel::SelecionarDia(const QDate &dia) { DefinirDias({dia}); }

void TnSchedulerViewModel::SelecionarDias(const QDate &de, const QDate &ate) {
  if (!de.isValid() || !ate.isValid())
    throw EnErro(QStringLiteral("Data inválida."));
  // Either order gives the same range: (12th, 10th) selects the 10th, 11th and 12th.
  const QDate a = std::min(de, ate), b = std::max(de, ate);
  QList<QDate> dias;
  for (QDate d = a; d <= b; d = d.addDays(1))
    dias.append(d);
  DefinirDias(std::move(dias));
}

void TnSchedulerViewModel::AdicionarData(const QDate &dia) {
  // A day already selected is removed again by the de-duplication in DefinirDias, which then finds
  // the days unchanged and returns.
  QList<QDate> dias = FDias;
  dias.append(dia);
  DefinirDias(std::move(dias));
}

void TnSchedulerViewModel::IrParaData(const QDate &dia) {
  if (!dia.isValid())
    throw EnErro(QStringLiteral("Data inválida."));
  // A day already visible keeps the selection as it is, whatever the view.
  if (FVisiveis.contains(dia))
    return;
  if (FVisao == TnVisaoScheduler::Semanas)
    SelecionarDias(SegundaDaSemana(dia), SegundaDaSemana(dia).addDays(6));
  else
    SelecionarDia(dia);
}

void TnSchedulerViewModel::IrParaDataModoMes(const QDate &dia) {
  if (!dia.isValid())
    throw EnErro(QStringLiteral("Data inválida."));
  const QDate primeiro(dia.year(), dia.month(), 1);
  QList<QDate> dias;
  // Walks until the month changes: February of a leap year gives 29 days.
  for (QDate d = primeiro; d.month() == primeiro.month(); d = d.addDays(1))
    dias.append(d);
  const bool mudouVisao = FVisao != TnVisaoScheduler::Semanas;
  // The view is set directly, without the week memory of DefinirVisao; the Recalcular in
  // DefinirDias or below builds the weeks.
  FVisao = TnVisaoScheduler::Semanas;
  // When the days already match, only a change of view needs recalculating; the same days in the
  // same view change nothing.
  if (dias != FDias) {
    DefinirDias(std::move(dias));
  } else if (mudouVisao) {
    FDiaAntesDaSemana = QDate();
    Recalcular();
  }
}

// FVisiveis is never empty here: the day view copies the non-empty FDias and both week views add
// at least seven days.
QDateTime TnSchedulerViewModel::InicioVisivel() const { return QDateTime(FVisiveis.first(), QTime(0, 0), Qt::UTC); }

QDateTime TnSchedulerViewModel::FimVisivel() const {
  // Exclusive end: midnight after the last visible day, so one day spans 24 hours.
  return QDateTime(FVisiveis.last().addDays(1), QTime(0, 0), Qt::UTC);
}

void TnSchedulerViewModel::Recalcular() {
  QList<QDate> visiveis;
  switch (FVisao) {
  case TnVisaoScheduler::Dia:
    visiveis = FDias;
    break;
  case TnVisaoScheduler::Semana: {
    // Only the first selected day decides the week; other selected days outside it are not shown.
    const QDate segunda = SegundaDaSemana(FDias.first());
    for (int i = 0; i < 7; ++i)
      visiveis.append(segunda.addDays(i));
    break;
  }
  case TnVisaoScheduler::Semanas: {
    // The days are sorted, so days of one week come together and each week is added once: the 3rd
    // and 5th of one week plus the 12th of the next give 14 days.
    QDate ultimaSegunda;
    for (const QDate &d : std::as_const(FDias)) {
      const QDate segunda = SegundaDaSemana(d);
      if (segunda == ultimaSegunda)
        continue;
      ultimaSegunda = segunda;
      for (int i = 0; i < 7; ++i)
        visiveis.append(segunda.addDays(i));
    }
    break;
  }
  }
  // Compared before the move, so a change of view that shows the same days skips the reread;
  // VisaoAlterada is emitted in every case.
  const bool mudou = visiveis != FVisiveis;
  FVisiveis = std::move(visiveis);
  if (mudou) {
    LerEventos();
    PodarSelecao();
  }
  emit VisaoAlterada();
}

void TnSchedulerViewModel::LerEventos() {
  FEventos.clear();
  if (FStorage) {
    // The storage is asked for the whole span from the first to the last visible day.
    FEventos = FStorage->GetEvents(InicioVisivel(), FimVisivel());
    // Selected dates need not follow each other: what falls between them is
    // not shown.
    const QDate primeiro = FVisiveis.first();
    // Gaps exist only when the day count differs from the span: the 3rd and 10th in the day view
    // are 2 days over a span of 8, so appointments touching only days in between are removed.
    if (FVisiveis.size() != primeiro.daysTo(FVisiveis.last()) + 1)
      FEventos.removeIf([this](const TnSchedulerEvent &e) {
        return std::none_of(FVisiveis.cbegin(), FVisiveis.cend(), [&e](const QDate &d) {
          const QDateTime de(d, QTime(0, 0), Qt::UTC), ate(d.addDays(1), QTime(0, 0), Qt::UTC);
          // An appointment touches a day when it starts before the day ends and either finishes
          // after the day starts or, with a finish not after its start, starts within the day; a
          // zero-length appointment thus counts on its start day.
          return e.Inicio < ate && (e.Fim > de || (e.Fim <= e.Inicio && e.Inicio >= de));
        });
      });
  }
  emit EventosAlterados();
}

void TnSchedulerViewModel::PodarSelecao() {
  const auto antes = FSelecao.size();
  // Keys with no visible appointment go first, so EventoVisivel in the loop below never returns
  // null.
  FSelecao.removeIf([this](const TnChaveEvento &c) { return EventoVisivel(c) == nullptr; });
  // Each key follows what its appointment is now (an occurrence written
  // back has an ID of its own).
  for (TnChaveEvento &c : FSelecao)
    c = TnChaveEvento::De(*EventoVisivel(c));
  // Only a change in count emits; keys merely refreshed to a new ID stay quiet.
  if (FSelecao.size() != antes)
    emit SelecaoAlterada();
}

const TnSchedulerEvent *TnSchedulerViewModel::EventoVisivel(const TnChaveEvento &chave) const {
  // Linear search with the key's equality, which also matches an occurrence by pattern and index;
  // the first match wins and the pointer refers into FEventos, valid until the next read.
  for (const TnSchedulerEvent &e : FEventos)
    if (TnChaveEvento::De(e) == chave)
      return &e;
  return nullptr;
}

void TnSchedulerViewModel::SelecionarEvento(const TnSchedulerEvent &evento) {
  const QList<TnChaveEvento> nova{TnChaveEvento::De(evento)};
  // Making the only selected appointment the only selected one again emits nothing.
  if (nova == FSelecao)
    return;
  FSelecao = nova;
  emit SelecaoAlterada();
}

void TnSchedulerViewModel::AlternarEvento(const TnSchedulerEvent &evento) {
  const TnChaveEvento chave = TnChaveEvento::De(evento);
  // removeOne returns false when the key was absent, so one call adds or removes; the signal goes
  // out either way.
  if (!FSelecao.removeOne(chave))
    FSelecao.append(chave);
  emit SelecaoAlterada();
}

void TnSchedulerViewModel::DesselecionarTodos() {
  if (FSelecao.isEmpty())
    return;
  FSelecao.clear();
  emit SelecaoAlterada();
}

bool TnSchedulerViewModel::SelecionarEventoPorId(const QVariant &id, const QDateTime &inicio) {
  // The day comes into view first, which may reread FEventos, so the search runs over the new
  // period; it matches by exact ID and start, not by the key.
  IrParaData(inicio.date());
  for (const TnSchedulerEvent &e : std::as_const(FEventos))
    if (e.Id == id && e.Inicio == inicio) {
      SelecionarEvento(e);
      return true;
    }
  return false;
}

QList<TnSchedulerEvent> TnSchedulerViewModel::EventosSelecionados() const {
  QList<TnSchedulerEvent> r;
  // Keeps selection order and skips keys with no visible appointment.
  for (const TnChaveEvento &c : FSelecao)
    if (const TnSchedulerEvent *e = EventoVisivel(c))
      r.append(*e);
  return r;
}

const TnSchedulerEvent *TnSchedulerViewModel::PrimeiroEventoSelecionado() const {
  return FSelecao.isEmpty() ? nullptr : EventoVisivel(FSelecao.first());
}

const TnSchedulerEvent *TnSchedulerViewModel::UltimoEventoSelecionado() const {
  return FSelecao.isEmpty() ? nullptr : EventoVisivel(FSelecao.last());
}

bool TnSchedulerViewModel::EventoSelecionado(const TnSchedulerEvent &evento) const {
  // Uses the key's equality, so a changed occurrence still counts as selected through its pattern
  // and index.
  return FSelecao.contains(TnChaveEvento::De(evento));
}
