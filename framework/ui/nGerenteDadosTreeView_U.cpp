/*
 * Shows the action tree of TnArvoreAcoes in a three-column tree view: the object name, its
 * activity and its form type. Each item carries a raw pointer to its node in column 0, and each
 * node keeps its item in Item; the view, the delegate and SetNoAtual all rely on that link in both
 * directions. CriarControles must run first: it loads the two combo lists, builds the nodes, and
 * makes the view once per manager. Value edits pass through SetarValores, which stores the value
 * on the node and redraws its texts. Changes of the current node reach FOnMudarNo.
 */
#include "nGerenteDadosTreeView_U.h"
#include "nAction_U.h"
#include "nDMImage_U.h"
#include <QComboBox>
#include <QHeaderView>
#include <QLayout>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Only column 0 holds the node pointer; other columns reach it through their column-0 sibling.
constexpr int PapelNo = Qt::UserRole + 1;

// The combo of a value column: only on object nodes, and the form type only
// on two-value nodes.
class TnDelegateValor : public QStyledItemDelegate {
public:
  TnDelegateValor(TnGerenteDadosTreeView *gerente, QObject *pai) : QStyledItemDelegate(pai), FGerente(gerente) {}

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &indice) const override {
    TnNoArvore *no = No(indice);
    // Folders get no editor, and neither does the form-type column on nodes without two values, so
    // these cells cannot be edited.
    if (!no || !no->Dados() || (indice.column() == 2 && !no->Dados()->DoisValores()))
      return nullptr;
    auto *combo = new QComboBox(parent);
    combo->addItems(FGerente->ItensCombo(indice.column()));
    // A choice is the node's value at once.
    connect(combo, &QComboBox::activated, combo, [this, combo] {
      auto *self = const_cast<TnDelegateValor *>(this);
      emit self->commitData(combo);
    });
    return combo;
  }
  void setEditorData(QWidget *editor, const QModelIndex &indice) const override {
    TnNoArvore *no = No(indice);
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!no || !no->Dados() || !combo)
      return;
    const int valor = indice.column() == 1 ? no->Dados()->Atividade() : no->Dados()->TipoForm();
    const int pos = FGerente->CodigosCombo(indice.column()).indexOf(valor);
    // A value not in the list shows the first entry, the blank one that CarregarItens puts first.
    combo->setCurrentIndex(std::max(pos, 0));
  }
  void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &indice) const override {
    TnNoArvore *no = No(indice);
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!no || !no->Dados() || !combo)
      return;
    // The combo position maps back to its code; a position outside the list gives nValorNenhum.
    // The item model is not written: the node holds the value and SetarValores redraws the texts.
    const int valor = FGerente->CodigosCombo(indice.column()).value(combo->currentIndex(), nValorNenhum);
    if (indice.column() == 1)
      FGerente->SetarValores(no, valor, no->Dados()->TipoForm());
    else
      FGerente->SetarValores(no, no->Dados()->Atividade(), valor);
  }

private:
  static TnNoArvore *No(const QModelIndex &indice) {
    return static_cast<TnNoArvore *>(indice.siblingAtColumn(0).data(PapelNo).value<void *>());
  }
  TnGerenteDadosTreeView *FGerente;
};
} // namespace

TnGerenteDadosTreeView::TnGerenteDadosTreeView(QObject *owner) : QObject(owner) {}

TnGerenteDadosTreeView::~TnGerenteDadosTreeView() {
  // The view may outlive the manager on its form: it must not reach the nodes.
  if (FTree) {
    // Emptying the view moves its current item: no handler runs for that.
    FTree->disconnect(this);
    FTree->setItemDelegate(nullptr);
    FTree->clear();
  }
}

void TnGerenteDadosTreeView::CarregarItens() {
  const TnPegarItensCombo *eventos[2] = {&OnPegarAtividades, &OnPegarTiposForm};
  for (int c = 0; c < 2; ++c) {
    // Each list starts with a blank entry coded nValorNenhum. List c serves column c + 1 (0 for
    // activity, 1 for form type).
    FItens[c] = QStringList{QString()};
    FCodigos[c] = QList<int>{nValorNenhum};
    if (!*eventos[c])
      continue;
    QStringList linhas;
    QString separador = QStringLiteral(" - ");
    (*eventos[c])(linhas, separador);
    for (const QString &linha : std::as_const(linhas)) {
      // The handler may change the separator. With " - ", the line "12 - Vendas" gives code 12;
      // with an empty separator the whole line must be a number, e.g. "7".
      const int p = separador.isEmpty() ? -1 : linha.indexOf(separador);
      bool ok = false;
      const int codigo = (p < 0 ? linha : linha.left(p)).trimmed().toInt(&ok);
      if (!ok)
        continue; // a line without a code cannot be chosen
      FItens[c] << linha;
      FCodigos[c] << codigo;
    }
  }
}

QStringList TnGerenteDadosTreeView::ItensCombo(int coluna) const {
  // Only columns 1 and 2 have lists; any other column gets an empty list.
  return coluna == 1 || coluna == 2 ? FItens[coluna - 1] : QStringList();
}

QList<int> TnGerenteDadosTreeView::CodigosCombo(int coluna) const {
  return coluna == 1 || coluna == 2 ? FCodigos[coluna - 1] : QList<int>();
}

QString TnGerenteDadosTreeView::TextoValor(int coluna, int valor) const {
  const int pos = CodigosCombo(coluna).indexOf(valor);
  // Negative values and codes that are not in the list show an empty cell.
  if (valor < 0 || pos < 0)
    return QString();
  return ItensCombo(coluna).value(pos);
}

TnNoArvore *TnGerenteDadosTreeView::NoDoItem(QTreeWidgetItem *item) {
  return item ? static_cast<TnNoArvore *>(item->data(0, PapelNo).value<void *>()) : nullptr;
}

void TnGerenteDadosTreeView::CriarControles(QWidget *form, QObject *) {
  CarregarItens();
  // The old items point to nodes that Construir replaces, so they are cleared first, and the
  // cached current node is dropped.
  if (FTree)
    FTree->clear();
  FNoAtual = nullptr;
  FArvore.Construir(FActionList);
  // Without a form the nodes are still built, and NoAtual then relies on FNoAtual.
  if (!form)
    return;
  if (!FTree) {
    FTree = new QTreeWidget(form);
    FTree->setObjectName(QStringLiteral("nTreeViewObjetos"));
    FTree->setColumnCount(3);
    FTree->setHeaderLabels({QStringLiteral("Objeto"), QStringLiteral("Atividade"), QStringLiteral("Tipo Formulário")});
    FTree->setUniformRowHeights(true);
    // All edit triggers let a single click open the value combo.
    FTree->setEditTriggers(QAbstractItemView::AllEditTriggers);
    FTree->setItemDelegate(new TnDelegateValor(this, FTree));
    FTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    if (!form->layout())
      new QVBoxLayout(form);
    form->layout()->addWidget(FTree);
    // The view is created and connected only once; later calls only refill it.
    connect(FTree, &QTreeWidget::currentItemChanged, this, [this] { MudarNo(); });
  }
  // Items made top down, each list of children added at once.
  std::vector<std::pair<TnNoArvore *, QTreeWidgetItem *>> pilha;
  QList<QTreeWidgetItem *> raizes;
  // An object's item gets its three texts at once, a folder's its folder
  // images before the view shows it (SetarPegar then finds them there).
  const QIcon iconePasta = nDMImage()->Icone(TnArvoreAcoes::nImagemPasta);
  auto criar = [this, &iconePasta](TnNoArvore *no) {
    auto *item = new QTreeWidgetItem(no->Dados() ? QStringList{no->Texto(), TextoValor(1, no->Dados()->Atividade()),
                                                               TextoValor(2, no->Dados()->TipoForm())}
                                                 : QStringList{no->Texto()});
    item->setData(0, PapelNo, QVariant::fromValue(static_cast<void *>(no)));
    if (no->Dados()) {
      item->setFlags(item->flags() | Qt::ItemIsEditable);
    } else {
      no->SetImagens(TnArvoreAcoes::nImagemPasta, TnArvoreAcoes::nImagemPastaAberta);
      item->setIcon(0, iconePasta);
    }
    // The back-link lets MostrarValores, SetarPegar and SetNoAtual find the item from the node.
    no->Item = item;
    return item;
  };
  for (int i = 0; i < FArvore.Count(); ++i) {
    QTreeWidgetItem *item = criar(FArvore.Raiz(i));
    raizes << item;
    pilha.emplace_back(FArvore.Raiz(i), item);
  }
  while (!pilha.empty()) {
    auto [no, item] = pilha.back();
    pilha.pop_back();
    QList<QTreeWidgetItem *> filhos;
    filhos.reserve(no->Count());
    for (int i = 0; i < no->Count(); ++i) {
      QTreeWidgetItem *f = criar(no->Filho(i));
      filhos << f;
      // Leaves are not pushed, so the stack only holds nodes that have children.
      if (no->Filho(i)->TemFilhos())
        pilha.emplace_back(no->Filho(i), f);
    }
    item->addChildren(filhos);
  }
  FTree->addTopLevelItems(raizes);
}

void TnGerenteDadosTreeView::MostrarValores(TnNoArvore *no) {
  auto *item = static_cast<QTreeWidgetItem *>(no->Item);
  if (!item || !no->Dados())
    return;
  item->setText(1, TextoValor(1, no->Dados()->Atividade()));
  item->setText(2, TextoValor(2, no->Dados()->TipoForm()));
}

void TnGerenteDadosTreeView::SetarValores(TnNoArvore *no, int atividade, int tipoForm) {
  TnArvoreAcoes::SetarValores(no, atividade, tipoForm);
  // The base stores the values even when the node has no item; only the redraw needs one.
  if (no)
    MostrarValores(no);
}

void TnGerenteDadosTreeView::SetarPegar(TnNoArvore *no) {
  if (!no || no->Dados())
    return;
  no->SetImagens(TnArvoreAcoes::nImagemPasta, TnArvoreAcoes::nImagemPastaAberta);
  if (auto *item = static_cast<QTreeWidgetItem *>(no->Item)) {
    // An item that shows the icon already is left alone: setting it again
    // would have the view redraw it.
    const QIcon icone = nDMImage()->Icone(no->ImageIndex());
    // Comparing cache keys avoids a redundant setIcon, and with it a repaint of the item.
    if (item->icon(0).cacheKey() != icone.cacheKey())
      item->setIcon(0, icone);
  }
}

TnNoArvore *TnGerenteDadosTreeView::NoAtual() const { return FTree ? NoDoItem(FTree->currentItem()) : FNoAtual; }

void TnGerenteDadosTreeView::SetNoAtual(TnNoArvore *no) {
  if (FTree) {
    // With a view, changing its current item fires currentItemChanged, which reaches MudarNo
    // through the connection. A node without an item clears the current item.
    FTree->setCurrentItem(no ? static_cast<QTreeWidgetItem *>(no->Item) : nullptr);
    return;
  }
  FNoAtual = no;
  // Without a view, nothing signals the change, so the callback is called here directly.
  MudarNo();
}

void TnGerenteDadosTreeView::MudarNo() {
  if (FOnMudarNo)
    FOnMudarNo(NoAtual());
}
