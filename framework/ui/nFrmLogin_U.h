#pragma once
// The login dialog and the dialog that creates the first user of an empty
// database.
//
// Unattended start: when the environment variables KIV_USUARIO and KIV_SENHA
// are BOTH set, the dialogs use them instead of asking (the first user is
// created with them; the login uses them). With only one of them set, the
// dialogs ask as usual. A refused login from the environment is reported and
// the dialog is shown.
#include <QDialog>

class QLabel;
class QLineEdit;

// The user name and password of the environment (KIV_USUARIO, KIV_SENHA);
// false unless both are set and not blank.
bool nCredenciaisAmbiente(QString &usuario, QString &senha);

class TnFrmLogin : public QDialog {
  Q_OBJECT
public:
  explicit TnFrmLogin(QWidget *parent = nullptr);

  // Logs a user in (nFazerLogin); true when one did, false when the user
  // gave up.
  virtual bool Executar();

  QLineEdit *edUsuario() const { return FedUsuario; }
  QLineEdit *edSenha() const { return FedSenha; }
  // The reason of the last refusal, shown in the dialog.
  QLabel *lbMensagem() const { return FlbMensagem; }

protected:
  // Tries the login; on refusal shows the reason, clears the password and
  // returns false.
  virtual bool Entrar(const QString &usuario, const QString &senha);

private:
  QLineEdit *FedUsuario;
  QLineEdit *FedSenha;
  QLabel *FlbMensagem;
};

class TnFrmPrimeiroUsuario : public QDialog {
  Q_OBJECT
public:
  explicit TnFrmPrimeiroUsuario(QWidget *parent = nullptr);

  // Creates the first user (an administrator) and logs it in; true when it
  // did, false when the user gave up.
  bool Executar();

  QLineEdit *edUsuario() const { return FedUsuario; }
  QLineEdit *edSenha() const { return FedSenha; }
  QLineEdit *edConfirmacao() const { return FedConfirmacao; }
  QLabel *lbMensagem() const { return FlbMensagem; }

private:
  bool Criar(const QString &usuario, const QString &senha, const QString &confirmacao);

  QLineEdit *FedUsuario;
  QLineEdit *FedSenha;
  QLineEdit *FedConfirmacao;
  QLabel *FlbMensagem;
};
