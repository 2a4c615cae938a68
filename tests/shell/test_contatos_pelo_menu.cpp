// The contacts, forms and types of contact and the contact history opened
// from the real program's menu, and the contacts and the history from the
// main menu's "Contatos" and "Históricos" tool buttons: the
// program binary started on the offscreen platform with the window driver
// of the tests loaded, which triggers the class's menu action or clicks the
// button and tells which form opened; on SQLite and PostgreSQL.
#include "nTestePeloMenu.h"

// This file's names, apart from those of the other test files built with it.
namespace test_contatos_pelo_menu {

namespace {

class ContatosPeloMenu : public TnTestePeloMenu {};

TEST_P(ContatosPeloMenu, CadastrosAbrem) {
  const struct {
    const char *Classe;
    bool Botao;
  } casos[] = {{"TnKivDMContato", false},
               {"TnKivDMContato", true},
               {"TnKivDMContatoForma", false},
               {"TnKivDMContatoTipo", false},
               {"TnKivDMContatoHistorico", false},
               {"TnKivDMContatoHistorico", true}};
  for (const auto &caso : casos)
    ConferirAbreForm(caso.Classe, caso.Botao);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Bancos, ContatosPeloMenu, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_contatos_pelo_menu
