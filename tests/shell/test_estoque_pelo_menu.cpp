// The registers of the office's materials and units of measure opened from
// the real program's menu: the program binary started on the offscreen
// platform with the window driver of the tests loaded, which triggers the
// class's menu action and tells which form opened; on SQLite and PostgreSQL.
#include "nTestePeloMenu.h"

// This file's names, apart from those of the other test files built with it.
namespace test_estoque_pelo_menu {

namespace {

class EstoquePeloMenu : public TnTestePeloMenu {};

TEST_P(EstoquePeloMenu, CadastrosAbrem) {
  for (const char *classe : {"TnKivDMMatlEscrit", "TnKivDMUnidadeMedida"})
    ConferirAbreForm(classe);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Bancos, EstoquePeloMenu, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_estoque_pelo_menu
