// The office's entry invoices opened in the real program, from their menu
// action and from the main menu's "Notas" tool button, each after the
// selection period: the program binary started on the offscreen platform with
// the window driver of the tests loaded; on SQLite and PostgreSQL.
#include "nTestePeloMenu.h"

// This file's names, apart from those of the other test files built with it.
namespace test_notas_pelo_menu {

namespace {

class NotasPeloMenu : public TnTestePeloMenu {};

TEST_P(NotasPeloMenu, RegistroAbrePeloMenuEPeloBotaoNotas) {
  for (bool botao : {false, true}) {
    SCOPED_TRACE(botao ? "botão" : "menu");
    const QStringList linhas = Abrir("TnKivDMNotaEntrEscrit", botao);
    const qsizetype abriu = linhas.indexOf(QStringLiteral("abriu\tTnKivDMNotaEntrEscrit TnFrmVisDataSet"));
    EXPECT_GE(abriu, 0) << linhas.join(QLatin1Char('\n')).toStdString();
    qsizetype periodo = -1;
    for (qsizetype i = 0; i < linhas.size() && periodo < 0; ++i)
      if (linhas[i].startsWith(QLatin1String("selecao\t")))
        periodo = i;
    EXPECT_GE(periodo, 0);
    EXPECT_LT(periodo, abriu);
  }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Bancos, NotasPeloMenu, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_notas_pelo_menu
