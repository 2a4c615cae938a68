#pragma once
// Data modules, processes and process forms created by class name in a test,
// as the program creates them, and freed as the program frees them.
#include "nDM_U.h"
#include "nRegistro_U.h"
#include <QPointer>
#include <QString>
#include <memory>
#include <utility>

class QWidget;
class TnClientDataSet;
class TnDMClientDataSet;
class TnDMPowerParam;

template <class T = TnDM>
using TnPtrTeste = TnPtrDM<T>;

// The class created by name (CriarDM) as a T; null when the class is not
// registered or is not a T (the module created is freed then).
template <class T = TnDM>
TnPtrTeste<T> nCriarTeste(const QString &classe, TnAction *acao = nullptr, const QString &texto = QString()) {
  return nComoDM<T>(CriarDM(classe, acao, texto));
}

// Parameter values typed in order: alias and text.
using TnValoresTeste = QList<std::pair<QString, QString>>;
void nConfigurarProcessoTeste(TnDMPowerParam *processo, const TnValoresTeste &valores);

// A process created by name and configured without a form, with the values
// typed in its parameters in order; null as nCriarTeste.
template <class T>
TnPtrTeste<T> nCriarProcessoTeste(const QString &classe, const TnValoresTeste &valores = {}) {
  TnPtrTeste<T> p = nCriarTeste<T>(classe);
  if (p)
    nConfigurarProcessoTeste(p.get(), valores);
  return p;
}

// A data module (a register or consultation unless told) held for a scope;
// reads null once something else freed it (its master, its form), and is not
// freed twice then.
template <class T = TnDMClientDataSet>
struct TnDMTeste {
  explicit TnDMTeste(const QString &classe) : DM(nCriarTeste<T>(classe).release()) {}
  ~TnDMTeste() {
    if (DM)
      DM->Free();
  }
  TnDMTeste(const TnDMTeste &) = delete;
  TnDMTeste &operator=(const TnDMTeste &) = delete;
  T *operator->() const { return DM; }
  TnClientDataSet *DS() const { return DM->nClientDataSet(); }
  QPointer<T> DM;
};

// Frees a form and its data module, as the main menu does.
struct TnLiberarForm {
  void operator()(QWidget *form) const;
};
template <class F>
using TnPtrForm = std::unique_ptr<F, TnLiberarForm>;

// The class opened by name as the main menu opens it (nAbrirClasse), its
// form as an F; null when the class opened no F (what it opened is freed).
QWidget *nAbrirClasseTeste(const QString &classe);
template <class F>
TnPtrForm<F> nAbrirFormTeste(const QString &classe) {
  QWidget *w = nAbrirClasseTeste(classe);
  F *form = qobject_cast<F *>(w);
  if (!form && w)
    TnLiberarForm()(w);
  return TnPtrForm<F>(form);
}
