/*
 * Splits a menu category path on backslashes and reads each level's leading number as its order,
 * keeping the rest as that level's text.
 */
#include "nCategoriaMenu_U.h"

#include <QRegularExpression>

TnNivelMenu nLerNivelMenu(const QString &nivel) {
  // Digits, then blanks, then non-blank text are required. "20" alone, "20Movimentos" or a number
  // too large for int all fall to INT_MAX with the whole trimmed text.
  static const QRegularExpression re(QStringLiteral("^\\s*(\\d+)\\s+(.*\\S)\\s*$"));
  const QRegularExpressionMatch m = re.match(nivel);
  bool ok = false;
  if (m.hasMatch()) {
    const int ordem = m.captured(1).toInt(&ok);
    if (ok)
      return {ordem, m.captured(2)};
  }
  return {INT_MAX, nivel.trimmed()};
}

QList<TnNivelMenu> nNiveisCategoria(const QString &categoria) {
  QList<TnNivelMenu> niveis;
  for (const QString &nivel : categoria.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
    TnNivelMenu n = nLerNivelMenu(nivel);
    if (!n.Texto.isEmpty())
      niveis.append(std::move(n));
  }
  return niveis;
}
