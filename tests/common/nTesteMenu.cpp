/*
 * Three checks of registered classes. Each opens a ScopedTrace with the caller's file and line, so
 * a failure names the test line that made the call. nConferirAcaoMenu finds a class by name and
 * builds its main-menu actions twice: with the Com modules it expects exactly one matching action,
 * and with Sem it expects none. nConferirMenuForm and nConferirPar create a data module by name
 * and compare its menu entry or its dataset with the expected values.
 */
#include "nTesteMenu.h"
#include "nAction_U.h"
#include "nClientDataSet_U.h"
#include "nDMClientDataSet_U.h"
#include "nFrmConsulta_U.h"
#include "nRegistro_U.h"
#include "nTesteDM.h"
#include "nTesteImpressao.h"
#include <gtest/gtest.h>

void nConferirAcaoMenu(const TnAcaoMenuEsperada &e, const TnOndeChamada &onde) {
  const ::testing::ScopedTrace rastro(onde.Arquivo, onde.Linha, e.Classe.toStdString());
  const TnClasseRegistrada *c = nFindClass(e.Classe);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->PegarTipoObjeto(), e.Tipo);
  EXPECT_EQ(c->PegarVerificaSelecao(), e.VerificaSelecao);
  int chamadas = 0;
  TnActionList lista;
  // This handler only counts calls. Running the action's OnExecute below must reach it exactly
  // once, which shows the class wired in the handler it was given.
  c->GerarPrincAction(&lista, [&](TnAction *) { ++chamadas; }, e.Com);
  ASSERT_EQ(lista.Count(), 1);
  TnAction *a = lista.Action(0);
  EXPECT_EQ(a->Name(), QStringLiteral("act") + e.Classe);
  EXPECT_EQ(a->Caption(), e.Caption);
  EXPECT_EQ(a->Category(), e.Categoria);
  EXPECT_EQ(a->MenuIndex(), e.Indice);
  EXPECT_EQ(a->ShortCut(), e.Atalho);
  EXPECT_EQ(a->ImageIndex(), e.Imagem);
  EXPECT_EQ(a->MenuSeparador(), e.Separador);
  EXPECT_EQ(a->CriarMenu(), e.CriarMenu);
  EXPECT_EQ(a->ControlaDireito(), e.ControlaDireito);
  EXPECT_EQ(a->VerificaSelecao(), e.VerificaSelecao);
  EXPECT_EQ(a->Modulo(), e.Modulo);
  // The optional expectations are compared only when the test sets them; otherwise any value the
  // action holds passes.
  if (e.CriarHTTP)
    EXPECT_EQ(a->CriarHTTP(), *e.CriarHTTP);
  if (e.IgnorarAbreFecha)
    EXPECT_EQ(a->IgnorarAbreFecha(), *e.IgnorarAbreFecha);
  if (e.ControlaDemanda)
    EXPECT_EQ(a->ControlaDemanda(), *e.ControlaDemanda);
  if (e.Tag)
    EXPECT_EQ(a->Tag(), *e.Tag);
  a->OnExecute()(a);
  EXPECT_EQ(chamadas, 1);
  TnActionList outros;
  // An empty handler is enough here, because no action may be created for these modules.
  c->GerarPrincAction(&outros, {}, e.Sem);
  EXPECT_EQ(outros.Count(), 0);
}

void nConferirMenuForm(const QString &classe, const QString &categoria, int indice, const TnOndeChamada &onde) {
  const ::testing::ScopedTrace rastro(onde.Arquivo, onde.Linha, classe.toStdString());
  auto dm = nCriarTeste<TnDMClientDataSet>(classe);
  ASSERT_TRUE(dm);
  ASSERT_EQ(dm->DefAdic().Menus.size(), 1);
  EXPECT_EQ(dm->DefAdic().Menus[0].Categoria, categoria);
  EXPECT_EQ(dm->DefAdic().Menus[0].Indice, indice);
}

void nConferirPar(const TnParEsperado &e, const TnOndeChamada &onde) {
  const ::testing::ScopedTrace rastro(onde.Arquivo, onde.Linha, e.Classe.toStdString());
  TnDMTeste<> dm(e.Classe);
  ASSERT_TRUE(dm.DM);
  TnClientDataSet *ds = dm.DS();
  EXPECT_EQ(ds->CadCons(), e.CadCons);
  EXPECT_EQ(ds->CamposChave(), e.Chave);
  EXPECT_EQ(ds->TipoForm, e.Form);
  EXPECT_EQ(ds->Relatorios, e.Relatorios);
  // Only a ntfConGrid form counts as a consultation. Every other form is a register: it must log
  // changes and is checked against ChaveAlteravel.
  const bool consulta = e.Form == ntfConGrid;
  EXPECT_EQ(ds->LogChanges(), !consulta);
  if (consulta && !e.Indices.isEmpty()) {
    EXPECT_EQ(nIndicesDe(dm.DM), e.Indices);
  }
  if (!consulta) {
    EXPECT_EQ(ds->PodeAlterarChave, e.ChaveAlteravel);
  }
}
