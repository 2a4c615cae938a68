/*
 * Turns a task's period, day, month list and weekend rule into its due dates within a range,
 * without touching the database. nDatasTarefa walks the range one month at a time, starting at the
 * range's first date. It derives the days the period asks for in each month and hands each day to
 * a local step. That step clamps the day to the month, moves it with nDeslocarVencimento and tests
 * it against the ends of the range. The holiday test is a callback and may be empty.
 */
#include "nKivDatasTarefa_U.h"
#include "nExcecoes_U.h"

namespace {
// Day of the week as the tasks count it: 1 Sunday to 7 Saturday.
int diaDaSemana(const QDate &d) { return d.dayOfWeek() % 7 + 1; }
// Qt numbers Saturday 6 and Sunday 7.
bool fimDeSemana(const QDate &d) { return d.dayOfWeek() >= 6; }
bool mesmoMes(const QDate &a, const QDate &b) { return a.year() == b.year() && a.month() == b.month(); }
} // namespace

QDate nDeslocarVencimento(const QDate &data, int regra, const TnEhFeriado &ehFeriado) {
  // Rule 1 steps back a day at a time and rule 2 forward; any other rule leaves the date as it is.
  const int passo = regra == 1 ? -1 : regra == 2 ? 1 : 0;
  QDate d = data;
  if (passo != 0) {
    // Passes repeat until one moves nothing, because leaving a weekend can land on a holiday and
    // the reverse. With rule 2, Saturday goes to Sunday and then to Monday, and on to Tuesday if
    // Monday is a holiday.
    for (bool moveu = true; moveu;) {
      moveu = false;
      if (fimDeSemana(d)) {
        d = d.addDays(passo);
        moveu = true;
      }
      if (ehFeriado && ehFeriado(d)) {
        d = d.addDays(passo);
        moveu = true;
      }
    }
  }
  // For example, Saturday 31 Aug 2024 with rule 2 reaches Monday 2 Sep, leaves its month, and so
  // stays 31 Aug.
  return mesmoMes(d, data) ? d : data;
}

QList<QDate> nDatasTarefa(const TnTarefaDatas &tarefa, const TnFaixaDatas &faixa,
                          const TnEhFeriado &ehFeriado) {
  QList<QDate> datas;
  bool primeiraData = true;
  int dia = tarefa.Dia;
  const int diaConfigurado = tarefa.Dia;
  bool diaPadrao = false;
  QDate cursor = faixa.Inicial;

  // One due date: the requested day r in the cursor's month (or the date of
  // the indefinite tasks), moved by the rule, then tested against the range.
  auto umaData = [&](int r, bool testarFaixa) {
    QDate d;
    if (tarefa.Periodo == 0)
      d = faixa.DataIndefinido;
    else
      d = QDate(cursor.year(), cursor.month(), std::min(std::max(r, 1), cursor.daysInMonth()));
    if (!d.isValid())
      return;
    d = nDeslocarVencimento(d, tarefa.VctoSabDomFer, ehFeriado);
    // A date moved forward is judged by its requested day and one moved back by its new day; 10
    // moved to 12 compares as 10.
    const int comparado = std::min(r, d.day());
    if (testarFaixa) {
      if (comparado < faixa.Inicial.day() && primeiraData && mesmoMes(cursor, faixa.Inicial)) {
        primeiraData = false;
        return;
      }
      if (comparado > faixa.Final.day() && mesmoMes(cursor, faixa.Final))
        return;
    }
    datas.append(d);
  };

  // An indefinite task gives its single date untested. If the range is valid, the month loop below
  // still runs but adds nothing for period 0.
  if (tarefa.Periodo == 0) {
    umaData(dia, false);
    if (faixa.SoIndefinido)
      return datas;
  }
  if (faixa.SoIndefinido || !faixa.Inicial.isValid() || !faixa.Final.isValid())
    return datas;

  while (cursor <= faixa.Final) {
    const int diaCorrente = cursor.day();
    const int diasDoMes = cursor.daysInMonth();
    // With no configured day the part's last day is used and recomputed every month, so a monthly
    // task falls on 31 Jan and then on 28 Feb 2023.
    if (dia == 0 || diaPadrao) {
      switch (tarefa.Periodo) {
      case 1: dia = 7; break;
      case 2: dia = 10; break;
      case 3: dia = 15; break;
      case 4: dia = diasDoMes; break;
      default: break;
      }
      diaPadrao = true;
    } else {
      diaPadrao = false;
    }
    switch (tarefa.Periodo) {
    // Asks for every day of the cursor's month whose weekday (1 Sunday..7 Saturday) is dia; the
    // default 7 gives every Saturday.
    case 1: {
      const bool mesFinal = mesmoMes(cursor, faixa.Final);
      const bool ateFimDoMes = cursor.day() == faixa.Final.day();
      for (QDate d = cursor; d.month() == cursor.month(); d = d.addDays(1)) {
        if (mesFinal && !ateFimDoMes && d.day() > faixa.Final.day())
          break;
        if (diaDaSemana(d) == dia)
          umaData(d.day(), true);
      }
      break;
    }
    // The first month starts at the range's day, so parts already past are skipped. With dia 5 the
    // days are 5, 15 and 25; with the default they are 10, 20 and 31, clamped to the month. A
    // range starting on the 15th gets only 15 and 25.
    case 2:
      if (diaCorrente >= 1 && diaCorrente <= 10) {
        umaData(dia, true);
        umaData(dia + 10, true);
      } else if (diaCorrente >= 11 && diaCorrente <= 20) {
        umaData(dia + 10, true);
      }
      umaData(diaConfigurado == 0 ? dia + 21 : dia + 20, true);
      break;
    // With dia 5 the days are 5 and 20. With the default they are 15 and 31 clamped, and a start
    // after the 15th keeps only the second.
    case 3:
      if (diaCorrente >= 1 && diaCorrente <= 15)
        umaData(dia, true);
      umaData(diaConfigurado == 0 ? dia + 16 : dia + 15, true);
      break;
    case 4:
      // An empty Meses splits into one empty entry, so no monthly dates at all. Entries after the
      // matching month are not parsed.
      for (const QString &entrada : tarefa.Meses.split(';')) {
        const QString mes = entrada.trimmed();
        if (mes.isEmpty())
          continue;
        bool ok = false;
        const int numero = mes.toInt(&ok);
        if (!ok)
          throw EnErro(QStringLiteral("Mês de ocorrência inválido na tarefa: '%1'.").arg(mes));
        if (numero == cursor.month()) {
          umaData(dia, true);
          break;
        }
      }
      break;
    default:
      break;
    }
    // From the second month on, the cursor sits on day 1.
    cursor = QDate(cursor.year(), cursor.month(), 1).addMonths(1);
  }
  return datas;
}

// Monthly allows 31 because shorter months are clamped when the dates are built.
int nLimiteDiaPeriodo(int periodo) {
  switch (periodo) {
  case 1:
    return 7;
  case 2:
    return 10;
  case 3:
    return 15;
  case 4:
    return 31;
  default:
    return 0;
  }
}
