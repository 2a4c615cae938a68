// The two monthly cost follow-up consultations over the totals the cost
// computations store: the month columns of the period, the company rows in
// amounts or hours and the "TOTAL" row, the order and the company text
// (refused before anything is loaded when it is not codes and ranges), the
// margin of profit of the second one, the fees of the end month, the
// period's edges, the print with the loaded data found by their handle,
// the menu entries, the form (tab, frozen columns, bold total, F6) and the
// export of a job; on SQLite and PostgreSQL.
#include "nAction_U.h"
#include "nCustoTempo_U.h"
#include "nDBGrid_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmPowerParam_U.h"
#include "nHandle_U.h"
#include "nKivConsultaAcompMensal_U.h"
#include "nRelatorio_U.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"
#include "nTesteJob.h"
#include "nTesteMenu.h"
#include "nTestePrevia.h"
#include "npqPowerParam_U.h"
#include "nTesteImpressao.h"

#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

// This file's names, apart from those of the other test files built with it.
namespace test_custo_acomp_mensal {

namespace {

// Class names looked up by text: TEMPO and TABELA are the two consultations, and REL_TEMPO is the
// report TEMPO offers for printing.
const QString TEMPO = QStringLiteral("TnKivDPConsultaCustoAcompMensal");
const QString TABELA = QStringLiteral("TnKivDPConsultaTabelaCustosAcompMensal");
const QString REL_TEMPO = QStringLiteral("nKivRRCustoAcompMensal");

using TnConsulta = TnPtrTeste<TnKivConsultaAcompMensal>;

// The totals of the acceptance: companies 1 "ZETA" and 2 "ALFA", November
// 2019 to February 2020.
const char *const SQL_FIXTURE[] = {
    "insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (1, 'ZETA')",
    "insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (2, 'ALFA')",
    "insert into TOTALCUSTO (CODIGOEMPRESA, DATAUSO, TEMPOUSO, CUSTOFIXO, CUSTOFIXOMARGEM) "
    "values (1, '2019-11-01', 7500, 10.00, 11.00)",
    "insert into TOTALCUSTO (CODIGOEMPRESA, DATAUSO, TEMPOUSO, CUSTOFIXO, CUSTOFIXOMARGEM) "
    "values (1, '2020-01-01', 30, 20.00, 22.00)",
    "insert into TOTALCUSTO (CODIGOEMPRESA, DATAUSO, TEMPOUSO, CUSTOFIXO, CUSTOFIXOMARGEM) "
    "values (2, '2020-02-01', 360000, 5.00, 5.50)",
};

// Each test starts from SQL_FIXTURE. ZETA (1) has totals in 11/2019 and 01/2020 and ALFA (2) only
// in 02/2020, so in 11/2019 to 02/2020 every company has a filled month and 12/2019 is empty for
// all.
class CustoAcompMensal : public TnTesteEscritorio {
protected:
  CustoAcompMensal() : TnTesteEscritorio(1) {}
  void SetUp() override {
    TnTesteEscritorio::SetUp();
    // Nothing is seeded when the base set-up was skipped or failed fatally.
    if (IsSkipped() || HasFatalFailure())
      return;
    for (const char *sql : SQL_FIXTURE)
      Con().Executar(QString::fromLatin1(sql));
  }

  // Builds the five parameters as text, the way the form holds them. An empty company text lists
  // every company. pOrdenar "0" lists ZETA (1) first and "1" lists ALFA first, as
  // OrdemEEmpresasEscolhidas shows.
  static TnValoresTeste Valores(const char *inicio, const char *fim, const char *listar, const char *empresa = "",
                                const char *ordenar = "0") {
    return {{QStringLiteral("pDataInicial"), QString::fromLatin1(inicio)},
            {QStringLiteral("pDataFinal"), QString::fromLatin1(fim)},
            {QStringLiteral("pListar"), QString::fromLatin1(listar)},
            {QStringLiteral("pCodigoEmpresa"), QString::fromLatin1(empresa)},
            {QStringLiteral("pOrdenar"), QString::fromLatin1(ordenar)}};
  }
  // The consultation created by name and run with the values.
  static TnConsulta Rodar(const QString &classe, const TnValoresTeste &valores) {
    // Runs only when the consultation was created. The caller asserts on the returned pointer, so
    // a failed creation stops the test there.
    TnConsulta c = nCriarProcessoTeste<TnKivConsultaAcompMensal>(classe, valores);
    if (c)
      c->ExecutarProcesso();
    return c;
  }
  // Runs again with other values on the same consultation.
  static void Rodar(TnKivConsultaAcompMensal *c, const TnValoresTeste &valores) {
    // Sets each value on the existing parameter object and runs again. The tests therefore keep
    // the same consultation and data set between runs, as ColunasDoPeriodoELinhasEmValores does
    // with ds.
    for (const auto &[alias, valor] : valores)
      c->npqPowerParam()->SetValues(alias, valor);
    c->ExecutarProcesso();
  }
  // Each row as the grid shows it, its cells joined by "|".
  static QStringList Linhas(TnDataSet *ds) {
    // Walks the rows from first to end and puts the cursor back on the first. A null cell shows as
    // empty text, which is why the total row reads "|TOTAL|".
    QStringList l;
    for (ds->First(); !ds->Eof(); ds->Next()) {
      QStringList c;
      for (int i = 0; i < ds->FieldCount(); ++i)
        c << ds->Fields(i)->DisplayText();
      l << c.join(QLatin1Char('|'));
    }
    ds->First();
    return l;
  }
  // Each column as "name=label", for example "112019=11/2019" for the first month.
  static QStringList Colunas(TnDataSet *ds) {
    QStringList l;
    for (int i = 0; i < ds->FieldCount(); ++i)
      l << ds->Fields(i)->FieldName() + QLatin1Char('=') + ds->Fields(i)->DisplayLabel();
    return l;
  }
  // Names only, for the checks on which columns a run built.
  static QStringList Nomes(TnDataSet *ds) {
    QStringList l;
    for (int i = 0; i < ds->FieldCount(); ++i)
      l << ds->Fields(i)->FieldName();
    return l;
  }
};

// For 11/2019 to 02/2020: one column per month, named MMyyyy and labelled MM/yyyy, then the mean,
// then the fees labelled with the end month.
const QStringList COLUNAS{"CODIGOEMPRESA=Empresa", "NOMEEMPRESA=Nome", "112019=11/2019", "122019=12/2019",
                          "012020=01/2020",        "022020=02/2020",  "MEDIA=Média",    "HONORARIOS=Hon. 02/2020"};

} // namespace

TEST_P(CustoAcompMensal, ColunasDoPeriodoELinhasEmValores) {
  // Listar "1" lists the stored cost of each month as an amount.
  TnConsulta c = Rodar(TEMPO, Valores("11/2019", "02/2020", "1"));
  ASSERT_TRUE(c);
  TnDataSet *ds = c->nClientDataSet();
  ASSERT_TRUE(ds);
  EXPECT_EQ(Colunas(ds), COLUNAS);
  // Four months: 11/2019 through 02/2020 inclusive.
  EXPECT_EQ(c->NumMeses(), 4);
  // Month, mean and fee columns are exact decimals with two places.
  for (const char *campo : {"112019", "MEDIA", "HONORARIOS"}) {
    const TnField *f = ds->FieldByName(QString::fromLatin1(campo));
    EXPECT_EQ(f->DataType(), TnTipoCampo::FMTBCD) << campo;
    EXPECT_EQ(f->Scale(), 2) << campo;
  }
  // The mean divides by all four months, empty ones included: ZETA (10+0+20+0)/4 = 7.50 and ALFA
  // 5/4 = 1.25. The total row sums each column, for example 10+0 = 10 in 11/2019 and 7.50+1.25 =
  // 8.75 for the mean.
  EXPECT_EQ(Linhas(ds), (QStringList{"1|ZETA|10,00|0,00|20,00|0,00|7,50|0,00",
                                     "2|ALFA|0,00|0,00|0,00|5,00|1,25|0,00",
                                     "|TOTAL|10,00|0,00|20,00|5,00|8,75|0,00"}));
  // The total row comes last and has no company code.
  ds->Last();
  EXPECT_TRUE(ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->IsNull());
  // Listar 2: the cost with the margin the computation stored.
  Rodar(c.get(), Valores("11/2019", "02/2020", "2"));
  // With the stored margin, ZETA's mean is (11+22)/4 = 8.25.
  EXPECT_EQ(Linhas(ds).value(0), QStringLiteral("1|ZETA|11,00|0,00|22,00|0,00|8,25|0,00"));
}

TEST_P(CustoAcompMensal, HorasEmTextoAlinhadoADireita) {
  // Listar "0" shows the stored times as hh:mm instead of amounts.
  TnConsulta c = Rodar(TEMPO, Valores("11/2019", "02/2020", "0"));
  ASSERT_TRUE(c);
  TnDataSet *ds = c->nClientDataSet();
  // Same columns as in amounts, with means taken over seconds. ZETA (7500+30)/4 = 1882.5 s shows
  // as 00:31, ALFA 360000/4 = 90000 s as 25:00, and the total (7530+360000)/4 = 91882.5 s as
  // 25:31. Hours go past 24, as 100:00 shows.
  EXPECT_EQ(Colunas(ds), COLUNAS);
  // 7500 s = 125 min; 30 s = half a minute, below one whole minute.
  EXPECT_EQ(Linhas(ds), (QStringList{"1|ZETA|02:05|00:00|00:00|00:00|00:31|0,00",
                                     "2|ALFA|00:00|00:00|00:00|100:00|25:00|0,00",
                                     "|TOTAL|02:05|00:00|00:00|100:00|25:31|0,00"}));
  // The time columns are 10-character texts, right-aligned through their field definition, while
  // the fees keep their decimal type.
  for (const char *campo : {"112019", "022020", "MEDIA"}) {
    const TnField *f = ds->FieldByName(QString::fromLatin1(campo));
    EXPECT_EQ(f->DataType(), TnTipoCampo::String) << campo;
    EXPECT_EQ(f->Size(), 10) << campo;
    ASSERT_TRUE(f->DefinicaoSeHouver()) << campo;
    EXPECT_EQ(f->DefinicaoSeHouver()->Alinhamento & Qt::AlignHorizontal_Mask, Qt::AlignRight) << campo;
  }
  EXPECT_EQ(ds->FieldByName(QStringLiteral("HONORARIOS"))->DataType(), TnTipoCampo::FMTBCD);
  // The second consultation has no hours: the choice is not on its list.
  TnConsulta t = nCriarTeste<TnKivConsultaAcompMensal>(TABELA);
  ASSERT_TRUE(t);
  // Setting "0" throws as soon as the value is set, before any run.
  EXPECT_THROW(t->npqPowerParam()->SetValues(QStringLiteral("pListar"), QStringLiteral("0")), EnErro);
}

TEST_P(CustoAcompMensal, OrdemEEmpresasEscolhidas) {
  // Each case gives the company text, the order, and the expected rows. The total row stays last
  // whatever the order and covers only the listed companies.
  const struct {
    const char *Empresa;
    const char *Ordenar;
    QStringList Linhas;
  } casos[] = {
      {"", "1", {"2|ALFA|0,00|0,00|0,00|5,00|1,25|0,00", "1|ZETA|10,00|0,00|20,00|0,00|7,50|0,00",
                 "|TOTAL|10,00|0,00|20,00|5,00|8,75|0,00"}},
      {"", "0", {"1|ZETA|10,00|0,00|20,00|0,00|7,50|0,00", "2|ALFA|0,00|0,00|0,00|5,00|1,25|0,00",
                 "|TOTAL|10,00|0,00|20,00|5,00|8,75|0,00"}},
      {"2", "0", {"2|ALFA|0,00|0,00|0,00|5,00|1,25|0,00", "|TOTAL|0,00|0,00|0,00|5,00|1,25|0,00"}},
      {"1..1;3", "1", {"1|ZETA|10,00|0,00|20,00|0,00|7,50|0,00", "|TOTAL|10,00|0,00|20,00|0,00|7,50|0,00"}},
  };
  // "1..1;3" is a range plus a single code. Company 3 has no totals, so only ZETA is listed.
  for (const auto &caso : casos) {
    SCOPED_TRACE(std::string(caso.Empresa) + " / " + caso.Ordenar);
    TnConsulta c = Rodar(TEMPO, Valores("11/2019", "02/2020", "1", caso.Empresa, caso.Ordenar));
    ASSERT_TRUE(c);
    EXPECT_EQ(Linhas(c->nClientDataSet()), caso.Linhas);
  }

  // A text that is not codes and ranges: refused on the parameter, and the
  // last run's data stay as they were.
  TnConsulta c = Rodar(TEMPO, Valores("11/2019", "02/2020", "1"));
  ASSERT_TRUE(c);
  // The loader's address and its handle are kept to show that no refused run replaced them.
  const TnCarregadorCustoTempo *antes = c->ListaDados();
  const QString handle = c->HandleDados();
  // Three texts that are not just codes, ranges and ';' separators, one of them a bad item after a
  // valid code. Each run must raise EnParam naming pCodigoEmpresa; a normal return is reported as
  // a failure.
  for (const char *texto : {"2) or (1=1", "abc", "1;x"}) {
    c->npqPowerParam()->SetValues(QStringLiteral("pCodigoEmpresa"), QString::fromLatin1(texto));
    try {
      c->ExecutarProcesso();
      ADD_FAILURE() << texto << " was accepted";
    } catch (const EnParam &e) {
      EXPECT_EQ(e.Alias(), QStringLiteral("pCodigoEmpresa")) << texto;
    }
    // Same loader, same handle, and still the three rows of the earlier run: the text is refused
    // before anything is loaded.
    EXPECT_EQ(c->ListaDados(), antes) << texto;
    EXPECT_EQ(c->HandleDados(), handle) << texto;
    EXPECT_EQ(c->nClientDataSet()->RecordCount(), 3) << texto;
  }
}

TEST_P(CustoAcompMensal, TabelaDeCustosComMargemDaEmpresa) {
  // TABELA reads TOTALCUSTOAPONT, not SQL_FIXTURE's TOTALCUSTO rows, which is why ZETA's 11/2019
  // figure of 10,00 is absent below.
  Con().Executar(QStringLiteral("insert into TOTALCUSTOAPONT (CODIGOEMPRESA, DATAUSO, TEMPOUSO, CUSTOTOTAL, "
                                "CUSTOFIXO, QTDEIMPRESSAO) values (1, '2020-02-01', 60, 100.00, 60.00, 0)"));
  // Company 2 has no configuration: no margin.
  Con().Executar(QStringLiteral("insert into TOTALCUSTOAPONT (CODIGOEMPRESA, DATAUSO, TEMPOUSO, CUSTOTOTAL, "
                                "CUSTOFIXO, QTDEIMPRESSAO) values (2, '2019-12-01', 60, 80.00, 50.00, 0)"));
  // Only company 1 gets a profit margin, 10 percent.
  Con().Executar(QStringLiteral("insert into CFGEMPRESAKIV (CODIGOEMPRESA, MARGEMLUCRO, COMPLEXIDADE) "
                                "values (1, 10.00, 1.00)"));
  // Listar 1 and 2 use the fixed cost, 3 and 4 the total cost, and the even ones add the margin.
  // ZETA goes from 60 to 66 and from 100 to 110, while ALFA keeps 50 and 80. Means divide by four
  // months, for example 66/4 = 16.50, and the total's mean is 16.50+12.50 = 29.00.
  const struct {
    const char *Listar;
    QStringList Linhas;
  } casos[] = {
      {"1", {"1|ZETA|0,00|0,00|0,00|60,00|15,00|0,00", "2|ALFA|0,00|50,00|0,00|0,00|12,50|0,00",
             "|TOTAL|0,00|50,00|0,00|60,00|27,50|0,00"}},
      {"2", {"1|ZETA|0,00|0,00|0,00|66,00|16,50|0,00", "2|ALFA|0,00|50,00|0,00|0,00|12,50|0,00",
             "|TOTAL|0,00|50,00|0,00|66,00|29,00|0,00"}},
      {"3", {"1|ZETA|0,00|0,00|0,00|100,00|25,00|0,00", "2|ALFA|0,00|80,00|0,00|0,00|20,00|0,00",
             "|TOTAL|0,00|80,00|0,00|100,00|45,00|0,00"}},
      {"4", {"1|ZETA|0,00|0,00|0,00|110,00|27,50|0,00", "2|ALFA|0,00|80,00|0,00|0,00|20,00|0,00",
             "|TOTAL|0,00|80,00|0,00|110,00|47,50|0,00"}},
  };
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Listar);
    TnConsulta c = Rodar(TABELA, Valores("11/2019", "02/2020", caso.Listar));
    ASSERT_TRUE(c);
    EXPECT_EQ(Colunas(c->nClientDataSet()), COLUNAS);
    EXPECT_EQ(Linhas(c->nClientDataSet()), caso.Linhas);
  }
}

TEST_P(CustoAcompMensal, HonorariosDoMesFinal) {
  // Fees reach a company through its financial person: 10 belongs to company 1 and 30 to company
  // 3.
  Con().Executar(QStringLiteral("insert into PESSOAFINANCEIRO (CODIGOPESSOAFIN, CODIGOEMPRESA) values (10, 1)"));
  Con().Executar(QStringLiteral("insert into PESSOAFINANCEIRO (CODIGOPESSOAFIN, CODIGOEMPRESA) values (30, 3)"));
  // Writes one service note of office 1, series A, with its client, issue moment and net value.
  auto nota = [](int numero, int cliente, const QDateTime &emissao, double valor) {
    Con().Executar(QStringLiteral("insert into SERVICONOTA (CODIGOESCRIT, SERIENS, NUMERONS, CODIGOCLIENTE, "
                                  "DATAEMISSAONS, VALORLIQUIDO) values (1, 'A', :n, :c, :d, :v)"),
                   QVariantList{numero, cliente, emissao, valor});
  };
  // Only the end month's notes count: the 1500.00 of 02/2020 is listed, the 999.00 of 01/2020 is
  // not.
  nota(1, 10, QDateTime(QDate(2020, 2, 10), QTime(10, 0)), 1500.00);
  nota(2, 10, QDateTime(QDate(2020, 1, 15), QTime(9, 0)), 999.00);
  // A client of company 3, which has no totals: not listed, not in the total.
  nota(3, 30, QDateTime(QDate(2020, 2, 12), QTime(8, 0)), 100.00);
  TnConsulta c = Rodar(TEMPO, Valores("11/2019", "02/2020", "1"));
  ASSERT_TRUE(c);
  QStringList linhas = Linhas(c->nClientDataSet());
  ASSERT_EQ(linhas.size(), 3);
  EXPECT_EQ(linhas[0], QStringLiteral("1|ZETA|10,00|0,00|20,00|0,00|7,50|1.500,00"));
  // ALFA has no financial person, so its fees are zero.
  EXPECT_TRUE(linhas[1].endsWith(QStringLiteral("|0,00"))) << linhas[1].toStdString();
  // The total's fees are ZETA's 1500.00 alone; company 3's note is left out along with its
  // company.
  EXPECT_EQ(linhas[2], QStringLiteral("|TOTAL|10,00|0,00|20,00|5,00|8,75|1.500,00"));

  // The month's edges: its last second counts, the next month's first does not.
  nota(4, 10, QDateTime(QDate(2020, 2, 29), QTime(23, 59, 59)), 0.50);
  nota(5, 10, QDateTime(QDate(2020, 3, 1), QTime(0, 0)), 777.00);
  // The month's own first second counts too.
  nota(6, 10, QDateTime(QDate(2020, 2, 1), QTime(0, 0)), 0.25);
  Rodar(c.get(), Valores("11/2019", "02/2020", "1"));
  linhas = Linhas(c->nClientDataSet());
  // 1500.00 + 0.50 + 0.25 = 1500.75; the 777.00 of March is not in it.
  EXPECT_TRUE(linhas.value(0).endsWith(QStringLiteral("|1.500,75"))) << linhas.value(0).toStdString();
  EXPECT_TRUE(linhas.value(2).endsWith(QStringLiteral("|1.500,75"))) << linhas.value(2).toStdString();
}

TEST_P(CustoAcompMensal, PeriodosVazioInvertidoDeUmMesERepetido) {
  // No company in the period: no rows, no total row.
  TnConsulta c = Rodar(TEMPO, Valores("01/2021", "02/2021", "1"));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->nClientDataSet()->RecordCount(), 0);
  // The columns are still built from the period, so the empty grid keeps its 01/2021 and 02/2021
  // headers.
  EXPECT_EQ(Nomes(c->nClientDataSet()),
            (QStringList{"CODIGOEMPRESA", "NOMEEMPRESA", "012021", "022021", "MEDIA", "HONORARIOS"}));

  // The start after the end: a plain refusal, nothing loaded.
  TnConsulta invertido = nCriarProcessoTeste<TnKivConsultaAcompMensal>(TEMPO, Valores("03/2020", "02/2020", "1"));
  ASSERT_TRUE(invertido);
  try {
    invertido->ExecutarProcesso();
    ADD_FAILURE() << "start after end was accepted";
  } catch (const EnErro &e) {
    // The refusal is an EnErro that is not an EnParam, so it is not tied to a single parameter.
    EXPECT_EQ(dynamic_cast<const EnParam *>(&e), nullptr);
    EXPECT_EQ(e.Mensagem(), QStringLiteral("Data inicial não pode ser maior que a data final. Verifique!"));
  }
  // Nothing was loaded: the loader is still null.
  EXPECT_EQ(invertido->ListaDados(), nullptr);

  // One month: one column; then a run with another period leaves none of
  // the earlier columns.
  Rodar(c.get(), Valores("11/2019", "02/2020", "1"));
  // 2 key columns, 4 months, the mean and the fees.
  EXPECT_EQ(c->nClientDataSet()->FieldCount(), 8);
  // Dates with days are widened to whole months. 15/02/2020 to 20/02/2020 becomes 01/02/2020 00:00
  // to a moment on 29/02/2020, one month.
  Rodar(c.get(), Valores("15/02/2020", "20/02/2020", "1"));
  EXPECT_EQ(c->NumMeses(), 1);
  EXPECT_EQ(c->DataInicial(), QDate(2020, 2, 1).startOfDay());
  EXPECT_EQ(c->DataFinal().date(), QDate(2020, 2, 29));
  // Only one month column is left; the 11/2019 to 01/2020 columns are gone.
  EXPECT_EQ(Nomes(c->nClientDataSet()),
            (QStringList{"CODIGOEMPRESA", "NOMEEMPRESA", "022020", "MEDIA", "HONORARIOS"}));
  // ZETA has nothing in 02/2020 and is not listed. ALFA's mean over one month is 5.00.
  EXPECT_EQ(Linhas(c->nClientDataSet()),
            (QStringList{"2|ALFA|5,00|5,00|0,00", "|TOTAL|5,00|5,00|0,00"}));
}

TEST_P(CustoAcompMensal, ImpressaoComOsDadosCarregados) {
  // Before any run the report gets no data.
  TnConsulta c = nCriarProcessoTeste<TnKivConsultaAcompMensal>(TEMPO, Valores("11/2019", "29/02/2020", "1"));
  ASSERT_TRUE(c);
  // TEMPO offers one report, printed from the pairs the consultation builds.
  EXPECT_EQ(c->PegarRelatorios(), QStringList{REL_TEMPO});
  // Before any run the last pair, pDados, carries an empty handle, and a report built from it
  // prints only the empty notice.
  EXPECT_EQ(c->ParesRelatorio().last(), (QPair<QString, QString>{"pDados", ""}));
  std::unique_ptr<TnRelatorio> vazio = nMontarRelatorio(REL_TEMPO, TnOpcoesRelatorio{}, c->ParesRelatorio());
  ASSERT_TRUE(vazio);
  EXPECT_TRUE(vazio->Pagina(0).Texto().contains(QStringLiteral("\nSem dados para imprimir.\n")))
      << vazio->Pagina(0).Texto().toStdString();

  c->ExecutarProcesso();
  // After the run: the fixed ReportCst pair, then the five parameters with month dates made full
  // ("11/2019" becomes "01/11/2019"), then pDados last.
  const QList<QPair<QString, QString>> pares = c->ParesRelatorio();
  ASSERT_EQ(pares.size(), 7);
  const QList<QPair<QString, QString>> esperados{{"ReportCst", "1"},      {"pDataInicial", "01/11/2019"},
                                                 {"pDataFinal", "29/02/2020"}, {"pListar", "1"},
                                                 {"pCodigoEmpresa", ""},  {"pOrdenar", "0"}};
  EXPECT_EQ(pares.mid(0, 6), esperados);
  EXPECT_EQ(pares[6].first, QStringLiteral("pDados"));
  // The handle is the text the report uses to find the loaded data. It resolves to the same loader
  // the consultation holds.
  const QString handle = pares[6].second;
  EXPECT_FALSE(handle.isEmpty());
  EXPECT_EQ(nResolverHandle<TnCarregadorCustoTempo>(handle), c->ListaDados());

  // The report prints the grid's rows under the period.
  std::unique_ptr<TnRelatorio> rel = nMontarRelatorio(REL_TEMPO, TnOpcoesRelatorio{}, pares);
  ASSERT_TRUE(rel);
  const QString texto = rel->Pagina(0).Texto();
  // The title names the period in months, and the rows carry the grid's display texts separated by
  // tabs.
  EXPECT_TRUE(texto.startsWith(
      QStringLiteral("Análise Custos Tempo - Acompanhamento Mensal - Período: 11/2019 a 02/2020\n")))
      << texto.toStdString();
  for (const char *linha : {"Empresa\tNome\t11/2019\t12/2019\t01/2020\t02/2020\tMédia\tHon. 02/2020",
                            "1\tZETA\t10,00\t0,00\t20,00\t0,00\t7,50\t0,00",
                            "2\tALFA\t0,00\t0,00\t0,00\t5,00\t1,25\t0,00",
                            "TOTAL\t10,00\t0,00\t20,00\t5,00\t8,75\t0,00"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(linha))) << linha << "\n" << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("Sem dados"))) << texto.toStdString();
  // And the PDF.
  QTemporaryDir dir;
  TnOpcoesRelatorio pdf;
  pdf.ArquivoPdf = dir.filePath(QStringLiteral("custos.pdf"));
  EXPECT_EQ(ShowReport(REL_TEMPO, pdf, pares), 1);
  QFile arquivo(pdf.ArquivoPdf);
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  EXPECT_TRUE(arquivo.read(5) == "%PDF-");

  // The twin's report, with its own title.
  TnConsulta t = Rodar(TABELA, Valores("11/2019", "02/2020", "1"));
  ASSERT_TRUE(t);
  rel = nMontarRelatorio(QStringLiteral("nKivRRTabelaCustosAcompMensal"), TnOpcoesRelatorio{}, t->ParesRelatorio());
  ASSERT_TRUE(rel);
  EXPECT_TRUE(rel->Pagina(0).Texto().startsWith(
      QStringLiteral("Demonstrativo de Custos - Acompanhamento Mensal - Período: 11/2019 a 02/2020\n")));

  // A new run replaces the data and their handle; the consultation's end
  // forgets them.
  Rodar(c.get(), Valores("01/2020", "02/2020", "1"));
  EXPECT_EQ(nResolverHandle<TnCarregadorCustoTempo>(handle), nullptr);
  const QString novo = c->HandleDados();
  EXPECT_NE(novo, handle);
  EXPECT_EQ(nResolverHandle<TnCarregadorCustoTempo>(novo), c->ListaDados());
  c.reset();
  EXPECT_EQ(nResolverHandle<TnCarregadorCustoTempo>(novo), nullptr);
  rel = nMontarRelatorio(REL_TEMPO, TnOpcoesRelatorio{}, {{QStringLiteral("pDados"), novo}});
  ASSERT_TRUE(rel);
  EXPECT_TRUE(rel->Pagina(0).Texto().contains(QStringLiteral("Sem dados para imprimir.")));
}

TEST_P(CustoAcompMensal, FormularioDoMenu) {
  // One row per company for TABELA's source, so both consultations list ZETA, ALFA and the total:
  // three rows.
  Con().Executar(QStringLiteral("insert into TOTALCUSTOAPONT (CODIGOEMPRESA, DATAUSO, TEMPOUSO, CUSTOTOTAL, "
                                "CUSTOFIXO, QTDEIMPRESSAO) values (1, '2019-11-01', 60, 100.00, 60.00, 0)"));
  Con().Executar(QStringLiteral("insert into TOTALCUSTOAPONT (CODIGOEMPRESA, DATAUSO, TEMPOUSO, CUSTOTOTAL, "
                                "CUSTOFIXO, QTDEIMPRESSAO) values (2, '2020-02-01', 60, 100.00, 60.00, 0)"));
  for (const QString &classe : {TEMPO, TABELA}) {
    SCOPED_TRACE(classe.toStdString());
    // Each class opens into its own form class, with the consultation as the form's data module.
    TnPtrForm<TnFrmPowerParam> form = nAbrirFormTeste<TnFrmPowerParam>(classe);
    ASSERT_TRUE(form);
    const QString formClasse = classe == TEMPO ? QStringLiteral("TnFrmConsultaCustoAcompMensal")
                                               : QStringLiteral("TnFrmConsultaTabelaCustosAcompMensal");
    EXPECT_EQ(QString::fromLatin1(form->metaObject()->className()), formClasse);
    auto *c = qobject_cast<TnKivConsultaAcompMensal *>(form->DM());
    ASSERT_TRUE(c);
    ASSERT_TRUE(form->Abas());
    // Two tabs: the second, "Demonstrativo", holds the grid, and the first is where the messages
    // show.
    ASSERT_EQ(form->Abas()->count(), 2);
    EXPECT_EQ(form->Abas()->tabText(1), QStringLiteral("Demonstrativo"));
    TnDBGrid *grid = c->FDBGridEH();
    ASSERT_TRUE(grid);
    // The code and name columns stay frozen while the month columns scroll.
    EXPECT_EQ(grid->FrozenCols(), 2);
    EXPECT_EQ(grid->CorLinhaAlternada(), QColor(0xDD, 0xDD, 0xDD));
    EXPECT_EQ(grid->toolTip(), QStringLiteral("Consulta Custos"));
    TnAction *imprimir = form->FindAction(QStringLiteral("actRelatorioCustoTempo"));
    ASSERT_TRUE(imprimir);
    EXPECT_EQ(imprimir->text(), QStringLiteral("Imprimir Dados da Consulta"));
    EXPECT_EQ(imprimir->ImageIndex(), 50);
    EXPECT_EQ(imprimir->shortcut(), QKeySequence(Qt::Key_F6));
    // No change is pending before the first run.
    EXPECT_FALSE(c->TemAlteracao());

    // Values are set on the consultation's parameter object, then Executar runs it through the
    // form.
    for (const auto &[alias, valor] : Valores("11/2019", "02/2020", "1"))
      c->npqPowerParam()->SetValues(alias, valor);
    ASSERT_TRUE(form->Executar());
    ASSERT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Texto(2, 1), QStringLiteral("TOTAL"));
    // Bold marks the total row in every column and no other row.
    for (int coluna = 0; coluna < grid->ColunaCount(); ++coluna) {
      EXPECT_FALSE(grid->EstiloCelula(0, coluna).Negrito) << coluna;
      EXPECT_TRUE(grid->EstiloCelula(2, coluna).Negrito) << coluna;
    }
    // Row 1, the second row, gets the alternate colour set on the grid.
    EXPECT_EQ(grid->EstiloCelula(1, 2).Fundo, QColor(0xDD, 0xDD, 0xDD));

    // F6: the report previewed with the period in its title.
    TnFecharPrevia previa;
    imprimir->trigger();
    const QString titulo = previa.Titulo();
    EXPECT_TRUE(titulo.endsWith(QStringLiteral(" - Período: 11/2019 a 02/2020"))) << titulo.toStdString();

    // A period with nothing computed: the empty grid says which process
    // fills it; one with figures says nothing.
    const auto avisos = [&] {
      QStringList textos;
      for (QTreeWidget *view : form->ViewsMensagem())
        for (int i = 0; view->isVisibleTo(form.get()) && i < view->topLevelItemCount(); ++i)
          textos << view->topLevelItem(i)->text(0);
      return textos;
    };
    // With figures in the period, no notice is shown.
    EXPECT_TRUE(avisos().isEmpty()) << avisos().join(u'\n').toStdString();
    for (const auto &[alias, valor] : Valores("01/2021", "02/2021", "1"))
      c->npqPowerParam()->SetValues(alias, valor);
    ASSERT_TRUE(form->Executar());
    EXPECT_EQ(grid->RowCount(), 0);
    // An empty result switches to the first tab, where the notice is visible.
    EXPECT_EQ(form->Abas()->currentIndex(), 0) << "as mensagens à vista";
    // The notice names the process that computes each consultation's figures.
    const QString processo = classe == TEMPO ? QStringLiteral("Apurar Custos por Tempo")
                                             : QStringLiteral("Apurar Custos por Apontamentos Módulos");
    EXPECT_EQ(avisos(), QStringList{QStringLiteral("Nenhum custo apurado de 01/2021 a 02/2021 para as empresas "
                                                   "escolhidas. Os valores vêm do processo \"%1\" (Movimentos > "
                                                   "Custos e Produtividade): execute-o para o período.")
                                        .arg(processo)});
  }
}

TEST_P(CustoAcompMensal, EntradasDoMenu) {
  // Both consultations are processes under "30 Consultas" with image 100, ordered 20 then 30.
  nConferirAcaoMenu({.Classe = TEMPO,
                     .Tipo = ntoProcesso,
                     .Caption = QStringLiteral("Análise Custos Tempo - Acompanhamento Mensal"),
                     .Categoria = QStringLiteral("30 Consultas"),
                     .Indice = 20,
                     .Imagem = 100});
  nConferirAcaoMenu({.Classe = TABELA,
                     .Tipo = ntoProcesso,
                     .Caption = QStringLiteral("Demonstrativo de Custos - Acompanhamento Mensal"),
                     .Categoria = QStringLiteral("30 Consultas"),
                     .Indice = 30,
                     .Imagem = 100});
}

KIV_TESTE_BANCOS(CustoAcompMensal);

// ---------------------------------------------------------------- as a job

namespace {

// Runs TEMPO as an external job against a database the job prepares itself, then seeds it with
// SQL_FIXTURE.
class CustoAcompMensalJob : public TnTesteJob {
protected:
  void SetUp() override {
    TnTesteJob::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    // --inicializar prepares the database as user Admin; a non-zero exit stops the test with the
    // job's error text.
    const TnSaidaJob ini =
        nRodarJob(Com({QStringLiteral("--inicializar"), QStringLiteral("--usuario"), QStringLiteral("Admin")}));
    ASSERT_EQ(ini.Codigo, 0) << ini.Erro.toStdString();
    for (const char *sql : SQL_FIXTURE)
      Escrever(QString::fromLatin1(sql));
  }
  // Every run is as user Admin executing TEMPO. Each "alias=value" text is turned into parameters
  // by nParamsJob, and any extra arguments come last.
  TnSaidaJob Rodar(std::initializer_list<const char *> pares, const QStringList &mais = {}) const {
    return nRodarJob(
        Com(QStringList{QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"), TEMPO} +
            nParamsJob(pares) + mais));
  }
  TnSenhaJob FSenha{"senha-do-job"};
};

} // namespace

TEST_P(CustoAcompMensalJob, ExportaODemonstrativo) {
  QTemporaryDir pasta;
  // Hours ("0") ordered by name ("1"). An end date of 01/02/2020 keeps 02/2020 as the last month.
  const TnSaidaJob ok = Rodar({"pDataInicial=01/11/2019", "pDataFinal=01/02/2020", "pListar=0", "pOrdenar=1"},
                              {QStringLiteral("--exportar"), pasta.path()});
  ASSERT_EQ(ok.Codigo, 0) << ok.Erro.toStdString() << ok.Saida.toStdString();
  QFile csv(pasta.filePath(QStringLiteral("Demonstrativo.csv")));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  // Empty lines are dropped, so a trailing newline does not count as a row.
  const QStringList linhas = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // A header and three rows: ALFA, ZETA and the total.
  ASSERT_EQ(linhas.size(), 4) << linhas.join(QLatin1Char('\n')).toStdString();
  // The header holds the field names, not the labels shown in the grid.
  EXPECT_EQ(linhas[0], QStringLiteral("CODIGOEMPRESA;NOMEEMPRESA;112019;122019;012020;022020;MEDIA;HONORARIOS"));
  // Cells are separated by ';'. Times keep the grid's hh:mm form, while the fees are written 0.00
  // with a dot, not the grid's 0,00.
  EXPECT_EQ(linhas[1], QStringLiteral("2;ALFA;00:00;00:00;00:00;100:00;25:00;0.00"));
  EXPECT_EQ(linhas[2], QStringLiteral("1;ZETA;02:05;00:00;00:00;00:00;00:31;0.00"));
  // The total row's empty code makes the line start with ';'.
  EXPECT_EQ(linhas[3], QStringLiteral(";TOTAL;02:05;00:00;00:00;100:00;25:31;0.00"));

  // A company text that is not codes and ranges makes the job exit with code 1; the form refuses
  // the same text in OrdemEEmpresasEscolhidas.
  const TnSaidaJob recusado = Rodar(
      {"pDataInicial=01/11/2019", "pDataFinal=01/02/2020", "pListar=1", "pOrdenar=0", "pCodigoEmpresa=2) or (1=1"});
  EXPECT_EQ(recusado.Codigo, 1) << recusado.Erro.toStdString();
}

// The job cases run once on SQLite and once on PostgreSQL, named by nNomeBancoTeste.
INSTANTIATE_TEST_SUITE_P(Bancos, CustoAcompMensalJob, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_custo_acomp_mensal
