// The contact and form-type consultations of the time library, on SQLite and
// PostgreSQL: the contact consultation created by name as the agenda
// creates it (searched by code, its name read, the company hidden, every row
// loaded), the form-type consultation following its register while open,
// their forms offscreen, and their menu actions (contacts for any module
// set, form types for four modules only).
#include "nAction_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmVisDataSet_U.h"
#include "nModulo_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"
#include "nTesteMenu.h"
#include "nTesteRecusa.h"
#include "nTesteImpressao.h"

#include <QApplication>

// This file's names, apart from those of the other test files built with it.
namespace test_consultas_contato_tipoform {

namespace {

// Fixture shared by the tests below; the instantiation at the end of the file runs each of its
// tests once per database.
class ConsultasContatoTipoForm : public TnTesteEscritorio {
protected:
  ConsultasContatoTipoForm() : TnTesteEscritorio(1, QStringLiteral("Administrador")) {}
  // Writes one contact row straight through the connection, with no data module, a fixed e-mail
  // and MSGINSTANTANEA and VOZIP at 0; the company is a QVariant so a test can pass a null.
  static void Contato(int codigo, const QString &nome, const QVariant &empresa) {
    Con().Executar(QStringLiteral("insert into CONTATO (CODIGOCONTATO, NOMECONTATO, CODIGOEMPRESA, EMAIL, "
                                  "MSGINSTANTANEA, VOZIP) values (:c, :n, :e, :m, 0, 0)"),
                   QVariantList{codigo, nome, empresa, QStringLiteral("contato@exemplo.com.br")});
  }
};

TEST_P(ConsultasContatoTipoForm, ContatoPorNomeDeClasseComoAAgenda) {
  // The codes 1 and 999999 are the ends of the range the code field declares further down, and
  // 500000 lies between them, so all three must load.
  Contato(1, QStringLiteral("Ana"), 2);
  // A QVariant of type Int with no value binds as SQL null, which gives one contact without a
  // company.
  Contato(500000, QStringLiteral("Bruno Souza"), QVariant(QMetaType(QMetaType::Int)));
  Contato(999999, QStringLiteral("Carla"), 3);
  // The data module is created from the class name alone and then cast; a null result stops the
  // test.
  TnPtrDM<TnDMClientDataSet> dc = nComoDM<TnDMClientDataSet>(CriarDM(QStringLiteral("TnKivDCContato")));
  ASSERT_TRUE(dc);
  EXPECT_EQ(dc->PerfCadNaoTrazNadaManual(), nmfDemanda);
  TnClientDataSet *ds = dc->nClientDataSet();
  ds->Open();
  // All three inserted rows arrive on the first Open.
  EXPECT_EQ(ds->RecordCount(), 3);
  // The field is named here in mixed case while the column is upper case, so the test relies on
  // the lookup ignoring case.
  ASSERT_TRUE(ds->Locate(QStringLiteral("CodigoContato"), 500000));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("NomeContato"))->AsString(), QStringLiteral("Bruno Souza"));
  EXPECT_TRUE(ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->IsNull());
  // Moving to code 1 checks a filled company next to the null one, and that the fixed e-mail is
  // read back.
  ASSERT_TRUE(ds->Locate(QStringLiteral("CodigoContato"), 1));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger(), 2);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("EMAIL"))->AsString(), QStringLiteral("contato@exemplo.com.br"));

  // The company is read but not shown; the other columns are.
  EXPECT_FALSE(dc->EstadoCampo(QStringLiteral("CODIGOEMPRESA")).Visible);
  // Each listed column is checked on its own, so a failure names the column.
  for (const char *campo : {"CODIGOCONTATO", "NOMECONTATO", "EMAIL", "MSGINSTANTANEAEND", "VOZIPEND"})
    EXPECT_TRUE(dc->EstadoCampo(QString::fromLatin1(campo)).Visible) << campo;
  // The limits 1 and 999999 match the contacts inserted at the top; MsgLimite is the text shown
  // for a code outside them.
  const TnFieldDefinicao &codigo = ds->FieldByName(QStringLiteral("CODIGOCONTATO"))->Definicao();
  EXPECT_EQ(codigo.Minimo, QVariant(1));
  EXPECT_EQ(codigo.Maximo, QVariant(999999));
  EXPECT_EQ(codigo.MsgLimite, QStringLiteral("Código contato inválido!"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("EMAIL"))->Definicao().Dicionario, QStringLiteral("EMAILCONTATO"));
  // Each index is listed as its caption, an equals sign and the column it orders by.
  EXPECT_EQ(nIndicesDe(dc.get()),
            (QStringList{QStringLiteral("Contatos=CODIGOCONTATO"), QStringLiteral("Nome Contato=NOMECONTATO")}));
}

// A form type saved in its register shows at once in an open consultation,
// with its cost as the register shows it.
TEST_P(ConsultasContatoTipoForm, TipoFormularioSegueOCadastroSemAtualizar) {
  // One form type with a cost of 0.05, inserted before the consultation opens.
  Con().Executar(QStringLiteral("insert into TIPOFORMULARIO (CODIGOTIPOFORM, DESCRTIPOFORM, VALORCUSTO) values "
                                "(1, 'Papel A4', 0.05)"));
  // The consultation is opened once and never reopened, so the later count of 2 can only come from
  // it following the register.
  TnDMTeste<> dc(QStringLiteral("TnKivDCTipoFormulario"));
  ASSERT_TRUE(dc.DM);
  dc.DS()->Open();
  ASSERT_EQ(dc.DS()->RecordCount(), 1);
  // The cost shows with a decimal comma and four decimals: 0.05 becomes "0,0500".
  EXPECT_EQ(dc.DS()->FieldByName(QStringLiteral("VALORCUSTO"))->DisplayText(), QStringLiteral("0,0500"));

  // A second data module, the register, writes to the same table while the consultation stays
  // open.
  TnDMTeste<> dm(QStringLiteral("TnKivDMTipoFormulario"));
  ASSERT_TRUE(dm.DM);
  dm.DS()->Open();
  dm.DS()->Append();
  // Append proposes the next code: with 1 stored, the new row gets 2.
  EXPECT_EQ(dm.DS()->FieldByName(QStringLiteral("CODIGOTIPOFORM"))->AsInteger(), 2);
  dm.DS()->FieldByName(QStringLiteral("DESCRTIPOFORM"))->SetValue(QStringLiteral("Formulário contínuo"));
  // The cost is typed as text with a decimal comma; "1,5" is shown further down as "1,5000".
  dm.DS()->FieldByName(QStringLiteral("VALORCUSTO"))->SetText(QStringLiteral("1,5"));
  dm.DS()->Post();

  // The consultation is neither opened again nor refreshed between the register's Post and this
  // check.
  EXPECT_EQ(dc.DS()->RecordCount(), 2);
  ASSERT_TRUE(dc.DS()->Locate(QStringLiteral("CODIGOTIPOFORM"), 2));
  EXPECT_EQ(dc.DS()->FieldByName(QStringLiteral("DESCRTIPOFORM"))->AsString(), QStringLiteral("Formulário contínuo"));
  EXPECT_EQ(dc.DS()->FieldByName(QStringLiteral("VALORCUSTO"))->DisplayText(), QStringLiteral("1,5000"));
  EXPECT_EQ(nIndicesDe(dc.DM),
            (QStringList{QStringLiteral("Tipos de Formulários=CODIGOTIPOFORM"), QStringLiteral("Descrição=DESCRTIPOFORM")}));
}

TEST_P(ConsultasContatoTipoForm, FormsAbremComoGrade) {
  Contato(1, QStringLiteral("Ana"), 2);
  // Both consultations go through the same steps; the trace names the class of a failing
  // iteration.
  for (const char *classe : {"TnKivDCContato", "TnKivDCTipoFormulario"}) {
    SCOPED_TRACE(classe);
    QWidget *w = CriarForm(QString::fromLatin1(classe), nullptr);
    ASSERT_NE(w, nullptr);
    // TnPtrForm takes the form, so it is released at the end of each iteration, also when an
    // assertion returns early.
    TnPtrForm<QWidget> form(w);
    w->resize(900, 600);
    w->show();
    // Processing events after show lets the form finish building before its visual part is
    // inspected.
    QApplication::processEvents();
    // The visual part must be a grid consultation whose data module is open and belongs to the
    // "Pb" package.
    auto *grade = qobject_cast<TnFrmConGrid *>(nFrmVisualDe(w));
    ASSERT_NE(grade, nullptr);
    ASSERT_NE(grade->DMCad(), nullptr);
    EXPECT_TRUE(grade->DMCad()->nClientDataSet()->Active());
    EXPECT_EQ(grade->DMCad()->DefAdic().Pacote, QStringLiteral("Pb"));
  }
}

// Instantiates the fixture's tests for each database the macro covers.
KIV_TESTE_BANCOS(ConsultasContatoTipoForm);

// ---------------------------------------------------------------- registry and menus

// The contact consultation: one action whatever the module set, for the
// module the menu serves.
TEST(ConsultasContatoTipoFormMenu, ContatoEmQualquerConjunto) {
  // The current module is Kiv, which is what the empty module set resolves to in the last case.
  DefinirModuloAtual(npmnKiv);
  const struct {
    TnPerModulos Modulos;
    TnPerModulo Esperado;
  } casos[] = {{{npmnVug}, npmnVug}, {{npmnKiv, npmnVug}, npmnKiv}, {{npmnQev}, npmnQev}, {{}, npmnKiv}};
  const TnClasseRegistrada *c = nFindClass(QStringLiteral("TnKivDCContato"));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->PegarTipoObjeto(), ntoConsulta);
  // An empty string: no selection check is set for this class.
  EXPECT_EQ(c->PegarVerificaSelecao(), QString());
  for (const auto &caso : casos) {
    SCOPED_TRACE(nNomePerModulo(caso.Esperado).toStdString());
    TnActionList lista;
    // A fresh list for each case, so Count sees only the actions of this call.
    c->GerarPrincAction(&lista, {}, caso.Modulos);
    ASSERT_EQ(lista.Count(), 1);
    const TnAction *a = lista.Action(0);
    EXPECT_EQ(a->Name(), QStringLiteral("actTnKivDCContato"));
    EXPECT_EQ(a->Modulo(), caso.Esperado);
    EXPECT_EQ(a->Category(), QStringLiteral("01 Cadastros\\30 Contatos\\00 Consultas"));
    EXPECT_EQ(a->Caption(), QStringLiteral("Contatos"));
    EXPECT_EQ(a->MenuIndex(), 150);
    EXPECT_TRUE(a->ControlaDemanda());
    EXPECT_FALSE(a->CriarMenu());
    EXPECT_FALSE(a->ControlaDireito());
  }
}

TEST(ConsultasContatoTipoFormMenu, TipoFormularioSoParaQuatroModulos) {
  // These are the four modules the form-type action exists for; nConferirAcaoMenu checks caption,
  // category, index and flags for each.
  for (TnPerModulo modulo : {npmnQev, npmnKiv, npmnFub, npmnXWB}) {
    SCOPED_TRACE(nNomePerModulo(modulo).toStdString());
    nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDCTipoFormulario"),
                       .Tipo = ntoConsulta,
                       .Caption = QStringLiteral("Tipos de Formulários"),
                       .Categoria = QStringLiteral("01 Cadastros\\25 Custos e Produtividade\\00 Consultas"),
                       .Indice = 130,
                       .CriarMenu = false,
                       .ControlaDireito = false,
                       .Modulo = modulo,
                       .Com = {modulo, npmnVug},
                       .Sem = {npmnVug, npmnWix}});
  }
  // With Kiv among the others, the action is Kiv's.
  TnActionList lista;
  // Three of the four modules together still give one action, and it belongs to Kiv even though
  // Kiv is neither first nor last in the set.
  nFindClass(QStringLiteral("TnKivDCTipoFormulario"))->GerarPrincAction(&lista, {}, {npmnFub, npmnKiv, npmnXWB});
  ASSERT_EQ(lista.Count(), 1);
  EXPECT_EQ(lista.Action(0)->Modulo(), npmnKiv);
}

} // namespace

} // namespace test_consultas_contato_tipoform
