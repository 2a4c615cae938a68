#pragma once
#include <QString>
#include <initializer_list>
#include <utility>

// Message constants: named texts, one table per library. A library registers
// its table when it is opened and removes it when it is unloaded; the code
// refers to a text by its name ("nKivSTarefaSemMascara").
using TnMensagem = std::pair<QString, QString>;

void nRegistrarMensagens(const QString &biblioteca, std::initializer_list<TnMensagem> mensagens);
void nRemoverMensagens(const QString &biblioteca);
// The text of a message; an unknown name gives the name itself, so a missing
// text shows up instead of vanishing.
QString nMsg(const QString &nome);
bool nExisteMsg(const QString &nome);
