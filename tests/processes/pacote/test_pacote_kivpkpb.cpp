// The library nKivPkPb opened by name in a program that does not link it:
// opening it registers its classes, the two object registers together and in
// that order, each once however often the library is opened.
#include "nPacotes_U.h"
#include "nRegistro_U.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QString GPacote = QStringLiteral("nKivPkPb");
const QStringList GObjetos{QStringLiteral("TnKivDMAtividadeObjeto"), QStringLiteral("TnKivDMAtividadeObjetoManut")};

// The library's activity classes, in registration order.
QStringList ClassesDeAtividade() {
  QStringList nomes;
  for (const TnClasseRegistrada *c : nClassList())
    if (c->Nome.startsWith(QStringLiteral("TnKivDMAtividade")) || c->Nome == QStringLiteral("TnKivDCAtividade"))
      nomes << c->Nome;
  return nomes;
}

TEST(PacoteKivPkPb, AbrirRegistraOsObjetosJuntosUmaVez) {
  nDefinirPodeAbrirPacote({});
  ASSERT_FALSE(nPacoteCarregado(GPacote));
  ASSERT_TRUE(ClassesDeAtividade().isEmpty());

  const TnHandlePacote h = nAbrirPacote(GPacote);
  ASSERT_NE(h, 0u) << qPrintable(nUltimoErroPacote());
  const QStringList carregadas = ClassesDeAtividade();
  EXPECT_EQ(carregadas.count(GObjetos[0]), 1);
  EXPECT_EQ(carregadas.count(GObjetos[1]), 1);
  const qsizetype i = carregadas.indexOf(GObjetos[0]);
  ASSERT_GE(i, 0);
  EXPECT_EQ(carregadas.value(i + 1), GObjetos[1]) << "registrados juntos, nesta ordem";
  EXPECT_TRUE(carregadas.contains(QStringLiteral("TnKivDMAtividade")));
  EXPECT_TRUE(carregadas.contains(QStringLiteral("TnKivDCAtividade")));

  // Opened again: the same library, nothing registered twice.
  const TnHandlePacote h2 = nAbrirPacote(GPacote);
  EXPECT_EQ(h2, h);
  EXPECT_EQ(ClassesDeAtividade(), carregadas);
  EXPECT_TRUE(nLiberarPacote(h2));
  EXPECT_TRUE(nLiberarPacote(h));
}

} // namespace
