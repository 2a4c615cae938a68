#pragma once
#include <QList>
#include <QPair>
#include <QString>

class TnDialeto;

// Turns an inclusion text typed by the user — codes and ranges separated by
// ";", a range written "início..fim" ("1;3;5..9") — into a condition on
// `coluna` and appends it to `saida`:
//   "(COL IN (1,3) OR COL BETWEEN 5 AND 9)"
// A single value gives "(COL = 1)". Joining: when `saida` is blank, or ends
// with "WHERE", "AND", "OR" or "(", the condition follows it (after one blank
// when it ends with a word); otherwise " AND " comes before it. A blank inclusion text (or one of blank
// pieces only) appends nothing; blank pieces ("1;;2", a trailing ";") are
// ignored.
// With `numerico`, every piece must be a whole number or a range of whole
// numbers; otherwise the pieces are texts, written as quoted literals. A range
// whose start is after its end is refused, and so is a column name that is not
// made of names ([A-Za-z_][A-Za-z0-9_]*) joined by ".". Refusals throw EnErro
// naming the bad piece, and leave `saida` unchanged.
void FilterInterval(QString &saida, const QString &coluna, const QString &inclusao, bool numerico,
                    const TnDialeto &dialeto);
// The same with the program connection's dialect.
void FilterInterval(QString &saida, const QString &coluna, const QString &inclusao, bool numerico);
// The codes and ranges of a numeric inclusion text, read with the rules and
// messages of FilterInterval (EnErro naming the bad piece; blank pieces
// ignored), for code that tests values in memory instead of writing SQL.
struct TnInclusao {
  QList<qint64> Valores;
  QList<QPair<qint64, qint64>> Intervalos;
  // Nothing selected (a blank text).
  bool Vazia() const { return Valores.isEmpty() && Intervalos.isEmpty(); }
  // Whether the value is one of the codes or inside one of the ranges.
  bool Contem(qint64 valor) const;
};
TnInclusao nLerInclusao(const QString &inclusao);

// How a selection of codes is typed, for the hint of every control that
// takes one: codes separated by ";" and ranges written "início..fim", with an
// example FilterInterval accepts.
QString nDicaSelecaoMultipla();
