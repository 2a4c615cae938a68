#pragma once
#include <QString>
#include <QVariantList>

// Formats a message the way the message constants are written: "%s", "%d",
// "%n", "%.2f" (pt-BR decimal comma) and "%%" take the arguments in order;
// "%0:s" style indexes are accepted too. A missing argument leaves the
// specifier as it is.
QString nFormat(const QString &formato, const QVariantList &argumentos);
