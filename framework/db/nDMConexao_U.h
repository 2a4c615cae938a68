#pragma once
#include "nConexaoBD_U.h"
#include <QMap>
#include <QObject>
#include <QVariant>
#include <memory>

// The selection period and other selection values the user picked, shared by
// every register that names the same parameter ("DataTarefa_MAIORIGUAL").
class TnSelecao {
public:
  QVariant Valor(const QString &nome) const { return FValores.value(nome.toUpper()); }
  bool Contem(const QString &nome) const { return FValores.contains(nome.toUpper()); }
  void Definir(const QString &nome, const QVariant &valor) { FValores.insert(nome.toUpper(), valor); }
  void Limpar() { FValores.clear(); }
  QStringList Nomes() const { return FValores.keys(); }

private:
  QMap<QString, QVariant> FValores;
};

// Opens a connection as the program's connection (its name), on any thread,
// to be taken over by TnDMConexao::Conectar once nEntregarConexao has handed
// it to the application's thread. The program must not be connected. Throws
// as TnDMConexao::Conectar does.
std::unique_ptr<TnConexaoBD> nAbrirConexaoPrincipal(const TnConfigConexao &config, const TnModoConexao &modo = {});
// Hands a connection opened on another thread to the application's thread
// (Qt's driver serves only the thread it belongs to); the thread that opened
// it uses it no more.
void nEntregarConexao(TnConexaoBD &conexao);

// The program's connection: one per program, opened from the connection
// setting. Also keeps the logged-in user and the current selection.
class TnDMConexao : public QObject {
  Q_OBJECT
public:
  static TnDMConexao &Instancia();

  // Throws EnErro (EnBancoNaoEncontrado when the mode does not create a
  // missing database). Secondary connections open in the same mode.
  void Conectar(const TnConfigConexao &config, const TnModoConexao &modo = {});
  // The same with a connection already open (nAbrirConexaoPrincipal), taken
  // over as the program's connection.
  void Conectar(std::unique_ptr<TnConexaoBD> conexao);
  void Desconectar();
  bool Conectado() const { return FConexao != nullptr; }
  TnConexaoBD &nSQLConnection(); // throws EnErro when not connected
  const TnConfigConexao &Config() const;
  TTipoCon PegarTipoCon() const;
  const TnDialeto &Dialeto() const;

  void StartTransaction(int id = 1, bool = true, bool = false) { nSQLConnection().StartTransaction(id); }
  void Commit(int id = 1) { nSQLConnection().Commit(id); }
  void RollBack(int id = 1) { nSQLConnection().RollBack(id); }
  bool InTransaction() const { return FConexao && FConexao->InTransaction(); }

  // A second physical connection with its own transaction (for the log
  // service). On SQLite (WAL) it reads while the main connection writes; a
  // write waits for the other connection's write transaction to end (busy
  // timeout) and fails after it.
  std::unique_ptr<TnConexaoBD> NewnSQLConnection();

  // Logged-in user.
  int CodigoUsuario() const { return FCodigoUsuario; }
  const QString &NomeUsuario() const { return FNomeUsuario; }
  bool Administrador() const { return FAdministrador; }
  void DefinirUsuario(int codigo, const QString &nome, bool administrador);

  // Whether the registers show their optional information messages (a
  // notice that something was also updated, and the like). On for every new
  // connection; the job runner switches it off, nobody being there to read
  // them.
  bool ExibirMensagens() const { return FExibirMensagens; }
  void SetExibirMensagens(bool exibir) { FExibirMensagens = exibir; }

  // Current selection (selection period and the like).
  const TnSelecao &Selecao() const { return FSelecao; }
  void DefinirSelecao(const QString &nome, const QVariant &valor);
  void LimparSelecao();

signals:
  void SelecaoAlterada();
  void Conectou();
  void Desconectou();

private:
  TnDMConexao() = default;
  std::unique_ptr<TnConexaoBD> FConexao;
  TnModoConexao FModo;
  int FContadorSecundarias = 0;
  int FCodigoUsuario = 0;
  QString FNomeUsuario;
  bool FAdministrador = false;
  bool FExibirMensagens = true;
  TnSelecao FSelecao;
};

inline TnDMConexao &nDMConexao() { return TnDMConexao::Instancia(); }

// Transaction guard: starts a transaction (or savepoint, when one is open) and
// rolls it back when it goes out of scope without Commit().
class TnTransacao {
public:
  explicit TnTransacao(TnConexaoBD &con, int id = 1) : FCon(con), FId(id) { FCon.StartTransaction(FId); }
  explicit TnTransacao(int id = 1) : TnTransacao(nDMConexao().nSQLConnection(), id) {}
  ~TnTransacao() {
    if (!FFeita) {
      try {
        FCon.RollBack(FId);
      } catch (...) {
      }
    }
  }
  void Commit() {
    FFeita = true;
    FCon.Commit(FId);
  }
  void RollBack() {
    FFeita = true;
    FCon.RollBack(FId);
  }
  TnTransacao(const TnTransacao &) = delete;
  TnTransacao &operator=(const TnTransacao &) = delete;

private:
  TnConexaoBD &FCon;
  int FId;
  bool FFeita = false;
};
