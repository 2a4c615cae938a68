/*
 * Builds the two start-up dialogs: the login and the creation of a database's first user. Each
 * dialog gets its editors, a hidden message label and an OK/Cancel box. Its OK handler runs Entrar
 * or Criar and accepts only when that returns true, so a refusal keeps the dialog open with the
 * reason in the label. Executar first tries the credentials from the environment and returns true
 * without showing anything when they work. Otherwise it fills in the name, shows the reason and
 * runs the dialog modally. Refusals arrive as EnErro, whose Mensagem is what the label shows.
 */
#include "nFrmLogin_U.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nFuncoes_U.h"
#include "nUsuario_U.h"

namespace {

// Each editor gets an object name so it can be found by name later. Password editors hide what is
// typed.
QLineEdit *Editor(QWidget *pai, const char *nome, bool senha) {
  auto *ed = new QLineEdit(pai);
  ed->setObjectName(QLatin1String(nome));
  if (senha)
    ed->setEchoMode(QLineEdit::Password);
  ed->setMinimumWidth(220);
  return ed;
}

// The label starts hidden and MostrarErro shows it only while it has text, so it takes no room
// until there is something to report. Its text colour is set through the palette's WindowText
// role.
QLabel *Mensagem(QWidget *pai) {
  auto *lb = new QLabel(pai);
  lb->setObjectName(QStringLiteral("lbMensagem"));
  lb->setWordWrap(true);
  QPalette p = lb->palette();
  p.setColor(QPalette::WindowText, QColor(0xb0, 0x1c, 0x1c));
  lb->setPalette(p);
  lb->hide();
  return lb;
}

// Only Cancel is wired here, to reject. Each dialog connects accepted itself, because OK must pass
// a check before accept runs.
QDialogButtonBox *Botoes(QDialog *dlg, const QString &ok) {
  auto *b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dlg);
  b->button(QDialogButtonBox::Ok)->setText(ok);
  b->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
  QObject::connect(b, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
  return b;
}

// With a project title "P", the text "Entrar" becomes "P - Entrar". With no project title the text
// is used as it is.
QString Titulo(const QString &texto) {
  const QString projeto = nTituloProjeto();
  return projeto.isEmpty() ? texto : QStringLiteral("%1 - %2").arg(projeto, texto);
}

// An empty text clears the label and hides it again; this is how a successful attempt removes an
// earlier error.
void MostrarErro(QLabel *lb, const QString &texto) {
  lb->setText(texto);
  lb->setVisible(!texto.isEmpty());
}

} // namespace

// The name is trimmed both for the blank test and for the value returned, but the password is
// taken as it is. So a password made only of spaces counts as set, while such a name does not. On
// false, neither output is touched.
bool nCredenciaisAmbiente(QString &usuario, QString &senha) {
  const QString u = qEnvironmentVariable("KIV_USUARIO");
  const QString s = qEnvironmentVariable("KIV_SENHA");
  if (u.trimmed().isEmpty() || s.isEmpty())
    return false;
  usuario = u.trimmed();
  senha = s;
  return true;
}

// --- TnFrmLogin --------------------------------------------------------------

TnFrmLogin::TnFrmLogin(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TnFrmLogin"));
  setWindowTitle(Titulo(QStringLiteral("Entrar")));
  auto *layout = new QVBoxLayout(this);
  auto *form = new QFormLayout;
  FedUsuario = Editor(this, "edUsuario", false);
  FedSenha = Editor(this, "edSenha", true);
  form->addRow(QStringLiteral("&Usuário:"), FedUsuario);
  form->addRow(QStringLiteral("&Senha:"), FedSenha);
  layout->addLayout(form);
  FlbMensagem = Mensagem(this);
  layout->addWidget(FlbMensagem);
  QDialogButtonBox *botoes = Botoes(this, QStringLiteral("Entrar"));
  layout->addWidget(botoes);
  // The name is trimmed and the password is not, matching how the environment values are read.
  connect(botoes, &QDialogButtonBox::accepted, this, [this] {
    if (Entrar(FedUsuario->text().trimmed(), FedSenha->text()))
      accept();
  });
}

// An empty name is refused before nFazerLogin is called. On a refusal from the login, the name is
// kept while the password is cleared and focused, so the next try starts from a blank password.
bool TnFrmLogin::Entrar(const QString &usuario, const QString &senha) {
  if (usuario.isEmpty()) {
    MostrarErro(FlbMensagem, QStringLiteral("Informe o usuário."));
    FedUsuario->setFocus();
    return false;
  }
  try {
    nFazerLogin(usuario, senha);
    MostrarErro(FlbMensagem, QString());
    return true;
  } catch (const EnErro &e) {
    MostrarErro(FlbMensagem, e.Mensagem());
  }
  FedSenha->clear();
  FedSenha->setFocus();
  return false;
}

bool TnFrmLogin::Executar() {
  QString usuario, senha;
  // If the environment login fails, the name goes into its editor and the reason into the label,
  // and the dialog is then shown. The password is never copied into its editor.
  if (nCredenciaisAmbiente(usuario, senha)) {
    try {
      nFazerLogin(usuario, senha);
      return true;
    } catch (const EnErro &e) {
      FedUsuario->setText(usuario);
      MostrarErro(FlbMensagem, e.Mensagem());
    }
  }
  // Focus goes to the password when a name is already filled in, for example from the environment.
  if (FedUsuario->text().isEmpty())
    FedUsuario->setFocus();
  else
    FedSenha->setFocus();
  // Accepted only comes from the OK handler after Entrar succeeded, so true means a user is logged
  // in.
  return exec() == QDialog::Accepted;
}

// --- TnFrmPrimeiroUsuario ------------------------------------------------------

TnFrmPrimeiroUsuario::TnFrmPrimeiroUsuario(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TnFrmPrimeiroUsuario"));
  setWindowTitle(Titulo(QStringLiteral("Primeiro Usuário")));
  auto *layout = new QVBoxLayout(this);
  auto *texto = new QLabel(QStringLiteral("Este banco de dados ainda não tem usuários.\n"
                                          "Informe o nome e a senha do primeiro usuário, "
                                          "que será o administrador do sistema."),
                           this);
  texto->setWordWrap(true);
  layout->addWidget(texto);
  auto *form = new QFormLayout;
  FedUsuario = Editor(this, "edUsuario", false);
  FedUsuario->setMaxLength(40);
  FedSenha = Editor(this, "edSenha", true);
  FedConfirmacao = Editor(this, "edConfirmacao", true);
  form->addRow(QStringLiteral("&Usuário:"), FedUsuario);
  form->addRow(QStringLiteral("&Senha:"), FedSenha);
  form->addRow(QStringLiteral("&Confirmar a senha:"), FedConfirmacao);
  layout->addLayout(form);
  FlbMensagem = Mensagem(this);
  layout->addWidget(FlbMensagem);
  QDialogButtonBox *botoes = Botoes(this, QStringLiteral("Criar"));
  layout->addWidget(botoes);
  connect(botoes, &QDialogButtonBox::accepted, this, [this] {
    if (Criar(FedUsuario->text().trimmed(), FedSenha->text(), FedConfirmacao->text()))
      accept();
  });
}

// The checks run in order: name, password, then confirmation. The first one that fails shows its
// message and focuses its editor. Only a confirmation that does not match is cleared.
bool TnFrmPrimeiroUsuario::Criar(const QString &usuario, const QString &senha, const QString &confirmacao) {
  if (usuario.isEmpty()) {
    MostrarErro(FlbMensagem, QStringLiteral("Informe o nome do usuário."));
    FedUsuario->setFocus();
    return false;
  }
  if (senha.isEmpty()) {
    MostrarErro(FlbMensagem, QStringLiteral("Informe a senha."));
    FedSenha->setFocus();
    return false;
  }
  if (senha != confirmacao) {
    MostrarErro(FlbMensagem, QStringLiteral("A confirmação não confere com a senha."));
    FedConfirmacao->clear();
    FedConfirmacao->setFocus();
    return false;
  }
  // Creation and login share one try, so an EnErro from either step shows its message and the
  // dialog stays open.
  try {
    nCriarPrimeiroUsuario(usuario, senha);
    nFazerLogin(usuario, senha);
    return true;
  } catch (const EnErro &e) {
    MostrarErro(FlbMensagem, e.Mensagem());
  }
  return false;
}

bool TnFrmPrimeiroUsuario::Executar() {
  QString usuario, senha;
  if (nCredenciaisAmbiente(usuario, senha)) {
    // The environment password is passed as its own confirmation, so the match check cannot fail
    // on this path. A failure leaves its message in the label and the name in its editor before
    // the dialog runs.
    if (Criar(usuario, senha, senha))
      return true;
    FedUsuario->setText(usuario);
  }
  FedUsuario->setFocus();
  return exec() == QDialog::Accepted;
}
