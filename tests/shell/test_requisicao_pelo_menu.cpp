// The stock requisitions opened in the real program, from their menu action
// and from the main menu's "Requisições" tool button, each after the
// selection period: the program binary started on the offscreen platform
// with the window driver of the tests loaded; on SQLite and PostgreSQL.
#include "nTestePeloMenu.h"

// This file's names, apart from those of the other test files built with it.
namespace test_requisicao_pelo_menu {

namespace {

class RequisicaoPeloMenu : public TnTestePeloMenu {};

TEST_P(RequisicaoPeloMenu, AbrePeloMenuEPeloBotao) {
  for (bool botao : {false, true}) {
    SCOPED_TRACE(botao ? "botão" : "menu");
    const QStringList linhas = Abrir("TnKivDMReqEstAlmox", botao);
    const qsizetype abriu = linhas.indexOf(QStringLiteral("abriu\tTnKivDMReqEstAlmox TnFrmVisDataSet"));
    EXPECT_GE(abriu, 0) << linhas.join(QLatin1Char('\n')).toStdString();
    qsizetype periodo = -1;
    for (qsizetype i = 0; i < linhas.size() && periodo < 0; ++i)
      if (linhas[i].startsWith(QLatin1String("selecao\t")))
        periodo = i;
    EXPECT_GE(periodo, 0) << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_LT(periodo, abriu);
  }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Bancos, RequisicaoPeloMenu, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_requisicao_pelo_menu
