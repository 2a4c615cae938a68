// What register forms offer the classes beyond their fields, offscreen, on
// SQLite and PostgreSQL: a form shown modally with a result, a consultation
// picked from under the caller's row filter, the consult action, the data
// module's filter hooks, rich-text fields, drop-down tool buttons, free
// controls right after a field, a field button the class handles, the check
// before a form is built, a register opened without rows and the show hook.
#include "nAction_U.h"
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFormModal_U.h"
#include "nFraControle_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nFrmVisDataSet_U.h"
#include "nModeloDataSet_U.h"
#include "nModulo_U.h"
#include "nQuery_U.h"
#include "nRTF_U.h"
#include "nRegistro_U.h"
#include "nRichEdit_U.h"
#include "nTesteBanco.h"
#include "nTesteTeclado.h"
#include "nTesteDM.h"
#include "nTesteModal.h"
#include "nTnControle_U.h"
#include "nVinculoFormDM_U.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

// This file's names, apart from those of the other test files built with it.
namespace test_extensoesform {

namespace {

// What the test classes were asked and what they do, reset for each test.
struct TnGanchos {
  int Antes = 0; // AntesCriarForm: 0 nothing, 1 refuses, 2 aborts
  // Each (field name, text) pair DoMontarFiltro received, in call order. The filter test expects
  // one entry per visible field, with empty text for fields given no filter.
  QList<QPair<QString, QString>> Montar;
  bool NomeProprio = false; // the class filters NOME itself (starting with)
  // The NOME text the class kept for itself. While it is empty, nClientDataSetFilterRecord adds no
  // condition.
  QString TextoNome;
  QList<int> Consultados; // the consultation's CODIGO when DepoisConsultar ran
  bool Apos = false;      // two free controls after NOME
  // Free controls made by DepoisCriarControle: Ativo first, then Apelido.
  QList<TnFraControle *> Criados;
};
// Single global shared by the test classes' hooks and the tests. SetUp replaces it with a fresh
// TnGanchos, so nothing one test asks for or records reaches the next.
TnGanchos G;

// A register of EXTCAD with rich-text fields, a link with a two-field key and
// every hook of the data module.
class TnTstDMExt : public TnDMClientDataSet {
  Q_OBJECT
public:
  // Declares one field per selected column. Each def call sets the label and the required flag,
  // and its returned definition takes the extras in the same statement.
  explicit TnTstDMExt(QObject *owner = nullptr) : TnDMClientDataSet(owner) {
    auto *ds = nClientDataSet();
    // Every column listed here has a field declared below, in the same order.
    ds->SetCommandText(QStringLiteral("Select t_t.CODIGO,t_t.CODIGOEMPRESA,t_t.CODIGOESTAB,t_t.NOME,t_t.DATA,"
                                      "t_t.TEXTO,t_t.NOTA,t_t.OBS from EXTCAD t_t ORDER BY t_t.CODIGO"));
    ds->SetCaption(QStringLiteral("Extensões"));
    ds->SetCadCons(QStringLiteral("nTstDCExt"));
    def(Campo<TnIntegerField>(QStringLiteral("CODIGO")), "Código", true);
    def(Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA")), "Empresa", false);
    // CODIGOESTAB looks up TnTstDCEstab with a two-field key. The consult test shows this limits
    // the offered establishments to the record's company, and it shows NOMEESTAB as the link
    // description.
    TnFieldDefinicao &e = def(Campo<TnSmallIntField>(QStringLiteral("CODIGOESTAB")), "Filial", false);
    e.LinkClasse = QStringLiteral("nTstDCEstab");
    e.LinkChave = QStringLiteral("CODIGOEMPRESA;CODIGOESTAB");
    e.LinkCampos = QStringLiteral("NOMEESTAB");
    // Botao gives NOME a field button with no lookup. BotaoDoCampoTratadoPelaClasse checks that it
    // has a BotaoLink but no DescricaoLink.
    def(Campo<TnStringField>(QStringLiteral("NOME"), 30), "Nome", false).Botao = true;
    def(Campo<TnDateField>(QStringLiteral("DATA")), "Data", false);
    // Required rich text. With ntcRichEdit the toolbar is hidden, while NOTA's ntcRichEditEditor
    // shows it, and OBS, with no TipoControle, gets a QPlainTextEdit.
    def(Campo<TnMemoField>(QStringLiteral("TEXTO")), "Texto", true).TipoControle = ntcRichEdit;
    def(Campo<TnMemoField>(QStringLiteral("NOTA")), "Nota", false).TipoControle = ntcRichEditEditor;
    def(Campo<TnMemoField>(QStringLiteral("OBS")), "Observação", false);
  }
  // Writes label and required flag onto the field's definition and returns that same definition,
  // so a caller can also set link, button or control type.
  static TnFieldDefinicao &def(TnField *f, const char *label, bool requerido) {
    f->Definicao().Label = QString::fromUtf8(label);
    f->Definicao().Requerido = requerido;
    return f->Definicao();
  }
  // Adds the menu action only when npmnKiv is among the modules. SetUp makes npmnKiv current,
  // which is how AntesCriarFormRecusaAAbertura finds actTnTstDMExt. The given handler runs when
  // the action is triggered.
  static void GerarPrincAction(TnActionList *lista, const TnOnExecute &handler, const TnPerModulos &modulos) {
    if (!modulos.contains(npmnKiv))
      return;
    auto *a = new TnAction(lista);
    a->SetName(QStringLiteral("actTnTstDMExt"));
    a->SetCaption(QStringLiteral("Extensões"));
    a->SetCategory(QStringLiteral("10 Cadastros\\90 Testes"));
    a->SetModulo(npmnKiv);
    a->SetOnExecute(handler);
  }
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGO"); }
  // Any value of G.Antes other than 1 or 2 lets the form be built. An EnErro is shown as a message
  // when opened from the menu and rethrown by CriarForm, while EAbort stops the opening without a
  // message.
  void AntesCriarForm() override {
    if (G.Antes == 1)
      throw EnErro(QStringLiteral("Recusado"));
    if (G.Antes == 2)
      throw EAbort();
  }
  // Records every call first. For NOME under NomeProprio it keeps the text and returns false
  // instead of the base result, leaving NOME to the record hook below. An empty text here also
  // clears TextoNome, which is how a later filter without NOME drops the condition.
  bool DoMontarFiltro(TnField *campo, const QString &texto) override {
    G.Montar.append({campo->FieldName(), texto});
    if (G.NomeProprio && campo->FieldName() == QLatin1String("NOME")) {
      G.TextoNome = texto;
      return false;
    }
    return TnDMClientDataSet::DoMontarFiltro(campo, texto);
  }
  // Only rows the base filter accepted get the extra test. It is starts-with and case-insensitive,
  // so "al" keeps Alfa and Alberto but not Natal.
  void nClientDataSetFilterRecord(TnDataSet *dataSet, bool &accept) override {
    TnDMClientDataSet::nClientDataSetFilterRecord(dataSet, accept);
    if (accept && G.NomeProprio && !G.TextoNome.isEmpty())
      accept = dataSet->FieldByName(QStringLiteral("NOME"))->AsString().startsWith(G.TextoNome, Qt::CaseInsensitive);
  }
  // Stores the CODIGO of the consultation's current row. The consult test shows this runs even
  // when the register has no row with that key, as with CODIGO 9.
  void DepoisConsultar(TnDMClientDataSet *consulta) override {
    G.Consultados << consulta->nClientDataSet()->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
  }
  // Called per created field control; only NOME with G.Apos adds anything. Two calls with the same
  // field stack the controls after it in call order: the layout test sees NOME, then Ativo, then
  // Apelido, then DATA.
  void DepoisCriarControle(TnField *campo, TnFrmVisDataSet *form) override {
    if (!G.Apos || campo->FieldName() != QLatin1String("NOME"))
      return;
    TnFraControle *ativo = form->CriarControlsFraFieldsApos(campo, QStringLiteral("Ativo"), ntcComboBox,
                                                            TnTipoCampo::String, 5);
    // The combo stores "1" or "0" and shows "Sim" or "Não"; GetAsString and SetAsString work on
    // the stored value.
    ativo->AddItem(QStringLiteral("1"), QStringLiteral("Sim"));
    ativo->AddItem(QStringLiteral("0"), QStringLiteral("Não"));
    G.Criados << ativo
              << form->CriarControlsFraFieldsApos(campo, QStringLiteral("Apelido"), ntcEdit, TnTipoCampo::String,
                                                  10);
  }
};

// The same register reading the rows of the selection period.
class TnTstDMExtPeriodo : public TnTstDMExt {
  Q_OBJECT
public:
  using TnTstDMExt::TnTstDMExt;
  // The two selection keys this register reads. AbrirSemRegistrosNaoLeNemMudaASelecao sets both
  // and expects a normal Open to bring back only the rows dated inside them.
  QString VerificaSelecao() const override { return QStringLiteral("DATA_MAIORIGUAL;DATA_MENORIGUAL"); }
};

// The consultation of EXTCAD.
class TnTstDCExt : public TnDMClientDataSet {
  Q_OBJECT
public:
  // Grid consultation without a change log, over the same table as the register.
  explicit TnTstDCExt(QObject *owner = nullptr) : TnDMClientDataSet(owner) {
    auto *ds = nClientDataSet();
    ds->SetCommandText(QStringLiteral("select CODIGO, CODIGOEMPRESA, NOME from EXTCAD order by CODIGO"));
    ds->SetCaption(QStringLiteral("Extensões"));
    ds->SetCadCons(QStringLiteral("nTstDMExt"));
    ds->TipoForm = ntfConGrid;
    ds->SetLogChanges(false);
    Campo<TnIntegerField>(QStringLiteral("CODIGO"))->Definicao().Label = QStringLiteral("Código");
    Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"))->Definicao().Label = QStringLiteral("Empresa");
    Campo<TnStringField>(QStringLiteral("NOME"), 30)->Definicao().Label = QStringLiteral("Nome");
    // The order gives the index combo's positions: 0 is Código and 1 is Nome, which the consult
    // test selects before typing a filter.
    nDefinirIndices(this, {QStringLiteral("Código=CODIGO"), QStringLiteral("Nome=NOME")});
  }
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGO"); }
};

// Establishments of companies (the lookup of CODIGOESTAB).
class TnTstDCEstab : public TnDMClientDataSet {
  Q_OBJECT
public:
  // The lookup behind CODIGOESTAB. Its key names the same two fields, in the same order, as the
  // register's LinkChave.
  explicit TnTstDCEstab(QObject *owner = nullptr) : TnDMClientDataSet(owner) {
    auto *ds = nClientDataSet();
    ds->SetCommandText(QStringLiteral("select CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB from EXTESTAB "
                                      "order by CODIGOEMPRESA, CODIGOESTAB"));
    ds->SetCaption(QStringLiteral("Filiais"));
    ds->TipoForm = ntfConGrid;
    ds->SetLogChanges(false);
    Campo<TnSmallIntField>(QStringLiteral("CODIGOEMPRESA"));
    Campo<TnSmallIntField>(QStringLiteral("CODIGOESTAB"));
    Campo<TnStringField>(QStringLiteral("NOMEESTAB"), 30);
  }
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOEMPRESA;CODIGOESTAB"); }
};

// Registers the four classes under their names, so that CriarForm, nEscolherNaConsulta and the
// links can build them by name. SetUp keeps the unit in FRegistro until TearDown.
TnRegistroUnidade *RegistrarClasses() {
  return new TnRegistroUnidade{nClasse<TnTstDMExt>(QStringLiteral("TnTstDMExt")),
                               nClasse<TnTstDMExtPeriodo>(QStringLiteral("TnTstDMExtPeriodo")),
                               nClasse<TnTstDCExt>(QStringLiteral("TnTstDCExt")),
                               nClasse<TnTstDCEstab>(QStringLiteral("TnTstDCEstab"))};
}

// The register's form created by name, shown, freed with its data module.
struct TnFormExt {
  // Builds the register's form by class name with no parent and sizes it before showing it. Tests
  // then reach its field controls and dataset through Visual, which is null if the form is not a
  // TnFrmVisDataSet.
  TnFormExt() {
    Form = CriarForm(QStringLiteral("TnTstDMExt"), nullptr);
    Visual = qobject_cast<TnFrmVisDataSet *>(Form);
    Form->resize(900, 700);
    Form->show();
  }
  // Freeing the form also frees its data module: tests check that Instancias drops to 0 after
  // nLiberarForm.
  ~TnFormExt() { nLiberarForm(Form); }
  TnFraControleCampo *Ctrl(const char *campo) const {
    return Visual->EdFindFieldControl(QString::fromLatin1(campo));
  }
  TnClientDataSet *DS() const { return Visual->DataSet(); }
  // CODIGO of the dataset's current row. Right after opening this is 1, the first row in CODIGO
  // order.
  int Codigo() const { return DS()->FieldByName(QStringLiteral("CODIGO"))->AsInteger(); }
  QWidget *Form = nullptr;
  TnFrmVisDataSet *Visual = nullptr;
};

// RTF with an ignorable group the editor does not render, stored in TEXTO of every seeded row. The
// editor shows only "Texto um", and the rich-text test checks that viewing without typing leaves
// this exact string in the table.
const char *const RTF_DESCONHECIDO =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\grupodesconhecido xyz}\\f0 Texto um\\par}";

class ExtForms : public TnTesteBanco {
protected:
  // Resets the hooks and registers the classes before the base set-up, then stops if the base
  // skipped or failed. After that it sets the module and user, creates both tables and seeds them.
  void SetUp() override {
    G = TnGanchos{};
    FRegistro.reset(RegistrarClasses());
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    // Without npmnKiv as current module, GerarPrincAction would add no menu action.
    DefinirModuloAtual(npmnKiv);
    nDMConexao().DefinirUsuario(1, QStringLiteral("ADM"), true);
    Con().Executar(QStringLiteral("create table EXTCAD (CODIGO INTEGER NOT NULL PRIMARY KEY, CODIGOEMPRESA "
                                  "SMALLINT, CODIGOESTAB SMALLINT, NOME VARCHAR(30), DATA DATE, TEXTO TEXT, "
                                  "NOTA TEXT, OBS TEXT)"));
    Con().Executar(QStringLiteral("create table EXTESTAB (CODIGOEMPRESA SMALLINT NOT NULL, CODIGOESTAB SMALLINT "
                                  "NOT NULL, NOMEESTAB VARCHAR(30), PRIMARY KEY (CODIGOEMPRESA, CODIGOESTAB))"));
    // Rows as CODIGO, company, NOME. Company 3 holds 1, 2, 4 and 5, while Gama (3) is company 4's.
    // Containing "al" matches Alfa, Alberto and Natal, and starting with it matches only the first
    // two. DATA stays null in all of them.
    const QList<QVariantList> linhas = {{1, 3, QStringLiteral("Alfa")},
                                        {2, 3, QStringLiteral("Beta")},
                                        {3, 4, QStringLiteral("Gama")},
                                        {4, 3, QStringLiteral("Alberto")},
                                        {5, 3, QStringLiteral("Natal")}};
    for (const QVariantList &l : linhas)
      Con().Executar(QStringLiteral("insert into EXTCAD (CODIGO, CODIGOEMPRESA, NOME, TEXTO, OBS) "
                                    "values (:c, :e, :n, :t, :o)"),
                     QVariantList{l[0], l[1], l[2], QString::fromLatin1(RTF_DESCONHECIDO), QStringLiteral("obs")});
    // Company 3 has two establishments and company 4 one. A link under company 3 therefore offers
    // 2, and with no company it offers all 3.
    const QList<QVariantList> estabs = {{3, 1, QStringLiteral("Matriz 3")},
                                        {3, 2, QStringLiteral("Filial 3")},
                                        {4, 1, QStringLiteral("Matriz 4")}};
    for (const QVariantList &l : estabs)
      Con().Executar(QStringLiteral("insert into EXTESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) "
                                    "values (:e, :c, :n)"),
                     l);
  }
  // Frees the menu and clears the selection before the base tear-down, so period values set by one
  // test do not reach the next. The classes are unregistered last.
  void TearDown() override {
    FMenu.reset();
    nDMConexao().LimparSelecao();
    TnTesteBanco::TearDown();
    FRegistro.reset();
  }
  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
  // Value of the first column of the first row, or an invalid QVariant when the query returns no
  // row.
  static QVariant Ler(const QString &sql) {
    auto r = nAbrir(Con(), sql);
    return r->IsEmpty() ? QVariant() : r->Fields(0)->Value();
  }
  // Number of live data modules of the named class. Tests use it to prove that forms and
  // consultations free what they built.
  static int Instancias(const char *classe) {
    return static_cast<int>(TnDM::InstanciasDe(QString::fromLatin1(classe)).size());
  }
  std::unique_ptr<TnRegistroUnidade> FRegistro;
  std::unique_ptr<TnFrmMenuKorvane> FMenu;
};

// A shower for the scope.
struct TnExibidorTeste {
  // Installs the given shower for the scope and restores the one nDefinirExibidorModal returned
  // when it is destroyed. While installed, nShowModal calls the lambda instead of opening a
  // window.
  explicit TnExibidorTeste(TnExibidorModal e) : Anterior(nDefinirExibidorModal(std::move(e))) {}
  ~TnExibidorTeste() { nDefinirExibidorModal(std::move(Anterior)); }
  TnExibidorModal Anterior;
};

TEST_P(ExtForms, FormModalDevolveOResultadoEFicaVivoAteSerLiberado) {
  {
    // Typed, posted and closed with 1.
    TnExibidorTeste e([](QWidget *form) {
      auto *f = qobject_cast<TnFrmVisDataSet *>(form);
      f->FindAction(QStringLiteral("actDataSetInsert"))->trigger();
      TnClientDataSet *ds = f->DataSet();
      ds->FieldByName(QStringLiteral("CODIGO"))->SetValue(10);
      ds->FieldByName(QStringLiteral("TEXTO"))->SetValue(QStringLiteral("{\\rtf1 modal}"));
      f->EdFindFieldControl(QStringLiteral("NOME"))->SetTexto(QStringLiteral("Modal"));
      f->FindAction(QStringLiteral("actDataSetPost"))->trigger();
      // The result set here is what nShowModal returns, 1, even though the shower itself returns
      // 0.
      nDefinirModalResult(form, 1);
      return 0;
    });
    QPointer<QWidget> form = CriarForm(QStringLiteral("TnTstDMExt"), nullptr);
    EXPECT_EQ(nShowModal(form), 1);
    // Showing does not free the form or its data module; only nLiberarForm does.
    ASSERT_FALSE(form.isNull());
    EXPECT_FALSE(nEmModal(form));
    EXPECT_EQ(Instancias("TnTstDMExt"), 1);
    nLiberarForm(form);
    EXPECT_EQ(Instancias("TnTstDMExt"), 0);
  }
  EXPECT_EQ(Ler(QStringLiteral("select NOME from EXTCAD where CODIGO = 10")).toString(), QStringLiteral("Modal"));
  {
    // Typed and left without a result: 0, nothing stored.
    TnExibidorTeste e([](QWidget *form) {
      auto *f = qobject_cast<TnFrmVisDataSet *>(form);
      f->FindAction(QStringLiteral("actDataSetInsert"))->trigger();
      f->DataSet()->FieldByName(QStringLiteral("CODIGO"))->SetValue(11);
      return 0;
    });
    // This time the insert is left pending and never posted. Freeing the form must not store it,
    // so the count below is 0.
    QWidget *form = CriarForm(QStringLiteral("TnTstDMExt"), nullptr);
    EXPECT_EQ(nShowModal(form), 0);
    nLiberarForm(form);
  }
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from EXTCAD where CODIGO = 11")).toInt(), 0);

  // The modal window: the form's "Fechar" gives 0, a result closes it with
  // that result; the form comes out of the window alive each time.
  QWidget *form = CriarForm(QStringLiteral("TnTstDMExt"), nullptr);
  form->setWindowTitle(QStringLiteral("Extensões"));
  QString titulo;
  // Queued with a zero timeout, so it runs inside nShowModal's loop. At that point the active
  // modal widget is the window that wraps the form and takes its title.
  QTimer::singleShot(0, [&] {
    QWidget *dlg = QApplication::activeModalWidget();
    ASSERT_NE(dlg, nullptr);
    titulo = dlg->windowTitle();
    EXPECT_TRUE(dlg->isAncestorOf(form));
    EXPECT_TRUE(form->isVisible());
    qobject_cast<TnFrmVisual *>(form)->FindAction(QStringLiteral("actFechar"))->trigger();
  });
  EXPECT_EQ(nShowModal(form), 0);
  EXPECT_EQ(titulo, QStringLiteral("Extensões"));
  // After the window closes, the form is taken back out of it with no parent.
  EXPECT_EQ(form->parentWidget(), nullptr);
  QTimer::singleShot(0, [&] { nDefinirModalResult(form, 7); });
  // The second argument asks for a maximised window. Setting result 7 while shown closes the
  // window with that result.
  EXPECT_EQ(nShowModal(form, true), 7);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // Not shown modally: nothing happens.
  nDefinirModalResult(form, 3);
  EXPECT_FALSE(nEmModal(form));
  nLiberarForm(form);
  EXPECT_EQ(Instancias("TnTstDMExt"), 0);
}

// The shower reads whether the form was asked maximised, only while it is
// being shown.
TEST_P(ExtForms, FormModalDizAoExibidorSeFoiPedidoMaximizado) {
  // The shower records the flag at each showing. After the second showing, with the default
  // argument, the form no longer reports itself maximised.
  QList<bool> maximizados;
  TnExibidorTeste e([&](QWidget *form) {
    maximizados << nModalMaximizado(form);
    return 0;
  });
  QWidget *form = CriarForm(QStringLiteral("TnTstDMExt"), nullptr);
  nShowModal(form, true);
  nShowModal(form);
  EXPECT_EQ(maximizados, (QList<bool>{true, false}));
  EXPECT_FALSE(nModalMaximizado(form));
  nLiberarForm(form);
}

TEST_P(ExtForms, ConsultaComFiltroDoChamadorSoOfereceSuasLinhas) {
  // Preparation run on the consultation before its dialog: a record filter that keeps only company
  // 3, switched on. It leaves four rows: Alfa, Beta, Alberto and Natal.
  auto daEmpresa3 = [](TnDMClientDataSet *c) {
    TnClientDataSet *ds = c->nClientDataSet();
    ds->OnFilterRecord = [](TnDataSet *d) { return d->FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger() == 3; };
    ds->SetFiltered(true);
  };
  // Start at -1 so that a dialog callback that never ran shows in the checks.
  int linhas = -1, linhasGa = -1, linhasAl = -1, linhasSemFiltro = -1;
  nNoDialogoConsulta([&](QDialog *dlg, TnFrmConGrid *con) {
    linhas = con->Modelo()->rowCount();
    con->ComboIndice()->setCurrentIndex(1); // Nome
    TnFraControleLivre *filtro = nWidgetDoControle(con->ControlesFiltro().value(0));
    ASSERT_NE(filtro, nullptr);
    filtro->SetTexto(QStringLiteral("ga")); // Gama is company 4's
    linhasGa = con->Modelo()->rowCount();
    // The consultation's typed filter matches text anywhere: Natal counts. It also stays inside
    // the caller's filter, which already removed Gama for "ga".
    filtro->SetTexto(QStringLiteral("al")); // Alfa, Alberto, Natal
    linhasAl = con->Modelo()->rowCount();
    filtro->SetTexto(QString());
    linhasSemFiltro = con->Modelo()->rowCount();
    // Rejecting the dialog makes nEscolherNaConsulta return an empty list, and the consultation is
    // freed afterwards.
    dlg->reject();
  });
  EXPECT_TRUE(nEscolherNaConsulta(QStringLiteral("TnTstDCExt"), QStringLiteral("CODIGO"), nullptr, daEmpresa3)
                  .isEmpty());
  EXPECT_EQ(linhas, 4);
  EXPECT_EQ(linhasGa, 0);
  EXPECT_EQ(linhasAl, 3);
  EXPECT_EQ(linhasSemFiltro, 4);
  EXPECT_EQ(Instancias("TnTstDCExt"), 0);
  // A pick within the filter.
  nNoDialogoConsulta([](QDialog *, TnFrmConGrid *con) {
    // Under the filter the rows are Alfa, Beta, Alberto and Natal, so row 1 is Beta.
    con->Grid()->selectRow(1); // Beta
    con->Escolher();
  });
  // The values come back in the order of the requested field list.
  EXPECT_EQ(nEscolherNaConsulta(QStringLiteral("TnTstDCExt"), QStringLiteral("CODIGO;NOME"), nullptr, daEmpresa3),
            (QVariantList{2, QStringLiteral("Beta")}));
  // A preparation that fails frees the consultation too.
  EXPECT_THROW(nEscolherNaConsulta(QStringLiteral("TnTstDCExt"), QStringLiteral("CODIGO"), nullptr,
                                   [](TnDMClientDataSet *) { throw EnErro(QStringLiteral("falhou")); }),
               EnErro);
  EXPECT_EQ(Instancias("TnTstDCExt"), 0);

  // The link of a two-field key offers the establishments of the record's
  // company; with the company empty, all.
  TnFormExt f;
  ASSERT_EQ(f.Codigo(), 1);
  TnFraControleCampo *estab = f.Ctrl("CODIGOESTAB");
  int oferecidas = -1;
  // Record 1 is company 3, so the lookup offers (3,1) and (3,2). Row 1 is (3,2), Filial 3, and
  // picking it writes CODIGOESTAB 2 and updates the description.
  nNoDialogoConsulta([&](QDialog *, TnFrmConGrid *con) {
    oferecidas = con->Modelo()->rowCount();
    con->Grid()->selectRow(1); // Filial 3
    con->Escolher();
  });
  estab->AbrirLink();
  EXPECT_EQ(oferecidas, 2);
  EXPECT_EQ(f.DS()->FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger(), 2);
  EXPECT_EQ(estab->DescricaoLink()->text(), QStringLiteral("Filial 3"));
  // With the company empty, the key gives no restriction and all three establishments are offered.
  f.DS()->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetValue(QVariant());
  nNoDialogoConsulta([&](QDialog *dlg, TnFrmConGrid *con) {
    oferecidas = con->Modelo()->rowCount();
    dlg->reject();
  });
  estab->AbrirLink();
  EXPECT_EQ(oferecidas, 3);
  // One establishment module stays alive while the form is open, kept by the control for its
  // description.
  EXPECT_EQ(Instancias("TnTstDCEstab"), 1); // the description's, kept by the control
}

TEST_P(ExtForms, ConsultarPosicionaPelaChaveEChamaODataModule) {
  TnFormExt f;
  TnAction *consultar = f.Visual->FindAction(QStringLiteral("actConsultar"));
  ASSERT_NE(consultar, nullptr);
  EXPECT_EQ(consultar->Caption(), QStringLiteral("Consultar"));
  EXPECT_TRUE(consultar->Hint().startsWith(QStringLiteral("Consultar registros")));
  int naHora = -1;
  nNoDialogoConsulta([&](QDialog *, TnFrmConGrid *con) {
    // Unfiltered, the consultation lists CODIGO 1 to 5 in order, so row 1 is CODIGO 2. Choosing it
    // moves the register there and calls DepoisConsultar once.
    con->Grid()->selectRow(1);
    con->Escolher();
  });
  consultar->trigger();
  EXPECT_EQ(f.Codigo(), 2);
  EXPECT_EQ(G.Consultados, QList<int>{2});
  EXPECT_EQ(Instancias("TnTstDCExt"), 0);
  // Giving up: nothing moves, nothing is called.
  nNoDialogoConsulta([](QDialog *dlg, TnFrmConGrid *) { dlg->reject(); });
  consultar->trigger();
  EXPECT_EQ(f.Codigo(), 2);
  EXPECT_EQ(G.Consultados.size(), 1);
  // A row the register has not loaded leaves it where it was.
  Con().Executar(QStringLiteral("insert into EXTCAD (CODIGO, CODIGOEMPRESA, NOME) values (9, 3, 'Novo')"));
  nNoDialogoConsulta([](QDialog *, TnFrmConGrid *con) {
    con->Grid()->selectRow(5);
    con->Escolher();
  });
  consultar->trigger();
  EXPECT_EQ(f.Codigo(), 2);
  EXPECT_EQ(G.Consultados, (QList<int>{2, 9}));
  // A class chains its own step around the default one.
  QStringList passos;
  TnOnExecute padrao;
  // SubstituirHandler returns the handler it replaces. padrao is captured by reference and
  // assigned before any trigger, so the wrapper calls the default handler between its own steps.
  padrao = f.Visual->SubstituirHandler(QStringLiteral("actConsultar"), [&](TnAction *a) {
    passos << QStringLiteral("antes");
    padrao(a);
    passos << QStringLiteral("depois %1").arg(G.Consultados.size());
  });
  ASSERT_TRUE(padrao);
  nNoDialogoConsulta([&](QDialog *, TnFrmConGrid *con) {
    // Counted while the dialog is open, inside the default handler. It is still 2, so
    // DepoisConsultar runs after the pick and before the wrapper's last step.
    naHora = static_cast<int>(G.Consultados.size());
    con->Grid()->selectRow(2);
    con->Escolher();
  });
  consultar->trigger();
  EXPECT_EQ(passos, (QStringList{QStringLiteral("antes"), QStringLiteral("depois 3")}));
  EXPECT_EQ(naHora, 2);
  EXPECT_EQ(f.Codigo(), 3);
  // A consultation's own form has no consult action.
  QWidget *con = CriarForm(QStringLiteral("TnTstDCExt"), nullptr);
  EXPECT_EQ(qobject_cast<TnFrmVisual *>(con)->FindAction(QStringLiteral("actConsultar")), nullptr);
  nLiberarForm(con);
}

TEST_P(ExtForms, FiltroComCampoDoDataModuleEOutroDoForm) {
  G.NomeProprio = true;
  TnFormExt f;
  // Walks every row of the form's model, moving the dataset to each by index, and collects the
  // CODIGOs.
  auto codigos = [&] {
    QList<int> r;
    for (int i = 0; i < f.Visual->Modelo()->rowCount(); ++i) {
      f.DS()->SetRecNo(i);
      r << f.Codigo();
    }
    return r;
  };
  // The visible fields in order. DefinirFiltro is expected to pass each of them once to
  // DoMontarFiltro, in this order.
  QStringList visiveis;
  for (int i = 0; i < f.DS()->FieldCount(); ++i)
    if (f.DS()->Fields(i)->Visible())
      visiveis << f.DS()->Fields(i)->FieldName();
  // "al" in NOME is the class's (starting with), the company the form's.
  f.Visual->DefinirFiltro({{QStringLiteral("NOME"), QStringLiteral("al")},
                           {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("3")}});
  // NOME goes to the class and the company to the form: 1 Alfa and 4 Alberto.
  EXPECT_EQ(codigos(), (QList<int>{1, 4})); // Natal contains "al" but does not start with it
  ASSERT_EQ(G.Montar.size(), visiveis.size());
  for (int i = 0; i < visiveis.size(); ++i) {
    EXPECT_EQ(G.Montar[i].first, visiveis[i]);
    const QString esperado = visiveis[i] == QLatin1String("NOME")            ? QStringLiteral("al")
                             : visiveis[i] == QLatin1String("CODIGOEMPRESA") ? QStringLiteral("3")
                                                                             : QString();
    EXPECT_EQ(G.Montar[i].second, esperado) << qPrintable(visiveis[i]);
  }
  G.Montar.clear();
  // NOME now arrives with empty text, which clears TextoNome, so only the company condition
  // remains: 1, 2, 4 and 5.
  f.Visual->DefinirFiltro({{QStringLiteral("CODIGOEMPRESA"), QStringLiteral("3")}});
  EXPECT_EQ(codigos(), (QList<int>{1, 2, 4, 5}));
  EXPECT_EQ(G.Montar.size(), visiveis.size());
  for (const auto &[campo, texto] : std::as_const(G.Montar))
    EXPECT_EQ(texto, campo == QLatin1String("CODIGOEMPRESA") ? QStringLiteral("3") : QString());
  f.Visual->DefinirFiltro({});
  EXPECT_EQ(codigos().size(), 5);
}

TEST_P(ExtForms, CampoRichTextGravaSoOQueOUsuarioMudou) {
  {
    TnFormExt f;
    TnFraControleCampo *texto = f.Ctrl("TEXTO");
    auto *rich = qobject_cast<TnRichEdit *>(texto->Editor());
    ASSERT_NE(rich, nullptr);
    // isVisibleTo checks the toolbar against its editor, so the result does not depend on whether
    // the form window is shown.
    EXPECT_FALSE(rich->BarraFerramentas()->isVisibleTo(rich));
    auto *nota = qobject_cast<TnRichEdit *>(f.Ctrl("NOTA")->Editor());
    ASSERT_NE(nota, nullptr);
    EXPECT_TRUE(nota->BarraFerramentas()->isVisibleTo(nota));
    EXPECT_EQ(rich->Texto().trimmed(), QStringLiteral("Texto um"));
    // Looked at, through the focus and back, and closed: nothing written.
    f.Form->activateWindow();
    rich->setFocus();
    f.Ctrl("NOME")->Editor()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.DS()->State(), dsBrowse);
  }
  EXPECT_EQ(Ler(QStringLiteral("select TEXTO from EXTCAD where CODIGO = 1")).toString(),
            QString::fromLatin1(RTF_DESCONHECIDO));
  TnFormExt f;
  TnFraControleCampo *texto = f.Ctrl("TEXTO");
  auto *rich = qobject_cast<TnRichEdit *>(texto->Editor());
  // Typing over the whole document puts the dataset in edit. Saving stores a document that nEhRTF
  // recognises, with plain text "abc".
  rich->Editor()->selectAll();
  QTest::keyClicks(rich->Editor(), QStringLiteral("abc"));
  EXPECT_EQ(f.DS()->State(), dsEdit);
  f.Visual->Gravar();
  const QString gravado = Ler(QStringLiteral("select TEXTO from EXTCAD where CODIGO = 1")).toString();
  EXPECT_TRUE(nEhRTF(gravado)) << qPrintable(gravado);
  EXPECT_EQ(RTFToTXT(gravado), QStringLiteral("abc"));
  // Required: a document without visible text is refused.
  for (const QString &digitado : {QString(), QStringLiteral("   ")}) {
    rich->Editor()->selectAll();
    QTest::keyClick(rich->Editor(), Qt::Key_Delete);
    if (!digitado.isEmpty())
      QTest::keyClicks(rich->Editor(), digitado);
    EXPECT_THROW(f.Visual->Gravar(), EnField) << "\"" << qPrintable(digitado) << "\"";
    f.Visual->Cancelar();
  }
  EXPECT_EQ(RTFToTXT(Ler(QStringLiteral("select TEXTO from EXTCAD where CODIGO = 1")).toString()),
            QStringLiteral("abc"));

  // Inserting at the cursor: memo and both rich-text kinds.
  auto *memo = qobject_cast<QPlainTextEdit *>(f.Ctrl("OBS")->Editor());
  ASSERT_NE(memo, nullptr);
  memo->moveCursor(QTextCursor::End);
  f.Ctrl("OBS")->InserirTexto(QStringLiteral("@x"));
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("obs@x"));
  EXPECT_EQ(f.DS()->State(), dsEdit);
  f.Visual->Cancelar();
  for (const char *campo : {"TEXTO", "NOTA"}) {
    auto *r = qobject_cast<TnRichEdit *>(f.Ctrl(campo)->Editor());
    const QString antes = r->Texto();
    QTextCursor c = r->Editor()->textCursor();
    c.movePosition(QTextCursor::Start);
    // Selects the first character, or nothing if the text is empty. The insertion replaces that
    // selection.
    c.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, std::min<int>(1, antes.size()));
    r->Editor()->setTextCursor(c);
    f.Ctrl(campo)->InserirTexto(QStringLiteral("@x"));
    EXPECT_EQ(r->Texto(), QStringLiteral("@x") + antes.mid(1)) << campo;
    EXPECT_EQ(f.DS()->State(), dsEdit) << campo;
    f.Visual->Cancelar();
  }
  // Other kinds take nothing.
  f.Ctrl("NOME")->InserirTexto(QStringLiteral("@x"));
  EXPECT_EQ(f.DS()->State(), dsBrowse);
}

TEST_P(ExtForms, ControlesLivresLogoAposOCampo) {
  G.Apos = true;
  TnFormExt f;
  ASSERT_EQ(G.Criados.size(), 2);
  TnFraControleLivre *ativo = nWidgetDoControle(G.Criados[0]);
  TnFraControleLivre *apelido = nWidgetDoControle(G.Criados[1]);
  ASSERT_NE(ativo, nullptr);
  ASSERT_NE(apelido, nullptr);
  TnFraControleCampo *nome = f.Ctrl("NOME");
  TnFraControleCampo *data = f.Ctrl("DATA");
  QCoreApplication::processEvents();
  // Vertical position of a widget relative to the form, used to compare the stacking order.
  auto topo = [&](QWidget *w) { return w->mapTo(f.Form, QPoint(0, 0)).y(); };
  EXPECT_LT(topo(nome), topo(ativo));
  EXPECT_LT(topo(ativo), topo(apelido));
  EXPECT_LT(topo(apelido), topo(data));
  EXPECT_EQ(ativo->Rotulo()->text(), QStringLiteral("Ativo:"));
  // Tab order runs through the free controls in the same order as their layout.
  EXPECT_EQ(nProximoTab(nome->Editor()), ativo->Editor());
  EXPECT_EQ(nProximoTab(ativo->Editor()), apelido->Editor());
  EXPECT_EQ(nProximoTab(apelido->Editor()), data->Editor());

  int mudancas = 0, entradas = 0;
  G.Criados[0]->OnChange = [&](TnFraControle *) { ++mudancas; };
  G.Criados[1]->OnEnter = [&](TnFraControle *) { ++entradas; };
  auto *combo = qobject_cast<QComboBox *>(ativo->Editor());
  ASSERT_NE(combo, nullptr);
  combo->setCurrentIndex(combo->findText(QStringLiteral("Sim")));
  // setCurrentIndex alone does not emit activated, so the user's pick is imitated by emitting it;
  // OnChange then fires once.
  emit combo->activated(combo->currentIndex());
  EXPECT_EQ(G.Criados[0]->GetAsString(), QStringLiteral("1"));
  EXPECT_EQ(mudancas, 1);
  // A value set in code shows, and is not a change of the user.
  G.Criados[0]->SetAsString(QStringLiteral("0"));
  EXPECT_EQ(combo->currentText(), QStringLiteral("Não"));
  EXPECT_EQ(mudancas, 1);

  G.Criados[0]->SetNegrito(true);
  EXPECT_TRUE(ativo->Rotulo()->font().bold());
  G.Criados[0]->SetEnabled(false);
  EXPECT_FALSE(combo->isEnabled());
  // Hiding the free control hides its label as well.
  G.Criados[0]->SetVisible(false);
  EXPECT_FALSE(ativo->isVisibleTo(f.Form));
  EXPECT_FALSE(ativo->Rotulo()->isVisibleTo(f.Form));

  // The window must be active before SetFoco can move the keyboard focus. Entering Apelido's
  // editor fires its OnEnter once.
  f.Form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.Form));
  G.Criados[1]->SetFoco();
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), apelido->Editor());
  EXPECT_EQ(entradas, 1);
}

TEST_P(ExtForms, BotaoDoCampoTratadoPelaClasse) {
  TnFormExt f;
  int dialogos = 0;
  // Queues a close of any modal window that opens and counts it. A count of 0 shows that no
  // consultation dialog was opened.
  auto fecharDialogo = [&] {
    QTimer::singleShot(0, [&] {
      if (QWidget *d = QApplication::activeModalWidget()) {
        ++dialogos;
        d->close();
      }
    });
  };
  TnFraControleCampo *estab = f.Ctrl("CODIGOESTAB");
  QStringList chamados;
  // With a handler set, both the link button and F3 in the editor call it instead of opening the
  // lookup.
  ASSERT_TRUE(f.Visual->SetEventoCampo(QStringLiteral("CODIGOESTAB"), QStringLiteral("OnButtonClick"),
                                       [&](TnFraControleCampo *s) { chamados << s->Campo()->FieldName(); }));
  fecharDialogo();
  estab->BotaoLink()->click();
  QCoreApplication::processEvents();
  fecharDialogo();
  QTest::keyClick(estab->Editor(), Qt::Key_F3);
  QCoreApplication::processEvents();
  EXPECT_EQ(chamados, (QStringList{QStringLiteral("CODIGOESTAB"), QStringLiteral("CODIGOESTAB")}));
  EXPECT_EQ(dialogos, 0);
  // A field with a button and no lookup.
  TnFraControleCampo *nome = f.Ctrl("NOME");
  ASSERT_NE(nome->BotaoLink(), nullptr);
  EXPECT_EQ(nome->DescricaoLink(), nullptr);
  f.Visual->SetEventoCampo(QStringLiteral("NOME"), QStringLiteral("OnButtonClick"),
                           [&](TnFraControleCampo *s) { chamados << s->Campo()->FieldName(); });
  nome->BotaoLink()->click();
  EXPECT_EQ(chamados.value(2), QStringLiteral("NOME"));
  EXPECT_EQ(f.Ctrl("DATA")->BotaoLink(), nullptr);
}

TEST_P(ExtForms, AntesCriarFormRecusaAAbertura) {
  // Builds the menu so that the action from GerarPrincAction exists and opens forms as tabs.
  FMenu = std::make_unique<TnFrmMenuKorvane>();
  FMenu->Inicializar();
  FMenu->ConstruirMenus();
  TnAction *acao = FMenu->FindAction(QStringLiteral("actTnTstDMExt"));
  ASSERT_NE(acao, nullptr);
  QStringList mensagens;
  // While roteiro exists, messages are handed to AoMensagem instead of being shown.
  TnRespostasRoteiro roteiro;
  roteiro.AoMensagem = [&](const TnPerguntaDialogo &m) { mensagens << m.Texto; };
  G.Antes = 1;
  acao->trigger();
  EXPECT_EQ(mensagens, QStringList{QStringLiteral("Recusado")});
  EXPECT_EQ(FMenu->nTabForms()->count(), 0);
  EXPECT_EQ(Instancias("TnTstDMExt"), 0);
  // EAbort stops the opening as well, but adds no message.
  G.Antes = 2;
  acao->trigger();
  EXPECT_EQ(mensagens.size(), 1);
  EXPECT_EQ(FMenu->nTabForms()->count(), 0);
  EXPECT_EQ(Instancias("TnTstDMExt"), 0);
  // Created in code: the refusal reaches the caller.
  G.Antes = 1;
  EXPECT_THROW(CriarForm(QStringLiteral("TnTstDMExt"), nullptr), EnErro);
  EXPECT_EQ(Instancias("TnTstDMExt"), 0);
  G.Antes = 0;
  acao->trigger();
  EXPECT_EQ(FMenu->nTabForms()->count(), 1);
  EXPECT_EQ(Instancias("TnTstDMExt"), 1);
}

TEST_P(ExtForms, AbrirSemRegistrosNaoLeNemMudaASelecao) {
  // Fifty rows dated on days inside one month, cycling from the 1st to the 31st. The five seeded
  // rows have no DATA, so a normal open under the period reads exactly these fifty.
  for (int i = 0; i < 50; ++i)
    Con().Executar(QStringLiteral("insert into EXTCAD (CODIGO, CODIGOEMPRESA, NOME, DATA) values (:c, 3, :n, :d)"),
                   QVariantList{100 + i, QStringLiteral("Linha %1").arg(i), QDate(2026, 1, 1 + i % 31)});
  nDMConexao().DefinirSelecao(QStringLiteral("DATA_MAIORIGUAL"), QDate(2026, 1, 1));
  nDMConexao().DefinirSelecao(QStringLiteral("DATA_MENORIGUAL"), QDate(2026, 1, 31));
  TnDMTeste<> dm(QStringLiteral("TnTstDMExtPeriodo"));
  ASSERT_TRUE(dm.DM);
  TnClientDataSet *ds = dm.DS();
  // Leaves the dataset open and empty while still allowing append and post. The selection keys
  // read below remain as they were set.
  dm->AbrirSemRegistros();
  EXPECT_TRUE(ds->Active());
  EXPECT_TRUE(ds->IsEmpty());
  EXPECT_EQ(ds->RecordCount(), 0);
  ds->Append();
  ds->FieldByName(QStringLiteral("CODIGO"))->SetValue(500);
  ds->FieldByName(QStringLiteral("NOME"))->SetValue(QStringLiteral("Sem leitura"));
  ds->FieldByName(QStringLiteral("TEXTO"))->SetValue(QStringLiteral("{\\rtf1 x}"));
  ds->Post();
  EXPECT_EQ(Ler(QStringLiteral("select NOME from EXTCAD where CODIGO = 500")).toString(),
            QStringLiteral("Sem leitura"));
  EXPECT_EQ(nDMConexao().Selecao().Valor(QStringLiteral("DATA_MAIORIGUAL")).toDate(), QDate(2026, 1, 1));
  EXPECT_EQ(nDMConexao().Selecao().Valor(QStringLiteral("DATA_MENORIGUAL")).toDate(), QDate(2026, 1, 31));
  // Opened as usual it reads the period's rows.
  ds->Close();
  ds->Open();
  EXPECT_EQ(ds->RecordCount(), 50);
}

TEST_P(ExtForms, OnShowEncadeadoACadaExibicao) {
  QWidget *w = CriarForm(QStringLiteral("TnTstDMExt"), nullptr);
  auto *form = qobject_cast<TnFrmVisual *>(w);
  ASSERT_NE(form, nullptr);
  QStringList passos;
  // The form's own step is installed first; the class saves it and calls it before adding its own.
  // Each showing, including one after hide, runs both in that order.
  form->OnShow = [&] { passos << QStringLiteral("framework"); };
  const std::function<void()> anterior = form->OnShow;
  form->OnShow = [&passos, anterior] {
    if (anterior)
      anterior();
    passos << QStringLiteral("classe");
  };
  form->show();
  form->hide();
  form->show();
  EXPECT_EQ(passos, (QStringList{QStringLiteral("framework"), QStringLiteral("classe"), QStringLiteral("framework"),
                                 QStringLiteral("classe")}));
  nLiberarForm(w);
}

TEST(FormsSemBanco, MenuDropdownCaiAbaixoDoBotao) {
  // Owned by the test and outlives the form. The final check shows the form leaves its actions in
  // place.
  QMenu menu; // not the form's
  menu.addAction(QStringLiteral("Primeiro"));
  menu.addAction(QStringLiteral("Segundo"));
  {
    TnFrmVisual form(nullptr);
    TnAction *gerar = form.CriarToolButton(QStringLiteral("Gerar"), QStringLiteral("Gerar"), 0, {});
    TnAction *outro = form.CriarToolButton(QStringLiteral("Outro"), QStringLiteral("Outro"), 0, {});
    form.resize(400, 200);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Neither an action without a menu nor null pops anything up.
    form.CheckMenuDropdown(outro);
    form.CheckMenuDropdown(nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    form.DefinirMenuDropdown(gerar, &menu);
    auto *botao = qobject_cast<QToolButton *>(form.nToolBar()->widgetForAction(gerar));
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(botao->menu(), &menu);
    form.CheckMenuDropdown(gerar);
    EXPECT_TRUE(menu.isVisible());
    // The menu opens at the button's lower-left corner, just below it.
    EXPECT_EQ(menu.pos(), botao->mapToGlobal(QPoint(0, botao->height())));
    menu.close();
    // An action without a menu does not reopen the menu that was just closed.
    form.CheckMenuDropdown(outro);
    EXPECT_FALSE(menu.isVisible());
  }
  EXPECT_EQ(menu.actions().size(), 2);
}

} // namespace

// Instantiates the ExtForms suite for each database the macro provides; without this none of the
// TEST_P cases would run. FormsSemBanco uses plain TEST and runs once.
KIV_TESTE_BANCOS(ExtForms);

} // namespace test_extensoesform

#include "test_extensoesform.moc"
