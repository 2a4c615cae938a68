#pragma once
// The selection-period dialog the main menu and the forms ask.
#include <QString>

class QVariant;
class QWidget;

// Parameters of the selection period the menu asks by default.
QString nSelecaoPeriodoPadrao();
// Asks the selection period: a dialog of two dates for the pair of
// parameters `parametros` ("X_MAIORIGUAL;X_MENORIGUAL"; empty: the default
// pair), which writes them into the connection's selection (an undefined date
// as Null). Returns false when the user cancels.
bool nPerguntarSelecao(QWidget *pai = nullptr, const QString &parametros = QString());
// The text of a selection value for the user: dd/MM/yyyy for dates, the value
// itself otherwise, "Não Definido" for Null or empty.
QString nTextoSelecao(const QVariant &valor);
