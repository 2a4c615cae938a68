/*
 * Builds a process screen from the JSON description held by TnWidgetContainerLayout. The
 * description is a set of rows, and each element in a row is a parameters panel, a strip of value
 * cards, a grid with its dataset actions, or tab pages holding their own rows. MontarLinhas and
 * MontarElemento recurse through pages and throw EnErro through recusar on any description they
 * cannot build. Their unique_ptr owners then free what was already made. TnCardWidget refreshes
 * when its card emits Alterado. TnGridAcoes shows the actions over a TnDBGrid and re-evaluates
 * their states when the chosen row or the view changes.
 */
#include "nWidgetLayout_U.h"
#include "nActDataSet_U.h"
#include "nActRegistro_U.h"
#include "nClientDataSet_U.h"
#include "nDBGrid_U.h"
#include "nDMPower_U.h"
#include "nExcecoes_U.h"
#include "nWidgetContainer_U.h"
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

// ---------------------------------------------------------------- card

TnCardWidget::TnCardWidget(TnCardValor *card, QWidget *parent) : QFrame(parent), FCard(card) {
  setObjectName(QStringLiteral("Card") + card->Nome());
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(10, 6, 10, 6);
  l->setSpacing(2);
  FTitulo = new QLabel(this);
  FTitulo->setObjectName(QStringLiteral("Titulo"));
  FTitulo->setWordWrap(true);
  FValor = new QLabel(this);
  FValor->setObjectName(QStringLiteral("Valor"));
  QFont f = FValor->font();
  f.setBold(true);
  // The value is shown 1.6 times larger: a 10 pt font becomes 16 pt.
  f.setPointSizeF(f.pointSizeF() * 1.6);
  FValor->setFont(f);
  l->addWidget(FTitulo);
  l->addWidget(FValor, 1);
  connect(card, &TnCardValor::Alterado, this, [this] { Atualizar(); });
  Atualizar();
}

QString TnCardWidget::TextoValor() const { return FValor->text(); }

QColor TnCardWidget::CorValor() const { return FValor->palette().color(QPalette::WindowText); }

void TnCardWidget::Atualizar() {
  if (!FCard)
    return;
  FTitulo->setText(FCard->Titulo());
  FValor->setText(FCard->Valor());
  QPalette p = FValor->palette();
  p.setColor(QPalette::WindowText, FCard->Cor());
  FValor->setPalette(p);
  // A hidden card leaves its share of the row to the other cards.
  setVisible(FCard->Visivel());
}

// ---------------------------------------------------------------- grid

TnGridAcoes::TnGridAcoes(TnDataSet *dataSet, const QList<TnActDataSet *> &acoes, QWidget *parent,
                         const QList<TnActAbrirCadastro *> &abrir)
    : QWidget(parent) {
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  FToolBar = new QToolBar(this);
  FToolBar->setObjectName(QStringLiteral("ToolBarGrid"));
  FToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  FToolBar->setIconSize(QSize(16, 16));
  FGrid = new TnDBGrid(this);
  FGrid->setObjectName(QStringLiteral("Grid"));
  l->addWidget(FToolBar);
  l->addWidget(FGrid, 1);

  QList<TnActDataSet *> ordem = acoes;
  // stable_sort keeps the given order among actions with equal Ordem.
  std::stable_sort(ordem.begin(), ordem.end(), [](TnActDataSet *a, TnActDataSet *b) { return a->Ordem() < b->Ordem(); });
  // The actions that open a register on the row come first, then the
  // operations in their order.
  for (TnActAbrirCadastro *a : abrir) {
    FAbrir.append(a);
    FToolBar->addAction(a);
  }
  QPointer<TnDBGrid> grid = FGrid;
  for (TnActDataSet *a : ordem) {
    FAcoes.append(a);
    // The row acted on is the data row chosen in the grid: not a group row,
    // nor a row the grid's filter or page hides.
    a->SetCondicaoLinha([grid, dataSet] {
      if (!grid)
        return true;
      const int linha = grid->LinhaAtual();
      return linha >= 0 && !grid->EhLinhaGrupo(linha) && grid->PosicaoDaLinha(linha) == dataSet->RecNo();
    });
    FToolBar->addAction(a);
    // After the operation ran (a row removed), the grid and the states.
    connect(a, &QAction::triggered, this, [this] { Atualizar(); });
  }
  FToolBar->setVisible(!ordem.isEmpty() || !abrir.isEmpty());
  FGrid->SetDataSet(dataSet);
  connect(FGrid, &TnDBGrid::LinhaAtualAlterada, this, [this] { AtualizarAcoes(); });
  connect(FGrid, &TnDBGrid::VisaoAlterada, this, [this] { AtualizarAcoes(); });
  AtualizarAcoes();
}

// The actions may still exist after this widget. Clearing their condition leaves none that refers
// to this grid.
TnGridAcoes::~TnGridAcoes() {
  for (const QPointer<TnActDataSet> &a : FAcoes)
    if (a)
      a->SetCondicaoLinha({});
}

QList<TnActAbrirCadastro *> TnGridAcoes::AcoesAbrir() const {
  QList<TnActAbrirCadastro *> saida;
  // Entries whose action has been deleted read as null and are skipped.
  for (const QPointer<TnActAbrirCadastro> &a : FAbrir)
    if (a)
      saida.append(a);
  return saida;
}

bool TnGridAcoes::LinhaDeDados() const {
  const int linha = FGrid->LinhaAtual();
  TnDataSet *ds = FGrid->DataSet();
  return ds && linha >= 0 && !FGrid->EhLinhaGrupo(linha) && FGrid->PosicaoDaLinha(linha) == ds->RecNo();
}

QList<TnActDataSet *> TnGridAcoes::Acoes() const {
  QList<TnActDataSet *> saida;
  for (const QPointer<TnActDataSet> &a : FAcoes)
    if (a)
      saida.append(a);
  return saida;
}

void TnGridAcoes::Atualizar() {
  FGrid->Atualizar();
  AtualizarAcoes();
}

void TnGridAcoes::AtualizarAcoes() {
  for (const QPointer<TnActDataSet> &a : FAcoes)
    if (a)
      a->Atualizar();
  // An action that opens a register acts on the dataset's current row: off
  // while the row chosen in the grid is not that data row.
  for (const QPointer<TnActAbrirCadastro> &a : FAbrir)
    if (a) {
      a->Atualizar();
      // Same test as the dataset actions' row condition: the current grid row must be a data row
      // at the dataset's RecNo.
      if (!LinhaDeDados())
        a->setEnabled(false);
    }
}

// ---------------------------------------------------------------- layout

namespace {
// Pixels used for the margins and for the spacing between rows and elements.
constexpr int Espaco = 4;

// Every refusal carries the same prefix. The function never returns, so callers need no value
// after it.
[[noreturn]] void recusar(const QString &texto) { throw EnErro(QStringLiteral("Layout do processo: ") + texto); }
} // namespace

TnWidgetLayout::TnWidgetLayout(TnWidgetContainerLayout *layout, TnDMPower *processo, QWidget *parametros,
                               QWidget *parent)
    : QWidget(parent), FDef(layout), FProcesso(processo), FParametros(parametros) {
  setObjectName(QStringLiteral("WidgetLayout"));
  // The parameters panel stays a hidden child until a "Parametros" element shows it. With no such
  // element it stays hidden.
  if (FParametros) {
    FParametros->setParent(this);
    FParametros->hide();
  }
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  // Only top-level rows are collected in FLinhas; page rows pass nullptr.
  l->addWidget(MontarLinhas(layout->Linhas(), &FLinhas));
}

TnWidgetLayout::~TnWidgetLayout() = default;

QWidget *TnWidgetLayout::MontarLinhas(const QJsonArray &linhas, QList<QWidget *> *saida) {
  // Owned here until built: a refused description frees what it made.
  auto dono = std::make_unique<QWidget>();
  QWidget *corpo = dono.get();
  auto *coluna = new QVBoxLayout(corpo);
  coluna->setContentsMargins(Espaco, Espaco, Espaco, Espaco);
  coluna->setSpacing(Espaco);
  bool resto = false;
  for (int i = 0; i < linhas.size(); ++i) {
    const QJsonObject def = linhas[i].toObject();
    auto *linha = new QWidget(corpo);
    linha->setObjectName(QStringLiteral("Linha%1").arg(i));
    auto *l = new QHBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(Espaco);
    const QJsonArray elementos = def.value(QStringLiteral("Elementos")).toArray();
    for (const QJsonValue &e : elementos)
      l->addWidget(MontarElemento(e.toObject()), 1);
    const QJsonValue altura = def.value(QStringLiteral("Altura"));
    // A positive number gives a fixed-height row with no stretch. A missing or null Altura, or
    // "Resto" in any case, gives a stretching row. Anything else is refused: "Altura": 0 is a
    // number whose toString is empty, so it fails the "Resto" test.
    if (altura.isDouble() && altura.toInt() > 0) {
      linha->setFixedHeight(altura.toInt());
      coluna->addWidget(linha, 0);
    } else {
      if (!altura.isUndefined() && !altura.isNull() &&
          altura.toString().compare(QLatin1String("Resto"), Qt::CaseInsensitive) != 0)
        recusar(QStringLiteral("altura inválida na linha %1.").arg(i + 1));
      resto = true;
      coluna->addWidget(linha, 1);
    }
    if (saida)
      saida->append(linha);
  }
  // Without a row that takes the rest, the rows stay at the top.
  if (!resto)
    coluna->addStretch(1);
  // Ownership passes to the caller only after every row was built.
  return dono.release();
}

QWidget *TnWidgetLayout::MontarElemento(const QJsonObject &e) {
  const QString tipo = e.value(QStringLiteral("Tipo")).toString();
  if (tipo.compare(QLatin1String("Parametros"), Qt::CaseInsensitive) == 0) {
    // When the panel is first added, the row's layout reparents it to the row widget, so its
    // parent is no longer this. A second "Parametros" is therefore refused, as is a layout built
    // without a panel.
    if (!FParametros || FParametros->parentWidget() != this)
      recusar(QStringLiteral("o painel de parâmetros só pode aparecer uma vez."));
    FParametros->show();
    return FParametros;
  }
  if (tipo.compare(QLatin1String("Cards"), Qt::CaseInsensitive) == 0) {
    auto dono = std::make_unique<QWidget>();
    QWidget *painel = dono.get();
    painel->setObjectName(QStringLiteral("Cards"));
    auto *l = new QHBoxLayout(painel);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(Espaco);
    QList<TnCardValor *> cards;
    const QJsonArray nomes = e.value(QStringLiteral("Cards")).toArray();
    // An empty or missing "Cards" list shows all cards of the definition, in its order.
    if (nomes.isEmpty())
      cards = FDef->Cards();
    for (const QJsonValue &n : nomes) {
      TnCardValor *c = FDef->Card(n.toString());
      if (!c)
        recusar(QStringLiteral("o card \"%1\" não existe.").arg(n.toString()));
      cards.append(c);
    }
    for (TnCardValor *c : cards) {
      auto *w = new TnCardWidget(c, painel);
      FCards.append(w);
      l->addWidget(w, 1);
    }
    return dono.release();
  }
  if (tipo.compare(QLatin1String("Grid"), Qt::CaseInsensitive) == 0) {
    const QString nome = e.value(QStringLiteral("DataSet")).toString();
    // The dataset is looked up by name among the process results; a missing name, or no process,
    // is refused.
    TnDataSet *ds = FProcesso ? FProcesso->Resultado(nome) : nullptr;
    if (!ds)
      recusar(QStringLiteral("o processo não tem o conjunto de dados \"%1\".").arg(nome));
    QList<TnActDataSet *> acoes;
    // findChildren searches recursively, so every dataset action under the process whose dataset
    // is this one is taken.
    for (TnActDataSet *a : FProcesso->findChildren<TnActDataSet *>())
      if (a->DataSet() && static_cast<TnDataSet *>(a->DataSet()) == ds)
        acoes.append(a);
    QList<TnActAbrirCadastro *> abrir;
    for (TnActAbrirCadastro *a : FProcesso->findChildren<TnActAbrirCadastro *>())
      if (a->DataSet() == ds)
        abrir.append(a);
    // The grid is made without a parent; the row layout that receives it gives it one.
    auto *g = new TnGridAcoes(ds, acoes, nullptr, abrir);
    g->setObjectName(QStringLiteral("Grid") + nome);
    const QJsonObject o = e.value(QStringLiteral("Opcoes")).toObject();
    TnDBGrid *grid = g->Grid();
    // Each option is off, or 0 for the page size, when it is missing from "Opcoes".
    grid->SetSelecaoMultipla(o.value(QStringLiteral("SelecaoMultipla")).toBool(false));
    grid->SetPermiteFiltro(o.value(QStringLiteral("Filtro")).toBool(false));
    grid->SetPermiteAgrupar(o.value(QStringLiteral("Agrupar")).toBool(false));
    grid->SetPermiteOcultarColunas(o.value(QStringLiteral("OcultarColunas")).toBool(false));
    grid->SetTamanhoPagina(o.value(QStringLiteral("TamanhoPagina")).toInt(0));
    QStringList soma;
    for (const QJsonValue &c : o.value(QStringLiteral("Soma")).toArray())
      soma << c.toString();
    if (!soma.isEmpty())
      grid->SetCamposSoma(soma);
    FGrids.append(g);
    return g;
  }
  if (tipo.compare(QLatin1String("Paginas"), Qt::CaseInsensitive) == 0) {
    auto dono = std::make_unique<QTabWidget>();
    QTabWidget *abas = dono.get();
    // The name is numbered by the count of tab widgets already built: Paginas0, Paginas1, and so
    // on.
    abas->setObjectName(QStringLiteral("Paginas%1").arg(FPaginas.size()));
    for (const QJsonValue &p : e.value(QStringLiteral("Paginas")).toArray()) {
      const QJsonObject pagina = p.toObject();
      // Page rows are built by the same MontarLinhas, so pages can nest any element, and a refusal
      // there also frees this tab widget.
      abas->addTab(MontarLinhas(pagina.value(QStringLiteral("Linhas")).toArray(), nullptr),
                   pagina.value(QStringLiteral("Caption")).toString());
    }
    FPaginas.append(abas);
    return dono.release();
  }
  // recusar throws, so an unknown type never falls off the end of the function.
  recusar(QStringLiteral("elemento desconhecido \"%1\".").arg(tipo));
}

TnGridAcoes *TnWidgetLayout::Grid(const QString &dataSet) const {
  for (TnGridAcoes *g : FGrids)
    if (g->objectName().compare(QStringLiteral("Grid") + dataSet, Qt::CaseInsensitive) == 0)
      return g;
  return nullptr;
}

TnCardWidget *TnWidgetLayout::CardWidget(const QString &nome) const {
  for (TnCardWidget *c : FCards)
    if (c->Card() && c->Card()->Nome().compare(nome, Qt::CaseInsensitive) == 0)
      return c;
  return nullptr;
}

void TnWidgetLayout::Atualizar() {
  // Only the grids are refreshed; the cards refresh through their own Alterado signal.
  for (TnGridAcoes *g : FGrids)
    g->Atualizar();
}
