#pragma once
// Due dates of a task assigned to an establishment, for a range of dates:
// the rules of the movement generator, apart from the database so they can
// be tested case by case.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

struct TnTarefaDatas {
  int Periodo = 4;      // 0 indefinite, 1 weekly, 2 decendial, 3 fortnightly, 4 monthly
  QString Meses;        // monthly: month numbers separated by ";" ("1;4;7;10")
  int Dia = 0;          // day within the period (0: the last day of each part)
  int VctoSabDomFer = 0; // 1 move back, 2 move forward, other: do not move
};

struct TnFaixaDatas {
  QDate Inicial;
  QDate Final;
  QDate DataIndefinido;      // the one date of an indefinite task
  bool SoIndefinido = false; // only indefinite tasks: no range of dates
};

// Whether a date is a holiday of the establishment.
// The highest day a task's day may take in its period (weekly 7, decendial
// 10, fortnightly 15, monthly 31); 0 for no limit.
int nLimiteDiaPeriodo(int periodo);

using TnEhFeriado = std::function<bool(const QDate &)>;

// The dates to write, in the order they are generated (a date may repeat when
// two due dates are moved onto the same day). Throws EnErro for a month
// entry that is not a number. Empty month entries ("1;2;") are skipped.
QList<QDate> nDatasTarefa(const TnTarefaDatas &tarefa, const TnFaixaDatas &faixa,
                          const TnEhFeriado &ehFeriado = {});

// Moves a date that falls on a Saturday, Sunday or holiday by the rule; a date
// moved out of its month goes back to where it was.
QDate nDeslocarVencimento(const QDate &data, int regra, const TnEhFeriado &ehFeriado);
