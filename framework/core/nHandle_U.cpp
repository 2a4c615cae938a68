#include "nHandle_U.h"
#include <QHash>
#include <QPointer>

namespace {

struct TnEntradaHandle {
  QPointer<QObject> Objeto;       // a QObject handed out
  void *Outro = nullptr;          // or an object that is not a QObject,
  const std::type_info *Tipo = nullptr; // of this type,
  QPointer<QObject> Dono;         // living as long as this owner
  QMetaObject::Connection Ligacao;
};

struct TnRegistroHandles {
  QHash<QString, TnEntradaHandle> Entradas;
  quint64 Proximo = 0;
};

// Never destroyed: an object may go after the program's statics.
TnRegistroHandles &Registro() {
  static auto *r = new TnRegistroHandles;
  return *r;
}

// Ids are a prefix and a counter: a bare number (an address written as
// text) is never one.
constexpr QLatin1StringView KPrefixo("hnd:");

QString Novo(TnEntradaHandle entrada, QObject *vigiado) {
  TnRegistroHandles &r = Registro();
  const QString texto = KPrefixo + QString::number(++r.Proximo);
  entrada.Ligacao = QObject::connect(vigiado, &QObject::destroyed, [texto] { Registro().Entradas.remove(texto); });
  r.Entradas.insert(texto, entrada);
  return texto;
}

} // namespace

QString nRegistrarHandle(QObject *objeto) {
  if (!objeto)
    return QString();
  for (auto it = Registro().Entradas.cbegin(); it != Registro().Entradas.cend(); ++it)
    if (it->Objeto == objeto)
      return it.key();
  TnEntradaHandle e;
  e.Objeto = objeto;
  return Novo(e, objeto);
}

QObject *nResolverHandle(const QString &texto) {
  auto it = Registro().Entradas.constFind(texto);
  if (it == Registro().Entradas.constEnd())
    return nullptr;
  return it->Objeto.data();
}

void nLiberarHandle(const QString &texto) {
  auto it = Registro().Entradas.find(texto);
  if (it == Registro().Entradas.end())
    return;
  QObject::disconnect(it->Ligacao);
  Registro().Entradas.erase(it);
}

QString nHandleDetalhe::Registrar(void *objeto, const std::type_info &tipo, QObject *dono) {
  if (!objeto || !dono)
    return QString();
  for (auto it = Registro().Entradas.cbegin(); it != Registro().Entradas.cend(); ++it)
    if (it->Outro == objeto && it->Dono == dono && *it->Tipo == tipo)
      return it.key();
  TnEntradaHandle e;
  e.Outro = objeto;
  e.Tipo = &tipo;
  e.Dono = dono;
  return Novo(e, dono);
}

void *nHandleDetalhe::Resolver(const QString &texto, const std::type_info &tipo) {
  auto it = Registro().Entradas.constFind(texto);
  if (it == Registro().Entradas.constEnd() || !it->Outro || !it->Dono || *it->Tipo != tipo)
    return nullptr;
  return it->Outro;
}
