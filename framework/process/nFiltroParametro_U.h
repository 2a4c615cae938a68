#pragma once
#include <QString>

class TnpqParamItem;

// The inclusion text typed in a parameter ("1;3;5..9") as a condition on a
// column (FilterInterval); empty when nothing was typed. A text that is not
// codes and ranges is refused with EnParam on that parameter.
QString nFiltroDoParametro(TnpqParamItem *item, const QString &coluna, bool numerico);

// Appends " and " + the condition of the parameter `alias` of `params` to
// `condicao`; nothing when nothing was typed. Refusals as above.
class TnpqPowerParam;
void nAcrescentarFiltro(QString &condicao, const TnpqPowerParam *params, const QString &alias, const QString &coluna,
                        bool numerico = true);
