// Opening a web page: only http and https addresses with a host reach the
// opener, anything else is refused with a message; a job has nobody at a
// screen: it opens no page and shows no optional information message.
#include "nDMConexao_U.h"
#include "nDMPowerParam_U.h"
#include "nDialogos_U.h"
#include "nPaginaInternet_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteJob.h"
#include <QUrl>

// This file's names, apart from those of the other test files built with it.
namespace test_paginainternet {

namespace {

// Records what reaches the opener while it lives.
class TnAbridorGravado {
public:
  // Installs a recording opener and keeps the one it replaces in FAnterior; the lambda captures
  // this, so an instance must stay where it was built while installed, and each URL it gets is
  // appended to Recebidos, answering with abre.
  explicit TnAbridorGravado(bool abre = true)
      : FAnterior(nDefinirAbridorUrl([this, abre](const QUrl &url) {
          Recebidos << url;
          return abre;
        })) {}
  // Puts the replaced opener back, so each test leaves the global opener as it found it, even when
  // abridores nest.
  ~TnAbridorGravado() { nDefinirAbridorUrl(std::move(FAnterior)); }
  QList<QUrl> Recebidos;

private:
  TnAbridorUrl FAnterior;
};

// Tells, in its messages, whether the connection shows information messages
// and whether the page it asks for opened.
class TnTesteDPPagina : public TnDMPowerParam {
public:
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  // Runs the base processing first, then emits two information messages: the connection's
  // ExibirMensagens flag and whether nAbrirPaginaInternet reported the page as opened.
  void Executar() override {
    TnDMPowerParam::Executar();
    Msg(ntMsgInformacao, QStringLiteral("ExibirMensagens=%1").arg(nDMConexao().ExibirMensagens()));
    Msg(ntMsgInformacao,
        QStringLiteral("Aberta=%1").arg(nAbrirPaginaInternet(QStringLiteral("https://a.gov.br/certidao"))));
  }
};

// Registration by name lets the job's --executar find TnTesteDPPagina.
TnRegistroUnidade GRegistroTestePaginainternet{nClasse<TnTesteDPPagina>(QStringLiteral("TnTesteDPPagina"))};

} // namespace

TEST(PaginaInternet, SoHttpEHttpsComHostChegamAoAbridor) {
  TnRespostasRoteiro respostas;
  TnAbridorGravado abridor;
  struct TnCaso {
    const char *Endereco;
    bool Aceito;
  };
  const TnCaso casos[] = {
      {"https://a.gov.br/x?y=1", true},
      {"HTTP://X.GOV.BR", true},
      {"  http://a.gov.br/pagina  ", true},
      {"hTTpS://a.gov.br:8443/x#y", true},
      {"file:///etc/passwd", false},
      {"C:\\Windows\\notepad.exe", false},
      {"/usr/bin/xterm", false},
      {"javascript:alert(1)", false},
      {"ftp://a.gov.br/", false},
      {"http://", false},
      {"https:///caminho", false},
      {"http://a.gov.br/x y", false},
      {"a.gov.br", false},
      {"", false},
      {"   ", false},
  };
  for (const TnCaso &c : casos) {
    const QString endereco = QString::fromUtf8(c.Endereco);
    SCOPED_TRACE(c.Endereco);
    // Counts taken before each call, so each case is judged only by what it added.
    const qsizetype recebidos = abridor.Recebidos.size();
    const qsizetype mensagens = respostas.Perguntas().size();
    EXPECT_EQ(nAbrirPaginaInternet(endereco), c.Aceito);
    if (c.Aceito) {
      ASSERT_EQ(abridor.Recebidos.size(), recebidos + 1);
      // The opener gets the trimmed address parsed in strict mode, not the raw text.
      EXPECT_EQ(abridor.Recebidos.last(), QUrl(endereco.trimmed(), QUrl::StrictMode));
      EXPECT_EQ(respostas.Perguntas().size(), mensagens) << "nenhuma mensagem";
    } else {
      EXPECT_EQ(abridor.Recebidos.size(), recebidos) << "nada foi aberto";
      ASSERT_EQ(respostas.Perguntas().size(), mensagens + 1);
      EXPECT_TRUE(respostas.Perguntas().last().Aviso);
      const QString texto = respostas.Perguntas().last().Texto;
      // A blank address, spaces only included, has its own message; any other refusal quotes the
      // trimmed address at the start of the warning.
      if (endereco.trimmed().isEmpty())
        EXPECT_EQ(texto, QStringLiteral("Não há endereço de página para abrir."));
      else
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Endereço de página inválido: \"%1\"").arg(endereco.trimmed())))
            << texto.toStdString();
    }
  }
  EXPECT_EQ(abridor.Recebidos.first().toString(), QStringLiteral("https://a.gov.br/x?y=1"));
  EXPECT_EQ(abridor.Recebidos.at(1).host(), QStringLiteral("x.gov.br"));
}

// An opener that answers false still receives the address; the caller then gets false and exactly
// one message naming the page.
TEST(PaginaInternet, AbridorQueNaoAbreAvisa) {
  TnRespostasRoteiro respostas;
  TnAbridorGravado abridor(false);
  EXPECT_FALSE(nAbrirPaginaInternet(QStringLiteral("https://a.gov.br/")));
  ASSERT_EQ(abridor.Recebidos.size(), 1);
  ASSERT_EQ(respostas.Perguntas().size(), 1);
  EXPECT_EQ(respostas.Perguntas().first().Texto,
            QStringLiteral("Não foi possível abrir a página https://a.gov.br/ no navegador."));
}

class ConexaoMensagens : public TnTesteBanco {};

// Switching messages off lasts only until the next Conectar, which turns them back on.
TEST_P(ConexaoMensagens, ExibirMensagensLigadaEmCadaNovaConexao) {
  EXPECT_TRUE(nDMConexao().ExibirMensagens());
  nDMConexao().SetExibirMensagens(false);
  EXPECT_FALSE(nDMConexao().ExibirMensagens());
  nDMConexao().Conectar(Config());
  EXPECT_TRUE(nDMConexao().ExibirMensagens());
}

KIV_TESTE_BANCOS(ConexaoMensagens);

class JobSemTela : public TnTesteJob {};

// The job is first initialised for user Admin, then runs TnTesteDPPagina by its registered name;
// its output is read line by line.
TEST_P(JobSemTela, SemMensagensInformativasNemPagina) {
  TnSenhaJob senha("s3nha-do-job");
  TnSaidaJob ini = nRodarJob(Com({QStringLiteral("--inicializar"), QStringLiteral("--usuario"), QStringLiteral("Admin")}));
  ASSERT_EQ(ini.Codigo, 0) << ini.Erro.toStdString();

  TnAbridorGravado abridor;
  TnSaidaJob r = nRodarJob(Com({QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
                                QStringLiteral("TnTesteDPPagina")}));
  ASSERT_EQ(r.Codigo, 0) << r.Erro.toStdString();
  const QStringList linhas = r.Saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // The information messages from Executar come out with the prefix "4" and a tab, showing
  // messages off and the page not opened.
  EXPECT_TRUE(linhas.contains(QStringLiteral("4\tExibirMensagens=0"))) << r.Saida.toStdString();
  EXPECT_TRUE(linhas.contains(QStringLiteral("4\tAberta=0"))) << r.Saida.toStdString();
  // The notice that the page was not opened goes to the job's messages.
  EXPECT_TRUE(linhas.contains(QStringLiteral("1\tNão foi possível abrir a página https://a.gov.br/certidao no navegador.")))
      << r.Saida.toStdString();
  // Nothing reaches the opener installed here while the job runs.
  EXPECT_TRUE(abridor.Recebidos.isEmpty()) << "nada aberto durante o job";

  // The job put the opener back.
  TnRespostasRoteiro respostas;
  // The opener installed before the job still receives addresses, so the job left it in place.
  EXPECT_TRUE(nAbrirPaginaInternet(QStringLiteral("https://a.gov.br/")));
  EXPECT_EQ(abridor.Recebidos.size(), 1);
}

KIV_TESTE_BANCOS(JobSemTela);

} // namespace test_paginainternet
