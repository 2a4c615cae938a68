#pragma once
// Date edits. Every date a user types on a form (a register's date field, a
// process's date parameter, the selection period) is typed the same way:
// "dd/mm/aaaa" or eight digits "ddmmaaaa", read by nLerData; the edit takes
// only digits and "/", selects its whole text when it gets the focus, and a
// calendar button beside it opens at the typed date, or today.
#include <functional>

class QDate;
class QLineEdit;
class QToolButton;

// Prepares a line edit for a date: allowed characters, length, the hint
// "dd/mm/aaaa" while empty, and the whole text selected on focus.
void nConfigurarEditData(QLineEdit *edit);
// A calendar button for a date edit (a sibling of the edit: the caller places
// it). It opens at the edit's date, or today when the edit holds none; the
// day chosen goes into the edit as "dd/mm/aaaa" (marked as typed) and then
// `escolhido` runs. The button takes no focus: Tab goes from the edit to the
// next field.
QToolButton *nCriarBotaoCalendario(QLineEdit *edit, std::function<void()> escolhido = {});
