#pragma once
// The project runner: starts the desktop program (connection, schema,
// first user, login, splash, main menu, module libraries) and runs its event
// loop until the main menu closes.
#include <QString>
#include <functional>

#include "nRegistro_U.h"
#include "nVinculoFormDM_U.h"

class QWidget;
class TnAction;
class TnDM;
class TnFrmLogin;
class TnFrmMenuKorvane;
class TnFrmSplashKorvane;
struct TnConfigConexao;

// Class references of the forms the runner creates: factories.
using TnClasseSplash = std::function<TnFrmSplashKorvane *()>;
using TnClasseMenu = std::function<TnFrmMenuKorvane *()>;
using TnClasseLogin = std::function<TnFrmLogin *()>;

// The class reference of a form class: nClasseForm<TnKivSMenu>().
template <class T>
std::function<T *()> nClasseForm() {
  return [] { return new T(); };
}

// Runs the program: connects to the database (nDefinirConexaoProjeto, or the
// configured connection), converts the schema, asks for the first user on a
// database without users, logs in (with the login class, or the framework's
// own when empty), shows the splash, creates the main menu, opens the module
// libraries the menu admits, converts the schema again for their tables,
// builds the menus and runs the event loop. Returns the exit code when the
// main menu closes: 0, or 1 when the start failed (the user was told why).
// `definirForm` receives the main menu when it is created and nullptr before
// it is destroyed. Needs a QApplication.
int ExecutarProjeto(const QString &titulo, const TnClasseSplash &splash, const TnClasseMenu &menu,
                    const std::function<void(TnFrmMenuKorvane *)> &definirForm,
                    const TnClasseLogin &login);

// The same with the address of the program's form variable.
template <class TMenu>
int ExecutarProjeto(const QString &titulo, const TnClasseSplash &splash, const TnClasseMenu &menu,
                    TMenu **formVariavel, const TnClasseLogin &login) {
  return ExecutarProjeto(
      titulo, splash, menu,
      [formVariavel](TnFrmMenuKorvane *form) {
        if (formVariavel)
          *formVariavel = dynamic_cast<TMenu *>(form);
      },
      login);
}

// The connection the runner opens; without it, TnConfigConexao::Configurada().
void nDefinirConexaoProjeto(const TnConfigConexao &config);

// The runner's own way to open a class from the menu (installed as
// nAbrirClasse): creates the data module with CriarDM and shows the form its
// CriarForm returns; without one it frees the data module and tells the user
// the form is not available. The generic forms fall back to it.
QWidget *nAbrirClassePadrao(const QString &nomeClasse, TnAction *acao);
