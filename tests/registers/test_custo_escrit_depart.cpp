// The consultation of the office costs' allocation to departments, in the
// registers' library alone (the cost plan's and the departments' libraries
// not loaded): its rows by cost and department, its fields, its menu entry.
#include "nAction_U.h"
#include "nBCD_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nFieldDefinicao_U.h"
#include "nKivDCCustoEscritDepart_U.h"
#include "nParams_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteMenu.h"

// This file's names, apart from those of the other test files built with it.
namespace test_custo_escrit_depart {

namespace {

class CustoEscritDepartConsulta : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
};

TEST_P(CustoEscritDepartConsulta, LinhasPorCustoEDepartamento) {
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  // The table belongs to the cost library; created here as it declares it.
  con.Executar(QStringLiteral("create table CUSTOESCRITDEPART (CODIGOCUSTOESCRIT smallint not null, CODIGODPTOESCRIT "
                              "smallint not null, PERCENTUALRATEIO numeric(18,2) not null, "
                              "primary key (CODIGOCUSTOESCRIT, CODIGODPTOESCRIT))"));
  // The rows are inserted out of key order, so the list checked below also tests that the dataset
  // returns them sorted by cost and then by department.
  const struct {
    int Custo, Dpto;
    const char *Percentual;
  } linhas[] = {{20, 1, "5"}, {10, 3, "20.5"}, {10, 1, "79.5"}, {20, 2, "95"}};
  // Each percentage goes from its text through TnBCD::DeTexto, so the exact decimal is stored: for
  // example "20.5" stays 20.5 and does not become a binary floating-point value.
  for (const auto &l : linhas)
    con.Executar(QStringLiteral("insert into CUSTOESCRITDEPART values (:c, :d, :p)"),
                 TnParams{{QStringLiteral("c"), l.Custo},
                          {QStringLiteral("d"), l.Dpto},
                          {QStringLiteral("p"), QVariant::fromValue(TnBCD::DeTexto(QString::fromLatin1(l.Percentual)))}});

  // The consultation is created by its class name. ASSERT_TRUE stops the test on a null result
  // because every later line dereferences c.
  auto c = nCriarTeste<TnKivDCCustoEscritDepart>(QStringLiteral("TnKivDCCustoEscritDepart"));
  ASSERT_TRUE(c);
  TnClientDataSet *ds = c->nClientDataSet();
  EXPECT_EQ(ds->CadCons(), QStringLiteral("nKivDMCustoEscritDepart"));
  EXPECT_EQ(ds->TipoForm, ntfConGrid);
  EXPECT_FALSE(ds->PodeAlterarChave);
  EXPECT_EQ(c->DefAdic().Atributos, QStringLiteral("*"));
  EXPECT_EQ(c->ChavePrimaria(), QStringLiteral("CODIGOCUSTOESCRIT;CODIGODPTOESCRIT"));
  // The dataset is opened only after the inserts, so it reads all four rows.
  ds->Open();
  QStringList vistas;
  // Each row becomes "cost/department=percentage", built from the typed fields, with the
  // percentage taken from its display text.
  for (ds->First(); !ds->Eof(); ds->Next())
    vistas << QStringLiteral("%1/%2=%3")
                  .arg(c->nClientDataSetCODIGOCUSTOESCRIT->AsInteger())
                  .arg(c->nClientDataSetCODIGODPTOESCRIT->AsInteger())
                  .arg(c->nClientDataSetPERCENTUALRATEIO->DisplayText());
  // The display text uses a comma and two decimals, so the inserted "20.5" reads "20,50" and "5"
  // reads "5,00". The order 10/1, 10/3, 20/1, 20/2 follows the primary key, not the insert order.
  EXPECT_EQ(vistas, (QStringList{QStringLiteral("10/1=79,50"), QStringLiteral("10/3=20,50"), QStringLiteral("20/1=5,00"),
                                 QStringLiteral("20/2=95,00")}));
  EXPECT_EQ(c->nClientDataSetPERCENTUALRATEIO->DisplayLabel(), QStringLiteral("Percentual Rateio"));
  EXPECT_EQ(c->nClientDataSetPERCENTUALRATEIO->Definicao().Tamanho, 7);
  EXPECT_TRUE(c->nClientDataSetCODIGOCUSTOESCRIT->Definicao().Requerido);
}

KIV_TESTE_BANCOS(CustoEscritDepartConsulta);

TEST(CustoEscritDepartConsultaMenu, SoParaOKiv) {
  // The action must exist for npmnKiv only and be absent for npmnQev and npmnVuq. It is listed
  // under this category at index 90, with no menu item of its own and no rights control.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDCCustoEscritDepart"),
                     .Tipo = ntoConsulta,
                     .Caption = QStringLiteral("Custos X Departamentos Escritório"),
                     .Categoria = QStringLiteral("01 Cadastros\\25 Custos e Produtividade\\00 Consultas"),
                     .Indice = 90,
                     .CriarMenu = false,
                     .ControlaDireito = false,
                     .Com = {npmnKiv},
                     .Sem = {npmnQev, npmnVuq}});
}

} // namespace

} // namespace test_custo_escrit_depart
