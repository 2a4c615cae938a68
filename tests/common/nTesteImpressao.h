#pragma once
// How GoogleTest prints the Qt values of a failed assertion: a text between
// quotes, a variant with its type.
#include <QString>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

inline void PrintTo(const QVariant &v, std::ostream *os) {
  *os << v.metaType().name() << '(' << v.toString().toStdString() << ')';
}
