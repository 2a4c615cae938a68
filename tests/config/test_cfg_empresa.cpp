// The company configuration register: positioning on the company selected in
// the report data model, its form in the sibling module, writing, and its
// consultation.
#include "nBCD_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nKivDMCfgEmpresaKiv_U.h"
#include "nRelatorio_U.h"
#include "nTesteCfg.h"

// This file's names, apart from those of the other test files built with it.
namespace test_cfg_empresa {

namespace {

// Fixture for the company configuration register. Each test starts from three rows, companies 3, 7
// and 9, so that positioning on a selected company can be told apart from the first row.
class CfgEmpresaKiv : public TnTesteCfg {
protected:
  // The base SetUp runs first. If it skipped or failed, no rows are inserted, so a test that will
  // not run never touches the table.
  void SetUp() override {
    TnTesteCfg::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    // All three rows have the same margin and complexity, so only CODIGOEMPRESA tells them apart.
    // Company 3 is the expected open position, and 8 lies between stored codes without matching
    // any of them.
    for (int empresa : {3, 7, 9})
      Executar(QStringLiteral("insert into CFGEMPRESAKIV (CODIGOEMPRESA, MARGEMLUCRO, COMPLEXIDADE) "
                              "values (:p0, 10, 1.5)"),
               {empresa});
  }
  // gCodigoEmpresa lives in the shared report data model, so it is cleared before the base
  // TearDown. Otherwise a company selected in one test would reach the next one.
  void TearDown() override {
    nDMDBXDataModel().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QString());
    TnTesteCfg::TearDown();
  }
};

TEST_P(CfgEmpresaKiv, AbreNaEmpresaSelecionadaQuandoElaTemLinha) {
  // Variavel is the raw text given to gCodigoEmpresa. Esperada is the CODIGOEMPRESA of the row
  // expected to be current after Open.
  struct TnCaso {
    const char *Variavel;
    int Esperada;
  };
  // Not a number, none (0), or a company without a row: the open position
  // (the first row) stays.
  const TnCaso casos[] = {{"7", 7}, {"9", 9}, {" 9 ", 9}, {"", 3}, {"0", 3}, {"8", 3}, {"x7", 3}};
  for (const TnCaso &c : casos) {
    SCOPED_TRACE(c.Variavel);
    // The variable is set before the data module is built, and each case builds a new one. The
    // case " 9 " shows that surrounding spaces are accepted, and "x7" shows that text with a
    // non-numeric prefix falls back to row 3.
    nDMDBXDataModel().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QString::fromLatin1(c.Variavel));
    TnDMTeste<TnKivDMCfgEmpresaKiv> dm(QStringLiteral("TnKivDMCfgEmpresaKiv"));
    ASSERT_TRUE(dm.DM);
    // Positioning happens on Open; no separate call is made.
    dm.DS()->Open();
    EXPECT_EQ(dm.DS()->FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger(), c.Esperada);
    // Moving to the selected company must not leave the dataset editing or with pending changes:
    // it stays in browse, keeps all three rows and has a ChangeCount of 0.
    EXPECT_EQ(dm.DS()->State(), dsBrowse);
    EXPECT_EQ(dm.DS()->RecordCount(), 3);
    EXPECT_EQ(dm.DS()->ChangeCount(), 0);
  }
  // No case wrote anything: the table still holds the fixture's three rows.
  EXPECT_EQ(Contar(QStringLiteral("CFGEMPRESAKIV")), 3);
}

// ConfigurarTabela repositions only a dataset in browse. While the dataset is editing, it stays on
// row 3 even though gCodigoEmpresa is 9. After Cancel returns it to browse, the same call moves it
// to 9.
TEST_P(CfgEmpresaKiv, RegistroEmEdicaoNaoEhReposicionado) {
  TnDMTeste<TnKivDMCfgEmpresaKiv> dm(QStringLiteral("TnKivDMCfgEmpresaKiv"));
  dm.DS()->Open();
  // The variable is set only after Open, which ran with it cleared, so the current row is still 3.
  nDMDBXDataModel().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QStringLiteral("9"));
  dm.DS()->Edit();
  dm->ConfigurarTabela(dm.DS());
  EXPECT_EQ(dm.DS()->FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger(), 3);
  dm.DS()->Cancel();
  dm->ConfigurarTabela(dm.DS());
  EXPECT_EQ(dm.DS()->FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger(), 9);
}

TEST_P(CfgEmpresaKiv, FormularioConformeModuloEEdicao) {
  // Two appointment configurations with different subdivisions. The tab's detail is expected to
  // show both of them (2 rows).
  Executar(QStringLiteral("insert into CFGAPONTMODULO (CODIGOCFGAPONT, DESCRCFGAPONT, MODULOSUBDIVISAO, "
                          "CONTARPARTDOBRADA, CONTARLCTOGER, CONSOLIDCONTACAIXA, DETALHARESTAB) "
                          "values (:p0, :p1, '1', '1', '0', '0', '1')"),
           {1, QStringLiteral("Contábil")});
  Executar(QStringLiteral("insert into CFGAPONTMODULO (CODIGOCFGAPONT, DESCRCFGAPONT, MODULOSUBDIVISAO, "
                          "CONTARPARTDOBRADA, CONTARLCTOGER, CONSOLIDCONTACAIXA, DETALHARESTAB) "
                          "values (:p0, :p1, '40;41', '1', '0', '0', '1')"),
           {2, QStringLiteral("Fiscal")});
  struct TnCaso {
    TnPerModulo Modulo;
    bool Cloud;
    bool Paginado;
  };
  // Of the five module and cloud combinations, only npmnQev without cloud expects the paged form.
  // Every other case expects the scroll-box form, with the code field visible and no appointments
  // tab.
  const TnCaso casos[] = {{npmnQev, false, true}, {npmnQev, true, false}, {npmnKiv, false, false},
                          {npmnKiv, true, false}, {npmnWix, false, false}};
  for (const TnCaso &c : casos) {
    SCOPED_TRACE(nNomePerModulo(c.Modulo).toStdString() + (c.Cloud ? " cloud" : ""));
    // The module and cloud flag must be set before the data module is created and configured,
    // because DepoisConfigurar reads them to choose the form.
    DefinirModuloAtual(c.Modulo);
    DefinirEhCloud(c.Cloud);
    TnDMTeste<TnKivDMCfgEmpresaKiv> dm(QStringLiteral("TnKivDMCfgEmpresaKiv"));
    dm.DS()->Open();
    // DepoisConfigurar is called with nullptr, so the form setup is applied without an actual
    // form.
    dm->DepoisConfigurar(nullptr);
    EXPECT_TRUE(dm->PodeRefresh());
    EXPECT_EQ(dm.DS()->TipoForm, c.Paginado ? ntfCadPage : ntfCadScrollBox);
    // On the paged form the company code is hidden; on the others it stays visible.
    EXPECT_EQ(dm->EstadoCampo(QStringLiteral("CODIGOEMPRESA")).Visible, !c.Paginado);
    EXPECT_EQ(dm->EstadoCampo(QStringLiteral("COMPLEXIDADE")).Caption, QStringLiteral("Complexidade"));
    // Non-paged cases expect no tab caption and no detail module, then go on to the next case.
    if (!c.Paginado) {
      EXPECT_TRUE(dm->AbaApontamentos().isEmpty());
      EXPECT_FALSE(dm->DetalheApontamentos());
      continue;
    }
    EXPECT_EQ(dm->AbaApontamentos(), QStringLiteral("Configuração Apontamentos (&2)"));
    TnDMClientDataSet *apont = dm->DetalheApontamentos();
    ASSERT_TRUE(apont);
    EXPECT_EQ(apont->NomeClasse(), QStringLiteral("TnKivDMCfgApontModulo"));
    // Not tied to the company: every configuration, whatever the company row.
    EXPECT_EQ(apont->nClientDataSet()->RecordCount(), 2);
    // Moving the master to its last row leaves the detail at 2 rows, which shows the detail is not
    // filtered by the company row.
    dm.DS()->Last();
    EXPECT_EQ(apont->nClientDataSet()->RecordCount(), 2);
    // Freed with its master.
    QPointer<TnDMClientDataSet> detalhe(apont);
    dm.DM->Free();
    EXPECT_FALSE(detalhe);
  }
}

TEST_P(CfgEmpresaKiv, GravaEAConsultaAcompanha) {
  // The consultation is opened before the register posts. The later Locate therefore shows it sees
  // the new row without being reopened.
  TnDMTeste<> dc(QStringLiteral("TnKivDCCfgEmpresaKiv"));
  TnDMTeste<> dm(QStringLiteral("TnKivDMCfgEmpresaKiv"));
  dc.DS()->Open();
  dm.DS()->Open();
  EXPECT_EQ(dc.DS()->TipoForm, ntfConGrid);
  // The consultation keeps no change log.
  EXPECT_FALSE(dc.DS()->LogChanges());
  dm.DS()->Append();
  dm.DS()->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetAsInteger(5);
  // The values are built from decimal text as BCD, so the stored values compare exactly rather
  // than through floating point.
  dm.DS()->FieldByName(QStringLiteral("MARGEMLUCRO"))->SetAsBCD(TnBCD::DeTexto(QStringLiteral("12.34")));
  dm.DS()->FieldByName(QStringLiteral("COMPLEXIDADE"))->SetAsBCD(TnBCD::DeTexto(QStringLiteral("2.5")));
  dm.DS()->Post();
  TnResultadoSQL gravado =
      AbrirSQL(QStringLiteral("select MARGEMLUCRO, COMPLEXIDADE from CFGEMPRESAKIV where CODIGOEMPRESA = 5"));
  ASSERT_FALSE(gravado->IsEmpty());
  // The check uses the BCD ==. On failure the message prints the stored value.
  EXPECT_TRUE(gravado->Fields(0)->AsBCD() == TnBCD::DeTexto(QStringLiteral("12.34")))
      << gravado->Fields(0)->AsBCD().ToString().toStdString();
  EXPECT_TRUE(gravado->Fields(1)->AsBCD() == TnBCD::DeTexto(QStringLiteral("2.5")))
      << gravado->Fields(1)->AsBCD().ToString().toStdString();
  ASSERT_TRUE(dc.DS()->Locate(QStringLiteral("CODIGOEMPRESA"), 5));
  // The consultation shows two decimals with a comma separator, so 2.5 displays as "2,50".
  EXPECT_EQ(dc.DS()->FieldByName(QStringLiteral("COMPLEXIDADE"))->DisplayText(), QStringLiteral("2,50"));
}

TEST_P(CfgEmpresaKiv, Recusas) {
  TnDMTeste<> dm(QStringLiteral("TnKivDMCfgEmpresaKiv"));
  dm.DS()->Open();
  struct TnCaso {
    const char *Nome;
    bool Incluir;
    const char *Campo;
    QVariant Valor;
  };
  // The first three cases post a new row for company 6 with one required field set to null. The
  // last case edits the first row and changes its key CODIGOEMPRESA to 4.
  const TnCaso casos[] = {
      {"sem margem", true, "MARGEMLUCRO", QVariant()},
      {"sem complexidade", true, "COMPLEXIDADE", QVariant()},
      {"sem empresa", true, "CODIGOEMPRESA", QVariant()},
      {"empresa alterada", false, "CODIGOEMPRESA", 4},
  };
  for (const TnCaso &c : casos) {
    SCOPED_TRACE(c.Nome);
    if (c.Incluir) {
      dm.DS()->Append();
      dm.DS()->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetAsInteger(6);
      dm.DS()->FieldByName(QStringLiteral("MARGEMLUCRO"))->SetAsInteger(1);
      dm.DS()->FieldByName(QStringLiteral("COMPLEXIDADE"))->SetAsInteger(1);
    } else {
      dm.DS()->First();
      dm.DS()->Edit();
    }
    // An empty QVariant sets the field to null; 4 replaces the key.
    dm.DS()->FieldByName(QString::fromLatin1(c.Campo))->SetValue(c.Valor);
    try {
      dm.DS()->Post();
      // This is reached only if Post accepted the record.
      ADD_FAILURE() << "gravou";
    } catch (const EnField &e) {
      // The exception must name the field that caused the refusal.
      EXPECT_EQ(e.NomeCampo(), QString::fromLatin1(c.Campo));
    }
    // Cancel discards the refused insert or edit, so the next case starts from browse.
    dm.DS()->Cancel();
  }
  // None of the refused posts reached the table.
  EXPECT_EQ(Contar(QStringLiteral("CFGEMPRESAKIV")), 3);
}

// Gives this fixture's TEST_P cases their parameter values; without an instantiation they would
// not run.
KIV_TESTE_BANCOS(CfgEmpresaKiv);

} // namespace

} // namespace test_cfg_empresa
