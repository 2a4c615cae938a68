#pragma once
// What the user register adds to its form: the "Definir Senha" and "Direitos"
// tool buttons and the two dialogs they open (the password and its
// confirmation; the rights tree of the menu, checked for the granted rights).
// The dialogs only gather what the user typed or checked; the data module
// checks and writes it.
#include <QObject>

class QWidget;
class TnFrmVisual;
class TnQevDMUsuario;

class TnQevFrmUsuario : public QObject {
public:
  // Adds the tool buttons to `form` when it is a register form; the buttons
  // live as long as the form.
  static void Configurar(TnQevDMUsuario *dm, QWidget *form);

  void MostrarSenha();
  void MostrarDireitos();

private:
  TnQevFrmUsuario(TnQevDMUsuario *dm, TnFrmVisual *form);

  TnQevDMUsuario *FDM;
  TnFrmVisual *FForm;
};
