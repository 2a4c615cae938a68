#pragma once
#include <QString>
#include <QVariantList>

// Formats a message the way the message constants are written: "%s", "%d",
// "%n", "%.2f" (pt-BR decimal comma) and "%%" take the arguments in order;
// "%0:s" style indexes are accepted too. A missing argument leaves the
// specifier as it is.
QString nFormat(const QString &formato, const QVariantList &argumentos);

// A text with its control and invisible format characters written as
// escapes ("\n", "\t", "\x1b", "\u202e"), so that what it prints is what
// it holds.
QString nEscaparControles(const QString &texto);
// A value as a message shows it: escaped as above and, when longer than
// `limite` characters, cut there with its full length named
// ("abc… (100000 caracteres)").
QString nExibirValor(const QString &valor, int limite = 80);
