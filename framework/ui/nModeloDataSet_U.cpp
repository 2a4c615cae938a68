/*
 * Adapts a TnDataSet to Qt's table model and sizes a table view's columns to their contents. The
 * model keeps a list of visible field columns and a row count, and only Recarregar refreshes them.
 * Recarregar does a full reset when the columns change, and row inserts or removals otherwise.
 * data asks the OnDados hook first, then reads text through the lookup name cache or the dataset.
 * nAjustarColunasGrid measures the titles and the first rows of each visible column and splits the
 * viewport width among them; an event filter on the viewport runs it again when the width changes.
 */
#include "nModeloDataSet_U.h"
#include "nDataSet_U.h"
#include "nFieldDefinicao_U.h"
#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace {
// Caps how many rows are measured per column, so sizing a large dataset stays cheap; rows past
// this never widen a column.
constexpr int kLinhasMedidas = 200;
} // namespace

void nAjustarColunasGrid(QTableView *grid) {
  const QAbstractItemModel *m = grid->model();
  if (!m)
    return;
  QHeaderView *cabecalho = grid->horizontalHeader();
  const QFontMetrics fm = grid->fontMetrics();
  QFont negrito = cabecalho->font();
  negrito.setBold(true); // styles may draw titles bold: measured as such
  const QFontMetrics fmTitulo(negrito);
  // Cell padding is twice the style's focus-frame margin plus 12 pixels.
  const int folga = 2 * grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 12;
  const int folgaTitulo = folga + 8; // room for the sort arrow
  const int linhas = std::min(m->rowCount(), kLinhasMedidas);
  struct Coluna {
    int Indice, Natural, Minima;
    bool Texto;
    QString Titulo;
    int Inteira; // with the title on one line
  };
  QList<Coluna> colunas;
  int natural = 0, minima = 0, inteira = 0;
  for (int c = 0; c < m->columnCount(); ++c) {
    if (grid->isColumnHidden(c))
      continue;
    const QString titulo = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    int palavra = 0;
    for (const QString &p : titulo.split(u' ', Qt::SkipEmptyParts))
      palavra = std::max(palavra, fmTitulo.horizontalAdvance(p));
    // The content width starts at four zero digits, so a column of empty or short values keeps a
    // usable width.
    int conteudo = fm.horizontalAdvance(QStringLiteral("0000"));
    // With no rows the column counts as text, so it still gets a share of spare width.
    bool texto = linhas == 0;
    for (int l = 0; l < linhas; ++l) {
      const QModelIndex i = m->index(l, c);
      conteudo = std::max(conteudo, fm.horizontalAdvance(m->data(i, Qt::DisplayRole).toString()));
      if (l == 0) {
        const QVariant a = m->data(i, Qt::TextAlignmentRole);
        // The alignment may come back as a plain int or as a Qt::Alignment. Only row 0 decides the
        // kind: anything not right-aligned is text.
        const int alinhamento = a.typeId() == QMetaType::Int ? a.toInt() : int(a.value<Qt::Alignment>());
        texto = !(alinhamento & Qt::AlignRight);
      }
    }
    // Titles wrap between words: a column is never narrower than the
    // longest word of its title, nor a text column than a dozen characters.
    Coluna col{c, std::max(conteudo + folga, palavra + folgaTitulo), 0, texto, titulo, 0};
    col.Inteira = std::max(col.Natural, fmTitulo.horizontalAdvance(titulo) + folgaTitulo);
    // Minima is the larger of the title's longest word and the content capped at twelve average
    // characters, but never above Natural.
    col.Minima = std::min(col.Natural, std::max(palavra + folgaTitulo, std::min(conteudo, fm.averageCharWidth() * 12) + folga));
    natural += col.Natural;
    minima += col.Minima;
    inteira += col.Inteira;
    colunas << col;
  }
  const int disponivel = grid->viewport()->width() - 2;
  QList<int> largura;
  // The cases go from roomiest to tightest: titles on one line fit; only wrapped titles fit; not
  // even the minimums fit, so the minimums are used and the total passes the viewport; otherwise a
  // common cap is searched.
  if (inteira <= disponivel) {
    // The spare width goes to the text columns, in proportion to their width.
    int textos = 0;
    for (const Coluna &c : colunas)
      textos += c.Texto ? c.Inteira : 0;
    const int sobra = disponivel - inteira;
    for (const Coluna &c : colunas)
      largura << c.Inteira + (textos > 0 && c.Texto ? static_cast<int>(qint64(sobra) * c.Inteira / textos) : 0);
  } else if (natural <= disponivel) {
    // Titles wrap first: the spare width goes back to them.
    const int sobra = disponivel - natural, falta = inteira - natural;
    // falta is positive here because inteira > disponivel >= natural. Each column gets back a
    // share of the spare width in proportion to what its title loses by wrapping.
    for (const Coluna &c : colunas)
      largura << c.Natural + static_cast<int>(qint64(sobra) * (c.Inteira - c.Natural) / falta);
  } else if (minima >= disponivel) {
    for (const Coluna &c : colunas)
      largura << c.Minima;
  } else {
    // The cap on the widths that fills the viewport.
    int baixo = 0, alto = 0;
    for (const Coluna &c : colunas)
      alto = std::max(alto, c.Natural);
    // soma gives the total when each column is clamped to teto within its own Minima..Natural
    // range; it never decreases as teto grows.
    auto soma = [&](int teto) {
      int s = 0;
      for (const Coluna &c : colunas)
        s += std::max(c.Minima, std::min(c.Natural, teto));
      return s;
    };
    // Binary search for the largest cap whose total still fits. Rounding the midpoint up keeps the
    // loop from stalling when alto is baixo + 1.
    while (baixo < alto) {
      const int meio = (baixo + alto + 1) / 2;
      if (soma(meio) <= disponivel)
        baixo = meio;
      else
        alto = meio - 1;
    }
    for (const Coluna &c : colunas)
      largura << std::max(c.Minima, std::min(c.Natural, baixo));
  }
  // The header is as tall as the title that takes most lines (at most three).
  int linhasTitulo = 1;
  for (int k = 0; k < colunas.size(); ++k) {
    grid->setColumnWidth(colunas[k].Indice, largura[k]);
    // Lays the title out wrapped at the column width less the title padding, to count its lines;
    // max(1, …) keeps the rectangle width positive.
    const QRect r = fmTitulo.boundingRect(QRect(0, 0, std::max(1, largura[k] - folgaTitulo), 1000),
                                          Qt::TextWordWrap, colunas[k].Titulo);
    // Adding half a line spacing before dividing rounds the measured height to the nearest whole
    // number of lines.
    linhasTitulo = std::max(linhasTitulo, std::min(3, (r.height() + fmTitulo.lineSpacing() / 2) / fmTitulo.lineSpacing()));
  }
  cabecalho->setDefaultAlignment(Qt::Alignment(int(cabecalho->defaultAlignment()) | Qt::TextWordWrap));
  // A one-line header gets a minimum of 0, which keeps its natural height.
  cabecalho->setMinimumHeight(linhasTitulo > 1 ? linhasTitulo * fmTitulo.lineSpacing() + 8 : 0);
}

namespace {
// Sizes a grid's columns when its viewport changes width.
class TnAjusteColunas : public QObject {
public:
  explicit TnAjusteColunas(QTableView *grid) : QObject(grid), FGrid(grid) {
    setObjectName(QStringLiteral("nAjusteColunas"));
    grid->viewport()->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *objeto, QEvent *evento) override {
    // FAjustando stops re-entry when setting the widths resizes the viewport again from inside
    // this call.
    if (evento->type() == QEvent::Resize && !FAjustando) {
      const auto *r = static_cast<QResizeEvent *>(evento);
      // Changes of height alone leave the widths as they are.
      if (r->size().width() != r->oldSize().width()) {
        FAjustando = true;
        nAjustarColunasGrid(FGrid);
        FAjustando = false;
      }
    }
    // The event is never consumed; the viewport still handles its resize.
    return QObject::eventFilter(objeto, evento);
  }

private:
  QTableView *FGrid;
  bool FAjustando = false;
};
} // namespace

void nAjustarColunasAoRedimensionar(QTableView *grid) {
  // The object name marks a grid already watched, so repeated calls install one filter only. The
  // filter is a child of the grid and is destroyed with it.
  if (!grid->findChild<QObject *>(QStringLiteral("nAjusteColunas"), Qt::FindDirectChildrenOnly))
    new TnAjusteColunas(grid);
}

TnModeloDataSet::TnModeloDataSet(TnDataSet *dataSet, QObject *parent)
    : QAbstractTableModel(parent), FDataSet(dataSet) {
  Recarregar();
}

void TnModeloDataSet::Recarregar() {
  QList<TnField *> colunas;
  if (FDataSet)
    for (int i = 0; i < FDataSet->FieldCount(); ++i) {
      TnField *f = FDataSet->Fields(i);
      const TnFieldDefinicao *d = f->DefinicaoSeHouver();
      // A field is shown unless it is not Visible or its definition marks it Oculto.
      if (f->Visible() && !(d && d->Oculto))
        colunas << f;
    }
  // An inactive dataset shows no rows but keeps its columns.
  const int linhas = FDataSet && FDataSet->Active() ? FDataSet->RecordCount() : 0;
  // The lists are compared pointer by pointer: same fields in the same order keep the model's
  // structure.
  if (colunas != FColunas) {
    beginResetModel();
    FColunas = colunas;
    FLinhas = linhas;
    endResetModel();
    return;
  }
  // Same columns: rows added or removed at the end, the others repainted,
  // so that the view keeps its column widths and scroll position.
  if (linhas > FLinhas) {
    beginInsertRows(QModelIndex(), FLinhas, linhas - 1);
    FLinhas = linhas;
    endInsertRows();
  } else if (linhas < FLinhas) {
    beginRemoveRows(QModelIndex(), linhas, FLinhas - 1);
    FLinhas = linhas;
    endRemoveRows();
  }
  // Every remaining cell is reported changed, since any row's values may differ after a reload.
  if (FLinhas > 0 && !FColunas.isEmpty())
    emit dataChanged(index(0, 0), index(FLinhas - 1, static_cast<int>(FColunas.size()) - 1));
}

TnField *TnModeloDataSet::CampoDaColuna(int coluna) const {
  return coluna >= 0 && coluna < FColunas.size() ? FColunas[coluna] : nullptr;
}

int TnModeloDataSet::ColunaDoCampo(const QString &nome) const {
  for (int i = 0; i < FColunas.size(); ++i)
    if (FColunas[i]->FieldName().compare(nome, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

int TnModeloDataSet::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : FLinhas; }
int TnModeloDataSet::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FColunas.size());
}

QVariant TnModeloDataSet::data(const QModelIndex &index, int role) const {
  // The row is checked against both counts because the dataset can shrink before Recarregar runs.
  if (!index.isValid() || index.row() >= FLinhas || index.row() >= FDataSet->RecordCount())
    return QVariant();
  TnField *f = FColunas.value(index.column());
  if (!f)
    return QVariant();
  // An invalid variant from OnDados falls through to the roles below, so the hook only answers the
  // roles it overrides.
  if (OnDados) {
    QVariant v = OnDados(index.row(), f, role);
    if (v.isValid())
      return v;
  }
  switch (role) {
  case Qt::DisplayRole:
  case Qt::ToolTipRole:
    // Display and tool tip share the lookup text (code with name). FNomes caches the names it
    // reads, which is why it is mutable in a const method.
    return FNomes.Texto(f, index.row());
  case Qt::EditRole:
    return FDataSet->TextoNaLinha(index.row(), f);
  case Qt::TextAlignmentRole: {
    const bool numero = f->Tipo() == TnTipoCampo::SmallInt || f->Tipo() == TnTipoCampo::Integer ||
                        f->Tipo() == TnTipoCampo::LargeInt || f->Tipo() == TnTipoCampo::FMTBCD ||
                        f->Tipo() == TnTipoCampo::Float;
    const TnFieldDefinicao *d = f->DefinicaoSeHouver();
    // A horizontal alignment set in the field's definition wins; the vertical part is always
    // centred.
    if (d && (d->Alinhamento & Qt::AlignHorizontal_Mask))
      return QVariant::fromValue(Qt::AlignVCenter | (d->Alinhamento & Qt::AlignHorizontal_Mask));
    // A numeric field with a list of values or a lookup name shows as text, so it aligns left.
    const bool texto = (d && !d->ListaValores.isEmpty()) || TnNomesLookup::TemNome(f);
    return QVariant::fromValue(Qt::AlignVCenter | (numero && !texto ? Qt::AlignRight : Qt::AlignLeft));
  }
  default:
    return QVariant();
  }
}

QVariant TnModeloDataSet::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole)
    return QVariant();
  if (orientation == Qt::Vertical)
    return section + 1;
  TnField *f = FColunas.value(section);
  return f ? f->DisplayLabel() : QVariant();
}

Qt::ItemFlags TnModeloDataSet::flags(const QModelIndex &index) const {
  Qt::ItemFlags fl = QAbstractTableModel::flags(index);
  TnField *f = FColunas.value(index.column());
  // A cell is editable only with a write hook, a field that is not ReadOnly and whose kind is
  // fkData.
  if (OnGravarCelula && f && !f->ReadOnly() && f->FieldKind() == fkData)
    fl |= Qt::ItemIsEditable;
  return fl;
}

bool TnModeloDataSet::setData(const QModelIndex &index, const QVariant &value, int role) {
  if (role != Qt::EditRole || !OnGravarCelula)
    return false;
  TnField *f = FColunas.value(index.column());
  if (!f || !OnGravarCelula(index.row(), f, value.toString()))
    return false;
  // The whole row is reported changed, not just the cell, so any other column the write touched is
  // repainted.
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  return true;
}
