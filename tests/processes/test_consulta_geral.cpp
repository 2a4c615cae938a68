// "Consulta Geral", the container of the general query's pages, opened as
// the main menu opens it, on SQLite and PostgreSQL: its menu actions per set
// of modules; the company page it opens on; the tabs made (caption after the
// title's ":", a tab of the same name reused); "&Adm / Fin" handing the
// company code to its four pages, pressed twice and followed by "&Geral";
// the billing page run by its own F9; a page that refuses the code or cannot
// be made; the run that frees every page; and the tab that owns its page
// whichever way it goes.
#include "nAction_U.h"
#include "nBarraBotoes_U.h"
#include "nDMConexao_U.h"
#include "nDMImage_U.h"
#include "nConexaoBD_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nKivDPConsultaGeralFaturamento_U.h"
#include "nKivDPConsultaGeral_U.h"
#include "nKivFPConsultaGeral_U.h"
#include "nModulo_U.h"
#include "nPageControl_U.h"
#include "nTesteBanco.h"
#include "nTesteConsultaGeral.h"
#include "nTesteDM.h"
#include "nTesteMenu.h"
#include "nTesteModal.h"
#include "nVinculoFormDM_U.h"
#include "npqPowerParam_U.h"
#include "nTesteImpressao.h"
#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

// This file's names, apart from those of the other test files built with it.
namespace test_consulta_geral {

namespace {

const QString KClasse = QStringLiteral("TnKivDPConsultaGeral");
const QString KEmpresa = QStringLiteral("TnKivDPConsultaGeralEmpresa");
const QString KCustos = QStringLiteral("TnKivDPConsultaGeralCustos");
const QString P_EMPRESA = QStringLiteral("pCodigoEmpresa");
const QStringList KPaginasAdmFin{QStringLiteral("TnKivDPConsultaGeralFaturamento"),
                                 QStringLiteral("TnKivDPConsultaGeralFinanceiro"), KCustos,
                                 QStringLiteral("TnKivDPConsultaGeralHistCont")};

// A page of the test: a process whose parameters' caption (its form's
// title) is the one set here when it is created, with a company code.
QString GCaptionTeste = QStringLiteral("Consulta: Teste X");

class TnTestePaginaConsulta : public TnDMPowerParam {
public:
  explicit TnTestePaginaConsulta(QObject *owner = nullptr) : TnDMPowerParam(owner) {
    npqPowerParam()->SetCaption(GCaptionTeste);
    npqPowerParam()->Add(P_EMPRESA).SetPosicao(0);
  }
};

// A page whose company code control refuses every value.
class TnTesteRecusaCodigo : public TnTestePaginaConsulta {
public:
  using TnTestePaginaConsulta::TnTestePaginaConsulta;
  void DepoisConfigurar(QWidget *form) override {
    TnTestePaginaConsulta::DepoisConfigurar(form);
    if (auto *f = qobject_cast<TnFrmPowerParam *>(form))
      f->EdFindFieldControl(P_EMPRESA)->Validar = [](TnpqParamItem *item, const QString &) {
        throw EnParam(item, QStringLiteral("Código recusado."));
      };
  }
};

TnRegistroUnidade GRegistroTesteTesteConsultaGeral{nClasse<TnTestePaginaConsulta>(QStringLiteral("TnTestePaginaConsulta")),
                                 nClasse<TnTesteRecusaCodigo>(QStringLiteral("TnTesteRecusaCodigo"))};

// Company 12 reaches client 500 through its financial person; client 600
// belongs to company 13. In January 2026 client 500 has invoice A/10, client
// 600 invoice C/1; A/9 is of December.
const QList<QPair<const char *, QVariantList>> &Fixture() {
  static const QList<QPair<const char *, QVariantList>> f{
      {"insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (12, 'Alfa Ltda')", {}},
      {"insert into CLIENTE (CODIGOCLIENTE, RAZAOSOCIALCLIENTE) values (500, 'Alfa Ltda')", {}},
      {"insert into CLIENTE (CODIGOCLIENTE, RAZAOSOCIALCLIENTE) values (600, 'Beta SA')", {}},
      {"insert into PESSOAFINANCEIRO (CODIGOPESSOAFIN, CODIGOEMPRESA) values (500, 12)", {}},
      {"insert into PESSOAFINANCEIRO (CODIGOPESSOAFIN, CODIGOEMPRESA) values (600, 13)", {}},
      {"insert into SERVICONOTA (CODIGOESCRIT, SERIENS, NUMERONS, CODIGOCLIENTE, DATAEMISSAONS, VALORLIQUIDO) "
       "values (1, 'A', 10, 500, :d, 1000)",
       {QDateTime(QDate(2026, 1, 5), QTime(10, 0))}},
      {"insert into SERVICONOTA (CODIGOESCRIT, SERIENS, NUMERONS, CODIGOCLIENTE, DATAEMISSAONS, VALORLIQUIDO) "
       "values (1, 'A', 9, 500, :d, 100)",
       {QDateTime(QDate(2025, 12, 28), QTime(9, 0))}},
      {"insert into SERVICONOTA (CODIGOESCRIT, SERIENS, NUMERONS, CODIGOCLIENTE, DATAEMISSAONS, VALORLIQUIDO) "
       "values (1, 'C', 1, 600, :d, 90)",
       {QDateTime(QDate(2026, 1, 10), QTime(9, 0))}},
  };
  return f;
}

int Vivos(const QString &classe) { return static_cast<int>(TnDM::InstanciasDe(classe).size()); }

class ConsultaGeral : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    for (const auto &[sql, valores] : Fixture())
      nDMConexao().nSQLConnection().Executar(QString::fromUtf8(sql), valores);
    GCaptionTeste = QStringLiteral("Consulta: Teste X");
    // Opened as the main menu opens it and shown in a window, which presses
    // "&Geral" once the showing is over.
    Form = nAbrirFormTeste<TnKivFPConsultaGeral>(KClasse);
    ASSERT_TRUE(Form);
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return Pc()->count() == 1; }));
    C = qobject_cast<TnKivDPConsultaGeral *>(Form->DM());
    ASSERT_TRUE(C);
  }
  void TearDown() override {
    Form.reset();
    EXPECT_EQ(Vivos(KEmpresa), 0) << "closing the container frees every page";
    for (const QString &c : KPaginasAdmFin)
      EXPECT_EQ(Vivos(c), 0) << c.toStdString();
    TnTesteBanco::TearDown();
  }
  TnPageControl *Pc() const { return Form->pgConsultaGeral(); }
  QStringList Captions() const {
    QStringList s;
    for (int i = 0; i < Pc()->count(); ++i)
      s << Pc()->tabText(i);
    return s;
  }
  static TnCtrlParam *Codigo(QWidget *pagina) {
    auto *f = qobject_cast<TnFrmPowerParam *>(pagina);
    return f ? f->EdFindFieldControl(P_EMPRESA) : nullptr;
  }
  // Typed into the company page's code as a user types.
  void DigitarCodigo(const QString &codigo) {
    TnCtrlParam *ctrl = Codigo(C->FFormGeral);
    ASSERT_TRUE(ctrl && ctrl->LineEdit());
    ctrl->LineEdit()->setFocus();
    QTest::keyClicks(ctrl->LineEdit(), codigo);
  }
  bool Pressionar(const char *botao) {
    return Form->jvxprsMenuBarAtalhos()->Pressionar(QString::fromLatin1(botao));
  }
  // The forms of the four pages of "&Adm / Fin", in the list's order.
  QList<QPointer<QWidget>> FormsAdmFin() const {
    QList<QPointer<QWidget>> s;
    for (const auto &p : C->PaginasAdmFin)
      s << C->*p.Form;
    return s;
  }

  TnPtrForm<TnKivFPConsultaGeral> Form;
  TnKivDPConsultaGeral *C = nullptr;
};

} // namespace

// ---------------------------------------------------------------- menu

TEST(ConsultaGeralMenu, AcoesPorConjuntoDeModulos) {
  const int atalho = 0x607A;
  ASSERT_EQ(atalho, scShift + scCtrl + vkF1 + 10);
  nConferirAcaoMenu({.Classe = KClasse, .Tipo = ntoProcesso, .Caption = QStringLiteral("Consulta Geral"),
                     .Categoria = QStringLiteral("30 Consultas"), .Indice = 10, .Atalho = atalho, .Imagem = 182,
                     .Modulo = npmnKiv, .Com = {npmnKiv}, .Sem = {npmnHix}});
  nConferirAcaoMenu({.Classe = KClasse, .Tipo = ntoProcesso, .Caption = QStringLiteral("Consulta Geral"),
                     .Categoria = QStringLiteral("07 Consultas"), .Indice = 5, .Atalho = atalho, .Imagem = 182,
                     .CriarMenu = true, .Modulo = npmnVuq, .Com = {npmnVuq}, .Sem = {}});
  nConferirAcaoMenu({.Classe = KClasse, .Tipo = ntoProcesso, .Caption = QStringLiteral("Consulta Geral"),
                     .Categoria = QStringLiteral("03 Consultas"), .Atalho = atalho, .Imagem = 182,
                     .Modulo = npmnYRV, .Com = {npmnYRV}, .Sem = {npmnVug}});

  // One action per group the set meets, for the group's first module in
  // the set; the groups do not exclude each other.
  struct TnAcao {
    TnPerModulo Modulo;
    const char *Categoria;
    std::optional<int> Indice;
  };
  const struct {
    TnPerModulos Conjunto;
    QList<TnAcao> Acoes;
  } casos[] = {
      {{npmnKiv, npmnQev}, {{npmnQev, "20 Consultas", 20}, {npmnKiv, "30 Consultas", 10}}},
      {{npmnYod}, {{npmnYod, "03 Consultas", std::nullopt}}},
      {{npmnQyb, npmnWuk, npmnWix}, {{npmnWuk, "30 Consultas", 0}}},
      {{npmnBux, npmnQyb}, {{npmnBux, "30 Consultas", 0}}},
      {{npmnKJU}, {{npmnKJU, "40 Consultas", 0}}},
      {{npmnQOH}, {{npmnQOH, "20 Consultas", 10}}},
      {{npmnHix, npmnZuv, npmnXWB}, {}},
      {{npmnQev, npmnBux, npmnVuq, npmnXoj, npmnQax, npmnKiv, npmnQOH, npmnYRV, npmnKJU, npmnYod},
       {{npmnYRV, "03 Consultas", std::nullopt},
        {npmnBux, "30 Consultas", 0},
        {npmnQax, "40 Consultas", 0},
        {npmnQev, "20 Consultas", 20},
        {npmnKiv, "30 Consultas", 10},
        {npmnQOH, "20 Consultas", 10},
        {npmnVuq, "07 Consultas", 5}}},
  };
  const TnClasseRegistrada *c = nFindClass(KClasse);
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->PodeExecutarEmJob()) << "nothing to run without its form";
  for (const auto &caso : casos) {
    TnActionList lista;
    c->GerarPrincAction(&lista, [](TnAction *) {}, caso.Conjunto);
    ASSERT_EQ(lista.Count(), caso.Acoes.size());
    for (int i = 0; i < lista.Count(); ++i) {
      TnAction *a = lista.Action(i);
      SCOPED_TRACE(i);
      EXPECT_EQ(a->Name(), QStringLiteral("actTnKivDPConsultaGeral"));
      EXPECT_EQ(a->Modulo(), caso.Acoes[i].Modulo);
      EXPECT_EQ(a->Category(), QString::fromLatin1(caso.Acoes[i].Categoria));
      EXPECT_EQ(a->MenuIndex(), caso.Acoes[i].Indice);
      EXPECT_EQ(a->Caption(), QStringLiteral("Consulta Geral"));
      EXPECT_EQ(a->ShortCut(), atalho);
      EXPECT_EQ(a->ImageIndex(), 182);
      EXPECT_TRUE(a->CriarMenu());
    }
  }
}

// ---------------------------------------------------------------- the form

TEST_P(ConsultaGeral, AbreNaPaginaGeralComOFocoNoCodigo) {
  // The container's own form: no tool bar, no action of its own, the bar
  // and the tabs.
  EXPECT_EQ(Form->sizeHint(), QSize(971, 431));
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Consulta Geral"));
  EXPECT_FALSE(Form->ToolBar()->isVisible());
  EXPECT_FALSE(Form->PainelParametros()->isVisible()) << "nothing of the container's own takes the focus";
  for (TnAction *a : *Form->ActionList())
    EXPECT_FALSE(a->isEnabled()) << a->Name().toStdString();
  TnBarraBotoes *barra = Form->jvxprsMenuBarAtalhos();
  EXPECT_EQ(barra->width(), 112);
  ASSERT_EQ(barra->Count(), 2);
  EXPECT_EQ(barra->Botao(0)->text(), QStringLiteral("&Geral"));
  EXPECT_EQ(barra->Botao(1)->text(), QStringLiteral("&Adm / Fin"));
  EXPECT_EQ(barra->Botao(1)->width(), 108);
  EXPECT_EQ(barra->Botao(0)->icon().cacheKey(), nDMImage()->Icone(77).cacheKey());
  EXPECT_EQ(barra->Botao(1)->icon().cacheKey(), nDMImage()->Icone(217).cacheKey());
  EXPECT_GT(Pc()->width(), Form->width() - 112 - 20) << "the tabs fill the rest";

  // One tab, the company page, the focus in its code.
  ASSERT_EQ(Pc()->count(), 1);
  EXPECT_EQ(Pc()->widget(0)->objectName(), QStringLiteral("tabnKivDPConsultaGeralEmpresa"));
  EXPECT_EQ(Captions(), QStringList{QStringLiteral("Geral")});
  ASSERT_TRUE(C->FFormGeral);
  EXPECT_EQ(Vivos(KEmpresa), 1);
  EXPECT_EQ(nDMDoForm(C->FFormGeral), C->FGeral.data());
  TnCtrlParam *codigo = Codigo(C->FFormGeral);
  ASSERT_TRUE(codigo);
  EXPECT_EQ(QApplication::focusWidget(), codigo->LineEdit());
  EXPECT_EQ(codigo->TextoEditor(), QString());

  // Embedded in the tab, filling it, its own tool bar at hand; it does not
  // close itself.
  auto *pagina = qobject_cast<TnFrmPowerParam *>(C->FFormGeral.data());
  ASSERT_TRUE(pagina);
  EXPECT_EQ(pagina->parentWidget(), Pc()->widget(0));
  EXPECT_FALSE(pagina->isWindow());
  EXPECT_EQ(pagina->geometry(), Pc()->widget(0)->rect());
  EXPECT_TRUE(pagina->ToolBar()->isVisible());
  EXPECT_TRUE(pagina->actExecutar()->isEnabled());
  EXPECT_FALSE(pagina->close());
  EXPECT_TRUE(C->FFormGeral);
  EXPECT_EQ(C->FGeral->Action(), nullptr) << "created without an action";
}

TEST_P(ConsultaGeral, CaptionDaTabEATabDeMesmoNomeReusada) {
  const struct {
    const char *Titulo;
    const char *Caption;
  } casos[] = {{"Consulta: Teste X", "Teste X"},
               {"Sem dois pontos", "Sem dois pontos"},
               {"Consulta:  Um: Dois ", "Um: Dois"},
               {"Consulta:", ""}};
  QPointer<QWidget> anterior;
  QPointer<TnDM> dmAnterior;
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Titulo);
    GCaptionTeste = QString::fromUtf8(c.Titulo);
    QPointer<TnDM> dm;
    QWidget *form = C->CriarPaginaConsulta(QStringLiteral("TnTestePaginaConsulta"), dm);
    ASSERT_TRUE(form);
    ASSERT_TRUE(dm);
    EXPECT_EQ(form->windowTitle(), GCaptionTeste);
    // The company page stays; the test page has one tab, reused each time
    // with the page it held freed.
    ASSERT_EQ(Pc()->count(), 2);
    QWidget *aba = Pc()->Tab(QStringLiteral("tabnTestePaginaConsulta"));
    ASSERT_TRUE(aba);
    EXPECT_EQ(Pc()->currentWidget(), aba);
    EXPECT_EQ(Pc()->tabText(Pc()->indexOf(aba)), QString::fromUtf8(c.Caption));
    EXPECT_EQ(form->parentWidget(), aba);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(nDMDoForm(form), dm.data());
    // The page the tab held before went with its data module.
    EXPECT_TRUE(anterior.isNull());
    EXPECT_TRUE(dmAnterior.isNull());
    EXPECT_EQ(Vivos(QStringLiteral("TnTestePaginaConsulta")), 1);
    anterior = form;
    dmAnterior = dm;
  }
  EXPECT_TRUE(C->FFormGeral) << "the company page is left as it was";
  // A class that is not a registered process: refused, nothing added.
  QPointer<TnDM> nenhum;
  EXPECT_THROW(C->CriarPaginaConsulta(QStringLiteral("TnNaoExiste"), nenhum), EnErro);
  EXPECT_EQ(Pc()->count(), 2);
  EXPECT_TRUE(nenhum.isNull());
}

// ---------------------------------------------------------------- "&Adm / Fin"

TEST_P(ConsultaGeral, AdmFinRecebeOCodigoDaEmpresa) {
  TnRespostasRoteiro roteiro;
  DigitarCodigo(QStringLiteral("12"));
  const QPointer<TnDM> geral = C->FGeral;
  ASSERT_TRUE(Pressionar("btnExAdmFin"));
  EXPECT_EQ(Captions(), (QStringList{QStringLiteral("Faturamento"), QStringLiteral("Financeiro"),
                                     QStringLiteral("Custos"), QStringLiteral("Histórico Contatos")}));
  const QList<QPointer<QWidget>> forms = FormsAdmFin();
  for (int i = 0; i < KPaginasAdmFin.size(); ++i) {
    SCOPED_TRACE(KPaginasAdmFin[i].toStdString());
    ASSERT_TRUE(forms[i]);
    EXPECT_EQ(Pc()->widget(i)->objectName(), QStringLiteral("tab") + KPaginasAdmFin[i].mid(1));
    EXPECT_EQ(forms[i]->parentWidget(), Pc()->widget(i));
    TnCtrlParam *codigo = Codigo(forms[i]);
    ASSERT_TRUE(codigo);
    EXPECT_EQ(codigo->TextoEditor(), QStringLiteral("12"));
    EXPECT_EQ(qobject_cast<TnDMPowerParam *>(nDMDoForm(forms[i]))->Param(P_EMPRESA), QStringLiteral("12"))
        << "written into the parameter";
    EXPECT_EQ(Vivos(KPaginasAdmFin[i]), 1);
  }
  EXPECT_EQ(Pc()->currentIndex(), 0) << "the billing tab is current";
  EXPECT_EQ(Pc()->Tab(QStringLiteral("tabnKivDPConsultaGeralEmpresa")), nullptr);
  EXPECT_TRUE(C->FFormGeral.isNull());
  EXPECT_TRUE(geral.isNull());
  EXPECT_EQ(Vivos(KEmpresa), 0);
  EXPECT_TRUE(roteiro.Perguntas().isEmpty());
}

TEST_P(ConsultaGeral, AdmFinDuasVezesEGeralDepois) {
  TnRespostasRoteiro roteiro;
  DigitarCodigo(QStringLiteral("12"));
  ASSERT_TRUE(Pressionar("btnExAdmFin"));
  QList<QPointer<TnDM>> primeiros;
  for (const auto &p : C->PaginasAdmFin)
    primeiros << C->*p.DM;
  ASSERT_EQ(primeiros.size(), 4);

  // Again: no company page any more, so four fresh pages without a code.
  ASSERT_TRUE(Pressionar("btnExAdmFin"));
  ASSERT_EQ(Pc()->count(), 4);
  EXPECT_EQ(Pc()->currentIndex(), 0);
  const QList<QPointer<QWidget>> forms = FormsAdmFin();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(KPaginasAdmFin[i].toStdString());
    EXPECT_TRUE(primeiros[i].isNull()) << "the previous page's data module freed";
    ASSERT_TRUE(forms[i]);
    EXPECT_EQ(Codigo(forms[i])->TextoEditor(), QString());
    EXPECT_EQ(Vivos(KPaginasAdmFin[i]), 1);
  }
  EXPECT_TRUE(roteiro.Perguntas().isEmpty());

  // "&Geral": the four go, an empty company page comes.
  ASSERT_TRUE(Pressionar("btnExGeral"));
  EXPECT_EQ(Captions(), QStringList{QStringLiteral("Geral")});
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(forms[i].isNull());
    EXPECT_EQ(Vivos(KPaginasAdmFin[i]), 0);
  }
  ASSERT_TRUE(C->FFormGeral);
  EXPECT_EQ(Codigo(C->FFormGeral)->TextoEditor(), QString());
  EXPECT_EQ(Vivos(KEmpresa), 1);
  EXPECT_EQ(QApplication::focusWidget(), Codigo(C->FFormGeral)->LineEdit());
}

TEST_P(ConsultaGeral, FaturamentoRodaPeloSeuF9) {
  DigitarCodigo(QStringLiteral("12"));
  // By its mnemonic, as the user presses it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([this] { return C->FFormFaturamento != nullptr; }));
  auto *pagina = qobject_cast<TnFrmPowerParam *>(C->FFormFaturamento.data());
  auto *faturamento = qobject_cast<TnKivDPConsultaGeralFaturamento *>(C->FFaturamento.data());
  ASSERT_TRUE(pagina && faturamento);
  ASSERT_EQ(Pc()->currentWidget(), pagina->parentWidget());
  TnRespostasRoteiro roteiro;
  for (const auto &[alias, data] : {std::pair{"pDataInicial", "01/01/2026"}, std::pair{"pDataFinal", "31/01/2026"}}) {
    TnCtrlParam *ctrl = pagina->EdFindFieldControl(QString::fromLatin1(alias));
    ASSERT_TRUE(ctrl && ctrl->LineEdit());
    nDigitarNoControle(ctrl->LineEdit(), QString::fromLatin1(data), Qt::Key_Tab);
  }
  // F9 where the user typed the period.
  QLineEdit *final = pagina->EdFindFieldControl(QStringLiteral("pDataFinal"))->LineEdit();
  final->setFocus();
  QTest::keyClick(final, Qt::Key_F9);
  ASSERT_TRUE(QTest::qWaitFor([&] { return faturamento->nClientDataSet() && !faturamento->nClientDataSet()->IsEmpty(); }));
  EXPECT_EQ(nLinhasConsultaGeral(faturamento->nClientDataSet(), {QStringLiteral("SERIENS"), QStringLiteral("NUMERONS")}),
            QStringList{QStringLiteral("A|10")});
  EXPECT_TRUE(roteiro.Perguntas().isEmpty());
}

TEST_P(ConsultaGeral, PaginaQueRecusaOCodigoFicaDeFora) {
  // In the place of the financial page, one that refuses every code.
  C->PaginasAdmFin[1].Classe = QStringLiteral("TnTesteRecusaCodigo");
  TnRespostasRoteiro roteiro;
  DigitarCodigo(QStringLiteral("12"));
  ASSERT_TRUE(Pressionar("btnExAdmFin"));
  EXPECT_EQ(Captions(), (QStringList{QStringLiteral("Faturamento"), QStringLiteral("Custos"),
                                     QStringLiteral("Histórico Contatos")}));
  EXPECT_EQ(Pc()->Tab(QStringLiteral("tabnTesteRecusaCodigo")), nullptr);
  EXPECT_TRUE(C->FFormFinanceiro.isNull());
  EXPECT_TRUE(C->FFinanceiro.isNull());
  EXPECT_EQ(Vivos(QStringLiteral("TnTesteRecusaCodigo")), 0);
  for (QWidget *form : {C->FFormFaturamento.data(), C->FFormCustos.data(), C->FFormHistCont.data()}) {
    ASSERT_TRUE(form);
    EXPECT_EQ(Codigo(form)->TextoEditor(), QStringLiteral("12"));
  }
  EXPECT_EQ(Pc()->currentIndex(), 0);
  EXPECT_TRUE(roteiro.Perguntas().isEmpty()) << "nothing shown";

  // A page whose class is missing does not keep the next ones from being
  // built; the user is told which one at the end.
  C->PaginasAdmFin[1].Classe = QStringLiteral("TnNaoExiste");
  ASSERT_TRUE(Pressionar("btnExAdmFin"));
  EXPECT_EQ(Captions(), (QStringList{QStringLiteral("Faturamento"), QStringLiteral("Custos"),
                                     QStringLiteral("Histórico Contatos")}));
  EXPECT_EQ(Pc()->currentIndex(), 0);
  ASSERT_EQ(roteiro.Perguntas().size(), 1);
  EXPECT_EQ(roteiro.Perguntas()[0].Texto, QStringLiteral("A consulta \"TnNaoExiste\" não está disponível."));
}

// ---------------------------------------------------------------- freeing

TEST_P(ConsultaGeral, ExecutarLiberaTodasAsPaginas) {
  // After "&Geral".
  const QPointer<QWidget> geral = C->FFormGeral;
  C->Executar();
  EXPECT_EQ(Pc()->count(), 0);
  EXPECT_TRUE(geral.isNull());
  EXPECT_EQ(Vivos(KEmpresa), 0);
  EXPECT_TRUE(C->FGeral.isNull());

  // After "&Adm / Fin".
  ASSERT_TRUE(Pressionar("btnExAdmFin"));
  ASSERT_EQ(Pc()->count(), 4);
  C->Executar();
  EXPECT_EQ(Pc()->count(), 0);
  for (const QString &c : KPaginasAdmFin)
    EXPECT_EQ(Vivos(c), 0) << c.toStdString();
  for (const QPointer<QWidget> &f : FormsAdmFin())
    EXPECT_TRUE(f.isNull());
}

TEST_P(ConsultaGeral, ATabLevaSuaPagina) {
  // A tab freed by the form frees the page's form and data module at once.
  ASSERT_TRUE(C->FFormGeral);
  Form->LiberarTab(0);
  EXPECT_EQ(Pc()->count(), 0);
  EXPECT_TRUE(C->FFormGeral.isNull());
  EXPECT_TRUE(C->FGeral.isNull());
  EXPECT_EQ(Vivos(KEmpresa), 0);

  ASSERT_TRUE(Pressionar("btnExGeral"));
  ASSERT_EQ(Vivos(KEmpresa), 1);
  const QPointer<QWidget> pagina = C->FFormGeral;
  // The form closed as the main menu closes it: the pages go first.
  Form.reset();
  EXPECT_TRUE(pagina.isNull());
  EXPECT_EQ(Vivos(KEmpresa), 0);
  EXPECT_EQ(Vivos(KClasse), 0);

  // The container's data module freed while its form stays: its pages go
  // with it, and the buttons do nothing afterwards.
  Form = nAbrirFormTeste<TnKivFPConsultaGeral>(KClasse);
  ASSERT_TRUE(Form);
  C = qobject_cast<TnKivDPConsultaGeral *>(Form->DM());
  ASSERT_TRUE(C);
  ASSERT_TRUE(Pressionar("btnExGeral"));
  ASSERT_EQ(Vivos(KEmpresa), 1);
  C->Free();
  EXPECT_EQ(Vivos(KClasse), 0);
  EXPECT_EQ(Vivos(KEmpresa), 0);
  EXPECT_EQ(Pc()->count(), 0);
  EXPECT_TRUE(Pressionar("btnExGeral"));
  EXPECT_EQ(Pc()->count(), 0);
}

KIV_TESTE_BANCOS(ConsultaGeral);

} // namespace test_consulta_geral
