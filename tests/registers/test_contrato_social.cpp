// Social contracts: the menu actions and pairs of the contract models, kinds
// of contract, contract documents, their partners and the minutes; new rows'
// values, quotas stored exactly and shown in pt-BR; the forms of the texts
// dropping an insert pending when they appear; the contract-date picker of
// the partners register (filtered on the row's company, the row into insert
// or edit, the key of a stored row kept, the consultation freed); on SQLite
// and PostgreSQL.
#include "nAction_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmVisDataSet_U.h"
#include "nKivDMContrSocialSocio_U.h"
#include "nMensagens_U.h"
#include "nModeloDataSet_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTnControle_U.h" // before nFraControle_U.h, which needs the complete class
#include "nFraControle_U.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"
#include "nTesteMenu.h"
#include "nTesteModal.h"
#include "nVinculoFormDM_U.h"
#include "nTesteImpressao.h"

#include <QDialog>
#include <QTableView>
#include <QToolButton>

// This file's names, apart from those of the other test files built with it.
namespace test_contrato_social {

namespace {

// Menu actions: module npmnKiv only; consultations without a menu entry and
// out of the rights tree.
TEST(ContratoMenu, AcoesDoModulo) {
  // Registers' actions sit under "10 Cadastros" or "20 Movimentos", and their consultations under
  // the matching "01 Cadastros" or "02 Movimentos" path ending in "00 Consultas". The minutes are
  // the exception, with their paths written inline below.
  const QString cadastros = QStringLiteral("10 Cadastros\\30 Contratos Sociais");
  const QString movimentos = QStringLiteral("20 Movimentos\\30 Contratos Sociais");
  const QString consCadastros = QStringLiteral("01 Cadastros\\15 Contratos Sociais\\00 Consultas");
  const QString consMovimentos = QStringLiteral("02 Movimentos\\15 Contratos Sociais\\00 Consultas");
  // Each register (DM class) is followed by its consultation (DC class) with the same caption.
  // Only the consultations set CriarMenu and ControlaDireito to false, and their Indice values of
  // 40, 50 or 70 order them inside their own category, apart from the registers' 10 and 20.
  const TnAcaoMenuEsperada esperadas[] = {
      {.Classe = QStringLiteral("TnKivDMModeloContrato"), .Tipo = ntoCadastro,
       .Caption = QStringLiteral("Modelos Contratos"), .Categoria = cadastros, .Indice = 20},
      {.Classe = QStringLiteral("TnKivDCModeloContrato"), .Tipo = ntoConsulta,
       .Caption = QStringLiteral("Modelos Contratos"), .Categoria = consCadastros, .Indice = 50, .CriarMenu = false,
       .ControlaDireito = false},
      {.Classe = QStringLiteral("TnKivDMTipoContrSocial"), .Tipo = ntoCadastro,
       .Caption = QStringLiteral("Tipo Contratos Sociais"), .Categoria = cadastros, .Indice = 10},
      {.Classe = QStringLiteral("TnKivDCTipoContrSocial"), .Tipo = ntoConsulta,
       .Caption = QStringLiteral("Tipo Contratos Sociais"), .Categoria = consCadastros, .Indice = 40,
       .CriarMenu = false, .ControlaDireito = false},
      {.Classe = QStringLiteral("TnKivDMContratoSocial"), .Tipo = ntoCadastro,
       .Caption = QStringLiteral("Contratos Sociais"), .Categoria = movimentos, .Indice = 10},
      {.Classe = QStringLiteral("TnKivDCContratoSocial"), .Tipo = ntoConsulta,
       .Caption = QStringLiteral("Contratos Sociais"), .Categoria = consMovimentos, .Indice = 40, .CriarMenu = false,
       .ControlaDireito = false},
      {.Classe = QStringLiteral("TnKivDMContrSocialSocio"), .Tipo = ntoCadastro,
       .Caption = QStringLiteral("Contratos Sociais x Sócios"), .Categoria = movimentos, .Indice = 20},
      {.Classe = QStringLiteral("TnKivDCContrSocialSocio"), .Tipo = ntoConsulta,
       .Caption = QStringLiteral("Contratos Sociais x Sócios"), .Categoria = consMovimentos, .Indice = 50,
       .CriarMenu = false, .ControlaDireito = false},
      {.Classe = QStringLiteral("TnKivDMAtaSocio"), .Tipo = ntoCadastro,
       .Caption = QStringLiteral("Atas Reuniões dos Sócios"),
       .Categoria = QStringLiteral("10 Cadastros\\70 Controle de Atas"), .Indice = 10},
      {.Classe = QStringLiteral("TnKivDCAtaSocio"), .Tipo = ntoConsulta,
       .Caption = QStringLiteral("Atas Reuniões dos Sócios"),
       .Categoria = QStringLiteral("01 Cadastros\\25 Custos e Produtividade\\00 Consultas"), .Indice = 70,
       .CriarMenu = false, .ControlaDireito = false},
  };
  for (const TnAcaoMenuEsperada &e : esperadas)
    nConferirAcaoMenu(e);

  // The forms' menus list each class in their own place.
  const struct {
    // Plain C strings keep the table a constant aggregate. Each is turned into a QString with
    // fromLatin1 when it is checked, which keeps it unchanged here since every name and path is
    // ASCII.
    const char *Classe;
    const char *Categoria;
    int Indice;
  } forms[] = {{"TnKivDMModeloContrato", "01 Cadastros\\15 Contratos Sociais", 1},
               {"TnKivDMTipoContrSocial", "01 Cadastros\\15 Contratos Sociais", 0},
               {"TnKivDMContratoSocial", "02 Movimentos\\15 Contratos Sociais", 10},
               {"TnKivDMContrSocialSocio", "02 Movimentos\\15 Contratos Sociais", 20},
               {"TnKivDMAtaSocio", "01 Cadastros\\100 Controle de Atas", 1},
               {"TnKivDCModeloContrato", "01 Cadastros\\15 Contratos Sociais\\00 Consultas", 50},
               {"TnKivDCAtaSocio", "01 Cadastros\\25 Custos e Produtividade\\00 Consultas", 70}};
  // The forms' menus use their own paths and indexes, apart from the action table. For example,
  // TnKivDMAtaSocio is the action at "10 Cadastros\70 Controle de Atas" index 10, but the form
  // entry at "01 Cadastros\100 Controle de Atas" index 1. Only two consultations appear in this
  // list.
  for (const auto &f : forms)
    nConferirMenuForm(QString::fromLatin1(f.Classe), QString::fromLatin1(f.Categoria), f.Indice);
}

// Each register names its consultation and the other way round; keys,
// reports, forms and indexes as the classes declare them; consultations
// read no text.
TEST(ContratoMenu, ParesRelatoriosIndicesEChaves) {
  // Each case joins a pair expectation with the memo columns its class is expected to read, so one
  // table drives both checks.
  const struct {
    TnParEsperado Par;
    const char *Texto; // the memo column the class reads, or ""
  } casos[] = {
      {{"TnKivDMModeloContrato", "nKivDCModeloContrato", "CODIGOMODCONTR", ntfCadScrollBox, {"nKivRRModeloContrato"}},
       "DETALHMODCONTR"},
      {{"TnKivDCModeloContrato", "nKivDMModeloContrato", "CODIGOMODCONTR", ntfConGrid, {}, {"Descrição=DESCRMODCONTR"}},
       ""},
      {{"TnKivDMTipoContrSocial", "nKivDCTipoContrSocial", "CODIGOTIPOCONTR", ntfCadScrollBox, {"nKivRRTipoContr"}},
       ""},
      {{"TnKivDCTipoContrSocial", "nKivDMTipoContrSocial", "CODIGOTIPOCONTR", ntfConGrid, {},
        {"Descrição=DESCRTIPOCONTR"}},
       ""},
      {{"TnKivDMContratoSocial", "nKivDCContratoSocial", "CODIGOEMPRESA;DATACONTRATO", ntfCadScrollBox,
        {"nKivRRContratoSocial"}},
       "DETALHCONTRATO"},
      {{"TnKivDCContratoSocial", "nKivDMContratoSocial", "CODIGOEMPRESA;DATACONTRATO", ntfConGrid}, ""},
      {{"TnKivDMContrSocialSocio", "nKivDCContrSocialSocio", "CODIGOEMPRESA;DATACONTRATO;CODIGOSOCIO",
        ntfCadScrollBox, {"nKivRRContrSocialSocio"}},
       ""},
      {{"TnKivDCContrSocialSocio", "nKivDMContrSocialSocio", "CODIGOEMPRESA;DATACONTRATO;CODIGOSOCIO", ntfConGrid},
       ""},
      {{"TnKivDMAtaSocio", "nKivDCAtaSocio", "CODIGOEMPRESA;DATAATASOCIO;SEQATASOCIO", ntfCadScrollBox,
        {"nKivRRAtaSocio"}},
       "DETALHEATASOCIO"},
      {{"TnKivDCAtaSocio", "nKivDMAtaSocio", "CODIGOEMPRESA;DATAATASOCIO;SEQATASOCIO", ntfConGrid, {},
        {"Data Ata Socio=DATAATASOCIO;SEQATASOCIO;DESCRATASOCIO"}},
       ""},
  };
  // The pair is checked from the table first, then a data module of the class is created to
  // inspect its fields.
  for (const auto &c : casos) {
    nConferirPar(c.Par);
    // The trace names the class in every failure of the memo check, since the same loop body runs
    // for all ten classes.
    SCOPED_TRACE(c.Par.Classe.toStdString());
    TnDMTeste<> dm(c.Par.Classe);
    // Stops this test when the module could not be created, because DS() is called on it right
    // after.
    ASSERT_TRUE(dm.DM);
    QStringList memos;
    // Memo field names are gathered in field order and joined by ';', so a class with none yields
    // "" and matches an empty Texto. For example, TnKivDMContratoSocial yields "DETALHCONTRATO",
    // and a consultation that read its text would fail the match.
    for (int i = 0; i < dm.DS()->FieldCount(); ++i)
      if (dm.DS()->Fields(i)->Tipo() == TnTipoCampo::Memo)
        memos << dm.DS()->Fields(i)->FieldName();
    EXPECT_EQ(memos.join(QLatin1Char(';')), QString::fromLatin1(c.Texto));
  }
  // The texts' controls: rich text, the minutes' with its tool bar.
  const struct {
    const char *Classe, *Campo;
    TnTipoControle Controle;
  } textos[] = {{"TnKivDMModeloContrato", "DETALHMODCONTR", ntcRichEdit},
                {"TnKivDMContratoSocial", "DETALHCONTRATO", ntcRichEdit},
                {"TnKivDMAtaSocio", "DETALHEATASOCIO", ntcRichEditEditor}};
  // Only the three classes with a memo column are checked here. The minutes' text gets the editor
  // with a tool bar (ntcRichEditEditor), and the other two get plain rich text.
  for (const auto &t : textos) {
    TnDMTeste<> dm(QString::fromLatin1(t.Classe));
    EXPECT_EQ(dm.DS()->FieldByName(QString::fromLatin1(t.Campo))->Definicao().TipoControle, t.Controle) << t.Classe;
  }
  // The library's dictionary entries.
  const struct {
    const char *Entrada, *Link;
  } links[] = {{"CODIGOMODCONTR", "nKivDCModeloContrato"}, {"CODIGOTIPOCONTR", "nKivDCTipoContrSocial"}};
  // Both code entries link to the consultation their register pairs with above. The assert guards
  // the use of d on the next line.
  for (const auto &l : links) {
    const TnFieldDefinicao *d = nEntradaDicionario(QString::fromLatin1(l.Entrada));
    ASSERT_NE(d, nullptr) << l.Entrada;
    EXPECT_EQ(d->LinkClasse, QString::fromLatin1(l.Link));
  }
  // The quota value is read from the shared dictionary, so the check is on the entry itself and
  // not on any one class's field: label, 14 digits, scale 2.
  const TnFieldDefinicao *cotas = nEntradaDicionario(QStringLiteral("VALORNOMINALCOTAS"));
  ASSERT_NE(cotas, nullptr);
  EXPECT_EQ(cotas->Label, QStringLiteral("Valor Nominal Cotas"));
  EXPECT_EQ(cotas->Digitos, 14);
  EXPECT_EQ(cotas->Escala, 2);
  // DETALHNOTAEXPLICA is checked like the minutes' text: it also gets the rich editor with a tool
  // bar, under the label "Texto".
  const TnFieldDefinicao *texto = nEntradaDicionario(QStringLiteral("DETALHNOTAEXPLICA"));
  ASSERT_NE(texto, nullptr);
  EXPECT_EQ(texto->Label, QStringLiteral("Texto"));
  EXPECT_EQ(texto->TipoControle, ntcRichEditEditor);
}

// A minimal RTF text made only of ASCII characters, so fromLatin1 keeps it byte for byte. The
// tests expect it to be stored whole and returned whole by Text(), while DisplayText() shows
// "Cláusula primeira".
const char *const RTF_TEXTO = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Cl\\'e1usula primeira\\par}";

// Each test starts from the rows SetUp writes: companies 3 and 4, contract type 1, and three
// contracts, two of company 3 and one of company 4. The picker tests count on these dates and on
// company 4's contract coming third in the unfiltered list.
class Contrato : public TnTesteEscritorio {
protected:
  Contrato() : TnTesteEscritorio(1, QStringLiteral("Administrador")) {}

  void SetUp() override {
    TnTesteEscritorio::SetUp();
    // Nothing is seeded when the base set-up was skipped or failed fatally, so the inserts never
    // run on a connection the base class did not prepare.
    if (IsSkipped() || HasFatalFailure())
      return;
    Empresa(3, QStringLiteral("Alfa Ltda"));
    Empresa(4, QStringLiteral("Beta Ltda"));
    // Contract type 1 is the one every seeded contract refers to. A new type's code is expected to
    // follow it, as 2.
    Con().Executar(QStringLiteral("insert into TIPOCONTRSOCIAL (CODIGOTIPOCONTR, DESCRTIPOCONTR, TIPOCONTR) "
                                  "values (1, 'Contrato social', 1)"));
    // Company 3 gets two contracts, so its picker offers two dates. Company 4's single contract
    // shows only when no company filters the picker.
    ContratoSocial(3, QDate(2020, 1, 10));
    ContratoSocial(3, QDate(2025, 6, 10));
    ContratoSocial(4, QDate(2024, 2, 1));
  }

  // Inserts a contract of type 1 with capital 1000 and TIPOREGIST 1. It puts the RTF text in
  // DETALHCONTRATO, the column the register refuses to post without.
  static void ContratoSocial(int empresa, const QDate &data) {
    Con().Executar(QStringLiteral("insert into CONTRATOSOCIAL (CODIGOEMPRESA, DATACONTRATO, CODIGOTIPOCONTR, "
                                  "VALORNOMINALCOTAS, VALORCAPITAL, OBJETIVOSOCIAL, DETALHCONTRATO, TIPOREGIST) "
                                  "values (:e, :d, 1, 1, 1000, 'Comércio', :t, 1)"),
                   QVariantList{empresa, data, QString::fromLatin1(RTF_TEXTO)});
  }
  // Inserts one partner of a contract with operation type 1, 50 percent and 500 quotas. Company,
  // contract date and partner are the three columns the register's key lists.
  static void Socio(int empresa, const QDate &data, int socio) {
    Con().Executar(QStringLiteral("insert into CONTRSOCIALSOCIO (CODIGOEMPRESA, DATACONTRATO, CODIGOSOCIO, "
                                  "TIPOOPERSOCIO, PERCENTCOTAS, QUANTCOTAS) values (:e, :d, :s, 1, 50, 500)"),
                   QVariantList{empresa, data, socio});
  }
  // Returns the first column of the first row, or an invalid QVariant when the query finds
  // nothing, so toInt() on an empty result gives 0.
  static QVariant Ler(const QString &sql, const QVariantList &params = {}) {
    auto r = nAbrir(Con(), sql, params);
    return r->IsEmpty() ? QVariant() : r->Fields(0)->Value();
  }
  // Counts the live data modules of a class. The picker tests expect 0 for the contracts
  // consultation after each pick, meaning the dialog's consultation is gone by then.
  static int Instancias(const char *classe) {
    return static_cast<int>(TnDM::InstanciasDe(QString::fromLatin1(classe)).size());
  }
};

TEST_P(Contrato, NovasLinhasTomamOsValoresIniciais) {
  TnDMTeste<> tipo(QStringLiteral("TnKivDMTipoContrSocial"));
  tipo.DS()->Open();
  // Append fills the defaults: TIPOCONTR 1, shown as "Contrato", and the next free code, 2, since
  // SetUp stored type 1.
  tipo.DS()->Append();
  EXPECT_EQ(tipo.DS()->FieldByName(QStringLiteral("TIPOCONTR"))->Value(), QVariant(1));
  EXPECT_EQ(tipo.DS()->FieldByName(QStringLiteral("CODIGOTIPOCONTR"))->AsInteger(), 2);
  EXPECT_EQ(tipo.DS()->FieldByName(QStringLiteral("TIPOCONTR"))->DisplayText(), QStringLiteral("Contrato"));
  tipo.DS()->FieldByName(QStringLiteral("DESCRTIPOCONTR"))->SetValue(QStringLiteral("Alteração contratual"));
  tipo.DS()->Post();
  // Read straight from the table, to show the default went into the insert and not only into the
  // buffer.
  EXPECT_EQ(Ler(QStringLiteral("select TIPOCONTR from TIPOCONTRSOCIAL where CODIGOTIPOCONTR = 2")).toInt(), 1);

  TnDMTeste<> contrato(QStringLiteral("TnKivDMContratoSocial"));
  TnClientDataSet *ds = contrato.DS();
  ds->Open();
  ds->Append();
  // VALORCAPITAL starts at zero, not null, so the stored value below is 0.0 although the test
  // never sets it.
  EXPECT_EQ(ds->FieldByName(QStringLiteral("VALORCAPITAL"))->AsFloat(), 0.0);
  EXPECT_FALSE(ds->FieldByName(QStringLiteral("VALORCAPITAL"))->IsNull());
  EXPECT_EQ(ds->FieldByName(QStringLiteral("TIPOREGIST"))->Value(), QVariant(1));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("TIPOREGIST"))->DisplayText(), QStringLiteral("Junta Comercial"));
  ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetValue(4);
  ds->FieldByName(QStringLiteral("DATACONTRATO"))->SetValue(QDate(2026, 3, 2));
  ds->FieldByName(QStringLiteral("CODIGOTIPOCONTR"))->SetValue(2);
  // The quota value is typed in pt-BR form with a comma: "1,50" is stored and read back as "1.50".
  ds->FieldByName(QStringLiteral("VALORNOMINALCOTAS"))->SetAsString(QStringLiteral("1,50"));
  ds->FieldByName(QStringLiteral("OBJETIVOSOCIAL"))->SetValue(QStringLiteral("Serviços contábeis"));
  // The text is required.
  auto e = [&]() -> std::optional<EnField> {
    try {
      ds->Post();
    } catch (const EnField &f) {
      return f;
    }
    return std::nullopt;
  }();
  ASSERT_TRUE(e);
  // The error names DETALHCONTRATO, the only required column this test left unset.
  EXPECT_EQ(e->NomeCampo(), QStringLiteral("DETALHCONTRATO"));
  ds->FieldByName(QStringLiteral("DETALHCONTRATO"))->SetValue(QString::fromLatin1(RTF_TEXTO));
  ds->Post();
  auto r = nAbrir(Con(), QStringLiteral("select VALORCAPITAL, TIPOREGIST, VALORNOMINALCOTAS, DETALHCONTRATO from "
                                      "CONTRATOSOCIAL where CODIGOEMPRESA = 4 and DATACONTRATO = :d"),
                  QVariantList{QDate(2026, 3, 2)});
  ASSERT_FALSE(r->IsEmpty());
  // Each stored column is checked in query order: the default capital 0.0, TIPOREGIST 1, the exact
  // decimal "1.50", and the RTF kept whole.
  EXPECT_EQ(r->Fields(0)->AsFloat(), 0.0);
  EXPECT_EQ(r->Fields(1)->AsInteger(), 1);
  EXPECT_EQ(r->Fields(2)->AsString(), QStringLiteral("1.50"));
  EXPECT_EQ(r->Fields(3)->AsString(), QString::fromLatin1(RTF_TEXTO));
  // Lists show the text, not its RTF.
  EXPECT_EQ(ds->FieldByName(QStringLiteral("DETALHCONTRATO"))->DisplayText(), QStringLiteral("Cláusula primeira"));
  // Text() gives the raw RTF, the form the database holds, while DisplayText() above gives the
  // plain text.
  EXPECT_EQ(ds->FieldByName(QStringLiteral("DETALHCONTRATO"))->Text(), QString::fromLatin1(RTF_TEXTO));
}

// Partner rows keep their quotas as exact decimals. What is typed with pt-BR separators is stored
// with a dot and no grouping, then shown again with pt-BR grouping.
TEST_P(Contrato, CotasGravadasExatasEMostradasEmPtBR) {
  TnDMTeste<> socios(QStringLiteral("TnKivDMContrSocialSocio"));
  TnClientDataSet *ds = socios.DS();
  ds->Open();
  ds->Append();
  ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetValue(3);
  ds->FieldByName(QStringLiteral("DATACONTRATO"))->SetValue(QDate(2025, 6, 10));
  ds->FieldByName(QStringLiteral("CODIGOSOCIO"))->SetValue(7);
  // TIPOOPERSOCIO 2 is shown as "Alteração" once the row is posted.
  ds->FieldByName(QStringLiteral("TIPOOPERSOCIO"))->SetValue(2);
  // Three decimals typed with a comma: stored as "1234.567", then shown as "1.234,567" with a dot
  // grouping the thousands.
  ds->FieldByName(QStringLiteral("QUANTCOTAS"))->SetAsString(QStringLiteral("1234,567"));
  ds->FieldByName(QStringLiteral("PERCENTCOTAS"))->SetAsString(QStringLiteral("33,33"));
  ds->Post();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("TIPOOPERSOCIO"))->DisplayText(), QStringLiteral("Alteração"));
  auto r = nAbrir(Con(), QStringLiteral("select QUANTCOTAS, PERCENTCOTAS from CONTRSOCIALSOCIO "
                                      "where CODIGOEMPRESA = 3 and CODIGOSOCIO = 7"));
  ASSERT_FALSE(r->IsEmpty());
  EXPECT_EQ(r->Fields(0)->AsString(), QStringLiteral("1234.567"));
  EXPECT_EQ(r->Fields(1)->AsString(), QStringLiteral("33.33"));
  // Read again, as the grid and the record panel show them.
  ds->Close();
  ds->Open();
  // Partner 7 is the only row, since SetUp adds no partners.
  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOSOCIO"), 7));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("QUANTCOTAS"))->DisplayText(), QStringLiteral("1.234,567"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("PERCENTCOTAS"))->DisplayText(), QStringLiteral("33,33"));
}

// The forms of the texts show the current row unedited: an insert pending
// when the form appears is dropped, each time it appears.
TEST_P(Contrato, FormComTextoCancelaOPendenteAoAparecer) {
  // Both registers with a text column are expected to behave the same, checked one class at a
  // time.
  for (const char *classe : {"TnKivDMContratoSocial", "TnKivDMModeloContrato"}) {
    SCOPED_TRACE(classe);
    auto dm = nCriarTeste<TnDMClientDataSet>(QString::fromLatin1(classe));
    ASSERT_TRUE(dm);
    TnClientDataSet *ds = dm->nClientDataSet();
    ds->Open();
    // The row count before the append. After the form appears it must be the same, which shows the
    // insert was dropped and not posted.
    const int linhas = ds->RecordCount();
    ds->Append();
    // Fills the second field so the pending row has content: a date when that field is a Date,
    // otherwise the text "Novo".
    ds->Fields(1)->SetValue(ds->Fields(1)->Tipo() == TnTipoCampo::Date ? QVariant(QDate(2026, 1, 5))
                                                                         : QVariant(QStringLiteral("Novo")));
    // dm keeps ownership and frees the module at the end of each pass, after nLiberarForm has
    // freed the form.
    QWidget *form = nCriarFormDM(dm.get()); // the form does not own the data module
    ASSERT_NE(form, nullptr);
    TnDMClientDataSet *dono = qobject_cast<TnFrmVisDataSet *>(form)->DMCad();
    // Creating the form alone keeps the insert pending; only showing it drops it.
    EXPECT_EQ(dono->nClientDataSet()->State(), dsInsert);
    form->resize(800, 600);
    form->show();
    EXPECT_EQ(dono->nClientDataSet()->State(), dsBrowse);
    EXPECT_EQ(dono->nClientDataSet()->RecordCount(), linhas);
    // Shown again later: an edit pending is dropped too.
    form->hide();
    dono->nClientDataSet()->Edit();
    form->show();
    EXPECT_EQ(dono->nClientDataSet()->State(), dsBrowse);
    nLiberarForm(form);
  }
  // The database still holds SetUp's three contracts and no model, so neither pending row was ever
  // posted.
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from CONTRATOSOCIAL")).toInt(), 3);
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from MODELOCONTRATO")).toInt(), 0);
}

// The partners register's form with the contract-date picker.
struct TnFormSocios {
  TnFormSocios() {
    Form = CriarForm(QStringLiteral("TnKivDMContrSocialSocio"), nullptr);
    Visual = qobject_cast<TnFrmVisDataSet *>(Form);
    if (!Visual)
      return;
    Form->resize(900, 700);
    Form->show();
  }
  ~TnFormSocios() {
    if (Form)
      nLiberarForm(Form);
  }
  // Both accessors go through Visual, so they need it non-null.
  TnClientDataSet *DS() const { return Visual->DataSet(); }
  TnField *Campo(const char *nome) const { return DS()->FieldByName(QString::fromLatin1(nome)); }
  // Clicks the date button; `passo` runs on the consultation's dialog.
  void Escolher(std::function<void(QDialog *, TnFrmConGrid *)> passo) {
    nNoDialogoConsulta(std::move(passo));
    Visual->EdFindFieldControl(QStringLiteral("DATACONTRATO"))->BotaoLink()->click();
  }
  QWidget *Form = nullptr;
  TnFrmVisDataSet *Visual = nullptr;
};

// The dates the picker offers.
QList<QDate> Oferecidas(TnFrmConGrid *con) {
  QList<QDate> datas;
  TnClientDataSet *c = con->DataSet();
  for (int i = 0; i < con->Modelo()->rowCount(); ++i) {
    c->SetRecNo(i);
    datas << c->FieldByName(QStringLiteral("DATACONTRATO"))->AsDate();
  }
  return datas;
}

TEST_P(Contrato, DataDoContratoEscolhidaEntreOsDaEmpresa) {
  TnFormSocios f;
  ASSERT_NE(f.Visual, nullptr);
  TnMensagensModais mensagens;
  // A new row of company 3: its two contracts; the pick keeps the row in
  // insert with the date.
  f.Visual->Incluir();
  ASSERT_EQ(f.DS()->State(), dsInsert);
  f.Campo("CODIGOEMPRESA")->SetValue(3);
  QList<QDate> datas;
  f.Escolher([&](QDialog *, TnFrmConGrid *con) {
    datas = Oferecidas(con);
    // Row 1 of the offered list is 2025-06-10, the later of company 3's two contracts.
    con->Grid()->selectRow(1);
    con->Escolher();
  });
  EXPECT_EQ(datas, (QList<QDate>{QDate(2020, 1, 10), QDate(2025, 6, 10)}));
  EXPECT_EQ(f.DS()->State(), dsInsert);
  EXPECT_EQ(f.Campo("DATACONTRATO")->Value(), QVariant(QDate(2025, 6, 10)));
  EXPECT_EQ(f.Campo("CODIGOEMPRESA")->AsInteger(), 3);
  // Cancelar drops the row, so the next Incluir starts without a company.
  f.Visual->Cancelar();
  // A new row without company: every contract.
  f.Visual->Incluir();
  f.Escolher([&](QDialog *, TnFrmConGrid *con) {
    datas = Oferecidas(con);
    // With no company, all three contracts are offered, and row 2 is company 4's 2024-02-01.
    con->Grid()->selectRow(2);
    con->Escolher();
  });
  EXPECT_EQ(datas.size(), 3);
  EXPECT_EQ(f.Campo("DATACONTRATO")->AsDate(), QDate(2024, 2, 1));
  f.Visual->Cancelar();
  // No instance of the consultation is left, and no question was asked across both picks.
  EXPECT_EQ(Instancias("TnKivDCContratoSocial"), 0);
  EXPECT_TRUE(mensagens.Perguntas().isEmpty());
}

TEST_P(Contrato, DataDoContratoNumaLinhaGravada) {
  // One stored partner row on company 3's first contract, so the form opens on a row whose date is
  // part of its key.
  Socio(3, QDate(2020, 1, 10), 1);
  TnFormSocios f;
  ASSERT_NE(f.Visual, nullptr);
  ASSERT_EQ(f.DS()->RecordCount(), 1);
  TnMensagensModais mensagens;
  // Giving up: the row unchanged and not in edit.
  f.Escolher([](QDialog *dlg, TnFrmConGrid *) { dlg->reject(); });
  EXPECT_EQ(f.DS()->State(), dsBrowse);
  EXPECT_EQ(f.Campo("DATACONTRATO")->AsDate(), QDate(2020, 1, 10));
  EXPECT_EQ(Instancias("TnKivDCContratoSocial"), 0);
  EXPECT_TRUE(mensagens.Perguntas().isEmpty());
  // The same date: the row in edit, nothing refused.
  f.Escolher([](QDialog *, TnFrmConGrid *con) {
    con->Grid()->selectRow(0);
    con->Escolher();
  });
  EXPECT_EQ(f.DS()->State(), dsEdit);
  EXPECT_TRUE(mensagens.Perguntas().isEmpty());
  // Leaves the edit before the next pick, so the refusal below starts from browse.
  f.Visual->Cancelar();
  // Another date would change the key: refused with the key's message, the
  // row keeps its date.
  f.Escolher([](QDialog *, TnFrmConGrid *con) {
    con->Grid()->selectRow(1);
    con->Escolher();
  });
  ASSERT_EQ(mensagens.Perguntas().size(), 1);
  EXPECT_EQ(mensagens.Perguntas()[0].Texto,
            nMsg(QStringLiteral("nSChaveNaoAlteravel")).replace(QStringLiteral("%s"), QStringLiteral("Data Contrato")));
  // After the refusal the row is back in browse with its old date, the table still holds it under
  // 2020-01-10, and the consultation has been freed.
  EXPECT_EQ(f.DS()->State(), dsBrowse);
  EXPECT_EQ(f.Campo("DATACONTRATO")->AsDate(), QDate(2020, 1, 10));
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from CONTRSOCIALSOCIO where DATACONTRATO = :d"),
                {QDate(2020, 1, 10)})
                .toInt(),
            1);
  EXPECT_EQ(Instancias("TnKivDCContratoSocial"), 0);
}

} // namespace

// Instantiates the Contrato TEST_P cases for each test database.
KIV_TESTE_BANCOS(Contrato);

} // namespace test_contrato_social
