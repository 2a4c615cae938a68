#pragma once
// Opaque handles: a text that stands for a live object where an object is
// handed over as a text (a parameter value a report gives a process, a
// value a process gives back). The text is an id of this registry, never an
// address: an unknown, forgotten or malformed text, or a number, resolves to
// nothing. A handle is forgotten when its object (or, for an object that is
// not a QObject, such as a dataset, the QObject that owns it) is destroyed,
// or when nLiberarHandle releases it. Ids are never reused while the program
// runs.
//
// The registry is not synchronised: call it from the main thread only.
#include <QObject>
#include <QString>
#include <type_traits>
#include <typeinfo>

// The handle of an object (the same text while it stays registered); "" for
// null.
QString nRegistrarHandle(QObject *objeto);
// The object of a handle while it lives; null otherwise (and for a handle of
// an object that is not a QObject).
QObject *nResolverHandle(const QString &texto);
// Forgets a handle; an unknown text is ignored.
void nLiberarHandle(const QString &texto);

namespace nHandleDetalhe {
QString Registrar(void *objeto, const std::type_info &tipo, QObject *dono);
void *Resolver(const QString &texto, const std::type_info &tipo);
} // namespace nHandleDetalhe

// The handle of an object that is not a QObject (a dataset), forgotten when
// `dono` (the data module that owns it) is destroyed. The object must live
// as long as its owner, or be released (nLiberarHandle) before it goes.
// "" when either is null.
template <class T>
QString nRegistrarHandle(T *objeto, QObject *dono) {
  static_assert(!std::is_base_of_v<QObject, T>, "a QObject is registered on its own");
  return nHandleDetalhe::Registrar(objeto, typeid(T), dono);
}

// The object of a handle as a T: a QObject that is a T, or an object
// registered as a T with its owner; null otherwise.
template <class T>
T *nResolverHandle(const QString &texto) {
  if constexpr (std::is_base_of_v<QObject, T>)
    return qobject_cast<T *>(nResolverHandle(texto));
  else
    return static_cast<T *>(nHandleDetalhe::Resolver(texto, typeid(T)));
}
