// The generic register and consultation forms, offscreen, on SQLite and
// PostgreSQL: a register opened from its menu action with one control per
// field, controls following the data module's control state, typing that
// reaches the fields, refusals that keep what was typed, the link edit's
// picker, the consultation's index filter and the code-plan grid.
#include "nAction_U.h"
#include "nQuery_U.h"
#include "nCriarDM_U.h"
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nExecutarProjeto_U.h"
#include "nFieldDefinicao_U.h"
#include "nFraControle_U.h"
#include "nFrmConGridPlanos_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nStatusBar_U.h"
#include "nFrmVisDataSet_U.h"
#include "nModeloDataSet_U.h"
#include "nModulo_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteTeclado.h"
#include "nTesteModal.h"
#include "nTnControle_U.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_forms {

namespace {

// Register of FRMCAD with one field of each kind of control.
class TnTstDMFrm : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnTstDMFrm(QObject *owner = nullptr) : TnDMClientDataSet(owner) {
    auto *ds = nClientDataSet();
    ds->SetCommandText(QStringLiteral("Select t_t.CODIGO,t_t.NOME,t_t.SIGLA,t_t.TIPO,t_t.MESES,t_t.DATA,"
                                      "t_t.MINUTOS,t_t.OBS,t_t.CODIGOGRUPO,t_t.INTERNO from FRMCAD t_t "
                                      "ORDER BY t_t.CODIGO"));
    ds->SetCaption(QStringLiteral("Cadastro de Teste"));
    ds->MsgDelete = QStringLiteral("Excluir este registro?");
    Codigo = Campo<TnIntegerField>(QStringLiteral("CODIGO"));
    def(Codigo, "Código", true).AutoIncrementar = true;
    Codigo->Definicao().CaracteresPermitidos = QStringLiteral("0-9");
    Nome = Campo<TnStringField>(QStringLiteral("NOME"), 30);
    def(Nome, "Nome", true).Hint = QStringLiteral("Informe o nome");
    Sigla = Campo<TnStringField>(QStringLiteral("SIGLA"), 4);
    def(Sigla, "Sigla", false);
    Sigla->SetUpperCase(true);
    Tipo = Campo<TnSmallIntField>(QStringLiteral("TIPO"));
    // A "label=value" list makes a combo, and the default 2 appears on insert. OnChange makes each
    // change of type re-run the field configuration, so the months control follows it.
    def(Tipo, "Tipo", true).SetListaValores(QStringLiteral("Sintética=1;Analítica=2"));
    Tipo->Definicao().Padrao = 2;
    Tipo->OnChange = [this](TnField *f) { ChecarConfigurarCampo(f); };
    Meses = Campo<TnStringField>(QStringLiteral("MESES"), 27);
    def(Meses, "Meses", false).SetListaValores(QStringLiteral("Janeiro=1;Fevereiro=2;Março=3"));
    // A check list stores the ticked values joined by ';'. Ticking Janeiro while Fevereiro is
    // ticked gives "1;2".
    Meses->Definicao().TipoControle = ntcCheckListBox;
    Data = Campo<TnDateField>(QStringLiteral("DATA"));
    def(Data, "Data", false);
    Minutos = Campo<TnIntegerField>(QStringLiteral("MINUTOS"));
    // The control shows hours while the field keeps minutes: "1:30" is stored as 90.
    def(Minutos, "Horas", false).TipoDado = ntdMinutoParaHoras;
    Obs = Campo<TnMemoField>(QStringLiteral("OBS"));
    def(Obs, "Observação", false);
    Grupo = Campo<TnIntegerField>(QStringLiteral("CODIGOGRUPO"));
    TnFieldDefinicao &g = def(Grupo, "Grupo", false);
    // Link class, key and description field turn this into a link edit whose picker fills the code
    // and whose description label shows NOMEGRUPO.
    g.LinkClasse = QStringLiteral("nTstDCGrupo");
    g.LinkChave = QStringLiteral("CODIGOGRUPO");
    g.LinkCampos = QStringLiteral("NOMEGRUPO");
    Interno = Campo<TnIntegerField>(QStringLiteral("INTERNO"));
    // A hidden field gets no control, which is why the register shows nine controls for ten
    // fields.
    def(Interno, "Interno", false).Oculto = true;
  }
  // Sets the label and required flag and returns the definition for further settings. Required
  // fields show " *" in their label.
  static TnFieldDefinicao &def(TnField *f, const char *label, bool requerido) {
    f->Definicao().Label = QString::fromUtf8(label);
    f->Definicao().Requerido = requerido;
    return f->Definicao();
  }
  // Adds the menu action only when the given modules include npmnKiv. The menu test looks the
  // action up by this name.
  static void GerarPrincAction(TnActionList *lista, const TnOnExecute &handler, const TnPerModulos &modulos) {
    if (!modulos.contains(npmnKiv))
      return;
    auto *a = new TnAction(lista);
    a->SetName(QStringLiteral("actTnTstDMFrm"));
    a->SetCaption(QStringLiteral("Cadastro de Teste"));
    a->SetCategory(QStringLiteral("10 Cadastros\\90 Testes"));
    a->SetModulo(npmnKiv);
    a->SetOnExecute(handler);
  }
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGO"); }
  // Base configuration runs first. When the sender covers Tipo, the months are enabled unless the
  // type is 1, and row 2 has type 1.
  void ConfigurarCampo(const TnRemetente &s) override {
    TnDMClientDataSet::ConfigurarCampo(s);
    if (s.Cobre(Tipo))
      EdEnabledField(Meses, Tipo->AsInteger() != 1);
  }
  // Base checks run first. The name RECUSAR is then refused on Nome, and the form shows that
  // message and marks the NOME control with it.
  void ValidarDado() override {
    TnDMClientDataSet::ValidarDado();
    if (Nome->AsString() == QLatin1String("RECUSAR"))
      throw EnField(Nome, QStringLiteral("Nome recusado"));
  }
  // Set once in the constructor; tests reach them through TnFormTeste::DM().
  TnField *Codigo, *Nome, *Sigla, *Tipo, *Meses, *Data, *Minutos, *Obs, *Grupo, *Interno;
};

// The same register asking a selection period first.
class TnTstDMFrmPeriodo : public TnTstDMFrm {
  Q_OBJECT
public:
  using TnTstDMFrm::TnTstDMFrm;
  static QString PegarVerificaSelecao() { return QStringLiteral("Data_MAIORIGUAL;Data_MENORIGUAL"); }
};

// Consultation of groups (the lookup of CODIGOGRUPO), also a code plan.
class TnTstDCGrupo : public TnDMClientDataSet {
  Q_OBJECT
public:
  // ntfConGrid makes this a TnFrmConGrid without a visible insert action or record panel. The
  // three "label=field" indexes fill its index combo.
  explicit TnTstDCGrupo(QObject *owner = nullptr) : TnDMClientDataSet(owner) {
    auto *ds = nClientDataSet();
    ds->SetCommandText(QStringLiteral("select CODIGOGRUPO, NOMEGRUPO, CLASSIF, TIPOGRUPO from FRMGRUPO "
                                      "ORDER BY CODIGOGRUPO"));
    ds->SetCaption(QStringLiteral("Grupos"));
    ds->TipoForm = ntfConGrid;
    ds->SetLogChanges(false);
    Campo<TnIntegerField>(QStringLiteral("CODIGOGRUPO"))->Definicao().Label = QStringLiteral("Código");
    Campo<TnStringField>(QStringLiteral("NOMEGRUPO"), 30)->Definicao().Label = QStringLiteral("Nome");
    Campo<TnStringField>(QStringLiteral("CLASSIF"), 20)->Definicao().Label = QStringLiteral("Classificação");
    TnField *t = Campo<TnSmallIntField>(QStringLiteral("TIPOGRUPO"));
    t->Definicao().Label = QStringLiteral("Tipo");
    // The value list makes the filter control for this index a combo.
    t->Definicao().SetListaValores(QStringLiteral("Título=1;Item=2"));
    nDefinirIndices(this, {QStringLiteral("Código=CODIGOGRUPO"), QStringLiteral("Nome=NOMEGRUPO"),
                           QStringLiteral("Tipo=TIPOGRUPO")});
  }
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOGRUPO"); }
};

// Registered only while a test of this file runs, so that the other tests of
// the program see none of these classes (nor their menu action).
TnRegistroUnidade *RegistrarClasses() {
  // The caller owns the returned registration. Forms keeps it in FRegistro and drops it in
  // TearDown.
  return new TnRegistroUnidade{nClasse<TnTstDMFrm>(QStringLiteral("TnTstDMFrm")),
                               nClasse<TnTstDMFrmPeriodo>(QStringLiteral("TnTstDMFrmPeriodo")),
                               nClasse<TnTstDCGrupo>(QStringLiteral("TnTstDCGrupo"))};
}

// A form of a data module created by name, freed with its data module.
struct TnFormTeste {
  // A fixed size keeps the captured image at least 900 wide. Showing the form matters because Qt
  // reports isVisible as false for any widget whose window was never shown. Visual is null when
  // the form is not a TnFrmVisDataSet.
  explicit TnFormTeste(const QString &classe) {
    Form = CriarForm(classe, nullptr);
    Visual = qobject_cast<TnFrmVisDataSet *>(Form);
    Form->resize(900, 640);
    Form->show();
  }
  ~TnFormTeste() { nLiberarForm(Form); }
  // Null when the form's data module is not a TnTstDMFrm.
  TnTstDMFrm *DM() const { return qobject_cast<TnTstDMFrm *>(nDMDoForm(Form)); }
  TnFraControleCampo *Ctrl(const char *campo) const {
    return Visual->EdFindFieldControl(QString::fromLatin1(campo));
  }
  // A failed ASSERT in this helper ends only the helper; the calling test goes on with the failure
  // recorded.
  void Acao(const char *nome) const {
    TnAction *a = Visual->FindAction(QString::fromLatin1(nome));
    ASSERT_NE(a, nullptr) << nome;
    ASSERT_TRUE(a->isEnabled()) << nome;
    a->trigger();
  }
  QWidget *Form = nullptr;
  TnFrmVisDataSet *Visual = nullptr;
};

class Forms : public TnTesteBanco {
protected:
  // Registration comes before the base setup and is dropped last in TearDown. The connection calls
  // are skipped when the base setup skipped or failed.
  void SetUp() override {
    FRegistro.reset(RegistrarClasses());
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    DefinirModuloAtual(npmnKiv);
    nDMConexao().DefinirUsuario(1, QStringLiteral("ADM"), true);
    Con().Executar(QStringLiteral(
        "create table FRMCAD (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30) NOT NULL, SIGLA VARCHAR(4), "
        "TIPO SMALLINT, MESES VARCHAR(27), DATA DATE, MINUTOS INTEGER, OBS TEXT, CODIGOGRUPO INTEGER, "
        "INTERNO INTEGER)"));
    Con().Executar(QStringLiteral("create table FRMGRUPO (CODIGOGRUPO INTEGER NOT NULL PRIMARY KEY, "
                                  "NOMEGRUPO VARCHAR(30), CLASSIF VARCHAR(20), TIPOGRUPO SMALLINT)"));
    // Alfa has type 2 with Fevereiro ticked, and Beta has type 1, which disables the months when
    // it is current.
    Con().Executar(QStringLiteral("insert into FRMCAD (CODIGO, NOME, TIPO, MESES) values (1, 'Alfa', 2, '2')"));
    Con().Executar(QStringLiteral("insert into FRMCAD (CODIGO, NOME, TIPO) values (2, 'Beta', 1)"));
    // Classifications "1" and "2" are titles (type 1), and "1.01" and "2.01" are items (type 2)
    // one level deeper.
    const char *grupos[][4] = {{"1", "Pessoal", "1", "1"},
                               {"2", "Folha", "1.01", "2"},
                               {"3", "Fiscal", "2", "1"},
                               {"4", "Apuração", "2.01", "2"}};
    for (auto &g : grupos)
      Con().Executar(QStringLiteral("insert into FRMGRUPO (CODIGOGRUPO, NOMEGRUPO, CLASSIF, TIPOGRUPO) "
                                    "values (:c, :n, :cl, :t)"),
                     QVariantList{QString::fromLatin1(g[0]).toInt(), QString::fromUtf8(g[1]),
                                  QString::fromLatin1(g[2]), QString::fromLatin1(g[3]).toInt()});
  }
  // Steps run in the reverse order of SetUp: the menu and its tabs go first, and the registration
  // goes last.
  void TearDown() override {
    FMenu.reset();
    nDMConexao().LimparSelecao();
    TnTesteBanco::TearDown();
    FRegistro.reset();
  }
  std::unique_ptr<TnRegistroUnidade> FRegistro;
  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
  // First column of the first row, or an invalid QVariant when the query returns no row.
  static QVariant Ler(const QString &sql) {
    auto r = nAbrir(Con(), sql);
    return r->IsEmpty() ? QVariant() : r->Fields(0)->Value();
  }
  // Kept in the fixture so TearDown frees the menu even when an ASSERT ends the test early.
  std::unique_ptr<TnFrmMenuKorvane> FMenu;
};

TEST_P(Forms, CadastroAbrePeloMenuComUmControlePorCampoVisivel) {
  FMenu = std::make_unique<TnFrmMenuKorvane>();
  FMenu->Inicializar();
  FMenu->ConstruirMenus();
  TnAction *acao = FMenu->FindAction(QStringLiteral("actTnTstDMFrm"));
  ASSERT_NE(acao, nullptr);
  acao->trigger();
  ASSERT_EQ(FMenu->nTabForms()->count(), 1);
  auto *form = qobject_cast<TnFrmVisDataSet *>(FMenu->nTabForms()->widget(0));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(FMenu->nTabForms()->tabText(0), QStringLiteral("Cadastro de Teste"));

  struct Caso {
    const char *Campo;
    const char *Rotulo;
    TnTipoControle Tipo;
  };
  const Caso casos[] = {{"CODIGO", "Código *:", ntcEdit},        {"NOME", "Nome *:", ntcEdit},
                        {"SIGLA", "Sigla:", ntcEdit},            {"TIPO", "Tipo *:", ntcComboBox},
                        {"MESES", "Meses:", ntcCheckListBox},    {"DATA", "Data:", ntcData},
                        {"MINUTOS", "Horas:", ntcHora},          {"OBS", "Observação:", ntcMemo},
                        {"CODIGOGRUPO", "Grupo:", ntcLinkEdit}};
  // Nine controls: every field except the hidden INTERNO.
  ASSERT_EQ(form->Controles().size(), std::size(casos));
  QWidget *anterior = nullptr;
  for (const Caso &c : casos) {
    TnFraControleCampo *ctrl = form->EdFindFieldControl(QString::fromLatin1(c.Campo));
    ASSERT_NE(ctrl, nullptr) << c.Campo;
    EXPECT_EQ(ctrl->Rotulo()->text(), QString::fromUtf8(c.Rotulo)) << c.Campo;
    EXPECT_EQ(ctrl->TipoControle(), c.Tipo) << c.Campo;
    // Tab order follows the fields.
    if (anterior) {
      // The Tab after the previous field's editor must land on this one, so the tab order is the
      // order of the fields.
      EXPECT_EQ(nProximoTab(anterior), ctrl->Editor()) << c.Campo;
    }
    anterior = ctrl->Editor();
  }
  EXPECT_EQ(form->EdFindFieldControl(QStringLiteral("INTERNO")), nullptr);
  EXPECT_EQ(form->EdFindFieldControl(QStringLiteral("NOME"))->Editor()->toolTip(), QStringLiteral("Informe o nome"));
  // The grid shows the rows; the first row is on the controls.
  EXPECT_EQ(form->Modelo()->rowCount(), 2);
  EXPECT_EQ(form->EditDoCampo(QStringLiteral("NOME"))->text(), QStringLiteral("Alfa"));
  // Opening it again brings the same tab forward.
  acao->trigger();
  EXPECT_EQ(FMenu->nTabForms()->count(), 1);
}

TEST_P(Forms, ControleSegueOEstadoDoDataModule) {
  TnFormTeste f(QStringLiteral("TnTstDMFrm"));
  // Row 1 has type 2, so the months start enabled.
  TnFraControleCampo *meses = f.Ctrl("MESES");
  EXPECT_TRUE(meses->isEnabled());
  // The second row is synthetic: ConfigurarCampo disables the months.
  f.Acao("actDataSetNext");
  EXPECT_FALSE(meses->isEnabled());
  f.Acao("actDataSetPrior");
  EXPECT_TRUE(meses->isEnabled());

  TnFraControleCampo *data = f.Ctrl("DATA");
  f.DM()->EdEnabledField(QStringLiteral("DATA"), false);
  EXPECT_FALSE(data->isEnabled());
  f.DM()->EdRequiredField(QStringLiteral("DATA"), true);
  EXPECT_EQ(data->Rotulo()->text(), QStringLiteral("Data *:"));
  f.DM()->EdCaptionField(f.DM()->Data, QStringLiteral("Vencimento"));
  EXPECT_EQ(data->Rotulo()->text(), QStringLiteral("Vencimento *:"));
  f.DM()->EdReadOnlyField(QStringLiteral("SIGLA"), true);
  EXPECT_TRUE(f.Ctrl("SIGLA")->Edit()->isReadOnly());
  f.DM()->EdVisibleField(QStringLiteral("OBS"), false);
  EXPECT_FALSE(f.Ctrl("OBS")->isVisible());
  EXPECT_FALSE(f.Ctrl("OBS")->Rotulo()->isVisible());
}

TEST_P(Forms, DigitadoChegaAosCamposEAoBanco) {
  TnFormTeste f(QStringLiteral("TnTstDMFrm"));
  QLineEdit *nome = f.Ctrl("NOME")->Edit();
  nome->setFocus();
  // Selecting all lets the typed text replace "Alfa". The keystrokes alone put the data set into
  // edit.
  nome->selectAll();
  QTest::keyClicks(nome, QStringLiteral("Alfa Nova"));
  EXPECT_EQ(f.DM()->nClientDataSet()->State(), dsEdit);
  QTest::keyClicks(f.Ctrl("SIGLA")->Edit(), QStringLiteral("ab1"));
  EXPECT_EQ(f.Ctrl("SIGLA")->Edit()->text(), QStringLiteral("AB1"));
  // Allowed characters and length: letters do not reach a code, the length stops at 4.
  QTest::keyClicks(f.Ctrl("SIGLA")->Edit(), QStringLiteral("cdef"));
  EXPECT_EQ(f.Ctrl("SIGLA")->Edit()->text(), QStringLiteral("AB1C"));
  // SetTexto fills a control without keystrokes.
  f.Ctrl("MINUTOS")->SetTexto(QStringLiteral("1:30"));
  f.Ctrl("DATA")->SetTexto(QStringLiteral("05/03/2024"));
  auto *meses = qobject_cast<QListWidget *>(f.Ctrl("MESES")->Editor());
  ASSERT_NE(meses, nullptr);
  meses->item(0)->setCheckState(Qt::Checked); // Janeiro, with Fevereiro already ticked
  EXPECT_EQ(f.DM()->Meses->AsString(), QStringLiteral("1;2"));
  // The values below are read back from the database, not from the fields.
  f.Acao("actDataSetPost");
  EXPECT_EQ(f.DM()->nClientDataSet()->State(), dsBrowse);
  EXPECT_EQ(Ler(QStringLiteral("select NOME from FRMCAD where CODIGO = 1")).toString(), QStringLiteral("Alfa Nova"));
  EXPECT_EQ(Ler(QStringLiteral("select SIGLA from FRMCAD where CODIGO = 1")).toString(), QStringLiteral("AB1C"));
  EXPECT_EQ(Ler(QStringLiteral("select MINUTOS from FRMCAD where CODIGO = 1")).toInt(), 90);
  EXPECT_EQ(Ler(QStringLiteral("select MESES from FRMCAD where CODIGO = 1")).toString(), QStringLiteral("1;2"));
  EXPECT_EQ(f.DM()->Data->AsDate(), QDate(2024, 3, 5));
  EXPECT_EQ(f.Ctrl("MINUTOS")->Edit()->text(), QStringLiteral("1:30"));
}

TEST_P(Forms, RecusaMantemODigitadoEMarcaOCampo) {
  TnFormTeste f(QStringLiteral("TnTstDMFrm"));
  // Scripted answers. Each message text is recorded instead of waiting for a click.
  TnRespostasRoteiro respostas;
  QStringList mensagens;
  respostas.AoMensagem = [&](const TnPerguntaDialogo &m) { mensagens << m.Texto; };
  f.Ctrl("NOME")->SetTexto(QStringLiteral("RECUSAR"));
  f.Ctrl("SIGLA")->SetTexto(QStringLiteral("XY"));
  // ValidarDado refuses the row. One message follows, the data set stays in edit, every typed text
  // stays, and only NOME is marked.
  f.Acao("actDataSetPost");
  EXPECT_EQ(mensagens, QStringList{QStringLiteral("Nome recusado")});
  EXPECT_EQ(f.DM()->nClientDataSet()->State(), dsEdit);
  EXPECT_EQ(f.Ctrl("NOME")->Texto(), QStringLiteral("RECUSAR"));
  EXPECT_EQ(f.Ctrl("SIGLA")->Texto(), QStringLiteral("XY"));
  EXPECT_EQ(f.Ctrl("NOME")->Erro(), QStringLiteral("Nome recusado"));
  EXPECT_TRUE(f.Ctrl("SIGLA")->Erro().isEmpty());
  EXPECT_EQ(Ler(QStringLiteral("select NOME from FRMCAD where CODIGO = 1")).toString(), QStringLiteral("Alfa"));
  // A text that is not a date is refused by the field and stays in its control.
  f.Ctrl("DATA")->SetTexto(QStringLiteral("31/02/2024"));
  // 31/02 is not a real date. Gravar throws, and the control keeps the text and shows an error.
  EXPECT_THROW(f.Ctrl("DATA")->Gravar(), EnField);
  EXPECT_EQ(f.Ctrl("DATA")->Texto(), QStringLiteral("31/02/2024"));
  EXPECT_FALSE(f.Ctrl("DATA")->Erro().isEmpty());
  // Corrected, the row is written.
  f.Ctrl("DATA")->SetTexto(QString());
  f.Ctrl("NOME")->SetTexto(QStringLiteral("Aceito"));
  f.Acao("actDataSetPost");
  EXPECT_TRUE(f.Ctrl("NOME")->Erro().isEmpty());
  EXPECT_EQ(Ler(QStringLiteral("select NOME from FRMCAD where CODIGO = 1")).toString(), QStringLiteral("Aceito"));
}

TEST_P(Forms, DataDigitadaComOuSemBarrasEDataImpossivelComUmaSoMensagem) {
  TnFormTeste f(QStringLiteral("TnTstDMFrm"));
  // Leaving with Tab depends on focus, so the window must be active first.
  f.Form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.Form));
  TnFraControleCampo *data = f.Ctrl("DATA");
  QLineEdit *edit = data->Edit();
  ASSERT_NE(edit, nullptr);
  TnMensagensModais mensagens;
  // Typed with or without the slashes, left with Tab: the field takes the
  // date and the control shows it as the field keeps it.
  const struct {
    const char *digitado;
    QDate data;
  } casos[] = {{"01032025", QDate(2025, 3, 1)}, {"15/04/2025", QDate(2025, 4, 15)}, {"5/6/2025", QDate(2025, 6, 5)}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.digitado);
    edit->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->selectedText(), edit->text()) << "o texto todo selecionado ao entrar";
    nDigitarNoControle(edit, QString::fromLatin1(c.digitado), Qt::Key_Tab);
    EXPECT_EQ(f.DM()->Data->AsDate(), c.data);
    EXPECT_EQ(edit->text(), c.data.toString(QStringLiteral("dd/MM/yyyy")));
  }
  EXPECT_TRUE(mensagens.Perguntas().isEmpty());

  // An impossible date: one message, the field's own red text beside it,
  // and the focus back on the field.
  nDigitarNoControle(edit, QStringLiteral("31/02/2025"), Qt::Key_Tab);
  ASSERT_EQ(mensagens.Perguntas().size(), 1);
  EXPECT_TRUE(mensagens.Perguntas()[0].Texto.contains(QStringLiteral("31/02/2025")));
  EXPECT_EQ(data->Erro(), mensagens.Perguntas()[0].Texto);
  EXPECT_TRUE(QTest::qWaitForWindowActive(f.Form));
  EXPECT_EQ(QApplication::focusWidget(), edit);
  EXPECT_EQ(f.DM()->Data->AsDate(), QDate(2025, 6, 5));
  // Leaving it again as it is says nothing new; saving still refuses it.
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_EQ(mensagens.Perguntas().size(), 1);
  f.Acao("actDataSetPost");
  EXPECT_EQ(mensagens.Perguntas().size(), 2);
  EXPECT_EQ(f.DM()->nClientDataSet()->State(), dsEdit);
  // Corrected, it is written.
  nDigitarNoControle(edit, QStringLiteral("28022025"), Qt::Key_Tab);
  EXPECT_TRUE(data->Erro().isEmpty());
  EXPECT_EQ(f.DM()->Data->AsDate(), QDate(2025, 2, 28));
  EXPECT_EQ(mensagens.Perguntas().size(), 2);
}

TEST_P(Forms, IncluirAlterarEExcluirPelasAcoes) {
  TnFormTeste f(QStringLiteral("TnTstDMFrm"));
  // Created before the delete actions so their questions are answered by the script.
  TnRespostasRoteiro respostas;
  f.Acao("actDataSetInsert");
  EXPECT_EQ(f.DM()->nClientDataSet()->State(), dsInsert);
  EXPECT_EQ(f.Ctrl("CODIGO")->Texto(), QStringLiteral("3"));   // numbered by the register
  EXPECT_EQ(f.Ctrl("TIPO")->Texto(), QStringLiteral("2"));     // the default
  f.Ctrl("NOME")->SetTexto(QStringLiteral("Gama"));
  f.Acao("actDataSetPost");
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from FRMCAD")).toInt(), 3);
  EXPECT_EQ(f.Visual->Modelo()->rowCount(), 3);
  // Cancel drops what was typed.
  f.Ctrl("NOME")->SetTexto(QStringLiteral("Descartado"));
  f.Acao("actDataSetCancel");
  EXPECT_EQ(f.Ctrl("NOME")->Texto(), QStringLiteral("Gama"));
  // Delete asks; "Não" keeps the row, "Sim" deletes it.
  respostas.Responder(QStringLiteral("Não"));
  f.Acao("actDataSetDelete");
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from FRMCAD")).toInt(), 3);
  respostas.Responder(QStringLiteral("Sim"));
  f.Acao("actDataSetDelete");
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from FRMCAD where CODIGO = 3")).toInt(), 0);
  ASSERT_EQ(respostas.Perguntas().size(), 2);
  EXPECT_EQ(respostas.Perguntas()[0].Texto, QStringLiteral("Excluir este registro?"));
  EXPECT_EQ(respostas.Perguntas()[0].Botoes, (QStringList{QStringLiteral("Sim"), QStringLiteral("Não")}));
  EXPECT_EQ(f.Visual->Modelo()->rowCount(), 2);
}

TEST_P(Forms, ToolButtonDaClasseEAcaoPorNome) {
  TnFormTeste f(QStringLiteral("TnTstDMFrm"));
  int chamadas = 0;
  // The name is "act" plus the caption with the space turned into '_'. scShift + vkF1 + 5 gives
  // Shift+F6.
  TnAction *a = f.Visual->CriarToolButton(QStringLiteral("Detalhe Teste"), QStringLiteral("Detalhes"), 129,
                                          [&](TnAction *) { ++chamadas; }, scShift + vkF1 + 5);
  EXPECT_EQ(a->Name(), QStringLiteral("actDetalhe_Teste"));
  EXPECT_EQ(f.Visual->FindAction(QStringLiteral("actDetalhe_Teste")), a);
  EXPECT_EQ(a->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F6));
  // The same caption takes the existing action.
  EXPECT_EQ(f.Visual->CriarToolButton(QStringLiteral("Detalhe Teste"), {}, 0, {}), a);
  // SubstituirHandler returns the old handler, and the new one calls it, so one trigger adds 10 +
  // 1 = 11.
  TnOnExecute anterior = f.Visual->SubstituirHandler(QStringLiteral("actDetalhe_Teste"), [&](TnAction *s) {
    chamadas += 10;
    anterior(s);
  });
  a->trigger();
  EXPECT_EQ(chamadas, 11);
  // EnabledAction returns whether the named action exists: true here, false for an unknown name.
  EXPECT_TRUE(f.Visual->EnabledAction(QStringLiteral("actDetalhe_Teste"), false));
  EXPECT_FALSE(a->isEnabled());
  EXPECT_FALSE(f.Visual->EnabledAction(QStringLiteral("actNaoExiste"), false));
  // Status panels a class adds.
  const int p = f.Visual->AdicionarPanelStatus(300, QStringLiteral("extra"));
  EXPECT_EQ(f.Visual->nStatusBar()->TextoPanel(p), QStringLiteral("extra"));
  EXPECT_EQ(f.Visual->nStatusBar()->TextoPanel(0), QStringLiteral("Registro 1 de 2"));
}

TEST_P(Forms, LinkEditEscolheNaConsultaEMostraADescricao) {
  TnFormTeste f(QStringLiteral("TnTstDMFrm"));
  TnFraControleCampo *grupo = f.Ctrl("CODIGOGRUPO");
  ASSERT_NE(grupo->BotaoLink(), nullptr);
  QString titulo;
  // The zero timer runs inside the modal loop that AbrirLink enters. A failed ASSERT in the lambda
  // ends only the lambda.
  QTimer::singleShot(0, [&] {
    auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    titulo = dlg->windowTitle();
    auto *con = dlg->findChild<TnFrmConsulta *>();
    ASSERT_NE(con, nullptr);
    // Row 2 counted from zero is the third group, Fiscal, with code 3.
    con->Grid()->selectRow(2); // Fiscal
    con->Escolher();
  });
  grupo->AbrirLink();
  EXPECT_EQ(titulo, QStringLiteral("Consulta de Grupos"));
  EXPECT_EQ(f.DM()->Grupo->AsInteger(), 3);
  EXPECT_EQ(grupo->Texto(), QStringLiteral("3"));
  EXPECT_EQ(grupo->DescricaoLink()->text(), QStringLiteral("Fiscal"));
  // Giving up leaves the code as it was.
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  grupo->AbrirLink();
  EXPECT_EQ(f.DM()->Grupo->AsInteger(), 3);
  // A typed code shows its description once written.
  grupo->SetTexto(QStringLiteral("2"));
  // Writing a typed code looks up its description: code 2 is Folha.
  grupo->Gravar();
  EXPECT_EQ(grupo->DescricaoLink()->text(), QStringLiteral("Folha"));
}

TEST_P(Forms, CadastroComPeriodoPerguntaAntes) {
  int perguntas = 0;
  bool aceitar = false;
  // Arms a zero timer before each opening. It accepts or rejects the selection dialog and counts
  // one question.
  auto responder = [&] {
    QTimer::singleShot(0, [&] {
      auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
      ASSERT_NE(dlg, nullptr);
      EXPECT_EQ(dlg->objectName(), QStringLiteral("TnFrmSelecao"));
      ++perguntas;
      aceitar ? dlg->accept() : dlg->reject();
    });
  };
  responder();
  EXPECT_EQ(nAbrirClasse()(QStringLiteral("TnTstDMFrmPeriodo"), nullptr), nullptr);
  EXPECT_EQ(perguntas, 1);
  aceitar = true;
  responder();
  QWidget *form = nAbrirClasse()(QStringLiteral("TnTstDMFrmPeriodo"), nullptr);
  EXPECT_EQ(perguntas, 2);
  ASSERT_NE(form, nullptr);
  EXPECT_NE(qobject_cast<TnFrmVisDataSet *>(form), nullptr);
  nLiberarForm(form);
  // A register without a period opens at once.
  form = nAbrirClasse()(QStringLiteral("TnTstDMFrm"), nullptr);
  EXPECT_EQ(perguntas, 2);
  nLiberarForm(form);
}

TEST_P(Forms, ConsultaFiltraPeloIndiceEscolhido) {
  QWidget *w = CriarForm(QStringLiteral("TnTstDCGrupo"), nullptr);
  auto *con = qobject_cast<TnFrmConGrid *>(w);
  ASSERT_NE(con, nullptr);
  EXPECT_FALSE(con->FindAction(QStringLiteral("actDataSetInsert"))->isVisible());
  EXPECT_EQ(con->PainelRegistro(), nullptr);
  ASSERT_EQ(con->ComboIndice()->count(), 3);
  // Nome gives one filter control labelled "Nome:". "fi" leaves only Fiscal of the four names, so
  // the match ignores case.
  con->ComboIndice()->setCurrentIndex(1); // Nome
  EXPECT_EQ(con->FieldAtivo(), QStringList{QStringLiteral("NOMEGRUPO")});
  ASSERT_EQ(con->ControlesFiltro().size(), 1);
  TnFraControleLivre *filtro = nWidgetDoControle(con->ControlesFiltro()[0]);
  ASSERT_NE(filtro, nullptr);
  EXPECT_EQ(filtro->Rotulo()->text(), QStringLiteral("Nome:"));
  filtro->SetTexto(QStringLiteral("fi"));
  EXPECT_EQ(con->Modelo()->rowCount(), 1);
  EXPECT_EQ(con->DataSet()->FieldByName(QStringLiteral("NOMEGRUPO"))->AsString(), QStringLiteral("Fiscal"));
  // Another index drops the old filter controls.
  con->ComboIndice()->setCurrentIndex(2); // Tipo: a combo of the value list
  // The new index brings a new single control with no filter yet, so all four rows show. "1" then
  // leaves the two titles.
  ASSERT_EQ(con->ControlesFiltro().size(), 1);
  EXPECT_EQ(con->Modelo()->rowCount(), 4);
  nWidgetDoControle(con->ControlesFiltro()[0])->SetTexto(QStringLiteral("1"));
  EXPECT_EQ(con->Modelo()->rowCount(), 2);
  nLiberarForm(w);
}

// A class form that keeps its titles while the grid is filtered.
class TnTstFrmPlano : public TnFrmConGridPlanos {
public:
  using TnFrmConGridPlanos::TnFrmConGridPlanos;
  // While FiltrarTodos is off, titles (type 1) are always accepted; every other row goes through
  // the base filter.
  void DoClientDataSetFilterRecord(TnDataSet *ds, bool &accept) override {
    if (!FiltrarTodos() && ds->FieldByName(QStringLiteral("TIPOGRUPO"))->AsInteger() == 1) {
      accept = true;
      return;
    }
    TnFrmConGridPlanos::DoClientDataSetFilterRecord(ds, accept);
  }
};

TEST_P(Forms, PlanoRecuaPorNivelEMarcaTitulos) {
  // The form is built on the data module, and nVincularFormDM then takes the data module's
  // ownership, so nLiberarForm frees both. The classification and type fields must be set before
  // Configurar.
  TnPtrDM<> dm = CriarDM(QStringLiteral("TnTstDCGrupo"));
  auto *form = new TnTstFrmPlano(qobject_cast<TnDMClientDataSet *>(dm.get()));
  form->SetCampoClassif(QStringLiteral("CLASSIF"));
  form->SetCampoTipo(QStringLiteral("TIPOGRUPO"));
  form->Configurar();
  nVincularFormDM(form, std::move(dm));
  TnModeloDataSet *m = form->Modelo();
  const int nome = m->ColunaDoCampo(QStringLiteral("NOMEGRUPO"));
  EXPECT_EQ(m->index(0, nome).data().toString(), QStringLiteral("Pessoal"));
  // Folha, at "1.01", sits one level down and is indented by four spaces. The titles are bold, and
  // items set no font.
  EXPECT_EQ(m->index(1, nome).data().toString(), QStringLiteral("    Folha"));
  EXPECT_TRUE(m->index(0, nome).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(m->index(1, nome).data(Qt::FontRole).isValid());
  EXPECT_EQ(form->Nivel(3), 2);
  // Three dot-separated parts give level 3.
  EXPECT_EQ(nNivelClassificacao(QStringLiteral("1.01.003")), 3);
  // Filtered by name, the titles stay unless the base switch is on.
  form->DefinirFiltro({{QStringLiteral("NOMEGRUPO"), QStringLiteral("apur")}});
  EXPECT_EQ(m->rowCount(), 3);
  form->SetFiltrarTodos(true);
  EXPECT_EQ(m->rowCount(), 1);
  nLiberarForm(form);
}

TEST_P(Forms, ImagemDoCadastro) {
  TnFormTeste f(QStringLiteral("TnTstDMFrm"));
  const QImage img = f.Form->grab().toImage();
  ASSERT_FALSE(img.isNull());
  EXPECT_GE(img.width(), 900);
  // One file for each database type, so the two runs do not overwrite each other's image.
  const QString arquivo = QStringLiteral("/tmp/kiv-form-teste-%1.png").arg(Tipo() == SQLite ? "sqlite" : "pg");
  EXPECT_TRUE(img.save(arquivo));
}

} // namespace

KIV_TESTE_BANCOS(Forms);

} // namespace test_forms

#include "test_forms.moc"
