// The program's start through the project runner, on a fresh database: the
// first user from the environment, login, module libraries, menus, the job
// hook after each conversion, and the end when the main menu closes.
//
// With KIV_CAPTURA_MENU set to a file name, the main menu as shown is saved
// there as a PNG.
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "nDMConexao_U.h"
#include "nDialogos_U.h"
#include "nEsquema_U.h"
#include "nExecutarProjeto_U.h"
#include "nFrmLogin_U.h"
#include "nJobCadastroPadrao_U.h"
#include "nKivSMenu_U.h"
#include "nKivSSplash_U.h"
#include "nModulo_U.h"
#include "nPacotes_U.h"
#include "nTesteAmbiente.h"
#include "nStatusBar_U.h"
#include "nTesteBanco.h"
#include "nTesteProjeto.h"
#include "nTraducoes_U.h"
#include "nUsuario_U.h"

// This file's names, apart from those of the other test files built with it.
namespace test_programa {

namespace {

const QStringList PACOTES_PROGRAMA = {"nFamilia", "nKivPk", "nKivPkPbCfg", "nKivPkPbDpE",
                                      "nKivPkPb", "nKivPkPbAge", "nKivPkDevExpress"};

// What the test saw while the program ran.
struct TnVisto {
  bool Menu = false;
  QString Titulo;
  QString Usuario;
  QString Periodo;
  QStringList MenusTopo;
  int Execucoes = -1;
  QStringList MenusTopoSemLetra;
  QString BotaoSim;
  QString TituloMensagem;
  QString Dialogo;
  QString MensagemDialogo;
};

class Programa : public TnTesteProjeto {
protected:
  QStringList Pacotes() const override { return PACOTES_PROGRAMA; }
  void SetUp() override {
    DefinirModuloAtual(npmnKiv);
    TnTesteProjeto::SetUp();
  }
  void TearDown() override {
    nDescarregarTraducoesQt();
    TnTesteProjeto::TearDown();
  }

  // Runs the program; while it runs, looks at the main menu once it is shown
  // (and closes it) or at a modal dialog (and gives it up).
  int Executar(TnVisto &visto) {
    QTimer olhar;
    olhar.setInterval(20);
    QObject::connect(&olhar, &QTimer::timeout, [&] {
      if (QWidget *modal = QApplication::activeModalWidget()) {
        visto.Dialogo = modal->objectName();
        if (auto *lb = modal->findChild<QLabel *>(QStringLiteral("lbMensagem")))
          visto.MensagemDialogo = lb->text();
        static_cast<QDialog *>(modal)->reject();
        return;
      }
      if (!nKivSMenu || !nKivSMenu->isVisible() || visto.Menu)
        return;
      visto.Menu = true;
      visto.Titulo = nKivSMenu->windowTitle();
      visto.Usuario = nDMConexao().NomeUsuario();
      visto.Periodo = nKivSMenu->nStatusBar()->TextoPanel(3);
      for (QAction *a : nKivSMenu->menuBar()->actions()) {
        visto.MenusTopo << QString(a->text()).remove(QLatin1Char('&'));
        if (QKeySequence::mnemonic(a->text()).isEmpty())
          visto.MenusTopoSemLetra << a->text();
      }
      // Qt's own texts in Portuguese; the program's title on its messages.
      QMessageBox caixa(QMessageBox::Question, QString(), QString(), QMessageBox::Yes);
      visto.BotaoSim = caixa.button(QMessageBox::Yes)->text();
      {
        TnRespostasRoteiro respostas;
        nShowMessage(QStringLiteral("Aviso"));
        visto.TituloMensagem = respostas.Perguntas().value(0).Titulo;
      }
      visto.Execucoes = TnInserirOuAtualizarJobCadastroPadrao::Execucoes();
      const QString captura = qEnvironmentVariable("KIV_CAPTURA_MENU");
      if (!captura.isEmpty())
        nKivSMenu->grab().save(captura, "PNG");
      nKivSMenu->close();
    });
    olhar.start();
    return ExecutarProjeto(QStringLiteral("KIV - Korvane"), nClasseForm<TnKivSSplash>(), nClasseForm<TnKivSMenu>(),
                           &nKivSMenu, nullptr);
  }
};

TEST_P(Programa, PrimeiroInicioCriaOUsuarioEMostraOMenu) {
  TnVariavelAmbiente usuario("KIV_USUARIO", "ADMIN");
  TnVariavelAmbiente senha("KIV_SENHA", "segredo da primeira vez");
  const int antes = TnInserirOuAtualizarJobCadastroPadrao::Execucoes();
  TnVisto visto;
  EXPECT_EQ(Executar(visto), 0);
  ASSERT_TRUE(visto.Menu) << "diálogo inesperado: " << visto.Dialogo.toStdString() << " "
                          << visto.MensagemDialogo.toStdString();
  EXPECT_EQ(visto.Titulo, QStringLiteral("Controle Kiveral - Korvane"));
  EXPECT_EQ(visto.Usuario, QStringLiteral("ADMIN"));
  EXPECT_EQ(visto.Periodo, QStringLiteral("Período: Não Definido a Não Definido"));
  ASSERT_FALSE(visto.MenusTopo.isEmpty());
  EXPECT_EQ(visto.MenusTopo.first(), QStringLiteral("Sistema"));
  EXPECT_GT(visto.MenusTopo.size(), 1);
  EXPECT_TRUE(visto.MenusTopoSemLetra.isEmpty()) << visto.MenusTopoSemLetra.join(QLatin1Char(',')).toStdString();
  EXPECT_EQ(visto.BotaoSim, QStringLiteral("&Sim"));
  EXPECT_EQ(visto.TituloMensagem, QStringLiteral("KIV - Korvane"));
  // The job hook ran after each of the two conversions.
  EXPECT_EQ(visto.Execucoes - antes, 2);
  // When the runner returns the menu is gone and the connection closed.
  EXPECT_EQ(nKivSMenu, nullptr);
  EXPECT_EQ(nFrmMenuPrincipal(), nullptr);
  EXPECT_FALSE(nDMConexao().Conectado());

  // The user exists now, with that password.
  nDMConexao().Conectar(FConfig);
  EXPECT_TRUE(nExisteUsuario());
  EXPECT_GT(nValidarLogin(QStringLiteral("admin"), QStringLiteral("segredo da primeira vez")), 0);
  nDMConexao().Desconectar();
}

TEST_P(Programa, LoginRecusadoMostraODialogoESairNaoAbreOMenu) {
  {
    TnVariavelAmbiente usuario("KIV_USUARIO", "ADMIN");
    TnVariavelAmbiente senha("KIV_SENHA", "certa");
    TnVisto primeiro;
    ASSERT_EQ(Executar(primeiro), 0);
    ASSERT_TRUE(primeiro.Menu);
  }
  // Wrong password in the environment: the login dialog shows the refusal;
  // giving it up ends the program without the menu.
  TnVariavelAmbiente usuario("KIV_USUARIO", "ADMIN");
  TnVariavelAmbiente senha("KIV_SENHA", "errada");
  TnVisto visto;
  EXPECT_EQ(Executar(visto), 0);
  EXPECT_FALSE(visto.Menu);
  EXPECT_EQ(visto.Dialogo, QStringLiteral("TnFrmLogin"));
  EXPECT_EQ(visto.MensagemDialogo, nMsgLoginInvalido());
  EXPECT_FALSE(nDMConexao().Conectado());
}

TEST_P(Programa, SoUmaVariavelNaoBasta) {
  // Only the password set: the first-user dialog asks.
  TnVariavelAmbiente senha("KIV_SENHA", "segredo");
  TnVariavelAmbiente usuario("KIV_USUARIO", "");
  TnVisto visto;
  EXPECT_EQ(Executar(visto), 0);
  EXPECT_FALSE(visto.Menu);
  EXPECT_EQ(visto.Dialogo, QStringLiteral("TnFrmPrimeiroUsuario"));
}

KIV_TESTE_BANCOS(Programa);

} // namespace

} // namespace test_programa
