// The classified cost view of the cost analysis on SQLite and PostgreSQL:
// the source rows, and the roll-up of the plan's titles for the whole office
// and per department, in the order the report prints them; the export of a
// job.
#include "nDMConexao_U.h"
#include "nDMRelatorio_U.h"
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

// This file's names, apart from those of the other test files built with it.
namespace test_custo_fixo_custo_variavel_classif {

namespace {

using namespace nTesteCusto;
// Tests the classified cost view of TnKivDPCustoFixoCustoVariavel. Each test seeds a cost plan and
// fixed or variable costs, runs the process with defaults that pick competence 04/2025 and order
// 3, and compares result datasets rendered as pipe-joined lines. The fixture's SetUp must run
// first, because it selects the module and creates company 3 and department 1, which the rows and
// totals refer to. The job suite seeds the same data, runs the class as a separate program with
// --exportar, and reads the totals back from the CSV it writes.
const QString KClasse = QStringLiteral("TnKivDPCustoFixoCustoVariavel");
using TnProcesso = TnPtrTeste<TnKivDPCustoFixoCustoVariavel>;

// Columns compared for the whole-office totals: classification and value, which is enough to check
// both the roll-up sums and the print order.
const QStringList KTotal{QStringLiteral("ClassifCustoEscrit"), QStringLiteral("ValorCusto")};
// Adds the department code and description, so the per-department roll-up also shows which
// department each total belongs to.
const QStringList KTotalDpto{QStringLiteral("ClassifCustoEscrit"), QStringLiteral("ValorCusto"),
                             QStringLiteral("CodigoDptoEscrit"), QStringLiteral("DescrDptoEscrit")};

// One plan entry: the code, the type (1 for a title, 2 for an analytic entry, as the plans below
// use it) and the dotted classification.
struct TnItemPlano {
  int Codigo, Tipo;
  const char *Classif;
};

// Creates each entry in the given order, with the description "Custo <code>", which the job's CSV
// then shows.
void Plano(std::initializer_list<TnItemPlano> itens) {
  for (const TnItemPlano &i : itens)
    Custo(i.Codigo, i.Tipo, QString::fromLatin1(i.Classif), QStringLiteral("Custo %1").arg(i.Codigo));
}

// 1 (title), 1.1 (title), 1.1.01 and 1.1.02, 2 (title), 2.01.
void PlanoDoisRamos() {
  Plano({{1, 1, "1"}, {2, 1, "1.1"}, {3, 2, "1.1.01"}, {4, 2, "1.1.02"}, {5, 1, "2"}, {6, 2, "2.01"}});
}

// Expected totals for PlanoDoisRamos with 10 on 1.1.01, 5 on 1.1.02 and 7 on 2.01. Branch 2 prints
// first and each entry comes before its title; 1.1 and 1 both sum 10 + 5 = 15.
const QStringList KDoisRamos{QStringLiteral("2.01|7,00"),    QStringLiteral("2|7,00"),
                             QStringLiteral("1.1.02|5,00"),  QStringLiteral("1.1.01|10,00"),
                             QStringLiteral("1.1|15,00"),    QStringLiteral("1|15,00")};

// A report that records the progress a process reports on it.
class TnRelatorioProgressoClassif : public TnDMRelatorio {
public:
  // Keeps every (current, total) pair, so a test can check the counts a roll-up reports without
  // needing their order.
  void CSLShowProgress(int atual, int total) override { Chamadas.append({atual, total}); }
  QList<QPair<int, int>> Chamadas;
};

class CustoAnaliseClassif : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    TnTesteBanco::SetUp();
    // Seeds nothing when the base setup skipped or failed, so the test is not buried under
    // follow-up errors.
    if (IsSkipped() || HasFailure())
      return;
    DefinirModuloAtual(npmnKiv);
    Empresa(3, QStringLiteral("ALFA"));
    Departamento(1, QStringLiteral("Contábil"), QStringLiteral("100"), -1);
  }
  // The caller's pairs are appended after the defaults; the tests rely on them taking effect, as
  // pOrdenar=1 does below. A null process is returned without running, and callers assert on it.
  static TnProcesso Rodar(const TnValoresTeste &valores = {}) {
    TnValoresTeste todos{{QStringLiteral("pCompet"), QStringLiteral("04/2025")},
                         {QStringLiteral("pQuebra"), QStringLiteral("0")},
                         {QStringLiteral("pQuebraTotDpto"), QStringLiteral("1")},
                         {QStringLiteral("pOrdenar"), QStringLiteral("3")}};
    todos.append(valores);
    TnProcesso p = nCriarProcessoTeste<TnKivDPCustoFixoCustoVariavel>(KClasse, todos);
    if (p)
      p->ExecutarProcesso();
    return p;
  }
  // Reads the fixed totals dataset unless another dataset is named, such as the variable one in
  // VisaoVariavel.
  static QStringList Totais(TnDMPower *p, const QStringList &campos = KTotal,
                            const QString &nome = QStringLiteral("cdsCustoDptoTotalFixo")) {
    return Linhas(p, nome, campos, false);
  }
};

TEST_P(CustoAnaliseClassif, TodoOEscritorio) {
  PlanoDoisRamos();
  Fixo(3, 1, QStringLiteral("10"));
  Fixo(4, 1, QStringLiteral("5"));
  Fixo(6, 1, QStringLiteral("7"));
  auto p = Rodar();
  ASSERT_TRUE(p);
  // Only analytic rows carry values here, and the titles sum their subtrees.
  EXPECT_EQ(Totais(p.get()), KDoisRamos);
  // Analytic rows: department 0 and no description; totals: Null.
  EXPECT_EQ(Totais(p.get(), {QStringLiteral("ClassifCustoEscrit"), QStringLiteral("TipoCustoEscrit"),
                             QStringLiteral("CodigoDptoEscrit"), QStringLiteral("DescrDptoEscrit")})
                .mid(0, 2),
            (QStringList{QStringLiteral("2.01|2|0|"), QStringLiteral("2|1|-|-")}));
  // Another order: no classified view.
  auto outra = Rodar({{QStringLiteral("pOrdenar"), QStringLiteral("1")}});
  // Each of the four classified datasets must stay empty for an order other than 3.
  ASSERT_TRUE(outra);
  for (const char *nome : {"cdsCustoFixoClassif", "cdsCustoDptoTotalFixo", "cdsCustoVariavelClassif",
                           "cdsCustoDptoTotalVariavel"})
    EXPECT_EQ(outra->Resultado(QString::fromLatin1(nome))->RecordCount(), 0) << nome;
}

// Totals are the subtree sums whatever the shape: an analytic entry beside
// a title of the same level, and titles without entries.
TEST_P(CustoAnaliseClassif, SomasDasSubarvores) {
  const struct {
    const char *Nome;
    std::initializer_list<TnItemPlano> Itens;
    std::initializer_list<std::pair<int, const char *>> Fixos;
    QStringList Esperado;
    // The classifications of the source rows left (sorted).
    QStringList Fonte;
  } casos[] = {
      {"analítico ao lado de um título",
       {{1, 1, "1"}, {2, 1, "1.1"}, {3, 2, "1.1.01"}, {4, 2, "1.2"}},
       {{3, "10"}, {4, "5"}},
       {QStringLiteral("1.2|5,00"), QStringLiteral("1.1.01|10,00"), QStringLiteral("1.1|10,00"),
        QStringLiteral("1|15,00")},
       {QStringLiteral("1"), QStringLiteral("1.1"), QStringLiteral("1.1.01"), QStringLiteral("1.2")}},
      {"título no meio e no fim sem lançamentos",
       {{1, 1, "1"}, {2, 1, "1.1"}, {3, 1, "1.2"}, {4, 2, "1.2.01"}, {5, 1, "3"}},
       {{4, "8"}},
       {QStringLiteral("1.2.01|8,00"), QStringLiteral("1.2|8,00"), QStringLiteral("1.1|0,00"),
        QStringLiteral("1|8,00")},
       {QStringLiteral("1"), QStringLiteral("1.1"), QStringLiteral("1.2"), QStringLiteral("1.2.01")}},
      {"plano fundo",
       {{1, 1, "1"}, {2, 1, "1.1"}, {3, 1, "1.1.1"}, {4, 2, "1.1.1.01"}},
       {{4, "4"}},
       {QStringLiteral("1.1.1.01|4,00"), QStringLiteral("1.1.1|4,00"), QStringLiteral("1.1|4,00"),
        QStringLiteral("1|4,00")},
       {QStringLiteral("1"), QStringLiteral("1.1"), QStringLiteral("1.1.1"), QStringLiteral("1.1.1.01")}},
  };
  // Runs every case twice: once with a null classification mask, bound as a typed null string, and
  // once with "9.9". The same totals and source rows are expected both times.
  for (const char *mascara : {static_cast<const char *>(nullptr), "9.9"}) {
    nDMConexao().nSQLConnection().Executar(QStringLiteral("update OPCAOSISTEMA set MASCCLASSIFCUSTOESCRIT = :m"),
                                           QVariantList{mascara ? QVariant(QString::fromLatin1(mascara))
                                                                : QVariant(QMetaType::fromType<QString>())});
    for (const auto &c : casos) {
      SCOPED_TRACE(std::string(c.Nome) + " / " + (mascara ? mascara : "sem máscara"));
      // Clears both cost tables, so each case sees only its own plan and costs.
      for (const char *t : {"CUSTOESCRITFIXO", "CUSTOESCRIT"})
        nDMConexao().nSQLConnection().Executar(QStringLiteral("delete from ") + QString::fromLatin1(t));
      // In case 2, title 1.1 has no entries and totals 0,00. Trailing title 3 appears in neither
      // the totals nor the source rows.
      Plano(c.Itens);
      for (const auto &[custo, valor] : c.Fixos)
        Fixo(custo, 1, QString::fromLatin1(valor));
      auto p = Rodar();
      ASSERT_TRUE(p);
      EXPECT_EQ(Totais(p.get()), c.Esperado);
      // A trailing title leaves the source rows; one in the middle stays.
      EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoFixoClassif"), {QStringLiteral("ClassifCustoEscrit")}),
                c.Fonte);
    }
  }
}

// Department 3 gets no costs, so it produces no totals at all.
TEST_P(CustoAnaliseClassif, PorDepartamento) {
  Departamento(2, QStringLiteral("Fiscal"), QStringLiteral("0"), -1);
  Departamento(3, QStringLiteral("Pessoal"), QStringLiteral("0"), -1);
  PlanoDoisRamos();
  Fixo(3, 1, QStringLiteral("10"));
  // Department 2 holds the 5 on 1.1.02, which splits the tree: 1.1 and 1 total 10 for Contábil and
  // 5 for Fiscal.
  Fixo(4, 2, QStringLiteral("5"));
  Fixo(6, 1, QStringLiteral("7"));
  TnRelatorioProgressoClassif relatorio;
  // pQuebraTotDpto=2 selects the per-department roll-up, and pReport hands the recording report to
  // the process.
  auto p = Rodar({{QStringLiteral("pQuebraTotDpto"), QStringLiteral("2")}, {QStringLiteral("pReport"), relatorio.Handle()}});
  ASSERT_TRUE(p);
  EXPECT_EQ(Totais(p.get(), KTotalDpto),
            (QStringList{QStringLiteral("2.01|7,00|1|Contábil"), QStringLiteral("2|7,00|1|Contábil"),
                         QStringLiteral("1.1.01|10,00|1|Contábil"), QStringLiteral("1.1|10,00|1|Contábil"),
                         QStringLiteral("1|10,00|1|Contábil"), QStringLiteral("1.1.02|5,00|2|Fiscal"),
                         QStringLiteral("1.1|5,00|2|Fiscal"), QStringLiteral("1|5,00|2|Fiscal")}));
  // Each roll-up counts its totals against the rows it walks: department
  // 1 sees the three titles and its two rows, department 2 two titles
  // (the last one passed over) and its row.
  EXPECT_TRUE(relatorio.Chamadas.contains({3, 5})) << relatorio.Chamadas.size();
  // For Fiscal, 2 titles (1.1 and 1) over 3 rows walked.
  EXPECT_TRUE(relatorio.Chamadas.contains({2, 3})) << relatorio.Chamadas.size();
}

TEST_P(CustoAnaliseClassif, LinhasDeOrigemFixas) {
  Departamento(2, QStringLiteral("Fiscal"), QStringLiteral("0"), -1);
  Departamento(3, QStringLiteral("Pessoal"), QStringLiteral("0"), -1);
  // Entry 10 spreads across departments 1 to 3 at 33.33, 33.33 and 33.34 percent.
  Plano({{1, 1, "1"}, {10, 2, "1.01"}, {11, 2, "1.02"}, {2, 1, "2"}});
  Rateio(10, 1, QStringLiteral("33.33"));
  Rateio(10, 2, QStringLiteral("33.33"));
  Rateio(10, 3, QStringLiteral("33.34"));
  // Department 0 with the spread above gives 33,33, 33,33 and 33,34 for 100. Adding the 1 booked
  // straight to department 2 makes its row 34,33, and the three rows sum 101.
  Fixo(10, 0, QStringLiteral("100"));
  Fixo(10, 2, QStringLiteral("1"));
  // A cost on a title: one row of 0 without department, beside the title's
  // own row.
  Fixo(1, 0, QStringLiteral("9"));
  // The 9 booked on title 1 shows as 0,00 and does not reach the title's total, which is 101,00,
  // the sum of the three rows of 1.01.
  auto p = Rodar();
  ASSERT_TRUE(p);
  // Title 2, trailing, has left the rows.
  EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoFixoClassif"),
                   {QStringLiteral("CodigoCustoEscrit"), QStringLiteral("TipoCustoEscrit"),
                    QStringLiteral("CodigoDptoEscrit"), QStringLiteral("ValorCusto")}),
            (QStringList{QStringLiteral("10|2|1|33,33"), QStringLiteral("10|2|2|34,33"),
                         QStringLiteral("10|2|3|33,34"), QStringLiteral("1|1|-|0,00"),
                         QStringLiteral("1|1|-|0,00")}));
  // The title appears once among the totals.
  EXPECT_EQ(Totais(p.get()),
            (QStringList{QStringLiteral("1.01|33,34"), QStringLiteral("1.01|34,33"), QStringLiteral("1.01|33,33"),
                         QStringLiteral("1|101,00")}));
}

// The variable source rows list every plan code once, with 0,00 where nothing was booked, so
// trailing title 5 stays in this view, unlike in the fixed one.
TEST_P(CustoAnaliseClassif, VisaoVariavel) {
  PlanoDoisRamos();
  Variavel(3, 3, 1, QStringLiteral("10"));
  Variavel(3, 4, 1, QStringLiteral("5"));
  Variavel(3, 6, 1, QStringLiteral("7"));
  // Not analytic in the plan: adds nothing.
  Variavel(3, 2, 1, QStringLiteral("100"));
  // Code 99 is not in the plan, and like title 2 it leaves KDoisRamos unchanged.
  Variavel(3, 99, 1, QStringLiteral("100"));
  // The break setting pQuebra must not change the variable totals or the source rows.
  for (const char *quebra : {"0", "1"}) {
    SCOPED_TRACE(quebra);
    auto p = Rodar({{QStringLiteral("pQuebra"), QString::fromLatin1(quebra)}});
    ASSERT_TRUE(p);
    EXPECT_EQ(Totais(p.get(), KTotal, QStringLiteral("cdsCustoDptoTotalVariavel")), KDoisRamos);
    EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoVariavelClassif"),
                     {QStringLiteral("CodigoCustoEscrit"), QStringLiteral("ValorCusto")}),
              (QStringList{QStringLiteral("1|0,00"), QStringLiteral("2|0,00"), QStringLiteral("3|10,00"),
                           QStringLiteral("4|5,00"), QStringLiteral("5|0,00"), QStringLiteral("6|7,00")}));
  }
}

KIV_TESTE_BANCOS(CustoAnaliseClassif);

// ---------------------------------------------------------------- as a job

class CustoAnaliseClassifJob : public TnTesteJobAdmin {
protected:
  void SetUp() override {
    TnTesteJobAdmin::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    // Seeds through a connection of its own and closes it before the test starts the job program.
    nDMConexao().Conectar(FConfig);
    Departamento(1, QStringLiteral("Contábil"), QStringLiteral("100"), -1);
    PlanoDoisRamos();
    Fixo(3, 1, QStringLiteral("10"));
    Fixo(4, 1, QStringLiteral("5"));
    Fixo(6, 1, QStringLiteral("7"));
    nDMConexao().Desconectar();
  }
};

TEST_P(CustoAnaliseClassifJob, ExportaOsTotaisNaOrdem) {
  const QString pasta = FDir.filePath(QStringLiteral("classif"));
  const TnSaidaPrograma r =
      Rodar(QStringList{QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"), KClasse} +
            nParamsJob({"pCompet=04/2025", "pQuebra=0", "pQuebraTotDpto=1", "pOrdenar=3"}) +
            QStringList{QStringLiteral("--exportar"), pasta});
  // Prints the program's output when it exits with a non-zero code.
  ASSERT_EQ(r.Codigo, 0) << nMostrarPrograma(r);
  QFile f(QDir(pasta).filePath(QStringLiteral("cdsCustoDptoTotalFixo.csv")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The CSV uses semicolons and a decimal point, leaves null department fields empty, shows 0 for
  // the department of analytic rows, and keeps the order of KDoisRamos.
  EXPECT_EQ(QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            (QStringList{QStringLiteral("CODIGOCUSTOESCRIT;DESCRCUSTOESCRIT;TIPOCUSTOESCRIT;CLASSIFCUSTOESCRIT;"
                                        "CODIGODPTOESCRIT;DESCRDPTOESCRIT;VALORCUSTO"),
                         QStringLiteral("6;Custo 6;2;2.01;0;;7.00"), QStringLiteral("5;Custo 5;1;2;;;7.00"),
                         QStringLiteral("4;Custo 4;2;1.1.02;0;;5.00"), QStringLiteral("3;Custo 3;2;1.1.01;0;;10.00"),
                         QStringLiteral("2;Custo 2;1;1.1;;;15.00"), QStringLiteral("1;Custo 1;1;1;;;15.00")}));
}

INSTANTIATE_TEST_SUITE_P(Bancos, CustoAnaliseClassifJob, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace

} // namespace test_custo_fixo_custo_variavel_classif
