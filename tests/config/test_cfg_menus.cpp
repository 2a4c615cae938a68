// Menu actions and registry entries of the configuration classes.
#include "nAction_U.h"
#include "nRegistro_U.h"
#include <gtest/gtest.h>
#include <optional>

// This file's names, apart from those of the other test files built with it.
namespace test_cfg_menus {

namespace {

// One action a class is expected to generate for one module: its menu category path, caption, menu
// position (nullopt when it has none), shortcut, image index and three flags.
struct TnAcaoEsperada {
  const char *Classe;
  TnPerModulo Modulo;
  const char *Categoria;
  const char *Caption;
  std::optional<int> Ordem;
  int ShortCut;
  int Imagem;
  bool CriarMenu;
  bool CriarHTTP;
  bool ControlaDireito;
};

// The category shared by every npmnQev entry below.
const char *const Kiveral = "10 Configurações\\40 Kiveral";
// The shortcut is the sum of the modifier and key constants, the form ShortCut() is compared
// against.
constexpr int ShiftCtrlF12 = scShift + scCtrl + vkF12;

// Every action the eight classes should generate for the modules npmnQev, npmnKiv, npmnWix and
// npmnBux. A class and module pair not listed here must produce no action, since the number of
// actions per class is checked against the rows that match it.
const TnAcaoEsperada Esperadas[] = {
    {"TnKivDMCfgEmpresaKiv", npmnQev, Kiveral, "Empresa", 10, 0, 101, false, true, false},
    {"TnKivDMCfgEmpresaKiv", npmnKiv, "50 Configurações", "Configuração da Empresa", 60, ShiftCtrlF12, 101, true,
     true, true},
    {"TnKivDCCfgEmpresaKiv", npmnQev, Kiveral, "Empresa", 10, 0, 101, false, true, false},
    {"TnKivDCCfgEmpresaKiv", npmnKiv, "10 Configurações\\00 Consultas", "Configuração da Empresa", std::nullopt, 0,
     -1, false, true, true},
    {"TnKivDMCfgApontModulo", npmnQev, Kiveral, "Configuração Apontamentos", 20, 0, -1, false, true, false},
    {"TnKivDMCfgApontModulo", npmnKiv, "50 Configurações", "Configuração Apontamentos", 20, 0, -1, true, true, true},
    {"TnKivDCCfgApontModulo", npmnQev, Kiveral, "Configuração Apontamentos", 20, 0, -1, false, true, false},
    {"TnKivDCCfgApontModulo", npmnKiv, "10 Configurações", "Configuração Apontamentos", std::nullopt, 0, -1, false,
     true, true},
    {"TnKivDCCfgApontModulo", npmnWix, "10 Configurações", "Configuração Apontamentos", std::nullopt, 0, -1, false,
     true, true},
    {"TnKivDMCfgApontModuloData", npmnQev, Kiveral, "Configuração Módulo Data Geração", 20, 0, -1, false, true,
     false},
    {"TnKivDMCfgApontModuloData", npmnKiv, "10 Configurações", "Configuração Módulo Data Geração", std::nullopt, 0,
     -1, false, true, false},
    {"TnKivDCCfgApontModuloData", npmnQev, Kiveral, "Configuração Módulo Data Geração", 20, 0, -1, false, true,
     false},
    {"TnKivDCCfgApontModuloData", npmnKiv, "10 Configurações", "Configuração Módulo Data Geração", std::nullopt, 0,
     -1, false, true, false},
    {"TnKivDCCfgApontModuloData", npmnWix, "10 Configurações", "Configuração Módulo Data Geração", std::nullopt, 0,
     -1, false, true, false},
    {"TnKivDMCfgApontModuloDet", npmnQev, Kiveral, "Configuração Serviço Escritório", 20, 0, -1, false, true, false},
    {"TnKivDMCfgApontModuloDet", npmnKiv, "10 Configurações", "Configuração Serviço Escritório", std::nullopt, 0, -1,
     false, true, false},
    {"TnKivDCCfgApontModuloDet", npmnQev, Kiveral, "Configuração Serviço Escritório", 20, 0, -1, false, true, false},
    {"TnKivDCCfgApontModuloDet", npmnKiv, "10 Configurações", "Configuração Serviço Escritório", std::nullopt, 0, -1,
     false, true, false},
    {"TnKivDCCfgApontModuloDet", npmnWix, "10 Configurações", "Configuração Serviço Escritório", std::nullopt, 0, -1,
     false, true, false},
};

// The classes under test. Those starting with TnKivDM are registers; the others are consultations.
const char *const Classes[] = {"TnKivDMCfgEmpresaKiv",      "TnKivDCCfgEmpresaKiv",      "TnKivDMCfgApontModulo",
                               "TnKivDCCfgApontModulo",     "TnKivDMCfgApontModuloData", "TnKivDCCfgApontModuloData",
                               "TnKivDMCfgApontModuloDet",  "TnKivDCCfgApontModuloDet"};

TEST(CfgMenus, AcoesPorModulo) {
  int chamadas = 0;
  // The handler counts its calls. Each action's OnExecute must raise the count by exactly one,
  // which shows the handler given to GerarPrincAction is the one the action runs.
  const TnOnExecute handler = [&chamadas](TnAction *) { ++chamadas; };
  for (const char *nome : Classes) {
    SCOPED_TRACE(nome);
    const QString classe = QString::fromLatin1(nome);
    const TnClasseRegistrada *c = nFindClass(classe);
    ASSERT_TRUE(c);
    // The object type follows the class prefix: TnKivDM gives ntoCadastro, anything else gives
    // ntoConsulta.
    EXPECT_EQ(c->PegarTipoObjeto(), classe.startsWith(QLatin1String("TnKivDM")) ? ntoCadastro : ntoConsulta);
    EXPECT_EQ(c->PegarVerificaSelecao(), QString());
    TnActionList lista;
    // npmnBux has no row in Esperadas, so it must add nothing to the list.
    c->GerarPrincAction(&lista, handler, TnPerModulos{npmnQev, npmnKiv, npmnWix, npmnBux});
    int esperadas = 0;
    for (const TnAcaoEsperada &e : Esperadas) {
      if (classe != QString::fromLatin1(e.Classe))
        continue;
      ++esperadas;
      SCOPED_TRACE(nNomePerModulo(e.Modulo).toStdString());
      // Actions are found by the name "act" plus the class name, together with the module.
      TnAction *a = lista.FindAction(QStringLiteral("act") + classe, e.Modulo);
      ASSERT_TRUE(a);
      EXPECT_EQ(a->Category(), QString::fromUtf8(e.Categoria));
      EXPECT_EQ(a->Caption(), QString::fromUtf8(e.Caption));
      EXPECT_EQ(a->MenuIndex(), e.Ordem);
      EXPECT_EQ(a->ShortCut(), e.ShortCut);
      EXPECT_EQ(a->ImageIndex(), e.Imagem);
      EXPECT_EQ(a->CriarMenu(), e.CriarMenu);
      EXPECT_EQ(a->CriarHTTP(), e.CriarHTTP);
      EXPECT_EQ(a->ControlaDireito(), e.ControlaDireito);
      EXPECT_EQ(a->VerificaSelecao(), QString());
      EXPECT_EQ(a->Tag(), 0);
      const int antes = chamadas;
      a->OnExecute()(a);
      EXPECT_EQ(chamadas, antes + 1);
    }
    // The list holds exactly the expected actions, with no extra one for a module missing from the
    // table.
    EXPECT_EQ(lista.Count(), esperadas);
  }
}

TEST(CfgMenus, SoOsModulosPedidos) {
  struct TnCaso {
    TnPerModulos Modulos;
    // Actions is the total over all eight classes, not per class.
    int Acoes; // over the eight classes
  };
  // npmnKiv and npmnQev each give one action per class (8). npmnWix gives 3, matching the three
  // consultation classes that have npmnWix rows. {npmnBux, npmnVuq} and the empty set give none.
  const TnCaso casos[] = {{TnPerModulos{npmnKiv}, 8}, {TnPerModulos{npmnQev}, 8}, {TnPerModulos{npmnWix}, 3},
                          {TnPerModulos{npmnBux, npmnVuq}, 0}, {TnPerModulos{}, 0}};
  for (const TnCaso &c : casos) {
    TnActionList lista;
    for (const char *nome : Classes)
      nFindClass(QString::fromLatin1(nome))->GerarPrincAction(&lista, TnOnExecute(), c.Modulos);
    EXPECT_EQ(lista.Count(), c.Acoes);
    // Each generated action must belong to one of the requested modules.
    for (TnAction *a : lista)
      EXPECT_TRUE(c.Modulos.contains(a->Modulo())) << a->Name().toStdString();
  }
}

} // namespace

} // namespace test_cfg_menus
