#pragma once
// The class registry: the classes the framework creates by name, the class
// operations it calls to build the menus, and the per-unit guard that makes a
// unit's initialization act once.
//
// A unit registers its classes with a static TnRegistroUnidade object in its
// .cpp; the object registers them when the library is opened (or the program
// starts) and unregisters them when it is unloaded:
//
//   namespace {
//   TnRegistroUnidade Registro{nClasse<TnKivDMTarefa>("TnKivDMTarefa")};
//   }
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <concepts>
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>

#include "nMenuEntrada_U.h"
#include "nModulo_U.h"
#include "nTipos_U.h"

class QObject;
class QWidget;
class TnAction;
class TnActionList;
class TnDM;

// GerarPrincAction(action list, handler, module set): creates the class's
// actions, one per module of the set that the class serves.
using TnGerarPrincAction =
    std::function<void(TnActionList *lista, const TnOnExecute &handler, const TnPerModulos &modulos)>;

// A registered class: its name, how to create it and its class operations.
struct TnClasseRegistrada {
  QString Nome;
  // Creates the data module; empty for a class that is not a data module.
  std::function<TnDM *()> Criar;
  // The class's menu entries. Unless the class builds its actions itself
  // (GerarPrincAction given), the registry builds them from these.
  QList<TnMenuEntrada> EntradasMenu;
  // Empty operations are replaced on registration by: the actions of
  // EntradasMenu, empty text, ntoDesconhecido, true and false.
  TnGerarPrincAction GerarPrincAction;
  std::function<QString()> PegarVerificaSelecao;
  std::function<TnTipoObjeto()> PegarTipoObjeto;
  // Whether the class can run as a command-line job, with nobody at its
  // form: false for a process whose work is what a person does on the form
  // between runs.
  std::function<bool()> PodeExecutarEmJob;
  // What the process's runs write (NaoDeclarada unless the class says).
  std::function<TnEscritaProcesso()> EscritaProcesso;
  // The turn a run of the process takes on the database, so that only one
  // run holding it is under way at a time (TnDMPower::ExecutarProcesso): a
  // second run waits for the first. Processes that write the same rows
  // declare the same turn name (usually the table they write); a process
  // that writes in bulk and declares none takes a turn of its own (its
  // class name); the others none (empty). A class that only declares
  // ExecucaoExclusiva() true takes its own.
  std::function<QString()> VezExecucao;
  // Whether the process takes a turn (VezExecucao not empty).
  std::function<bool()> ExecucaoExclusiva;
};

// Registers a class. Refused (false) for an empty name or a name already
// registered (compared without regard to case).
bool nRegisterClass(const TnClasseRegistrada &classe);
// Removes a class; false when it was not registered.
bool nUnRegisterClass(const QString &nome);
// Adds a listener called with a class's name each time that class is
// unregistered, while its library is still loaded: what the framework keeps
// of a class (objects its code made) goes then. Listeners stay for the
// program's life.
void nAoRemoverClasse(std::function<void(const QString &nome)> ouvinte);
// The registered classes in registration order. An entry stays valid while
// its class is registered.
QList<const TnClasseRegistrada *> nClassList();
// The registered class of that name (case-insensitive), or nullptr.
const TnClasseRegistrada *nFindClass(const QString &nome);

// Opens a class from the menu: returns the form to show in the main window,
// or nullptr when there is nothing to show (the user was told why). Errors
// are raised (EnErro; EAbort ends silently).
using TnAbrirClasse = std::function<QWidget *(const QString &nomeClasse, TnAction *acao)>;

// A key-up handler of a field's edit control: (sender, key, modifiers), the
// key a Qt key code.
using TnKeyUpEvent = std::function<void(QObject *sender, int &key, Qt::KeyboardModifiers shift)>;

// Forms by class name: the one place where the layers above (the program
// runner and the generic forms) install how classes open as forms, and
// where the forms and menus below them find it. The functions below raise
// EnErro while no hook is installed.
struct TnGanchosForm {
  // Opening from the menu. The program runner installs the default; the
  // generic forms put theirs in front of it, each keeping the one it found.
  TnAbrirClasse AbrirClasse;
  std::function<QWidget *(const QString &classe, TnAction *acao, const QString &texto)> CriarForm;
  std::function<QWidget *(const QString &classe, TnAction *acao, int estilo, const QString &texto)> ShowForm;
  std::function<QWidget *(const QString &classe, const QString &camposMestre, QWidget *formMestre,
                          const QString &texto, QWidget *pai, bool opcao)>
      CriarDetalhe;
  std::function<void(const QString &classe, const QString &texto, int numero)> AtualizarDM;
  // Puts `novo` as the key-up handler of the control of field `campo` on a
  // register form, handing back in `anterior` the handler it had; an error
  // the handler raises is shown by the form. False when the form has no
  // control for the field.
  std::function<bool(QWidget *form, const QString &campo, TnKeyUpEvent &anterior, TnKeyUpEvent novo)> TeclaCampo;
};
TnGanchosForm &nGanchosForm();
// The menu's opening hook (nGanchosForm().AbrirClasse); empty until the
// program runner's library is loaded.
inline TnAbrirClasse &nAbrirClasse() { return nGanchosForm().AbrirClasse; }

// Creates the class's data module and form and returns the form.
QWidget *CriarForm(const QString &classe, TnAction *acao, const QString &texto = QString());
// Also shows it; `estilo` is the form style (0 normal).
QWidget *ShowForm(const QString &classe, TnAction *acao, int estilo, const QString &texto = QString());
// Creates the detail register for the master's current row inside `pai`.
QWidget *CriarDetalhe(const QString &classe, const QString &camposMestre, QWidget *formMestre,
                      const QString &texto, QWidget *pai, bool opcao);
// Refreshes every open instance of the class (nothing while no hook is set).
void AtualizarDM(const QString &classe, const QString &texto = QString(), int numero = 0);

// Per-module rights hooks: the procedure of a module creates that module's
// rights-only actions on the list it receives. A library that installs a hook
// must clear it when it is unloaded.
using TnGerarActionMod = std::function<void(TnActionList *lista)>;
std::array<TnGerarActionMod, nQtdePerModulo> &FOnGerarPrincActionMods();
// Builds the rights-only actions of one module: calls that module's hook only.
void GerarDireitosModulo(TnPerModulo modulo, TnActionList *lista);

// The initialization and finalization of a unit, guarded by a counter: the
// first Inicializar runs `inicializar`; Finalizar undoes one Inicializar and
// runs `finalizar` when the count returns to zero. The constructor runs
// Inicializar; the destructor runs `finalizar` if the unit is still initialized.
class TnUnidade {
public:
  explicit TnUnidade(std::function<void()> inicializar, std::function<void()> finalizar = {});
  ~TnUnidade();
  TnUnidade(const TnUnidade &) = delete;
  TnUnidade &operator=(const TnUnidade &) = delete;

  void Inicializar();
  void Finalizar();
  int Contador() const { return FContador; }

private:
  std::function<void()> FInicializar;
  std::function<void()> FFinalizar;
  int FContador = 0;
};

// A unit that registers classes: registers them on its initialization and
// unregisters, at its finalization, those it did register.
class TnRegistroUnidade {
public:
  TnRegistroUnidade(std::initializer_list<TnClasseRegistrada> classes);
  ~TnRegistroUnidade();
  TnRegistroUnidade(const TnRegistroUnidade &) = delete;
  TnRegistroUnidade &operator=(const TnRegistroUnidade &) = delete;

  void Inicializar() { FUnidade.Inicializar(); }
  void Finalizar() { FUnidade.Finalizar(); }
  int Contador() const { return FUnidade.Contador(); }

private:
  QList<TnClasseRegistrada> FClasses;
  QList<QString> FRegistradas;
  TnUnidade FUnidade;
};

namespace nRegistroDetalhe {
template <class T>
concept TemGerarPrincAction = requires(TnActionList *l, const TnOnExecute &h, const TnPerModulos &m) {
  T::GerarPrincAction(l, h, m);
};
template <class T>
concept TemEntradasMenu = requires {
  { T::EntradasMenu() } -> std::convertible_to<QList<TnMenuEntrada>>;
};
template <class T>
concept TemPegarVerificaSelecao = requires {
  { T::PegarVerificaSelecao() } -> std::convertible_to<QString>;
};
template <class T>
concept TemPegarTipoObjeto = requires {
  { T::PegarTipoObjeto() } -> std::convertible_to<TnTipoObjeto>;
};
template <class T>
concept TemPodeExecutarEmJob = requires {
  { T::PodeExecutarEmJob() } -> std::convertible_to<bool>;
};
template <class T>
concept TemExecucaoExclusiva = requires {
  { T::ExecucaoExclusiva() } -> std::convertible_to<bool>;
};
template <class T>
concept TemEscritaProcesso = requires {
  { T::EscritaProcesso() } -> std::convertible_to<TnEscritaProcesso>;
};
template <class T>
concept TemVezExecucao = requires {
  { T::VezExecucao() } -> std::convertible_to<QString>;
};
} // namespace nRegistroDetalhe

// The registry entry of class T under `nome`. T's menu entries are its static
// member EntradasMenu(); its class operations are its static members
// GerarPrincAction(TnActionList *, const TnOnExecute &, const TnPerModulos &)
// (for a class whose actions are not plain menu entries), PegarVerificaSelecao(),
// PegarTipoObjeto(), PodeExecutarEmJob(), EscritaProcesso(), VezExecucao() and
// ExecucaoExclusiva() (those T lacks
// take the defaults). A T derived from TnDM is created with
// `new T(nullptr)` (or `new T()`); CriarDM then runs its Inicializar().
template <class T>
TnClasseRegistrada nClasse(const QString &nome) {
  TnClasseRegistrada c;
  c.Nome = nome;
  if constexpr (std::is_convertible_v<T *, TnDM *>) {
    if constexpr (std::is_constructible_v<T, QObject *>)
      c.Criar = []() -> TnDM * { return new T(nullptr); };
    else
      c.Criar = []() -> TnDM * { return new T(); };
  }
  if constexpr (nRegistroDetalhe::TemEntradasMenu<T>)
    c.EntradasMenu = T::EntradasMenu();
  if constexpr (nRegistroDetalhe::TemGerarPrincAction<T>)
    c.GerarPrincAction = [](TnActionList *l, const TnOnExecute &h, const TnPerModulos &m) {
      T::GerarPrincAction(l, h, m);
    };
  if constexpr (nRegistroDetalhe::TemPegarVerificaSelecao<T>)
    c.PegarVerificaSelecao = []() -> QString { return T::PegarVerificaSelecao(); };
  if constexpr (nRegistroDetalhe::TemPegarTipoObjeto<T>)
    c.PegarTipoObjeto = []() -> TnTipoObjeto { return T::PegarTipoObjeto(); };
  if constexpr (nRegistroDetalhe::TemPodeExecutarEmJob<T>)
    c.PodeExecutarEmJob = []() -> bool { return T::PodeExecutarEmJob(); };
  if constexpr (nRegistroDetalhe::TemExecucaoExclusiva<T>)
    c.ExecucaoExclusiva = []() -> bool { return T::ExecucaoExclusiva(); };
  if constexpr (nRegistroDetalhe::TemEscritaProcesso<T>)
    c.EscritaProcesso = []() -> TnEscritaProcesso { return T::EscritaProcesso(); };
  if constexpr (nRegistroDetalhe::TemVezExecucao<T>)
    c.VezExecucao = []() -> QString { return T::VezExecucao(); };
  return c;
}
