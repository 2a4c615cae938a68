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
#include <QItemSelectionModel>
#include <QMouseEvent>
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
  fixa->horizontalHeader()->setDefaultAlignment(view->horizontalHeader()->defaultAlignment());
  fixa->horizontalHeader()->setMinimumHeight(view->horizontalHeader()->minimumHeight());
}
} // namespace

// ---------------------------------------------------------------- model

// The rows of the dataset as the grid shows them, plus one empty row under
// the row whose detail panel is open (the panel is drawn over it).
class TnModeloGrid : public QAbstractTableModel {
public:
  explicit TnModeloGrid(TnDBGrid *grid) : QAbstractTableModel(grid), G(grid) {}

  TnDBGrid *G;
  QList<TnField *> Campos;
  mutable TnNomesLookup Nomes;

  void Recarregar() {
    beginResetModel();
    Campos.clear();
    if (G->FDataSet)
      for (int i = 0; i < G->FDataSet->FieldCount(); ++i)
        if (G->FDataSet->Fields(i)->Visible())
          Campos.append(G->FDataSet->Fields(i));
    endResetModel();
  }
  int Linhas() const { return G->FDataSet && G->FDataSet->Active() ? G->FDataSet->RecordCount() : 0; }
  // Grid row of a view row (-1: the detail row).
  int LinhaDaView(int v) const {
    const int d = G->FLinhaDetalhe;
    if (d >= 0 && v == d + 1)
      return -1;
    return d >= 0 && v > d + 1 ? v - 1 : v;
  }
  int ViewDaLinha(int l) const { return G->FLinhaDetalhe >= 0 && l > G->FLinhaDetalhe ? l + 1 : l; }
  void InserirDetalhe(int linha) {
    beginInsertRows(QModelIndex(), linha + 1, linha + 1);
    G->FLinhaDetalhe = linha;
    endInsertRows();
  }
  void RemoverDetalhe() {
    const int d = G->FLinhaDetalhe;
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
    TnField *campo = Campos[indice.column()];
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return Nomes.Texto(campo, G->PosicaoDaLinha(l));
    case Qt::EditRole:
      return G->FDataSet->TextoNaLinha(G->PosicaoDaLinha(l), campo);
    case Qt::TextAlignmentRole:
      return nTipoNumerico(campo->Tipo()) && !TnNomesLookup::TemNome(campo) &&
                     !(campo->DefinicaoSeHouver() && !campo->DefinicaoSeHouver()->ListaValores.isEmpty())
                 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                 : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole: {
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
    if (papel != Qt::DisplayRole)
      return QVariant();
    if (o == Qt::Horizontal)
      return secao < Campos.size() ? Campos[secao]->DisplayLabel() : QVariant();
    const int l = LinhaDaView(secao);
    if (l < 0)
      return QString();
    if (G->FDetalhe)
      return l == G->FLinhaDetalhe ? QStringLiteral("−") : QStringLiteral("+");
    return QString();
  }

  Qt::ItemFlags flags(const QModelIndex &indice) const override {
    if (!indice.isValid() || LinhaDaView(indice.row()) < 0)
      return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!G->FReadOnly && !Campos[indice.column()]->ReadOnly())
      f |= Qt::ItemIsEditable;
    return f;
  }

  bool setData(const QModelIndex &indice, const QVariant &valor, int papel) override {
    if (papel != Qt::EditRole)
      return false;
    const int l = LinhaDaView(indice.row());
    return l >= 0 && G->GravarCelula(l, indice.column(), valor.toString());
  }
};

// ---------------------------------------------------------------- footer

class TnRodapeGrid : public QWidget {
public:
  explicit TnRodapeGrid(TnDBGrid *grid) : QWidget(grid), G(grid) {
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
    for (int c = 0; c < G->ColunaCount(); ++c) {
      const QString texto = G->TextoRodape(G->CampoDaColuna(c)->FieldName());
      if (texto.isEmpty())
        continue;
      QTableView *v = c < G->FFrozen ? G->FFixa : G->FView;
      if (v->isColumnHidden(c) || !v->isVisible())
        continue;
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
  if (!Grid || !Grid->DataSet())
    return QVariant();
  TnField *f = Grid->DataSet()->FindField(campo);
  return Grid->DataSet()->ValorNaLinha(Grid->PosicaoDaLinha(Linha), f);
}

bool TnCelulaGrid::Nulo(const QString &campo) const {
  QVariant v = Valor(campo);
  return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// ---------------------------------------------------------------- grid

TnDBGrid::TnDBGrid(QWidget *parent) : QWidget(parent) {
  FModelo = new TnModeloGrid(this);
  FFixa = new QTableView(this);
  FView = new QTableView(this);
  for (QTableView *v : {FFixa, FView}) {
    v->setModel(FModelo);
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
  FFixa->setSelectionModel(FView->selectionModel());
  FFixa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FFixa->setFrameShape(QFrame::NoFrame);
  FFixa->hide();
  connect(FView->verticalScrollBar(), &QScrollBar::valueChanged, FFixa->verticalScrollBar(), &QScrollBar::setValue);
  connect(FFixa->verticalScrollBar(), &QScrollBar::valueChanged, FView->verticalScrollBar(), &QScrollBar::setValue);
  connect(FView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { SincronizarAlturas(); });
  connect(FView->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { AjustarRodape(); });
  connect(FView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit SelecaoAlterada(); });
  connect(FView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex &atual) {
            const int l = FModelo->LinhaDaView(atual.row());
            if (!atual.isValid() || l < 0)
              return;
            if (FDataSet) {
              try {
                FDataSet->SetRecNo(PosicaoDaLinha(l));
              } catch (const EnErro &e) {
                nShowMessage(e.Mensagem());
              }
            }
            emit LinhaAtualAlterada(l);
          });
  FView->viewport()->installEventFilter(this);

  FRodape = new TnRodapeGrid(this);
  FRodape->hide();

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

void TnDBGrid::SetDataSet(TnDataSet *dataSet) {
  FDataSet = dataSet;
  FOrdem.clear();
  FDecrescente = false;
  if (FDataSet && !FDataSet->IndexFieldNames().isEmpty())
    FOrdem = FDataSet->IndexFieldNames().split(QLatin1Char(';'), Qt::SkipEmptyParts);
  Atualizar();
}

void TnDBGrid::Atualizar() {
  if (FLinhaDetalhe >= 0)
    RecolherDetalhe();
  FModelo->Nomes.Limpar();
  FModelo->Recarregar();
  AplicarColunas();
  if (FDataSet && FDataSet->Active() && FDataSet->RecNo() >= 0) {
    const int l = LinhaDaPosicao(FDataSet->RecNo());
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

void TnDBGrid::AplicarColunas() {
  const int n = ColunaCount();
  const int fixas = qBound(0, FFrozen, n);
  for (int c = 0; c < n; ++c) {
    FFixa->setColumnHidden(c, c >= fixas);
    FView->setColumnHidden(c, c < fixas);
    TnField *f = FModelo->Campos[c];
    const int chars = qBound(4, qMax(f->DisplayWidth(), int(f->DisplayLabel().size())), 40);
    const int largura = FView->fontMetrics().averageCharWidth() * chars + 16;
    FFixa->setColumnWidth(c, largura);
    FView->setColumnWidth(c, largura);
  }
  AjustarColunas(FFixa, FView);
  FFixa->setVisible(fixas > 0);
  FFixa->verticalHeader()->setVisible(fixas > 0);
  FView->verticalHeader()->setVisible(fixas == 0);
  if (fixas > 0) {
    int largura = FFixa->verticalHeader()->sizeHint().width() + 2;
    for (int c = 0; c < fixas; ++c)
      largura += FFixa->columnWidth(c);
    FFixa->setFixedWidth(largura);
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
  SincronizarAlturas();
}

QString TnDBGrid::Ordem() const { return FOrdem.join(QLatin1Char(';')); }

void TnDBGrid::CliqueTitulo(int coluna) {
  OrdenarPor(coluna, (FModificadores | QApplication::keyboardModifiers()) & Qt::ControlModifier);
  FModificadores = {};
}

void TnDBGrid::OrdenarPor(int coluna, bool adicionar) {
  TnField *campo = CampoDaColuna(coluna);
  if (!campo || !FDataSet)
    return;
  const QString nome = campo->FieldName();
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
  FDataSet->SetIndexFieldNames(FOrdem.join(QLatin1Char(';')));
  FModelo->Recarregar();
  AplicarColunas();
  AjustarRodape();
  emit OrdemAlterada();
}

int TnDBGrid::RowCount() const { return FModelo->Linhas(); }

int TnDBGrid::PosicaoDaLinha(int linha) const {
  const int n = FModelo->Linhas();
  if (linha < 0 || linha >= n)
    return -1;
  return FDecrescente ? n - 1 - linha : linha;
}

int TnDBGrid::LinhaDaPosicao(int posicao) const { return PosicaoDaLinha(posicao); }

QString TnDBGrid::Texto(int linha, int coluna) const {
  return FModelo->data(FModelo->index(FModelo->ViewDaLinha(linha), coluna), Qt::DisplayRole).toString();
}

int TnDBGrid::LinhaAtual() const {
  const QModelIndex i = FView->selectionModel()->currentIndex();
  return i.isValid() ? FModelo->LinhaDaView(i.row()) : -1;
}

void TnDBGrid::SetLinhaAtual(int linha) {
  if (linha < 0 || linha >= RowCount())
    return;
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
  if (!adicionar || !FSelecaoMultipla)
    flags |= QItemSelectionModel::Clear;
  FView->selectionModel()->select(sel, flags);
}

void TnDBGrid::LimparSelecao() { FView->selectionModel()->clearSelection(); }

QList<int> TnDBGrid::LinhasSelecionadas() const {
  QList<int> saida;
  for (const QModelIndex &i : FView->selectionModel()->selectedRows()) {
    const int l = FModelo->LinhaDaView(i.row());
    if (l >= 0)
      saida.append(l);
  }
  std::sort(saida.begin(), saida.end());
  return saida;
}

QList<int> TnDBGrid::PosicoesSelecionadas() const {
  QList<int> saida;
  for (int l : LinhasSelecionadas())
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
  if (FCorAlternada.isValid() && linha % 2 == 1)
    estilo.Fundo = FCorAlternada;
  if (OnDesenharCelula && linha >= 0 && linha < RowCount()) {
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
  if (!FDataSet || !FCamposSoma.contains(nome, Qt::CaseInsensitive))
    return QString();
  TnField *campo = FDataSet->FindField(nome);
  if (!campo || !nTipoNumerico(campo->Tipo()))
    return QString();
  const int n = FModelo->Linhas();
  // Without a display format, the sum is grouped with the field's decimals.
  const int escala = campo->Tipo() == TnTipoCampo::Float && campo->Scale() == 0 ? 2 : campo->Scale();
  const QString mascara = campo->DisplayFormat().isEmpty()
                              ? QStringLiteral("#,##0") + (escala > 0 ? QStringLiteral(".") + QString(escala, QLatin1Char('0')) : QString())
                              : campo->DisplayFormat();
  if (campo->Tipo() == TnTipoCampo::Float) {
    double soma = 0;
    for (int i = 0; i < n; ++i)
      soma += FDataSet->ValorNaLinha(i, campo).toDouble();
    return FormatFloat(mascara, soma);
  }
  TnBCD soma;
  for (int i = 0; i < n; ++i) {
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
  auto *cds = dynamic_cast<TnClientDataSet *>(FDataSet);
  try {
    FDataSet->SetRecNo(PosicaoDaLinha(linha));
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
  FAlturaDetalhe = qMax(40, altura);
  if (valor && !FPainelDetalhe) {
    FPainelDetalhe = new QWidget(FView->viewport());
    FPainelDetalhe->setAutoFillBackground(true);
    auto *l = new QVBoxLayout(FPainelDetalhe);
    l->setContentsMargins(24, 2, 2, 2);
    FGridDetalhe = new TnDBGrid(FPainelDetalhe);
    l->addWidget(FGridDetalhe);
    FPainelDetalhe->hide();
  }
  emit FModelo->headerDataChanged(Qt::Vertical, 0, qMax(0, FModelo->rowCount(QModelIndex()) - 1));
}

void TnDBGrid::ExpandirDetalhe(int linha) {
  if (!FDetalhe || linha < 0 || linha >= RowCount() || linha == FLinhaDetalhe)
    return;
  if (FLinhaDetalhe >= 0)
    RecolherDetalhe();
  FModelo->InserirDetalhe(linha);
  FView->setRowHeight(linha + 1, FAlturaDetalhe);
  FFixa->setRowHeight(linha + 1, FAlturaDetalhe);
  emit FModelo->headerDataChanged(Qt::Vertical, linha, linha);
  FPainelDetalhe->show();
  SincronizarAlturas();
  if (OnDetalheExibido)
    OnDetalheExibido(this, linha, FGridDetalhe);
  FGridDetalhe->Atualizar();
}

void TnDBGrid::RecolherDetalhe() {
  const int linha = FLinhaDetalhe;
  if (linha < 0)
    return;
  FPainelDetalhe->hide();
  FModelo->RemoverDetalhe();
  emit FModelo->headerDataChanged(Qt::Vertical, linha, linha);
  if (OnDetalheOculto)
    OnDetalheOculto(this, linha, FGridDetalhe);
}

void TnDBGrid::SincronizarAlturas() {
  if (!FPainelDetalhe || FLinhaDetalhe < 0)
    return;
  const int v = FLinhaDetalhe + 1;
  FPainelDetalhe->setGeometry(0, FView->rowViewportPosition(v), FView->viewport()->width(), FView->rowHeight(v));
}

bool TnDBGrid::eventFilter(QObject *objeto, QEvent *evento) {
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
