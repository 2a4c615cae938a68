// The registers of the social contracts and of the minutes of partners'
// meetings opened from the real program's menu: the program binary started
// on the offscreen platform with the window driver of the tests loaded,
// which triggers the class's menu action and tells which form opened; on
// SQLite and PostgreSQL.
#include "nTestePeloMenu.h"

// This file's names, apart from those of the other test files built with it.
namespace test_contratos_pelo_menu {

namespace {

class ContratosPeloMenu : public TnTestePeloMenu {};

TEST_P(ContratosPeloMenu, CadastrosAbrem) {
  for (const char *classe : {"TnKivDMModeloContrato", "TnKivDMTipoContrSocial", "TnKivDMContratoSocial",
                             "TnKivDMContrSocialSocio", "TnKivDMAtaSocio"})
    ConferirAbreForm(classe);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Bancos, ContratosPeloMenu, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_contratos_pelo_menu
