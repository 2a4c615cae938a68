/*
 * Implements a data-aware grid over a TnDataSet, drawn by two QTableViews that share one
 * TnModeloGrid and one selection model. FFixa shows the frozen leading columns and FView the rest,
 * and their vertical scroll bars drive each other. Optional filters, grouping and pages live in
 * TnVisaoGrid; ConstruirVisao rebuilds its Itens inside the model's reset, mapping grid rows to
 * dataset positions. With no such view active, grid rows map straight to positions, reversed when
 * descending. An open detail row inserts an empty spacer row under a data row, and a nested
 * TnDBGrid is laid over it. Three row spaces coexist: view rows, which include the spacer, grid
 * rows, and dataset positions.
 */
#include "nDBGrid_U.h"
#include "nBCD_U.h"
#include "nClientDataSet_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFuncoes_U.h"
#include "nModeloDataSet_U.h"
#include "nNomesLookup_U.h"
#include <QAbstractTableModel>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QHash>
#include <QLabel>
#include <QMap>
#include <QSet>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QResizeEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The scrolling columns fit their content in the grid's width; the frozen
// view's titles take the same height.
void AjustarColunas(QTableView *fixa, QTableView *view) {
  nAjustarColunasGrid(view);
  // The frozen view copies the scrolling header's alignment and minimum height so that both title
  // rows have the same height.
  fixa->horizontalHeader()->setDefaultAlignment(view->horizontalHeader()->defaultAlignment());
  fixa->horizontalHeader()->setMinimumHeight(view->horizontalHeader()->minimumHeight());
}
} // namespace

// ---------------------------------------------------------------- view

// One row of the grid's own view: a dataset row (Posicao >= 0) or a group
// row (Posicao -1) of level Nivel.
struct TnItemVisao {
  // -1 marks a group row; any other value is the dataset position of a data row.
  int Posicao = -1;
  // For a group row, its depth among the grouping fields (0 is the first field). A data row
  // carries the number of grouping fields.
  int Nivel = 0;
  // The path accumulates one segment per level, so the same value under different parent groups
  // gives different keys.
  QString Chave; // group path, for its expanded state
  QString Texto;
  // The number of filtered rows under this path, counted over all pages.
  int Contagem = 0;
};

struct TnDBGrid::TnVisaoGrid {
  bool Filtro = false;
  bool Agrupar = false;
  bool Ocultar = false;
  // 0 turns paging off.
  int TamanhoPagina = 0;
  int Pagina = 0;
  int Paginas = 1;
  QMap<QString, QString> Filtros; // field name (upper case) -> text
  QStringList Grupos;
  QSet<QString> Ocultas;     // field names (upper case)
  QSet<QString> Recolhidos;  // group paths collapsed
  QList<TnItemVisao> Itens;  // the rows shown, when Ativa()
  QList<int> Filtradas;      // dataset positions the filter leaves, grid order
  QTimer *Digitacao = nullptr;
  QWidget *Paginador = nullptr;
  QLabel *TextoPagina = nullptr;
  // The view is built only when some filter text, grouping or page size exists. Merely enabling
  // the filter editors, with no text typed, leaves the grid on the direct row mapping.
  bool Ativa() const { return !Filtros.isEmpty() || !Grupos.isEmpty() || TamanhoPagina > 0; }
};

namespace {
// Keys of Filtros and Ocultas are trimmed and upper-cased, so "codigo " and "CODIGO" reach the
// same entry.
QString chaveCampo(const QString &campo) { return campo.trimmed().toUpper(); }

// Whether the value in a row meets a column's filter text.
bool atendeFiltro(TnDataSet *ds, TnField *campo, int posicao, const QString &filtro, TnNomesLookup &nomes) {
  // A field with lookup names or a value list is filtered by its shown text, even when its type is
  // numeric or a date.
  const bool porNome =
      TnNomesLookup::TemNome(campo) || (campo->DefinicaoSeHouver() && !campo->DefinicaoSeHouver()->ListaValores.isEmpty());
  const TnTipoCampo tipo = campo->Tipo();
  if (!porNome && nTipoNumerico(tipo)) {
    // For numbers, a filter that contains a comma has its dots dropped, so "1.234,5" is parsed as
    // "1234,5". A filter that does not parse matches no row, and equality is exact rather than a
    // prefix match.
    QString t = filtro.trimmed();
    if (t.contains(QLatin1Char(',')))
      t.remove(QLatin1Char('.'));
    TnBCD procurado;
    if (!TnBCD::DeTexto(t, procurado))
      return false;
    const QVariant v = ds->ValorNaLinha(posicao, campo);
    // A null or invalid value never matches a numeric filter.
    return v.isValid() && !v.isNull() && TnBCD::DeVariant(v) == procurado;
  }
  if (!porNome && (tipo == TnTipoCampo::Date || tipo == TnTipoCampo::DateTime || tipo == TnTipoCampo::SQLTimeStamp)) {
    const QDate procurada = nLerData(filtro);
    const QVariant v = ds->ValorNaLinha(posicao, campo);
    // A date-time is compared by its date part only, so a filter date matches any time on that
    // day; a filter that does not read as a date matches nothing.
    return procurada.isValid() && v.isValid() && !v.isNull() &&
           (tipo == TnTipoCampo::Date ? v.toDate() : v.toDateTime().date()) == procurada;
  }
  // Every other case is a case-insensitive substring test on the trimmed filter: "ana" matches
  // "Mariana".
  return nomes.Texto(campo, posicao).contains(filtro.trimmed(), Qt::CaseInsensitive);
}
} // namespace

// The column titles, with a filter editor under each title while the grid's
// filter is on.
class TnCabecalhoGrid : public QHeaderView {
public:
  // A resized section moves the editors; a change in the column count recreates them.
  TnCabecalhoGrid(TnDBGrid *grid, QWidget *parent) : QHeaderView(Qt::Horizontal, parent), G(grid) {
    connect(this, &QHeaderView::sectionResized, this, [this] { Posicionar(); });
    connect(this, &QHeaderView::sectionCountChanged, this, [this] { Recriar(); });
  }
  TnDBGrid *G;
  QList<QLineEdit *> Editores;

  // Editors depend only on the grid's filter flag, not on whether any text has been typed.
  bool ComFiltro() const { return G->FV && G->FV->Filtro; }
  int AlturaEditor() const { return fontMetrics().height() + 8; }

  QSize sizeHint() const override {
    QSize s = QHeaderView::sizeHint();
    // The header's own height, at least its minimum, plus one editor row underneath.
    if (ComFiltro())
      s.setHeight(qMax(s.height(), minimumHeight()) + AlturaEditor());
    return s;
  }
  // Keeps exactly one editor per section, each bound at creation to its column index c. Surplus
  // editors are deleted, and every editor's text is refreshed from the grid's filter map.
  void Recriar() {
    const int n = count();
    while (Editores.size() > n)
      delete Editores.takeLast();
    while (Editores.size() < n) {
      const int c = int(Editores.size());
      auto *e = new QLineEdit(this);
      e->setObjectName(QStringLiteral("Filtro%1").arg(c));
      e->setPlaceholderText(QStringLiteral("Filtrar"));
      e->setClearButtonEnabled(true);
      connect(e, &QLineEdit::textEdited, this, [this, c](const QString &texto) { G->FiltroDigitado(c, texto); });
      Editores.append(e);
    }
    for (int c = 0; c < n; ++c)
      if (TnField *f = G->CampoDaColuna(c))
        Editores[c]->setText(G->Filtro(f->FieldName()));
    updateGeometries();
  }
  void Posicionar() {
    const int h = AlturaEditor();
    for (int c = 0; c < Editores.size(); ++c) {
      QLineEdit *e = Editores[c];
      // Hidden or zero-width sections hide their editor.
      const bool mostrar = ComFiltro() && !isSectionHidden(c) && sectionSize(c) > 0;
      e->setVisible(mostrar);
      if (mostrar)
        e->setGeometry(sectionViewportPosition(c) + 1, height() - h + 1, sectionSize(c) - 2, h - 2);
    }
  }

protected:
  void updateGeometries() override {
    // The bottom viewport margin keeps the strip below the titles free for the editors while the
    // section texts stay on top.
    setViewportMargins(0, 0, 0, ComFiltro() ? AlturaEditor() : 0);
    QHeaderView::updateGeometries();
    Posicionar();
  }
  void resizeEvent(QResizeEvent *evento) override {
    QHeaderView::resizeEvent(evento);
    Posicionar();
  }
};

// ---------------------------------------------------------------- model

// The rows of the dataset as the grid shows them, plus one empty row under
// the row whose detail panel is open (the panel is drawn over it).
class TnModeloGrid : public QAbstractTableModel {
public:
  explicit TnModeloGrid(TnDBGrid *grid) : QAbstractTableModel(grid), G(grid) {}

  TnDBGrid *G;
  QList<TnField *> Campos;
  // Caches the lookup texts; it is mutable because data() is const, and Atualizar clears it.
  mutable TnNomesLookup Nomes;

  // Only visible fields become columns. The view is rebuilt between beginResetModel and
  // endResetModel, so the views never see Campos and Itens out of step.
  void Recarregar() {
    beginResetModel();
    Campos.clear();
    if (G->FDataSet)
      for (int i = 0; i < G->FDataSet->FieldCount(); ++i)
        if (G->FDataSet->Fields(i)->Visible())
          Campos.append(G->FDataSet->Fields(i));
    G->ConstruirVisao();
    endResetModel();
  }
  int Registros() const { return G->FDataSet && G->FDataSet->Active() ? G->FDataSet->RecordCount() : 0; }
  // With the view active, rows are the Itens; otherwise they are the dataset's RecordCount, or 0
  // when the dataset is inactive.
  int Linhas() const { return G->FV->Ativa() ? int(G->FV->Itens.size()) : Registros(); }
  // The group row at grid row l, or null.
  const TnItemVisao *Grupo(int l) const {
    // Null for data rows, for indexes out of range, and whenever the view is inactive.
    if (!G->FV->Ativa() || l < 0 || l >= G->FV->Itens.size() || G->FV->Itens[l].Posicao >= 0)
      return nullptr;
    return &G->FV->Itens[l];
  }
  // Grid row of a view row (-1: the detail row).
  int LinhaDaView(int v) const {
    // Example with the detail open under grid row 3: view row 4 is the spacer and gives -1, view
    // row 5 gives grid row 4, and view row 2 stays 2.
    const int d = G->FLinhaDetalhe;
    if (d >= 0 && v == d + 1)
      return -1;
    return d >= 0 && v > d + 1 ? v - 1 : v;
  }
  // The inverse mapping, which never yields the spacer: with detail row 3, grid row 4 becomes view
  // row 5.
  int ViewDaLinha(int l) const { return G->FLinhaDetalhe >= 0 && l > G->FLinhaDetalhe ? l + 1 : l; }
  void InserirDetalhe(int linha) {
    // The change of FLinhaDetalhe sits inside the insert notification, so rowCount agrees with
    // what the views expect at both ends.
    beginInsertRows(QModelIndex(), linha + 1, linha + 1);
    G->FLinhaDetalhe = linha;
    endInsertRows();
  }
  void RemoverDetalhe() {
    const int d = G->FLinhaDetalhe;
    // Requires an open detail row; callers check FLinhaDetalhe first.
    beginRemoveRows(QModelIndex(), d + 1, d + 1);
    G->FLinhaDetalhe = -1;
    endRemoveRows();
  }

  int rowCount(const QModelIndex &pai) const override {
    return pai.isValid() ? 0 : Linhas() + (G->FLinhaDetalhe >= 0 ? 1 : 0);
  }
  int columnCount(const QModelIndex &pai) const override { return pai.isValid() ? 0 : int(Campos.size()); }

  QVariant data(const QModelIndex &indice, int papel) const override {
    const int l = LinhaDaView(indice.row());
    if (l < 0 || indice.column() >= Campos.size())
      return QVariant();
    if (const TnItemVisao *g = Grupo(l)) {
      if (papel == Qt::FontRole) {
        QFont f = G->font();
        f.setBold(true);
        return f;
      }
      // The group text appears only in the first unhidden column, indented three spaces per level,
      // with a triangle for collapsed or expanded. The span set by AplicarSpans stretches that
      // cell across the row.
      if ((papel == Qt::DisplayRole || papel == Qt::ToolTipRole) && indice.column() == G->PrimeiraColunaMostrada())
        return QString(g->Nivel * 3, QLatin1Char(' ')) +
               (G->FV->Recolhidos.contains(g->Chave) ? QStringLiteral("▸ ") : QStringLiteral("▾ ")) + g->Texto;
      if (papel == Qt::BackgroundRole)
        return G->palette().color(QPalette::AlternateBase).darker(104);
      return QVariant();
    }
    const int posicao = G->PosicaoDaLinha(l);
    // A position outside the dataset's current record count shows nothing.
    if (posicao < 0 || posicao >= Registros())
      return QVariant();
    TnField *campo = Campos[indice.column()];
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return Nomes.Texto(campo, G->PosicaoDaLinha(l));
    case Qt::EditRole:
      // The editor starts from the stored value's text (TextoNaLinha), while display and tooltip
      // use the lookup text.
      return G->FDataSet->TextoNaLinha(G->PosicaoDaLinha(l), campo);
    case Qt::TextAlignmentRole:
      // A field definition's horizontal alignment wins. Otherwise plain numeric fields are
      // right-aligned, and everything else, including numbers shown through names or value lists,
      // is left-aligned.
      if (const TnFieldDefinicao *d = campo->DefinicaoSeHouver(); d && (d->Alinhamento & Qt::AlignHorizontal_Mask))
        return QVariant(Qt::AlignVCenter | (d->Alinhamento & Qt::AlignHorizontal_Mask));
      return nTipoNumerico(campo->Tipo()) && !TnNomesLookup::TemNome(campo) &&
                     !(campo->DefinicaoSeHouver() && !campo->DefinicaoSeHouver()->ListaValores.isEmpty())
                 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                 : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole: {
      // EstiloCelula is computed separately for font, background and foreground, so
      // OnDesenharCelula runs once for each of these roles.
      if (!G->EstiloCelula(l, indice.column()).Negrito)
        return QVariant();
      QFont f = G->font();
      f.setBold(true);
      return f;
    }
    case Qt::BackgroundRole: {
      QColor c = G->EstiloCelula(l, indice.column()).Fundo;
      return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::ForegroundRole: {
      QColor c = G->EstiloCelula(l, indice.column()).Texto;
      return c.isValid() ? QVariant(c) : QVariant();
    }
    default:
      return QVariant();
    }
  }

  QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
    if (papel == Qt::BackgroundRole && o == Qt::Horizontal && secao < Campos.size()) {
      // Title colours and bold flags are keyed by upper-case field name, so they follow the field
      // when the columns are reloaded.
      const QColor cor = G->FCoresTitulo.value(Campos[secao]->FieldName().toUpper());
      return cor.isValid() ? QVariant(cor) : QVariant();
    }
    if (papel == Qt::FontRole && o == Qt::Horizontal && secao < Campos.size()) {
      if (!G->FTitulosNegrito.value(Campos[secao]->FieldName().toUpper()))
        return QVariant();
      QFont fonte = G->FView->horizontalHeader()->font();
      fonte.setBold(true);
      return fonte;
    }
    if (papel != Qt::DisplayRole)
      return QVariant();
    if (o == Qt::Horizontal)
      return secao < Campos.size() ? Campos[secao]->DisplayLabel() : QVariant();
    // In the row header the spacer row is blank. Group rows show "+" when collapsed and "−" when
    // expanded. With detail enabled, data rows show "+", and the open row shows "−".
    const int l = LinhaDaView(secao);
    if (l < 0)
      return QString();
    if (const TnItemVisao *g = Grupo(l))
      return G->FV->Recolhidos.contains(g->Chave) ? QStringLiteral("+") : QStringLiteral("−");
    if (G->FDetalhe)
      return l == G->FLinhaDetalhe ? QStringLiteral("−") : QStringLiteral("+");
    return QString();
  }

  Qt::ItemFlags flags(const QModelIndex &indice) const override {
    // The spacer row is inert. Group rows can be selected but never edited. Data cells are
    // editable only when neither the grid nor the field is read-only.
    if (!indice.isValid() || LinhaDaView(indice.row()) < 0)
      return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (Grupo(LinhaDaView(indice.row())))
      return f;
    if (!G->FReadOnly && !Campos[indice.column()]->ReadOnly())
      f |= Qt::ItemIsEditable;
    return f;
  }

  bool setData(const QModelIndex &indice, const QVariant &valor, int papel) override {
    if (papel != Qt::EditRole)
      return false;
    const int l = LinhaDaView(indice.row());
    // Writing goes through GravarCelula, which shows any error and returns false so that the view
    // keeps its old text.
    return l >= 0 && G->GravarCelula(l, indice.column(), valor.toString());
  }
};

// ---------------------------------------------------------------- footer

class TnRodapeGrid : public QWidget {
public:
  explicit TnRodapeGrid(TnDBGrid *grid) : QWidget(grid), G(grid) {
    // One bold text line tall, with a separator line drawn at the top.
    setFixedHeight(fontMetrics().height() + 8);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
  }
  TnDBGrid *G;

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, 0, width(), 0);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(palette().color(QPalette::ButtonText));
    // Each summed column is drawn right-aligned in its own rectangle, inside whichever view holds
    // it. It is clipped to that view's viewport, so a text scrolled out of view does not spill
    // over the frozen area.
    for (int c = 0; c < G->ColunaCount(); ++c) {
      const QString texto = G->TextoRodape(G->CampoDaColuna(c)->FieldName());
      if (texto.isEmpty())
        continue;
      QTableView *v = c < G->FFrozen ? G->FFixa : G->FView;
      if (v->isColumnHidden(c) || !v->isVisible())
        continue;
      // Maps the viewport's origin into the grid and then into the footer's coordinates.
      const int x0 = v->viewport()->mapTo(G, QPoint(0, 0)).x() - this->x();
      QRect r(x0 + v->columnViewportPosition(c), 0, v->columnWidth(c), height());
      QRect visivel(x0, 0, v->viewport()->width(), height());
      p.save();
      p.setClipRect(visivel);
      p.drawText(r.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, texto);
      p.restore();
    }
  }
};

// ---------------------------------------------------------------- cell

QVariant TnCelulaGrid::Valor(const QString &campo) const {
  // Null without a grid or a dataset; the cell's grid row is converted to a dataset position
  // before reading.
  if (!Grid || !Grid->DataSet())
    return QVariant();
  TnField *f = Grid->DataSet()->FindField(campo);
  return Grid->DataSet()->ValorNaLinha(Grid->PosicaoDaLinha(Linha), f);
}

bool TnCelulaGrid::Nulo(const QString &campo) const {
  QVariant v = Valor(campo);
  // Invalid, null and empty-string values all count as null.
  return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// ---------------------------------------------------------------- grid

TnDBGrid::TnDBGrid(QWidget *parent) : QWidget(parent), FV(std::make_unique<TnVisaoGrid>()) {
  FModelo = new TnModeloGrid(this);
  FFixa = new QTableView(this);
  FView = new QTableView(this);
  for (QTableView *v : {FFixa, FView}) {
    auto *cabecalho = new TnCabecalhoGrid(this, v);
    v->setHorizontalHeader(cabecalho);
    v->setModel(FModelo);
    cabecalho->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cabecalho, &QWidget::customContextMenuRequested, this, [this, cabecalho](const QPoint &p) {
      const int c = cabecalho->logicalIndexAt(p);
      // No menu exists when neither grouping nor hiding is allowed. The menu runs modally and is
      // deleted afterwards.
      if (QMenu *menu = CriarMenuCabecalho(c, this)) {
        menu->exec(cabecalho->mapToGlobal(p));
        delete menu;
      }
    });
    // The filter editors follow horizontal scrolling.
    connect(v->horizontalScrollBar(), &QScrollBar::valueChanged, cabecalho, [cabecalho] { cabecalho->Posicionar(); });
    connect(v, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
      const int l = FModelo->LinhaDaView(i.row());
      // A double click on a group row toggles it. On a data row it calls OnDblClickLinha. The
      // spacer row, where l is negative, is ignored.
      if (!AlternarGrupo(l) && l >= 0 && OnDblClickLinha)
        OnDblClickLinha(this, l);
    });
    v->installEventFilter(this);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 8);
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->horizontalHeader()->setSectionsClickable(true);
    v->horizontalHeader()->setHighlightSections(false);
    v->setWordWrap(false);
    connect(v->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { CliqueTitulo(c); });
    connect(v->verticalHeader(), &QHeaderView::sectionClicked, this, [this](int s) { CliqueLinha(s); });
    connect(v->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { AjustarRodape(); });
    v->horizontalHeader()->viewport()->installEventFilter(this);
  }
  // Sharing FView's selection model keeps the same row selected in both views.
  FFixa->setSelectionModel(FView->selectionModel());
  FFixa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FFixa->setFrameShape(QFrame::NoFrame);
  FFixa->hide();
  // The vertical scroll bars drive each other; setValue with an unchanged value emits nothing, so
  // the pair does not loop.
  connect(FView->verticalScrollBar(), &QScrollBar::valueChanged, FFixa->verticalScrollBar(), &QScrollBar::setValue);
  connect(FFixa->verticalScrollBar(), &QScrollBar::valueChanged, FView->verticalScrollBar(), &QScrollBar::setValue);
  // The detail panel follows vertical scrolling.
  connect(FView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { SincronizarAlturas(); });
  connect(FView->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { AjustarRodape(); });
  connect(FView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit SelecaoAlterada(); });
  connect(FView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex &atual) {
            const int l = FModelo->LinhaDaView(atual.row());
            if (!atual.isValid() || l < 0)
              return;
            // A group row leaves the dataset's current row where it is.
            if (FDataSet && PosicaoDaLinha(l) >= 0) {
              try {
                // A failing move is shown to the user instead of being raised out of the signal.
                FDataSet->SetRecNo(PosicaoDaLinha(l));
              } catch (const EnErro &e) {
                nShowMessage(e.Mensagem());
              }
            }
            // Emitted for group rows too, with the grid row index.
            emit LinhaAtualAlterada(l);
          });
  FView->viewport()->installEventFilter(this);

  FRodape = new TnRodapeGrid(this);
  FRodape->hide();

  // Typing in a filter editor applies the texts once the user pauses.
  FV->Digitacao = new QTimer(this);
  FV->Digitacao->setSingleShot(true);
  // Each keystroke restarts the timer (FiltroDigitado), so the view is rebuilt 300 ms after the
  // last key.
  FV->Digitacao->setInterval(300);
  connect(FV->Digitacao, &QTimer::timeout, this, [this] { AplicarVisao(); });

  // The page bar.
  FV->Paginador = new QWidget(this);
  FV->Paginador->setObjectName(QStringLiteral("Paginador"));
  auto *barra = new QHBoxLayout(FV->Paginador);
  barra->setContentsMargins(4, 2, 4, 2);
  const struct {
    const char *Nome, *Texto, *Dica;
    int Passo; // pages to move; +-1000000: the first or last
  } botoes[] = {{"PaginaPrimeira", "|◀", "Primeira página", -1000000},
                {"PaginaAnterior", "◀", "Página anterior", -1},
                {"PaginaProxima", "▶", "Próxima página", 1},
                {"PaginaUltima", "▶|", "Última página", 1000000}};
  for (int i = 0; i < 4; ++i) {
    // The page label goes before the third button, between the backward and forward pairs.
    if (i == 2) {
      FV->TextoPagina = new QLabel(FV->Paginador);
      FV->TextoPagina->setObjectName(QStringLiteral("TextoPagina"));
      barra->addWidget(FV->TextoPagina);
    }
    auto *b = new QToolButton(FV->Paginador);
    b->setObjectName(QString::fromLatin1(botoes[i].Nome));
    b->setText(QString::fromUtf8(botoes[i].Texto));
    b->setToolTip(QString::fromUtf8(botoes[i].Dica));
    const int passo = botoes[i].Passo;
    connect(b, &QToolButton::clicked, this, [this, passo] {
      // ±1000000 jump to the first or last page; the other steps are relative and SetPagina clamps
      // them, so "previous" on page 0 does nothing.
      SetPagina(passo == -1000000 ? 0 : passo == 1000000 ? PaginaCount() - 1 : Pagina() + passo);
    });
    barra->addWidget(b);
  }
  barra->addStretch(1);
  FV->Paginador->hide();

  auto *linha = new QHBoxLayout;
  linha->setContentsMargins(0, 0, 0, 0);
  linha->setSpacing(0);
  linha->addWidget(FFixa);
  linha->addWidget(FView, 1);
  auto *coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(0, 0, 0, 0);
  coluna->setSpacing(0);
  coluna->addLayout(linha, 1);
  coluna->addWidget(FRodape);
  coluna->addWidget(FV->Paginador);
}

TnDBGrid::~TnDBGrid() {
  // The views and the model go here, while the grid is whole, not later
  // with QWidget's children: closing a shown grid hides the views, their
  // headers then count the model's rows, and the model reads those from this
  // grid. Nothing of theirs (signals, filtered events) reaches the grid while
  // they go.
  for (QObject *o : findChildren<QObject *>()) {
    o->removeEventFilter(this);
    disconnect(o, nullptr, this, nullptr);
  }
  delete FFixa;
  delete FView;
  delete FModelo;
}

// The sort order restarts from the dataset's IndexFieldNames: "A;B" gives FOrdem [A, B],
// ascending.
void TnDBGrid::SetDataSet(TnDataSet *dataSet) {
  FDataSet = dataSet;
  FOrdem.clear();
  FDecrescente = false;
  if (FDataSet && !FDataSet->IndexFieldNames().isEmpty())
    FOrdem = FDataSet->IndexFieldNames().split(QLatin1Char(';'), Qt::SkipEmptyParts);
  Atualizar();
}

void TnDBGrid::Atualizar() {
  // The detail row is closed first, because the reset would otherwise drop the spacer row outside
  // its insert and remove notifications.
  if (FLinhaDetalhe >= 0)
    RecolherDetalhe();
  // Clears the lookup cache so that changed values are read again.
  FModelo->Nomes.Limpar();
  FModelo->Recarregar();
  AplicarColunas();
  if (FDataSet && FDataSet->Active() && FDataSet->RecNo() >= 0 && LinhaDaPosicao(FDataSet->RecNo()) >= 0) {
    const int l = FModelo->ViewDaLinha(LinhaDaPosicao(FDataSet->RecNo()));
    // Makes the dataset's row current with NoUpdate, so the selection is left as it was. The
    // column is the first scrolling one, clamped to the last column.
    FView->selectionModel()->setCurrentIndex(FModelo->index(l, qMin(FFrozen, qMax(0, ColunaCount() - 1))),
                                             QItemSelectionModel::NoUpdate);
  }
  AjustarRodape();
}

void TnDBGrid::SetReadOnly(bool valor) {
  FReadOnly = valor;
  FModelo->Recarregar();
  AplicarColunas();
}

int TnDBGrid::ColunaCount() const { return int(FModelo->Campos.size()); }

TnField *TnDBGrid::CampoDaColuna(int coluna) const {
  return coluna >= 0 && coluna < FModelo->Campos.size() ? FModelo->Campos[coluna] : nullptr;
}

int TnDBGrid::ColunaDoCampo(const QString &campo) const {
  for (int c = 0; c < FModelo->Campos.size(); ++c)
    if (FModelo->Campos[c]->FieldName().compare(campo, Qt::CaseInsensitive) == 0)
      return c;
  return -1;
}

// Each column lives in exactly one view: columns before fixas in FFixa, the rest in FView. A
// column the user hid is hidden in both.
void TnDBGrid::AplicarColunas() {
  const int n = ColunaCount();
  const int fixas = qBound(0, FFrozen, n);
  for (int c = 0; c < n; ++c) {
    TnField *f = FModelo->Campos[c];
    const bool oculta = FV->Ocultas.contains(chaveCampo(f->FieldName()));
    FFixa->setColumnHidden(c, c >= fixas || oculta);
    FView->setColumnHidden(c, c < fixas || oculta);
    // Width comes from DisplayWidth or the label length, bounded to 4..40 characters. At an
    // average of 7 px, 10 characters give 7*10+16 = 86 px.
    const int chars = qBound(4, qMax(f->DisplayWidth(), int(f->DisplayLabel().size())), 40);
    const int largura = FView->fontMetrics().averageCharWidth() * chars + 16;
    FFixa->setColumnWidth(c, largura);
    FView->setColumnWidth(c, largura);
  }
  // nAjustarColunasGrid may then refit the scrolling columns to the grid's width.
  AjustarColunas(FFixa, FView);
  FFixa->setVisible(fixas > 0);
  // Only one row header shows: the frozen view's when there are frozen columns, otherwise FView's.
  FFixa->verticalHeader()->setVisible(fixas > 0);
  FView->verticalHeader()->setVisible(fixas == 0);
  if (fixas > 0) {
    // The frozen view's width is its row header plus its columns plus 2.
    int largura = FFixa->verticalHeader()->sizeHint().width() + 2;
    for (int c = 0; c < fixas; ++c)
      largura += FFixa->columnWidth(c);
    FFixa->setFixedWidth(largura);
    // With frozen columns, both horizontal bars are always shown (the frozen one disabled), so the
    // two viewports keep the same height and their rows line up.
    FFixa->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FFixa->horizontalScrollBar()->setEnabled(false);
  } else {
    FView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  }
  // Sort indicator on the first field of the order.
  const int ind = FOrdem.isEmpty() ? -1 : ColunaDoCampo(FOrdem.first());
  for (QTableView *v : {FFixa, FView}) {
    v->horizontalHeader()->setSortIndicatorShown(ind >= 0);
    if (ind >= 0)
      v->horizontalHeader()->setSortIndicator(ind, FDecrescente ? Qt::DescendingOrder : Qt::AscendingOrder);
  }
  // Spans come after hiding, because AplicarSpans skips hidden leading columns.
  AplicarSpans();
  AtualizarPaginador();
  SincronizarAlturas();
}

QString TnDBGrid::Ordem() const { return FOrdem.join(QLatin1Char(';')); }

void TnDBGrid::CliqueTitulo(int coluna) {
  // Combines the modifiers the event filter recorded at the press with the current ones, then
  // clears them so the next click does not inherit them.
  const Qt::KeyboardModifiers modificadores = FModificadores | QApplication::keyboardModifiers();
  FModificadores = {};
  if (!FOrdenarPorTitulo)
    return;
  // OnCliqueTitulo replaces the default sorting entirely; by default Ctrl adds the column to the
  // order.
  if (OnCliqueTitulo)
    OnCliqueTitulo(this, coluna, modificadores);
  else
    OrdenarPor(coluna, modificadores & Qt::ControlModifier);
}

void TnDBGrid::SetCorTitulo(int coluna, const QColor &cor) {
  TnField *campo = CampoDaColuna(coluna);
  if (!campo)
    return;
  if (cor.isValid())
    FCoresTitulo.insert(campo->FieldName().toUpper(), cor);
  else
    FCoresTitulo.remove(campo->FieldName().toUpper());
  // Notifying through the shared model repaints the title in both views.
  emit FModelo->headerDataChanged(Qt::Horizontal, coluna, coluna);
}

void TnDBGrid::SetNegritoTitulo(int coluna, bool negrito) {
  TnField *campo = CampoDaColuna(coluna);
  if (!campo)
    return;
  if (negrito)
    FTitulosNegrito.insert(campo->FieldName().toUpper(), true);
  else
    FTitulosNegrito.remove(campo->FieldName().toUpper());
  emit FModelo->headerDataChanged(Qt::Horizontal, coluna, coluna);
}

bool TnDBGrid::NegritoTitulo(int coluna) const {
  TnField *campo = CampoDaColuna(coluna);
  return campo && FTitulosNegrito.value(campo->FieldName().toUpper());
}

QColor TnDBGrid::CorTitulo(int coluna) const {
  TnField *campo = CampoDaColuna(coluna);
  const QColor cor = campo ? FCoresTitulo.value(campo->FieldName().toUpper()) : QColor();
  // Without a colour of its own, a title reports the palette's Button colour.
  return cor.isValid() ? cor : palette().color(QPalette::Button);
}

void TnDBGrid::AjustarLarguras() { nAjustarColunasGrid(FView); }

void TnDBGrid::OrdenarPor(int coluna, bool adicionar) {
  TnField *campo = CampoDaColuna(coluna);
  if (!campo || !FDataSet)
    return;
  const QString nome = campo->FieldName();
  // Ctrl adds a field that is absent and keeps the direction. Clicking the only sort field flips
  // the direction. Any other click sorts ascending by that field alone. Example: [A], click A
  // gives A descending; then Ctrl-click B gives [A, B].
  if (adicionar) {
    if (!FOrdem.contains(nome, Qt::CaseInsensitive))
      FOrdem.append(nome);
  } else if (FOrdem.size() == 1 && FOrdem.first().compare(nome, Qt::CaseInsensitive) == 0) {
    FDecrescente = !FDecrescente;
  } else {
    FOrdem = QStringList{nome};
    FDecrescente = false;
  }
  AplicarOrdem();
}

void TnDBGrid::AplicarOrdem() {
  if (FLinhaDetalhe >= 0)
    RecolherDetalhe();
  // The dataset is always indexed ascending; descending order is produced by the grid reversing
  // the row-to-position mapping (PosicaoDaLinha, ConstruirVisao).
  FDataSet->SetIndexFieldNames(FOrdem.join(QLatin1Char(';')));
  FModelo->Recarregar();
  AplicarColunas();
  AjustarRodape();
  emit OrdemAlterada();
}

int TnDBGrid::RowCount() const { return FModelo->Linhas(); }

int TnDBGrid::PosicaoDaLinha(int linha) const {
  if (FV->Ativa())
    return linha >= 0 && linha < FV->Itens.size() ? FV->Itens[linha].Posicao : -1;
  const int n = FModelo->Linhas();
  if (linha < 0 || linha >= n)
    return -1;
  // Without the view, descending order reverses: with 5 rows, grid row 0 is position 4.
  return FDecrescente ? n - 1 - linha : linha;
}

int TnDBGrid::LinhaDaPosicao(int posicao) const {
  // A position that has been filtered out, sits on another page or lies in a collapsed group has
  // no row, so the result is -1.
  if (FV->Ativa()) {
    if (posicao < 0)
      return -1;
    for (int l = 0; l < FV->Itens.size(); ++l)
      if (FV->Itens[l].Posicao == posicao)
        return l;
    return -1;
  }
  // The reversal is its own inverse, so PosicaoDaLinha also maps positions back to rows.
  return PosicaoDaLinha(posicao);
}

QString TnDBGrid::Texto(int linha, int coluna) const {
  // Reads through the model, so it gives exactly the shown text, including group texts in the
  // first shown column.
  return FModelo->data(FModelo->index(FModelo->ViewDaLinha(linha), coluna), Qt::DisplayRole).toString();
}

int TnDBGrid::LinhaAtual() const {
  const QModelIndex i = FView->selectionModel()->currentIndex();
  return i.isValid() ? FModelo->LinhaDaView(i.row()) : -1;
}

void TnDBGrid::SetLinhaAtual(int linha) {
  if (linha < 0 || linha >= RowCount())
    return;
  // Rows out of range are ignored; a valid row becomes current and is selected whole.
  FView->selectionModel()->setCurrentIndex(FModelo->index(FModelo->ViewDaLinha(linha), qMin(FFrozen, ColunaCount() - 1)),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TnDBGrid::SetSelecaoMultipla(bool valor) {
  FSelecaoMultipla = valor;
  const auto modo = valor ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
  FView->setSelectionMode(modo);
  FFixa->setSelectionMode(modo);
}

void TnDBGrid::SelecionarLinha(int linha, bool adicionar) {
  if (linha < 0 || linha >= RowCount() || ColunaCount() == 0)
    return;
  const int v = FModelo->ViewDaLinha(linha);
  QItemSelection sel(FModelo->index(v, 0), FModelo->index(v, ColunaCount() - 1));
  auto flags = QItemSelectionModel::Select | QItemSelectionModel::Rows;
  // Adding to the selection needs multiple selection; otherwise the row replaces the selection.
  if (!adicionar || !FSelecaoMultipla)
    flags |= QItemSelectionModel::Clear;
  FView->selectionModel()->select(sel, flags);
}

void TnDBGrid::LimparSelecao() { FView->selectionModel()->clearSelection(); }

QList<int> TnDBGrid::LinhasSelecionadas() const {
  QList<int> saida;
  for (const QModelIndex &i : FView->selectionModel()->selectedRows()) {
    // The spacer row is skipped, and the result is sorted by grid row.
    const int l = FModelo->LinhaDaView(i.row());
    if (l >= 0)
      saida.append(l);
  }
  std::sort(saida.begin(), saida.end());
  return saida;
}

QList<int> TnDBGrid::PosicoesSelecionadas() const {
  QList<int> saida;
  // Group rows have no position and are dropped.
  for (int l : LinhasSelecionadas())
    if (PosicaoDaLinha(l) >= 0)
      saida.append(PosicaoDaLinha(l));
  return saida;
}

void TnDBGrid::SetFrozenCols(int n) {
  FFrozen = qMax(0, n);
  AplicarColunas();
  AjustarRodape();
}

void TnDBGrid::SetCorLinhaAlternada(const QColor &cor) {
  FCorAlternada = cor;
  FView->viewport()->update();
  FFixa->viewport()->update();
}

TnEstiloCelula TnDBGrid::EstiloCelula(int linha, int coluna) const {
  TnEstiloCelula estilo;
  // Alternation follows the grid row index, so odd rows get FCorAlternada. OnDesenharCelula can
  // then override the style, but never for group rows.
  if (FCorAlternada.isValid() && linha % 2 == 1)
    estilo.Fundo = FCorAlternada;
  if (OnDesenharCelula && linha >= 0 && linha < RowCount() && !EhLinhaGrupo(linha)) {
    TnCelulaGrid celula;
    celula.Grid = const_cast<TnDBGrid *>(this);
    celula.Linha = linha;
    celula.Campo = CampoDaColuna(coluna);
    OnDesenharCelula(celula, estilo);
  }
  return estilo;
}

void TnDBGrid::SetCamposSoma(const QStringList &campos) {
  FCamposSoma = campos;
  FRodape->setVisible(!campos.isEmpty());
  AjustarRodape();
}

QString TnDBGrid::TextoRodape(const QString &nome) const {
  // Only fields listed in CamposSoma (matched without case) and numeric ones get a footer.
  if (!FDataSet || !FCamposSoma.contains(nome, Qt::CaseInsensitive))
    return QString();
  TnField *campo = FDataSet->FindField(nome);
  if (!campo || !nTipoNumerico(campo->Tipo()))
    return QString();
  // Sums cover every filtered row across all pages, not only the page shown.
  const QList<int> posicoes = PosicoesFiltradas();
  // Minutes and seconds shown as hours are summed as hours.
  const TnFieldDefinicao *d = campo->DefinicaoSeHouver();
  // Minute and second counts shown as hours are summed as integers, skipping nulls, and then
  // formatted as hours.
  if (d && (d->TipoDado == ntdMinutoParaHoras || d->TipoDado == ntdSegundoParaHoras)) {
    qint64 soma = 0;
    for (int i : posicoes) {
      const QVariant v = FDataSet->ValorNaLinha(i, campo);
      if (v.isValid() && !v.isNull())
        soma += v.toLongLong();
    }
    return d->TipoDado == ntdMinutoParaHoras ? ConverteMinutoEmHoraStr(soma) : ConverteSegundoEmHoraStr(soma);
  }
  // Without a display format, the sum is grouped with the field's decimals.
  const int escala = campo->Tipo() == TnTipoCampo::Float && campo->Scale() == 0 ? 2 : campo->Scale();
  const QString mascara = campo->DisplayFormat().isEmpty()
                              ? QStringLiteral("#,##0") + (escala > 0 ? QStringLiteral(".") + QString(escala, QLatin1Char('0')) : QString())
                              : campo->DisplayFormat();
  // Float fields are summed as double; other numeric types are summed in TnBCD, skipping nulls.
  if (campo->Tipo() == TnTipoCampo::Float) {
    double soma = 0;
    for (int i : posicoes)
      soma += FDataSet->ValorNaLinha(i, campo).toDouble();
    return FormatFloat(mascara, soma);
  }
  TnBCD soma;
  for (int i : posicoes) {
    const QVariant v = FDataSet->ValorNaLinha(i, campo);
    if (v.isValid() && !v.isNull())
      soma += TnBCD::DeVariant(v);
  }
  return FormatFloat(mascara, soma);
}

void TnDBGrid::AjustarRodape() {
  if (FRodape->isVisible())
    FRodape->update();
}

bool TnDBGrid::GravarCelula(int linha, int coluna, const QString &texto) {
  TnField *campo = CampoDaColuna(coluna);
  if (!campo || !FDataSet)
    return false;
  // A TnClientDataSet is edited between Edit and Post; any other dataset gets SetText alone.
  auto *cds = dynamic_cast<TnClientDataSet *>(FDataSet);
  try {
    FDataSet->SetRecNo(PosicaoDaLinha(linha));
    // Unchanged text returns true without editing anything or emitting CelulaEditada.
    if (campo->Text() == texto)
      return true;
    if (cds) {
      cds->Edit();
      campo->SetText(texto);
      cds->Post();
    } else {
      campo->SetText(texto);
    }
  } catch (const EnErro &e) {
    // On error a pending edit is cancelled, so the row is not left in edit mode, and the message
    // is shown.
    if (cds && cds->EmEdicao())
      cds->Cancel();
    nShowMessage(e.Mensagem());
    return false;
  }
  emit CelulaEditada(linha, campo);
  AjustarRodape();
  return true;
}

void TnDBGrid::CliqueLinha(int secao) {
  const int l = FModelo->LinhaDaView(secao);
  // A row-header click toggles a group row. On a data row, with detail enabled, it opens or closes
  // the detail.
  if (AlternarGrupo(l))
    return;
  if (!FDetalhe || l < 0)
    return;
  if (l == FLinhaDetalhe)
    RecolherDetalhe();
  else
    ExpandirDetalhe(l);
}

void TnDBGrid::SetDetalheHabilitado(bool valor, int altura) {
  if (!valor && FLinhaDetalhe >= 0)
    RecolherDetalhe();
  FDetalhe = valor;
  // The detail height is never below 40 px.
  FAlturaDetalhe = qMax(40, altura);
  if (valor && !FPainelDetalhe) {
    // The panel is a child of FView's viewport, created once and reused. SincronizarAlturas places
    // it over the spacer row.
    FPainelDetalhe = new QWidget(FView->viewport());
    FPainelDetalhe->setAutoFillBackground(true);
    auto *l = new QVBoxLayout(FPainelDetalhe);
    l->setContentsMargins(24, 2, 2, 2);
    FGridDetalhe = new TnDBGrid(FPainelDetalhe);
    l->addWidget(FGridDetalhe);
    FPainelDetalhe->hide();
  }
  // Refreshes every row-header mark so that the "+" signs appear or vanish.
  emit FModelo->headerDataChanged(Qt::Vertical, 0, qMax(0, FModelo->rowCount(QModelIndex()) - 1));
}

void TnDBGrid::ExpandirDetalhe(int linha) {
  if (!FDetalhe || linha < 0 || linha >= RowCount() || linha == FLinhaDetalhe || EhLinhaGrupo(linha))
    return;
  if (FLinhaDetalhe >= 0)
    RecolherDetalhe();
  FModelo->InserirDetalhe(linha);
  // After the insert, view row linha+1 is the spacer row; both views size it so that their rows
  // stay aligned.
  FView->setRowHeight(linha + 1, FAlturaDetalhe);
  FFixa->setRowHeight(linha + 1, FAlturaDetalhe);
  emit FModelo->headerDataChanged(Qt::Vertical, linha, linha);
  FPainelDetalhe->show();
  SincronizarAlturas();
  // The handler fills the nested grid before Atualizar reloads it.
  if (OnDetalheExibido)
    OnDetalheExibido(this, linha, FGridDetalhe);
  FGridDetalhe->Atualizar();
}

void TnDBGrid::RecolherDetalhe() {
  const int linha = FLinhaDetalhe;
  if (linha < 0)
    return;
  // The panel is hidden before its row is removed.
  FPainelDetalhe->hide();
  FModelo->RemoverDetalhe();
  emit FModelo->headerDataChanged(Qt::Vertical, linha, linha);
  if (OnDetalheOculto)
    OnDetalheOculto(this, linha, FGridDetalhe);
}

void TnDBGrid::SincronizarAlturas() {
  // Called on scroll, resize and layout requests. The panel takes FView's viewport width and the
  // spacer row's current position and height.
  if (!FPainelDetalhe || FLinhaDetalhe < 0)
    return;
  const int v = FLinhaDetalhe + 1;
  FPainelDetalhe->setGeometry(0, FView->rowViewportPosition(v), FView->viewport()->width(), FView->rowHeight(v));
}

bool TnDBGrid::eventFilter(QObject *objeto, QEvent *evento) {
  // OnKeyDown may change the key. A changed key consumes the event, so the view never sees it; for
  // example, setting it to 0 suppresses the keystroke. An unchanged key passes on.
  if (evento->type() == QEvent::KeyPress && (objeto == FView || objeto == FFixa) && OnKeyDown) {
    auto *tecla = static_cast<QKeyEvent *>(evento);
    int key = tecla->key();
    OnKeyDown(this, key, tecla->modifiers());
    if (key != tecla->key())
      return true;
  }
  // The modifiers of the click on a title (Ctrl adds the column to the order).
  if (evento->type() == QEvent::MouseButtonPress &&
      (objeto == FView->horizontalHeader()->viewport() || objeto == FFixa->horizontalHeader()->viewport()))
    FModificadores = static_cast<QMouseEvent *>(evento)->modifiers();
  if (objeto == FView->viewport() && (evento->type() == QEvent::Resize || evento->type() == QEvent::LayoutRequest))
    SincronizarAlturas();
  if (objeto == FView->viewport() && evento->type() == QEvent::Resize)
    if (auto *r = static_cast<QResizeEvent *>(evento); r->size().width() != r->oldSize().width())
      AjustarColunas(FFixa, FView);
  return QWidget::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- view options

int TnDBGrid::PrimeiraColunaMostrada() const {
  for (int c = 0; c < ColunaCount(); ++c)
    if (!FV->Ocultas.contains(chaveCampo(FModelo->Campos[c]->FieldName())))
      return c;
  // When every column is hidden, column 0 is returned.
  return 0;
}

QList<int> TnDBGrid::PosicoesFiltradas() const {
  if (FV->Ativa())
    return FV->Filtradas;
  // Without the view, positions run from 0 to n-1 in dataset order; the footer sums do not depend
  // on the order.
  QList<int> saida;
  const int n = FModelo->Registros();
  saida.reserve(n);
  for (int i = 0; i < n; ++i)
    saida.append(i);
  return saida;
}

// Runs inside Recarregar's model reset in three steps: filter the rows, sort them and build their
// group paths, then flatten them into Itens, cutting pages when a page size is set.
void TnDBGrid::ConstruirVisao() {
  FV->Itens.clear();
  FV->Filtradas.clear();
  FV->Paginas = 1;
  // With no view, or an inactive dataset, Itens stays empty and the direct mapping applies.
  if (!FV->Ativa() || !FDataSet || !FDataSet->Active()) {
    FV->Pagina = 0;
    return;
  }
  TnNomesLookup &nomes = FModelo->Nomes;
  QList<QPair<TnField *, QString>> filtros;
  // Filters naming fields the dataset lacks are ignored.
  for (auto it = FV->Filtros.cbegin(); it != FV->Filtros.cend(); ++it)
    if (TnField *f = FDataSet->FindField(it.key()))
      filtros.append({f, it.value()});
  const int n = FDataSet->RecordCount();
  for (int l = 0; l < n; ++l) {
    // The scan follows grid order, so with descending order Filtradas holds the positions
    // reversed.
    const int posicao = FDecrescente ? n - 1 - l : l;
    bool aceita = true;
    // Every filter must match for a row to stay.
    for (const auto &f : filtros)
      if (!atendeFiltro(FDataSet, f.first, posicao, f.second, nomes)) {
        aceita = false;
        break;
      }
    if (aceita)
      FV->Filtradas.append(posicao);
  }

  // Groups: the rows in the order of the group values (texts without case
  // first, then with it, so that "ALFA" and "Alfa" are neighbour groups),
  // the grid's order kept within a group.
  QList<TnField *> grupos;
  for (const QString &g : FV->Grupos)
    if (TnField *f = FDataSet->FindField(g))
      grupos.append(f);
  QList<int> ordem = FV->Filtradas;
  if (!grupos.isEmpty())
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
      for (TnField *f : grupos) {
        const QVariant va = FDataSet->ValorNaLinha(a, f), vb = FDataSet->ValorNaLinha(b, f);
        int c = nCompararValores(va, vb, true);
        if (c == 0)
          c = nCompararValores(va, vb, false);
        if (c != 0)
          return c < 0;
      }
      return false;
    });
  QList<QStringList> chaves;
  QHash<QString, int> contagem;
  chaves.reserve(ordem.size());
  for (int posicao : ordem) {
    QStringList k;
    QString caminho;
    for (TnField *f : grupos) {
      const QVariant v = FDataSet->ValorNaLinha(posicao, f);
      // Each level's key extends the previous one with a separator and the value. A null value
      // gets its own marker, so it groups apart from the texts.
      caminho += QLatin1Char('\x1f') + (v.isNull() || !v.isValid() ? QStringLiteral("\x01") : v.toString());
      k.append(caminho);
      // The count is kept per path over all filtered rows, so a heading counts rows on other pages
      // as well.
      ++contagem[caminho];
    }
    chaves.append(k);
  }

  // Every row shown when no page is chosen: group rows, and the rows of the
  // groups not collapsed.
  QList<TnItemVisao> visiveis;
  QStringList anterior;
  for (int i = 0; i < ordem.size(); ++i) {
    const QStringList &k = chaves[i];
    int nivel = 0;
    // nivel is the number of leading levels shared with the previous row, and group rows are
    // emitted only from there down. Example: previous [SP, SP/Santos] and current [SP,
    // SP/Campinas] give nivel 1, so only the Campinas heading is added.
    while (nivel < k.size() && nivel < anterior.size() && k[nivel] == anterior[nivel])
      ++nivel;
    auto recolhidoAte = [&](int ate) {
      for (int j = 0; j < ate; ++j)
        if (FV->Recolhidos.contains(k[j]))
          return true;
      return false;
    };
    for (int g = nivel; g < k.size(); ++g) {
      // A collapsed ancestor hides deeper headings and the rows under it. The collapsed heading
      // itself still shows, since only levels above g are checked.
      if (recolhidoAte(g))
        break;
      TnItemVisao item;
      item.Nivel = g;
      item.Chave = k[g];
      item.Contagem = contagem.value(k[g]);
      const QString valor = nomes.Texto(grupos[g], ordem[i]);
      item.Texto = QStringLiteral("%1: %2 (%3)")
                       .arg(grupos[g]->DisplayLabel(), valor.isEmpty() ? QStringLiteral("(vazio)") : valor)
                       .arg(item.Contagem);
      visiveis.append(item);
    }
    if (!recolhidoAte(int(k.size()))) {
      TnItemVisao item;
      item.Posicao = ordem[i];
      item.Nivel = int(k.size());
      visiveis.append(item);
    }
    anterior = k;
  }

  const int tamanho = FV->TamanhoPagina;
  if (tamanho <= 0) {
    FV->Itens = visiveis;
    FV->Pagina = 0;
    return;
  }
  // Pages of `tamanho` data rows; a group row goes with the page of the row
  // that follows it, and a page that begins inside a group repeats the rows
  // of its groups.
  int dados = 0;
  for (const TnItemVisao &i : visiveis)
    dados += i.Posicao >= 0 ? 1 : 0;
  // Pages are a ceiling of data rows over the page size: 25 rows at 10 per page give 3 pages. The
  // current page is clamped when a filter leaves fewer.
  FV->Paginas = qMax(1, (dados + tamanho - 1) / tamanho);
  FV->Pagina = qBound(0, FV->Pagina, FV->Paginas - 1);
  QList<TnItemVisao> pilha;
  int vistos = 0;
  for (const TnItemVisao &item : visiveis) {
    // An item's page is the number of data rows before it divided by the size. A heading therefore
    // joins the page of the data row that follows it; trailing headings are clamped to the last
    // page.
    const int pagina = qMin(vistos / tamanho, FV->Paginas - 1);
    int ancestrais = int(pilha.size());
    if (item.Posicao < 0) {
      // pilha holds the chain of open headings: a heading of level N cuts the chain to N entries
      // and then pushes itself.
      pilha.resize(item.Nivel);
      ancestrais = item.Nivel;
      pilha.append(item);
    } else {
      ++vistos;
    }
    if (pagina != FV->Pagina)
      continue;
    // The first item kept on the chosen page is preceded by its ancestor headings, so a page that
    // starts inside a group repeats its headings.
    if (FV->Itens.isEmpty())
      for (int j = 0; j < ancestrais; ++j)
        FV->Itens.append(pilha[j]);
    FV->Itens.append(item);
  }
}

// Like Atualizar, but keeps the lookup cache. It selects the dataset's current row when that row
// is in the view, and announces the change with VisaoAlterada.
void TnDBGrid::AplicarVisao() {
  if (FLinhaDetalhe >= 0)
    RecolherDetalhe();
  FModelo->Recarregar();
  AplicarColunas();
  if (FDataSet && FDataSet->Active() && FDataSet->RecNo() >= 0) {
    const int l = LinhaDaPosicao(FDataSet->RecNo());
    if (l >= 0 && ColunaCount() > 0)
      FView->selectionModel()->setCurrentIndex(FModelo->index(l, qMin(FFrozen, ColunaCount() - 1)),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  AjustarRodape();
  emit VisaoAlterada();
}

void TnDBGrid::AplicarSpans() {
  FFixa->clearSpans();
  FView->clearSpans();
  if (!FV->Ativa() || FV->Grupos.isEmpty())
    return;
  const int n = ColunaCount();
  const int fixas = qBound(0, FFrozen, n);
  // Each group row spans the visible columns of each view, starting at the first unhidden one, so
  // that the group text stretches across the row.
  for (QTableView *v : {FFixa, FView}) {
    const int ultima = v == FFixa ? fixas - 1 : n - 1;
    int primeira = v == FFixa ? 0 : fixas;
    while (primeira <= ultima && v->isColumnHidden(primeira))
      ++primeira;
    if (ultima <= primeira)
      continue;
    for (int l = 0; l < FV->Itens.size(); ++l)
      if (FV->Itens[l].Posicao < 0)
        v->setSpan(FModelo->ViewDaLinha(l), primeira, 1, ultima - primeira + 1);
  }
}

// Filter

bool TnDBGrid::PermiteFiltro() const { return FV->Filtro; }

void TnDBGrid::SetPermiteFiltro(bool valor) {
  FV->Filtro = valor;
  // Turning the filter off discards every filter text. The editors are then recreated, and
  // geometriesChanged makes the views lay out the header's new height.
  if (!valor)
    FV->Filtros.clear();
  for (QTableView *v : {FFixa, FView})
    if (auto *c = dynamic_cast<TnCabecalhoGrid *>(v->horizontalHeader())) {
      c->Recriar();
      emit c->geometriesChanged();
    }
  AplicarVisao();
}

QString TnDBGrid::Filtro(const QString &campo) const { return FV->Filtros.value(chaveCampo(campo)); }

// Copies the filter map into the editors of both headers, touching only the editors whose text
// differs, so that typing in one view shows up in the other.
void TnDBGrid::SincronizarFiltros() {
  for (QTableView *v : {FFixa, FView})
    if (auto *cab = dynamic_cast<TnCabecalhoGrid *>(v->horizontalHeader()))
      for (int c = 0; c < cab->Editores.size(); ++c)
        if (TnField *f = CampoDaColuna(c); f && cab->Editores[c]->text() != Filtro(f->FieldName()))
          cab->Editores[c]->setText(Filtro(f->FieldName()));
}

void TnDBGrid::SetFiltro(const QString &campo, const QString &texto) {
  if (texto.trimmed().isEmpty())
    FV->Filtros.remove(chaveCampo(campo));
  else
    FV->Filtros.insert(chaveCampo(campo), texto);
  // The change applies at once: page 0, and any pending debounced rebuild is cancelled.
  FV->Pagina = 0;
  FV->Digitacao->stop();
  SincronizarFiltros();
  AplicarVisao();
}

void TnDBGrid::LimparFiltros() {
  FV->Filtros.clear();
  FV->Pagina = 0;
  FV->Digitacao->stop();
  SincronizarFiltros();
  AplicarVisao();
}

// From an editor, the map is updated now, while the rebuild waits for the typing timer.
void TnDBGrid::FiltroDigitado(int coluna, const QString &texto) {
  TnField *f = CampoDaColuna(coluna);
  if (!f)
    return;
  if (texto.trimmed().isEmpty())
    FV->Filtros.remove(chaveCampo(f->FieldName()));
  else
    FV->Filtros.insert(chaveCampo(f->FieldName()), texto);
  FV->Pagina = 0;
  SincronizarFiltros();
  FV->Digitacao->start();
}

// Groups

bool TnDBGrid::PermiteAgrupar() const { return FV->Agrupar; }

void TnDBGrid::SetPermiteAgrupar(bool valor) {
  FV->Agrupar = valor;
  if (!valor && !FV->Grupos.isEmpty())
    SetAgrupamento({});
}

QStringList TnDBGrid::Agrupamento() const { return FV->Grupos; }

void TnDBGrid::SetAgrupamento(const QStringList &campos) {
  QStringList grupos;
  // Duplicate and unknown fields are dropped, and names take the dataset's spelling (trimmed when
  // there is no dataset). Collapsed states are cleared because every path changes.
  for (const QString &c : campos)
    if (!grupos.contains(c, Qt::CaseInsensitive) && (!FDataSet || FDataSet->FindField(c)))
      grupos.append(FDataSet ? FDataSet->FindField(c)->FieldName() : c.trimmed());
  FV->Grupos = grupos;
  FV->Recolhidos.clear();
  AplicarVisao();
}

void TnDBGrid::AgruparPor(const QString &campo) {
  if (!FV->Grupos.contains(campo, Qt::CaseInsensitive))
    SetAgrupamento(FV->Grupos + QStringList{campo});
}

void TnDBGrid::Desagrupar(const QString &campo) {
  QStringList grupos = FV->Grupos;
  grupos.removeIf([&](const QString &g) { return g.compare(campo, Qt::CaseInsensitive) == 0; });
  SetAgrupamento(grupos);
}

bool TnDBGrid::EhLinhaGrupo(int linha) const { return FModelo->Grupo(linha) != nullptr; }

int TnDBGrid::ContagemGrupo(int linha) const {
  const TnItemVisao *g = FModelo->Grupo(linha);
  return g ? g->Contagem : -1;
}

QString TnDBGrid::TextoGrupo(int linha) const {
  const TnItemVisao *g = FModelo->Grupo(linha);
  return g ? g->Texto : QString();
}

bool TnDBGrid::GrupoExpandido(int linha) const {
  const TnItemVisao *g = FModelo->Grupo(linha);
  return g && !FV->Recolhidos.contains(g->Chave);
}

void TnDBGrid::SetGrupoExpandido(int linha, bool expandido) {
  const TnItemVisao *g = FModelo->Grupo(linha);
  if (!g || GrupoExpandido(linha) == expandido)
    return;
  if (expandido)
    FV->Recolhidos.remove(g->Chave);
  else
    FV->Recolhidos.insert(g->Chave);
  // The key is copied because the rebuild replaces Itens and g would no longer point into it.
  const QString chave = g->Chave;
  AplicarVisao();
  // The group row stays the current one.
  for (int l = 0; l < FV->Itens.size(); ++l)
    if (FV->Itens[l].Posicao < 0 && FV->Itens[l].Chave == chave) {
      SetLinhaAtual(l);
      break;
    }
}

bool TnDBGrid::AlternarGrupo(int linha) {
  // Returns false for data rows, so callers fall through to their own handling.
  if (!EhLinhaGrupo(linha))
    return false;
  SetGrupoExpandido(linha, !GrupoExpandido(linha));
  return true;
}

// Pages

int TnDBGrid::TamanhoPagina() const { return FV->TamanhoPagina; }

void TnDBGrid::SetTamanhoPagina(int tamanho) {
  // A negative size becomes 0, which turns paging off.
  FV->TamanhoPagina = qMax(0, tamanho);
  FV->Pagina = 0;
  AplicarVisao();
}

int TnDBGrid::Pagina() const { return FV->Pagina; }

// Without paging there is always exactly one page.
int TnDBGrid::PaginaCount() const { return FV->TamanhoPagina > 0 ? FV->Paginas : 1; }

void TnDBGrid::SetPagina(int pagina) {
  pagina = qBound(0, pagina, PaginaCount() - 1);
  // Choosing the current page again skips the rebuild.
  if (pagina == FV->Pagina)
    return;
  FV->Pagina = pagina;
  AplicarVisao();
}

int TnDBGrid::RegistrosFiltrados() const { return int(PosicoesFiltradas().size()); }

void TnDBGrid::AtualizarPaginador() {
  FV->Paginador->setVisible(FV->TamanhoPagina > 0);
  if (FV->TamanhoPagina <= 0)
    return;
  const int registros = RegistrosFiltrados();
  FV->TextoPagina->setText(QStringLiteral("Página %1 de %2 (%3 %4)")
                               .arg(Pagina() + 1)
                               .arg(PaginaCount())
                               .arg(registros)
                               .arg(registros == 1 ? QStringLiteral("registro") : QStringLiteral("registros")));
  // The backward buttons are disabled on the first page, the forward ones on the last.
  const bool primeira = Pagina() == 0, ultima = Pagina() >= PaginaCount() - 1;
  for (const char *nome : {"PaginaPrimeira", "PaginaAnterior"})
    FV->Paginador->findChild<QToolButton *>(QLatin1String(nome))->setEnabled(!primeira);
  for (const char *nome : {"PaginaProxima", "PaginaUltima"})
    FV->Paginador->findChild<QToolButton *>(QLatin1String(nome))->setEnabled(!ultima);
}

// Columns

bool TnDBGrid::PermiteOcultarColunas() const { return FV->Ocultar; }

void TnDBGrid::SetPermiteOcultarColunas(bool valor) {
  FV->Ocultar = valor;
  // Disabling column hiding shows every hidden column again.
  if (!valor && !FV->Ocultas.isEmpty()) {
    FV->Ocultas.clear();
    AplicarVisao();
  }
}

bool TnDBGrid::ColunaOculta(const QString &campo) const { return FV->Ocultas.contains(chaveCampo(campo)); }

void TnDBGrid::SetColunaOculta(const QString &campo, bool oculta) {
  const QString chave = chaveCampo(campo);
  // Changes to the same state, and fields with no column, are ignored.
  if (oculta == FV->Ocultas.contains(chave) || ColunaDoCampo(campo) < 0)
    return;
  if (oculta)
    FV->Ocultas.insert(chave);
  else
    FV->Ocultas.remove(chave);
  AplicarVisao();
}

QMenu *TnDBGrid::CriarMenuCabecalho(int coluna, QWidget *parent) {
  // No menu exists when neither grouping nor hiding is enabled.
  if (!FV->Agrupar && !FV->Ocultar)
    return nullptr;
  TnField *campo = CampoDaColuna(coluna);
  auto *menu = new QMenu(parent);
  menu->setObjectName(QStringLiteral("MenuCabecalho"));
  if (FV->Agrupar && campo) {
    const QString nome = campo->FieldName();
    if (FV->Grupos.contains(nome, Qt::CaseInsensitive))
      connect(menu->addAction(QStringLiteral("Desagrupar \"%1\"").arg(campo->DisplayLabel())), &QAction::triggered, this,
              [this, nome] { Desagrupar(nome); });
    else
      connect(menu->addAction(QStringLiteral("Agrupar por \"%1\"").arg(campo->DisplayLabel())), &QAction::triggered,
              this, [this, nome] { AgruparPor(nome); });
    if (!FV->Grupos.isEmpty())
      connect(menu->addAction(QStringLiteral("Remover agrupamento")), &QAction::triggered, this,
              [this] { SetAgrupamento({}); });
  }
  if (FV->Ocultar) {
    if (!menu->isEmpty())
      menu->addSeparator();
    int mostradas = 0;
    for (int c = 0; c < ColunaCount(); ++c)
      mostradas += ColunaOculta(CampoDaColuna(c)->FieldName()) ? 0 : 1;
    // Hiding is offered only while more than one column shows, so at least one always remains.
    if (campo && !ColunaOculta(campo->FieldName()) && mostradas > 1) {
      const QString nome = campo->FieldName();
      connect(menu->addAction(QStringLiteral("Ocultar coluna \"%1\"").arg(campo->DisplayLabel())), &QAction::triggered,
              this, [this, nome] { SetColunaOculta(nome, true); });
    }
    QMenu *colunas = menu->addMenu(QStringLiteral("Colunas"));
    colunas->setObjectName(QStringLiteral("MenuColunas"));
    for (int c = 0; c < ColunaCount(); ++c) {
      TnField *f = CampoDaColuna(c);
      const QString nome = f->FieldName();
      QAction *a = colunas->addAction(f->DisplayLabel());
      a->setCheckable(true);
      a->setChecked(!ColunaOculta(nome));
      // The last column shown stays.
      a->setEnabled(!(a->isChecked() && mostradas <= 1));
      connect(a, &QAction::toggled, this, [this, nome](bool marcada) { SetColunaOculta(nome, !marcada); });
    }
  }
  return menu;
}
