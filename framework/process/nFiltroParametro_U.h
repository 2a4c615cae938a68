#pragma once
#include <QString>
#include <optional>

class TnpqParamItem;
struct TnInclusao;

// The inclusion text typed in a parameter ("1;3;5..9") as a condition on a
// column (FilterInterval); empty when nothing was typed. A text that is not
// codes and ranges is refused with EnParam on that parameter.
QString nFiltroDoParametro(TnpqParamItem *item, const QString &coluna, bool numerico);

// The codes and ranges typed in a parameter, for code that tests values in
// memory (nLerInclusao); nothing selected when nothing was typed. A text
// that is not codes and ranges is refused with EnParam on that parameter.
TnInclusao nInclusaoDoParametro(TnpqParamItem *item);

// The one code typed in a parameter as a whole number between `minimo` and
// `maximo` (blanks around it ignored); empty when nothing was typed. Any
// other text is refused with EnParam on that parameter, so it never reaches
// a statement.
std::optional<qint64> nInteiroDoParametro(TnpqParamItem *item, qint64 minimo, qint64 maximo);

// Appends " and " + the condition of the parameter `alias` of `params` to
// `condicao`; nothing when nothing was typed. Refusals as above.
class TnpqPowerParam;
void nAcrescentarFiltro(QString &condicao, const TnpqPowerParam *params, const QString &alias, const QString &coluna,
                        bool numerico = true);
