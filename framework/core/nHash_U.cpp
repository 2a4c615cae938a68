/*
 * Folds each UTF-8 byte into the hash by xor then multiply, wrapping modulo 2^32.
 */
#include "nHash_U.h"

#include <QByteArray>
#include <QString>

quint32 nHash32(const QString &texto) {
  quint32 hash = 0x811c9dc5u;
  const QByteArray bytes = texto.toUtf8();
  for (char c : bytes) {
    hash ^= static_cast<quint8>(c);
    hash *= 0x01000193u;
  }
  return hash;
}
