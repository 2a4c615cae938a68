#pragma once
// The 32-bit hash that turns an action name into a program-object code.
#include <QtGlobal>

class QString;

// FNV-1a, 32 bits (offset basis 0x811c9dc5, prime 0x01000193), over the UTF-8
// bytes of the text. The codes are stored in the object tables: never change
// the algorithm.
quint32 nHash32(const QString &texto);
