// The two monthly cost follow-up consultations opened in the real program
// (the program binary on the offscreen platform, driven by the window driver
// of the tests) from their menu actions, each on its own form class, and
// run from the form over the totals written here; on SQLite and PostgreSQL.
#include "nTestePeloMenu.h"

// This file's names, apart from those of the other test files built with it.
namespace test_custo_acomp_mensal_pelo_menu {

namespace {

class CustoAcompMensalPeloMenu : public TnTestePeloMenu {
protected:
  void SetUp() override {
    TnTestePeloMenu::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    Escrever(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (1, 'ZETA')"));
    Escrever(QStringLiteral("insert into TOTALCUSTO (CODIGOEMPRESA, DATAUSO, TEMPOUSO, CUSTOFIXO, CUSTOFIXOMARGEM) "
                            "values (1, '2019-11-01', 7500, 10.00, 11.00)"));
  }
};

TEST_P(CustoAcompMensalPeloMenu, AbremEExecutamNoFormularioProprio) {
  const struct {
    const char *Classe;
    const char *Form;
  } casos[] = {{"TnKivDPConsultaCustoAcompMensal", "TnFrmConsultaCustoAcompMensal"},
               {"TnKivDPConsultaTabelaCustosAcompMensal", "TnFrmConsultaTabelaCustosAcompMensal"}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Classe);
    const QString png = FDir.filePath(QString::fromLatin1(caso.Classe) + QStringLiteral(".png"));
    QStringList linhas = Abrir(caso.Classe, false, {}, png);
    const QString abriu =
        QStringLiteral("abriu\t%1 %2").arg(QString::fromLatin1(caso.Classe), QString::fromLatin1(caso.Form));
    EXPECT_TRUE(linhas.contains(abriu)) << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFile::exists(png));
    linhas = Abrir(caso.Classe, false, "pDataInicial=11/2019\npDataFinal=02/2020\npListar=1\npOrdenar=0");
    EXPECT_TRUE(linhas.contains(QStringLiteral("executou\t1"))) << linhas.join(QLatin1Char('\n')).toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Bancos, CustoAcompMensalPeloMenu, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace

} // namespace test_custo_acomp_mensal_pelo_menu
