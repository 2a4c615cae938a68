// The office cost plan, its allocation to departments and their
// consultations, and the time-count configuration, opened from the real
// program's menu: the program binary
// started on the offscreen platform with the window driver of the tests
// loaded, which triggers each class's menu action and tells which form
// opened; on SQLite and PostgreSQL.
#include "nTestePeloMenu.h"

namespace {

class CustosPeloMenu : public TnTestePeloMenu {};

TEST_P(CustosPeloMenu, CadastrosEConsultasAbrem) {
  const struct {
    const char *Classe;
    const char *Form;
  } casos[] = {{"TnKivDMCustoEscrit", "TnFrmVisDataSet"},
               {"TnKivDMCustoEscritDepart", "TnFrmVisDataSet"},
               {"TnKivDCCustoEscrit", "TnKivFCCustoEscrit"},
               {"TnKivDCCustoEscritDepart", ""},
               {"TnKivDMCFGContagemTempo", "TnFrmVisDataSet"}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Classe);
    const QStringList linhas = Abrir(caso.Classe);
    ASSERT_FALSE(linhas.isEmpty());
    const QString esperado = QStringLiteral("abriu\t") + QString::fromLatin1(caso.Classe) + QLatin1Char(' ');
    bool abriu = false;
    for (const QString &l : linhas)
      if (l.startsWith(esperado)) {
        abriu = true;
        if (*caso.Form)
          EXPECT_EQ(l.mid(esperado.size()), QString::fromLatin1(caso.Form));
      }
    EXPECT_TRUE(abriu) << linhas.join(QLatin1Char('\n')).toStdString();
  }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Bancos, CustosPeloMenu, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);
