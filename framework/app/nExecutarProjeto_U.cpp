#include "nExecutarProjeto_U.h"

#include <QApplication>
#include <QScopeGuard>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <future>
#include <optional>

#include "nAction_U.h"
#include "nConfigConexao_U.h"
#include "nDM_U.h"
#include "nDMConexao_U.h"
#include "nDialogoArquivo_U.h"
#include "nDialetoPostgreSQL_U.h"
#include "nDialogos_U.h"
#include "nEsquema_U.h"
#include "nExcecoes_U.h"
#include "nFuncoes_U.h"
#include "nFrmLogin_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nFrmSplashKorvane_U.h"
#include "nGerenteTempo_U.h"
#include "nPacotes_U.h"
#include "nRegistro_U.h"
#include "nServicos_U.h"
#include "nTraducoes_U.h"
#include "nUsuario_U.h"

namespace {

std::optional<TnConfigConexao> &ConexaoProjeto() {
  static std::optional<TnConfigConexao> config;
  return config;
}

QWidget *AbrirClassePadrao(const QString &nomeClasse, TnAction *acao) {
  TnPtrDM<> dm = CriarDM(nomeClasse, acao, QString());
  if (!dm) {
    if (!nFindClass(nomeClasse))
      throw EnErro(QStringLiteral("A classe %1 não está registrada.").arg(nomeClasse));
    throw EnErro(QStringLiteral("A classe %1 não pode ser aberta pelo menu.").arg(nomeClasse));
  }
  if (dm->NomeClasse().isEmpty())
    dm->DefinirCriacao(nomeClasse, acao, QString());
  dm->Inicializar();
  QWidget *form = dm->CriarForm(nullptr);
  if (!form) {
    dm.reset();
    nShowMessage(QStringLiteral("O formulário de \"%1\" ainda não está disponível nesta versão.")
                     .arg(acao ? acao->Caption().remove(QLatin1Char('&')) : nomeClasse));
    return nullptr;
  }
  nVincularFormDM(form, std::move(dm));
  return form;
}

// The counted time of use is saved before the services that store it go.
void GravarTempoUso() {
  TnGerenteTempo *g = GetGerenteTempo();
  if (!g)
    return;
  try {
    g->GravarAgora();
  } catch (const EAbort &) {
  } catch (const EnErro &e) {
    nShowMessage(e.Mensagem());
  } catch (const std::exception &e) {
    nShowMessage(QString::fromUtf8(e.what()));
  }
}

// End of a session (logoff, exit): the last save, then the services.
void EncerrarSessaoUsuario() {
  GravarTempoUso();
  nEncerrarServicos();
}

// What the runner opened: undone in reverse order whatever way it ends.
struct TnSessao {
  QPointer<TnFrmSplashKorvane> Splash;
  QPointer<TnFrmMenuKorvane> Menu;
  std::function<void(TnFrmMenuKorvane *)> DefinirForm;
  QList<TnPacoteAberto> Pacotes;
  bool Servicos = false;

  ~TnSessao() {
    if (Servicos)
      EncerrarSessaoUsuario();
    delete Splash;
    if (Menu) {
      if (DefinirForm)
        DefinirForm(nullptr);
      delete Menu;
    }
    LiberarPacotes(Pacotes);
    nDMConexao().Desconectar();
  }
};

void Avisar(TnSessao &s, const QString &texto) {
  if (s.Splash)
    s.Splash->hide();
  nShowMessage(texto);
}

// Logs a user in: the first user on a database without users, otherwise the
// login dialog. False when the user gave up.
bool Entrar(TnSessao &s, const TnClasseLogin &login) {
  if (s.Splash)
    s.Splash->hide();
  if (!nExisteUsuario()) {
    TnFrmPrimeiroUsuario primeiro;
    return primeiro.Executar();
  }
  std::unique_ptr<TnFrmLogin> dlg(login ? login() : new TnFrmLogin);
  return dlg && dlg->Executar();
}

} // namespace

QWidget *nAbrirClassePadrao(const QString &nomeClasse, TnAction *acao) { return AbrirClassePadrao(nomeClasse, acao); }

namespace {
// Installed when the framework's library loads, unless the generic forms
// installed theirs first (they fall back to this one).
[[maybe_unused]] const bool GAbrirClasseInstalado = [] {
  if (!nAbrirClasse())
    nAbrirClasse() = AbrirClassePadrao;
  return true;
}();
} // namespace

void nDefinirConexaoProjeto(const TnConfigConexao &config) { ConexaoProjeto() = config; }

int ExecutarProjeto(const QString &titulo, const TnClasseSplash &splash, const TnClasseMenu &menu,
                    const std::function<void(TnFrmMenuKorvane *)> &definirForm,
                    const TnClasseLogin &login) {
  if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
    throw EnErro(QStringLiteral("O programa precisa de uma aplicação gráfica para abrir o menu."));
  if (!menu)
    throw EnErro(QStringLiteral("Informe a classe do menu principal."));
  nDefinirTituloProjeto(titulo);
  // File dialogs Qt opens by itself (printing to a file) list folders as ours
  // do: by name, never reading the database's files.
  nProtegerDialogosArquivo();
  // Qt's own dialogs and buttons in Portuguese; without the translations
  // the program still starts, with Qt's texts in English.
  nCarregarTraducoesQt();
  // Dialogs closing during the start must not end the program.
  const bool sairAoFecharUltima = QApplication::quitOnLastWindowClosed();
  QApplication::setQuitOnLastWindowClosed(false);
  const auto restaurar =
      qScopeGuard([sairAoFecharUltima] { QApplication::setQuitOnLastWindowClosed(sairAoFecharUltima); });

  // The connection opens (on PostgreSQL after the client library and the
  // ones it needs have loaded, and the server has started its session), and
  // what the schema check reads before its turn is read, on a thread of their
  // own while the splash paints; a failure to connect is told once the
  // splash is shown, as before, and one to read leaves the reading to the
  // check.
  const TnConfigConexao config = ConexaoProjeto().value_or(TnConfigConexao::Configurada());
  struct TnConexaoAdiantada {
    std::unique_ptr<TnConexaoBD> Conexao;
    std::shared_ptr<TnLeituraEsquema> Leitura;
  };
  std::future<TnConexaoAdiantada> adiantada;
  if (!nDMConexao().Conectado())
    adiantada = std::async(std::launch::async, [config] {
      if (config.Tipo == PostgreSQL) {
        try {
          nCarregarLibPq();
        } catch (const EnErro &) {
          // The connection tells it.
        }
      }
      TnConexaoAdiantada r;
      r.Conexao = nAbrirConexaoPrincipal(config);
      try {
        r.Leitura = nLerEsquema(*r.Conexao);
      } catch (const std::exception &) {
        // The check reads again and tells it.
      }
      nEntregarConexao(*r.Conexao);
      return r;
    });

  TnSessao s;
  s.DefinirForm = definirForm;
  if (splash) {
    s.Splash = splash();
    if (s.Splash) {
      s.Splash->Mostrar(titulo);
      s.Splash->SetMensagem(QStringLiteral("Conectando ao banco de dados..."));
    }
  }

  // Connection and the framework's own tables. What their check reads of
  // the database serves the check of the module libraries' tables too.
  std::shared_ptr<TnLeituraEsquema> leituraEsquema;
  try {
    if (adiantada.valid()) {
      TnConexaoAdiantada r = adiantada.get();
      leituraEsquema = std::move(r.Leitura);
      nDMConexao().Conectar(std::move(r.Conexao));
    } else {
      nDMConexao().Conectar(config);
    }
  } catch (const EnErro &e) {
    Avisar(s, QStringLiteral("Não foi possível conectar ao banco de dados (%1).\n%2")
                  .arg(config.Descricao(), e.Mensagem()));
    return 1;
  }
  try {
    if (s.Splash)
      s.Splash->SetMensagem(QStringLiteral("Atualizando o banco de dados..."));
    nConverterBanco(nDMConexao().nSQLConnection(), leituraEsquema);
  } catch (const EnErro &e) {
    Avisar(s, QStringLiteral("Não foi possível atualizar o banco de dados.\n%1").arg(e.Mensagem()));
    return 1;
  }

  // First user and login. With the name and password in the environment
  // (and the standard login), the password's derivation runs on a thread of
  // its own while the module libraries open and their tables are checked;
  // the menus are built and shown only once the login is accepted, and a
  // refusal shows the login dialog as before.
  // The login asked for: -1 to go on, else the exit code (0 when the user
  // gave up, 1 after an error was shown).
  const auto entrar = [&]() -> int {
    try {
      return Entrar(s, login) ? -1 : 0;
    } catch (const EnErro &e) {
      Avisar(s, e.Mensagem());
      return 1;
    }
  };
  std::unique_ptr<TnLoginAdiantado> adiantado;
  try {
    QString usuario, senha;
    if (!login && nExisteUsuario() && nCredenciaisAmbiente(usuario, senha))
      adiantado = std::make_unique<TnLoginAdiantado>(usuario, senha);
  } catch (const EnErro &e) {
    Avisar(s, e.Mensagem());
    return 1;
  }
  if (!adiantado)
    if (const int fim = entrar(); fim >= 0)
      return fim;

  // Main menu, module libraries and their tables, menus.
  if (s.Splash) {
    s.Splash->show();
    s.Splash->SetMensagem(QStringLiteral("Abrindo os módulos..."));
  }
  s.Menu = menu();
  if (!s.Menu)
    throw EnErro(QStringLiteral("A classe do menu principal não criou o formulário."));
  if (definirForm)
    definirForm(s.Menu);
  s.Menu->Inicializar();
  AbrirPacotes(s.Pacotes);
  try {
    if (s.Splash)
      s.Splash->SetMensagem(QStringLiteral("Atualizando as tabelas dos módulos..."));
    nConverterBanco(nDMConexao().nSQLConnection(), leituraEsquema);
  } catch (const EnErro &e) {
    Avisar(s, QStringLiteral("Não foi possível atualizar as tabelas dos módulos.\n%1").arg(e.Mensagem()));
    return 1;
  }
  if (adiantado) {
    try {
      adiantado->Concluir();
    } catch (const EnErro &) {
      adiantado.reset();
      if (const int fim = entrar(); fim >= 0)
        return fim;
    }
  }
  if (s.Splash) {
    s.Splash->show();
    s.Splash->SetMensagem(QStringLiteral("Montando os menus..."));
  }
  s.Menu->ConstruirMenus();
  s.Menu->OnFazerLogoff = [login] {
    EncerrarSessaoUsuario();
    nDMConexao().DefinirUsuario(0, QString(), false);
    std::unique_ptr<TnFrmLogin> dlg(login ? login() : new TnFrmLogin);
    if (!dlg || !dlg->Executar())
      return false;
    nIniciarServicos();
    return true;
  };
  // Time of use: ticks, the user's input and the form the user is on.
  new TnAcompanhamentoTempo(s.Menu);
  s.Servicos = true;
  nIniciarServicos();

  QEventLoop laco;
  QObject::connect(s.Menu, &TnFrmMenuKorvane::Fechou, &laco, &QEventLoop::quit, Qt::QueuedConnection);
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, &laco, &QEventLoop::quit);
  s.Menu->showMaximized();
  delete s.Splash;
  laco.exec();
  return 0;
}
