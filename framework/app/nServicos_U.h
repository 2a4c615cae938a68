#pragma once
// Services of the desktop program: data modules that run in the background
// for the whole session (the time and printing log service of a module),
// and what they offer the rest of the program.
//
// A library registers a service class by name next to its class
// registration (the class itself is registered with nRegisterClass). The
// desktop program creates one instance of each after login, once the
// module libraries are open and the menus built (nIniciarServicos), and
// frees them at logoff and at exit (nEncerrarServicos), before the libraries
// are released and the connection closes. Jobs start no service.
#include <QList>
#include <QString>
#include <QStringList>

class QJsonArray;
class QJsonObject;
class TnAction;
class TnDM;

// Registers a service class by name; false for an empty name or one already
// registered (compared without regard to case).
bool nRegisterServico(const QString &classe);
// Removes it, freeing its running instance (its library is going); false
// when it was not registered.
bool nUnRegisterServico(const QString &classe);
// The registered service classes, in registration order.
QStringList nServicosRegistrados();

// Creates an instance of each registered service that has none running
// (CriarDM, no action, no text), in registration order. A service that
// cannot be created is shown to the user and the others go on.
void nIniciarServicos();
// Frees the running services, the last created first.
void nEncerrarServicos();
// The running services, in creation order.
QList<TnDM *> nServicosAtivos();

// A service that stores lists of time entries handed to it. The entries are
// JSON objects with "Tempo" (milliseconds), "Classe" (class name of the data
// module the time belongs to), "Empresa" (client company) and "Atividade";
// the service may change them in place. It answers {"Result": "OK"} or
// {"Erro": text}.
class IRegTempoImpressao {
public:
  virtual ~IRegTempoImpressao() = default;
  virtual QJsonObject RegistrarTempos(QJsonArray &entradas) = 0;
};

// Hands the entries to the first running service that implements
// IRegTempoImpressao and returns its answer; without one,
// {"Erro": "Serviço de registro de tempo indisponível."}.
QJsonObject nRegistrarTempos(QJsonArray &entradas);

// The main action of a class ("act" + class) for the running module: the
// main menu's (the list the time manager remembered, else the menu's);
// without a main menu (jobs, tests) one made on demand by the class's
// GerarPrincAction, with no handler, kept per class and dropped when the
// class is unregistered. nullptr when the class is not registered or makes
// no such action.
TnAction *FindActionByClassName(const QString &classe);
// The object of a data module: the action it was opened through, else its
// class's main action (FindActionByClassName), else nullptr.
TnAction *nActionDoDM(TnDM *dm);
