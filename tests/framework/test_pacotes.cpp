// Module libraries: opened by bare name from the program's folder, refused
// by PodeAbrirPacote, reference-counted, and registering their classes while
// loaded. nKivTesteModulo registers the class TnKivTesteDP.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "nAction_U.h"
#include "nPacotes_U.h"
#include "nRegistro_U.h"
#include "nCriarDM_U.h"

// This file's names, apart from those of the other test files built with it.
namespace test_pacotes {

namespace {

const QString Modulo = QStringLiteral("nKivTesteModulo");
const QString ClasseModulo = QStringLiteral("TnKivTesteDP");

int Ocorrencias(const QString &nome) {
  int n = 0;
  for (const TnClasseRegistrada *c : nClassList())
    n += c->Nome == nome;
  return n;
}

class Pacotes : public ::testing::Test {
protected:
  void SetUp() override {
    nDefinirPodeAbrirPacote({});
    nDefinirPacotes({});
    ASSERT_FALSE(nPacoteCarregado(Modulo));
    ASSERT_EQ(nFindClass(ClasseModulo), nullptr);
  }
  void TearDown() override {
    nDefinirPodeAbrirPacote({});
    nDefinirPacotes({});
  }
};

} // namespace

TEST_F(Pacotes, AbertoDuasVezesRegistraEDesregistraUmaVez) {
  const TnHandlePacote h1 = nAbrirPacote(Modulo);
  ASSERT_NE(h1, 0u) << qPrintable(nUltimoErroPacote());
  const TnHandlePacote h2 = nAbrirPacote(Modulo);
  EXPECT_EQ(h2, h1);
  EXPECT_EQ(Ocorrencias(ClasseModulo), 1);

  {
    const TnClasseRegistrada *classe = nFindClass(ClasseModulo);
    ASSERT_NE(classe, nullptr);
    EXPECT_EQ(classe->PegarTipoObjeto(), ntoProcesso);
    EXPECT_EQ(CriarDM(ClasseModulo), nullptr); // not a data module

    // The menu's actions run the handler the framework passes in.
    TnActionList lista;
    QString aberta;
    classe->GerarPrincAction(&lista, [&](TnAction *a) { aberta = a->Name(); }, TnPerModulos{npmnQev});
    EXPECT_EQ(lista.Count(), 0);
    classe->GerarPrincAction(&lista, [&](TnAction *a) { aberta = a->Name(); }, TnPerModulos{npmnKiv});
    TnAction *acao = lista.FindAction(QStringLiteral("actTnKivTesteDP"));
    ASSERT_NE(acao, nullptr);
    acao->trigger();
    EXPECT_EQ(aberta, QStringLiteral("actTnKivTesteDP"));
  }

  EXPECT_TRUE(nLiberarPacote(h1));
  EXPECT_TRUE(nPacoteCarregado(Modulo));
  EXPECT_NE(nFindClass(ClasseModulo), nullptr);
  EXPECT_TRUE(nLiberarPacote(h2));
  EXPECT_FALSE(nPacoteCarregado(Modulo));
  EXPECT_EQ(nFindClass(ClasseModulo), nullptr);
  EXPECT_FALSE(nLiberarPacote(h1));

  // Opening it again registers the class again.
  const TnHandlePacote h3 = nAbrirPacote(Modulo);
  ASSERT_NE(h3, 0u);
  EXPECT_EQ(Ocorrencias(ClasseModulo), 1);
  nLiberarPacote(h3);
  EXPECT_EQ(nFindClass(ClasseModulo), nullptr);
}

TEST_F(Pacotes, RecusaDePodeAbrirPacoteImpedeACarga) {
  QStringList perguntados;
  nDefinirPodeAbrirPacote([&](const QString &nome) {
    perguntados << nome;
    return nome.compare(QStringLiteral("NKIVTESTEMODULO"), Qt::CaseInsensitive) != 0;
  });
  EXPECT_EQ(nAbrirPacote(Modulo), 0u);
  EXPECT_EQ(perguntados, QStringList{Modulo});
  EXPECT_FALSE(nUltimoErroPacote().isEmpty());
  EXPECT_FALSE(nPacoteCarregado(Modulo));
  EXPECT_EQ(nFindClass(ClasseModulo), nullptr);

  nDefinirPacotes({Modulo});
  QList<TnPacoteAberto> lista;
  EXPECT_EQ(AbrirPacotes(lista), 0);
  EXPECT_TRUE(lista.isEmpty());
  EXPECT_EQ(nFindClass(ClasseModulo), nullptr);
}

TEST_F(Pacotes, SoNomeSimplesDaPastaDoPrograma) {
  int perguntas = 0;
  nDefinirPodeAbrirPacote([&](const QString &) { return ++perguntas, true; });
  const QString pasta = QCoreApplication::applicationDirPath();
  for (const QString &nome : {QString(), QStringLiteral("../bin/nKivTesteModulo"), pasta + QStringLiteral("/nKivTesteModulo"),
                              QStringLiteral("libnKivTesteModulo.so"), QStringLiteral("nKiv TesteModulo")}) {
    EXPECT_EQ(nAbrirPacote(nome), 0u) << qPrintable(nome);
  }
  EXPECT_EQ(perguntas, 0); // refused before asking
  EXPECT_FALSE(nPacoteCarregado(Modulo));

  EXPECT_EQ(nAbrirPacote(QStringLiteral("nKivPacoteInexistente")), 0u);
  EXPECT_EQ(perguntas, 1);
  EXPECT_TRUE(nUltimoErroPacote().contains(QStringLiteral("nKivPacoteInexistente")));
}

TEST_F(Pacotes, AbrirPacotesNaoDescarregaOQueOMenuAbriu) {
  nDefinirPacotes({QStringLiteral("nKivPacoteInexistente"), Modulo});
  const TnHandlePacote menu = nAbrirPacote(Modulo);
  ASSERT_NE(menu, 0u) << qPrintable(nUltimoErroPacote());

  // The main menu's action of the library's class, with its handler.
  TnActionList menuAcoes;
  QStringList abertas;
  for (const TnClasseRegistrada *c : nClassList())
    c->GerarPrincAction(&menuAcoes, [&](TnAction *a) { abertas << a->Name(); }, TnPerModulos{npmnKiv});
  TnAction *acaoMenu = menuAcoes.FindAction(QStringLiteral("act") + ClasseModulo);
  ASSERT_NE(acaoMenu, nullptr);

  QList<TnPacoteAberto> lista;
  {
    // A tree of every object: the library opened once more, its actions
    // listed without a handler, then everything of the tree released.
    EXPECT_EQ(AbrirPacotes(lista), 1);
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].Nome, Modulo);
    EXPECT_EQ(lista[0].Handle, menu);
    TnActionList arvore;
    for (const TnClasseRegistrada *c : nClassList())
      c->GerarPrincAction(&arvore, {}, TnPerModulos{npmnKiv});
    EXPECT_NE(arvore.FindAction(QStringLiteral("act") + ClasseModulo), nullptr);
  }
  LiberarPacotes(lista);
  EXPECT_TRUE(lista.isEmpty());
  EXPECT_TRUE(nPacoteCarregado(Modulo));
  EXPECT_NE(nFindClass(ClasseModulo), nullptr);
  // The menu's action still works and keeps its texts.
  acaoMenu->trigger();
  EXPECT_EQ(abertas, QStringList{QStringLiteral("act") + ClasseModulo});
  EXPECT_EQ(acaoMenu->Caption(), QStringLiteral("Processo de Teste"));

  nLiberarPacote(menu);
  EXPECT_EQ(nFindClass(ClasseModulo), nullptr);
}

} // namespace test_pacotes
