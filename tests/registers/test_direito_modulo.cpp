// The module's rights-only actions and the unit that installs them in the
// framework's per-module rights hook.
#include <gtest/gtest.h>

#include <optional>

#include "nAction_U.h"
#include "nKivDireitoUsuario.h"
#include "nModulo_U.h"
#include "nRegistro_U.h"

// This file's names, apart from those of the other test files built with it.
namespace test_direito_modulo {

namespace {

// The unit as the library leaves it when it is opened; each test restores it.
class DireitoModulo : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(nKivDireitoUsuarioUnidade().Contador(), 1) << "a unidade inicia ao abrir a biblioteca";
    FContador = nKivDireitoUsuarioUnidade().Contador();
  }
  void TearDown() override {
    TnUnidade &u = nKivDireitoUsuarioUnidade();
    while (u.Contador() > FContador)
      u.Finalizar();
    while (u.Contador() < FContador)
      u.Inicializar();
    if (!FOnGerarPrincActionMods()[npmnKiv])
      FOnGerarPrincActionMods()[npmnKiv] = &nKivGerarDireitosModulo;
  }
  int FContador = 0;
};

struct TnDireitoEsperado {
  const char *Nome;
  const char *Caption;
  const char *Categoria;
  std::optional<int> Ordem;
  int Tag;
};

TEST_F(DireitoModulo, ModuloKivCriaAsDuasAcoesNaOrdem) {
  const TnDireitoEsperado esperados[] = {
      {"AlterarTempoUsoOutroUsuario", "Permitir Alterar o Tempo de Uso de Outros Usuários",
       "02 Movimentos\\25 Custos e Produtividade\\Tempo Uso", 10, 3},
      {"DireitoPodeAgendarCompromisso", "Pode Agendar Compromissos para Outros Usuários",
       "50 Permissão Agenda Compromissos", std::nullopt, 0},
  };
  TnActionList lista;
  GerarDireitosModulo(npmnKiv, &lista);
  ASSERT_EQ(lista.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(esperados[i].Nome);
    const TnAction *a = lista.Action(i);
    EXPECT_EQ(a->Name(), QString::fromUtf8(esperados[i].Nome));
    EXPECT_EQ(a->Caption(), QString::fromUtf8(esperados[i].Caption));
    EXPECT_EQ(a->Category(), QString::fromUtf8(esperados[i].Categoria));
    EXPECT_EQ(a->MenuIndex(), esperados[i].Ordem);
    EXPECT_EQ(a->Tag(), esperados[i].Tag);
    EXPECT_FALSE(a->CriarMenu());
    EXPECT_TRUE(a->ControlaDireito());
    EXPECT_EQ(a->parent(), &lista);
    EXPECT_EQ(a->ActionList(), &lista);
    EXPECT_FALSE(a->OnExecute());
    EXPECT_EQ(a->ShortCut(), 0);
    EXPECT_EQ(a->ImageIndex(), -1);
  }
}

TEST_F(DireitoModulo, OutroModuloNaoChamaOProcedimento) {
  for (TnPerModulo modulo : {npmnQev, npmnVug, npmnXWB}) {
    TnActionList lista;
    GerarDireitosModulo(modulo, &lista);
    EXPECT_EQ(lista.Count(), 0) << nNomePerModulo(modulo).toStdString();
  }
}

TEST_F(DireitoModulo, InicializarDeNovoNaoReinstala) {
  // Another procedure put in the entry stays: a second initialization of the
  // unit does not install its own again.
  int chamadas = 0;
  FOnGerarPrincActionMods()[npmnKiv] = [&chamadas](TnActionList *) { ++chamadas; };
  nKivDireitoUsuarioUnidade().Inicializar();
  EXPECT_EQ(nKivDireitoUsuarioUnidade().Contador(), 2);
  TnActionList lista;
  GerarDireitosModulo(npmnKiv, &lista);
  EXPECT_EQ(chamadas, 1);
  EXPECT_EQ(lista.Count(), 0);
  // Not the unit's procedure: the finalization leaves it.
  nKivDireitoUsuarioUnidade().Finalizar();
  nKivDireitoUsuarioUnidade().Finalizar();
  EXPECT_TRUE(FOnGerarPrincActionMods()[npmnKiv]);
  FOnGerarPrincActionMods()[npmnKiv] = nullptr;
}

TEST_F(DireitoModulo, FinalizacaoRetiraOProcedimento) {
  TnUnidade &u = nKivDireitoUsuarioUnidade();
  u.Inicializar(); // as if the library were opened twice
  u.Finalizar();
  EXPECT_TRUE(FOnGerarPrincActionMods()[npmnKiv]) << "ainda aberta uma vez";
  u.Finalizar();
  EXPECT_FALSE(FOnGerarPrincActionMods()[npmnKiv]);
  TnActionList lista;
  GerarDireitosModulo(npmnKiv, &lista);
  EXPECT_EQ(lista.Count(), 0);
  // Opened again: installed again.
  u.Inicializar();
  GerarDireitosModulo(npmnKiv, &lista);
  EXPECT_EQ(lista.Count(), 2);
}

} // namespace

} // namespace test_direito_modulo
