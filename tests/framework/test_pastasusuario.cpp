// The product's INI file and the folders it names (with the connection's own
// values), the actions of the user's files in those folders, and the help
// pages of the help folder.
#include "nAction_U.h"
#include "nAjuda_U.h"
#include "nConfigConexao_U.h"
#include "nDialogos_U.h"
#include "nGerarActionPower_U.h"
#include "nIni_U.h"
#include "nPaginaInternet_U.h"
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

// This file's names, apart from those of the other test files built with it.
namespace test_pastasusuario {

namespace {
// A program folder of its own and settings of its own for each test.
class PastasUsuario : public ::testing::Test {
protected:
  // Each test gets its own program folder and its own user-scope INI settings. The folder goes
  // through canonicalPath so expected paths compare equal to the resolved ones.
  void SetUp() override {
    ASSERT_TRUE(FPrograma.isValid() && FConfig.isValid());
    FPasta = QDir(FPrograma.path()).canonicalPath();
    nDefinirPastaPrograma(FPasta);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, FConfig.path());
  }
  // Setting an empty folder undoes the test's program folder for the tests that follow.
  void TearDown() override { nDefinirPastaPrograma(QString()); }
  // Writes a file under the program folder, creating its parent folders first. The default content
  // "x" is enough where only the file name matters.
  void Gravar(const QString &relativo, const QByteArray &conteudo = "x") {
    const QString caminho = QDir(FPasta).filePath(relativo);
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
  }
  QTemporaryDir FPrograma, FConfig;
  QString FPasta;
};

// The names are sorted so comparisons do not depend on the order in which actions were created.
QStringList Nomes(const TnActionList &lista) {
  QStringList s;
  for (TnAction *a : lista)
    s << a->Name();
  s.sort();
  return s;
}
} // namespace

TEST_F(PastasUsuario, LeitorIni) {
  // The INI holds a comment line, a value with a trailing space, an empty key, another section
  // with the same key, and a second section whose name differs only in case.
  Gravar(QStringLiteral("Korvane.ini"), "; comentário\n[PowerCaminhos]\nUsuRelatorio = rel\\usuario \n"
                                        "Vazio=\n[Outra]\nusurelatorio=outra\n[powercaminhos]\nusurelatorio=depois\n");
  EXPECT_EQ(PegarVersionInfo(QStringLiteral("ProductName")), QStringLiteral("Korvane"));
  EXPECT_EQ(nArquivoIniProduto(), QDir(FPasta).filePath(QStringLiteral("Korvane.ini")));
  TnIni ini(nArquivoIniProduto());
  EXPECT_TRUE(ini.Existe());
  // Names ignore case; the value is as written; the first one counts.
  EXPECT_EQ(ini.Ler(QStringLiteral("POWERCAMINHOS"), QStringLiteral("usurelatorio")), QStringLiteral("rel\\usuario"));
  // Sections are kept apart: the same key under [Outra] has its own value.
  EXPECT_EQ(ini.Ler(QStringLiteral("Outra"), QStringLiteral("UsuRelatorio")), QStringLiteral("outra"));
  // A key with an empty value still counts as present.
  EXPECT_TRUE(ini.TemChave(QStringLiteral("PowerCaminhos"), QStringLiteral("Vazio")));
  // The third argument is returned when the key is missing.
  EXPECT_EQ(ini.Ler(QStringLiteral("PowerCaminhos"), QStringLiteral("Nada"), QStringLiteral("p")), QStringLiteral("p"));
  EXPECT_FALSE(TnIni(QDir(FPasta).filePath(QStringLiteral("nao.ini"))).Existe());

  // Folders: "\" is a separator, a relative folder is under the program's.
  const struct {
    const char *Valor;
    QString Esperado;
  } casos[] = {
      {"rel\\usuario", FPasta + "/rel/usuario"},
      {"/srv/rel", "/srv/rel"},
      {"Usuario\\Relatorio\\", FPasta + "/Usuario/Relatorio"},
      {"", ""},
  };
  // A backslash becomes "/", an absolute folder is kept, a trailing separator is dropped, and
  // empty text stays empty.
  for (const auto &c : casos)
    EXPECT_EQ(nResolverPasta(QString::fromUtf8(c.Valor)), c.Esperado) << c.Valor;
}

TEST_F(PastasUsuario, PastaDoIniEDaConexao) {
  const QString chave = QStringLiteral("UsuRelatorio");
  const QString padrao = QStringLiteral("Usuario\\Relatorio");
  // No INI file: the default under the program's folder.
  EXPECT_EQ(TnConnectionIni::Pasta(chave, padrao, true), FPasta + "/Usuario/Relatorio");

  // A value in the INI takes the place of the default.
  Gravar(QStringLiteral("Korvane.ini"), "[powercaminhos]\nusurelatorio=rel\\usuario\n");
  EXPECT_EQ(TnConnectionIni::Pasta(chave, padrao, true), FPasta + "/rel/usuario");
  // A key missing from the INI falls back to its default, resolved under the program folder.
  EXPECT_EQ(TnConnectionIni::Pasta(QStringLiteral("Relatorio"), QStringLiteral("Relatorio"), false),
            FPasta + "/Relatorio");

  // The connection's value wins when not empty; saving the connection keeps it.
  TnConnectionIni::Gravar(QStringLiteral("usurelatorio"), QStringLiteral("/srv/rel"));
  // The key was written as "usurelatorio" and is read as "UsuRelatorio", so connection keys ignore
  // case.
  EXPECT_EQ(TnConnectionIni::Valor(chave), QStringLiteral("/srv/rel"));
  // With true as the third argument the connection's value is used; with false the INI value is
  // used.
  EXPECT_EQ(TnConnectionIni::Pasta(chave, padrao, true), QStringLiteral("/srv/rel"));
  EXPECT_EQ(TnConnectionIni::Pasta(chave, padrao, false), FPasta + "/rel/usuario");
  // Saving a connection configuration keeps the folder value stored for the connection.
  TnConfigConexao::DeTexto(QStringLiteral("dados.db")).Gravar();
  EXPECT_EQ(TnConnectionIni::Valor(chave), QStringLiteral("/srv/rel"));
  EXPECT_EQ(TnConfigConexao::Configurada().Arquivo, QStringLiteral("dados.db"));
  // Once the connection's value is emptied, Pasta falls back to the INI.
  TnConnectionIni::Gravar(chave, QString());
  EXPECT_EQ(TnConnectionIni::Pasta(chave, padrao, true), FPasta + "/rel/usuario");
}

TEST_F(PastasUsuario, AcoesDosArquivos) {
  // The files include an extension in capitals, a file for module nQev, a .txt file, a name with a
  // space and accent, a file in a subfolder, and nKivRRX again in the second folder.
  for (const char *f : {"Relatorio/nKivRRX.nrw", "Relatorio/Custos.NRL", "Relatorio/nQevRRY.nrw", "Relatorio/leia.txt",
                        "Relatorio/Relatório Mensal.nrw", "Relatorio/sub/nKivSub.nrw", "Usuario/Relatorio/nKivRRX.nrw"})
    Gravar(QString::fromUtf8(f));
  // The folders are separated by "|".
  const QString pastas = FPasta + "/Relatorio|" + FPasta + "/Usuario/Relatorio";
  ASSERT_EQ(PegarModuloAtual(), npmnKiv);

  TnActionList kiv;
  // Exactly three actions: the .txt file, the subfolder file and the nQev file are left out, and
  // nKivRRX, found in both folders, gives a single action.
  EXPECT_EQ(GerarActionPower(pastas, &kiv, nullptr, {npmnKiv}, 0, QStringLiteral("Relatórios"),
                             QStringLiteral("nrw"), QStringLiteral("nrl"), QString(), true),
            3);
  EXPECT_EQ(Nomes(kiv), (QStringList{"actCustos", "actRelatorio_Mensal", "actnKivRRX"}));
  for (TnAction *a : kiv) {
    EXPECT_EQ(a->Category(), QStringLiteral("Relatórios"));
    EXPECT_EQ(a->Modulo(), npmnKiv);
  }
  // The caption keeps the file's base name with accents, while the action name drops them.
  EXPECT_EQ(kiv.FindAction(QStringLiteral("actRelatorio_Mensal"))->Caption(), QStringLiteral("Relatório Mensal"));

  TnActionList qev;
  // For npmnQev only the file whose name starts with nQev becomes an action.
  GerarActionPower(pastas, &qev, nullptr, {npmnQev}, 0, QStringLiteral("Relatórios"), QStringLiteral("nrw"),
                   QStringLiteral("nrl"));
  EXPECT_EQ(Nomes(qev), QStringList{"actnQevRRY"});

  // Missing folders: nothing, no error.
  TnActionList nada;
  // Folders that do not exist give zero actions and no error.
  EXPECT_EQ(GerarActionPower(FPasta + "/Nao|" + FPasta + "/Nem", &nada, nullptr, {npmnKiv}, 0, QString(),
                             QStringLiteral("nrw"), QStringLiteral("nrl")),
            0);
  EXPECT_EQ(nada.Count(), 0);
}

TEST(NomesDosArquivos, ModuloENomeDaAcao) {
  // The module comes from the name's prefix, matched without regard to case, and a name with no
  // prefix gives npmnKiv here. The action name is "act" plus the base name with accents removed
  // and every other non-letter, non-digit character made "_".
  const struct {
    const char *Base;
    TnPerModulo Modulo;
    const char *Nome;
  } casos[] = {
      {"nKivRRX", npmnKiv, "actnKivRRX"},       {"NKIVrrx", npmnKiv, "actNKIVrrx"},
      {"nXWBPlan", npmnXWB, "actnXWBPlan"},     {"nM10Rel", npmnM10, "actnM10Rel"},
      {"Custos", npmnKiv, "actCustos"},         {"Relatório Mensal", npmnKiv, "actRelatorio_Mensal"},
      {"Ação-1 (cópia)", npmnKiv, "actAcao_1__copia_"},
  };
  for (const auto &c : casos) {
    const QString base = QString::fromUtf8(c.Base);
    EXPECT_EQ(nModuloDoArquivo(base), c.Modulo) << c.Base;
    EXPECT_EQ(nNomeActionArquivo(base), QString::fromUtf8(c.Nome)) << c.Base;
  }
}

TEST_F(PastasUsuario, PaginasDeAjuda) {
  Gravar(QStringLiteral("ajuda/nKivDMTempoUso.htm"), "<html></html>");
  // A page outside the help folder, plus a symbolic link inside the help folder that points to it.
  Gravar(QStringLiteral("segredo.htm"), "fora");
  QFile::link(QDir(FPasta).filePath(QStringLiteral("segredo.htm")),
              QDir(FPasta).filePath(QStringLiteral("ajuda/atalho.htm")));
  QList<QUrl> abertas;
  // The URL opener is replaced so pages are recorded instead of opened. The previous opener is
  // returned and is put back at the end.
  TnAbridorUrl anterior = nDefinirAbridorUrl([&](const QUrl &url) {
    abertas << url;
    return true;
  });
  // Collects the messages shown while it lives; each refused page adds one.
  TnRespostasRoteiro respostas;

  EXPECT_TRUE(MostrarAjuda(QStringLiteral("nKivDMTempoUso.htm")));
  ASSERT_EQ(abertas.size(), 1);
  EXPECT_EQ(abertas[0], QUrl::fromLocalFile(FPasta + "/ajuda/nKivDMTempoUso.htm"));

  // Folder parts are dropped; nothing outside the help folder opens.
  const char *fora[] = {"../../etc/passwd", "../segredo.htm", "/etc/passwd", "..", "", "atalho.htm",
                        "inexistente.htm", "..\\segredo.htm"};
  // Parent paths, absolute paths, an empty name, a link leading outside, a missing page and a
  // backslash form are all refused.
  for (const char *p : fora)
    EXPECT_FALSE(MostrarAjuda(QString::fromUtf8(p))) << p;
  EXPECT_EQ(abertas.size(), 1);
  // There is one message per refused name, in order, so index 6 is the message for
  // "inexistente.htm".
  ASSERT_EQ(respostas.Perguntas().size(), static_cast<int>(std::size(fora)));
  EXPECT_EQ(respostas.Perguntas()[0].Texto, QStringLiteral("Página de ajuda não encontrada: ../../etc/passwd"));
  EXPECT_EQ(respostas.Perguntas()[6].Texto, QStringLiteral("Página de ajuda não encontrada: inexistente.htm"));

  // "dir/page" names the page of the help folder.
  EXPECT_TRUE(MostrarAjuda(QStringLiteral("outra/nKivDMTempoUso.htm")));
  // The folder part "outra/" is dropped, so the page in the help folder opens.
  EXPECT_EQ(abertas.size(), 2);
  // Restores the opener that was in place before the test.
  nDefinirAbridorUrl(anterior);
}

} // namespace test_pastasusuario
