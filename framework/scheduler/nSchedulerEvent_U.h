#pragma once
// Appointments of a scheduler: single appointments, the patterns of
// recurring series with their computed occurrences, and the stored rows that
// delete or change one occurrence of a series. Values only: no widget and no
// database (the storage maps them to a table's columns).
#include "nSchedulerRecurrence_U.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

// The kinds of appointment (the stored event type).
enum TnTipoEvento {
  ntePadrao = 0,             // a single appointment
  ntePadraoSerie = 1,        // the pattern of a series: holds the rule
  nteOcorrencia = 2,         // an occurrence computed from its pattern; never stored
  nteOcorrenciaExcluida = 3, // stored: removes the occurrence of its index
  nteOcorrenciaAlterada = 4  // stored: replaces the occurrence of its index
};

// Option bits; the others are kept as read.
enum TnOpcaoEvento { nopDiaInteiro = 1, nopLembrete = 2 };

// "Mostrar como".
enum TnEstadoEvento { nesLivre = 0, nesProvisorio = 1, nesOcupado = 2, nesAusente = 3 };
// Their captions, in that order.
QStringList nLegendasEstado();

// Label colour as stored: 0x00BBGGRR; this value means no label (the default
// colour).
constexpr qint64 nLabelCorPadrao = 0x20000000;

class TnSchedulerEvent {
public:
  TnSchedulerEvent() = default;

  QVariant Id;      // the stored row's key; an occurrence carries its pattern's
  QVariant IdPai;   // the pattern's ID (occurrences, deleted and changed ones); Null otherwise
  int Tipo = ntePadrao;
  QDateTime Inicio;
  QDateTime Fim;
  int Opcoes = 0;
  QString Titulo;
  QString Local;
  QString Mensagem;
  qint64 LabelCor = nLabelCorPadrao;
  int Estado = nesOcupado;
  int IndiceRecorrencia = -1;
  QString InfoRecorrencia; // the stored text, kept exactly as read
  QVariant IdRecurso;
  // The dataset row it was read from (its bookmark); 0 for an appointment
  // not stored yet and for a computed occurrence.
  quint64 Linha = 0;

  bool DiaInteiro() const { return (Opcoes & nopDiaInteiro) != 0; }
  // Marks the appointment all-day: from 00:00 of its first day to 00:00 of
  // the day after its last day.
  void DefinirDiaInteiro(bool diaInteiro);

  // The appointment has a stored row of its own (it is not a computed
  // occurrence).
  bool TemEventoArmazenado() const { return Tipo != nteOcorrencia; }

  // Custom fields by name (without regard to case); a name the appointment
  // does not carry reads as Null. An occurrence's are its pattern's.
  QVariant Campo(const QString &nome) const;
  void DefinirCampo(const QString &nome, const QVariant &valor);

  // The recurrence rule of a pattern (an unknown rule for a text that is not
  // one of the valid forms).
  TnSchedulerRecurrence Recorrencia() const { return TnSchedulerRecurrence::Ler(InfoRecorrencia); }
  // The occurrence calculator of a pattern.
  TnCalculadoraOcorrencias Calculadora() const { return {Inicio, Fim, Recorrencia()}; }

  // Of a computed occurrence: its pattern's ID and index (IdPai and
  // IndiceRecorrencia).
  const QVariant &IdPadrao() const { return IdPai; }

private:
  // Upper-case names, each once; a handful per appointment, looked up in
  // order (a list is built with one allocation, a map with one per field).
  QList<std::pair<QString, QVariant>> FCampos;
};

// The appointments shown in [de, ate), sorted by start, then ID, then index:
// the single appointments that overlap it; each pattern's occurrences that
// overlap it and are not removed (type 3) or replaced (type 4) by a row of
// the same pattern and index; the changed occurrences that overlap it, at
// their own times. An appointment overlaps when it starts before `ate` and
// finishes after `de`; one that finishes when it starts, when it starts in
// the window. A changed occurrence whose pattern is not among the rows is
// shown as it is; a deleted one is ignored.
QList<TnSchedulerEvent> Expandir(const QList<TnSchedulerEvent> &linhas, const QDateTime &de, const QDateTime &ate);

// The same appointments in the same order, without a copy of each: the row
// it comes from (the pattern, for a computed occurrence), its own start
// and finish, and its index. Valid while the rows are.
struct TnEventoExpandido {
  const TnSchedulerEvent *Linha = nullptr;
  QDateTime Inicio;
  QDateTime Fim;
  int Indice = -1;
  // A computed occurrence of the pattern Linha.
  bool Ocorrencia() const { return Linha->Tipo == ntePadraoSerie; }
  // The appointment as Expandir gives it.
  TnSchedulerEvent Evento() const;
};
std::vector<TnEventoExpandido> nExpandidos(const QList<TnSchedulerEvent> &linhas, const QDateTime &de,
                                           const QDateTime &ate);

// The stored row (deleted or changed occurrence) that stands for occurrence
// `indice` of pattern `idPai`; the one of lowest ID when the rows hold
// several; nullptr when none.
const TnSchedulerEvent *nExcecaoDe(const QList<TnSchedulerEvent> &linhas, const QVariant &idPai, int indice);

// What a changed pattern leaves of the stored exceptions of its series
// (rows that name their occurrence by position). A new rule (its end
// aside), a new first date or no rule any more moves the positions: every
// exception goes (nPosicoesMudam). A new end alone (count or date) keeps
// them: only an exception whose occurrence the series no longer has goes.
// Times of day, duration and the other values move no position.
bool nPosicoesMudam(const TnSchedulerEvent &antes, const TnSchedulerEvent &depois);
bool nExcecaoDescartada(const TnSchedulerEvent &antes, const TnSchedulerEvent &depois, int indice);

// Label colours: the stored value as a colour (an invalid QColor for the
// default colour) and back.
QColor nCorDoLabel(qint64 labelCor);
qint64 nLabelDaCor(const QColor &cor);
// The label colour of the conclusion state: 0 (open) gives the default
// colour, any other value yellow.
qint64 getColor(int concluida);
