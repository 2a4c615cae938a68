#include "nFiltroParametro_U.h"
#include "nExcecoes_U.h"
#include "nFilterInterval_U.h"
#include "npqPowerParam_U.h"

QString nFiltroDoParametro(TnpqParamItem *item, const QString &coluna, bool numerico) {
  const QString texto = item->GetAsString();
  if (texto.trimmed().isEmpty())
    return QString();
  QString parte;
  try {
    FilterInterval(parte, coluna, texto, numerico);
  } catch (const EnErro &e) {
    throw EnParam(item, e.Mensagem());
  }
  return parte.trimmed().isEmpty() ? QString() : parte;
}

void nAcrescentarFiltro(QString &condicao, const TnpqPowerParam *params, const QString &alias, const QString &coluna,
                        bool numerico) {
  const QString parte = nFiltroDoParametro(params->Param(alias), coluna, numerico);
  if (!parte.isEmpty())
    condicao += QStringLiteral(" and ") + parte;
}
