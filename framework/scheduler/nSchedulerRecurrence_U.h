#pragma once
// The recurrence rule of a series of appointments, its stored text and the
// occurrence calculator.
//
// Stored text: "R1|F|I|WWWWWWW|D|N|M|E" (at most 60 characters):
//   F  D daily, B every weekday, W weekly on the marked days, M monthly,
//      Y yearly;
//   I  interval 1-999 (days, weeks, months or years);
//   W  Monday to Sunday, "0"/"1" ("0000000" when unused);
//   D  day of the month 1-31 (0 unused);
//   N  0 unused; 1-4 the first to the fourth, 5 the last, of the day kind the
//      mask gives: one marked day (that weekday), "1111111" any day,
//      "1111100" a weekday, "0000011" a weekend day;
//   M  month 1-12 for Y, else 0;
//   E  N no end, C<n> n occurrences, U<yyyymmdd> up to and including that day.
// The meaning follows iCalendar's RRULE (weeks start on Monday; a date a
// month lacks is not an occurrence). A text that is not one of these forms is
// an unknown rule: the series is its pattern alone, and the text is kept
// exactly as read.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <optional>

enum class TnFrequenciaRecorrencia { Diaria, DiasUteis, Semanal, Mensal, Anual };
enum class TnFimRecorrencia { Nenhum, Contagem, Data };

class TnSchedulerRecurrence {
public:
  TnFrequenciaRecorrencia Frequencia = TnFrequenciaRecorrencia::Diaria;
  int Intervalo = 1;
  std::array<bool, 7> Dias{}; // Monday .. Sunday
  int DiaMes = 0;
  int Ordinal = 0; // 1-4, 5 the last; 0 unused
  int Mes = 0;
  TnFimRecorrencia Fim = TnFimRecorrencia::Nenhum;
  int Contagem = 0; // for TnFimRecorrencia::Contagem
  QDate Ate;        // for TnFimRecorrencia::Data

  // Reads a stored text; never throws. An empty text or one that is not a
  // valid form gives an unknown rule that keeps the text.
  static TnSchedulerRecurrence Ler(const QString &texto);
  // The stored text: the rule's own, or the text read for an unknown rule.
  QString Texto() const;
  // Whether the rule is one of the valid forms (an unknown rule is not).
  bool Conhecida() const { return !FDesconhecida && Valida(); }
  bool Valida() const;
  // The day mask as stored ("1000000").
  QString Mascara() const;

  bool operator==(const TnSchedulerRecurrence &outra) const;

private:
  bool FDesconhecida = false;
  QString FTextoOriginal;
};

// The occurrences of a pattern: its start and finish are those of the series'
// first possible date; every occurrence has the pattern's time of day and
// duration. Times are wall-clock values with no time zone: the arithmetic is
// on dates and times of day, so a series keeps its hour across
// daylight-saving changes. Occurrences come in the time spec of the
// pattern's start; the storage gives the scheduler its times as UTC-spec
// values holding the wall-clock date and time, which cost nothing to convert.
class TnCalculadoraOcorrencias {
public:
  TnCalculadoraOcorrencias(const QDateTime &inicio, const QDateTime &fim, const TnSchedulerRecurrence &regra);

  // The number of occurrences; none (std::nullopt) for a series without end.
  std::optional<int> Quantidade() const;
  // Start and finish of occurrence `indice` (0-based); false past the end.
  bool Ocorrencia(int indice, QDateTime &inicio, QDateTime &fim) const;
  // The index of the occurrence that starts at `momento`, -1 when none.
  int IndiceEm(const QDateTime &momento) const;
  // The occurrences that overlap [de, ate), in order: `visitar` gets each
  // index, start and finish.
  void Percorrer(const QDateTime &de, const QDateTime &ate,
                 const std::function<void(int indice, const QDateTime &inicio, const QDateTime &fim)> &visitar) const;

private:
  // Walks the series' dates in order; `visitar` returns false to stop. Dates
  // before `desde` may be skipped without a visit (daily and weekly rules
  // jump there, their indices counted).
  // `visitar`: bool(int indice, const QDate &data).
  template <class F>
  void Datas(F &&visitar, const QDate &desde = {}) const;
  QDateTime Inicio(const QDate &data) const;
  bool Visitar(int indice, const QDate &data, const QDateTime &de, const QDateTime &ate,
               const std::function<void(int, const QDateTime &, const QDateTime &)> &visitar) const;
  QDateTime Fim(const QDateTime &inicio) const;

  QDateTime FInicio;
  qint64 FDuracaoMs = 0; // wall-clock duration of each occurrence
  TnSchedulerRecurrence FRegra;
};
