// The general query's "Financeiro" page on SQLite and PostgreSQL: the six
// indicators of a client's receivables with their instalments (delays
// counted in whole days to the receipt or to the database's today, equal
// delays in a fixed order, a document received twice listed twice), the
// average in the general text of a number, a company without client, a code
// refused; on its form the read-only grids and the detail panel of an
// indicator; the menu action.
#include "nConexaoBD_U.h"
#include "nDBGrid_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmPowerParam_U.h"
#include "nKivDPConsultaGeralFinanceiro_U.h"
#include "nModulo_U.h"
#include "nQuery_U.h"
#include "nTesteBanco.h"
#include "nTesteConsultaGeral.h"
#include "nTesteDM.h"
#include "nTesteMenu.h"
#include "npqPowerParam_U.h"
#include "nTesteImpressao.h"
#include <QDir>
#include <QTest>

// This file's names, apart from those of the other test files built with it.
namespace test_consulta_geral_financeiro {

namespace {

using TnPagina = TnKivDPConsultaGeralFinanceiro;
// The class name by which each test creates the page, opens its form and finds its menu action.
const QString KClasse = QStringLiteral("TnKivDPConsultaGeralFinanceiro");

// Columns of the indicator rows, in the order the expected strings join them with '|'.
const QStringList KIndicador{QStringLiteral("INFO"), QStringLiteral("QUANTIDADE"), QStringLiteral("VALOR")};
// Columns of an instalment row in the detail set; QUITACAO stays empty for an instalment not
// received, as in "5|A1|...||50,00".
const QStringList KParcela{QStringLiteral("TIPOINFO"), QStringLiteral("DOCUMENTO"), QStringLiteral("VENCIMENTO"),
                           QStringLiteral("QUITACAO"), QStringLiteral("VALOR")};

class ConsultaGeralFinanceiro : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  // The base SetUp may skip or fail the test, and then no rows are written. Today is read before
  // the fixture because the open instalments A1 to A3 are dated from it.
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    // The page counts current delays against the database's today, so the test takes the same date
    // from the database, not from the machine clock.
    Hoje = HojeDoBanco();
    ASSERT_TRUE(Hoje.isValid());
    // Client 500 of company 12: four instalments received, three open;
    // client 600 of company 13: one received.
    Cliente(500, "Alfa Ltda", 12);
    Cliente(600, "Beta SA", 13);
    // Delays of company 12's received documents: D1 and D2 are 5 days late, D3 is 2 days late, and
    // D4 is received 3 days before its due date.
    Receber("D1", 500, QDate(2026, 1, 10), 100, QDate(2026, 1, 15));
    Receber("D2", 500, QDate(2026, 2, 10), 200, QDate(2026, 2, 15));
    Receber("D3", 500, QDate(2026, 3, 10), 300, QDate(2026, 3, 12));
    Receber("D4", 500, QDate(2026, 3, 20), 400, QDate(2026, 3, 17));
    // B1 is of company 13. Its value 999 would show in any total of company 12 that took it in.
    Receber("B1", 600, QDate(2026, 1, 10), 999, QDate(2026, 3, 10));
    // No receipts, so these three stay open, due yesterday, today and tomorrow.
    Receber("A1", 500, Hoje.addDays(-1), 50);
    Receber("A2", 500, Hoje, 60);
    Receber("A3", 500, Hoje.addDays(1), 70);
    // One page per test; Rodar and Parcelas run and read this same object.
    P = nCriarProcessoTeste<TnPagina>(KClasse);
    ASSERT_TRUE(P);
  }
  // The database's today, as a date column keeps it.
  static QDate HojeDoBanco() {
    // CURRENT_DATE is evaluated by the database itself, on SQLite and on PostgreSQL alike. Reading
    // it back through a date column gives the date in the form the page compares against.
    TnConexaoBD &con = nDMConexao().nSQLConnection();
    // Office 99 keeps this row apart from the fixture's rows, which are all of office 1.
    con.Executar(QStringLiteral("insert into CONTARECEBIDA (CODIGOESCRIT, NUMERODCTOCR, SEQRECEBIDA, DATARCTOCR) "
                                "values (99, 'HOJE', 1, CURRENT_DATE)"));
    const QDate hoje = AbrirSQL(QStringLiteral("select DATARCTOCR from CONTARECEBIDA where CODIGOESCRIT = 99"))
                           ->FieldByName(QStringLiteral("DATARCTOCR"))
                           ->AsDate();
    // Removed so the page does not count it as a receipt. It runs before the fixture is written,
    // so only this row matches.
    con.Executar(QStringLiteral("delete from CONTARECEBIDA where CODIGOESCRIT = 99"));
    return hoje;
  }
  // The client's code is used both in CLIENTE and in PESSOAFINANCEIRO, and only PESSOAFINANCEIRO
  // ties it to a company.
  static void Cliente(int codigo, const char *nome, int empresa) {
    TnConexaoBD &con = nDMConexao().nSQLConnection();
    con.Executar(QStringLiteral("insert into CLIENTE (CODIGOCLIENTE, RAZAOSOCIALCLIENTE) values (:c, :n)"),
                 {codigo, QString::fromLatin1(nome)});
    con.Executar(QStringLiteral("insert into PESSOAFINANCEIRO (CODIGOPESSOAFIN, CODIGOEMPRESA) values (:c, :e)"),
                 {codigo, empresa});
  }
  // A receivable of office 1, received on each date given.
  static void Receber(const char *documento, int cliente, const QDate &vencimento, int valor,
                      std::initializer_list<QDate> recebimentos = {}) {
    TnConexaoBD &con = nDMConexao().nSQLConnection();
    const QString doc = QString::fromLatin1(documento);
    con.Executar(QStringLiteral("insert into CONTARECEBER (CODIGOESCRIT, NUMERODCTOCR, CODIGOCLIENTE, DATAVCTOCR, "
                                "VALORCR) values (1, :d, :c, :v, :valor)"),
                 {doc, cliente, vencimento, valor});
    // SEQRECEBIDA numbers the receipts of one document 1, 2, …. With an empty list no receipt is
    // written and the instalment stays open.
    int seq = 0;
    for (const QDate &r : recebimentos)
      con.Executar(QStringLiteral("insert into CONTARECEBIDA (CODIGOESCRIT, NUMERODCTOCR, SEQRECEBIDA, DATARCTOCR) "
                                  "values (1, :d, :s, :r)"),
                   {doc, ++seq, r});
  }
  // Lets a caller pass one bare date. A QDate cannot be given to the initializer_list parameter
  // without braces.
  static void Receber(const char *documento, int cliente, const QDate &vencimento, int valor, const QDate &recebido) {
    Receber(documento, cliente, vencimento, valor, {recebido});
  }
  // The code is set as text so that tests can also pass values the page must refuse. A refusal is
  // thrown from ExecutarProcesso.
  void Rodar(const char *codigo) {
    P->npqPowerParam()->Param(QStringLiteral("pCodigoEmpresa"))->SetAsString(QString::fromLatin1(codigo));
    P->ExecutarProcesso();
  }
  // The instalments of one indicator.
  QStringList Parcelas(int tipo) {
    // The filter index is zero-based, so indicator 1 is index 0.
    P->FiltrarDetalhe(tipo - 1);
    QStringList s = nLinhasConsultaGeral(P->nClientDataSetDet(), KParcela);
    // Clearing the filter with -1 leaves the whole detail set visible to later calls and counts.
    P->FiltrarDetalhe(-1);
    return s;
  }
  // Set in SetUp from the database.
  QDate Hoje;
  TnPtrTeste<TnPagina> P;
};

TEST_P(ConsultaGeralFinanceiro, SeisIndicadoresComSuasParcelas) {
  // Company 12 traced through the fixture. The largest delay is 5 days, shared by D1 and D2: 2
  // instalments worth 300. The late ones are D1, D2 and D3, averaging (5+5+2)/3 = 4 days: 3 worth
  // 600. On time is D4: 400. Late now is A1 alone: 50. Open are A1, A2 and A3: 50+60+70 = 180.
  Rodar("12");
  EXPECT_EQ(nLinhasConsultaGeral(P->nClientDataSet(), QStringList{QStringLiteral("TIPOINFO")} + KIndicador),
            (QStringList{"1|Dias Maior Atraso: 5 dia(s).|2|300,00", "2|Média de Atraso em Dias: 4 dia(s).|3|600,00",
                         "3|Parcelas Recebidas em Dia|1|400,00", "4|Parcelas Recebidas em Atraso|3|600,00",
                         "5|Parcelas Atualmente em Atraso|1|50,00", "6|Total Parcelas em Aberto|3|180,00"}));
  // Equal delays by due date; the receipt date only for received ones.
  EXPECT_EQ(Parcelas(1), (QStringList{"1|D1|10/01/2026|15/01/2026|100,00", "1|D2|10/02/2026|15/02/2026|200,00"}));
  // Received 3 days early, D4 counts as received on time.
  EXPECT_EQ(Parcelas(3), QStringList{"3|D4|20/03/2026|17/03/2026|400,00"});
  EXPECT_EQ(Parcelas(4), (QStringList{"4|D1|10/01/2026|15/01/2026|100,00", "4|D2|10/02/2026|15/02/2026|200,00",
                                      "4|D3|10/03/2026|12/03/2026|300,00"}));
  // Due yesterday is one day late; today and tomorrow are not late.
  const QString ontem = Hoje.addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
  EXPECT_EQ(Parcelas(5), QStringList{QStringLiteral("5|A1|%1||50,00").arg(ontem)});
  EXPECT_EQ(Parcelas(6), (QStringList{QStringLiteral("6|A1|%1||50,00").arg(ontem),
                                      QStringLiteral("6|A2|%1||60,00").arg(Hoje.toString(QStringLiteral("dd/MM/yyyy"))),
                                      QStringLiteral("6|A3|%1||70,00")
                                          .arg(Hoje.addDays(1).toString(QStringLiteral("dd/MM/yyyy")))}));
  TnDataSet *det = P->nClientDataSetDet();
  // One detail row for each instalment of each indicator, so a document listed by two indicators
  // appears twice: D1 and D2 in 1, 2 and 4, A1 in 5 and 6. The total is 13.
  EXPECT_EQ(det->RecordCount(), 2 + 3 + 1 + 3 + 1 + 3);
  // Each detail row also carries the office, the client code and the client's name.
  EXPECT_EQ(nLinhasConsultaGeral(det, {"CODIGOESCRIT", "CODIGOCLIENTE", "RAZAOSOCIALCLIENTE"}).first(),
            QStringLiteral("1|500|Alfa Ltda"));
}

TEST_P(ConsultaGeralFinanceiro, MediaMaiorAtrasoERecebimentosEmDuasVezes) {
  // Each case gets its own client, and its company code equals the client code. A run for that
  // code therefore sees only that case's documents, each worth 10 and due on 10/05/2026.
  const struct {
    const char *Caso;
    QList<std::pair<int, QList<int>>> Atrasos; // days late of each document's receipts
    QStringList Indicadores;                                     // 1 to 4
  } casos[] = {
      {"delays 1 and 2", {{1, {1}}, {2, {2}}},
       {"Dias Maior Atraso: 2 dia(s).|1|10,00", "Média de Atraso em Dias: 1,5 dia(s).|2|20,00",
        "Parcelas Recebidas em Dia|0|0,00", "Parcelas Recebidas em Atraso|2|20,00"}},
      {"all on or before the due date", {{1, {-2}}, {2, {0}}, {3, {-5}}},
       {"Dias Maior Atraso: 0 dia(s).|1|10,00", "Média de Atraso em Dias: 0 dia(s).|0|0,00",
        "Parcelas Recebidas em Dia|3|30,00", "Parcelas Recebidas em Atraso|0|0,00"}},
      {"all early", {{1, {-2}}, {2, {-5}}},
       {"Dias Maior Atraso: -2 dia(s).|1|10,00", "Média de Atraso em Dias: 0 dia(s).|0|0,00",
        "Parcelas Recebidas em Dia|2|20,00", "Parcelas Recebidas em Atraso|0|0,00"}},
      {"one document in two receipts", {{1, {3, 4}}, {2, {1}}},
       {"Dias Maior Atraso: 4 dia(s).|1|10,00", "Média de Atraso em Dias: 2,67 dia(s).|3|30,00",
        "Parcelas Recebidas em Dia|0|0,00", "Parcelas Recebidas em Atraso|3|30,00"}},
  };
  // Incremented before use, so the cases use clients and companies 701 to 704.
  int cliente = 700;
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Caso);
    ++cliente;
    Cliente(cliente, "Gama", cliente);
    const QDate vencimento(2026, 5, 10);
    // Each receipt is dated due date plus its delay. Worked case "one document in two receipts":
    // the receipts are 3 and 4 days late, plus another document 1 day late. The largest delay is
    // 4, with 1 row worth 10. The average is (3+4+1)/3 = 2,67 over 3 rows worth 30, because each
    // receipt counts as an instalment at the document's full value.
    for (const auto &[documento, atrasos] : c.Atrasos) {
      QList<QDate> datas;
      for (int a : atrasos)
        datas << vencimento.addDays(a);
      // Document codes such as "G701-1" differ from case to case and from the fixture's documents.
      const QByteArray doc = QStringLiteral("G%1-%2").arg(cliente).arg(documento).toLatin1();
      TnConexaoBD &con = nDMConexao().nSQLConnection();
      con.Executar(QStringLiteral("insert into CONTARECEBER (CODIGOESCRIT, NUMERODCTOCR, CODIGOCLIENTE, DATAVCTOCR, "
                                  "VALORCR) values (1, :d, :c, :v, 10)"),
                   {QString::fromLatin1(doc), cliente, vencimento});
      // SEQRECEBIDA is i+1, so the receipts of one document are numbered 1, 2, ….
      for (int i = 0; i < datas.size(); ++i)
        con.Executar(QStringLiteral("insert into CONTARECEBIDA (CODIGOESCRIT, NUMERODCTOCR, SEQRECEBIDA, "
                                    "DATARCTOCR) values (1, :d, :s, :r)"),
                     {QString::fromLatin1(doc), i + 1, datas[i]});
    }
    Rodar(QByteArray::number(cliente).constData());
    // Only indicators 1 to 4 depend on the receipts. The row count below still requires all six.
    EXPECT_EQ(nLinhasConsultaGeral(P->nClientDataSet(), KIndicador).mid(0, 4), c.Indicadores);
    EXPECT_EQ(P->nClientDataSet()->RecordCount(), 6);
  }
}

TEST_P(ConsultaGeralFinanceiro, EmpresaSemClienteECodigoRecusado) {
  // Company 77 has no client. All six indicators are still produced, with zero counts and values,
  // and there are no instalments.
  Rodar("77");
  EXPECT_EQ(nLinhasConsultaGeral(P->nClientDataSet(), KIndicador),
            (QStringList{"Dias Maior Atraso: 0 dia(s).|0|0,00", "Média de Atraso em Dias: 0 dia(s).|0|0,00",
                         "Parcelas Recebidas em Dia|0|0,00", "Parcelas Recebidas em Atraso|0|0,00",
                         "Parcelas Atualmente em Atraso|0|0,00", "Total Parcelas em Aberto|0|0,00"}));
  EXPECT_TRUE(P->nClientDataSetDet()->IsEmpty());

  // A successful run first, so the assertions after the refusal show that it clears earlier
  // results.
  Rodar("12");
  try {
    Rodar("abc");
    ADD_FAILURE() << "not refused";
  } catch (const EnParam &e) {
    // The refusal names the parameter by its alias.
    EXPECT_EQ(e.Alias(), QStringLiteral("pCodigoEmpresa"));
    EXPECT_EQ(e.Mensagem(), QStringLiteral("Código da empresa inválido!"));
  }
  EXPECT_TRUE(P->nClientDataSet()->IsEmpty());
  EXPECT_TRUE(P->nClientDataSetDet()->IsEmpty());
  // Run again, the rows are replaced, not added.
  Rodar("12");
  // The second run must give the same 6 and 13 rows as one run does.
  Rodar("12");
  EXPECT_EQ(P->nClientDataSet()->RecordCount(), 6);
  EXPECT_EQ(P->nClientDataSetDet()->RecordCount(), 13);
}

KIV_TESTE_BANCOS(ConsultaGeralFinanceiro);

// Needs no database: only the definitions of the parameters, tab, result names and fields are
// checked.
TEST(ConsultaGeralFinanceiroDefinicoes, ParametroECampos) {
  auto p = nCriarProcessoTeste<TnPagina>(KClasse);
  ASSERT_TRUE(p);
  nConferirParametrosConsultaGeral(p.get(), QStringLiteral("Financeiro"), false);
  ASSERT_EQ(p->Tabs().size(), 1);
  EXPECT_EQ(p->Tabs().first()->Caption(), QStringLiteral("Financeiro"));
  EXPECT_EQ(p->Resultado(QStringLiteral("nClientDataSet")), p->nClientDataSet());
  EXPECT_EQ(p->Resultado(QStringLiteral("nClientDataSetDet")), p->nClientDataSetDet());
  // Collects the labels of the visible fields, in field order. TIPOINFO exists in both sets, as
  // the other tests read it, but is not listed, so it is hidden.
  auto visiveis = [](TnDataSet *ds) {
    QStringList s;
    for (int i = 0; i < ds->FieldCount(); ++i)
      if (ds->Fields(i)->Visible())
        s << ds->Fields(i)->DisplayLabel();
    return s;
  };
  EXPECT_EQ(visiveis(p->nClientDataSet()), (QStringList{"Informações Financeiras", "Quantidade", "Valor"}));
  EXPECT_EQ(visiveis(p->nClientDataSetDet()),
            (QStringList{"Escritório", "Cliente", "Nome", "Documento", "Vencimento", "Quitação", "Valor"}));
  // The document column is 15 characters wide.
  EXPECT_EQ(p->nClientDataSetDet()->FieldByName(QStringLiteral("DOCUMENTO"))->Size(), 15);
}

TEST(ConsultaGeralFinanceiroMenu, UmaAcaoParaOsModulosDe0a13) {
  // The same action is expected for each of these modules. SCOPED_TRACE prints the module's number
  // when one fails.
  for (TnPerModulo m : {npmnQev, npmnBux, npmnKiv, npmnYod}) {
    SCOPED_TRACE(static_cast<int>(m));
    nConferirAcaoMenu({.Classe = KClasse,
                       .Tipo = ntoProcesso,
                       .Caption = QStringLiteral("Financeiro"),
                       .Categoria = QStringLiteral("03 Consultas\\Consulta Geral"),
                       .CriarMenu = false,
                       .ControlaDireito = false,
                       .Modulo = m,
                       .Com = {m, npmnM10},
                       .Sem = {npmnM10}});
  }
}

// ---------------------------------------------------------------- on its form

class ConsultaGeralFinanceiroForm : public ConsultaGeralFinanceiro {};

TEST_P(ConsultaGeralFinanceiroForm, PainelDoIndicador) {
  // The fixture's own page is dropped; the form creates and runs its own page over the same data.
  P.reset();
  auto form = nAbrirFormTeste<TnFrmPowerParam>(KClasse);
  ASSERT_TRUE(form);
  form->resize(1000, 600);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  auto *f = qobject_cast<TnPagina *>(form->DM());
  ASSERT_TRUE(f);
  f->npqPowerParam()->Param(QStringLiteral("pCodigoEmpresa"))->SetAsString(QStringLiteral("12"));
  if (TnCtrlParam *c = form->EdFindFieldControl(QStringLiteral("pCodigoEmpresa")))
    c->Ler();
  // The form's run fills the same datasets that ExecutarProcesso fills.
  ASSERT_TRUE(form->Executar());
  TnDBGrid *g = f->FDBGridEH();
  ASSERT_TRUE(g);
  TnDBGrid *det = f->FDBGridEHDet();
  EXPECT_TRUE(g->ReadOnly());
  EXPECT_TRUE(det->ReadOnly());
  ASSERT_EQ(g->RowCount(), 6);
  // Unsorted, the zero-based row 3 is indicator 4.
  EXPECT_EQ(g->Texto(3, g->ColunaDoCampo(QStringLiteral("INFO"))), QStringLiteral("Parcelas Recebidas em Atraso"));

  // Expanding row 3 filters the detail to indicator 4: D1, D2 and D3 by due date.
  g->ExpandirDetalhe(3);
  EXPECT_TRUE(det->isVisible());
  QStringList documentos;
  for (int l = 0; l < det->RowCount(); ++l)
    documentos << det->Texto(l, det->ColunaDoCampo(QStringLiteral("DOCUMENTO")));
  EXPECT_EQ(documentos, (QStringList{"D1", "D2", "D3"}));
  g->ExpandirDetalhe(0);
  EXPECT_EQ(det->RowCount(), 2);
  g->RecolherDetalhe();
  // Collapsing removes the filter, and all 13 instalments are back.
  EXPECT_FALSE(f->nClientDataSetDet()->Filtered());
  EXPECT_EQ(f->nClientDataSetDet()->RecordCount(), 13);

  // Sorted by a title, a panel shows the instalments of the indicator of its
  // row.
  g->OrdenarPor(g->ColunaDoCampo(QStringLiteral("QUANTIDADE")));
  g->OrdenarPor(g->ColunaDoCampo(QStringLiteral("VALOR")), true);
  EXPECT_EQ(f->nClientDataSet()->IndexFieldNames(), QStringLiteral("QUANTIDADE;VALOR"));
  // Sorted by quantity, then value, the rows run 1/50 (indicator 5), 1/400 (indicator 3), 2/300,
  // …. The panel of row 0 therefore follows indicator 5, whose only instalment is A1.
  g->ExpandirDetalhe(0);
  EXPECT_EQ(det->RowCount(), 1);
  EXPECT_EQ(det->Texto(0, det->ColunaDoCampo(QStringLiteral("DOCUMENTO"))), QStringLiteral("A1"))
      << "the first row is indicator 5";
  // A new run closes the panel.
  ASSERT_TRUE(form->Executar());
  // -1 means no row has its panel open.
  EXPECT_EQ(g->LinhaDetalhe(), -1);
  EXPECT_FALSE(f->nClientDataSetDet()->Filtered());
  // A picture of the form is saved in the temporary folder; nothing checks it.
  form->grab().save(QDir::temp().filePath(QStringLiteral("consulta_geral_financeiro.png")));
}

// The form tests run on SQLite only.
INSTANTIATE_TEST_SUITE_P(Bancos, ConsultaGeralFinanceiroForm, ::testing::Values(SQLite), nNomeBancoTeste);

} // namespace

} // namespace test_consulta_geral_financeiro
