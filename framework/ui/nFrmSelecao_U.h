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
//
// With `cadastro` (the register's caption) and `data` (the caption of the
// date it filters), the dialog names both above the dates ("Notas Entrada
// Escritório - período de Data Entrada"). A pair with no date yet is proposed the last
// period accepted in this dialog for any pair.
bool nPerguntarSelecao(QWidget *pai = nullptr, const QString &parametros = QString(),
                       const QString &cadastro = QString(), const QString &data = QString());
// The text of a selection value for the user: dd/MM/yyyy for dates, the value
// itself otherwise, "Não Definido" for Null or empty.
QString nTextoSelecao(const QVariant &valor);
