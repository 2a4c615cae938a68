// The module enumeration, module sets and the module texts.
#include <QSet>
#include <QString>
#include <gtest/gtest.h>

#include "nModulo_U.h"

// This file's names, apart from those of the other test files built with it.
namespace test_modulo {

TEST(Modulo, OrdinaisDosModulosDaFamilia) {
  const std::pair<TnPerModulo, int> casos[] = {
      {npmnQev, 0},  {npmnBux, 1},  {npmnVuq, 2},  {npmnXoj, 3},  {npmnQax, 4},  {npmnKiv, 5},  {npmnWuk, 6},
      {npmnWix, 7},  {npmnQOH, 8},  {npmnQyb, 9},  {npmnYRV, 11}, {npmnKJU, 12}, {npmnYod, 13}, {npmnFub, 15},
      {npmnVug, 50}, {npmnHix, 51}, {npmnJov, 52}, {npmnJup, 53}, {npmnZuv, 54}, {npmnXWB, 76}};
  for (auto [modulo, ordinal] : casos)
    EXPECT_EQ(static_cast<int>(modulo), ordinal) << qPrintable(nNomePerModulo(ordinal));
  EXPECT_EQ(nQtdePerModulo, 192);
  EXPECT_EQ(nNomePerModulo(npmnKiv), QStringLiteral("npmnKiv"));
  EXPECT_TRUE(nNomePerModulo(nQtdePerModulo).isEmpty());
}

// The object code of a tree action drops the first eight characters of its
// name (enumerator name and "_"), so every name has seven, unique ignoring
// case; the display texts are unique and have no backslash (the category
// separator).
TEST(Modulo, NomesDeSeteCaracteresUnicos) {
  QSet<QString> nomes, textos;
  for (int i = FnPerModuloLow; i <= FnPerModuloHigh; ++i) {
    const QString nome = nNomePerModulo(i);
    EXPECT_EQ(nome.size(), 7) << qPrintable(nome);
    EXPECT_TRUE(nome.startsWith(QLatin1String("npm"))) << qPrintable(nome);
    nomes.insert(nome.toLower());
    const QString texto = STR_nPerModulo(i);
    EXPECT_FALSE(texto.contains(QLatin1Char('\\'))) << qPrintable(texto);
    textos.insert(texto);
  }
  EXPECT_EQ(nomes.size(), nQtdePerModulo);
  EXPECT_EQ(textos.size(), nQtdePerModulo);
  const std::pair<int, const char *> casos[] = {
      {npmnKiv, "npmnKiv"}, {10, "npmnM10"}, {99, "npmnM99"}, {100, "npmn100"}, {191, "npmn191"}, {npmnXWB, "npmnXWB"}};
  for (auto [ordinal, nome] : casos)
    EXPECT_EQ(nNomePerModulo(ordinal), QLatin1String(nome));
  EXPECT_EQ(static_cast<int>(npmnM10), 10);
  EXPECT_EQ(static_cast<int>(npmn191), FnPerModuloHigh);
  // Placeholders are the numbered members only.
  EXPECT_TRUE(nPerModuloReservado(10));
  EXPECT_TRUE(nPerModuloReservado(191));
  EXPECT_FALSE(nPerModuloReservado(npmnKiv));
  EXPECT_FALSE(nPerModuloReservado(npmnXWB));
  EXPECT_FALSE(nPerModuloReservado(-1));
}

TEST(Modulo, TextoIdaEVolta) {
  for (int i = FnPerModuloLow; i <= FnPerModuloHigh; ++i) {
    const QString texto = STR_nPerModulo(i);
    ASSERT_FALSE(texto.isEmpty()) << i;
    EXPECT_EQ(STR_nPerModuloToEnum(texto), i) << qPrintable(texto);
    EXPECT_EQ(STR_nPerModuloToEnum(texto.toUpper()), i) << qPrintable(texto);
  }
  EXPECT_TRUE(STR_nPerModulo(-1).isEmpty());
  EXPECT_EQ(STR_nPerModuloToEnum(QStringLiteral("Inexistente")), -1);
}

TEST(Modulo, ConjuntoDeModulos) {
  TnPerModulos s{npmnKiv, npmnXWB};
  EXPECT_TRUE(s.contains(npmnKiv));
  EXPECT_FALSE(s.contains(npmnQev));
  EXPECT_EQ(s.count(), 2);
  s.insert(npmnQev);
  s.insert(FnPerModuloHigh);
  s.insert(static_cast<TnPerModulo>(nQtdePerModulo)); // ignored
  EXPECT_EQ(s.Lista(), (std::vector<TnPerModulo>{npmnQev, npmnKiv, npmnXWB, FnPerModuloHigh}));
  s.remove(npmnXWB);
  EXPECT_FALSE(s.contains(npmnXWB));

  EXPECT_TRUE(s.intersects(TnPerModulos{npmnVug, npmnQev}));
  EXPECT_FALSE(s.intersects(TnPerModulos{npmnVug, npmnBux}));
  EXPECT_EQ((s & TnPerModulos{npmnKiv, npmnWix}), TnPerModulos{npmnKiv});
  EXPECT_EQ((TnPerModulos{npmnKiv} | TnPerModulos{npmnWix}), (TnPerModulos{npmnWix, npmnKiv}));
  EXPECT_TRUE(TnPerModulos().isEmpty());
}

TEST(Modulo, ModuloAtualEConfiguracao) {
  EXPECT_EQ(PegarModuloAtual(), npmnKiv);
  EXPECT_EQ(PegarProduto(), 0);
  EXPECT_FALSE(EhCloud());
  EXPECT_FALSE(nConfig().NaoCarregarAgenda());
  nConfig().SetNaoCarregarAgenda(true);
  EXPECT_TRUE(nConfig().NaoCarregarAgenda());
  nConfig().SetNaoCarregarAgenda(false);
  // Time of use is counted unless switched off.
  EXPECT_TRUE(nConfig().ContarTempoUso());
  nConfig().SetContarTempoUso(false);
  EXPECT_FALSE(nConfig().ContarTempoUso());
  nConfig().SetContarTempoUso(true);
}

} // namespace test_modulo
