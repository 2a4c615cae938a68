// The contacts, forms and types of contact opened from the real program's
// menu, and the contacts from the main menu's "Contatos" tool button: the
// program binary started on the offscreen platform with the window driver
// of the tests loaded, which triggers the class's menu action or clicks the
// button and tells which form opened; on SQLite and PostgreSQL.
#include "nTestePeloMenu.h"

namespace {

class ContatosPeloMenu : public TnTestePeloMenu {};

TEST_P(ContatosPeloMenu, CadastrosAbrem) {
  const struct {
    const char *Classe;
    bool Botao;
  } casos[] = {{"TnKivDMContato", false},
               {"TnKivDMContato", true},
               {"TnKivDMContatoForma", false},
               {"TnKivDMContatoTipo", false}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(std::string(caso.Classe) + (caso.Botao ? " (botão)" : " (menu)"));
    const QStringList linhas = Abrir(caso.Classe, caso.Botao);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(linhas.contains(QStringLiteral("abriu\t") + QString::fromLatin1(caso.Classe) +
                                QStringLiteral(" TnFrmVisDataSet")))
        << linhas.join(QLatin1Char('\n')).toStdString();
  }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Bancos, ContatosPeloMenu, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);
