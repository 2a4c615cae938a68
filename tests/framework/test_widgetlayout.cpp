// The widget layout of a process: rows of fixed height and the rest, value
// cards and their colours, a page control of grids with the parameters on
// its first page, and the dataset operations above a grouped grid acting on
// the data row chosen (on both databases).
#include "nActDataSet_U.h"
#include "nClientDataSet_U.h"
#include "nDBGrid_U.h"
#include "nDMConexao_U.h"
#include "nDMPowerParam_U.h"
#include "nDialogos_U.h"
#include "nFraListaMensagem_U.h"
#include "nFraProgresso_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmPowerParam_U.h"
#include "nFuncoes_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nWidgetContainer_U.h"
#include "nWidgetLayout_U.h"
#include "npqPowerParam_U.h"
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

// This file's names, apart from those of the other test files built with it.
namespace test_widgetlayout {

namespace {

// Parameters (150), cards (80) and a grid over its result "Itens" (the
// rest); the rows of GRPTST fill the result when the process runs, and two
// dataset operations (a delete and an edit) sit above the grid.
class TnTstDPLayout : public TnDMPowerParam {
  Q_OBJECT
public:
  // Static flag shared by every instance and read only in DataModuleCreate. A test sets it just
  // before opening the form and resets it right after, so the row removal touches only that one
  // form.
  static inline bool SemCards = false;
  // Itens gets its fields and CreateDataSet before AdicionarResultado and before the actions bind
  // to &Itens. The grid element "DataSet": "Itens" resolves through that registered result name.
  explicit TnTstDPLayout(QObject *owner = nullptr) : TnDMPowerParam(owner) {
    npqPowerParam()->SetCaption(QStringLiteral("Layout de Teste"));
    npqPowerParam()->Add(QStringLiteral("pNome")).SetCaption(QStringLiteral("Nome")).SetPosicao(0);
    Itens.AddFieldDef(QStringLiteral("CODIGO"), TnTipoCampo::Integer);
    Itens.AddFieldDef(QStringLiteral("NOME"), TnTipoCampo::String, 30);
    Itens.AddFieldDef(QStringLiteral("GRUPO"), TnTipoCampo::String, 10);
    Itens.CreateDataSet();
    AdicionarResultado(QStringLiteral("Itens"), &Itens);
    Layout = new TnWidgetContainerLayout(this);
    // Row heights 150 and 80 are what the first test reads back from the built rows. "Resto" gives
    // the grid row whatever height the form has left after the fixed rows.
    Layout->SetDescricaoJson(QStringLiteral(R"({"Linhas": [
        {"Altura": 150, "Elementos": [{"Tipo": "Parametros"}]},
        {"Altura": 80, "Elementos": [{"Tipo": "Cards"}]},
        {"Altura": "Resto", "Elementos": [{"Tipo": "Grid", "DataSet": "Itens",
          "Opcoes": {"Filtro": true, "Agrupar": true, "OcultarColunas": true}}]}]})"));
    // Cloud description naming an element type the desktop layout does not build from; the first
    // test only checks that this text is kept non-empty.
    Layout->SetDescricaoCloudJson(QStringLiteral(R"({"Linhas": [{"Elementos": [{"Tipo": "Desconhecido"}]}]})"));
    Layout->AdicionarCard(QStringLiteral("Meta"), QStringLiteral("Meta Diária"), QStringLiteral("08:00:00"));
    Layout->AdicionarCard(QStringLiteral("Dias"), QStringLiteral("Total Dias"), QStringLiteral("0"));
    // "Saldo" starts at "-00:30:00", the value the card test expects on the form's widget in black
    // before any SetValor.
    Layout->AdicionarCard(QStringLiteral("Saldo"), QStringLiteral("Saldo de Horas"), QStringLiteral("-00:30:00"));

    // Ordem values are 10 for Editar, 20 for Excluir and 500 for Padrao. The grid test expects the
    // toolbar as Editar, Excluir, Padrao, so it relies on ascending Ordem and not on creation
    // order.
    Excluir = Acao("nActExcluirItem", "Excluir Item", TnTipoActDataSet::Excluir, 20);
    Excluir->SetHandler([](TnActDataSet *a) {
      // The row deleted is the one under Itens' current record when the action fires, read through
      // a->DataSet(). This is why the database test first checks that the grid's chosen data row
      // moved Itens to CODIGO 4.
      nDMConexao().nSQLConnection().Executar(QStringLiteral("delete from GRPTST where CODIGO = :c"),
                                             QVariantList{a->DataSet()->FieldByName(QStringLiteral("CODIGO"))->AsInteger()});
    });
    Editar = Acao("nActEditarItem", "Editar", TnTipoActDataSet::Simples, 10);
    Padrao = Acao("nActPadrao", "Padrão", TnTipoActDataSet::SemDados, 500);
  }
  // Each action made here is parented to this process and bound to Itens, so all three follow that
  // dataset's current record.
  TnActDataSet *Acao(const char *nome, const char *caption, TnTipoActDataSet tipo, int ordem) {
    auto *a = new TnActDataSet(this);
    a->SetName(QLatin1String(nome));
    a->SetCaption(QString::fromUtf8(caption));
    a->SetDataSet(&Itens);
    a->SetTipo(tipo);
    a->SetOrdem(ordem);
    return a;
  }
  // Itens is a member and is destroyed right after this body, while the actions are children that
  // live until the base class destructor. Unbinding them first keeps them from holding a pointer
  // to the destroyed dataset.
  ~TnTstDPLayout() override {
    for (TnActDataSet *a : {Excluir, Editar, Padrao})
      a->SetDataSet(nullptr);
  }
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  // Runs while the form is being opened, after the base has done its own creation. With SemCards,
  // index 1 (the cards row) is removed and each card hidden, leaving two rows and no "Saldo" card
  // widget.
  void DataModuleCreate() override {
    TnDMPowerParam::DataModuleCreate();
    if (SemCards) {
      Layout->RemoverLinha(1);
      for (TnCardValor *c : Layout->Cards())
        c->SetVisivel(false);
    }
  }
  // FMensagem is created only here, once the base has configured the form. Executar dereferences
  // it, so a run before configuration would hit a null pointer.
  void DepoisConfigurar(QWidget *form) override {
    TnDMPowerParam::DepoisConfigurar(form);
    FMensagem = CriarListaMensagem();
  }
  // Each run empties Itens and copies GRPTST in CODIGO order, field by field, so repeated runs do
  // not accumulate rows. With the nine seeded rows, the "Dias" card reads "9" and the message is
  // "9 item(ns) lido(s).".
  void Executar() override {
    TnDMPowerParam::Executar();
    FMensagem->Limpar();
    Itens.EmptyDataSet();
    auto ds = nAbrir(nDMConexao().nSQLConnection(), QStringLiteral("select CODIGO, NOME, GRUPO from GRPTST order by CODIGO"));
    for (ds->First(); !ds->Eof(); ds->Next()) {
      Itens.Append();
      for (const char *c : {"CODIGO", "NOME", "GRUPO"})
        Itens.FieldByName(QLatin1String(c))->SetValue(ds->FieldByName(QLatin1String(c))->Value());
      Itens.Post();
    }
    // The rows are appended in order, so this leaves the cursor on the lowest CODIGO and not on
    // the last row posted.
    Itens.First();
    Layout->Card(QStringLiteral("Dias"))->SetValor(QString::number(Itens.RecordCount()));
    FMensagem->AddMensagem(ntMsgInformacao, QStringLiteral("%1 item(ns) lido(s).").arg(Itens.RecordCount()));
  }

  TnClientDataSet Itens;
  TnWidgetContainerLayout *Layout = nullptr;
  TnActDataSet *Excluir = nullptr;
  TnActDataSet *Editar = nullptr;
  TnActDataSet *Padrao = nullptr;
  TnFraListaMensagem *FMensagem = nullptr;
};

// Three pages of grids, the parameters on the first.
class TnTstDPPaginas : public TnDMPowerParam {
  Q_OBJECT
public:
  // Fills three datasets with six rows each: CODIGO 1 to 6, with DESCR such as "Atividades 3".
  // Each dataset is registered under the name that the page grids' "DataSet" keys use.
  explicit TnTstDPPaginas(QObject *owner = nullptr) : TnDMPowerParam(owner) {
    npqPowerParam()->SetCaption(QStringLiteral("Páginas de Teste"));
    npqPowerParam()->Add(QStringLiteral("pCodigo")).SetCaption(QStringLiteral("Código")).SetPosicao(0);
    const char *nomes[] = {"Departamentos", "Atividades", "Rotinas"};
    for (int d = 0; d < 3; ++d) {
      TnClientDataSet &ds = Dados[d];
      ds.AddFieldDef(QStringLiteral("CODIGO"), TnTipoCampo::Integer);
      ds.AddFieldDef(QStringLiteral("DESCR"), TnTipoCampo::String, 30);
      ds.CreateDataSet();
      for (int i = 1; i <= 6; ++i) {
        ds.Append();
        ds.FieldByName(QStringLiteral("CODIGO"))->SetValue(i);
        ds.FieldByName(QStringLiteral("DESCR"))->SetValue(QStringLiteral("%1 %2").arg(QLatin1String(nomes[d])).arg(i));
        ds.Post();
      }
      // Rewinds to the first record before registration, since appending leaves the cursor on row
      // 6.
      ds.First();
      AdicionarResultado(QLatin1String(nomes[d]), &ds);
    }
    auto *layout = new TnWidgetContainerLayout(this);
    // One row holding a single "Paginas" element with three pages. The parameters sit on the first
    // page at height 120, so the page test expects the parameter panel inside tab 0.
    layout->SetDescricaoJson(QStringLiteral(R"({"Linhas": [{"Elementos": [{"Tipo": "Paginas", "Paginas": [
        {"Caption": "Departamentos Escritório", "Linhas": [
           {"Altura": 120, "Elementos": [{"Tipo": "Parametros"}]},
           {"Elementos": [{"Tipo": "Grid", "DataSet": "Departamentos"}]}]},
        {"Caption": "Atividades", "Linhas": [{"Elementos": [{"Tipo": "Grid", "DataSet": "Atividades"}]}]},
        {"Caption": "Vínculo Atividades por Rotina", "Linhas": [
           {"Elementos": [{"Tipo": "Grid", "DataSet": "Rotinas"}]}]}]}]}]})"));
  }
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  void DepoisConfigurar(QWidget *form) override {
    TnDMPowerParam::DepoisConfigurar(form);
    FMensagem = CriarListaMensagem();
  }
  void Executar() override {
    TnDMPowerParam::Executar();
    // Counts runs so the page test can confirm that triggering the run action reached Executar
    // exactly once.
    ++Execucoes;
    {
      // The unique_ptr scope ends the progress frame's life at the closing brace. Bars counted
      // inside the scope should be above zero, while the test finds none on the form once the run
      // returns.
      std::unique_ptr<TnFraProgresso> progresso(TnFraProgresso::CriarProgresso(this));
      progresso->MostrarSimples(Form());
      progresso->ConfigurarProgressoTotal(0, 3, QStringLiteral("Gerando"));
      progresso->IncProgressoTotal();
      // Counted while the frame is alive; a process without a form records 0.
      BarrasNaExecucao = Form() ? int(Form()->findChildren<QProgressBar *>().size()) : 0;
    }
    // The text carries the typed parameter; "7" entered on page 1 gives "Executado com o código
    // 7.".
    FMensagem->AddMensagem(ntMsgAviso, QStringLiteral("Executado com o código %1.").arg(Param(QStringLiteral("pCodigo"))));
  }
  TnClientDataSet Dados[3];
  TnFraListaMensagem *FMensagem = nullptr;
  int Execucoes = 0;
  int BarrasNaExecucao = 0;
};

// Registers both classes by the names that nAbrirFormTeste and nCriarProcessoTeste look up from a
// string.
TnRegistroUnidade RegistroTesteWidgetlayout{nClasse<TnTstDPLayout>(QStringLiteral("TnTstDPLayout")),
                           nClasse<TnTstDPPaginas>(QStringLiteral("TnTstDPPaginas"))};

using TnFormPtr = TnPtrForm<TnFrmPowerParam>;

// The form of a process opened as the menu does, shown at 1280×800.
TnFormPtr Abrir(const char *classe) {
  // Yields an empty pointer when the class cannot be opened or when the window is never exposed.
  // processEvents lets pending layout work settle before callers measure geometry.
  TnFormPtr form = nAbrirFormTeste<TnFrmPowerParam>(QLatin1String(classe));
  if (form) {
    form->resize(1280, 800);
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
      return TnFormPtr();
    QApplication::processEvents();
  }
  return form;
}

// The rectangle of a widget in the form's coordinates.
QRect NoForm(QWidget *w, QWidget *form) { return QRect(w->mapTo(form, QPoint(0, 0)), w->size()); }

TEST(WidgetLayout, RowsShowInOrderWithTheirHeightsAndRemovingOneGivesTheGridItsSpace) {
  // Resets the shared flag in case an earlier test left it set, so the three-row layout is the one
  // built.
  TnTstDPLayout::SemCards = false;
  TnFormPtr form = Abrir("TnTstDPLayout");
  ASSERT_TRUE(form);
  TnWidgetLayout *layout = form->WidgetLayout();
  ASSERT_NE(layout, nullptr);
  // Built from the desktop description (the cloud one names an element the
  // desktop does not know, and is only kept).
  EXPECT_FALSE(nWidgetContainerDe(form->DM())->DescricaoCloud().isEmpty());
  // Rows come back in description order: parameters, cards, grid.
  ASSERT_EQ(layout->Linhas().size(), 3);
  QWidget *parametros = layout->Linhas()[0], *cards = layout->Linhas()[1], *grid = layout->Linhas()[2];
  EXPECT_EQ(parametros->height(), 150);
  EXPECT_EQ(cards->height(), 80);
  EXPECT_TRUE(parametros->isAncestorOf(form->PainelParametros()));
  EXPECT_TRUE(cards->isAncestorOf(layout->CardWidget(QStringLiteral("Saldo"))));
  ASSERT_NE(layout->Grid(QStringLiteral("Itens")), nullptr);
  EXPECT_TRUE(grid->isAncestorOf(layout->Grid(QStringLiteral("Itens"))));
  // Top to bottom, none over another, inside the form, the grid to the bottom.
  const QRect rp = NoForm(parametros, form.get()), rc = NoForm(cards, form.get()), rg = NoForm(grid, form.get());
  // Strict less-than on bottom against top means the rows neither touch nor overlap.
  EXPECT_LT(rp.bottom(), rc.top());
  EXPECT_LT(rc.bottom(), rg.top());
  EXPECT_LT(NoForm(form->ToolBar(), form.get()).bottom(), rp.top());
  EXPECT_LE(rg.bottom(), form->height());
  // The grid's row reaches the layout's bottom; the message list lies below.
  const QRect rl = NoForm(layout, form.get());
  // A 10-pixel tolerance, so the grid row only has to end within ten pixels of the layout's bottom
  // edge.
  EXPECT_GT(rg.bottom(), rl.bottom() - 10);
  ASSERT_EQ(form->ViewsMensagem().size(), 1);
  EXPECT_LT(rl.bottom(), NoForm(form->ViewsMensagem()[0], form.get()).top());
  // The cards of the row side by side, none over another.
  QRect anterior;
  // Each card must sit inside the cards row and start right of the previous card's right edge. On
  // the first pass anterior is a default, invalid QRect, so no comparison is made.
  for (TnCardValor *c : nWidgetContainerDe(form->DM())->Cards()) {
    const QRect r = NoForm(layout->CardWidget(c->Nome()), form.get());
    EXPECT_TRUE(rc.contains(r)) << qPrintable(c->Nome());
    if (anterior.isValid())
      EXPECT_LT(anterior.right(), r.left());
    anterior = r;
  }

  // The image of the layout, for review.
  const QString arquivo = QDir::temp().filePath(QStringLiteral("kiv-widget-layout.png"));
  QFile::remove(arquivo);
  ASSERT_TRUE(form->grab().save(arquivo, "PNG"));
  const QImage imagem(arquivo);
  // The saved image is in device pixels, so a ratio of 2 expects 2560×800 scaled to 2560×1600.
  EXPECT_EQ(imagem.size(), QSize(1280, 800) * form->devicePixelRatio());
  // Taken before the form is closed, as the base figure for the height check after the cards row
  // is removed.
  const int alturaGrid = grid->height();
  form.reset();

  // The process removes the row at position 1 before the form is built.
  TnTstDPLayout::SemCards = true;
  form = Abrir("TnTstDPLayout");
  // Cleared immediately, since the flag is read during Abrir. A failing assertion below then
  // cannot leave it set for later tests.
  TnTstDPLayout::SemCards = false;
  ASSERT_TRUE(form);
  layout = form->WidgetLayout();
  ASSERT_EQ(layout->Linhas().size(), 2);
  EXPECT_EQ(layout->Linhas()[0]->height(), 150);
  EXPECT_TRUE(layout->Linhas()[0]->isAncestorOf(form->PainelParametros()));
  EXPECT_TRUE(layout->Linhas()[1]->isAncestorOf(layout->Grid(QStringLiteral("Itens"))));
  EXPECT_EQ(layout->CardWidget(QStringLiteral("Saldo")), nullptr);
  // The cards' row and the spacing before it went to the grid.
  EXPECT_EQ(layout->Linhas()[1]->height(), alturaGrid + 80 + 4);
}

TEST(WidgetLayout, CardsTakeTheirColourFromTheValueAndReadWithoutAForm) {
  // Without a form: the process's own cards.
  auto processo = nCriarProcessoTeste<TnTstDPLayout>(QStringLiteral("TnTstDPLayout"));
  ASSERT_TRUE(processo);
  TnWidgetContainerLayout *layout = nWidgetContainerDe(processo.get());
  // nWidgetContainerDe hands back the process's own Layout member, not a copy.
  ASSERT_EQ(layout, processo->Layout);
  const QColor laranja(0xFF, 0x80, 0x40);
  EXPECT_EQ(nCorDeBGR(4227327), laranja);
  const struct {
    const char *Valor;
    QColor Cor;
  } casos[] = {{"-00:30:00", Qt::black}, {"01:00:00", laranja}, {"0", laranja}, {"", laranja}, {"-", Qt::black}};
  // The card was added as "Saldo", so this lookup relies on card names matching without regard to
  // case.
  TnCardValor *saldo = layout->Card(QStringLiteral("SALDO"));
  ASSERT_NE(saldo, nullptr);
  for (const auto &c : casos) {
    saldo->SetValor(QLatin1String(c.Valor));
    EXPECT_EQ(saldo->Cor(), c.Cor) << c.Valor;
  }
  // An unknown card name yields null rather than throwing.
  EXPECT_EQ(layout->Card(QStringLiteral("Nenhum")), nullptr);
  processo.reset();

  // On the form the card widgets follow the process's cards.
  TnFormPtr form = Abrir("TnTstDPLayout");
  ASSERT_TRUE(form);
  layout = nWidgetContainerDe(form->DM());
  TnCardWidget *w = form->WidgetLayout()->CardWidget(QStringLiteral("Saldo"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->TextoValor(), QStringLiteral("-00:30:00"));
  EXPECT_EQ(w->CorValor(), QColor(Qt::black));
  // No processEvents between SetValor and the reads, so the widget must update text and colour
  // synchronously from the process's card.
  for (const auto &c : casos) {
    layout->Card(QStringLiteral("Saldo"))->SetValor(QLatin1String(c.Valor));
    EXPECT_EQ(w->TextoValor(), QLatin1String(c.Valor));
    EXPECT_EQ(w->CorValor(), c.Cor) << c.Valor;
  }
  // Hidden: not shown, and its value still set and read.
  TnCardValor *meta = layout->Card(QStringLiteral("Meta"));
  // Hiding a card does not stop it taking values. After SetVisivel(true) the widget shows the
  // value that was set while it was hidden.
  meta->SetVisivel(false);
  meta->SetValor(QStringLiteral("01:00:00"));
  EXPECT_FALSE(form->WidgetLayout()->CardWidget(QStringLiteral("Meta"))->isVisible());
  EXPECT_EQ(meta->Valor(), QStringLiteral("01:00:00"));
  EXPECT_EQ(meta->Cor(), laranja);
  meta->SetVisivel(true);
  EXPECT_TRUE(form->WidgetLayout()->CardWidget(QStringLiteral("Meta"))->isVisible());
  EXPECT_EQ(form->WidgetLayout()->CardWidget(QStringLiteral("Meta"))->TextoValor(), QStringLiteral("01:00:00"));
}

TEST(WidgetLayout, PagesKeepEachGridsSelectionAndTheRunActionStillRuns) {
  TnFormPtr form = Abrir("TnTstDPPaginas");
  ASSERT_TRUE(form);
  auto *processo = static_cast<TnTstDPPaginas *>(form->DM());
  TnWidgetLayout *layout = form->WidgetLayout();
  // The single "Paginas" element yields one QTabWidget with one tab per page, captions taken
  // verbatim.
  ASSERT_EQ(layout->Paginas().size(), 1);
  QTabWidget *abas = layout->Paginas()[0];
  ASSERT_EQ(abas->count(), 3);
  EXPECT_EQ(abas->tabText(0), QStringLiteral("Departamentos Escritório"));
  EXPECT_EQ(abas->tabText(2), QStringLiteral("Vínculo Atividades por Rotina"));
  EXPECT_TRUE(abas->widget(0)->isAncestorOf(form->PainelParametros()));
  const char *nomes[] = {"Departamentos", "Atividades", "Rotinas"};
  // The rows picked per dataset, indexed like nomes: Departamentos 2, Atividades 4, Rotinas 1.
  const int escolhidas[] = {2, 4, 1};
  for (int p = 0; p < 3; ++p) {
    abas->setCurrentIndex(p);
    QApplication::processEvents();
    TnDBGrid *g = layout->Grid(QLatin1String(nomes[p]))->Grid();
    EXPECT_TRUE(abas->widget(p)->isAncestorOf(g));
    EXPECT_TRUE(g->isVisible());
    // Each row is chosen while its own page is current and visible.
    g->SetLinhaAtual(escolhidas[p]);
  }
  // Pages are revisited in a mixed order, and after each switch all three grids are checked,
  // including those on hidden pages. Switching tabs must not reset a grid's row or selection, nor
  // move its dataset's RecNo off the chosen row.
  for (int p : {1, 0, 2, 0}) {
    abas->setCurrentIndex(p);
    QApplication::processEvents();
    for (int d = 0; d < 3; ++d) {
      SCOPED_TRACE(std::to_string(p) + " " + nomes[d]);
      TnDBGrid *g = layout->Grid(QLatin1String(nomes[d]))->Grid();
      EXPECT_EQ(g->LinhaAtual(), escolhidas[d]);
      EXPECT_EQ(g->LinhasSelecionadas(), QList<int>{escolhidas[d]});
      EXPECT_EQ(processo->Dados[d].RecNo(), escolhidas[d]);
    }
  }

  // The run action, its message list and the parameter typed on page 1.
  form->PainelParametros()->findChild<QLineEdit *>()->setText(QStringLiteral("7"));
  // trigger runs the process synchronously, so the counter is already 1 on the next line.
  form->actExecutar()->trigger();
  EXPECT_EQ(processo->Execucoes, 1);
  // The progress frame showed on the form while it ran, and is gone.
  EXPECT_GT(processo->BarrasNaExecucao, 0);
  EXPECT_TRUE(form->findChildren<QProgressBar *>().isEmpty());
  // Lets queued events finish before checking that the progress panel has been hidden.
  QCoreApplication::processEvents();
  EXPECT_FALSE(form->PainelProgresso()->isVisible());
  const QList<QTreeWidget *> listas = form->ViewsMensagem();
  ASSERT_EQ(listas.size(), 1);
  // The run adds exactly one message, and it must be the only item in the list.
  ASSERT_EQ(listas[0]->topLevelItemCount(), 1);
  EXPECT_EQ(listas[0]->topLevelItem(0)->text(0), QStringLiteral("Executado com o código 7."));
  EXPECT_TRUE(listas[0]->isVisible());
  // The messages below the layout, not over it.
  EXPECT_LE(NoForm(layout, form.get()).bottom(), NoForm(listas[0], form.get()).top());
  // A run keeps the grids' rows and selection.
  EXPECT_EQ(layout->Grid(QStringLiteral("Atividades"))->Grid()->LinhaAtual(), escolhidas[1]);
}

TEST(WidgetLayout, ABadDescriptionIsRefusedInPortuguese) {
  TnWidgetContainerLayout layout(nullptr);
  // Truncated JSON is rejected at parse time with EnErro.
  EXPECT_THROW(layout.SetDescricaoJson(QStringLiteral("{\"Linhas\": [")), EnErro);
  // Index 0 on a layout whose only description was refused reports false instead of throwing.
  EXPECT_FALSE(layout.RemoverLinha(0));
  const struct {
    const char *Json, *Mensagem;
  } casos[] = {{R"({"Linhas": [{"Elementos": [{"Tipo": "Grafico"}]}]})", "elemento desconhecido \"Grafico\""},
               {R"({"Linhas": [{"Elementos": [{"Tipo": "Grid", "DataSet": "Nada"}]}]})",
                "o processo não tem o conjunto de dados \"Nada\""},
               {R"({"Linhas": [{"Elementos": [{"Tipo": "Cards", "Cards": ["X"]}]}]})", "o card \"X\" não existe"},
               {R"({"Linhas": [{"Altura": "alta", "Elementos": []}]})", "altura inválida na linha 1"}};
  TnDMPower processo;
  for (const auto &c : casos) {
    // These four strings are well-formed JSON and are accepted here. Their errors surface only
    // when a TnWidgetLayout is built against the process.
    layout.SetDescricaoJson(QString::fromUtf8(c.Json));
    try {
      // Construction must throw, so reaching ADD_FAILURE means a bad description was built without
      // complaint.
      TnWidgetLayout w(&layout, &processo, nullptr);
      ADD_FAILURE() << c.Json;
    } catch (const EnErro &e) {
      // Only a fragment is matched. "linha 1" shows that rows are numbered from 1 in messages.
      EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.Mensagem))) << qPrintable(e.Mensagem());
    }
  }
}

// ---------------------------------------------------------------- database

class WidgetLayoutBanco : public TnTesteBanco {
protected:
  // Skips seeding when the base set-up was skipped or failed. Nine rows are grouped by i % 3:
  // codes 3, 6, 9 in A, 1, 4, 7 in B, and 2, 5, 8 in C.
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    Con().Executar(QStringLiteral("create table GRPTST (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30), "
                                  "GRUPO VARCHAR(10))"));
    for (int i = 1; i <= 9; ++i)
      Con().Executar(QStringLiteral("insert into GRPTST values (:c, :n, :g)"),
                     QVariantList{i, QStringLiteral("Item %1").arg(i), QLatin1String(i % 3 == 0 ? "A" : i % 3 == 1 ? "B" : "C")});
  }
  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
  // Reads the table's codes in order, so deletes are checked in the database and not only in
  // Itens.
  static QList<int> Codigos() {
    QList<int> s;
    auto ds = nAbrir(Con(), QStringLiteral("select CODIGO from GRPTST order by CODIGO"));
    for (ds->First(); !ds->Eof(); ds->Next())
      s << ds->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
    return s;
  }
};

TEST_P(WidgetLayoutBanco, DeleteAboveAGroupedGridActsOnTheDataRowAndNotOnAGroupRow) {
  TnFormPtr form = Abrir("TnTstDPLayout");
  ASSERT_TRUE(form);
  auto *processo = static_cast<TnTstDPLayout *>(form->DM());
  // The run copies all nine rows into Itens, giving nine grid rows with no grouping.
  ASSERT_TRUE(form->Executar());
  TnGridAcoes *ga = form->WidgetLayout()->Grid(QStringLiteral("Itens"));
  TnDBGrid *grid = ga->Grid();
  ASSERT_EQ(grid->RowCount(), 9);
  EXPECT_EQ(form->WidgetLayout()->CardWidget(QStringLiteral("Dias"))->TextoValor(), QStringLiteral("9"));
  // The operations of the grid's dataset above it, in their order.
  EXPECT_EQ(ga->Acoes(), (QList<TnActDataSet *>{processo->Editar, processo->Excluir, processo->Padrao}));
  ASSERT_TRUE(ga->ToolBar()->isVisible());
  EXPECT_EQ(ga->ToolBar()->actions(), (QList<QAction *>{processo->Editar, processo->Excluir, processo->Padrao}));
  EXPECT_LT(NoForm(ga->ToolBar(), form.get()).bottom(), NoForm(grid, form.get()).top());

  grid->SetAgrupamento({QStringLiteral("GRUPO")});
  // Grouping by GRUPO adds one header row per group, so 9 data rows plus 3 headers give 12.
  ASSERT_EQ(grid->RowCount(), 12);
  // Group B: rows 1, 4, 7 after its group row.
  int grupoB = -1;
  // Scans every row and keeps the last match, which is the B header row.
  for (int l = 0; l < grid->RowCount(); ++l)
    if (grid->TextoGrupo(l).startsWith(QStringLiteral("GRUPO: B")))
      grupoB = l;
  ASSERT_GE(grupoB, 0);
  // Itens is in CODIGO order, so group B reads header, 1, 4, 7, and the header plus 2 is code 4.
  const int linha4 = grupoB + 2;
  ASSERT_EQ(grid->Texto(linha4, grid->ColunaDoCampo(QStringLiteral("CODIGO"))), QStringLiteral("4"));

  // The grouped grid under its operations, for review.
  EXPECT_TRUE(form->grab().save(
      QDir::temp().filePath(QStringLiteral("kiv-widget-layout-agrupado-%1.png").arg(Tipo() == SQLite ? "sqlite" : "pg")),
      "PNG"));

  // On a group row: the operations that need a row are off and do nothing.
  grid->SetLinhaAtual(linha4);
  // A data row enables the delete.
  EXPECT_TRUE(processo->Excluir->isEnabled());
  grid->SetLinhaAtual(grupoB);
  // On a header row, Excluir and Editar (which need a data row) are disabled, while Padrao, of
  // type SemDados, stays enabled.
  EXPECT_FALSE(processo->Excluir->isEnabled());
  EXPECT_FALSE(processo->Editar->isEnabled());
  EXPECT_TRUE(processo->Padrao->isEnabled());
  {
    TnRespostasRoteiro respostas; // a question would fail
    // Refused without asking anything: the script holds no answers, and the table stays unchanged.
    EXPECT_FALSE(processo->Excluir->Executar());
  }
  EXPECT_EQ(Codigos(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

  // On the data row: "Sim" deletes that row, in the table and in the grid.
  grid->SetLinhaAtual(linha4);
  EXPECT_TRUE(processo->Excluir->isEnabled());
  // Choosing the grid row moved Itens to that record, which the delete handler reads.
  EXPECT_EQ(processo->Itens.FieldByName(QStringLiteral("CODIGO"))->AsInteger(), 4);
  TnRespostasRoteiro respostas;
  respostas.Responder(QStringLiteral("Sim"));
  processo->Excluir->trigger();
  // The one scripted "Sim" was consumed, so exactly one confirmation was asked.
  EXPECT_EQ(respostas.Pendentes(), 0);
  EXPECT_EQ(Codigos(), (QList<int>{1, 2, 3, 5, 6, 7, 8, 9}));
  EXPECT_EQ(processo->Itens.RecordCount(), 8);
  // Eight data rows plus three headers give 11, and B's header now counts codes 1 and 7.
  EXPECT_EQ(grid->RowCount(), 11);
  EXPECT_EQ(grid->TextoGrupo(grupoB), QStringLiteral("GRUPO: B (2)"));
  // Grouping leaves no index field names on Itens itself.
  EXPECT_EQ(processo->Itens.IndexFieldNames(), QString());

  // A filter that hides the dataset's current row: nothing to act on until
  // a row shown is chosen.
  grid->SetLinhaAtual(grupoB + 1);
  // After the delete, the first row under B's header is code 1.
  ASSERT_EQ(processo->Itens.FieldByName(QStringLiteral("CODIGO"))->AsInteger(), 1);
  grid->SetFiltro(QStringLiteral("NOME"), QStringLiteral("Item 9"));
  EXPECT_EQ(processo->Itens.FieldByName(QStringLiteral("CODIGO"))->AsInteger(), 1);
  EXPECT_FALSE(processo->Excluir->isEnabled());
  // The filter hides the current record, so the delete stays disabled and refuses to run even
  // though Itens still sits on code 1.
  EXPECT_FALSE(processo->Excluir->Executar());
  grid->SetLinhaAtual(1); // group A's row 9
  EXPECT_EQ(processo->Itens.FieldByName(QStringLiteral("CODIGO"))->AsInteger(), 9);
  EXPECT_TRUE(processo->Excluir->isEnabled());
  // Nothing was deleted while the filter hid the current row.
  EXPECT_EQ(Codigos().size(), 8);
}

// Instantiates the parameterised tests once per supported database; Tipo() gives each run its own
// image file name.
KIV_TESTE_BANCOS(WidgetLayoutBanco);

} // namespace

} // namespace test_widgetlayout

#include "test_widgetlayout.moc"
