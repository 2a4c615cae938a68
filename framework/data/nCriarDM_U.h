#pragma once
// Data modules created by class name: the registry knows how to create a
// class (TnClasseRegistrada::Criar); this creates it, runs its
// initialization and hands it over in an owning pointer.
#include <QObject>
#include <QString>
#include <memory>

class TnAction;
class TnDM;

// Frees a data module with Free() (its DataModuleDestroy runs).
struct TnLiberarDM {
  void operator()(TnDM *dm) const;
};
// A data module owned by its holder and freed with Free() when the holder
// goes. A form takes a data module over from it (nVincularFormDM).
template <class T = TnDM>
using TnPtrDM = std::unique_ptr<T, TnLiberarDM>;

// Creates a registered data module without showing it; null when the class
// is not registered or is not a data module. The text "Importacao" creates a
// register in import mode.
TnPtrDM<> CriarDM(const QString &nome, TnAction *acao = nullptr, const QString &texto = QString());

// The data module as a T; null when it is not a T (it is freed then).
template <class T>
TnPtrDM<T> nComoDM(TnPtrDM<> dm) {
  T *t = qobject_cast<T *>(dm.get());
  if (!t)
    return nullptr;
  dm.release();
  return TnPtrDM<T>(t);
}

// What CriarDM passes to the data module it creates: set while the class's
// factory runs (a TnDM constructor reads it), nullptr otherwise.
struct TnContextoCriacao {
  QString Classe;
  TnAction *Acao = nullptr;
  QString Texto;
};
const TnContextoCriacao *nContextoCriacao();
