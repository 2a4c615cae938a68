/*
 * Turns the text typed in a parameter into a SQL condition, a set of codes and ranges, or a
 * bounded integer. Each EnErro from the parsers is raised again as EnParam on the parameter, so
 * the refusal names the field. Blank text always means no filter.
 */
#include "nFiltroParametro_U.h"
#include "nExcecoes_U.h"
#include "nFilterInterval_U.h"
#include "nFormat_U.h"
#include "npqPowerParam_U.h"

#include <QRegularExpression>

QString nFiltroDoParametro(TnpqParamItem *item, const QString &coluna, bool numerico) {
  const QString texto = item->GetAsString();
  // Whitespace alone counts as nothing typed.
  if (texto.trimmed().isEmpty())
    return QString();
  QString parte;
  try {
    FilterInterval(parte, coluna, texto, numerico);
  } catch (const EnErro &e) {
    throw EnParam(item, e.Mensagem());
  }
  // A blank condition from FilterInterval also counts as no filter.
  return parte.trimmed().isEmpty() ? QString() : parte;
}

TnInclusao nInclusaoDoParametro(TnpqParamItem *item) {
  try {
    return nLerInclusao(item->GetAsString());
  } catch (const EnErro &e) {
    throw EnParam(item, e.Mensagem());
  }
}

void nAcrescentarFiltro(QString &condicao, const TnpqPowerParam *params, const QString &alias, const QString &coluna,
                        bool numerico) {
  const QString parte = nFiltroDoParametro(params->Param(alias), coluna, numerico);
  // An empty condition leaves condicao unchanged, with no dangling " and ".
  if (!parte.isEmpty())
    condicao += QStringLiteral(" and ") + parte;
}

std::optional<qint64> nInteiroDoParametro(TnpqParamItem *item, qint64 minimo, qint64 maximo) {
  const QString texto = item->GetAsString().trimmed();
  if (texto.isEmpty())
    return std::nullopt;
  // At most 18 digits, so toLongLong cannot overflow qint64.
  static const QRegularExpression inteiro(QStringLiteral("^[+-]?[0-9]{1,18}$"));
  bool ok = inteiro.match(texto).hasMatch();
  const qint64 valor = ok ? texto.toLongLong(&ok) : 0;
  // "12a" fails the pattern; "5" with the range 1 to 3 is refused as out of range.
  if (!ok || valor < minimo || valor > maximo)
    throw EnParam(item, QStringLiteral("Valor inválido: \"%1\". Informe um número inteiro entre %2 e %3.")
                            .arg(nExibirValor(texto))
                            .arg(minimo)
                            .arg(maximo));
  return valor;
}
