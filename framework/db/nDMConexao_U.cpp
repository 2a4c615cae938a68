/*
 * Holds the program's single connection in a singleton that is never destroyed. Conectar either
 * opens a new connection under the fixed main name or takes over one opened elsewhere. It records
 * that connection's mode for the secondary connections, switches messages back on and, the first
 * time an application object exists, registers a routine that disconnects when that object goes.
 * Desconectar drops the connection and forgets the user. The accessors throw EnErro while nothing
 * is connected.
 */
#include "nDMConexao_U.h"
#include "nDialeto_U.h"
#include <QCoreApplication>
#include <QSqlDriver>
#include <QThread>

TnDMConexao &TnDMConexao::Instancia() {
  // Never destroyed: the connection is closed when the application object
  // goes (below), before Qt's SQL drivers are unloaded.
  static TnDMConexao *instancia = new TnDMConexao;
  return *instancia;
}

namespace {
void desconectarAoSair() { TnDMConexao::Instancia().Desconectar(); }
const char *const NOME_CONEXAO_PRINCIPAL = "nKivPrincipal";
} // namespace

std::unique_ptr<TnConexaoBD> nAbrirConexaoPrincipal(const TnConfigConexao &config, const TnModoConexao &modo) {
  return std::make_unique<TnConexaoBD>(config, QLatin1String(NOME_CONEXAO_PRINCIPAL), modo);
}

// Does nothing when there is no application object or the driver already lives on the
// application's thread.
void nEntregarConexao(TnConexaoBD &conexao) {
  if (QCoreApplication *app = QCoreApplication::instance())
    if (QSqlDriver *driver = conexao.Banco().driver(); driver && driver->thread() != app->thread())
      driver->moveToThread(app->thread());
}

void TnDMConexao::Conectar(const TnConfigConexao &config, const TnModoConexao &modo) {
  // Disconnects first because the overload below refuses while a connection is held, and the old
  // connection, of the same name, must be closed before the new one opens.
  Desconectar();
  Conectar(std::make_unique<TnConexaoBD>(config, QLatin1String(NOME_CONEXAO_PRINCIPAL), modo));
}

void TnDMConexao::Conectar(std::unique_ptr<TnConexaoBD> conexao) {
  if (!conexao)
    throw EnErro(QStringLiteral("Não há conexão com o banco de dados."));
  // Closing the connection open now would close the one given (same name).
  if (FConexao)
    throw EnErro(QStringLiteral("O programa já está conectado ao banco de dados."));
  // Read before the move, which leaves `conexao` empty.
  const TnModoConexao modo = conexao->Modo();
  FConexao = std::move(conexao);
  FModo = modo;
  FExibirMensagens = true;
  // Registered once per process. A Conectar made before the application object exists does not
  // register it, so a later Conectar does.
  static bool rotinaRegistrada = false;
  if (!rotinaRegistrada && QCoreApplication::instance()) {
    qAddPostRoutine(desconectarAoSair);
    rotinaRegistrada = true;
  }
  emit Conectou();
}

void TnDMConexao::Desconectar() {
  // When nothing is connected it returns without a signal and leaves the user set by
  // DefinirUsuario untouched.
  if (!FConexao)
    return;
  FConexao.reset();
  FCodigoUsuario = 0;
  FNomeUsuario.clear();
  FAdministrador = false;
  emit Desconectou();
}

TnConexaoBD &TnDMConexao::nSQLConnection() {
  if (!FConexao)
    throw EnErro(QStringLiteral("Não há conexão com o banco de dados."));
  return *FConexao;
}

const TnConfigConexao &TnDMConexao::Config() const {
  if (!FConexao)
    throw EnErro(QStringLiteral("Não há conexão com o banco de dados."));
  return FConexao->Config();
}

// Throws through Config() when not connected.
TTipoCon TnDMConexao::PegarTipoCon() const { return Config().Tipo; }

const TnDialeto &TnDMConexao::Dialeto() const {
  if (!FConexao)
    throw EnErro(QStringLiteral("Não há conexão com o banco de dados."));
  return FConexao->Dialeto();
}

std::unique_ptr<TnConexaoBD> TnDMConexao::NewnSQLConnection() {
  // The counter is pre-incremented and never reset, so names run nKivSecundaria1, nKivSecundaria2,
  // ... across reconnections. Each secondary connection opens with the main connection's
  // configuration and mode.
  return std::make_unique<TnConexaoBD>(Config(), QStringLiteral("nKivSecundaria%1").arg(++FContadorSecundarias),
                                       FModo);
}

void TnDMConexao::DefinirUsuario(int codigo, const QString &nome, bool administrador) {
  FCodigoUsuario = codigo;
  FNomeUsuario = nome;
  FAdministrador = administrador;
}

void TnDMConexao::DefinirSelecao(const QString &nome, const QVariant &valor) {
  // TnSelecao upper-cases the name, and the signal fires even when the value is unchanged.
  FSelecao.Definir(nome, valor);
  emit SelecaoAlterada();
}

void TnDMConexao::LimparSelecao() {
  FSelecao.Limpar();
  emit SelecaoAlterada();
}
