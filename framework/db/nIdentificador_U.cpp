/*
 * Trims the name, matches it as one identifier or two joined by a dot, and throws EnErro quoting
 * the untrimmed name on failure.
 */
#include "nIdentificador_U.h"
#include "nExcecoes_U.h"
#include <QRegularExpression>

void nValidarIdentificador(const QString &nome) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
  if (!re.match(nome.trimmed()).hasMatch())
    throw EnErro(QStringLiteral("Nome inválido em instrução SQL: '%1'.").arg(nome));
}
