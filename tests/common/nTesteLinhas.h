#pragma once
// The rows of a query on the program's connection as the tests compare them.
#include <QString>
#include <QStringList>
#include <QVariantList>

// Each row as its columns joined by "/": a date "yyyy-MM-dd", a decimal
// without trailing zeros ("37.5", "7", "-12.34"), Null "-"; the values bound
// as :p0, :p1...
QStringList nLinhasSQL(const QString &sql, const QVariantList &valores = {});
