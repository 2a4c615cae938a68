/*
 * Parses and writes the stored rule text and walks a series' dates for the occurrence calculator.
 * Ler accepts only texts that Texto would write back the same way, and uses Valida to reject
 * impossible combinations; anything else becomes an unknown rule that keeps its text. Every public
 * query of TnCalculadoraOcorrencias runs the private Datas walk with its own visitor. Datas goes
 * period by period from the pattern's start, and only Percorrer passes a `desde` that lets daily
 * and weekly rules skip ahead. Occurrence times take the pattern's time of day, and the finish
 * adds the duration measured on wall-clock values.
 */
#include "nSchedulerRecurrence_U.h"

#include <QStringList>
#include <algorithm>
#include <climits>

namespace {

const int TAMANHO_MAXIMO = 60;
// Digits only, written without leading zeros, so that a rule read is
// written back exactly as it was.
bool lerNumero(const QString &texto, int minimo, int maximo, int &valor) {
  // Rejects "07" and anything over five characters, so "07" cannot be read as 7 and then written
  // back as "7"; five digits also keep toInt well inside int.
  if (texto.isEmpty() || texto.size() > 5 || (texto.size() > 1 && texto.front() == QLatin1Char('0')))
    return false;
  for (QChar c : texto)
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return false;
  // Only the caller's range is checked here; Valida narrows it further, e.g. an interval of 0
  // passes here but fails there.
  valor = texto.toInt();
  return valor >= minimo && valor <= maximo;
}

bool mascaraVazia(const std::array<bool, 7> &dias) {
  for (bool d : dias)
    if (d)
      return false;
  return true;
}

// Reads exactly seven characters, so `texto` must hold at least seven; only '1' marks a day.
std::array<bool, 7> mascaraDe(const char *texto) {
  std::array<bool, 7> dias{};
  for (int i = 0; i < 7; ++i)
    dias[i] = texto[i] == '1';
  return dias;
}

// The day kinds an ordinal may count: one weekday, any day, a weekday
// (Monday-Friday) or a weekend day.
bool mascaraDeOrdinal(const std::array<bool, 7> &dias) {
  // A single marked day (that weekday) or one of the three named kinds; a mask such as "1010000"
  // is not an ordinal kind.
  int marcados = 0;
  for (bool d : dias)
    marcados += d ? 1 : 0;
  return marcados == 1 || dias == mascaraDe("1111111") || dias == mascaraDe("1111100") ||
         dias == mascaraDe("0000011");
}

// The times of a series as wall-clock values: computed in UTC, which has no
// daylight-saving changes, and given back in the pattern's own time spec.
QDateTime flutuante(const QDateTime &d) { return QDateTime(d.date(), d.time(), Qt::UTC); }
// Keeps the time spec of `modelo` and replaces only its date and time of day with the wall-clock
// values of `flutuanteValor`.
QDateTime comoModelo(const QDateTime &flutuanteValor, const QDateTime &modelo) {
  QDateTime r = modelo;
  r.setDate(flutuanteValor.date());
  r.setTime(flutuanteValor.time());
  return r;
}

} // namespace

TnSchedulerRecurrence TnSchedulerRecurrence::Ler(const QString &texto) {
  TnSchedulerRecurrence r;
  r.FDesconhecida = true;
  r.FTextoOriginal = texto;
  // Marking the result unknown first lets every early return give back the text unchanged.
  if (texto.size() > TAMANHO_MAXIMO || !texto.startsWith(QLatin1String("R1|")))
    return r;
  const QStringList partes = texto.split(QLatin1Char('|'));
  // Splitting the prefix as well gives eight parts: "R1", F, I, W, D, N, M, E; a frequency of more
  // than one character or a mask not seven long fails here.
  if (partes.size() != 8 || partes[1].size() != 1 || partes[3].size() != 7)
    return r;
  TnSchedulerRecurrence lida;
  switch (partes[1].front().toLatin1()) {
  case 'D':
    lida.Frequencia = TnFrequenciaRecorrencia::Diaria;
    break;
  case 'B':
    lida.Frequencia = TnFrequenciaRecorrencia::DiasUteis;
    break;
  case 'W':
    lida.Frequencia = TnFrequenciaRecorrencia::Semanal;
    break;
  case 'M':
    lida.Frequencia = TnFrequenciaRecorrencia::Mensal;
    break;
  case 'Y':
    lida.Frequencia = TnFrequenciaRecorrencia::Anual;
    break;
  default:
    return r;
  }
  for (int i = 0; i < 7; ++i) {
    const QChar c = partes[3][i];
    if (c != QLatin1Char('0') && c != QLatin1Char('1'))
      return r;
    lida.Dias[i] = c == QLatin1Char('1');
  }
  // A field that fails leaves `lida` half filled, but only `r` is returned then.
  if (!lerNumero(partes[2], 0, 999, lida.Intervalo) || !lerNumero(partes[4], 0, 31, lida.DiaMes) ||
      !lerNumero(partes[5], 0, 5, lida.Ordinal) || !lerNumero(partes[6], 0, 12, lida.Mes))
    return r;
  const QString &fim = partes[7];
  if (fim == QLatin1String("N")) {
    lida.Fim = TnFimRecorrencia::Nenhum;
  } else if (fim.startsWith(QLatin1Char('C'))) {
    lida.Fim = TnFimRecorrencia::Contagem;
    if (!lerNumero(fim.mid(1), 1, 9999, lida.Contagem))
      return r;
  } else if (fim.startsWith(QLatin1Char('U')) && fim.size() == 9) {
    lida.Fim = TnFimRecorrencia::Data;
    // Only eight digits are allowed after 'U'; an impossible day such as "20230230" passes this
    // loop and is caught by isValid below.
    for (int i = 1; i < 9; ++i)
      if (fim[i] < QLatin1Char('0') || fim[i] > QLatin1Char('9'))
        return r;
    lida.Ate = QDate::fromString(fim.mid(1), QStringLiteral("yyyyMMdd"));
    if (!lida.Ate.isValid())
      return r;
  } else {
    return r;
  }
  // The fields can each be in range yet still not form a rule, e.g. a monthly rule with both a day
  // and an ordinal.
  if (!lida.Valida())
    return r;
  // `lida` is not marked unknown, so Texto rebuilds the text; with no leading zeros and a
  // four-digit year it matches the text read.
  return lida;
}

bool TnSchedulerRecurrence::Valida() const {
  if (Intervalo < 1 || Intervalo > 999)
    return false;
  if (Fim == TnFimRecorrencia::Contagem && (Contagem < 1 || Contagem > 9999))
    return false;
  // Years are held to four digits so that "yyyyMMdd" writes exactly eight characters and Ler can
  // read them back.
  if (Fim == TnFimRecorrencia::Data && (!Ate.isValid() || Ate.year() < 1000 || Ate.year() > 9999))
    return false;
  // A day of the month, or an ordinal of a day kind, never both.
  auto diaOuOrdinal = [this] {
    if (DiaMes >= 1 && DiaMes <= 31)
      return Ordinal == 0 && mascaraVazia(Dias);
    return DiaMes == 0 && Ordinal >= 1 && Ordinal <= 5 && mascaraDeOrdinal(Dias);
  };
  switch (Frequencia) {
  case TnFrequenciaRecorrencia::Diaria:
    return DiaMes == 0 && Ordinal == 0 && Mes == 0 && mascaraVazia(Dias);
  case TnFrequenciaRecorrencia::DiasUteis:
    // Every-weekday rules are only the fixed form: interval 1 and the mask "1111100".
    return Intervalo == 1 && Dias == mascaraDe("1111100") && DiaMes == 0 && Ordinal == 0 && Mes == 0;
  case TnFrequenciaRecorrencia::Semanal:
    return !mascaraVazia(Dias) && DiaMes == 0 && Ordinal == 0 && Mes == 0;
  case TnFrequenciaRecorrencia::Mensal:
    return Mes == 0 && diaOuOrdinal();
  case TnFrequenciaRecorrencia::Anual:
    return Mes >= 1 && Mes <= 12 && diaOuOrdinal();
  }
  return false;
}

QString TnSchedulerRecurrence::Mascara() const {
  QString m;
  for (bool d : Dias)
    m += d ? QLatin1Char('1') : QLatin1Char('0');
  return m;
}

QString TnSchedulerRecurrence::Texto() const {
  if (FDesconhecida)
    return FTextoOriginal;
  // Indexed by the enum's value, so the order must follow TnFrequenciaRecorrencia: Diaria,
  // DiasUteis, Semanal, Mensal, Anual.
  static const char frequencias[] = {'D', 'B', 'W', 'M', 'Y'};
  QString fim = QStringLiteral("N");
  if (Fim == TnFimRecorrencia::Contagem)
    fim = QLatin1Char('C') + QString::number(Contagem);
  else if (Fim == TnFimRecorrencia::Data)
    fim = QLatin1Char('U') + Ate.toString(QStringLiteral("yyyyMMdd"));
  return QStringLiteral("R1|%1|%2|%3|%4|%5|%6|%7")
      .arg(QLatin1Char(frequencias[static_cast<int>(Frequencia)]))
      .arg(Intervalo)
      .arg(Mascara())
      .arg(DiaMes)
      .arg(Ordinal)
      .arg(Mes)
      .arg(fim);
}

bool TnSchedulerRecurrence::operator==(const TnSchedulerRecurrence &outra) const {
  // An unknown rule equals only another unknown rule with the same text, never a known rule that
  // happens to write the same text.
  if (FDesconhecida || outra.FDesconhecida)
    return FDesconhecida == outra.FDesconhecida && FTextoOriginal == outra.FTextoOriginal;
  return Texto() == outra.Texto();
}

// ---------------------------------------------------------------- calculator

TnCalculadoraOcorrencias::TnCalculadoraOcorrencias(const QDateTime &inicio, const QDateTime &fim,
                                                   const TnSchedulerRecurrence &regra)
    : FInicio(inicio), FDuracaoMs(flutuante(inicio).msecsTo(flutuante(fim))), FRegra(regra) {}

// The pattern's time of day and time spec stay; only the date changes.
QDateTime TnCalculadoraOcorrencias::Inicio(const QDate &data) const {
  QDateTime r = FInicio;
  r.setDate(data);
  return r;
}

QDateTime TnCalculadoraOcorrencias::Fim(const QDateTime &inicio) const {
  // The scheduler's own values are wall clocks held as UTC already.
  if (FInicio.timeSpec() == Qt::UTC && inicio.timeSpec() == Qt::UTC)
    return inicio.addMSecs(FDuracaoMs);
  // Otherwise the duration is added on the wall-clock copy and the result is put back in the
  // pattern's spec, so a two-hour appointment ends two clock hours later even across a
  // daylight-saving change.
  return comoModelo(flutuante(inicio).addMSecs(FDuracaoMs), FInicio);
}

namespace {
// The dates of month (ano, mes) the rule names: its day (when the month has
// it), or the ordinal-th (5: the last) day of the marked kind.
void datasDoMes(const TnSchedulerRecurrence &r, int ano, int mes, QList<QDate> &saida) {
  const QDate primeiro(ano, mes, 1);
  // A year QDate cannot hold, reached by a large yearly or monthly step, gives no date.
  if (!primeiro.isValid())
    return;
  if (r.DiaMes > 0) {
    // Day 31 in April gives nothing for that month: the month is skipped, not clamped to the 30th.
    if (r.DiaMes <= primeiro.daysInMonth())
      saida << QDate(ano, mes, r.DiaMes);
    return;
  }
  QList<QDate> doTipo;
  for (int d = 1; d <= primeiro.daysInMonth(); ++d) {
    const QDate data(ano, mes, d);
    if (r.Dias[data.dayOfWeek() - 1])
      doTipo << data;
  }
  // Example: Ordinal 5 with "1111100" gives the month's last weekday; Ordinal 2 with "0010000"
  // gives its second Wednesday.
  if (r.Ordinal == 5) {
    if (!doTipo.isEmpty())
      saida << doTipo.last();
  } else if (r.Ordinal >= 1 && r.Ordinal <= doTipo.size()) {
    saida << doTipo[r.Ordinal - 1];
  }
}
} // namespace

template <class F>
void TnCalculadoraOcorrencias::Datas(F &&visitar, const QDate &desde) const {
  const QDate inicio = FInicio.date();
  if (!inicio.isValid())
    return;
  if (!FRegra.Conhecida()) {
    visitar(0, inicio); // an unknown rule: the pattern alone
    return;
  }
  const TnSchedulerRecurrence &r = FRegra;
  const int limite = r.Fim == TnFimRecorrencia::Contagem ? r.Contagem : INT_MAX;
  int indice = 0;
  QDate ultima = inicio; // the last date found (the start before the first)
  // The Monday of the start's week (dayOfWeek is 1 for Monday): a Wednesday start goes back two
  // days. Weekly periods count from here.
  const QDate segunda = inicio.addDays(1 - inicio.dayOfWeek());
  // Monthly periods count from the first of the month, so addMonths never has to clamp a day.
  const QDate primeiroDoMes(inicio.year(), inicio.month(), 1);
  qint64 periodo = 0;
  // Daily and weekly rules have the same dates in every period after the
  // first: they jump to the period before `desde`, counting the indices.
  if (desde.isValid() && desde > inicio) {
    if (r.Frequencia == TnFrequenciaRecorrencia::Diaria) {
      // Example: start Jan 1, interval 3, desde Jan 11: 10 days / 3 = 3, so periods Jan 1, 4 and 7
      // are skipped with indices 0-2, and the walk resumes at Jan 10.
      periodo = inicio.daysTo(desde) / r.Intervalo;
      indice = int(std::min<qint64>(periodo, INT_MAX));
    } else if (r.Frequencia != TnFrequenciaRecorrencia::Mensal && r.Frequencia != TnFrequenciaRecorrencia::Anual) {
      const qint64 semanas = segunda.daysTo(desde) / (7 * qint64(r.Intervalo));
      // The first week may lose days before the start, so it is counted apart; with fewer than two
      // weeks there is nothing to skip.
      if (semanas >= 2) {
        int primeiraSemana = 0, porSemana = 0;
        for (int d = 0; d < 7; ++d)
          if (r.Dias[d]) {
            ++porSemana;
            primeiraSemana += segunda.addDays(d) >= inicio ? 1 : 0;
          }
        periodo = semanas - 1;
        // Example: Mon/Wed/Fri from a Wednesday, three weeks ahead: periodo 2, so 2 dates from
        // week 0 plus 3 from week 1 give index 5.
        indice = int(std::min<qint64>(primeiraSemana + (periodo - 1) * porSemana, INT_MAX));
      }
    }
    // The skipped dates already use up the count: nothing is left to visit.
    if (indice >= limite)
      return;
    // The 400-year stop below then measures from the jump point rather than from the start.
    if (periodo > 0)
      ultima = desde;
  }
  // 400 years of the Gregorian calendar, in days.
  const qint64 diasSemData = 146097;
  QList<QDate> candidatas;
  for (;; ++periodo) {
    candidatas.clear();
    QDate comeco; // the period's first day
    switch (r.Frequencia) {
    case TnFrequenciaRecorrencia::Diaria:
      comeco = inicio.addDays(periodo * r.Intervalo);
      candidatas << comeco;
      break;
    case TnFrequenciaRecorrencia::DiasUteis:
    case TnFrequenciaRecorrencia::Semanal:
      comeco = segunda.addDays(periodo * r.Intervalo * 7);
      for (int d = 0; d < 7; ++d)
        if (r.Dias[d])
          candidatas << comeco.addDays(d);
      break;
    case TnFrequenciaRecorrencia::Mensal:
      comeco = primeiroDoMes.addMonths(int(periodo * r.Intervalo));
      datasDoMes(r, comeco.year(), comeco.month(), candidatas);
      break;
    case TnFrequenciaRecorrencia::Anual:
      comeco = QDate(int(inicio.year() + periodo * r.Intervalo), r.Mes, 1);
      datasDoMes(r, comeco.year(), r.Mes, candidatas);
      break;
    }
    // Example: yearly on February 30 never gives a date, so the walk ends once a period starts
    // more than 400 years after the last date found (or the start).
    if (!comeco.isValid() || comeco.toJulianDay() > ultima.toJulianDay() + diasSemData)
      return; // no date for 400 years: the rule has no more
    if (r.Fim == TnFimRecorrencia::Data && comeco > r.Ate)
      return;
    for (const QDate &data : std::as_const(candidatas)) {
      // Dates of the first period before the start, such as an earlier weekday of its week, are
      // neither visited nor counted.
      if (data < inicio)
        continue;
      if (r.Fim == TnFimRecorrencia::Data && data > r.Ate)
        return;
      // Checked before the visit, so a count of n visits indices 0 to n-1 only.
      if (indice >= limite || !visitar(indice, data))
        return;
      ++indice;
      ultima = data;
    }
    if (indice >= limite)
      return;
  }
}

std::optional<int> TnCalculadoraOcorrencias::Quantidade() const {
  // Without an end, a rule that names one date names one in every cycle of
  // the calendar (400 years) after it: no end. One that names none has none.
  if (FRegra.Conhecida() && FRegra.Fim == TnFimRecorrencia::Nenhum) {
    bool alguma = false;
    // The first date is enough: the walk stops at once.
    Datas([&](int, const QDate &) {
      alguma = true;
      return false;
    });
    if (alguma)
      return std::nullopt;
    return 0;
  }
  int n = 0;
  Datas([&](int, const QDate &) {
    ++n;
    return true;
  });
  return n;
}

// Walks from the first date with no jump, so the cost grows with `indice`.
bool TnCalculadoraOcorrencias::Ocorrencia(int indice, QDateTime &inicio, QDateTime &fim) const {
  if (indice < 0)
    return false;
  bool achou = false;
  Datas([&](int i, const QDate &data) {
    if (i < indice)
      return true;
    inicio = Inicio(data);
    fim = Fim(inicio);
    achou = true;
    return false;
  });
  return achou;
}

int TnCalculadoraOcorrencias::IndiceEm(const QDateTime &momento) const {
  int achado = -1;
  const QDate alvo = momento.date();
  Datas([&](int i, const QDate &data) {
    if (data < alvo)
      return true;
    // The stored start must match `momento` exactly, time of day included; the same date at
    // another hour gives -1.
    if (data == alvo && Inicio(data) == momento)
      achado = i;
    return false;
  });
  return achado;
}

void TnCalculadoraOcorrencias::Percorrer(
    const QDateTime &de, const QDateTime &ate,
    const std::function<void(int, const QDateTime &, const QDateTime &)> &visitar) const {
  // No occurrence that starts before this date reaches the window.
  const QDate desde = flutuante(de).addMSecs(-FDuracaoMs).date().addDays(-1);
  const QDate depois = flutuante(ate).date().addDays(1);
  Datas(
      [&](int i, const QDate &data) {
        if (data < desde)
          return true;
        if (data > depois)
          return false;
        // Visitar returns false once a start reaches `ate`, which ends the walk.
        return Visitar(i, data, de, ate, visitar);
      },
      desde);
}

bool TnCalculadoraOcorrencias::Visitar(
    int i, const QDate &data, const QDateTime &de, const QDateTime &ate,
    const std::function<void(int, const QDateTime &, const QDateTime &)> &visitar) const {
  const QDateTime inicio = Inicio(data);
  if (inicio >= ate)
    return false;
  const QDateTime fim = Fim(inicio);
  // An appointment with no duration is in the window when it starts there.
  if (fim > de || (fim == inicio && inicio >= de))
    visitar(i, inicio, fim);
  return true;
}
