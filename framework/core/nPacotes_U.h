#pragma once
// The module libraries: shared libraries that the framework opens by their
// bare name from the program's own folder. Opening a library runs its units'
// initializations (which register its classes); unloading it runs their
// finalizations. Loading is reference-counted per library: each successful
// nAbrirPacote is undone by one nLiberarPacote, and the library is unloaded
// when the last one is released.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Handle of an opened module library; 0 for none.
using TnHandlePacote = quintptr;

struct TnPacoteAberto {
  QString Nome;
  TnHandlePacote Handle = 0;
};

// The module libraries the program opens, in order. Empty until the program
// sets it.
void nDefinirPacotes(const QStringList &nomes);
QStringList nPacotes();

// Asked with a library's name before it is opened; false refuses it. The main
// menu supplies it; without one every library may be opened.
using TnPodeAbrirPacote = std::function<bool(const QString &nome)>;
void nDefinirPodeAbrirPacote(TnPodeAbrirPacote pergunta);

// Opens a library by its bare name (letters, digits and "_"; no folder, no
// prefix or extension) from the program's folder, after asking
// PodeAbrirPacote. Returns its handle, or 0 when the name is invalid, the
// library is refused or it cannot be loaded (see nUltimoErroPacote).
TnHandlePacote nAbrirPacote(const QString &nome);
// Undoes one opening; false for a handle that is not open.
bool nLiberarPacote(TnHandlePacote handle);
// Whether the library of that name (case-insensitive) is loaded.
bool nPacoteCarregado(const QString &nome);
// The reason of the last failed opening.
QString nUltimoErroPacote();

// Opens every library of nPacotes() that may be opened and loads; appends
// its name and handle to `lista` and returns how many were opened. The caller
// releases them with LiberarPacotes.
int AbrirPacotes(QList<TnPacoteAberto> &lista);
// Releases every library of the list and empties it.
void LiberarPacotes(QList<TnPacoteAberto> &lista);
