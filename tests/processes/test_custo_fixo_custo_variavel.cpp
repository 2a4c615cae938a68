// "Custos Fixos Custos Variáveis" on SQLite and PostgreSQL, created by name
// and read by result name as a report does: the split of fixed and variable
// costs to departments, the entry counts, cost per entry, a month without
// costs, a second run, the hand-over of time and pages, the report's
// progress and a company selection that is not codes; the menu action and
// the run as a job with its export.
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMPowerParam_U.h"
#include "nDMRelatorio_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nHandle_U.h"
#include "nKivDPCustoFixoCustoVariavel_U.h"
#include "nModulo_U.h"
#include "nTesteBanco.h"
#include "nTesteCustoAnalise.h"
#include "nTesteDM.h"
#include "nTesteJob.h"
#include "nTesteMenu.h"
#include "npqPowerParam_U.h"
#include "nTesteImpressao.h"
#include <QDate>
#include <QDir>
#include <QFile>

// This file's names, apart from those of the other test files built with it.
namespace test_custo_fixo_custo_variavel {

namespace {

using nTesteCusto::Linhas;
// Class name under which the process is registered; the tests create it by this name, as a report
// or the job does, rather than by type.
const QString KClasse = QStringLiteral("TnKivDPCustoFixoCustoVariavel");
// First day of April 2025. It is the competence that the fixed costs and module appointments are
// stored under, and it matches the "04/2025" that Processo passes as pCompet.
const QDate KAbril(2025, 4, 1);

// Shorthand for the shared connection of the data module. The seeding and the mid-test updates go
// through it, so each run of the process reads what was written just before.
TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }

using TnProcesso = TnPtrTeste<TnKivDPCustoFixoCustoVariavel>;

// Field lists that Linhas joins with "|" for each row. Values come back with a decimal comma, as
// in "10|1|33,33". The variable sets hold TotalCusto where the fixed ones hold ValorCusto.
const QStringList KCustoDpto{QStringLiteral("CodigoCustoEscrit"), QStringLiteral("CodigoDptoEscrit"),
                             QStringLiteral("ValorCusto")};
const QStringList KCustoDptoVar{QStringLiteral("CodigoCustoEscrit"), QStringLiteral("CodigoDptoEscrit"),
                                QStringLiteral("TotalCusto")};
const QStringList KCusto{QStringLiteral("CodigoCustoEscrit"), QStringLiteral("ValorCusto")};
const QStringList KDpto{QStringLiteral("CodigoDptoEscrit"), QStringLiteral("ValorCusto")};
// Per department: the cost, the module entry count and the cost per entry. For example, department
// 1 in April has 86,66 / 40 = 2,1665, shown as 2,17.
const QStringList KConMod{QStringLiteral("CodigoDptoEscrit"), QStringLiteral("ValorCustoDpto"),
                          QStringLiteral("ValorControleModulo"), QStringLiteral("ValorLancamento")};

// The nineteen result datasets, in the order Resultados() lists them. Definicoes checks that
// order, and the empty month checks that every one of them ends up empty.
const QStringList KResultados{
    QStringLiteral("cdsCustoFixo"),          QStringLiteral("cdsDptoFixo"),
    QStringLiteral("cdsCustoVariavel"),      QStringLiteral("cdsDptoVariavel"),
    QStringLiteral("cdsCustoVariavelEmp"),   QStringLiteral("cdsCustoEscritFixo"),
    QStringLiteral("cdsCustoEscritVariavel"), QStringLiteral("cdsCustoFixoClassif"),
    QStringLiteral("cdsCustoDptoTotalFixo"), QStringLiteral("cdsCustoVariavelClassif"),
    QStringLiteral("cdsCustoDptoTotalVariavel"), QStringLiteral("cdsModulo"),
    QStringLiteral("cdsCustoDptoConModFixo"), QStringLiteral("cdsCustoDptoConModVariavel"),
    QStringLiteral("cdsCustoDptoConModVariavelEmp"), QStringLiteral("cdsCustoDptoConModFixoEmp"),
    QStringLiteral("cdsModuloEmp"),          QStringLiteral("cdsEmpresaDptoFixo"),
    QStringLiteral("cdsEmpresaDptoVariavel")};

// A report that records the progress a process reports on it.
class TnRelatorioProgresso : public TnDMRelatorio {
public:
  // Keeps every (current, total) pair in call order, so a test can compare the whole sequence of
  // progress calls.
  void CSLShowProgress(int atual, int total) override { Chamadas.append({atual, total}); }
  QList<QPair<int, int>> Chamadas;
};

// The office of the acceptance: three departments at 33,33 %, a plan of
// three costs under one title, allocations of costs 10 and 12, April's fixed
// and variable costs and module appointments.
void InserirEscritorio() {
  // Department 3 has module -1, which none of the CONTROLEMODULO rows use, so its entry count is
  // 0. Cost 11 has no CUSTOESCRITDEPART rows, so it is split by the departments' own percentages.
  // Cost 12's allocations add up to only 80 %.
  for (const char *sql : {
           "insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (3, 'ALFA')",
           "insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (4, 'BETA')",
           "insert into DEPARTAMENTOESCRIT (CODIGODPTOESCRIT, DESCRDPTOESCRIT, PERCENTUALRATEIO, CODIGOMODULO) "
           "values (1, 'Contábil', 33.33, 3)",
           "insert into DEPARTAMENTOESCRIT (CODIGODPTOESCRIT, DESCRDPTOESCRIT, PERCENTUALRATEIO, CODIGOMODULO) "
           "values (2, 'Fiscal', 33.33, 4)",
           "insert into DEPARTAMENTOESCRIT (CODIGODPTOESCRIT, DESCRDPTOESCRIT, PERCENTUALRATEIO, CODIGOMODULO) "
           "values (3, 'Pessoal', 33.33, -1)",
           "insert into CUSTOESCRIT (CODIGOCUSTOESCRIT, TIPOCUSTOESCRIT, CLASSIFCUSTOESCRIT, DESCRCUSTOESCRIT, "
           "VALORCUSTO) values (1, 1, '1', 'Custos', 0)",
           "insert into CUSTOESCRIT (CODIGOCUSTOESCRIT, TIPOCUSTOESCRIT, CLASSIFCUSTOESCRIT, DESCRCUSTOESCRIT, "
           "VALORCUSTO) values (10, 2, '1.01', 'Aluguel', 0)",
           "insert into CUSTOESCRIT (CODIGOCUSTOESCRIT, TIPOCUSTOESCRIT, CLASSIFCUSTOESCRIT, DESCRCUSTOESCRIT, "
           "VALORCUSTO) values (11, 2, '1.02', 'Energia', 0)",
           "insert into CUSTOESCRIT (CODIGOCUSTOESCRIT, TIPOCUSTOESCRIT, CLASSIFCUSTOESCRIT, DESCRCUSTOESCRIT, "
           "VALORCUSTO) values (12, 2, '1.03', 'Software', 0)",
           "insert into CUSTOESCRITDEPART (CODIGOCUSTOESCRIT, CODIGODPTOESCRIT, PERCENTUALRATEIO) values (10, 1, 33.33)",
           "insert into CUSTOESCRITDEPART (CODIGOCUSTOESCRIT, CODIGODPTOESCRIT, PERCENTUALRATEIO) values (10, 2, 33.33)",
           "insert into CUSTOESCRITDEPART (CODIGOCUSTOESCRIT, CODIGODPTOESCRIT, PERCENTUALRATEIO) values (10, 3, 33.34)",
           "insert into CUSTOESCRITDEPART (CODIGOCUSTOESCRIT, CODIGODPTOESCRIT, PERCENTUALRATEIO) values (12, 1, 50)",
           "insert into CUSTOESCRITDEPART (CODIGOCUSTOESCRIT, CODIGODPTOESCRIT, PERCENTUALRATEIO) values (12, 2, 30)",
       })
    Con().Executar(QString::fromUtf8(sql));
  // A null of int type, so the bound CODIGODPTOESCRIT is stored as SQL NULL. An entry with no
  // department is the case that gets split across departments.
  const QVariant semDpto(QMetaType::fromType<int>());
  const struct {
    int Custo, Seq;
    QVariant Dpto;
    const char *Valor;
  } fixos[] = {{10, 1, semDpto, "100.00"}, {11, 1, semDpto, "10.00"}, {11, 2, 2, "5.00"}, {12, 1, semDpto, "100.00"}};
  for (const auto &f : fixos)
    Con().Executar(QStringLiteral("insert into CUSTOESCRITFIXO (COMPETCUSTO, CODIGOCUSTOESCRIT, SEQCUSTO, "
                                  "CODIGODPTOESCRIT, VALORCUSTO) values (:c, :u, :s, :d, :v)"),
                   QVariantList{KAbril, f.Custo, f.Seq, f.Dpto, QString::fromLatin1(f.Valor)});
  // Variable entries: the month's edges count, the days around it do not.
  const struct {
    int Empresa;
    QDate Dia;
    QVariant Dpto;
    const char *Valor;
  } variaveis[] = {{3, QDate(2025, 4, 1), 1, "20.00"},
                   {4, QDate(2025, 4, 30), semDpto, "30.00"},
                   {3, QDate(2025, 3, 31), 1, "999.00"},
                   {3, QDate(2025, 5, 1), 1, "999.00"}};
  // Gives each appointment its own SEQAPONT: 1 to 4, in the order of the array.
  int seq = 0;
  for (const auto &v : variaveis)
    Con().Executar(QStringLiteral("insert into CUSTOESCRITAPONT (CODIGOEMPRESA, DATACUSTO, CODIGOCUSTOESCRIT, "
                                  "SEQAPONT, CODIGODPTOESCRIT, TOTALCUSTO) values (:e, :d, 11, :s, :p, :v)"),
                   QVariantList{v.Empresa, v.Dia, ++seq, v.Dpto, QString::fromLatin1(v.Valor)});
  // Columns are company, module, typed, imported and automatic. Module 3 (department 1) gets 20 +
  // 0 + 10 from company 3 and 10 from company 4, so 40. Module 4 (department 2) gets 5 + 5 + 5 =
  // 15. Together that is the total of 55.
  const int modulos[][5] = {{3, 3, 20, 0, 10}, {4, 3, 10, 0, 0}, {3, 4, 5, 5, 5}};
  for (const auto &m : modulos)
    Con().Executar(QStringLiteral("insert into CONTROLEMODULO (COMPETCONTROLE, CODIGOEMPRESA, CODIGOMODULO, "
                                  "QTDADEDIGIT, QTDADEIMPORT, QTDADEAUTOM) values (:c, :e, :m, :d, :i, :a)"),
                   QVariantList{KAbril, m[0], m[1], m[2], m[3], m[4]});
}

class CustoFixoCustoVariavel : public TnTesteBanco {
protected:
  // Returns true for every database this suite runs on.
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    TnTesteBanco::SetUp();
    // Stops when the base class skipped or failed the setup, so no seeding is attempted on a
    // database that isn't ready.
    if (IsSkipped() || HasFailure())
      return;
    // The current module is set before the office is seeded and before any process is created.
    DefinirModuloAtual(npmnKiv);
    InserirEscritorio();
  }
  // Builds the process with April, department mode (pQuebra 0) and pQuebraTotDpto 1, then appends
  // the test's own values. The callers here only pass aliases that are not among these defaults.
  static TnProcesso Processo(const TnValoresTeste &valores) {
    TnValoresTeste todos{{QStringLiteral("pCompet"), QStringLiteral("04/2025")},
                         {QStringLiteral("pQuebra"), QStringLiteral("0")},
                         {QStringLiteral("pQuebraTotDpto"), QStringLiteral("1")}};
    todos.append(valores);
    return nCriarProcessoTeste<TnKivDPCustoFixoCustoVariavel>(KClasse, todos);
  }
};

// The April split, traced. Cost 10 (100) follows its three allocation rows. Cost 11's 10.00 is
// split by 33,33 % per department, so 3,33, 3,33 and the remainder 3,34 for the last one;
// department 2 also gets the direct 5.00. Cost 12 gets 50,00 for department 1 and the other 50,00
// for department 2, not 30 %.
const QStringList KFixoAbril{QStringLiteral("10|1|33,33"), QStringLiteral("10|2|33,33"),
                             QStringLiteral("10|3|33,34"), QStringLiteral("11|1|3,33"),
                             QStringLiteral("11|2|8,33"),  QStringLiteral("11|3|3,34"),
                             QStringLiteral("12|1|50,00"), QStringLiteral("12|2|50,00")};

// Checks every April total against hand-summed values. Department 1 has 33,33 + 3,33 + 50 = 86,66,
// department 2 has 91,66, department 3 has 36,68, and together they make the fixed total of 215.
TEST_P(CustoFixoCustoVariavel, RateioPorDepartamento) {
  auto p = Processo({});
  ASSERT_TRUE(p);
  // Twice on one data module: the second run gives the first one's rows.
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    // ExecutarProcesso runs again on the same object, so any rows or totals left from the first
    // pass would show up here as duplicates.
    ASSERT_NO_THROW(p->ExecutarProcesso());
    EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoFixo"), KCustoDpto), KFixoAbril);
    EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoEscritFixo"), KCusto),
              (QStringList{QStringLiteral("10|100,00"), QStringLiteral("11|15,00"), QStringLiteral("12|100,00")}));
    EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsDptoFixo"), KDpto),
              (QStringList{QStringLiteral("1|86,66"), QStringLiteral("2|91,66"), QStringLiteral("3|36,68")}));
    // The total parameter is text with no decimals: 100 + 15 + 100.
    EXPECT_EQ(p->Param(QStringLiteral("pTotalCustoFixo")), QStringLiteral("215"));
    // Only the two appointments dated inside April count. Company 3's 20 goes to department 1.
    // Company 4's 30 has no department, so it is split 10/10/10, which gives department 1 a total
    // of 30.
    EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoVariavel"), KCustoDptoVar),
              (QStringList{QStringLiteral("11|1|30,00"), QStringLiteral("11|2|10,00"), QStringLiteral("11|3|10,00")}));
    EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoEscritVariavel"), KCusto), QStringList{QStringLiteral("11|50,00")});
    EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsDptoVariavel"), KDpto),
              (QStringList{QStringLiteral("1|30,00"), QStringLiteral("2|10,00"), QStringLiteral("3|10,00")}));
    EXPECT_EQ(p->Param(QStringLiteral("pTotalCustoVariavel")), QStringLiteral("50"));
    // The sum of all three entry types over both companies, 40 + 15, matching the module rows
    // seeded above.
    EXPECT_EQ(p->Param(QStringLiteral("pTotalLancamento")), QStringLiteral("55"));
    EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoDptoConModFixo"), KConMod),
              (QStringList{QStringLiteral("1|86,66|40,00|2,17"), QStringLiteral("2|91,66|15,00|6,11"),
                           QStringLiteral("3|36,68|0,00|0,00")}));
    // Variable cost per entry: 30 / 40 = 0,75 and 10 / 15 = 0,667, shown as 0,67. Department 3 has
    // no entries and gets 0,00.
    EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoDptoConModVariavel"), KConMod),
              (QStringList{QStringLiteral("1|30,00|40,00|0,75"), QStringLiteral("2|10,00|15,00|0,67"),
                           QStringLiteral("3|10,00|0,00|0,00")}));
    // Descriptions from the plan and the departments.
    EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoFixo"),
                     {QStringLiteral("CodigoDptoEscrit"), QStringLiteral("DescrDptoEscrit"),
                      QStringLiteral("CodigoCustoEscrit"), QStringLiteral("DescrCustoEscrit")},
                     false)
                  .mid(0, 2),
              (QStringList{QStringLiteral("1|Contábil|10|Aluguel"), QStringLiteral("1|Contábil|11|Energia")}));
    // Department mode leaves the company datasets empty.
    for (const char *nome : {"cdsCustoVariavelEmp", "cdsModulo", "cdsCustoDptoConModFixoEmp", "cdsModuloEmp",
                             "cdsEmpresaDptoFixo", "cdsCustoFixoClassif"})
      EXPECT_EQ(p->Resultado(QString::fromLatin1(nome))->RecordCount(), 0) << nome;
  }
  // Whatever order the two source rows of cost 11 come in.
  Con().Executar(QStringLiteral("update CUSTOESCRITFIXO set CODIGODPTOESCRIT = 3 where SEQCUSTO = 2 and "
                                "CODIGOCUSTOESCRIT = 11"));
  ASSERT_NO_THROW(p->ExecutarProcesso());
  // Rows 4 to 6 of the sorted list are cost 11's, because costs 10 and 11 each have three
  // departments.
  EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoFixo"), KCustoDpto).mid(3, 3),
            (QStringList{QStringLiteral("11|1|3,33"), QStringLiteral("11|2|3,33"), QStringLiteral("11|3|8,34")}));

  // A month with nothing recorded.
  p->npqPowerParam()->Param(QStringLiteral("pCompet"))->SetAsString(QStringLiteral("06/2025"));
  ASSERT_NO_THROW(p->ExecutarProcesso());
  // Every result has to be cleared, not just the ones that had April rows.
  for (const QString &nome : KResultados)
    EXPECT_EQ(p->Resultado(nome)->RecordCount(), 0) << nome.toStdString();
  EXPECT_EQ(p->Param(QStringLiteral("pTotalCustoFixo")), QStringLiteral("0"));
  EXPECT_EQ(p->Param(QStringLiteral("pTotalCustoVariavel")), QStringLiteral("0"));
  EXPECT_EQ(p->Param(QStringLiteral("pTotalLancamento")), QStringLiteral("0"));
}

// Each pDigitImport value picks columns of the module counts. 2 (typed) gives 30 and 5, 3
// (imported) gives 0 and 5, 1 (automatic) gives 10 and 5. An empty choice gives the same result as
// all three codes together.
TEST_P(CustoFixoCustoVariavel, LancamentosPorTipo) {
  const struct {
    const char *Listar, *Dpto1, *Dpto2, *Total;
  } casos[] = {{"", "40,00", "15,00", "55"},
               {"2", "30,00", "5,00", "35"},
               {"3", "0,00", "5,00", "5"},
               {"1", "10,00", "5,00", "15"},
               {"1;3", "10,00", "10,00", "20"},
               {"1;2;3", "40,00", "15,00", "55"}};
  // A new process for each case, so no earlier selection carries over.
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Listar);
    auto p = Processo({{QStringLiteral("pDigitImport"), QString::fromLatin1(c.Listar)}});
    ASSERT_TRUE(p);
    ASSERT_NO_THROW(p->ExecutarProcesso());
    EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoDptoConModFixo"),
                     {QStringLiteral("CodigoDptoEscrit"), QStringLiteral("ValorControleModulo")}),
              (QStringList{QStringLiteral("1|") + QString::fromLatin1(c.Dpto1),
                           QStringLiteral("2|") + QString::fromLatin1(c.Dpto2), QStringLiteral("3|0,00")}));
    EXPECT_EQ(p->Param(QStringLiteral("pTotalLancamento")), QString::fromLatin1(c.Total));
  }
}

// The split by the departments' percentages closes at the last department
// above 0 %; one with 0 % gets nothing; with none above 0 and no allocation
// rows the cost is not split.
TEST_P(CustoFixoCustoVariavel, RateioFechaNoUltimoDepartamentoAcimaDeZero) {
  // Leaves only one fixed cost of 100 with no department. Since cost 11 has no allocation rows,
  // the result depends only on the departments' percentages.
  Con().Executar(QStringLiteral("delete from CUSTOESCRITFIXO"));
  Con().Executar(QStringLiteral("insert into CUSTOESCRITFIXO (COMPETCUSTO, CODIGOCUSTOESCRIT, SEQCUSTO, "
                                "VALORCUSTO) values (:c, 11, 1, 100)"),
                 QVariantList{KAbril});
  // In the 40/40/0 case, department 1 gets 40 and department 2, the last one above 0, gets the
  // remainder of 60. In 33.33/0/33.33, department 3 gets 100 − 33,33 = 66,67.
  const struct {
    const char *P1, *P2, *P3;
    QStringList Esperado;
    const char *Total;
  } casos[] = {
      {"40", "40", "0", {QStringLiteral("11|1|40,00"), QStringLiteral("11|2|60,00")}, "100"},
      {"33.33", "0", "33.33", {QStringLiteral("11|1|33,33"), QStringLiteral("11|3|66,67")}, "100"},
      {"0", "0", "0", {}, "0"},
      {"-5", "0", "0", {}, "0"},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.P1 + std::string("/") + c.P2 + "/" + c.P3);
    // All three departments are rewritten in each case, so what a case sees does not depend on the
    // order of the cases.
    int dpto = 0;
    for (const char *pct : {c.P1, c.P2, c.P3})
      Con().Executar(QStringLiteral("update DEPARTAMENTOESCRIT set PERCENTUALRATEIO = :p where CODIGODPTOESCRIT = :d"),
                     QVariantList{QString::fromLatin1(pct), ++dpto});
    auto p = Processo({});
    ASSERT_TRUE(p);
    ASSERT_NO_THROW(p->ExecutarProcesso());
    EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoFixo"), KCustoDpto), c.Esperado);
    EXPECT_EQ(p->Param(QStringLiteral("pTotalCustoFixo")), QString::fromLatin1(c.Total));
  }
}

// Time of use and pages printed handed over only in company mode, as the
// per-company totals or the detail.
TEST_P(CustoFixoCustoVariavel, EntregaTempoEImpressoes) {
  // An activity of department 1, with one hour of use (3600) and ten printed pages for company 3,
  // both inside April.
  Con().Executar(QStringLiteral("insert into ATIVIDADE (CODIGOATIVIDADE, DESCRATIVIDADE, CODIGODPTOESCRIT) "
                                "values (7, 'Escrituração', 1)"));
  Con().Executar(QStringLiteral("insert into TEMPOUSO (DATAUSO, CODIGOUSUARIO, CODIGOEMPRESA, CODIGOATIVIDADE, "
                                "ORIGEMDADO, TEMPOUSO) values (:d, 1, 3, 7, 1, 3600)"),
                 QVariantList{QDate(2025, 4, 30)});
  Con().Executar(QStringLiteral("insert into IMPRESSAORELAT (DATAIMPRESSAO, CODIGOEMPRESA, CODIGOUSUARIO, NOMERELAT, "
                                "CODIGOTIPOFORM, CODIGOATIVIDADE, QTDEPAGINA, NUMEROVEZIMPRESSO) "
                                "values (:d, 3, 1, 'R', 1, 7, 10, 1)"),
                 QVariantList{QDate(2025, 4, 1)});
  // pQuebra stays 0 from the defaults, so this first run is in department mode even though
  // pDemonstrar asks for the detail.
  auto p = Processo({{QStringLiteral("pDemonstrar"), QStringLiteral("1")}});
  ASSERT_TRUE(p);
  ASSERT_NO_THROW(p->ExecutarProcesso());
  // Department mode leaves both handle parameters empty, and Resultado finds no set by that name.
  EXPECT_EQ(p->Param(QStringLiteral("cdsTempoUso")), QString());
  EXPECT_EQ(p->Param(QStringLiteral("cdsImpressaoRelat")), QString());
  EXPECT_EQ(p->Resultado(QStringLiteral("cdsTempoUso")), nullptr);

  // Quebra 1 gives per-company totals. Quebra 2 adds the activity and the department in each row.
  const struct {
    const char *Quebra;
    QStringList Tempo, Paginas;
  } casos[] = {
      {"1",
       {QStringLiteral("3|ALFA|3600")},
       {QStringLiteral("3|ALFA|10")}},
      {"2",
       {QStringLiteral("3|ALFA|7|Escrituração|1|Contábil|3600")},
       {QStringLiteral("3|ALFA|1|Contábil|10")}},
  };
  QString handleAnterior;
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Quebra);
    p->npqPowerParam()->Param(QStringLiteral("pQuebra"))->SetAsString(QString::fromLatin1(c.Quebra));
    ASSERT_NO_THROW(p->ExecutarProcesso());
    // The handle text in the parameter has to resolve to the same dataset that the process exposes
    // as curTempoUso and through Resultado.
    auto *tempo = nResolverHandle<TnDataSet>(p->Param(QStringLiteral("cdsTempoUso")));
    auto *paginas = nResolverHandle<TnDataSet>(p->Param(QStringLiteral("cdsImpressaoRelat")));
    ASSERT_TRUE(tempo);
    ASSERT_TRUE(paginas);
    EXPECT_EQ(tempo, p->curTempoUso());
    EXPECT_EQ(paginas, p->Resultado(QStringLiteral("cdsImpressaoRelat")));
    // Rows are read field by field in the set's own order, so the expected strings also fix the
    // column order.
    QStringList t, g;
    for (tempo->First(); !tempo->Eof(); tempo->Next()) {
      QStringList l;
      for (int i = 0; i < tempo->FieldCount(); ++i)
        l << tempo->Fields(i)->AsString();
      t << l.join(QLatin1Char('|'));
    }
    for (paginas->First(); !paginas->Eof(); paginas->Next()) {
      QStringList l;
      for (int i = 0; i < paginas->FieldCount(); ++i)
        l << paginas->Fields(i)->AsString();
      g << l.join(QLatin1Char('|'));
    }
    EXPECT_EQ(t, c.Tempo);
    EXPECT_EQ(g, c.Paginas);
    // The previous run's sets are gone with their handles.
    if (!handleAnterior.isEmpty())
      EXPECT_EQ(nResolverHandle<TnDataSet>(handleAnterior), nullptr);
    // Kept so the next pass can check that this run's sets were freed when the process ran again.
    handleAnterior = p->Param(QStringLiteral("cdsTempoUso"));
  }
  // Back to department mode: nothing handed over, the last sets freed.
  p->npqPowerParam()->Param(QStringLiteral("pQuebra"))->SetAsString(QStringLiteral("0"));
  ASSERT_NO_THROW(p->ExecutarProcesso());
  EXPECT_EQ(p->Param(QStringLiteral("cdsTempoUso")), QString());
  // The last handle from company mode no longer resolves after a run in department mode.
  EXPECT_EQ(nResolverHandle<TnDataSet>(handleAnterior), nullptr);
  EXPECT_EQ(p->Resultado(QStringLiteral("cdsImpressaoRelat")), nullptr);
  // Freed with the data module as well.
  p->npqPowerParam()->Param(QStringLiteral("pQuebra"))->SetAsString(QStringLiteral("1"));
  ASSERT_NO_THROW(p->ExecutarProcesso());
  const QString ultimo = p->Param(QStringLiteral("cdsImpressaoRelat"));
  ASSERT_TRUE(nResolverHandle<TnDataSet>(ultimo));
  // Destroying the process must also free the handed-over sets, so a handle kept outside no longer
  // resolves.
  p.reset();
  EXPECT_EQ(nResolverHandle<TnDataSet>(ultimo), nullptr);
}

TEST_P(CustoFixoCustoVariavel, ProgressoNoRelatorio) {
  TnRelatorioProgresso relatorio;
  // The report is passed by the text of its handle, as a report would pass itself.
  auto p = Processo({{QStringLiteral("pReport"), relatorio.Handle()}});
  ASSERT_TRUE(p);
  ASSERT_NO_THROW(p->ExecutarProcesso());
  // Progress reporting must not change the results.
  const QStringList esperado = Linhas(p.get(), QStringLiteral("cdsCustoFixo"), KCustoDpto);
  EXPECT_EQ(esperado, KFixoAbril);
  // Phases: the four fixed rows, the two department counts, the two
  // variable rows; each counts from 1 up to its total.
  const QList<QPair<int, int>> chamadas{{1, 4}, {2, 4}, {3, 4}, {4, 4}, {1, 2}, {2, 2}, {1, 2}, {2, 2}};
  EXPECT_EQ(relatorio.Chamadas, chamadas);
  // Not a live report's handle: the same results, no progress, no error.
  for (const char *texto : {"abc", "140737488355328", "", "-1"}) {
    SCOPED_TRACE(texto);
    // Cleared so that a call from the earlier, live report cannot make this case pass or fail.
    relatorio.Chamadas.clear();
    auto outro = Processo({{QStringLiteral("pReport"), QString::fromLatin1(texto)}});
    ASSERT_TRUE(outro);
    ASSERT_NO_THROW(outro->ExecutarProcesso());
    EXPECT_EQ(Linhas(outro.get(), QStringLiteral("cdsCustoFixo"), KCustoDpto), esperado);
    EXPECT_TRUE(relatorio.Chamadas.isEmpty());
  }
}

// After one good run, each pCodigoEmpresa text that is not a list of company codes has to be
// refused with EnParam, naming that alias.
TEST_P(CustoFixoCustoVariavel, SelecaoDeEmpresasQueNaoECodigo) {
  auto p = Processo({});
  ASSERT_TRUE(p);
  ASSERT_NO_THROW(p->ExecutarProcesso());
  for (const char *texto : {"3) or (1=1", "3;x", "9..3"}) {
    SCOPED_TRACE(texto);
    p->npqPowerParam()->Param(QStringLiteral("pCodigoEmpresa"))->SetAsString(QString::fromLatin1(texto));
    // The fixed rows are deleted first. If the process had gone on to read the database,
    // cdsCustoFixo would come back empty and the checks below would fail.
    Con().Executar(QStringLiteral("delete from CUSTOESCRITFIXO"));
    try {
      p->ExecutarProcesso();
      // Reached only if the run accepted the text without throwing.
      ADD_FAILURE() << "aceito";
    } catch (const EnParam &e) {
      EXPECT_EQ(e.Alias(), QStringLiteral("pCodigoEmpresa"));
    }
    // Refused before anything was read: the last run's rows stay.
    EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoFixo"), KCustoDpto), KFixoAbril);
    EXPECT_EQ(p->Param(QStringLiteral("pTotalCustoFixo")), QStringLiteral("215"));
  }
}

TEST_P(CustoFixoCustoVariavel, Definicoes) {
  // Created without running, so this checks the definitions a new process starts with.
  auto p = nCriarTeste<TnKivDPCustoFixoCustoVariavel>(KClasse);
  ASSERT_TRUE(p);
  TnpqPowerParam *params = p->npqPowerParam();
  EXPECT_EQ(params->Caption(), QStringLiteral("Custos Fixos Custos Variáveis"));
  // pCompet and pCodigoEmpresa share position 0. The hidden items have no caption to check and are
  // only expected to be hidden.
  const struct {
    const char *Alias, *Caption;
    int Posicao;
    bool Requerido, Oculto;
    const char *Lista;
  } itens[] = {
      {"pCompet", "Competência", 0, true, false, ""},
      {"pCodigoEmpresa", "Empresa", 0, false, false, ""},
      {"pQuebra", "Demonstrar Custo p/ Cliente", 1, true, false, "Não=0;Total=1;Departamento=2"},
      {"pQuebraTotDpto", "Total/Departamento", 2, true, false, "Total=1;Departamento=2"},
      {"pDemonstrar", "Demonstrar Impressões/Tempo", 3, false, false, "Sim=1;Não=0"},
      {"pTipo", "Tipo Relatório", 4, false, false, "Analítico=1;Sintético=2"},
      {"pDigitImport", "Listar", 5, false, false, "Automático=1;Digitados=2;Importados=3"},
      {"pComplexidade", "Complexidade", 6, false, false, "Não=1;Fechar Total Custo=2;Acrescer Total Custo=3"},
      {"pOrdenar", "Ordenar", 7, false, false, "Custo=1;Descrição=2;Classificação=3"},
      {"pReport", nullptr, 8, false, true, ""},
      {"pTotalLancamento", nullptr, 9, false, true, ""},
      {"pTotalCustoFixo", nullptr, 10, false, true, ""},
      {"pTotalCustoVariavel", nullptr, 11, false, true, ""},
      {"pTotalValorComplexidadeFixo", nullptr, 12, false, true, ""},
      {"pTotalValorComplexidadeVariavel", nullptr, 13, false, true, ""},
  };
  // Exactly the fifteen items listed below, so an item added or removed fails here.
  ASSERT_EQ(params->Count(), 15);
  for (const auto &i : itens) {
    SCOPED_TRACE(i.Alias);
    TnpqParamItem *item = params->Param(QString::fromLatin1(i.Alias));
    if (i.Caption)
      EXPECT_EQ(item->Caption(), QString::fromUtf8(i.Caption));
    EXPECT_EQ(item->Posicao(), i.Posicao);
    EXPECT_EQ(item->Requerido(), i.Requerido);
    EXPECT_EQ(item->Tipo(), i.Oculto ? ntpOculto : ntpUsuario);
    EXPECT_EQ(item->ListaValores(), QString::fromUtf8(i.Lista));
  }
  EXPECT_EQ(params->Param(QStringLiteral("pCompet"))->TipoControle(), ntcMesAno);
  EXPECT_EQ(params->Param(QStringLiteral("pDigitImport"))->TipoControle(), ntcCheckListBox);
  EXPECT_TRUE(params->Param(QStringLiteral("pCodigoEmpresa"))->MultiplaSelecao());
  // The nineteen results, in order, active and empty from creation.
  QStringList nomes;
  // Each pair is a name and its dataset. Each set has to be open with no rows before any run.
  for (const auto &r : p->Resultados()) {
    nomes << r.first;
    EXPECT_TRUE(r.second->Active()) << r.first.toStdString();
    EXPECT_EQ(r.second->RecordCount(), 0) << r.first.toStdString();
  }
  EXPECT_EQ(nomes, KResultados);
  const struct {
    const char *Nome, *Campos;
  } campos[] = {
      {"cdsCustoFixo", "CodigoCustoEscrit;DescrCustoEscrit;CodigoDptoEscrit;DescrDptoEscrit;ValorCusto"},
      {"cdsCustoVariavelEmp",
       "CodigoEmpresa;NomeEmpresa;CodigoCustoEscrit;DescrCustoEscrit;CodigoDptoEscrit;DescrDptoEscrit;TotalCusto"},
      {"cdsCustoDptoTotalFixo",
       "CodigoCustoEscrit;DescrCustoEscrit;TipoCustoEscrit;ClassifCustoEscrit;CodigoDptoEscrit;DescrDptoEscrit;"
       "ValorCusto"},
      {"cdsCustoDptoConModFixoEmp",
       "CodigoEmpresa;NomeEmpresa;CodigoDptoEscrit;DescrDptoEscrit;ValorCustoDpto;ValorControleModulo;ValorLancamento"},
      {"cdsEmpresaDptoVariavel", "CodigoEmpresa;CustoVariavelDpto;CustoVariavelDptoComplexidade;Complexidade"},
  };
  // Field names are compared in upper case, as they are in the export header.
  for (const auto &c : campos) {
    TnDataSet *ds = p->Resultado(QString::fromLatin1(c.Nome));
    QStringList f;
    for (int i = 0; i < ds->FieldCount(); ++i)
      f << ds->Fields(i)->FieldName();
    EXPECT_EQ(f.join(QLatin1Char(';')), QString::fromLatin1(c.Campos).toUpper()) << c.Nome;
  }
  // Counts segments separated by dots: two dots give 3. An empty string still gives 1.
  EXPECT_EQ(TnKivDPCustoFixoCustoVariavel::CountLevels(QStringLiteral("1.01.003")), 3);
  EXPECT_EQ(TnKivDPCustoFixoCustoVariavel::CountLevels(QString()), 1);
}

// Runs each test of the suite on every database of the test setup.
KIV_TESTE_BANCOS(CustoFixoCustoVariavel);

TEST(CustoFixoCustoVariavelMenu, AcaoDoMenu) {
  // The same action checked with two current modules. In both, it is expected under the modules
  // listed in Com and absent under npmnVug. IgnorarAbreFecha is true only in the first.
  nConferirAcaoMenu({.Classe = KClasse,
                     .Tipo = ntoProcesso,
                     .Caption = QStringLiteral("Custos Fixos Custos Variáveis"),
                     .Categoria = QStringLiteral("Processos"),
                     .Indice = 10,
                     .Separador = true,
                     .CriarMenu = false,
                     .ControlaDireito = false,
                     .Modulo = npmnQev,
                     .Com = {npmnQev, npmnKiv},
                     .Sem = {npmnVug},
                     .IgnorarAbreFecha = true});
  nConferirAcaoMenu({.Classe = KClasse,
                     .Tipo = ntoProcesso,
                     .Caption = QStringLiteral("Custos Fixos Custos Variáveis"),
                     .Categoria = QStringLiteral("Processos"),
                     .Indice = 10,
                     .Separador = true,
                     .CriarMenu = false,
                     .ControlaDireito = false,
                     .Modulo = npmnKiv,
                     .Com = {npmnKiv},
                     .Sem = {npmnVug},
                     .IgnorarAbreFecha = false});
}

// ---------------------------------------------------------------- as a job

class CustoFixoCustoVariavelJob : public TnTesteJobAdmin {
protected:
  void SetUp() override {
    TnTesteJobAdmin::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    // Seeds through a connection of its own and closes it again, so that the job program started
    // by Rodar reads the office from the database.
    nDMConexao().Conectar(FConfig);
    InserirEscritorio();
    nDMConexao().Desconectar();
  }
};

TEST_P(CustoFixoCustoVariavelJob, ExportaOsResultados) {
  const QString pasta = FDir.filePath(QStringLiteral("custos"));
  // Runs as user Admin with the same three values that Processo uses by default, and exports to a
  // folder inside the test directory.
  const TnSaidaPrograma r =
      Rodar(QStringList{QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"), KClasse} +
            nParamsJob({"pCompet=04/2025", "pQuebra=0", "pQuebraTotDpto=1"}) +
            QStringList{QStringLiteral("--exportar"), pasta});
  ASSERT_EQ(r.Codigo, 0) << nMostrarPrograma(r);
  QFile fixo(QDir(pasta).filePath(QStringLiteral("cdsCustoFixo.csv")));
  ASSERT_TRUE(fixo.open(QIODevice::ReadOnly));
  // Empty parts are dropped, so a trailing newline does not count as a row.
  QStringList linhas = QString::fromUtf8(fixo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_FALSE(linhas.isEmpty());
  EXPECT_EQ(linhas.takeFirst(),
            QStringLiteral("CODIGOCUSTOESCRIT;DESCRCUSTOESCRIT;CODIGODPTOESCRIT;DESCRDPTOESCRIT;VALORCUSTO"));
  // Only the header keeps its place. The data rows are sorted so that the export's row order does
  // not matter. Values use a decimal point, unlike Linhas.
  linhas.sort();
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("10;Aluguel;1;Contábil;33.33"), QStringLiteral("10;Aluguel;2;Fiscal;33.33"),
                                 QStringLiteral("10;Aluguel;3;Pessoal;33.34"), QStringLiteral("11;Energia;1;Contábil;3.33"),
                                 QStringLiteral("11;Energia;2;Fiscal;8.33"), QStringLiteral("11;Energia;3;Pessoal;3.34"),
                                 QStringLiteral("12;Software;1;Contábil;50.00"),
                                 QStringLiteral("12;Software;2;Fiscal;50.00")}));
  QFile parametros(QDir(pasta).filePath(QStringLiteral("parametros.csv")));
  ASSERT_TRUE(parametros.open(QIODevice::ReadOnly));
  // Each line of this file is an "alias;value" pair, so both totals have to show up as whole
  // lines.
  const QStringList p = QString::fromUtf8(parametros.readAll()).split(QLatin1Char('\n'));
  EXPECT_TRUE(p.contains(QStringLiteral("pTotalCustoFixo;215"))) << p.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(p.contains(QStringLiteral("pTotalCustoVariavel;50"))) << p.join(QLatin1Char('\n')).toStdString();
}

// Runs on SQLite and PostgreSQL, and nNomeBancoTeste gives each instance its name.
INSTANTIATE_TEST_SUITE_P(Bancos, CustoFixoCustoVariavelJob, ::testing::Values(SQLite, PostgreSQL),
                         nNomeBancoTeste);

} // namespace

} // namespace test_custo_fixo_custo_variavel
