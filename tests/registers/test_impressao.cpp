// Printed form types, the printing log and the reasons of users' balances,
// on SQLite and PostgreSQL: form-type code limits and the page cost's
// default and display, the log's selection period (asked by the main menu
// before either log class loads), a row without company edited, a sixth
// key refused by the database, page counts past the small-integer range, the
// form-type field's definition taken again from the dictionary on opening,
// the month of a reason typed as "MM/YYYY" and a second reason for the same
// month refused; the forms offscreen and the menu actions of the six classes.
#include "nAction_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nFrmVisDataSet_U.h"
#include "nMensagens_U.h"
#include "nModulo_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nRelatorio_U.h"
#include "nTesteDM.h"
#include "nTesteEscritorio.h"
#include "nTesteMenu.h"
#include "nTesteModal.h"
#include "nTesteRecusa.h"
#include "nTesteImpressao.h"

#include <QApplication>
#include <QTabWidget>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_impressao {

namespace {

// Class names of the printing log's register and consultation; several tests loop over both so
// each behaviour is checked on the two classes that share the same table and selection.
const QString DM_IMPRESSAO = QStringLiteral("TnKivDMImpressaoRelat");
const QString DC_IMPRESSAO = QStringLiteral("TnKivDCImpressaoRelat");

// Fixture for the printing log, form types and balance reasons, built on an office database opened
// for user 1 under the name "Administrador"; every TEST_P here runs once per database parameter
// registered at the end of the file.
class Impressao : public TnTesteEscritorio {
protected:
  Impressao() : TnTesteEscritorio(1, QStringLiteral("Administrador")) {}

  // The menu is released before the base teardown runs; reset on an empty pointer does nothing, so
  // tests that never build a menu are unaffected.
  void TearDown() override {
    FMenu.reset();
    TnTesteEscritorio::TearDown();
  }

  // A log row as the printing log service writes it.
  static void Log(const QDate &data, int empresa, int usuario, const QString &relatorio, int tipoForm, int paginas,
                  int vezes) {
    // Placeholders are bound in the order they appear (:d, :e, :u, :r, :t, :dr, :p, :v), so the
    // list repeats relatorio for both the report name and its description, while CODIGOATIVIDADE
    // is written as a literal 0.
    Con().Executar(QStringLiteral("insert into IMPRESSAORELAT (DATAIMPRESSAO, CODIGOEMPRESA, CODIGOUSUARIO, "
                                  "NOMERELAT, CODIGOTIPOFORM, DESCRRELAT, CODIGOATIVIDADE, QTDEPAGINA, "
                                  "NUMEROVEZIMPRESSO) values (:d, :e, :u, :r, :t, :dr, 0, :p, :v)"),
                   QVariantList{data, empresa, usuario, relatorio, tipoForm, relatorio, paginas, vezes});
  }
  // The table and condition are pasted into the text unbound, so the condition is raw SQL; the
  // default "1 = 1" counts every row, and the single aggregate row's first field is read as an
  // integer.
  static int Contar(const QString &tabela, const QString &condicao = QStringLiteral("1 = 1")) {
    return nAbrir(Con(), QStringLiteral("select count(*) from %1 where %2").arg(tabela, condicao))
        ->Fields(0)
        ->AsInteger();
  }
  // Sets both keys that the log classes declare as their selection (see the check on
  // VerificaSelecao); the test on 1 and 31 March shows that both bounds are inclusive.
  static void Periodo(const QVariant &inicio, const QVariant &fim) {
    nDMConexao().DefinirSelecao(QStringLiteral("DataImpressao_MAIORIGUAL"), inicio);
    nDMConexao().DefinirSelecao(QStringLiteral("DataImpressao_MENORIGUAL"), fim);
  }
  // Walks the whole dataset from First and leaves the cursor at Eof; the dates come back in the
  // dataset's own order, which the comparisons below rely on.
  static QList<QDate> Datas(TnClientDataSet *ds) {
    QList<QDate> d;
    for (ds->First(); !ds->Eof(); ds->Next())
      d << ds->FieldByName(QStringLiteral("DATAIMPRESSAO"))->AsDate();
    return d;
  }
  // Types a whole log row into the register's open dataset (not posted).
  static void NovoLog(TnClientDataSet *ds, const QDate &data, int empresa, const QString &relatorio, int paginas,
                      int vezes) {
    // Leaves the dataset in insert state without posting; the user is fixed at 1 and the form type
    // at 1, so with date, company and report these fill all five key fields of the log.
    ds->Append();
    ds->FieldByName(QStringLiteral("DATAIMPRESSAO"))->SetValue(data);
    ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetValue(empresa);
    ds->FieldByName(QStringLiteral("CODIGOUSUARIO"))->SetValue(1);
    ds->FieldByName(QStringLiteral("NOMERELAT"))->SetValue(relatorio);
    ds->FieldByName(QStringLiteral("CODIGOTIPOFORM"))->SetValue(1);
    ds->FieldByName(QStringLiteral("CODIGOATIVIDADE"))->SetValue(0);
    ds->FieldByName(QStringLiteral("QTDEPAGINA"))->SetValue(paginas);
    ds->FieldByName(QStringLiteral("NUMEROVEZIMPRESSO"))->SetValue(vezes);
  }

  // Held as a member rather than a local so the tabs and forms the menu opens stay alive through
  // the whole test, until TearDown releases them.
  std::unique_ptr<TnFrmMenuKorvane> FMenu;
};

// ---------------------------------------------------------------- form types

TEST_P(Impressao, TipoFormularioLimitesECustoPadrao) {
  // The field pointers are taken before Open, and the test keeps using them after a Close and a
  // reopen, so it relies on the same field objects surviving both.
  TnDMTeste<> dm(QStringLiteral("TnKivDMTipoFormulario"));
  ASSERT_TRUE(dm.DM);
  TnClientDataSet *ds = dm.DS();
  TnField *codigo = ds->FieldByName(QStringLiteral("CODIGOTIPOFORM"));
  TnField *custo = ds->FieldByName(QStringLiteral("VALORCUSTO"));
  ds->Open();
  ds->Append();
  // A new type: the next code, a page that costs nothing.
  EXPECT_EQ(codigo->AsInteger(), 1);
  // Shown with four decimals and a comma separator even though nothing was typed into the cost.
  EXPECT_EQ(custo->DisplayText(), QStringLiteral("0,0000"));
  ds->FieldByName(QStringLiteral("DESCRTIPOFORM"))->SetValue(QStringLiteral("Formulário contínuo"));
  // Both 0 and 10000 are refused on the code field, so the valid codes run from 1 to 9999; a
  // refused Post leaves the row in insert state, which the next loop reuses.
  for (int c : {0, 10000}) {
    SCOPED_TRACE(c);
    codigo->SetValue(c);
    auto e = nRecusaCampo([&] { ds->Post(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->NomeCampo(), QStringLiteral("CODIGOTIPOFORM"));
    EXPECT_EQ(e->Mensagem(), QStringLiteral("Código do tipo de formulário inválido!"));
  }
  // Neither refused Post reached the table.
  EXPECT_EQ(Contar(QStringLiteral("TIPOFORMULARIO")), 0);
  for (int c : {1, 9999}) {
    SCOPED_TRACE(c);
    // On the first pass the row left inserting by the refusals is reused, with its description
    // already set; after a successful Post the state changes, so the second pass appends a fresh
    // row.
    if (ds->State() != dsInsert) {
      ds->Append();
      ds->FieldByName(QStringLiteral("DESCRTIPOFORM"))->SetValue(QStringLiteral("Papel A4"));
    }
    codigo->SetValue(c);
    ds->Post();
  }
  // Both boundary codes were stored with cost 0, so the default is written to the database and not
  // only shown on screen.
  EXPECT_EQ(Contar(QStringLiteral("TIPOFORMULARIO"), QStringLiteral("CODIGOTIPOFORM in (1, 9999) and VALORCUSTO = 0")),
            2);

  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOTIPOFORM"), 9999));
  ds->Edit();
  // The comma text "1,5" is parsed as 1.5; the Close and reopen below re-read it from the table,
  // showing the value was saved rather than just kept in the buffer.
  custo->SetText(QStringLiteral("1,5"));
  ds->Post();
  EXPECT_EQ(custo->DisplayText(), QStringLiteral("1,5000"));
  ds->Close();
  ds->Open();
  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOTIPOFORM"), 9999));
  EXPECT_EQ(custo->DisplayText(), QStringLiteral("1,5000"));
}

// ---------------------------------------------------------------- printing log

TEST_P(Impressao, LogCarregaSoOPeriodoEAceitaEmpresaZero) {
  // Four rows around March: 29 Feb and 1 Apr fall just outside the period set below, 1 Mar and 31
  // Mar fall on its two edges, and the row of 1 Mar carries company 0.
  Log(QDate(2024, 3, 1), 0, 1, QStringLiteral("nKivRRTarefa"), 1, 3, 1);
  Log(QDate(2024, 3, 31), 2, 1, QStringLiteral("nKivRRTarefa"), 1, 5, 2);
  Log(QDate(2024, 4, 1), 2, 1, QStringLiteral("nKivRRTarefa"), 1, 7, 1);
  Log(QDate(2024, 2, 29), 2, 1, QStringLiteral("nKivRRTarefa"), 1, 7, 1);
  Periodo(QDate(2024, 3, 1), QDate(2024, 3, 31));
  for (const QString &classe : {DM_IMPRESSAO, DC_IMPRESSAO}) {
    SCOPED_TRACE(classe.toStdString());
    TnDMTeste<> dm(classe);
    ASSERT_TRUE(dm.DM);
    // The selection is reported as both keys joined by ';', in this order.
    EXPECT_EQ(dm->VerificaSelecao(), QStringLiteral("DataImpressao_MAIORIGUAL;DataImpressao_MENORIGUAL"));
    dm.DS()->Open();
    EXPECT_EQ(Datas(dm.DS()), (QList<QDate>{QDate(2024, 3, 1), QDate(2024, 3, 31)}));
  }

  // The row of no company is corrected through the register.
  TnDMTeste<> dm(DM_IMPRESSAO);
  TnClientDataSet *ds = dm.DS();
  ds->Open();
  // Only one row carries 1 March, so locating by date alone reaches the company-0 row.
  ASSERT_TRUE(ds->Locate(QStringLiteral("DATAIMPRESSAO"), QDate(2024, 3, 1)));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger(), 0);
  ds->Edit();
  ds->FieldByName(QStringLiteral("QTDEPAGINA"))->SetValue(4);
  ds->Post();
  // Exactly one row matches, so the edit kept company 0 and stored the new page count.
  EXPECT_EQ(Contar(QStringLiteral("IMPRESSAORELAT"), QStringLiteral("CODIGOEMPRESA = 0 and QTDEPAGINA = 4")), 1);
}

TEST_P(Impressao, LogChaveRepetidaRecusadaEContagensGrandes) {
  // The stored row's key is 5 Mar, company 2, user 1, nKivRRTarefa and form 1; NovoLog below
  // repeats all five, and only the page and print counts differ.
  Log(QDate(2024, 3, 5), 2, 1, QStringLiteral("nKivRRTarefa"), 1, 3, 1);
  TnDMTeste<> dm(DM_IMPRESSAO);
  TnClientDataSet *ds = dm.DS();
  ds->Open();

  // The five key values of the stored row: the database refuses, the user is
  // told, nothing is saved and the row stays as typed.
  NovoLog(ds, QDate(2024, 3, 5), 2, QStringLiteral("nKivRRTarefa"), 9, 9);
  // nRecusaCampo runs the Post and hands back the refusal it caught; an empty result means nothing
  // was refused, which ASSERT_TRUE stops on.
  auto e = nRecusaCampo([&] { ds->Post(); });
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->Mensagem().startsWith(QStringLiteral("Já existe um registro com esta chave"))) << e->Mensagem().toStdString();
  // After the refusal the row is still being inserted, so what was typed can be corrected; Cancel
  // then discards it.
  EXPECT_EQ(ds->State(), dsInsert);
  ds->Cancel();
  EXPECT_EQ(Contar(QStringLiteral("IMPRESSAORELAT")), 1);
  // The stored row still has 3 pages, so the refused row overwrote nothing.
  EXPECT_EQ(Contar(QStringLiteral("IMPRESSAORELAT"), QStringLiteral("QTDEPAGINA = 3")), 1);

  // A day of many pages: beyond a small integer, kept whole.
  NovoLog(ds, QDate(2024, 3, 6), 2, QStringLiteral("nKivRRTarefa"), 40000, 33000);
  ds->Post();
  // Read straight from the table: 40000 and 33000 are both above 32767, the largest signed 16-bit
  // value, so a smallint column or field would not hold them.
  auto r = nAbrir(Con(), QStringLiteral("select QTDEPAGINA, NUMEROVEZIMPRESSO from IMPRESSAORELAT where "
                                        "DATAIMPRESSAO = :d"),
                  QVariantList{QDate(2024, 3, 6)});
  EXPECT_EQ(r->Fields(0)->AsInteger(), 40000);
  EXPECT_EQ(r->Fields(1)->AsInteger(), 33000);
  ds->Close();
  // Reopening reloads from the database, so the dataset's fields are also checked to carry the
  // large counts whole.
  ds->Open();
  ASSERT_TRUE(ds->Locate(QStringLiteral("DATAIMPRESSAO"), QDate(2024, 3, 6)));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("QTDEPAGINA"))->AsInteger(), 40000);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("NUMEROVEZIMPRESSO"))->AsInteger(), 33000);
}

// Whatever was set on the form-type field before the dataset opens, opening
// gives it the dictionary entry's definition again (still required).
TEST_P(Impressao, TipoFormularioDoLogVemDoDicionarioAoAbrir) {
  for (const QString &classe : {DM_IMPRESSAO, DC_IMPRESSAO}) {
    SCOPED_TRACE(classe.toStdString());
    TnDMTeste<> dm(classe);
    ASSERT_TRUE(dm.DM);
    TnField *campo = dm.DS()->FieldByName(QStringLiteral("CODIGOTIPOFORM"));
    // d is a reference to the field's own definition; AplicarEm pushes the edits onto the field,
    // and the label check right after shows the override took effect before Open.
    TnFieldDefinicao &d = campo->Definicao();
    d.Label = QStringLiteral("Formulário");
    d.LinkClasse = QStringLiteral("nKivDCOutro");
    d.LinkCampos = QStringLiteral("OUTRO");
    d.TipoControle = ntcEdit;
    d.Maximo = 5;
    d.AplicarEm(campo);
    EXPECT_EQ(campo->DisplayLabel(), QStringLiteral("Formulário"));
    dm.DS()->Open();
    // Read again after Open; every property that was overridden above, plus the dictionary name
    // and the required flag, now carries the dictionary entry's value.
    const TnFieldDefinicao &lida = campo->Definicao();
    EXPECT_EQ(campo->DisplayLabel(), QStringLiteral("Tipo Formulário"));
    EXPECT_EQ(lida.Label, QStringLiteral("Tipo Formulário"));
    EXPECT_EQ(lida.Dicionario, QStringLiteral("CODIGOTIPOFORM"));
    EXPECT_EQ(lida.LinkClasse, QStringLiteral("nKivDCTipoFormulario"));
    EXPECT_EQ(lida.LinkChave, QStringLiteral("CODIGOTIPOFORM"));
    EXPECT_EQ(lida.LinkCampos, QStringLiteral("DESCRTIPOFORM"));
    EXPECT_EQ(lida.TipoControle, ntcLinkEdit);
    // The upper limit matches the largest code accepted by the form-type register, 9999.
    EXPECT_EQ(lida.Maximo, QVariant(9999));
    EXPECT_TRUE(lida.Requerido);
  }
}

// From the main menu either log class asks the period first, then holds only
// the rows of that period.
TEST_P(Impressao, MenuPerguntaOPeriodoAntesDeAbrirOLog) {
  // Only the two March rows fall inside the period the dialog answers below; the April row must
  // not appear.
  Log(QDate(2024, 3, 1), 0, 1, QStringLiteral("nKivRRTarefa"), 1, 3, 1);
  Log(QDate(2024, 3, 31), 2, 1, QStringLiteral("nKivRRTarefa"), 1, 5, 2);
  Log(QDate(2024, 4, 1), 2, 1, QStringLiteral("nKivRRTarefa"), 1, 7, 1);
  // The menu is initialised and its menus built before any action is looked up; each action is
  // named "act" followed by the class name.
  FMenu = std::make_unique<TnFrmMenuKorvane>();
  FMenu->Inicializar();
  FMenu->ConstruirMenus();
  int aberto = 0;
  for (const QString &classe : {DM_IMPRESSAO, DC_IMPRESSAO}) {
    SCOPED_TRACE(classe.toStdString());
    // Clearing the selection before each trigger means the period given for the first class is no
    // longer set for the second, and the test expects the question to be asked once for each
    // class.
    nDMConexao().LimparSelecao();
    TnAction *acao = FMenu->FindAction(QStringLiteral("act") + classe);
    ASSERT_NE(acao, nullptr);
    int perguntas = 0;
    // Answers the period dialog with March 2024 and adds one to perguntas each time it is shown.
    nNoDialogoPeriodo(QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), perguntas);
    acao->trigger();
    EXPECT_EQ(perguntas, 1);
    // Each trigger adds one tab, so after the n-th class there are n tabs and the new form sits at
    // index n - 1.
    ASSERT_EQ(FMenu->nTabForms()->count(), ++aberto);
    QWidget *aba = FMenu->nTabForms()->widget(aberto - 1);
    // The tab either is the visual form itself or contains it, so a child search is made when
    // nFrmVisualDe gives nothing.
    auto *form = qobject_cast<TnFrmVisDataSet *>(nFrmVisualDe(aba));
    if (!form)
      form = aba->findChild<TnFrmVisDataSet *>();
    ASSERT_NE(form, nullptr);
    TnDMClientDataSet *dm = form->DMCad();
    ASSERT_NE(dm, nullptr);
    // The data module's class name must equal the class string, so the form holds the class that
    // was triggered and not its partner.
    EXPECT_EQ(dm->metaObject()->className(), classe);
    EXPECT_EQ(Datas(dm->nClientDataSet()), (QList<QDate>{QDate(2024, 3, 1), QDate(2024, 3, 31)}));
  }
}

// ---------------------------------------------------------------- reasons of balances

TEST_P(Impressao, MotivoPorUsuarioEMes) {
  TnDMTeste<> dm(QStringLiteral("TnKivDMMotivoSaldoUsuario"));
  ASSERT_TRUE(dm.DM);
  TnClientDataSet *ds = dm.DS();
  TnField *periodo = ds->FieldByName(QStringLiteral("PERIODO"));
  // The expected label begins with a space, exactly as declared.
  EXPECT_EQ(ds->FieldByName(QStringLiteral("MOTIVO"))->DisplayLabel(), QStringLiteral(" Motivo"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("MOTIVO"))->Definicao().Dicionario, QStringLiteral("DICSTR100"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGOUSUARIO"))->Definicao().LinkClasse, QStringLiteral("nQevDCUsuario"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGOUSUARIO"))->Definicao().LinkCampos,
            QStringLiteral("NOMEUSUARIOCOMPL"));
  ds->Open();
  // Each new reason is for user 3 and the month typed as "03/2024"; the caller posts it or changes
  // the month first.
  auto novo = [&](const QString &motivo) {
    ds->Append();
    ds->FieldByName(QStringLiteral("CODIGOUSUARIO"))->SetValue(3);
    periodo->SetText(QStringLiteral("03/2024"));
    ds->FieldByName(QStringLiteral("MOTIVO"))->SetValue(motivo);
  };
  novo(QStringLiteral("Férias de uma semana"));
  ds->Post();
  auto r = nAbrir(Con(), QStringLiteral("select PERIODO, MOTIVO from MOTIVOSALDOUSUARIO where CODIGOUSUARIO = 3"));
  // The month is stored as a date on its first day: "03/2024" becomes 1 March 2024.
  EXPECT_EQ(r->Fields(0)->AsDate(), QDate(2024, 3, 1));
  EXPECT_EQ(r->Fields(1)->AsString(), QStringLiteral("Férias de uma semana"));
  ds->Close();
  ds->Open();
  ASSERT_TRUE(ds->Locate(QStringLiteral("CODIGOUSUARIO"), 3));
  // After reloading, the stored date is shown again as "MM/YYYY".
  EXPECT_EQ(periodo->DisplayText(), QStringLiteral("03/2024"));

  // The same user and month again: refused by the key, nothing added.
  novo(QStringLiteral("Outro motivo"));
  // User 3 and March 2024 are already stored, so the key refuses the second reason.
  auto e = nRecusaCampo([&] { ds->Post(); });
  ASSERT_TRUE(e);
  EXPECT_TRUE(e->Mensagem().startsWith(QStringLiteral("Já existe um registro com esta chave"))) << e->Mensagem().toStdString();
  ds->Cancel();
  EXPECT_EQ(Contar(QStringLiteral("MOTIVOSALDOUSUARIO")), 1);
  // Another month of the same user is another reason.
  novo(QStringLiteral("Curso"));
  // "4/2024" has no leading zero and is still read as April, a new key for the same user, giving
  // two rows.
  periodo->SetText(QStringLiteral("4/2024"));
  ds->Post();
  EXPECT_EQ(Contar(QStringLiteral("MOTIVOSALDOUSUARIO"), QStringLiteral("CODIGOUSUARIO = 3")), 2);
}

// ---------------------------------------------------------------- forms

// Every class of the printed forms and balances opens its form offscreen on
// the real database: registers as register forms, consultations as grids.
TEST_P(Impressao, FormsAbrem) {
  // A form type and a log row inside the selected December period, so the log classes open with a
  // selection and at least one row to show.
  Con().Executar(QStringLiteral("insert into TIPOFORMULARIO (CODIGOTIPOFORM, DESCRTIPOFORM, VALORCUSTO) values "
                                "(1, 'Papel A4', 0.05)"));
  Log(QDate(2026, 12, 1), 0, 1, QStringLiteral("nKivRRTarefa"), 1, 3, 1);
  Periodo(QDate(2026, 12, 1), QDate(2026, 12, 31));
  const struct {
    const char *Classe;
    bool Consulta;
  } classes[] = {{"TnKivDMTipoFormulario", false},     {"TnKivDMTipoFormularioObjeto", false},
                 {"TnKivDMImpressaoRelat", false},     {"TnKivDCImpressaoRelat", true},
                 {"TnKivDMMotivoSaldoUsuario", false}, {"TnKivDCMotivoSaldoUsuario", true}};
  for (const auto &c : classes) {
    SCOPED_TRACE(c.Classe);
    // Created with no parent and owned by TnPtrForm; it is shown at a fixed size and pending
    // events are processed before the form is inspected.
    QWidget *w = CriarForm(QString::fromLatin1(c.Classe), nullptr);
    ASSERT_NE(w, nullptr);
    TnPtrForm<QWidget> form(w);
    w->resize(900, 600);
    w->show();
    QApplication::processEvents();
    auto *visual = qobject_cast<TnFrmVisDataSet *>(nFrmVisualDe(w));
    ASSERT_NE(visual, nullptr);
    // Consultations must open a grid form (TnFrmConGrid) and registers must not.
    EXPECT_EQ(qobject_cast<TnFrmConGrid *>(visual) != nullptr, c.Consulta);
    TnDMClientDataSet *dm = visual->DMCad();
    ASSERT_NE(dm, nullptr);
    // Opening the form also opened its dataset.
    EXPECT_TRUE(dm->nClientDataSet()->Active());
  }
}

// Registers the TEST_P cases of Impressao for each database; the TEST cases below run outside that
// fixture.
KIV_TESTE_BANCOS(Impressao);

// ---------------------------------------------------------------- registry and menus

TEST(ImpressaoMenu, AcoesSoComKiv) {
  // The same selection keys are expected on both log classes.
  const QString selecao = QStringLiteral("DataImpressao_MAIORIGUAL;DataImpressao_MENORIGUAL");
  const QString impressoes = QStringLiteral("Impressões Relatórios");
  const QString motivos = QStringLiteral("Motivos de Saldos de Usuários");
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDMTipoFormulario"),
                     .Tipo = ntoCadastro,
                     .Caption = QStringLiteral("Tipos de Formulários"),
                     .Categoria = QStringLiteral("10 Cadastros\\50 Custos e Produtividade"),
                     .Indice = 20});
  // The object rows get no menu entry and no rights control of their own.
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDMTipoFormularioObjeto"),
                     .Tipo = ntoCadastro,
                     .Caption = QStringLiteral("Tipo Formulario Objeto"),
                     .CriarMenu = false,
                     .ControlaDireito = false});
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDMImpressaoRelat"),
                     .Tipo = ntoCadastro,
                     .Caption = impressoes,
                     .Categoria = QStringLiteral("20 Movimentos\\50 Custos e Produtividade"),
                     .Indice = 130,
                     .Separador = true,
                     .VerificaSelecao = selecao});
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDCImpressaoRelat"),
                     .Tipo = ntoConsulta,
                     .Caption = impressoes,
                     .Categoria = QStringLiteral("02 Movimentos\\25 Custos e Produtividade\\00 Consultas"),
                     .Indice = 90,
                     .CriarMenu = false,
                     .ControlaDireito = false,
                     .VerificaSelecao = selecao});
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDMMotivoSaldoUsuario"),
                     .Tipo = ntoCadastro,
                     .Caption = motivos,
                     .Categoria = QStringLiteral("40 Utilitários\\20 Usuários"),
                     .Indice = 30,
                     .Separador = true});
  nConferirAcaoMenu({.Classe = QStringLiteral("TnKivDCMotivoSaldoUsuario"),
                     .Tipo = ntoConsulta,
                     .Caption = motivos,
                     .Categoria = QStringLiteral("15 Utilitários\\01 Usuários\\00 Consultas"),
                     .Indice = 50,
                     .CriarMenu = false,
                     .ControlaDireito = false});
}

// Partners, keys, reports, forms and the forms' menus as the classes declare
// them.
TEST(ImpressaoMenu, ParesChavesRelatoriosEMenusDosForms) {
  // Per class: the partner register or consultation, the ';'-joined primary key, the form kind,
  // the single report if any (null when none), and the category and index of the form's menu.
  const struct {
    const char *Classe;
    const char *CadCons;
    const char *Chave;
    TnTipoForm Form;
    const char *Relatorio;
    const char *CategoriaForm;
    int IndiceForm;
  } casos[] = {
      {"TnKivDMTipoFormulario", "nKivDCTipoFormulario", "CODIGOTIPOFORM", ntfCadScrollBox, "nKivRRTipoFormulario",
       "01 Cadastros\\25 Custos e Produtividade", 2},
      {"TnKivDMTipoFormularioObjeto", "", "CODIGOMODULO;CODIGOOBJETO", ntfCadScrollBox, nullptr, "", 0},
      {"TnKivDMImpressaoRelat", "nKivDCImpressaoRelat", "DATAIMPRESSAO;CODIGOEMPRESA;CODIGOUSUARIO;NOMERELAT;CODIGOTIPOFORM",
       ntfCadScrollBox, "nKivRRImpressaoRelat", "02 Movimentos\\25 Custos e Produtividade", 50},
      {"TnKivDCImpressaoRelat", "nKivDMImpressaoRelat", "DATAIMPRESSAO;CODIGOEMPRESA;CODIGOUSUARIO;NOMERELAT;CODIGOTIPOFORM",
       ntfConGrid, nullptr, "02 Movimentos\\25 Custos e Produtividade\\00 Consultas", 90},
      {"TnKivDMMotivoSaldoUsuario", "nKivDCMotivoSaldoUsuario", "CODIGOUSUARIO;PERIODO", ntfCadScrollBox, nullptr,
       "15 Utilitários\\01 Usuários", 50},
      {"TnKivDCMotivoSaldoUsuario", "nKivDMMotivoSaldoUsuario", "CODIGOUSUARIO;PERIODO", ntfConGrid, nullptr,
       "15 Utilitários\\01 Usuários\\00 Consultas", 50},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Classe);
    TnDMTeste<> dm(QString::fromLatin1(c.Classe));
    ASSERT_TRUE(dm.DM);
    TnClientDataSet *ds = dm.DS();
    EXPECT_EQ(ds->CadCons(), QString::fromLatin1(c.CadCons));
    EXPECT_EQ(dm->ChavePrimaria(), QString::fromLatin1(c.Chave));
    EXPECT_EQ(ds->TipoForm, c.Form);
    // No class lets the key be changed, and change logging is on for every class except grid
    // consultations.
    EXPECT_FALSE(ds->PodeAlterarChave);
    EXPECT_EQ(ds->LogChanges(), c.Form != ntfConGrid);
    if (c.Relatorio) {
      EXPECT_EQ(ds->Relatorios, QStringList{QString::fromUtf8(c.Relatorio)});
      // Registered with a title of its own (an unknown name is its own title).
      EXPECT_NE(nDefinicaoRelatorio(QString::fromUtf8(c.Relatorio)).Titulo, QString::fromUtf8(c.Relatorio));
    } else {
      EXPECT_TRUE(ds->Relatorios.isEmpty());
    }
    // Checks the form's own menu entry against the category and index in the table.
    nConferirMenuForm(QString::fromLatin1(c.Classe), QString::fromUtf8(c.CategoriaForm), c.IndiceForm);
  }
  // The reason consultation offers one index, named by its caption and ordered by user then month.
  TnDMTeste<> motivos(QStringLiteral("TnKivDCMotivoSaldoUsuario"));
  EXPECT_EQ(nIndicesDe(motivos.DM), QStringList{QStringLiteral("Motivos de Saldos de Usuários=CODIGOUSUARIO;PERIODO")});
}

// The module combo of the object rows: the module's ordinal itself.
TEST(ImpressaoMenu, ModuloDoObjetoPeloOrdinal) {
  TnDMTeste<> dm(QStringLiteral("TnKivDMTipoFormularioObjeto"));
  ASSERT_TRUE(dm.DM);
  TnField *modulo = dm.DS()->FieldByName(QStringLiteral("CODIGOMODULO"));
  EXPECT_EQ(modulo->DisplayLabel(), QStringLiteral("Módulo"));
  EXPECT_EQ(modulo->Definicao().TipoControle, ntcComboBox);
  // The combo's values, joined by ';', must equal the module list produced by
  // nListaValoresModulos(0).
  EXPECT_EQ(modulo->Definicao().ListaValores.join(u';'), nListaValoresModulos(0));
  // The object rows' form type links to the form-type consultation, like the printing log's field.
  EXPECT_EQ(dm.DS()->FieldByName(QStringLiteral("CODIGOTIPOFORM"))->Definicao().LinkClasse,
            QStringLiteral("nKivDCTipoFormulario"));
}

} // namespace

} // namespace test_impressao
