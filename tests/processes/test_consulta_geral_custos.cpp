// The general query's "Custos" page on SQLite and PostgreSQL: the month
// columns of a period, the seven indicators of company 12 with their
// details (costs, pages and time per user, fiscal kinds, accounting entries,
// active employees), averages over every month, rows of a month on any day
// and two rows of one month, the period's first and last day, a company
// without data, refusals with nothing loaded and no progress left, a
// failing statement; on its form the detail panel titled per indicator and
// the columns of a new period; the menu action and the run as a job.
#include "nConexaoBD_U.h"
#include "nDBGrid_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFraProgresso_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmPowerParam_U.h"
#include "nKivDPConsultaGeralCustos_U.h"
#include "nModulo_U.h"
#include "nTesteBanco.h"
#include "nTesteConsultaGeral.h"
#include "nTesteDM.h"
#include "nTesteJob.h"
#include "nTesteMenu.h"
#include "npqPowerParam_U.h"
#include "nTesteImpressao.h"
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTest>

// This file's names, apart from those of the other test files built with it.
namespace test_consulta_geral_custos {

namespace {

using TnPagina = TnKivDPConsultaGeralCustos;
// The class name serves every entry point here: the process created in SetUp, the registered class
// the menu test looks up, the page opened on a form and the class passed to the job's --executar.
const QString KClasse = QStringLiteral("TnKivDPConsultaGeralCustos");

// The year defaults to 2026 so the fixture reads as day and month; the QDate is bound to the :d
// and :a placeholders in the order given.
QVariant Dia(int dia, int mes, int ano = 2026) { return QDate(ano, mes, dia); }

// Company 12 from January to March 2026 (company 13's rows must not show).
const QList<QPair<const char *, QVariantList>> &Fixture() {
  // A function-local static, so the database tests and the job fixture write the same rows.
  // Company 13 has cost, pages and a fiscal entry in the same months; any of them showing would
  // change the totals the tests expect for company 12.
  static const QList<QPair<const char *, QVariantList>> f{
      {"insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO) values (3, 'Maria')", {}},
      {"insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO) values (5, :n)", {QStringLiteral("João")}},
      {"insert into TOTALCUSTO (CODIGOEMPRESA, DATAUSO, CUSTOFIXO) values (12, :d, 1500)", {Dia(1, 1)}},
      {"insert into TOTALCUSTO (CODIGOEMPRESA, DATAUSO, CUSTOFIXO) values (12, :d, 300)", {Dia(1, 3)}},
      {"insert into TOTALCUSTO (CODIGOEMPRESA, DATAUSO, CUSTOFIXO) values (13, :d, 777)", {Dia(1, 2)}},
      {"insert into TOTALCUSTOAPONT (CODIGOEMPRESA, DATAUSO, CUSTOFIXO, QTDEIMPRESSAO, TEMPOUSO) "
       "values (12, :d, 900, 10, 5400)",
       {Dia(1, 1)}},
      {"insert into TOTALCUSTOAPONT (CODIGOEMPRESA, DATAUSO, CUSTOFIXO, QTDEIMPRESSAO, TEMPOUSO) "
       "values (12, :d, 0, 5, 0)",
       {Dia(1, 3)}},
      {"insert into IMPRESSAORELAT (DATAIMPRESSAO, CODIGOEMPRESA, CODIGOUSUARIO, NOMERELAT, CODIGOTIPOFORM, "
       "CODIGOATIVIDADE, QTDEPAGINA, NUMEROVEZIMPRESSO) values (:d, 12, 3, 'R1', 1, 1, 4, 1)",
       {Dia(1, 1)}},
      {"insert into IMPRESSAORELAT (DATAIMPRESSAO, CODIGOEMPRESA, CODIGOUSUARIO, NOMERELAT, CODIGOTIPOFORM, "
       "CODIGOATIVIDADE, QTDEPAGINA, NUMEROVEZIMPRESSO) values (:d, 12, 3, 'R1', 1, 1, 6, 2)",
       {Dia(1, 2)}},
      {"insert into IMPRESSAORELAT (DATAIMPRESSAO, CODIGOEMPRESA, CODIGOUSUARIO, NOMERELAT, CODIGOTIPOFORM, "
       "CODIGOATIVIDADE, QTDEPAGINA, NUMEROVEZIMPRESSO) values (:d, 12, 5, 'R2', 1, 1, 2, 1)",
       {Dia(1, 2)}},
      {"insert into IMPRESSAORELAT (DATAIMPRESSAO, CODIGOEMPRESA, CODIGOUSUARIO, NOMERELAT, CODIGOTIPOFORM, "
       "CODIGOATIVIDADE, QTDEPAGINA, NUMEROVEZIMPRESSO) values (:d, 13, 5, 'R2', 1, 1, 50, 1)",
       {Dia(1, 2)}},
      {"insert into TEMPOUSO (DATAUSO, CODIGOUSUARIO, CODIGOEMPRESA, CODIGOATIVIDADE, ORIGEMDADO, TEMPOUSO) "
       "values (:d, 3, 12, 1, 1, 90)",
       {Dia(1, 1)}},
      {"insert into DUPLICATAENTPARCELA (CODIGOEMPRESA, CHAVEDUPLICATAENT, DATALCTOFIS, VALORPARCELA) "
       "values (12, 1, :d, 100)",
       {Dia(1, 1)}},
      {"insert into DUPLICATAENTPARCELA (CODIGOEMPRESA, CHAVEDUPLICATAENT, DATALCTOFIS, VALORPARCELA) "
       "values (12, 2, :d, 50)",
       {Dia(1, 1)}},
      {"insert into LCTOFISENT (CODIGOEMPRESA, CHAVELCTOFISENT, DATALCTOFIS, VALORCONTABIL) values (12, 1, :d, 10)",
       {Dia(1, 1)}},
      {"insert into LCTOFISENT (CODIGOEMPRESA, CHAVELCTOFISENT, DATALCTOFIS, VALORCONTABIL) values (13, 1, :d, 10)",
       {Dia(1, 1)}},
      {"insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, DATALCTOCTB) values (12, 1, :d)", {Dia(1, 2)}},
      {"insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, DATALCTOCTB) values (12, 2, :d)", {Dia(1, 2)}},
      {"insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, DATALCTOCTB) values (12, 3, :d)", {Dia(1, 2)}},
      {"insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, DATALCTOCTB) values (12, 4, :d)", {Dia(1, 2)}},
      {"insert into FUNCIONARIO (CODIGOEMPRESA, CODIGOFUNC, DATAADM, DATADEM) values (12, 1, :a, :d)",
       {Dia(10, 2), Dia(5, 3)}},
      {"insert into FUNCIONARIO (CODIGOEMPRESA, CODIGOFUNC, DATAADM) values (12, 2, :a)", {Dia(1, 1, 2020)}},
  };
  // Each pair is a statement and its bound values, written in list order by SetUp.
  return f;
}

// Field names of the indicator data set for the default period: the type number, its name, one
// MMYYYY column per month and the average.
const QStringList KIndicador{QStringLiteral("TIPOINFO"), QStringLiteral("INFO"), QStringLiteral("012026"),
                             QStringLiteral("022026"), QStringLiteral("032026"), QStringLiteral("MEDIA")};
// The detail set has one label column, named USUARIO whatever the indicator, then the same month
// and average columns.
const QStringList KDetalhe{QStringLiteral("USUARIO"), QStringLiteral("012026"), QStringLiteral("022026"),
                           QStringLiteral("032026"), QStringLiteral("MEDIA")};

// The labels of the visible fields.
QStringList Rotulos(TnDataSet *ds) {
  // Hidden fields are skipped, so the expected lists hold only what a grid would show.
  QStringList s;
  for (int i = 0; i < ds->FieldCount(); ++i)
    if (ds->Fields(i)->Visible())
      s << ds->Fields(i)->DisplayLabel();
  return s;
}

// Each test gets a fresh database of the instantiated kind with the fixture already written and a
// new Custos process in P; if the base SetUp skipped or failed, nothing is written and P stays
// empty.
class ConsultaGeralCustos : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    // Rows go in before the process is created, so nothing is loaded ahead of the data.
    for (const auto &[sql, valores] : Fixture())
      Escrever(sql, valores);
    P = nCriarProcessoTeste<TnPagina>(KClasse);
    ASSERT_TRUE(P);
  }
  // Executes one statement on the test connection; used for the extra rows of a test and to drop a
  // table.
  static void Escrever(const char *sql, const QVariantList &valores = {}) {
    nDMConexao().nSQLConnection().Executar(QString::fromUtf8(sql), valores);
  }
  // Sets the three parameters as text, as a user would type them, then runs the process. The
  // defaults, 15/01 to 10/03/2026, cut into January and March so the tests show that whole months
  // count: the rows of 01/01 and 01/03 are in.
  void Rodar(const char *codigo, const char *inicial = "15/01/2026", const char *final = "10/03/2026") {
    TnpqPowerParam *p = P->npqPowerParam();
    p->Param(QStringLiteral("pCodigoEmpresa"))->SetAsString(QString::fromLatin1(codigo));
    p->Param(QStringLiteral("pDataInicial"))->SetAsString(QString::fromLatin1(inicial));
    p->Param(QStringLiteral("pDataFinal"))->SetAsString(QString::fromLatin1(final));
    P->ExecutarProcesso();
  }
  // One row per indicator, the fields joined by "|" in the order of KIndicador, values formatted
  // as displayed.
  QStringList Indicadores() { return nLinhasConsultaGeral(P->nClientDataSet(), KIndicador); }
  // The detail rows of indicator `tipo` (the rows are in indicator order).
  QStringList Detalhes(int tipo, const QStringList &campos = KDetalhe) {
    // FiltrarDetalhe takes a zero-based indicator row, hence tipo - 1; the filter is removed
    // afterwards so record counts and the next call see every detail row.
    P->FiltrarDetalhe(tipo - 1);
    QStringList s = nLinhasConsultaGeral(P->nClientDataSetDet(), campos);
    P->FiltrarDetalhe(-1);
    return s;
  }
  TnPtrTeste<TnPagina> P;
};

// Expected values traced from the fixture for three months: cost by time is 1500, 0 and 300
// (company 13's 777 in February left out), average 1800 / 3 = 600; pages 10, 0, 5, average 5; time
// of use 5400 s shows as 00001:30:00, the average 1800 s as 00000:30:00.
TEST_P(ConsultaGeralCustos, SeteIndicadoresMesAMes) {
  Rodar("12");
  TnDataSet *ind = P->nClientDataSet();
  // 15/01 to 10/03 spans three calendar months.
  EXPECT_EQ(P->NumMeses(), 3);
  EXPECT_EQ(Rotulos(ind), (QStringList{"Tipo da Informação", "01/2026", "02/2026", "03/2026", "Média"}));
  EXPECT_EQ(Rotulos(P->nClientDataSetDet()), (QStringList{"Usuário", "01/2026", "02/2026", "03/2026", "Média"}));
  // Fiscal entries in January are the two payable instalments plus one entry invoice, 3. Active
  // employees: January only employee 2 (admitted 2020), February and March both, employee 1 still
  // counted in March though dismissed on 05/03; (1 + 2 + 2) / 3 = 1,67.
  EXPECT_EQ(Indicadores(),
            (QStringList{"1|Análise Custos por Tempo|1.500,00|0,00|300,00|600,00",
                         "2|Demonstrativo Custos por Apontamento|900,00|0,00|0,00|300,00",
                         "3|Páginas Impressas|10|0|5|5",
                         "4|Tempo de Uso|00001:30:00|0|00000:00:00|00000:30:00",
                         "5|Lançamentos Fiscais|3|0|0|1",
                         "6|Lançamentos Contábeis|0|4|0|1,33",
                         "7|Funcionários Ativos|1|2|2|1,67"}));
  EXPECT_EQ(Detalhes(1), QStringList{"Custos por Tempo|1.500,00|0,00|300,00|600,00"});
  EXPECT_EQ(Detalhes(2), QStringList{"Custos por Apontamento|900,00|0,00|0,00|300,00"});
  // Page details per user come from the report prints: Maria 4 in January and 6 in February, (4 +
  // 6 + 0) / 3 = 3,33; João 2 / 3 = 0,67.
  EXPECT_EQ(Detalhes(3), (QStringList{"3 - Maria|4|6|0|3,33", "5 - João|0|2|0|0,67"}));
  // Maria's 90 s of use shows as 00000:01:30 and averages 30 s; months without rows show a plain
  // 0.
  EXPECT_EQ(Detalhes(4), QStringList{"3 - Maria|00000:01:30|0|0|00000:00:30"});
  // Indicator 5 always has these five movement rows, zeros included, as EmpresaSemDados shows too.
  EXPECT_EQ(Detalhes(5), (QStringList{"Duplicatas a Pagar|2|0|0|0,67", "Duplicatas a Receber|0|0|0|0",
                                      "Entradas|1|0|0|0,33", "Saídas|0|0|0|0", "Retidos Entradas|0|0|0|0"}));
  EXPECT_EQ(Detalhes(6), QStringList{"Quantidade|0|4|0|1,33"});
  EXPECT_EQ(Detalhes(7), QStringList{"Quantidade|1|2|2|1,67"});
  // 12 detail rows: one each for indicators 1, 2, 4, 6 and 7, two users for 3 and five movements
  // for 5.
  EXPECT_EQ(P->nClientDataSetDet()->RecordCount(), 1 + 1 + 2 + 1 + 5 + 1 + 1);
  // Run again: the rows are replaced, not added.
  Rodar("12");
  // Seven indicators and twelve details again, not fourteen and twenty-four.
  EXPECT_EQ(ind->RecordCount(), 7);
  EXPECT_EQ(P->nClientDataSetDet()->RecordCount(), 12);
}

TEST_P(ConsultaGeralCustos, DiasDoMesEBordasDoPeriodo) {
  // A cost row of the 15th belongs to its month and adds to the row of the
  // 1st; the last day of the final month and the first of the initial one
  // are inside, the days around them outside.
  Escrever("insert into TOTALCUSTO (CODIGOEMPRESA, DATAUSO, CUSTOFIXO) values (12, :d, 0.5)", {Dia(15, 3)});
  // Adds 100 of cost, 1 page and 30 s to January.
  Escrever("insert into TOTALCUSTOAPONT (CODIGOEMPRESA, DATAUSO, CUSTOFIXO, QTDEIMPRESSAO, TEMPOUSO) "
           "values (12, :d, 100, 1, 30)",
           {Dia(20, 1)});
  // Last day of the final month: inside, Maria's March becomes 3600 s.
  Escrever("insert into TEMPOUSO (DATAUSO, CODIGOUSUARIO, CODIGOEMPRESA, CODIGOATIVIDADE, ORIGEMDADO, TEMPOUSO) "
           "values (:d, 3, 12, 1, 1, 3600)",
           {Dia(31, 3)});
  // First day after the final month: outside, so João gets no row in detail 4.
  Escrever("insert into TEMPOUSO (DATAUSO, CODIGOUSUARIO, CODIGOEMPRESA, CODIGOATIVIDADE, ORIGEMDADO, TEMPOUSO) "
           "values (:d, 5, 12, 1, 1, 3600)",
           {Dia(1, 4)});
  // One receivable instalment on each border day; only the one of 31/03 is counted.
  for (const auto &[chave, dia] : {std::pair{11, Dia(31, 3)}, std::pair{12, Dia(31, 12, 2025)},
                                   std::pair{13, Dia(1, 4)}})
    Escrever("insert into DUPLICATASAIPARCELA (CODIGOEMPRESA, CHAVEDUPLICATASAI, DATALCTOFIS, VALORPARCELA) "
             "values (12, :c, :d, 1)",
             {chave, dia});
  // The day before the initial month: outside, the accounting count stays 0, 4, 0.
  Escrever("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, DATALCTOCTB) values (12, 9, :d)", {Dia(31, 12, 2025)});
  // Dismissed on the day before the period: never active in it.
  Escrever("insert into FUNCIONARIO (CODIGOEMPRESA, CODIGOFUNC, DATAADM, DATADEM) values (12, 3, :a, :d)",
           {Dia(1, 1, 2019), Dia(31, 12, 2025)});
  // Worked totals: March cost 300 + 0,5, average 1800,5 / 3 = 600,17; January apontamento 1000,
  // average 333,33; pages 11 + 0 + 5 = 16, average 5,33; time 5430 s = 1:30:30, average 1810 s =
  // 0:30:10.
  Rodar("12");
  const QStringList ind = Indicadores();
  ASSERT_EQ(ind.size(), 7);
  EXPECT_EQ(ind[0], QStringLiteral("1|Análise Custos por Tempo|1.500,00|0,00|300,50|600,17"));
  EXPECT_EQ(ind[1], QStringLiteral("2|Demonstrativo Custos por Apontamento|1.000,00|0,00|0,00|333,33"));
  EXPECT_EQ(ind[2], QStringLiteral("3|Páginas Impressas|11|0|5|5,33"));
  // Indicator 4 still shows 0 s for March: its value comes from the apontamento rows, not from
  // Maria's 3600 s of TEMPOUSO, which appear only in detail 4, whose average is 3690 / 3 = 1230 s
  // = 00000:20:30.
  EXPECT_EQ(ind[3], QStringLiteral("4|Tempo de Uso|00001:30:30|0|00000:00:00|00000:30:10"));
  EXPECT_EQ(ind[4], QStringLiteral("5|Lançamentos Fiscais|3|0|1|1,33"));
  EXPECT_EQ(ind[5], QStringLiteral("6|Lançamentos Contábeis|0|4|0|1,33"));
  EXPECT_EQ(ind[6], QStringLiteral("7|Funcionários Ativos|1|2|2|1,67"));
  EXPECT_EQ(Detalhes(4), QStringList{"3 - Maria|00000:01:30|0|00001:00:00|00000:20:30"});
  // Row 1 of indicator 5 is the receivables; its single March instalment averages 1 / 3 = 0,33.
  EXPECT_EQ(Detalhes(5)[1], QStringLiteral("Duplicatas a Receber|0|0|1|0,33"));
}

// Each case checks only some month columns; the 13-month case skips the middle months, which hold
// zeros.
TEST_P(ConsultaGeralCustos, PeriodosDeUmEDeTrezeMeses) {
  const struct {
    const char *Inicial, *Final;
    QStringList Campos;
    QString CustoTempo, Paginas;
  } casos[] = {
      {"10/02/2026", "10/02/2026", {"022026", "MEDIA"}, "0,00|0,00", "0|0"},
      {"31/01/2026", "01/03/2026", {"012026", "022026", "032026", "MEDIA"}, "1.500,00|0,00|300,00|600,00",
       "10|0|5|5"},
      {"01/03/2025", "31/03/2026",
       {"032025", "122025", "012026", "032026", "MEDIA"},
       "0,00|0,00|1.500,00|300,00|138,46",
       "0|0|10|5|1,15"},
  };
  // All cases run on the same process, so each run must rebuild the month columns of the period
  // before.
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Inicial + std::string(" ") + c.Final);
    // A one-day period still makes one month column, and 31/01 to 01/03 makes three, as any day
    // puts its month in.
    Rodar("12", c.Inicial, c.Final);
    TnDataSet *ind = P->nClientDataSet();
    // Every field other than the months is one of TIPOINFO, INFO and MEDIA.
    ASSERT_EQ(P->NumMeses(), ind->FieldCount() - 3);
    for (const QString &campo : c.Campos)
      ASSERT_TRUE(ind->FindField(campo)) << campo.toStdString();
    const QStringList linhas = nLinhasConsultaGeral(ind, c.Campos);
    ASSERT_EQ(linhas.size(), 7);
    // Averages divide by every month of the period: 1800 / 13 = 138,46 and 15 pages / 13 = 1,15.
    EXPECT_EQ(linhas[0], c.CustoTempo);
    EXPECT_EQ(linhas[2], c.Paginas);
  }
  // The last case, March 2025 to March 2026, is thirteen months.
  EXPECT_EQ(P->NumMeses(), 13);
}

// Company 77 has no row in any table.
TEST_P(ConsultaGeralCustos, EmpresaSemDados) {
  Rodar("77");
  EXPECT_EQ(Indicadores(),
            (QStringList{"1|Análise Custos por Tempo|0,00|0,00|0,00|0,00",
                         "2|Demonstrativo Custos por Apontamento|0,00|0,00|0,00|0,00",
                         "3|Páginas Impressas|0|0|0|0", "4|Tempo de Uso|0|0|0|0", "5|Lançamentos Fiscais|0|0|0|0",
                         "6|Lançamentos Contábeis|0|0|0|0", "7|Funcionários Ativos|0|0|0|0"}));
  // Detail sets with one row per user have no rows at all when no user has data.
  EXPECT_TRUE(Detalhes(3).isEmpty());
  EXPECT_TRUE(Detalhes(4).isEmpty());
  EXPECT_EQ(Detalhes(5), (QStringList{"Duplicatas a Pagar|0|0|0|0", "Duplicatas a Receber|0|0|0|0",
                                      "Entradas|0|0|0|0", "Saídas|0|0|0|0", "Retidos Entradas|0|0|0|0"}));
  // 9 rows: the fixed rows of indicators 1, 2, 6 and 7 and the five movements.
  EXPECT_EQ(P->nClientDataSetDet()->RecordCount(), 1 + 1 + 5 + 1 + 1);
}

// Each refusal comes after a successful run, so emptied data sets show the refusal clears what was
// loaded before rather than merely loading nothing.
TEST_P(ConsultaGeralCustos, RecusasSemNadaCarregado) {
  const struct {
    const char *Codigo, *Inicial, *Final, *Alias;
    QString Mensagem;
  } recusas[] = {
      {"12", "15/03/2026", "10/01/2026", "pDataFinal",
       QStringLiteral("Data inicial não pode ser maior que a data final. Verifique!")},
      {"12 or 1=1", "15/01/2026", "10/03/2026", "pCodigoEmpresa", QStringLiteral("Código da empresa inválido!")},
      {"abc", "15/01/2026", "10/03/2026", "pCodigoEmpresa", QStringLiteral("Código da empresa inválido!")},
  };
  for (const auto &r : recusas) {
    SCOPED_TRACE(r.Codigo + std::string(" ") + r.Final);
    // The seven rows of a good run are checked before each refusal.
    Rodar("12");
    ASSERT_EQ(P->nClientDataSet()->RecordCount(), 7);
    try {
      // The refusal must be an EnParam naming the field at fault, so the form can point the user
      // at it.
      Rodar(r.Codigo, r.Inicial, r.Final);
      ADD_FAILURE() << "not refused";
    } catch (const EnParam &e) {
      EXPECT_EQ(e.Alias(), QString::fromLatin1(r.Alias));
      EXPECT_EQ(e.Mensagem(), r.Mensagem);
    }
    // Both sets are empty after the refusal, and no progress frame is left among the process's
    // children.
    EXPECT_TRUE(P->nClientDataSet()->IsEmpty());
    EXPECT_TRUE(P->nClientDataSetDet()->IsEmpty());
    EXPECT_TRUE(P->findChildren<TnFraProgresso *>().isEmpty());
  }
}

// A table dropped after a good run makes the next run fail partway through its statements.
TEST_P(ConsultaGeralCustos, FalhaNoMeioNaoDeixaProgressoNemLinhas) {
  Rodar("12");
  Escrever("drop table LCTOFISSAI");
  // Any exception type is accepted; the tests check only what the failure leaves behind.
  EXPECT_ANY_THROW(Rodar("12"));
  EXPECT_TRUE(P->findChildren<TnFraProgresso *>().isEmpty());
  EXPECT_TRUE(P->nClientDataSet()->IsEmpty());
  EXPECT_TRUE(P->nClientDataSetDet()->IsEmpty());
}

KIV_TESTE_BANCOS(ConsultaGeralCustos);

// Checks the process without running it or opening a form; it needs no database rows.
TEST(ConsultaGeralCustosDefinicoes, ParametrosECampos) {
  auto p = nCriarProcessoTeste<TnPagina>(KClasse);
  ASSERT_TRUE(p);
  // The shared check of the general query's parameters for a page captioned "Custos".
  nConferirParametrosConsultaGeral(p.get(), QStringLiteral("Custos"), true);
  ASSERT_EQ(p->Tabs().size(), 1);
  EXPECT_EQ(p->Tabs().first()->Caption(), QStringLiteral("Custos"));
  // Both data sets are exposed as results by their object names.
  EXPECT_EQ(p->Resultado(QStringLiteral("nClientDataSet")), p->nClientDataSet());
  EXPECT_EQ(p->Resultado(QStringLiteral("nClientDataSetDet")), p->nClientDataSetDet());
  // Before a run: no month.
  EXPECT_EQ(Rotulos(p->nClientDataSet()), (QStringList{"Tipo da Informação", "Média"}));
  // Without a period there are no month columns, only the label and the average.
  EXPECT_EQ(Rotulos(p->nClientDataSetDet()), (QStringList{"Usuário", "Média"}));
}

// The same action checks are repeated for each of three modules: no menu item is created, the
// action does not control rights, and it is absent when the set holds npmnM10.
TEST(ConsultaGeralCustosMenu, UmaAcaoParaOsModulosDe0a13) {
  for (TnPerModulo m : {npmnKiv, npmnQev, npmnYod}) {
    SCOPED_TRACE(static_cast<int>(m));
    nConferirAcaoMenu({.Classe = KClasse,
                       .Tipo = ntoProcesso,
                       .Caption = QStringLiteral("Custos"),
                       .Categoria = QStringLiteral("03 Consultas\\Consulta Geral"),
                       .CriarMenu = false,
                       .ControlaDireito = false,
                       .Modulo = m,
                       .Com = {m},
                       .Sem = {npmnM10}});
  }
}

// ---------------------------------------------------------------- on its form

class ConsultaGeralCustosForm : public ConsultaGeralCustos {};

// The form tests reuse the database fixture and its rows but drop the process it made and open the
// page on a 1100 by 600 form.
TEST_P(ConsultaGeralCustosForm, PainelTituladoPorIndicador) {
  P.reset();
  auto form = nAbrirPaginaConsultaGeral(KClasse, 1100, 600);
  ASSERT_TRUE(form);
  auto *f = qobject_cast<TnPagina *>(form->DM());
  ASSERT_TRUE(f);
  // The parameter is set first, then the control reads it back, so the form shows the period the
  // run uses.
  for (auto [alias, valor] : {std::pair{"pDataInicial", "15/01/2026"}, std::pair{"pDataFinal", "10/03/2026"}}) {
    f->npqPowerParam()->Param(QString::fromLatin1(alias))->SetAsString(QString::fromLatin1(valor));
    if (TnCtrlParam *c = form->EdFindFieldControl(QString::fromLatin1(alias)))
      c->Ler();
  }
  // Types the company code into the page and runs it as the user would.
  ASSERT_TRUE(nRodarPaginaConsultaGeral(form.get(), "12"));
  TnDBGrid *g = f->FDBGridEH();
  ASSERT_TRUE(g);
  TnDBGrid *det = f->FDBGridEHDet();
  EXPECT_TRUE(g->ReadOnly());
  EXPECT_TRUE(det->ReadOnly());
  EXPECT_FALSE(f->TemAlteracao());
  // Seven rows, one per indicator, just as in the process tests.
  ASSERT_EQ(g->RowCount(), 7);
  ASSERT_EQ(g->ColunaCount(), 5) << "the indicator, three months and the average";
  // The columns fit the grid once the tab is shown.
  QTest::qWait(20);
  // The sum of column widths must not exceed the viewport, so no horizontal scroll bar is needed.
  int soma = 0;
  for (int c = 0; c < g->ColunaCount(); ++c)
    soma += g->View()->columnWidth(c);
  EXPECT_LE(soma, g->View()->viewport()->width());
  // Row 4 is the fifth indicator, since the grid keeps indicator order before any sort.
  EXPECT_EQ(g->Texto(4, g->ColunaDoCampo(QStringLiteral("INFO"))), QStringLiteral("Lançamentos Fiscais"));
  auto coluna = [det](int linha, const char *campo) {
    return det->Texto(linha, det->ColunaDoCampo(QString::fromLatin1(campo)));
  };
  TnField *usuario = f->nClientDataSetDet()->FieldByName(QStringLiteral("USUARIO"));

  // Opening the panel of indicator 5 filters the details to its five movements and retitles the
  // label column.
  g->ExpandirDetalhe(4);
  EXPECT_TRUE(det->isVisible());
  EXPECT_EQ(usuario->DisplayLabel(), QStringLiteral("Movimento"));
  ASSERT_EQ(det->RowCount(), 5);
  EXPECT_EQ(coluna(0, "USUARIO"), QStringLiteral("Duplicatas a Pagar"));
  EXPECT_EQ(coluna(4, "USUARIO"), QStringLiteral("Retidos Entradas"));
  // Two payable instalments in January, as in the process test.
  EXPECT_EQ(coluna(0, "012026"), QStringLiteral("2"));
  QTest::qWait(20);
  // A picture of the open panel is saved to the temporary folder for inspection; nothing checks
  // it.
  form->grab().save(QDir::temp().filePath(QStringLiteral("consulta_geral_custos.png")));
  // For the pages indicator the label column goes back to "Usuário" and shows both users.
  g->ExpandirDetalhe(2);
  EXPECT_EQ(usuario->DisplayLabel(), QStringLiteral("Usuário"));
  ASSERT_EQ(det->RowCount(), 2);
  EXPECT_EQ(coluna(1, "USUARIO"), QStringLiteral("5 - João"));
  // Indicators with a single detail row use their own name as the column's title.
  g->ExpandirDetalhe(0);
  EXPECT_EQ(usuario->DisplayLabel(), QStringLiteral("Análise Custos por Tempo"));
  // Closing the panel removes the filter, leaving all twelve details.
  g->RecolherDetalhe();
  EXPECT_FALSE(f->nClientDataSetDet()->Filtered());
  EXPECT_EQ(f->nClientDataSetDet()->RecordCount(), 12);

  // Titles sort in memory by several columns (month cells are texts); a
  // panel shows the details of the indicator of its row.
  g->OrdenarPor(g->ColunaDoCampo(QStringLiteral("032026")));
  // The second argument adds INFO as a further sort key after the month, hence both fields in
  // IndexFieldNames.
  g->OrdenarPor(g->ColunaDoCampo(QStringLiteral("INFO")), true);
  EXPECT_EQ(f->nClientDataSet()->IndexFieldNames(), QStringLiteral("032026;INFO"));
  // The rows of text "0" for March come first, and among them Lançamentos Contábeis sorts first by
  // name.
  EXPECT_EQ(g->Texto(0, g->ColunaDoCampo(QStringLiteral("INFO"))), QStringLiteral("Lançamentos Contábeis"))
      << "the \"0\" rows first, by name";
  // The panel follows the row's indicator, not its position before sorting.
  g->ExpandirDetalhe(0);
  EXPECT_EQ(usuario->DisplayLabel(), QStringLiteral("Lançamentos Contábeis"));
  ASSERT_EQ(det->RowCount(), 1);
  EXPECT_EQ(coluna(0, "022026"), QStringLiteral("4"));

  // A new period: the panel closed, the columns of its months, the order by
  // a month it lacks dropped.
  f->npqPowerParam()->Param(QStringLiteral("pDataFinal"))->SetAsString(QStringLiteral("28/02/2026"));
  // Only the final date changes, so the new period is January and February.
  if (TnCtrlParam *c = form->EdFindFieldControl(QStringLiteral("pDataFinal")))
    c->Ler();
  // A run through the form closes any open panel and rebuilds the grid's columns.
  ASSERT_TRUE(form->Executar());
  EXPECT_EQ(g->LinhaDetalhe(), -1);
  // Indicator, two months and the average.
  EXPECT_EQ(g->ColunaCount(), 4);
  EXPECT_EQ(g->ColunaDoCampo(QStringLiteral("032026")), -1);
  EXPECT_TRUE(f->nClientDataSet()->IndexFieldNames().isEmpty());
  // The first row is cost by time again: (1500 + 0) / 2 = 750.
  EXPECT_EQ(g->Texto(0, g->ColunaDoCampo(QStringLiteral("MEDIA"))), QStringLiteral("750,00"));
}

// The form tests run only on SQLite.
INSTANTIATE_TEST_SUITE_P(Bancos, ConsultaGeralCustosForm, ::testing::Values(SQLite), nNomeBancoTeste);

// ---------------------------------------------------------------- as a job

class ConsultaGeralCustosJob : public TnTesteJobAdmin {
protected:
  // The job fixture writes the same rows through its own connection, so the program started as a
  // separate process finds them.
  void SetUp() override {
    TnTesteJobAdmin::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    // Setup returns early on a skip or fatal failure, before any rows are written.
    for (const auto &[sql, valores] : Fixture())
      Escrever(QString::fromUtf8(sql), valores);
  }
};

// Runs the program as user Admin, executes the Custos process with the default period and exports
// its results to a temporary folder.
TEST_P(ConsultaGeralCustosJob, ExportaOsIndicadores) {
  QTemporaryDir pasta;
  // The program's exit code and its output streams are kept, and shown in failure messages by
  // nMostrarPrograma.
  const TnSaidaPrograma ok = Rodar(QStringList{QStringLiteral("--usuario"), QStringLiteral("Admin"),
                                               QStringLiteral("--executar"), KClasse}
                                   << nParamsJob({"pCodigoEmpresa=12", "pDataInicial=15/01/2026",
                                                  "pDataFinal=10/03/2026"})
                                   << QStringLiteral("--exportar") << pasta.path());
  // Exit code 0 means the job ran and exported without error.
  ASSERT_EQ(ok.Codigo, 0) << nMostrarPrograma(ok);
  // The progress message goes to the error stream even on success.
  EXPECT_TRUE(ok.Erro.contains(QStringLiteral("Carregando dados da Consulta..."))) << nMostrarPrograma(ok);
  QFile arquivo(pasta.filePath(QStringLiteral("nClientDataSet.csv")));
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  const QString texto = QString::fromUtf8(arquivo.readAll());
  const QStringList linhas = texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // A header line then the seven indicators; empty lines are dropped before counting.
  ASSERT_EQ(linhas.size(), 1 + 7) << texto.toStdString();
  EXPECT_TRUE(linhas[0].contains(QStringLiteral("012026"))) << linhas[0].toStdString();
  EXPECT_TRUE(linhas[3].contains(QStringLiteral("10;0;5;5"))) << linhas[3].toStdString();
  EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("nClientDataSetDet.csv"))));
}

// The job tests run on both SQLite and PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bancos, ConsultaGeralCustosJob, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace

} // namespace test_consulta_geral_custos
