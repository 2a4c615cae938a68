// The cost analysis in company mode on SQLite and PostgreSQL: each
// department's fixed cost shared by the companies' entries (departments
// without entries spread over all the month's entries), the companies'
// variable costs and their allocation split, complexity, the last group
// rule, the company selection, and the export of a job.
#include "nDMConexao_U.h"
#include "nKivDPCustoFixoCustoVariavel_U.h"
#include "nModulo_U.h"
#include "nTesteBanco.h"
#include "nTesteCustoAnalise.h"
#include "nTesteDM.h"
#include "nTesteJob.h"
#include "npqPowerParam_U.h"
#include "nTesteImpressao.h"
#include <QDir>
#include <QFile>
#include <QMap>

// This file's names, apart from those of the other test files built with it.
namespace test_custo_fixo_custo_variavel_empresa {

namespace {

using namespace nTesteCusto;
// Class name used to create the process under test and, in the job test, passed to the program as
// the class to run.
const QString KClasse = QStringLiteral("TnKivDPCustoFixoCustoVariavel");
using TnProcesso = TnPtrTeste<TnKivDPCustoFixoCustoVariavel>;

// Columns read from the company fixed-cost rows, in this order, so each expected line reads
// department|company|company name|department fixed cost|module quantity|company share.
const QStringList KFixoEmp{QStringLiteral("CodigoDptoEscrit"), QStringLiteral("CodigoEmpresa"),
                           QStringLiteral("NomeEmpresa"),      QStringLiteral("ValorCustoDpto"),
                           QStringLiteral("ValorControleModulo"), QStringLiteral("ValorLancamento")};
// Columns of the company variable rows: company|department|department cost|module quantity|entry
// value; the last column shows "-" in every expectation here.
const QStringList KVariavelEmp{QStringLiteral("CodigoEmpresa"), QStringLiteral("CodigoDptoEscrit"),
                               QStringLiteral("ValorCustoDpto"), QStringLiteral("ValorControleModulo"),
                               QStringLiteral("ValorLancamento")};
// Per-company fixed summary: the company's summed shares, that sum times its complexity factor,
// and the factor, which is 0,00 when the company has none.
const QStringList KEmpresaFixo{QStringLiteral("CodigoEmpresa"), QStringLiteral("CustoFixoDpto"),
                               QStringLiteral("CustoFixoDptoComplexidade"), QStringLiteral("Complexidade")};
// The variable counterpart of KEmpresaFixo, read from cdsEmpresaDptoVariavel.
const QStringList KEmpresaVariavel{QStringLiteral("CodigoEmpresa"), QStringLiteral("CustoVariavelDpto"),
                                   QStringLiteral("CustoVariavelDptoComplexidade"), QStringLiteral("Complexidade")};

// Two companies, a cost 11 of the plan; department 1 tied to module 2.
void InserirBase() {
  Empresa(3, QStringLiteral("ALFA"));
  Empresa(4, QStringLiteral("BETA"));
  Custo(1, 1, QStringLiteral("1"), QStringLiteral("Custos"));
  Custo(11, 2, QStringLiteral("1.01"), QStringLiteral("Energia"));
  Custo(12, 2, QStringLiteral("1.02"), QStringLiteral("Aluguel"));
  // Department 1 is tied to module 2, the module every Modulo call in this file counts, so the
  // companies' module quantities decide how department 1's fixed cost is shared.
  Departamento(1, QStringLiteral("Contábil"), QStringLiteral("50"), 2);
}

// Acceptance case 2: entries 50 and 150 in department 1 (fixed 1.000,00);
// department 2, without module, with 500,00.
void InserirCaso2() {
  // Module -1 leaves department 2 without entries of its own, so its 500,00 is spread over all the
  // month's entries: 500*50/200 = 125,00 and 500*150/200 = 375,00.
  Departamento(2, QStringLiteral("Fiscal"), QStringLiteral("50"), -1);
  Fixo(11, 1, QStringLiteral("1000"));
  Fixo(11, 2, QStringLiteral("500"));
  Modulo(3, 2, 50);
  Modulo(4, 2, 150);
}

class CustoAnaliseEmpresa : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    TnTesteBanco::SetUp();
    // Stops before seeding when the database is skipped or setup already failed.
    if (IsSkipped() || HasFailure())
      return;
    // The current module is set before any rows are inserted or any process is created.
    DefinirModuloAtual(npmnKiv);
    InserirBase();
  }
  static TnProcesso Rodar(const TnValoresTeste &valores) {
    // Defaults for every run: April 2025, company mode (pQuebra "1") and department totals.
    TnValoresTeste todos{{QStringLiteral("pCompet"), QStringLiteral("04/2025")},
                         {QStringLiteral("pQuebra"), QStringLiteral("1")},
                         {QStringLiteral("pQuebraTotDpto"), QStringLiteral("1")}};
    // The test's values are appended after the defaults; the RateioPorEmpresaSemFechamento run
    // with pQuebra "0" shows that a later value overrides a default of the same name.
    todos.append(valores);
    TnProcesso p = nCriarProcessoTeste<TnKivDPCustoFixoCustoVariavel>(KClasse, todos);
    // A process that could not be created is returned null without running, and every caller
    // asserts on it.
    if (p)
      p->ExecutarProcesso();
    return p;
  }
};

TEST_P(CustoAnaliseEmpresa, FixoPelosLancamentosDaEmpresa) {
  Fixo(11, 1, QStringLiteral("1000"));
  // ALFA's three quantities add to 30 against BETA's 70, out of 100: 1000*30/100 = 300,00 and
  // 1000*70/100 = 700,00.
  Modulo(3, 2, 10, 10, 10);
  Modulo(4, 2, 70);
  auto p = Rodar({});
  ASSERT_TRUE(p);
  EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoDptoConModFixoEmp"), KFixoEmp),
            (QStringList{QStringLiteral("1|3|ALFA|1000,00|30,00|300,00"),
                         QStringLiteral("1|4|BETA|1000,00|70,00|700,00")}));
  // cdsModulo holds the department's total module quantity over all companies, 30 + 70.
  EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsModulo"), {QStringLiteral("CodigoDptoEscrit"), QStringLiteral("Qtdade")}),
            QStringList{QStringLiteral("1|100,00")});
  // Complexity off: no company rows, the fixed total not set, the variable
  // one "0".
  EXPECT_EQ(p->Resultado(QStringLiteral("cdsEmpresaDptoFixo"))->RecordCount(), 0);
  EXPECT_EQ(p->Param(QStringLiteral("pTotalValorComplexidadeFixo")), QString());
  EXPECT_EQ(p->Param(QStringLiteral("pTotalValorComplexidadeVariavel")), QStringLiteral("0"));
}

TEST_P(CustoAnaliseEmpresa, DepartamentoSemLancamentosEComplexidade) {
  InserirCaso2();
  Complexidade(3, QStringLiteral("1.5"));
  // With pComplexidade "2" the fixed complexity figures appear: ALFA sums 250 + 125 = 375,00,
  // times 1,5 = 562,50; BETA sums 750 + 375 = 1125,00.
  auto p = Rodar({{QStringLiteral("pComplexidade"), QStringLiteral("2")}});
  ASSERT_TRUE(p);
  // Department 1 splits 1000 by entries 50/200 and 150/200; department 2 has no module, so its
  // module quantity is 0,00 while it still takes shares.
  EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoDptoConModFixoEmp"), KFixoEmp),
            (QStringList{QStringLiteral("1|3|ALFA|1000,00|50,00|250,00"),
                         QStringLiteral("1|4|BETA|1000,00|150,00|750,00"),
                         QStringLiteral("2|3|ALFA|500,00|0,00|125,00"),
                         QStringLiteral("2|4|BETA|500,00|0,00|375,00")}));
  EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsModuloEmp"), {QStringLiteral("CodigoEmpresa"), QStringLiteral("Qtdade")}),
            (QStringList{QStringLiteral("3|50,00"), QStringLiteral("4|150,00")}));
  // The month's entry total over all companies, 50 + 150, is the divisor used for department 2.
  EXPECT_EQ(p->Param(QStringLiteral("pTotalLancamento")), QStringLiteral("200"));
  // Company 4 has no configuration: 0 and nothing added to the total.
  EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsEmpresaDptoFixo"), KEmpresaFixo, false),
            (QStringList{QStringLiteral("3|375,00|562,50|1,50"), QStringLiteral("4|1125,00|0,00|0,00")}));
  EXPECT_EQ(p->Param(QStringLiteral("pTotalValorComplexidadeFixo")), QStringLiteral("562,5"));
}

TEST_P(CustoAnaliseEmpresa, VariavelComComplexidade) {
  Variavel(3, 11, 1, QStringLiteral("200"));
  Complexidade(3, QStringLiteral("1.5"));
  // pComplexidade "3" yields the variable complexity row: 200,00 times 1,5 = 300,00.
  auto p = Rodar({{QStringLiteral("pComplexidade"), QStringLiteral("3")}});
  ASSERT_TRUE(p);
  EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsEmpresaDptoVariavel"), KEmpresaVariavel),
            QStringList{QStringLiteral("3|200,00|300,00|1,50")});
  EXPECT_EQ(p->Param(QStringLiteral("pTotalValorComplexidadeVariavel")), QStringLiteral("300"));
  // With "1" the variable complexity rows and total are empty or "0" and the fixed total is unset,
  // the same results as when the parameter is absent.
  auto sem = Rodar({{QStringLiteral("pComplexidade"), QStringLiteral("1")}});
  ASSERT_TRUE(sem);
  EXPECT_EQ(sem->Resultado(QStringLiteral("cdsEmpresaDptoVariavel"))->RecordCount(), 0);
  EXPECT_EQ(sem->Param(QStringLiteral("pTotalValorComplexidadeVariavel")), QStringLiteral("0"));
  EXPECT_EQ(sem->Param(QStringLiteral("pTotalValorComplexidadeFixo")), QString());
  // The company variable row is still produced; its module quantity is 0,00 because company 3 has
  // no Modulo entry.
  EXPECT_EQ(Linhas(sem.get(), QStringLiteral("cdsCustoDptoConModVariavelEmp"), KVariavelEmp),
            QStringList{QStringLiteral("3|1|200,00|0,00|-")});
}

// Per company the allocation rows take their share and nothing closes the
// split; in department mode the last row takes the rest.
TEST_P(CustoAnaliseEmpresa, RateioPorEmpresaSemFechamento) {
  Departamento(2, QStringLiteral("Fiscal"), QStringLiteral("50"), -1);
  // The allocation rows cover only 80 % of cost 11 between the two departments.
  Rateio(11, 1, QStringLiteral("50"));
  Rateio(11, 2, QStringLiteral("30"));
  // Department 0 sends the 100,00 through the allocation rows.
  Variavel(3, 11, 0, QStringLiteral("100"));
  const QStringList campos{QStringLiteral("CodigoEmpresa"), QStringLiteral("CodigoCustoEscrit"),
                           QStringLiteral("CodigoDptoEscrit"), QStringLiteral("TotalCusto")};
  auto p = Rodar({});
  ASSERT_TRUE(p);
  // In company mode each row takes its own percentage of 100,00 and the remaining 20,00 is left
  // out, so the total is 80.
  EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoVariavelEmp"), campos),
            (QStringList{QStringLiteral("3|11|1|50,00"), QStringLiteral("3|11|2|30,00")}));
  EXPECT_EQ(p->Param(QStringLiteral("pTotalCustoVariavel")), QStringLiteral("80"));
  // In department mode (pQuebra "0") the last row closes the split: 100 - 50 = 50,00, the total is
  // the full 100, and no company rows are written.
  auto d = Rodar({{QStringLiteral("pQuebra"), QStringLiteral("0")}});
  ASSERT_TRUE(d);
  EXPECT_EQ(Linhas(d.get(), QStringLiteral("cdsCustoVariavel"),
                   {QStringLiteral("CodigoCustoEscrit"), QStringLiteral("CodigoDptoEscrit"), QStringLiteral("TotalCusto")}),
            (QStringList{QStringLiteral("11|1|50,00"), QStringLiteral("11|2|50,00")}));
  EXPECT_EQ(d->Param(QStringLiteral("pTotalCustoVariavel")), QStringLiteral("100"));
  EXPECT_EQ(d->Resultado(QStringLiteral("cdsCustoVariavelEmp"))->RecordCount(), 0);
}

// The last (company, department) group only when above 0; an earlier one
// summing to 0 is written. cdsCustoVariavel adds the company rows up.
TEST_P(CustoAnaliseEmpresa, UltimoGrupoEZerados) {
  Departamento(2, QStringLiteral("Fiscal"), QStringLiteral("50"), -1);
  // Groups: company 3 with department 1 sums 5 - 5 = 0, company 3 with department 2 sums 7,25, and
  // company 4 with department 1 sums 10 - 10 = 0; that last group is the one dropped.
  Variavel(3, 11, 1, QStringLiteral("5"));
  Variavel(3, 12, 1, QStringLiteral("-5"));
  Variavel(3, 11, 2, QStringLiteral("7.25"));
  Variavel(4, 11, 1, QStringLiteral("10"));
  Variavel(4, 11, 1, QStringLiteral("-10"), 16);
  // Company 3's module quantity 4 shows on its zero-sum department 1 row.
  Modulo(3, 2, 4);
  auto p = Rodar({});
  ASSERT_TRUE(p);
  EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoDptoConModVariavelEmp"), KVariavelEmp, false),
            (QStringList{QStringLiteral("3|1|0,00|4,00|-"), QStringLiteral("3|2|7,25|0,00|-")}));
  // cdsCustoVariavel: the sums of the company rows per cost and department,
  // zero sums included.
  QMap<QString, double> esperado;
  TnDataSet *emp = p->Resultado(QStringLiteral("cdsCustoVariavelEmp"));
  // Rebuilds the expected department totals from the company rows, keyed "cost|department"; QMap
  // keeps the keys in string order, which matches the order of the dataset's rows.
  for (emp->First(); !emp->Eof(); emp->Next())
    esperado[emp->FieldByName(QStringLiteral("CodigoCustoEscrit"))->AsString() + QLatin1Char('|') +
             emp->FieldByName(QStringLiteral("CodigoDptoEscrit"))->AsString()] +=
        emp->FieldByName(QStringLiteral("TotalCusto"))->AsFloat();
  QStringList somas;
  for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
    somas << it.key() + QLatin1Char('|') + QString::number(it.value(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
  EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoVariavel"),
                   {QStringLiteral("CodigoCustoEscrit"), QStringLiteral("CodigoDptoEscrit"), QStringLiteral("TotalCusto")}),
            somas);
  // Fixes the sums as well, so the comparison above cannot pass with both sides wrong; 12|1 keeps
  // its negative -5,00.
  EXPECT_EQ(somas, (QStringList{QStringLiteral("11|1|5,00"), QStringLiteral("11|2|7,25"), QStringLiteral("12|1|-5,00")}));
}

TEST_P(CustoAnaliseEmpresa, SelecaoDeEmpresas) {
  InserirCaso2();
  Complexidade(3, QStringLiteral("1.5"));
  Variavel(3, 11, 1, QStringLiteral("20"));
  Variavel(4, 11, 1, QStringLiteral("30"));
  const TnValoresTeste complexidade{{QStringLiteral("pComplexidade"), QStringLiteral("3")}};
  auto todas = Rodar(complexidade);
  TnValoresTeste uma = complexidade;
  // pCodigoEmpresa "3" restricts the run to company 3.
  uma.append({QStringLiteral("pCodigoEmpresa"), QStringLiteral("3")});
  auto so3 = Rodar(uma);
  ASSERT_TRUE(todas);
  ASSERT_TRUE(so3);
  // Company 3 alone: one fixed row per department and one variable row, against two variable rows
  // without the selection.
  EXPECT_EQ(Linhas(so3.get(), QStringLiteral("cdsCustoDptoConModFixoEmp"), {QStringLiteral("CodigoEmpresa")}),
            (QStringList{QStringLiteral("3"), QStringLiteral("3")}));
  EXPECT_EQ(Linhas(so3.get(), QStringLiteral("cdsCustoDptoConModVariavelEmp"), {QStringLiteral("CodigoEmpresa")}),
            QStringList{QStringLiteral("3")});
  EXPECT_EQ(Linhas(todas.get(), QStringLiteral("cdsCustoDptoConModVariavelEmp"), {QStringLiteral("CodigoEmpresa")}),
            (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
  // The selection narrows only the company entry rows; the module, complexity and company variable
  // datasets and all totals equal those of the unselected run, so the fixed complexity total stays
  // 562,5.
  for (const char *nome : {"cdsModuloEmp", "cdsEmpresaDptoFixo", "cdsEmpresaDptoVariavel", "cdsCustoVariavelEmp"})
    EXPECT_EQ(Linhas(so3.get(), QString::fromLatin1(nome), {QStringLiteral("CodigoEmpresa")}),
              Linhas(todas.get(), QString::fromLatin1(nome), {QStringLiteral("CodigoEmpresa")}))
        << nome;
  for (const char *alias : {"pTotalLancamento", "pTotalCustoFixo", "pTotalCustoVariavel", "pTotalValorComplexidadeFixo",
                            "pTotalValorComplexidadeVariavel"})
    EXPECT_EQ(so3->Param(QString::fromLatin1(alias)), todas->Param(QString::fromLatin1(alias))) << alias;
  EXPECT_EQ(so3->Param(QStringLiteral("pTotalValorComplexidadeFixo")), QStringLiteral("562,5"));
  // A range selects as well.
  TnValoresTeste faixa = complexidade;
  // A range "4..9" selects as well; only company 4 exists in it, so both fixed rows belong to
  // company 4.
  faixa.append({QStringLiteral("pCodigoEmpresa"), QStringLiteral("4..9")});
  auto de4 = Rodar(faixa);
  ASSERT_TRUE(de4);
  EXPECT_EQ(Linhas(de4.get(), QStringLiteral("cdsCustoDptoConModFixoEmp"), {QStringLiteral("CodigoEmpresa")}),
            (QStringList{QStringLiteral("4"), QStringLiteral("4")}));
}

KIV_TESTE_BANCOS(CustoAnaliseEmpresa);

// ---------------------------------------------------------------- as a job

class CustoAnaliseEmpresaJob : public TnTesteJobAdmin {
protected:
  void SetUp() override {
    TnTesteJobAdmin::SetUp();
    // Seeding is skipped when the program cannot run or setup already failed fatally.
    if (IsSkipped() || HasFatalFailure())
      return;
    // The data of case 2 with complexity 1,5 is written through a connection opened only for
    // seeding, and that connection is closed before the program runs.
    nDMConexao().Conectar(FConfig);
    InserirBase();
    InserirCaso2();
    Complexidade(3, QStringLiteral("1.5"));
    nDMConexao().Desconectar();
  }
};

QStringList LerCsv(const QString &caminho) {
  QFile f(caminho);
  // A missing file becomes a one-line marker, so the comparison fails and shows it instead of an
  // empty list.
  if (!f.open(QIODevice::ReadOnly))
    return {QStringLiteral("<sem arquivo>")};
  return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST_P(CustoAnaliseEmpresaJob, ExportaAsPartesDasEmpresas) {
  const QString pasta = FDir.filePath(QStringLiteral("empresas"));
  // Runs the program as Admin, executing the process class with case 2's parameters and exporting
  // every result to the folder; a non-zero exit code stops the test and prints the program's
  // output.
  const TnSaidaPrograma r =
      Rodar(QStringList{QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"), KClasse} +
            nParamsJob({"pCompet=04/2025", "pQuebra=1", "pQuebraTotDpto=1", "pComplexidade=2"}) +
            QStringList{QStringLiteral("--exportar"), pasta});
  ASSERT_EQ(r.Codigo, 0) << nMostrarPrograma(r);
  // The export uses ';' separators, '.' decimals and upper-case headers, puts the company first
  // and adds the company and department names; the figures are those of
  // DepartamentoSemLancamentosEComplexidade.
  EXPECT_EQ(LerCsv(QDir(pasta).filePath(QStringLiteral("cdsCustoDptoConModFixoEmp.csv"))),
            (QStringList{QStringLiteral("CODIGOEMPRESA;NOMEEMPRESA;CODIGODPTOESCRIT;DESCRDPTOESCRIT;VALORCUSTODPTO;"
                                        "VALORCONTROLEMODULO;VALORLANCAMENTO"),
                         QStringLiteral("3;ALFA;1;Contábil;1000.00;50.00;250.00"),
                         QStringLiteral("4;BETA;1;Contábil;1000.00;150.00;750.00"),
                         QStringLiteral("3;ALFA;2;Fiscal;500.00;0.00;125.00"),
                         QStringLiteral("4;BETA;2;Fiscal;500.00;0.00;375.00")}));
  EXPECT_EQ(LerCsv(QDir(pasta).filePath(QStringLiteral("cdsEmpresaDptoFixo.csv"))),
            (QStringList{QStringLiteral("CODIGOEMPRESA;CUSTOFIXODPTO;CUSTOFIXODPTOCOMPLEXIDADE;COMPLEXIDADE"),
                         QStringLiteral("3;375.00;562.50;1.50"), QStringLiteral("4;1125.00;0.00;0.00")}));
  // Parameters are exported as "name;value" lines whose values keep the comma text returned by
  // Param.
  const QStringList p = LerCsv(QDir(pasta).filePath(QStringLiteral("parametros.csv")));
  EXPECT_TRUE(p.contains(QStringLiteral("pTotalValorComplexidadeFixo;562,5"))) << p.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(p.contains(QStringLiteral("pTotalLancamento;200"))) << p.join(QLatin1Char('\n')).toStdString();
}

// The job suite runs once on SQLite and once on PostgreSQL, each instance named by
// nNomeBancoTeste.
INSTANTIATE_TEST_SUITE_P(Bancos, CustoAnaliseEmpresaJob, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace

} // namespace test_custo_fixo_custo_variavel_empresa
