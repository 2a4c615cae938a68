// The library nKivPkDevExpress opened by name in a program that does not
// link it: its formula functions are added once however often it is opened,
// and removed with its message constants when it is unloaded, the engine's
// built-in REPT answering again.
#include "nMensagens_U.h"
#include "nPacotes_U.h"
#include "nPlanilha_U.h"
#include "nTestePlanilha.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QString GPacote = QStringLiteral("nKivPkDevExpress");
const QStringList GNomes{QStringLiteral("gerEMP"), QStringLiteral("gerPAG"), QStringLiteral("FORMATARDATAHORA"),
                         QStringLiteral("FMTNUM"), QStringLiteral("REPT")};

// The repository's functions of the library, in order.
QStringList FuncoesDaBiblioteca() {
  QStringList r;
  for (int i = 0; i < nPlanilhaFuncoes().Count(); ++i)
    if (GNomes.contains(nPlanilhaFuncoes().Items(i).Nome))
      r << nPlanilhaFuncoes().Items(i).Nome;
  return r;
}

TEST(PacoteDevExpress, AbrirDuasVezesRegistraUmaEDescarregarRemove) {
  nDefinirPodeAbrirPacote({});
  ASSERT_FALSE(nPacoteCarregado(GPacote));
  ASSERT_TRUE(FuncoesDaBiblioteca().isEmpty());
  EXPECT_EQ(nCalcularPlanilhaTeste(QStringLiteral("=gerEMP(1)")), QStringLiteral("#NOME?"));
  EXPECT_EQ(nCalcularPlanilhaTeste(QStringLiteral("=REPT(\"ab\";3.5)")), QStringLiteral("ababab"));

  const TnHandlePacote h = nAbrirPacote(GPacote);
  ASSERT_NE(h, 0u) << qPrintable(nUltimoErroPacote());
  const TnHandlePacote h2 = nAbrirPacote(GPacote);
  EXPECT_EQ(h2, h);
  EXPECT_EQ(FuncoesDaBiblioteca(), GNomes);
  EXPECT_EQ(nCalcularPlanilhaTeste(QStringLiteral("=gerEMP(1)")), QStringLiteral("Emp(1)"));
  // The library's REPT is found before the built-in: halves to even.
  EXPECT_EQ(nCalcularPlanilhaTeste(QStringLiteral("=REPT(\"ab\";3.5)")), QStringLiteral("abababab"));

  EXPECT_TRUE(nLiberarPacote(h2));
  EXPECT_EQ(FuncoesDaBiblioteca(), GNomes) << "still open once";
  EXPECT_TRUE(nLiberarPacote(h));
  ASSERT_FALSE(nPacoteCarregado(GPacote));

  EXPECT_TRUE(FuncoesDaBiblioteca().isEmpty());
  EXPECT_FALSE(nExisteMsg(QStringLiteral("nKivSFuncaoGerEmp")));
  EXPECT_EQ(nCalcularPlanilhaTeste(QStringLiteral("=gerEMP(1)")), QStringLiteral("#NOME?"));
  EXPECT_EQ(nCalcularPlanilhaTeste(QStringLiteral("=REPT(\"ab\";2.5)")), QStringLiteral("abab"));
  EXPECT_EQ(nCalcularPlanilhaTeste(QStringLiteral("=REPT(\"ab\";3.5)")), QStringLiteral("ababab"));
}

} // namespace
