// The entries on the office cost plan, on SQLite and PostgreSQL: variable
// costs (total in exact cents when a field is left and when the row is posted
// without leaving it, the plan's department and value brought by the cost,
// numbering within company, day and cost, the register as the contact
// history opens it), fixed costs (plan value over the typed one, competence
// kept as its month's first day, numbering within the month and cost), the
// refusal of synthetic costs and of codes the plan lacks; the copy of a
// month's fixed costs (question, refusal of the same month, all or nothing);
// the forms and menus.
#include "nAction_U.h"
#include "nBCD_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFraControle_U.h"
#include "nFraListaMensagem_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmPowerParam_U.h"
#include "nFrmVisDataSet_U.h"
#include "nKivDCCustoEscritApont_U.h"
#include "nKivDCCustoEscritFixo_U.h"
#include "nKivDMCustoEscritApont_U.h"
#include "nKivDMCustoEscritFixo_U.h"
#include "nKivDPGerarCustosFixos_U.h"
#include "nMensagens_U.h"
#include "nTesteModal.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteGatilho.h"
#include "nTesteLinhas.h"
#include "nTesteMenu.h"
#include "nTesteRecusa.h"
#include "nVinculoFormDM_U.h"
#include "npqPowerParam_U.h"
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QScopeGuard>
#include <QTimer>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_custo_escrit_lancamentos {

namespace {

// Each direct SQL read and write in this file goes through the connection returned here by
// nDMConexao().
TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }

// Literals use a dot as decimal separator, e.g. "-12.34", while the expected display texts use a
// comma.
TnBCD bcd(const char *texto) { return TnBCD::DeTexto(QString::fromLatin1(texto)); }

class CustoLancamentos : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }

  // The plan: 1 synthetic; 10 analytic, department 2, value 8; 11 analytic,
  // no department, value 250.
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    const QString custo = QStringLiteral("insert into CUSTOESCRIT (CODIGOCUSTOESCRIT, TIPOCUSTOESCRIT, "
                                         "CLASSIFCUSTOESCRIT, DESCRCUSTOESCRIT, CODIGODPTOESCRIT, VALORCUSTO) "
                                         "values (:c, :t, :cl, :d, :dp, :v)");
    // Positional values bind in the order of the placeholders. Title 1 gets a Null department and
    // value 0.
    Con().Executar(custo, QVariantList{1, 1, QStringLiteral("1"), QStringLiteral("Pessoal"), QVariant(), 0});
    // Cost 10 is the plan's source of department 2 and value 8 in the entry tests below.
    Con().Executar(custo, QVariantList{10, 2, QStringLiteral("1.01"), QStringLiteral("Salários"), 2, 8});
    // Cost 11 has no department; choosing it clears any department already typed.
    Con().Executar(custo, QVariantList{11, 2, QStringLiteral("1.02"), QStringLiteral("Aluguel"), QVariant(), 250});
  }

  static void FixoDireto(const QDate &competencia, int custo, int seq, const QVariant &dpto, const char *valor) {
    TnQuery q;
    q.SetSQL(QStringLiteral("insert into CUSTOESCRITFIXO (COMPETCUSTO, CODIGOCUSTOESCRIT, SEQCUSTO, "
                            "CODIGODPTOESCRIT, VALORCUSTO) values (:c, :cu, :s, :d, :v)"));
    q.ParamByName(QStringLiteral("c")).SetAsDate(competencia);
    q.ParamByName(QStringLiteral("cu")).SetAsInteger(custo);
    q.ParamByName(QStringLiteral("s")).SetAsInteger(seq);
    // An invalid QVariant binds a Null parameter typed as SmallInt. A valid one binds its integer
    // department.
    if (dpto.isValid())
      q.ParamByName(QStringLiteral("d")).SetAsInteger(dpto.toInt());
    else
      q.ParamByName(QStringLiteral("d")).Clear(TnTipoCampo::SmallInt);
    // The value binds as a TnBCD, so negative credits like "-12.34" keep their exact digits.
    q.ParamByName(QStringLiteral("v")).SetAsBCD(bcd(valor));
    q.ExecSQL();
  }

  // The fixed costs of a month as "cost/seq/dpto/value", in key order.
  static QStringList FixosDoMes(const QDate &mes) {
    // The range runs from the given day to the month's last day. For 2025-04-01 that is
    // 2025-04-30. Callers pass the first of the month.
    return nLinhasSQL(QStringLiteral("select CODIGOCUSTOESCRIT, SEQCUSTO, CODIGODPTOESCRIT, VALORCUSTO from "
                                 "CUSTOESCRITFIXO where COMPETCUSTO between :p0 and :p1 order by "
                                 "CODIGOCUSTOESCRIT, SEQCUSTO"),
                  {mes, mes.addDays(mes.daysInMonth() - 1)});
  }

  // March 2025: four rows over two costs, one of them a credit.
  static void SemearMarco() {
    // All four rows are dated the first of March, with sequences 1 and 2 under each cost.
    FixoDireto(QDate(2025, 3, 1), 10, 1, 2, "100");
    FixoDireto(QDate(2025, 3, 1), 10, 2, QVariant(), "20.5");
    FixoDireto(QDate(2025, 3, 1), 11, 1, 3, "250");
    FixoDireto(QDate(2025, 3, 1), 11, 2, QVariant(), "-12.34");
  }
};

// nLinhasSQL prints rows joined by "/", a Null as "-", and decimals without trailing zeros, as in
// "20.5".
const QStringList GMarco{QStringLiteral("10/1/2/100"), QStringLiteral("10/2/-/20.5"), QStringLiteral("11/1/3/250"),
                         QStringLiteral("11/2/-/-12.34")};

// ---------------------------------------------------------------- variable entries

struct TnApont {
  TnApont() : R(QStringLiteral("TnKivDMCustoEscritApont")) {
    // Opened only when the register exists, so each test can fail on ASSERT_TRUE(a.R.DM).
    if (R.DM)
      R.DS()->Open();
  }
  // A new row of company 12 on the day, on the cost (no exit handler run).
  void Novo(const QDate &dia, int custo, int empresa = 12) {
    // Appends and sets the fields directly, leaving the entry in insert state.
    R.DS()->Append();
    R->nClientDataSetDATACUSTO->SetAsDate(dia);
    R->nClientDataSetCODIGOEMPRESA->SetValue(empresa);
    R->nClientDataSetCODIGOCUSTOESCRIT->SetValue(custo);
  }
  void Gravar() {
    // On failure the record is cancelled before rethrowing. The next Novo then appends from
    // browse, and nRecusaCampo still gets the refusal.
    try {
      R.DS()->Post();
    } catch (...) {
      R.DS()->Cancel();
      throw;
    }
  }
  TnDMTeste<TnKivDMCustoEscritApont> R;
};

TEST_P(CustoLancamentos, TotalEmCentavosExatosAoSairEAoGravar) {
  TnApont a;
  ASSERT_TRUE(a.R.DM);
  const struct {
    const char *Qtde, *Unit, *Total;
  } casos[] = {{"3", "12.5", "37,50"}, {"3", "2.3333", "7,00"}, {"1.5", "0.0050", "0,01"}};
  int dia = 1;
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Unit);
    // Each case gets its own day, so the rows come back in case order when sorted by date.
    a.Novo(QDate(2026, 3, dia++), 11);
    a.R->nClientDataSetVALORUNITCUSTO->SetAsBCD(bcd(caso.Unit));
    a.R->nClientDataSetQTDECUSTO->SetAsBCD(bcd(caso.Qtde));
    // Leaving the quantity computes the total; clearing it and leaving the unit value must give
    // the same cents.
    a.R->nClientDataSetQTDECUSTODefIntExit();
    EXPECT_EQ(a.R->nClientDataSetTOTALCUSTO->DisplayText(), QString::fromLatin1(caso.Total));
    a.R->nClientDataSetTOTALCUSTO->Clear();
    a.R->nClientDataSetVALORUNITCUSTODefIntExit();
    EXPECT_EQ(a.R->nClientDataSetTOTALCUSTO->DisplayText(), QString::fromLatin1(caso.Total));
    // Posted without leaving either field: the total is still the product.
    a.R->nClientDataSetTOTALCUSTO->Clear();
    a.Gravar();
  }
  // Stored values drop trailing zeros: 37.50 comes back as "37.5" and 7.00 as "7".
  EXPECT_EQ(nLinhasSQL(QStringLiteral("select QTDECUSTO, VALORUNITCUSTO, TOTALCUSTO from CUSTOESCRITAPONT order by "
                                  "DATACUSTO")),
            (QStringList{QStringLiteral("3/12.5/37.5"), QStringLiteral("3/2.3333/7"),
                         QStringLiteral("1.5/0.005/0.01")}));
  // A quantity changed without leaving it is posted with its own total.
  ASSERT_TRUE(a.R.DS()->Locate(QStringLiteral("DATACUSTO"), QDate(2026, 3, 1)));
  a.R.DS()->Edit();
  // The quantity changes from 3 to 4 with no exit handler. The post stores 4 × 12.5 = 50.
  a.R->nClientDataSetQTDECUSTO->SetAsBCD(bcd("4"));
  a.Gravar();
  EXPECT_EQ(nLinhasSQL(QStringLiteral("select TOTALCUSTO from CUSTOESCRITAPONT where DATACUSTO = :p0"),
                   {QDate(2026, 3, 1)}),
            QStringList{QStringLiteral("50")});
}

TEST_P(CustoLancamentos, CustoEscolhidoTrazDepartamentoEValorDoPlano) {
  TnApont a;
  ASSERT_TRUE(a.R.DM);
  TnKivDMCustoEscritApont *r = a.R.DM;
  // A new entry starts with quantity 1.
  EXPECT_EQ(r->nClientDataSetQTDECUSTO->Definicao().Padrao.toInt(), 1);

  // A unit value above 0 stays; 0 or empty takes the plan's value.
  const struct {
    const char *Unit;
    const char *Esperado;
  } casos[] = {{"10", "10,0000"}, {"0", "8,0000"}, {nullptr, "8,0000"}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Unit ? caso.Unit : "vazio");
    a.Novo(QDate(2026, 3, 5), 10);
    if (caso.Unit)
      r->nClientDataSetVALORUNITCUSTO->SetAsBCD(bcd(caso.Unit));
    r->nClientDataSetCODIGOCUSTOESCRITDefIntExit();
    EXPECT_EQ(r->nClientDataSetVALORUNITCUSTO->DisplayText(), QString::fromLatin1(caso.Esperado));
    EXPECT_EQ(r->nClientDataSetCODIGODPTOESCRIT->AsInteger(), 2);
    // With quantity 1, the total is the unit value rounded to two decimals.
    EXPECT_EQ(r->nClientDataSetTOTALCUSTO->AsBCD(), r->nClientDataSetVALORUNITCUSTO->AsBCD().Arredondado(2));
    // Each case is discarded so the next Novo starts from browse.
    a.R.DS()->Cancel();
  }

  // A cost without department clears the one typed.
  a.Novo(QDate(2026, 3, 5), 11);
  // A department typed before the cost is left. Cost 11 has none in the plan, so leaving the cost
  // clears it.
  r->nClientDataSetCODIGODPTOESCRIT->SetValue(3);
  r->nClientDataSetCODIGOCUSTOESCRITDefIntExit();
  EXPECT_TRUE(r->nClientDataSetCODIGODPTOESCRIT->IsNull());
  EXPECT_EQ(r->nClientDataSetVALORUNITCUSTO->DisplayText(), QStringLiteral("250,0000"));
  a.Gravar();

  // A code the plan lacks changes nothing when left and is refused at post.
  a.Novo(QDate(2026, 3, 6), 999);
  r->nClientDataSetCODIGODPTOESCRIT->SetValue(3);
  r->nClientDataSetVALORUNITCUSTO->SetAsBCD(bcd("5"));
  // Leaving an unknown code raises nothing and keeps the department 3 and unit 5 already typed.
  EXPECT_NO_THROW(r->nClientDataSetCODIGOCUSTOESCRITDefIntExit());
  EXPECT_EQ(r->nClientDataSetCODIGODPTOESCRIT->AsInteger(), 3);
  EXPECT_EQ(r->nClientDataSetVALORUNITCUSTO->DisplayText(), QStringLiteral("5,0000"));
  // The post is refused on CODIGOCUSTOESCRIT as not registered. Gravar has cancelled the insert.
  auto e = nRecusaCampo([&] { a.Gravar(); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->NomeCampo(), QStringLiteral("CODIGOCUSTOESCRIT"));
  EXPECT_EQ(e->Mensagem(), nMsg(QStringLiteral("nKivSCustoEscritNaoCadastrado")));

  // Browsing a stored row, leaving the cost changes nothing.
  ASSERT_TRUE(a.R.DS()->Locate(QStringLiteral("CODIGOCUSTOESCRIT"), 11));
  // The plan is changed underneath the stored row, so a change in the row would come only from the
  // exit handler.
  Con().Executar(QStringLiteral("update CUSTOESCRIT set CODIGODPTOESCRIT = 1 where CODIGOCUSTOESCRIT = 11"));
  // Outside insert or edit the handler neither puts the row in edit nor copies the new department
  // 1.
  r->nClientDataSetCODIGOCUSTOESCRITDefIntExit();
  EXPECT_EQ(a.R.DS()->State(), dsBrowse);
  EXPECT_TRUE(r->nClientDataSetCODIGODPTOESCRIT->IsNull());
  // Only the cost 11 entry was stored: no department, total 1 × 250.
  EXPECT_EQ(nLinhasSQL(QStringLiteral("select CODIGOCUSTOESCRIT, CODIGODPTOESCRIT, TOTALCUSTO from CUSTOESCRITAPONT")),
            QStringList{QStringLiteral("11/-/250")});
}

// Entries and fixed costs on a synthetic cost or on a code the plan lacks.
TEST_P(CustoLancamentos, CustoSinteticoOuForaDoPlanoRecusado) {
  TnApont a;
  ASSERT_TRUE(a.R.DM);
  // The fixed-cost register is opened alongside, so each code is also tried there.
  TnDMTeste<TnKivDMCustoEscritFixo> f(QStringLiteral("TnKivDMCustoEscritFixo"));
  ASSERT_TRUE(f.DM);
  f.DS()->Open();
  const struct {
    int Custo;
    const char *Mensagem;
  } casos[] = {{1, "nKivSLctoSintetico"}, {999, "nKivSCustoEscritNaoCadastrado"}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Custo);
    a.Novo(QDate(2026, 3, 5), caso.Custo);
    a.R->nClientDataSetVALORUNITCUSTO->SetAsBCD(bcd("1"));
    auto e = nRecusaCampo([&] { a.Gravar(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->NomeCampo(), QStringLiteral("CODIGOCUSTOESCRIT"));
    EXPECT_EQ(e->Mensagem(), nMsg(QString::fromLatin1(caso.Mensagem)));

    f.DS()->Append();
    f->nClientDataSetCOMPETCUSTO->SetAsDate(QDate(2025, 4, 1));
    f->nClientDataSetCODIGOCUSTOESCRIT->SetValue(caso.Custo);
    f->nClientDataSetVALORCUSTO->SetAsBCD(bcd("1"));
    // The refusal is caught first and the insert cancelled at once. The next case's Append then
    // starts from browse even if an assertion below stops the loop.
    e = nRecusaCampo([&] { f.DS()->Post(); });
    f.DS()->Cancel();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->NomeCampo(), QStringLiteral("CODIGOCUSTOESCRIT"));
    EXPECT_EQ(e->Mensagem(), nMsg(QString::fromLatin1(caso.Mensagem)));
  }
  // Both message keys resolve to real texts, so the comparisons above check actual messages.
  EXPECT_NE(nMsg(QStringLiteral("nKivSLctoSintetico")), QStringLiteral("nKivSLctoSintetico"));
  EXPECT_NE(nMsg(QStringLiteral("nKivSCustoEscritNaoCadastrado")), QStringLiteral("nKivSCustoEscritNaoCadastrado"));
  // No entry and no fixed cost reached the tables.
  EXPECT_EQ(nLinhasSQL(QStringLiteral("select count(*) from CUSTOESCRITAPONT")), QStringList{QStringLiteral("0")});
  EXPECT_EQ(nLinhasSQL(QStringLiteral("select count(*) from CUSTOESCRITFIXO")), QStringList{QStringLiteral("0")});
}

TEST_P(CustoLancamentos, SequenciaPorEmpresaDiaECusto) {
  {
    TnApont a;
    ASSERT_TRUE(a.R.DM);
    const struct {
      int Empresa, Dia;
    } linhas[] = {{12, 5}, {12, 5}, {12, 6}, {13, 5}};
    for (const auto &l : linhas) {
      a.Novo(QDate(2026, 3, l.Dia), 10, l.Empresa);
      // Leaving the cost fills the department and the plan's value 8 before each post.
      a.R->nClientDataSetCODIGOCUSTOESCRITDefIntExit();
      a.Gravar();
    }
  }
  // A register opened later numbers past the stored rows.
  TnApont b;
  ASSERT_TRUE(b.R.DM);
  b.Novo(QDate(2026, 3, 5), 10);
  // No exit handler runs for b's row, so the unit value is set by hand.
  b.R->nClientDataSetVALORUNITCUSTO->SetAsBCD(bcd("1"));
  b.Gravar();
  // b's row on company 12, day 5 is numbered 3, after the two stored there.
  EXPECT_EQ(nLinhasSQL(QStringLiteral("select CODIGOEMPRESA, DATACUSTO, SEQAPONT from CUSTOESCRITAPONT order by "
                                  "CODIGOEMPRESA, DATACUSTO, SEQAPONT")),
            (QStringList{QStringLiteral("12/2026-03-05/1"), QStringLiteral("12/2026-03-05/2"),
                         QStringLiteral("12/2026-03-05/3"), QStringLiteral("12/2026-03-06/1"),
                         QStringLiteral("13/2026-03-05/1")}));
  // The sequence is filled by the register and cannot be typed.
  EXPECT_TRUE(b.R->nClientDataSetSEQAPONT->ReadOnly());
}

// As the contact history opens it: created by name with "_CadastroAux", its
// form created, a row appended with the contact's day and company; the form's
// save action kept and wrapped.
TEST_P(CustoLancamentos, AbertoParaUmContato) {
  // Created by class name with "_CadastroAux" as its text, as the contact history does.
  TnPtrDM<TnKivDMCustoEscritApont> dm =
      nComoDM<TnKivDMCustoEscritApont>(CriarDM(QStringLiteral("TnKivDMCustoEscritApont"), nullptr,
                                               QStringLiteral("_CadastroAux")));
  ASSERT_TRUE(dm);
  EXPECT_EQ(dm->Texto(), QStringLiteral("_CadastroAux"));
  TnClientDataSet *ds = dm->nClientDataSet();
  // Opened only when creation did not already open it.
  if (!ds->Active())
    ds->Open();
  std::unique_ptr<QWidget> w(nCriarFormDM(dm.get()));
  auto *form = qobject_cast<TnFrmVisDataSet *>(w.get());
  ASSERT_NE(form, nullptr);
  // The total is computed, so its field is disabled.
  EXPECT_FALSE(dm->EstadoCampo(QStringLiteral("TOTALCUSTO")).Enabled);

  ds->Append();
  dm->nClientDataSetDATACUSTO->SetAsDate(QDate(2026, 3, 5));
  dm->nClientDataSetCODIGOEMPRESA->SetValue(12);
  // The appended row already carries the default quantity before any control is loaded.
  EXPECT_EQ(dm->nClientDataSetQTDECUSTO->AsBCD(), TnBCD(100, 2));
  // The controls are loaded so they show the appended record before the cost is typed in one of
  // them.
  form->CarregarControles();
  // The cost typed in its control and left: the plan's department and value.
  TnFraControleCampo *custo = form->EdFindFieldControl(QStringLiteral("CODIGOCUSTOESCRIT"));
  ASSERT_NE(custo, nullptr);
  custo->SetTexto(QStringLiteral("10"));
  QLineEdit *edit = custo->Edit();
  ASSERT_NE(edit, nullptr);
  // A focus-out event on the cost's edit runs the same exit path as leaving the control.
  QFocusEvent saida(QEvent::FocusOut);
  QCoreApplication::sendEvent(edit, &saida);
  EXPECT_EQ(dm->nClientDataSetCODIGODPTOESCRIT->AsInteger(), 2);
  // Cost 10 brings department 2 and value 8; with quantity 1 the total shows 8,00.
  EXPECT_EQ(dm->nClientDataSetTOTALCUSTO->DisplayText(), QStringLiteral("8,00"));

  int antes = 0;
  auto gravar = std::make_shared<TnOnExecute>();
  *gravar = form->SubstituirHandler(QStringLiteral("actDataSetPost"), [&antes, gravar](TnAction *sender) {
    ++antes;
    (*gravar)(sender);
  });
  ASSERT_TRUE(*gravar);
  // Answers any dialog the save may raise.
  TnRespostasRoteiro respostas;
  // Triggering the save action runs the wrapper once. The record is posted and the dataset is back
  // in browse.
  form->FindAction(QStringLiteral("actDataSetPost"))->trigger();
  EXPECT_EQ(antes, 1);
  EXPECT_EQ(ds->State(), dsBrowse);
  // The stored row has sequence 1, department 2 from the plan, and quantity, unit value and total
  // as "1/8/8".
  EXPECT_EQ(nLinhasSQL(QStringLiteral("select CODIGOEMPRESA, DATACUSTO, CODIGOCUSTOESCRIT, SEQAPONT, CODIGODPTOESCRIT, "
                                  "QTDECUSTO, VALORUNITCUSTO, TOTALCUSTO from CUSTOESCRITAPONT")),
            QStringList{QStringLiteral("12/2026-03-05/10/1/2/1/8/8")});
  // The form and its handler refer to antes and respostas. It is destroyed here, before those
  // locals go out of scope.
  w.reset();
}

// ---------------------------------------------------------------- fixed costs

TEST_P(CustoLancamentos, CustoFixoValorDoPlanoCompetenciaESequencia) {
  TnDMTeste<TnKivDMCustoEscritFixo> f(QStringLiteral("TnKivDMCustoEscritFixo"));
  ASSERT_TRUE(f.DM);
  f.DS()->Open();
  // Typed 100,00, then cost 11 chosen: the plan's 250,00 replaces it.
  f.DS()->Append();
  // The competence is typed as month/year text.
  f->nClientDataSetCOMPETCUSTO->SetText(QStringLiteral("04/2025"));
  f->nClientDataSetVALORCUSTO->SetText(QStringLiteral("100,00"));
  f->nClientDataSetCODIGODPTOESCRIT->SetValue(3);
  // Cost 11 is chosen after a value and department were typed. Leaving it puts the plan's 250,00
  // over the 100,00 and clears the department.
  f->nClientDataSetCODIGOCUSTOESCRIT->SetValue(11);
  f->nClientDataSetCODIGOCUSTOESCRITDefIntExit();
  EXPECT_EQ(f->nClientDataSetVALORCUSTO->DisplayText(), QStringLiteral("250,00"));
  EXPECT_TRUE(f->nClientDataSetCODIGODPTOESCRIT->IsNull());
  f.DS()->Post();
  // Cost 10 twice in April 2025, once set by code on the 15th; a credit.
  for (int dia : {1, 15}) {
    f.DS()->Append();
    // The day-15 date is set by code; it is stored as the month's first day like the other.
    f->nClientDataSetCOMPETCUSTO->SetAsDate(QDate(2025, 4, dia));
    f->nClientDataSetCODIGOCUSTOESCRIT->SetValue(10);
    f->nClientDataSetCODIGOCUSTOESCRITDefIntExit();
    // The exit handler sets the plan's 8 first. The second row then gets the credit -8.5 typed
    // over it.
    if (dia == 15)
      f->nClientDataSetVALORCUSTO->SetAsBCD(bcd("-8.5"));
    f.DS()->Post();
  }
  // Cost 10's two April rows are numbered 1 and 2, and cost 11's row 1. Every competence is
  // 2025-04-01.
  EXPECT_EQ(nLinhasSQL(QStringLiteral("select COMPETCUSTO, CODIGOCUSTOESCRIT, SEQCUSTO, CODIGODPTOESCRIT, VALORCUSTO "
                                  "from CUSTOESCRITFIXO order by CODIGOCUSTOESCRIT, SEQCUSTO")),
            (QStringList{QStringLiteral("2025-04-01/10/1/2/8"), QStringLiteral("2025-04-01/10/2/2/-8.5"),
                         QStringLiteral("2025-04-01/11/1/-/250")}));
  // All three rows carry exactly the first of April.
  EXPECT_EQ(nLinhasSQL(QStringLiteral("select count(*) from CUSTOESCRITFIXO where COMPETCUSTO = :p0"),
                   {QDate(2025, 4, 1)}),
            QStringList{QStringLiteral("3")});
  // The competence is displayed as month/year.
  EXPECT_EQ(f->nClientDataSetCOMPETCUSTO->DisplayText(), QStringLiteral("04/2025"));
}

// ---------------------------------------------------------------- duplicating a month

using TnPtrGerar = TnPtrTeste<TnKivDPGerarCustosFixos>;

TnPtrGerar Gerar(const char *origem, const char *destino) {
  // Creates the duplication process with both competences as month/year text parameters.
  return nCriarProcessoTeste<TnKivDPGerarCustosFixos>(
      QStringLiteral("TnKivDPGerarCustosFixos"),
      {{QStringLiteral("CompetOrig"), QString::fromLatin1(origem)},
       {QStringLiteral("CompetDest"), QString::fromLatin1(destino)}});
}

// The message lines as "kind|text", the elapsed time left out.
QStringList Mensagens(const TnKivDPGerarCustosFixos *p) {
  QStringList saida;
  // A process without a message list gives an empty list.
  if (!p->ListaMensagem())
    return saida;
  for (const TnLinhaMensagem &l : p->ListaMensagem()->Linhas()) {
    QString texto = l.Texto;
    // The completion line ends with the elapsed time. It is cut to the completion text plus "…" so
    // the comparisons do not depend on timing.
    if (texto.startsWith(TnFraListaMensagem::TextoConcluida()))
      texto = TnFraListaMensagem::TextoConcluida() + QStringLiteral("…");
    saida << QString::number(int(l.Tipo)) + QLatin1Char('|') + texto;
  }
  return saida;
}

TEST_P(CustoLancamentos, DuplicaOMesNoMesVazio) {
  SemearMarco();
  TnPtrGerar p = Gerar("03/2025", "04/2025");
  ASSERT_TRUE(p);
  // No answers are scripted, so any question fails the test.
  TnRespostasRoteiro respostas; // any question fails the test
  p->ExecutarProcesso();
  EXPECT_TRUE(respostas.Perguntas().isEmpty());
  // April receives March's four rows with the same costs, sequences, departments and values; March
  // is unchanged.
  EXPECT_EQ(FixosDoMes(QDate(2025, 4, 1)), GMarco);
  EXPECT_EQ(FixosDoMes(QDate(2025, 3, 1)), GMarco);
  // Dated on the first of April, read back as dates.
  auto r = AbrirSQL(QStringLiteral("select distinct COMPETCUSTO from CUSTOESCRITFIXO where COMPETCUSTO > :p"),
                    TnParams{{QStringLiteral("p"), QDate(2025, 3, 31)}});
  ASSERT_FALSE(r->Eof());
  EXPECT_EQ(r->Fields(0)->Tipo(), TnTipoCampo::Date);
  EXPECT_EQ(r->Fields(0)->AsDate(), QDate(2025, 4, 1));
  EXPECT_EQ(r->RecordCount(), 1);
  // Kind 4 carries the count of copied rows; kind 1 carries the completion line.
  EXPECT_EQ(Mensagens(p.get()), (QStringList{QStringLiteral("4|Quantidade de custos fixos gerados: 4"),
                                             QStringLiteral("1|Operação concluída! Tempo decorrido: …")}));

  // An empty origin month: nothing copied, the count says so.
  TnPtrGerar vazio = Gerar("01/2025", "02/2025");
  ASSERT_TRUE(vazio);
  vazio->ExecutarProcesso();
  EXPECT_EQ(Mensagens(vazio.get()), (QStringList{QStringLiteral("4|Quantidade de custos fixos gerados: 0"),
                                                 QStringLiteral("1|Operação concluída! Tempo decorrido: …")}));
  // Eight rows in all: March's four and April's four.
  EXPECT_EQ(nLinhasSQL(QStringLiteral("select count(*) from CUSTOESCRITFIXO")), QStringList{QStringLiteral("8")});
}

TEST_P(CustoLancamentos, DestinoPreenchidoPerguntaAntesDeApagar) {
  SemearMarco();
  // April already has two rows, one with sequence 7, which must disappear only when the user
  // agrees.
  FixoDireto(QDate(2025, 4, 1), 10, 1, 1, "1");
  FixoDireto(QDate(2025, 4, 1), 10, 7, 1, "2");
  const QStringList abril{QStringLiteral("10/1/1/1"), QStringLiteral("10/7/1/2")};
  {
    TnPtrGerar p = Gerar("03/2025", "04/2025");
    ASSERT_TRUE(p);
    TnRespostasRoteiro respostas;
    respostas.Responder(QStringLiteral("Não"));
    // Answering "Não" aborts the process with EAbort, after exactly one question.
    EXPECT_THROW(p->ExecutarProcesso(), EAbort);
    ASSERT_EQ(respostas.Perguntas().size(), 1);
    const TnPerguntaDialogo &q = respostas.Perguntas()[0];
    EXPECT_EQ(q.Texto, QStringLiteral("Existem registros na competência destino, Apagar registros e continuar "
                                      "processo?"));
    EXPECT_EQ(q.Botoes, (QStringList{QStringLiteral("Sim"), QStringLiteral("Não")}));
    // The default button is index 1, the "Não" of the two buttons.
    EXPECT_EQ(q.Padrao, 1) << "o padrão é Não";
    // The abort comes before any message line is written, and April is untouched.
    EXPECT_TRUE(Mensagens(p.get()).isEmpty());
    EXPECT_EQ(FixosDoMes(QDate(2025, 4, 1)), abril);
  }
  TnPtrGerar p = Gerar("03/2025", "04/2025");
  ASSERT_TRUE(p);
  TnRespostasRoteiro respostas;
  respostas.Responder(QStringLiteral("Sim"));
  // Answering "Sim" replaces April's two rows with March's four; the sequence 7 row is gone.
  p->ExecutarProcesso();
  EXPECT_EQ(FixosDoMes(QDate(2025, 4, 1)), GMarco);
  EXPECT_EQ(Mensagens(p.get()).value(0), QStringLiteral("4|Quantidade de custos fixos gerados: 4"));
}

TEST_P(CustoLancamentos, MesmoMesRecusadoAntesDePerguntar) {
  SemearMarco();
  FixoDireto(QDate(2025, 4, 1), 11, 1, QVariant(), "5");
  // April's current rows are kept to compare after the refusals.
  const QStringList abril = FixosDoMes(QDate(2025, 4, 1));
  // The same month however it is typed.
  for (const char *destino : {"04/2025", "4/2025", "15/04/2025"}) {
    SCOPED_TRACE(destino);
    TnPtrGerar p = Gerar("04/2025", destino);
    ASSERT_TRUE(p);
    TnRespostasRoteiro respostas; // a question would fail
    try {
      p->ExecutarProcesso();
      ADD_FAILURE() << "aceitou o mesmo mês";
    } catch (const EnParam &e) {
      EXPECT_EQ(e.Alias(), QStringLiteral("CompetDest"));
      EXPECT_EQ(e.Mensagem(), nMsg(QStringLiteral("nKivSCompetDestIgualOrig")));
    }
    EXPECT_TRUE(respostas.Perguntas().isEmpty());
  }
  EXPECT_EQ(FixosDoMes(QDate(2025, 4, 1)), abril);
  // The message key resolves to its exact text.
  EXPECT_EQ(nMsg(QStringLiteral("nKivSCompetDestIgualOrig")),
            QStringLiteral("Competência destino deve ser diferente da competência origem."));
}

// The copy refused by the database after the delete: the destination keeps
// its old rows.
TEST_P(CustoLancamentos, CopiaQueFalhaDeixaODestinoComoEstava) {
  SemearMarco();
  FixoDireto(QDate(2025, 4, 1), 10, 1, 1, "1");
  const QStringList abril = FixosDoMes(QDate(2025, 4, 1));
  // The statements create, for the current database, a trigger refusing inserts of cost 11 into
  // CUSTOESCRITFIXO.
  for (const QString &sql : nSqlGatilhoRecusa(GetParam(), QStringLiteral("CFFALHA"), QStringLiteral("insert"),
                                              QStringLiteral("CUSTOESCRITFIXO"),
                                              QStringLiteral("NEW.CODIGOCUSTOESCRIT = 11"),
                                              QStringLiteral("falha forçada")))
    Con().Executar(sql);
  TnPtrGerar p = Gerar("03/2025", "04/2025");
  ASSERT_TRUE(p);
  TnRespostasRoteiro respostas;
  respostas.Responder(QStringLiteral("Sim"));
  // The user agrees to delete April. Copying March's cost 11 rows then fails, and the process
  // raises EnErro after its one question.
  EXPECT_THROW(p->ExecutarProcesso(), EnErro);
  EXPECT_EQ(respostas.Perguntas().size(), 1);
  // April still holds its old row, so the deletion did not stay after the failed copy. March is
  // intact too.
  EXPECT_EQ(FixosDoMes(QDate(2025, 4, 1)), abril);
  EXPECT_EQ(FixosDoMes(QDate(2025, 3, 1)), GMarco);
}

TEST_P(CustoLancamentos, SairDaOrigemPropoeOMesSeguinte) {
  // Created without parameters, so the origin starts empty.
  TnPtrGerar p = nCriarProcessoTeste<TnKivDPGerarCustosFixos>(QStringLiteral("TnKivDPGerarCustosFixos"));
  ASSERT_TRUE(p);
  TnpqPowerParam *params = p->npqPowerParam();
  TnpqParamItem *origem = params->Param(QStringLiteral("CompetOrig"));
  TnpqParamItem *destino = params->Param(QStringLiteral("CompetDest"));
  EXPECT_EQ(origem->Caption(), QStringLiteral("Competência Origem"));
  EXPECT_EQ(destino->Caption(), QStringLiteral("Competência Destino"));
  EXPECT_EQ(origem->TipoControle(), ntcMesAno);
  EXPECT_TRUE(origem->Requerido() && destino->Requerido());
  EXPECT_EQ(destino->Hint(), QStringLiteral("Informe a competência destino"));
  // An empty origin proposes nothing.
  params->Sair(origem, Qt::Key_Tab);
  EXPECT_TRUE(destino->Vazio());
  origem->SetAsString(QStringLiteral("12/2024"));
  // Leaving origin 12/2024 proposes the next month, 01/2025, across the year.
  params->Sair(origem, Qt::Key_Tab);
  EXPECT_EQ(destino->GetAsString(), QStringLiteral("01/2025"));
  // Leaving the destination changes nothing.
  destino->SetAsString(QStringLiteral("06/2025"));
  // Only leaving the origin proposes a month. A destination typed by hand stays as it is.
  params->Sair(destino, Qt::Key_Tab);
  EXPECT_EQ(destino->GetAsString(), QStringLiteral("06/2025"));
  ASSERT_NE(p->ListaMensagem(), nullptr);
  // The message list has the one column "Mensagem".
  EXPECT_EQ(p->ListaMensagem()->Captions(), QStringList{QStringLiteral("Mensagem")});
}

// ---------------------------------------------------------------- forms and menus

TEST_P(CustoLancamentos, FormulariosAbremPeloMenu) {
  // One fixed row in April and one in June. Only April's falls inside the selection set below.
  Con().Executar(QStringLiteral("insert into CUSTOESCRITFIXO (COMPETCUSTO, CODIGOCUSTOESCRIT, SEQCUSTO, "
                                "VALORCUSTO) values (:p0, 10, 1, 8)"),
                 QVariantList{QDate(2025, 4, 1)});
  Con().Executar(QStringLiteral("insert into CUSTOESCRITFIXO (COMPETCUSTO, CODIGOCUSTOESCRIT, SEQCUSTO, "
                                "VALORCUSTO) values (:p0, 10, 1, 8)"),
                 QVariantList{QDate(2025, 6, 1)});
  // The selection limits the competence to April 2025.
  nDMConexao().DefinirSelecao(QStringLiteral("CompetCusto_MAIORIGUAL"), QDate(2025, 4, 1));
  nDMConexao().DefinirSelecao(QStringLiteral("CompetCusto_MENORIGUAL"), QDate(2025, 4, 30));
  // The guard clears the selection however the test ends, including an ASSERT returning early.
  const auto limpar = qScopeGuard([] { nDMConexao().LimparSelecao(); });
  for (const char *classe : {"TnKivDMCustoEscritApont", "TnKivDMCustoEscritFixo"}) {
    SCOPED_TRACE(classe);
    int perguntas = 0;
    // Answers the period dialog with April's dates and counts how often it appears. Each opening
    // must ask exactly once.
    nNoDialogoPeriodo(QStringLiteral("01/04/2025"), QStringLiteral("30/04/2025"), perguntas);
    auto form = nAbrirFormTeste<TnFrmVisDataSet>(QString::fromLatin1(classe));
    ASSERT_TRUE(form);
    EXPECT_EQ(perguntas, 1);
    EXPECT_NE(form->EdFindFieldControl(QStringLiteral("CODIGOCUSTOESCRIT")), nullptr);
  }
  for (const char *classe : {"TnKivDCCustoEscritApont", "TnKivDCCustoEscritFixo"}) {
    SCOPED_TRACE(classe);
    int perguntas = 0;
    nNoDialogoPeriodo(QStringLiteral("01/04/2025"), QStringLiteral("30/04/2025"), perguntas);
    QWidget *w = nAbrirClasseTeste(QString::fromLatin1(classe));
    EXPECT_TRUE(w);
    EXPECT_EQ(perguntas, 1);
    // For the fixed-cost consultation, only the April row is loaded.
    if (auto *dm = qobject_cast<TnDMClientDataSet *>(nDMDoForm(w)); dm && QByteArray(classe).contains("Fixo")) {
      EXPECT_EQ(dm->nClientDataSet()->RecordCount(), 1) << "só a competência do período";
    }
    if (w)
      TnLiberarForm()(w);
  }
  // The duplication process opens as a parameter form with the origin competence control.
  auto processo = nAbrirFormTeste<TnFrmPowerParam>(QStringLiteral("TnKivDPGerarCustosFixos"));
  ASSERT_TRUE(processo);
  EXPECT_NE(processo->EdFindFieldControl(QStringLiteral("CompetOrig")), nullptr);
}

// Instantiates every CustoLancamentos test above once per database parameter.
KIV_TESTE_BANCOS(CustoLancamentos);

TEST(CustoLancamentosMenu, AcoesPorModulo) {
  const TnPerModulos kiv{npmnKiv};
  const QString movimentos = QStringLiteral("20 Movimentos\\50 Custos e Produtividade");
  const QString qev = QStringLiteral("02 Movimentos\\25 Custos e Produtividade");
  const QString consultas = QStringLiteral("02 Movimentos\\25 Custos e Produtividade\\00 Consultas");
  // The assertion pins the sum of the shift constants and the letter, so a change in either shows
  // here.
  const int atalho = scShift + scCtrl + 'F';
  EXPECT_EQ(atalho, 24646);
  // Kiv variant of the variable entries, under movements at index 40. It checks the DataCusto
  // range selection and creates no web action.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDMCustoEscritApont"),
                     .Tipo = ntoCadastro,
                     .Caption = QStringLiteral("Apontamentos Custos Variáveis Escritório"),
                     .Categoria = movimentos,
                     .Indice = 40,
                     .VerificaSelecao = QStringLiteral("DataCusto_MAIORIGUAL;DataCusto_MENORIGUAL"),
                     .Com = kiv,
                     .Sem = {npmnVuq},
                     .CriarHTTP = false});
  // Qev variant: its own category at index 5, no menu, with the web action and IgnorarAbreFecha
  // set.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDMCustoEscritApont"),
                     .Tipo = ntoCadastro,
                     .Caption = QStringLiteral("Apontamentos Custos Variáveis Escritório"),
                     .Categoria = qev,
                     .Indice = 5,
                     .CriarMenu = false,
                     .VerificaSelecao = QStringLiteral("DataCusto_MAIORIGUAL;DataCusto_MENORIGUAL"),
                     .Modulo = npmnQev,
                     .Com = {npmnQev, npmnKiv},
                     .Sem = {npmnVuq},
                     .CriarHTTP = true,
                     .IgnorarAbreFecha = true});
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDCCustoEscritApont"),
                     .Tipo = ntoConsulta,
                     .Caption = QStringLiteral("Custos Variáveis Escritório"),
                     .Categoria = consultas,
                     .Indice = 100,
                     .CriarMenu = false,
                     .ControlaDireito = false,
                     .VerificaSelecao = QStringLiteral("DataCusto_MAIORIGUAL;DataCusto_MENORIGUAL"),
                     .Com = kiv,
                     .Sem = {npmnVuq}});
  // The fixed costs check the CompetCusto range instead. They carry the shortcut and image 179 in
  // both variants.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDMCustoEscritFixo"),
                     .Tipo = ntoCadastro,
                     .Caption = QStringLiteral("Custos Fixos Escritório"),
                     .Categoria = movimentos,
                     .Indice = 10,
                     .Atalho = atalho,
                     .Imagem = 179,
                     .VerificaSelecao = QStringLiteral("CompetCusto_MAIORIGUAL;CompetCusto_MENORIGUAL"),
                     .Com = kiv,
                     .Sem = {npmnVuq},
                     .CriarHTTP = false});
  // No index is given for this Qev variant; its form entry below reads index 0.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDMCustoEscritFixo"),
                     .Tipo = ntoCadastro,
                     .Caption = QStringLiteral("Custos Fixos Escritório"),
                     .Categoria = qev,
                     .Atalho = atalho,
                     .Imagem = 179,
                     .CriarMenu = false,
                     .VerificaSelecao = QStringLiteral("CompetCusto_MAIORIGUAL;CompetCusto_MENORIGUAL"),
                     .Modulo = npmnQev,
                     .Com = {npmnQev, npmnKiv},
                     .Sem = {npmnVuq},
                     .CriarHTTP = true,
                     .IgnorarAbreFecha = true});
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDCCustoEscritFixo"),
                     .Tipo = ntoConsulta,
                     .Caption = QStringLiteral("Custos Fixos Escritório"),
                     .Categoria = consultas,
                     .Indice = 110,
                     .CriarMenu = false,
                     .ControlaDireito = false,
                     .VerificaSelecao = QStringLiteral("CompetCusto_MAIORIGUAL;CompetCusto_MENORIGUAL"),
                     .Com = kiv,
                     .Sem = {npmnVuq}});
  // The duplication process also has a Kiv variant without a web action and a Qev variant with
  // one, under "10 Movimentos\\25 Custos e Produtividade".
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDPGerarCustosFixos"),
                     .Tipo = ntoProcesso,
                     .Caption = QStringLiteral("Duplicar Custos Fixos"),
                     .Categoria = movimentos,
                     .Indice = 20,
                     .Com = kiv,
                     .Sem = {npmnVuq},
                     .CriarHTTP = false});
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDPGerarCustosFixos"),
                     .Tipo = ntoProcesso,
                     .Caption = QStringLiteral("Duplicar Custos Fixos"),
                     .Categoria = QStringLiteral("10 Movimentos\\25 Custos e Produtividade"),
                     .Indice = 4,
                     .CriarMenu = false,
                     .Modulo = npmnQev,
                     .Com = {npmnQev, npmnKiv},
                     .Sem = {npmnVuq},
                     .CriarHTTP = true,
                     .IgnorarAbreFecha = true});
  // The forms list the registers in their own place.
  const QList<TnMenuEntrada> apont = nMenusForm(TnKivDMCustoEscritApont::EntradasMenu());
  ASSERT_EQ(apont.size(), 1);
  EXPECT_EQ(apont[0].Categoria, qev);
  EXPECT_EQ(apont[0].Indice, 5);
  const QList<TnMenuEntrada> fixo = nMenusForm(TnKivDMCustoEscritFixo::EntradasMenu());
  ASSERT_EQ(fixo.size(), 1);
  EXPECT_EQ(fixo[0].Categoria, qev);
  EXPECT_EQ(fixo[0].Indice, 0);
  EXPECT_EQ(fixo[0].ShortCut, atalho);
  EXPECT_EQ(fixo[0].Imagem, 179);
}

} // namespace

} // namespace test_custo_escrit_lancamentos
