#pragma once
// Users and login. Passwords are kept only as PBKDF2-HMAC-SHA256 hashes with
// a random salt per user (table NSENHAUSUARIO, apart from USUARIO); there is
// no built-in user or password: the first user is created on an empty
// database with the name and password the person starting the program gives.
#include <QByteArray>
#include <QString>
#include <memory>

// Iterations of PBKDF2 for new hashes (each stored row keeps its own count).
constexpr int nIteracoesSenhaPadrao = 120000;
// The least count nDefinirIteracoesSenha accepts.
constexpr int nIteracoesSenhaMinimo = 1000;

// The count used for new hashes: nIteracoesSenhaPadrao unless changed.
int nIteracoesSenha();
// Changes the count for new hashes (tests use a small count to run fast).
// Throws EnErro below nIteracoesSenhaMinimo.
void nDefinirIteracoesSenha(int iteracoes);

// PBKDF2-HMAC-SHA256 of the password's bytes with that salt and count of
// iterations: the 32 bytes the password hashes keep.
QByteArray nDerivarSenha(const QByteArray &senha, const QByteArray &sal, int iteracoes);
// Whether the derivation runs on the processor's SHA instructions (when it
// has them, the default) or on the portable code; the result is the same.
bool nDerivacaoAcelerada();
// Chooses between them (tests check both); answers what is in use, false on
// a processor without the instructions.
bool nDefinirDerivacaoAcelerada(bool usar);

// Whether USUARIO has any row.
bool nExisteUsuario();

// Creates the first user, an administrator, with that password, and returns
// its code. Refused (EnErro) when a user already exists, for a blank name or
// password, or for a name longer than the column.
int nCriarPrimeiroUsuario(const QString &nome, const QString &senha);

// Sets the password of an existing user (a new salt each time). Refused for a
// blank password or an unknown user.
void nDefinirSenha(int codigoUsuario, const QString &senha);

// The code of the user of that name (compared without regard to case) when
// the password is right; otherwise throws EnErro with nMsgLoginInvalido, the
// same for an unknown user, a user without password and a wrong password.
int nValidarLogin(const QString &nome, const QString &senha);

// nValidarLogin, then makes that user the logged-in user of the connection
// (nDMConexao().DefinirUsuario). Returns the code.
int nFazerLogin(const QString &nome, const QString &senha);

// A login whose password derivation runs on a thread of its own while the
// caller goes on (the start opens the module libraries meanwhile): the
// user's stored salt is read when it is made, on the connection's thread,
// and nothing else touches the database until Concluir, which waits for the
// derivation and then does what nFazerLogin does (nFazerLogin is one of
// these concluded at once). Destroyed unconcluded, it waits for the thread.
class TnLoginAdiantado {
public:
  TnLoginAdiantado(const QString &nome, const QString &senha);
  ~TnLoginAdiantado();
  TnLoginAdiantado(const TnLoginAdiantado &) = delete;
  TnLoginAdiantado &operator=(const TnLoginAdiantado &) = delete;
  // The user's code, now the logged-in user; EnErro with nMsgLoginInvalido
  // as nFazerLogin.
  int Concluir();

private:
  struct TnDados;
  std::unique_ptr<TnDados> F;
};

// The refusal of a login.
QString nMsgLoginInvalido();
