// The general query's "Faturamento" page on SQLite and PostgreSQL: the
// invoices of company 12's client in a period (the final day whole), their
// items and taxes under each invoice (also of a series holding a quote),
// an empty period, a period and a code refused with nothing loaded; on its
// form the detail panel, the title sorting and the editable grids; the menu
// action and the run as a job with its exported invoices.
#include "nConexaoBD_U.h"
#include "nDBGrid_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmPowerParam_U.h"
#include "nKivDPConsultaGeralFaturamento_U.h"
#include "nModulo_U.h"
#include "nTesteBanco.h"
#include "nTesteConsultaGeral.h"
#include "nTesteDM.h"
#include "nTesteJob.h"
#include "nTesteMenu.h"
#include "npqPowerParam_U.h"
#include "nTesteImpressao.h"
#include <QDateTime>
#include <QFile>
#include <QAbstractItemModel>
#include <QDir>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// This file's names, apart from those of the other test files built with it.
namespace test_consulta_geral_faturamento {

namespace {

using TnPagina = TnKivDPConsultaGeralFaturamento;
// Class name that creates the page as a process and as a form, names the menu action and is passed
// to the job with --executar, so all five suites reach the same page through it.
const QString KClasse = QStringLiteral("TnKivDPConsultaGeralFaturamento");

// Whole-hour timestamp wrapped as a QVariant so it binds to a :d parameter; for example Em(5, 1,
// 2026, 10) gives 05/01/2026 10:00:00, and without an hour it is 09:00.
QVariant Em(int dia, int mes, int ano, int hora = 9) { return QDateTime(QDate(ano, mes, dia), QTime(hora, 0)); }

// Company 12 reaches client 500 "Alfa Ltda" through its financial person;
// client 600 belongs to company 13. Invoice A/10 has two services and a
// tax, A/11 one service.
const QList<QPair<const char *, QVariantList>> &Fixture() {
  // Built once as a function-local static and shared by reference between the database and job
  // suites. Besides A/10 and A/11, the rows probe the period's edges: A/12 is issued on 31/01 at
  // 15:00, A/9 falls in December before the period, C/1 is client 600's, and B/3 has neither items
  // nor taxes. Service 101's accented description is bound as a parameter rather than written into
  // the SQL text.
  static const QList<QPair<const char *, QVariantList>> f{
      {"insert into CLIENTE (CODIGOCLIENTE, RAZAOSOCIALCLIENTE) values (500, 'Alfa Ltda')", {}},
      {"insert into CLIENTE (CODIGOCLIENTE, RAZAOSOCIALCLIENTE) values (600, 'Beta SA')", {}},
      {"insert into PESSOAFINANCEIRO (CODIGOPESSOAFIN, CODIGOEMPRESA) values (500, 12)", {}},
      {"insert into PESSOAFINANCEIRO (CODIGOPESSOAFIN, CODIGOEMPRESA) values (600, 13)", {}},
      {"insert into SERVICOESCRIT (CODIGOSERVICOESCRIT, DESCRSERVICOESCRIT) values (205, 'Consultoria')", {}},
      {"insert into SERVICOESCRIT (CODIGOSERVICOESCRIT, DESCRSERVICOESCRIT) values (101, :d)",
       {QStringLiteral("Escrituração")}},
      {"insert into IMPOSTO (CODIGOIMPOSTO, VARIACAOIMPOSTO, DESCRIMPOSTO) values (3, 1, 'ISS')", {}},
      {"insert into SERVICONOTA (CODIGOESCRIT, SERIENS, NUMERONS, CODIGOCLIENTE, DATAEMISSAONS, VALORLIQUIDO) "
       "values (1, 'A', 10, 500, :d, 1000)",
       {Em(5, 1, 2026, 10)}},
      {"insert into SERVICONOTA (CODIGOESCRIT, SERIENS, NUMERONS, CODIGOCLIENTE, DATAEMISSAONS, VALORLIQUIDO) "
       "values (1, 'A', 11, 500, :d, 500)",
       {Em(20, 1, 2026)}},
      {"insert into SERVICONOTA (CODIGOESCRIT, SERIENS, NUMERONS, CODIGOCLIENTE, DATAEMISSAONS, VALORLIQUIDO) "
       "values (1, 'B', 3, 500, :d, 300)",
       {Em(15, 1, 2026)}},
      {"insert into SERVICONOTA (CODIGOESCRIT, SERIENS, NUMERONS, CODIGOCLIENTE, DATAEMISSAONS, VALORLIQUIDO) "
       "values (1, 'A', 12, 500, :d, 250)",
       {Em(31, 1, 2026, 15)}},
      {"insert into SERVICONOTA (CODIGOESCRIT, SERIENS, NUMERONS, CODIGOCLIENTE, DATAEMISSAONS, VALORLIQUIDO) "
       "values (1, 'A', 9, 500, :d, 100)",
       {Em(28, 12, 2025)}},
      {"insert into SERVICONOTA (CODIGOESCRIT, SERIENS, NUMERONS, CODIGOCLIENTE, DATAEMISSAONS, VALORLIQUIDO) "
       "values (1, 'C', 1, 600, :d, 90)",
       {Em(10, 1, 2026)}},
      {"insert into SERVICONOTAITEM (CODIGOESCRIT, SERIENS, NUMERONS, CODIGOSERVICOESCRIT, QTDADESERVNOTAITEM, "
       "VALORUNITSERVNOTAITEM, VALORTOTALSERVNOTAITEM) values (1, 'A', 10, 205, 1, 800, 800)",
       {}},
      {"insert into SERVICONOTAITEM (CODIGOESCRIT, SERIENS, NUMERONS, CODIGOSERVICOESCRIT, QTDADESERVNOTAITEM, "
       "VALORUNITSERVNOTAITEM, VALORTOTALSERVNOTAITEM) values (1, 'A', 10, 101, 2, 100, 200)",
       {}},
      {"insert into SERVICONOTAIMPOSTO (CODIGOESCRIT, SERIENS, NUMERONS, CODIGOIMPOSTO, VARIACAOIMPOSTO, "
       "VALORIMPOSTO) values (1, 'A', 10, 3, 1, 50)",
       {}},
      {"insert into SERVICONOTAITEM (CODIGOESCRIT, SERIENS, NUMERONS, CODIGOSERVICOESCRIT, OBSSERVNOTAITEM, "
       "QTDADESERVNOTAITEM, VALORUNITSERVNOTAITEM, VALORTOTALSERVNOTAITEM) values (1, 'A', 11, 101, 'Mensal', 1, "
       "500, 500)",
       {}},
  };
  return f;
}

// An invoice of series "A'1" with one item.
void InserirSerieComAspa() {
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  // The series is bound through :s, so the quote is stored as data; the page's own queries must
  // then cope with it when they list the invoice and filter its detail.
  con.Executar(QStringLiteral("insert into SERVICONOTA (CODIGOESCRIT, SERIENS, NUMERONS, CODIGOCLIENTE, "
                              "DATAEMISSAONS, VALORLIQUIDO) values (1, :s, 1, 500, :d, 70)"),
               {QStringLiteral("A'1"), Em(7, 1, 2026)});
  // The item repeats the invoice key (office 1, series A'1, number 1), which is what places it
  // under that invoice in the detail.
  con.Executar(QStringLiteral("insert into SERVICONOTAITEM (CODIGOESCRIT, SERIENS, NUMERONS, CODIGOSERVICOESCRIT, "
                              "OBSSERVNOTAITEM, QTDADESERVNOTAITEM, VALORUNITSERVNOTAITEM, VALORTOTALSERVNOTAITEM) "
                              "values (1, :s, 1, 205, 'Aspa', 1, 70, 70)"),
               {QStringLiteral("A'1")});
}

// Columns that identify an invoice; the invoice rows are compared as these values joined by '|',
// for example "A|10".
const QStringList KNota{QStringLiteral("SERIENS"), QStringLiteral("NUMERONS")};
// Detail columns in the order of the expected strings, so
// "SRV|101|Escrituração||2,00|100,00|200,00" reads type, code, description, an empty observation,
// quantity, unit value and total.
const QStringList KItem{QStringLiteral("TIPO"),
                        QStringLiteral("CODIGOSERVICOESCRIT"),
                        QStringLiteral("DESCRSERVICOESCRIT"),
                        QStringLiteral("OBSSERVNOTAITEM"),
                        QStringLiteral("QTDADESERVNOTAITEM"),
                        QStringLiteral("VALORUNITSERVNOTAITEM"),
                        QStringLiteral("VALORTOTALSERVNOTAITEM")};

// The position of invoice serie/numero among the invoices seen (-1: none).
int Posicao(TnDataSet *notas, const QString &serie, int numero) {
  // Reads each row by its index through TextoNaLinha and ValorNaLinha and returns the first match.
  // NUMERONS is compared as an integer and SERIENS as displayed text.
  for (int i = 0; i < notas->RecordCount(); ++i)
    if (notas->TextoNaLinha(i, notas->FieldByName(QStringLiteral("SERIENS"))) == serie &&
        notas->ValorNaLinha(i, notas->FieldByName(QStringLiteral("NUMERONS"))).toInt() == numero)
      return i;
  return -1;
}

// Suite parameterised by database. Each test starts from the fixture rows and a page process
// created directly, without a form.
class ConsultaGeralFaturamento : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  // The base setup runs first. If it skipped the test or failed, the early return keeps the
  // inserts and the page creation from running against a database that is not there.
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    for (const auto &[sql, valores] : Fixture())
      nDMConexao().nSQLConnection().Executar(QString::fromUtf8(sql), valores);
    // The page is created from its class name. ASSERT_TRUE ends the test here if creation fails,
    // so later tests never dereference a null P.
    P = nCriarProcessoTeste<TnPagina>(KClasse);
    ASSERT_TRUE(P);
  }
  // The page run for the company and period given (true: it ran).
  bool Rodar(const char *codigo, const char *inicial, const char *final) {
    TnpqPowerParam *p = P->npqPowerParam();
    p->Param(QStringLiteral("pCodigoEmpresa"))->SetAsString(QString::fromLatin1(codigo));
    p->Param(QStringLiteral("pDataInicial"))->SetAsString(QString::fromLatin1(inicial));
    p->Param(QStringLiteral("pDataFinal"))->SetAsString(QString::fromLatin1(final));
    P->ExecutarProcesso();
    return true;
  }
  // Page under test. The form suite resets it so that only the form's own page is used.
  TnPtrTeste<TnPagina> P;
};

TEST_P(ConsultaGeralFaturamento, NotasDoPeriodoComOUltimoDiaInteiro) {
  // A/12 at 15:00 on the final date is listed, so the final day counts to its end; a bound at
  // 31/01 00:00 would drop it.
  Rodar("12", "01/01/2026", "31/01/2026");
  TnDataSet *notas = P->nClientDataSet();
  EXPECT_EQ(nLinhasConsultaGeral(notas, KNota), (QStringList{"A|10", "A|11", "A|12", "B|3"}))
      << "by office, series and issue; A/12 issued on the last day at 15:00; neither A/9 nor client 600's C/1";
  // The first row is A/10. The date shows as dd/MM/yyyy hh:mm:ss and the value with dot grouping
  // and a comma decimal, 1000 becoming "1.000,00".
  EXPECT_EQ(nLinhasConsultaGeral(notas, {"CODIGOESCRIT", "CODIGOCLIENTE", "RAZAOSOCIALCLIENTE", "DATAEMISSAONS",
                           "VALORLIQUIDO"})
                .first(),
            QStringLiteral("1|500|Alfa Ltda|05/01/2026 10:00:00|1.000,00"));
  // The items and taxes of every invoice of the period, services first.
  EXPECT_EQ(nLinhasConsultaGeral(P->nClientDataSetDet(), {"TIPO", "CODIGOSERVICOESCRIT", "SERIENS", "NUMERONS"}),
            (QStringList{"SRV|101|A|10", "SRV|101|A|11", "SRV|205|A|10", "IMP|3|A|10"}));
}

// An invoice whose timestamp was stored as a bare date on the first day of
// the period ("2026-01-01", read as 00:00:00) is listed, as one stored with
// its time on that day.
TEST_P(ConsultaGeralFaturamento, NotaGravadaSoComADataNoPrimeiroDia) {
  // The date is written as a literal string instead of a bound QDateTime, so the column receives a
  // bare date with no time part.
  nDMConexao().nSQLConnection().Executar(
      QStringLiteral("insert into SERVICONOTA (CODIGOESCRIT, SERIENS, NUMERONS, CODIGOCLIENTE, DATAEMISSAONS, "
                     "VALORLIQUIDO) values (1, 'D', 1, 500, '2026-01-01', 40)"));
  Rodar("12", "01/01/2026", "31/01/2026");
  TnDataSet *notas = P->nClientDataSet();
  // D/1 comes last because the invoices are ordered by series.
  EXPECT_EQ(nLinhasConsultaGeral(notas, KNota), (QStringList{"A|10", "A|11", "A|12", "B|3", "D|1"}));
  // The bare date is shown as midnight of that day.
  EXPECT_EQ(nLinhasConsultaGeral(notas, {"SERIENS", "DATAEMISSAONS"}).last(), QStringLiteral("D|01/01/2026 00:00:00"));
}

TEST_P(ConsultaGeralFaturamento, ItensEImpostosDaNota) {
  Rodar("12", "01/01/2026", "31/01/2026");
  // FiltrarDetalhe takes the invoice's row position. A/10 yields its two services by code, 101
  // before 205, and then its tax.
  P->FiltrarDetalhe(Posicao(P->nClientDataSet(), QStringLiteral("A"), 10));
  EXPECT_EQ(nLinhasConsultaGeral(P->nClientDataSetDet(), KItem),
            (QStringList{"SRV|101|Escrituração||2,00|100,00|200,00", "SRV|205|Consultoria||1,00|800,00|800,00",
                         "IMP|3|ISS||0,00|0,00|50,00"}));
  // A tax's quantity and unit value are zeros, not empty.
  TnDataSet *det = P->nClientDataSetDet();
  // Moves to the tax row, which is last in the filtered detail.
  det->Last();
  EXPECT_FALSE(det->FieldByName(QStringLiteral("QTDADESERVNOTAITEM"))->IsNull());
  EXPECT_FALSE(det->FieldByName(QStringLiteral("VALORUNITSERVNOTAITEM"))->IsNull());

  P->FiltrarDetalhe(Posicao(P->nClientDataSet(), QStringLiteral("A"), 11));
  // The same det pointer still works after a new filter, because the filter changes the rows of
  // one dataset rather than replacing it.
  EXPECT_EQ(nLinhasConsultaGeral(det, KItem), QStringList{"SRV|101|Escrituração|Mensal|1,00|500,00|500,00"});
  P->FiltrarDetalhe(Posicao(P->nClientDataSet(), QStringLiteral("B"), 3));
  EXPECT_TRUE(det->IsEmpty()) << "an invoice without items";
  // A position of -1 removes the filter, leaving 3 rows of A/10 and 1 of A/11, that is 4.
  P->FiltrarDetalhe(-1);
  EXPECT_EQ(det->RecordCount(), 4);
}

TEST_P(ConsultaGeralFaturamento, SerieComAspa) {
  InserirSerieComAspa();
  Rodar("12", "01/01/2026", "31/01/2026");
  const int posicao = Posicao(P->nClientDataSet(), QStringLiteral("A'1"), 1);
  // Required because Posicao returns -1 when the invoice is missing, and FiltrarDetalhe(-1) would
  // then show every row instead of failing.
  ASSERT_GE(posicao, 0);
  P->FiltrarDetalhe(posicao);
  EXPECT_EQ(nLinhasConsultaGeral(P->nClientDataSetDet(), KItem),
            QStringList{"SRV|205|Consultoria|Aspa|1,00|70,00|70,00"});
}

TEST_P(ConsultaGeralFaturamento, PeriodoVazioERecusas) {
  // February has no invoices, and the detail is empty as well.
  Rodar("12", "01/02/2026", "28/02/2026");
  EXPECT_TRUE(P->nClientDataSet()->IsEmpty());
  EXPECT_TRUE(P->nClientDataSetDet()->IsEmpty());

  // A refusal after a run leaves nothing of it.
  const struct {
    // Alias is the parameter the refusal must name, which differs between the date case and the
    // code cases.
    const char *Codigo, *Inicial, *Final, *Alias;
    QString Mensagem;
  } recusas[] = {
      {"12", "31/01/2026", "01/01/2026", "pDataFinal",
       QStringLiteral("Data inicial não pode ser maior que a data final. Verifique!")},
      {"abc", "01/01/2026", "31/01/2026", "pCodigoEmpresa", QStringLiteral("Código da empresa inválido!")},
      {"12.5", "01/01/2026", "31/01/2026", "pCodigoEmpresa", QStringLiteral("Código da empresa inválido!")},
  };
  // Each refusal follows a good run of 4 invoices. The empty datasets afterwards show that the
  // refusal clears the earlier results, not merely that it loaded nothing.
  for (const auto &r : recusas) {
    // The code and final date are enough to tell the three cases apart in a failure message.
    SCOPED_TRACE(r.Codigo + std::string(" ") + r.Final);
    Rodar("12", "01/01/2026", "31/01/2026");
    ASSERT_EQ(P->nClientDataSet()->RecordCount(), 4);
    try {
      // Reaching the next line means the parameters were accepted. "12.5" is refused just like
      // "abc", so the code must be a whole number.
      Rodar(r.Codigo, r.Inicial, r.Final);
      ADD_FAILURE() << "not refused";
    } catch (const EnParam &e) {
      EXPECT_EQ(e.Alias(), QString::fromLatin1(r.Alias));
      EXPECT_EQ(e.Mensagem(), r.Mensagem);
    }
    EXPECT_TRUE(P->nClientDataSet()->IsEmpty());
    EXPECT_TRUE(P->nClientDataSetDet()->IsEmpty());
  }
  // One day is a period.
  Rodar("12", "31/01/2026", "31/01/2026");
  EXPECT_EQ(nLinhasConsultaGeral(P->nClientDataSet(), KNota), QStringList{"A|12"});
}

KIV_TESTE_BANCOS(ConsultaGeralFaturamento);

// Plain test with no database parameter; it only inspects the page's definitions.
TEST(ConsultaGeralFaturamentoDefinicoes, ParametrosECampos) {
  auto p = nCriarProcessoTeste<TnPagina>(KClasse);
  ASSERT_TRUE(p);
  nConferirParametrosConsultaGeral(p.get(), QStringLiteral("Faturamento"), true);
  // The tab made without a form, its dataset and the items declared as
  // results.
  ASSERT_EQ(p->Tabs().size(), 1);
  EXPECT_EQ(p->Tabs().first()->Caption(), QStringLiteral("Faturamento"));
  // Compares pointers, so the result named nClientDataSet is the tab's own dataset object.
  EXPECT_EQ(p->Resultado(QStringLiteral("nClientDataSet")), p->Tabs().first()->DataSet());
  EXPECT_EQ(p->Resultado(QStringLiteral("nClientDataSetDet")), p->nClientDataSetDet());
  // Formats each visible field as "label width format". An empty format leaves a trailing space,
  // as in "Escritório 15 ".
  auto visiveis = [](TnDataSet *ds) {
    QStringList s;
    for (int i = 0; i < ds->FieldCount(); ++i)
      if (ds->Fields(i)->Visible())
        s << QStringLiteral("%1 %2 %3")
                 .arg(ds->Fields(i)->DisplayLabel())
                 .arg(ds->Fields(i)->DisplayWidth())
                 .arg(ds->Fields(i)->DisplayFormat());
    return s;
  };
  EXPECT_EQ(visiveis(p->nClientDataSet()),
            (QStringList{"Escritório 15 ", "Cliente 10 ", "Nome 70 ", "Nº NF 10 ", "Série 10 ", "Data Emissão 18 ",
                         "Valor Líquido 20 #,##0.00"}));
  EXPECT_EQ(p->nClientDataSet()->FieldByName(QStringLiteral("DATAEMISSAONS"))->Definicao().Alinhamento,
            Qt::AlignHCenter);
  const QStringList det = visiveis(p->nClientDataSetDet());
  // Seven detail fields remain visible; the test's message names office, series and number as
  // hidden.
  ASSERT_EQ(det.size(), 7) << "office, series and number hidden";
  EXPECT_EQ(det[0], QStringLiteral("Tipo 10 "));
  EXPECT_EQ(det[2], QStringLiteral("Descrição 50 "));
  EXPECT_EQ(det[5], QStringLiteral("Valor Unitário 20 #,##0.00"));
  // Configured again (a form opened after a job run), no second tab.
  p->Configurar(nullptr);
  EXPECT_EQ(p->Tabs().size(), 1);
}

TEST(ConsultaGeralFaturamentoMenu, UmaAcaoParaOsModulosDe0a13) {
  const struct {
    TnPerModulos Com;
    TnPerModulo Modulo;
  } casos[] = {{{npmnQev, npmnKiv}, npmnQev}, {{npmnKiv}, npmnKiv}, {{npmnYod, npmnFub, npmnM10}, npmnYod}};
  for (const auto &c : casos) {
    SCOPED_TRACE(static_cast<int>(c.Modulo));
    nConferirAcaoMenu({.Classe = KClasse,
                       .Tipo = ntoProcesso,
                       .Caption = QStringLiteral("Faturamento"),
                       .Categoria = QStringLiteral("03 Consultas\\Consulta Geral"),
                       .CriarMenu = false,
                       .ControlaDireito = false,
                       .Modulo = c.Modulo,
                       .Com = c.Com,
                       .Sem = {npmnM10, npmnFub}});
  }
}

// ---------------------------------------------------------------- on its form

class ConsultaGeralFaturamentoForm : public ConsultaGeralFaturamento {
protected:
  void SetUp() override {
    ConsultaGeralFaturamento::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    // The base setup has already inserted the rows. Dropping P leaves the page opened by the form
    // as the only one in the test.
    P.reset();
    Form = nAbrirFormTeste<TnFrmPowerParam>(KClasse);
    ASSERT_TRUE(Form);
    // The window is sized and shown, and the test waits until it is exposed, so the later width
    // checks measure a laid-out grid.
    Form->resize(1000, 600);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    // The form's page, which is owned by Form; F must not be freed by the test.
    F = qobject_cast<TnPagina *>(Form->DM());
    ASSERT_TRUE(F);
    ASSERT_TRUE(F->FDBGridEH());
  }
  bool RodarForm(const char *inicial, const char *final) {
    // Each parameter is set on the page and then read back into its control, if the form has one,
    // so the control holds the same value when Executar runs.
    for (auto [alias, valor] : {std::pair{"pCodigoEmpresa", "12"}, std::pair{"pDataInicial", inicial},
                                std::pair{"pDataFinal", final}}) {
      F->npqPowerParam()->Param(QString::fromLatin1(alias))->SetAsString(QString::fromLatin1(valor));
      if (TnCtrlParam *c = Form->EdFindFieldControl(QString::fromLatin1(alias)))
        c->Ler();
    }
    return Form->Executar();
  }
  // The grid row showing invoice serie/numero (-1: none).
  static int Linha(TnDBGrid *g, const QString &serie, const QString &numero) {
    // Compares the displayed text, so the number is passed as a string such as "10".
    for (int l = 0; l < g->RowCount(); ++l)
      if (g->Texto(l, g->ColunaDoCampo(QStringLiteral("SERIENS"))) == serie &&
          g->Texto(l, g->ColunaDoCampo(QStringLiteral("NUMERONS"))) == numero)
        return l;
    return -1;
  }
  // Every column of every row joined by '|', the same shape as the expected detail strings.
  static QStringList Textos(TnDBGrid *g) {
    QStringList s;
    for (int l = 0; l < g->RowCount(); ++l) {
      QStringList v;
      for (int c = 0; c < g->ColunaCount(); ++c)
        v << g->Texto(l, c);
      s << v.join(QLatin1Char('|'));
    }
    return s;
  }
  TnPtrForm<TnFrmPowerParam> Form;
  TnPagina *F = nullptr;
};

TEST_P(ConsultaGeralFaturamentoForm, PainelDeDetalheEOrdemPorTitulos) {
  InserirSerieComAspa();
  ASSERT_TRUE(RodarForm("01/01/2026", "31/01/2026"));
  TnDBGrid *g = F->FDBGridEH();
  // The columns fit the grid once the tab is shown.
  QTest::qWait(20);
  int soma = 0;
  for (int c = 0; c < g->ColunaCount(); ++c)
    soma += g->View()->columnWidth(c);
  // A total no wider than the viewport means the columns fit without horizontal scrolling.
  EXPECT_LE(soma, g->View()->viewport()->width());
  EXPECT_EQ(g, Form->GridDaTab(F->Tabs().first()));
  EXPECT_EQ(Form->Abas()->tabText(Form->Abas()->currentIndex()), QStringLiteral("Faturamento"));
  // Four fixture invoices plus A'1/1.
  EXPECT_EQ(g->RowCount(), 5);
  EXPECT_TRUE(g->DetalheHabilitado());
  EXPECT_FALSE(g->ReadOnly());
  EXPECT_FALSE(F->FDBGridEHDet()->ReadOnly());

  g->ExpandirDetalhe(Linha(g, QStringLiteral("A"), QStringLiteral("10")));
  TnDBGrid *det = F->FDBGridEHDet();
  EXPECT_TRUE(det->isVisible());
  EXPECT_EQ(Textos(det), (QStringList{"SRV|101|Escrituração||2,00|100,00|200,00",
                                      "SRV|205|Consultoria||1,00|800,00|800,00", "IMP|3|ISS||0,00|0,00|50,00"}));
  QTest::qWait(20);
  Form->grab().save(QDir::temp().filePath(QStringLiteral("consulta_geral_faturamento.png")));
  // Expanding another row refilters the same detail grid, which then shows only the quoted series'
  // item.
  g->ExpandirDetalhe(Linha(g, QStringLiteral("A'1"), QStringLiteral("1")));
  EXPECT_EQ(Textos(det), QStringList{"SRV|205|Consultoria|Aspa|1,00|70,00|70,00"});
  g->RecolherDetalhe();
  EXPECT_FALSE(F->nClientDataSetDet()->Filtered());
  // Five rows once the panel is closed: 3 of A/10, 1 of A/11 and 1 of A'1/1.
  EXPECT_EQ(F->nClientDataSetDet()->RecordCount(), 5);

  // Titles sort in memory, Ctrl adding a column.
  g->OrdenarPor(g->ColunaDoCampo(QStringLiteral("VALORLIQUIDO")));
  // The true argument adds SERIENS to the sort already on VALORLIQUIDO. The smallest value is
  // A'1/1 at 70, so the first row's number is "1".
  g->OrdenarPor(g->ColunaDoCampo(QStringLiteral("SERIENS")), true);
  EXPECT_EQ(F->nClientDataSet()->IndexFieldNames(), QStringLiteral("VALORLIQUIDO;SERIENS"));
  EXPECT_EQ(g->Texto(0, g->ColunaDoCampo(QStringLiteral("NUMERONS"))), QStringLiteral("1"));
  // Typing changes the row shown only.
  const int nome = g->ColunaDoCampo(QStringLiteral("RAZAOSOCIALCLIENTE"));
  QAbstractItemModel *m = g->View()->model();
  // The row is looked up again because sorting moved it. The edit goes through the view's model,
  // as typing would.
  ASSERT_TRUE(m->setData(m->index(Linha(g, QStringLiteral("B"), QStringLiteral("3")), nome), QStringLiteral("Outro"),
                         Qt::EditRole));
  EXPECT_EQ(g->Texto(Linha(g, QStringLiteral("B"), QStringLiteral("3")), nome), QStringLiteral("Outro"));
  // The page reports no pending change after the edit.
  EXPECT_FALSE(F->TemAlteracao());

  // A new run closes the panel and shows the new rows.
  g->ExpandirDetalhe(0);
  ASSERT_TRUE(RodarForm("01/12/2025", "31/12/2025"));
  EXPECT_EQ(g->LinhaDetalhe(), -1);
  // December holds only A/9.
  EXPECT_EQ(g->RowCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Bancos, ConsultaGeralFaturamentoForm, ::testing::Values(SQLite), nNomeBancoTeste);

// ---------------------------------------------------------------- as a job

class ConsultaGeralFaturamentoJob : public TnTesteJobAdmin {
protected:
  void SetUp() override {
    TnTesteJobAdmin::SetUp();
    // Unlike the database suite, this setup stops only on a fatal failure before writing the
    // fixture rows through the job harness's Escrever.
    if (IsSkipped() || HasFatalFailure())
      return;
    for (const auto &[sql, valores] : Fixture())
      Escrever(QString::fromUtf8(sql), valores);
  }
};

TEST_P(ConsultaGeralFaturamentoJob, ExportaAsNotas) {
  // The export folder is temporary and removed when the test ends.
  QTemporaryDir pasta;
  // Runs the program as user Admin, executes the page with the January parameters and exports its
  // datasets into the folder.
  const TnSaidaPrograma ok = Rodar(QStringList{QStringLiteral("--usuario"), QStringLiteral("Admin"),
                                               QStringLiteral("--executar"), KClasse}
                                   << nParamsJob({"pCodigoEmpresa=12", "pDataInicial=01/01/2026",
                                                  "pDataFinal=31/01/2026"})
                                   << QStringLiteral("--exportar") << pasta.path());
  // On a nonzero exit code the program's output is printed with the failure.
  ASSERT_EQ(ok.Codigo, 0) << nMostrarPrograma(ok);
  QFile arquivo(pasta.filePath(QStringLiteral("nClientDataSet.csv")));
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  const QString notas = QString::fromUtf8(arquivo.readAll());
  // SkipEmptyParts drops the empty piece after the final newline, leaving a header and 4 invoices.
  const QStringList linhas = notas.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(linhas.size(), 5) << notas.toStdString();
  // In the export the number comes before the series, the date is written as yyyy-MM-dd hh:mm:ss
  // and the value has no grouping or decimals, 1000 for A/10.
  EXPECT_EQ(linhas[1], QStringLiteral("1;500;Alfa Ltda;10;A;2026-01-05 10:00:00;1000"));
  // A/12 keeps its 15:00 time in the export. Only the start of the line is checked.
  EXPECT_TRUE(linhas[3].startsWith(QStringLiteral("1;500;Alfa Ltda;12;A;2026-01-31 15:00:00"))) << linhas[3].toStdString();
  // The last line is B/3, identified by its number and series fields.
  EXPECT_TRUE(linhas[4].contains(QStringLiteral(";3;B;"))) << linhas[4].toStdString();
  // Only the detail file's existence is checked, not its contents.
  EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("nClientDataSetDet.csv"))));
}

// The job suite runs on both databases, while the form suite above runs on SQLite only.
INSTANTIATE_TEST_SUITE_P(Bancos, ConsultaGeralFaturamentoJob, ::testing::Values(SQLite, PostgreSQL),
                         nNomeBancoTeste);

} // namespace

} // namespace test_consulta_geral_faturamento
