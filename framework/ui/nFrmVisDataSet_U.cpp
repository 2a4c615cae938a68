/*
 * Shows a client dataset of a data module as a browse-and-edit form: a grid over the rows, a
 * record panel with one control per shown field (on a single grid or on tab pages), a hidden
 * filter panel, tool bar actions and, below them, an optional panel that can hold detail forms in
 * tabs. ConfigurarForm opens the dataset and builds the actions and the body between the module's
 * AntesConfigurar and DepoisConfigurar, then synchronises. Operations run through Executar; those
 * that move or change the record first write the pending controls (GravarControles), leave edit
 * mode (CheckBrowseMode) and end with Sincronizar. Sincronizar reflects the dataset's current row
 * in the grid selection, the controls, the enabled actions and the status bar, and FSincronizando
 * keeps the grid's row signal and the module's RegistroAlterado from re-entering it. The form's
 * row filter wraps the module's own, which the destructor puts back.
 */
#include "nFrmVisDataSet_U.h"
#include "nStatusBar_U.h"
#include "nDMClientDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFraControle_U.h"
#include "nDMImage_U.h"
#include "nFrmManutencaoDados_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmMenuKorvane_U.h"
#include "nGradeColunas_U.h"
#include "nModeloDataSet_U.h"
#include "nRegistro_U.h"
#include "nTnControle_U.h"
#include "nRelatorio_U.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <map>

namespace {
// Name of the first tab page: it is both the tab text and the page a field with an empty Pagina
// goes to.
QString principal() { return QStringLiteral("Principal"); }

// Dynamic properties kept on a field's control: the last widget CriarControlsFraFieldsApos placed
// after it, and how many rows such widgets already take below it, so the next one goes under them.
const char *const PROP_APOS = "nUltimoApos";
const char *const PROP_QTDE_APOS = "nQtdeApos";

// The last widget placed after a field's control (CriarControlsFraFieldsApos),
// or its editor.
QWidget *ultimoApos(TnFraControleCampo *c) {
  // The property holds a QObject pointer; when it is unset or not a widget, the field's own editor
  // is the last one, so the tab order chains from it.
  auto *w = qobject_cast<QWidget *>(c->property(PROP_APOS).value<QObject *>());
  return w ? w : c->Editor();
}

// Reads the display text at row `linha` without moving the current record and matches it as a
// case-insensitive substring.
bool temTexto(TnDataSet *ds, int linha, TnField *f, const QString &texto) {
  return ds->TextoNaLinha(linha, f).contains(texto, Qt::CaseInsensitive);
}
} // namespace

// The object name "nFrm" + class name is what ConfigurarForm looks for among the detail tabs, so a
// detail the class already created is not created twice.
TnFrmVisDataSet::TnFrmVisDataSet(TnDMClientDataSet *dm, QWidget *parent) : TnFrmVisual(dm, parent), FDMCad(dm) {
  setObjectName(QStringLiteral("nFrm") + dm->NomeClasse());
  const QString caption = dm->nClientDataSet()->Caption();
  if (!caption.isEmpty())
    setWindowTitle(caption);
  // A record change in the module resyncs the form, except while the form is itself synchronising,
  // which would re-enter Sincronizar.
  connect(dm, &TnDMClientDataSet::RegistroAlterado, this, [this] {
    if (!FSincronizando)
      Sincronizar();
  });
  connect(dm, &TnDMClientDataSet::ActionsFormAlteradas, this, [this] { AtualizarActions(); });
}

// Runs only while the module still exists. Its signals to this form are cut first so that no
// RegistroAlterado reaches a form being destroyed; then the row filter goes back to the one
// captured in AplicarFiltro, and filtering is switched off when there was none.
TnFrmVisDataSet::~TnFrmVisDataSet() {
  if (FDMCad && DM()) {
    FDMCad->SetPodeConfigurarVisual(false);
    // The row filter goes back to the data module's own.
    if (FFiltroInstalado) {
      disconnect(FDMCad, nullptr, this, nullptr);
      DataSet()->OnFilterRecord = FFiltroBase;
      if (!FFiltroBase)
        DataSet()->SetFiltered(false);
    }
  }
  qDeleteAll(FControles);
  FControles.clear();
}

// The module's client dataset; every operation of the form reads it through FDMCad.
TnClientDataSet *TnFrmVisDataSet::DataSet() const { return FDMCad->nClientDataSet(); }

// ---------------------------------------------------------------- building

void TnFrmVisDataSet::ConfigurarForm() {
  // The dataset is opened before anything is built because the filter combo and the field controls
  // read its fields.
  FDMCad->SetPodeConfigurarVisual(true);
  TnClientDataSet *ds = DataSet();
  if (!ds->Active())
    ds->Open();
  // The module adjusts the form before the actions and body exist (AntesConfigurar) and after them
  // (DepoisConfigurar), when controls can be found with EdFindFieldControl.
  FDMCad->AntesConfigurar(this);
  CriarActions();
  CriarCorpo();
  FDMCad->DepoisConfigurar(this);
  // The detail registers the class declared, below the record.
  if (TemPainelRegistro())
    for (const TnInfoDetalhe &i : FDMCad->InfoDetalhes())
      if (!FDetalhes || !FDetalhes->findChild<QWidget *>(QStringLiteral("nFrm") + i.Classe))
        CriarDetalhe(i.Classe, i.CamposMestre, i.CamposDetalhe);
  // Puts the grid, controls, actions and status on the dataset's current row once the whole form
  // exists.
  Sincronizar();
}

void TnFrmVisDataSet::CriarActions() {
  // Turns a member operation into an action handler that runs it through Executar.
  auto fazer = [this](void (TnFrmVisDataSet::*op)()) {
    return [this, op](TnAction *) { Executar([this, op] { (this->*op)(); }); };
  };
  CriarAction(QStringLiteral("actDataSetInsert"), QStringLiteral("Incluir"), QStringLiteral("Incluir registro"),
              nIconeTema(QStringLiteral("document-new"), QStyle::SP_FileIcon), QKeySequence(Qt::Key_Insert),
              fazer(&TnFrmVisDataSet::Incluir));
  CriarAction(QStringLiteral("actDataSetEdit"), QStringLiteral("Alterar"), QStringLiteral("Alterar registro"),
              nIconeTema(QStringLiteral("document-edit"), QStyle::SP_FileDialogDetailedView),
              QKeySequence(Qt::Key_F2), fazer(&TnFrmVisDataSet::Alterar));
  CriarAction(QStringLiteral("actDataSetPost"), QStringLiteral("Gravar"), QStringLiteral("Gravar registro"),
              nIconeTema(QStringLiteral("document-save"), QStyle::SP_DialogSaveButton),
              QKeySequence(Qt::CTRL | Qt::Key_Return), fazer(&TnFrmVisDataSet::Gravar));
  CriarAction(QStringLiteral("actDataSetCancel"), QStringLiteral("Cancelar"),
              QStringLiteral("Cancelar alterações"),
              nIconeTema(QStringLiteral("edit-undo"), QStyle::SP_DialogCancelButton), QKeySequence(Qt::Key_Escape),
              fazer(&TnFrmVisDataSet::Cancelar));
  CriarAction(QStringLiteral("actDataSetDelete"), QStringLiteral("Excluir"), QStringLiteral("Excluir registro"),
              nIconeTema(QStringLiteral("edit-delete"), QStyle::SP_TrashIcon),
              QKeySequence(Qt::CTRL | Qt::Key_Delete), fazer(&TnFrmVisDataSet::Excluir));
  // Separators split the tool bar into edit actions, navigation, search and reports, then
  // maintenance and close.
  nToolBar()->addSeparator();
  CriarAction(QStringLiteral("actDataSetRefresh"), QStringLiteral("Atualizar"),
              QStringLiteral("Ler novamente os registros"),
              nIconeTema(QStringLiteral("view-refresh"), QStyle::SP_BrowserReload), QKeySequence(Qt::Key_F5),
              fazer(&TnFrmVisDataSet::Atualizar));
  CriarAction(QStringLiteral("actDataSetFirst"), QStringLiteral("Primeiro"), QStringLiteral("Primeiro registro"),
              nIconeTema(QStringLiteral("go-first"), QStyle::SP_MediaSkipBackward),
              QKeySequence(Qt::CTRL | Qt::Key_Home), fazer(&TnFrmVisDataSet::Primeiro));
  CriarAction(QStringLiteral("actDataSetPrior"), QStringLiteral("Anterior"), QStringLiteral("Registro anterior"),
              nIconeTema(QStringLiteral("go-previous"), QStyle::SP_ArrowBack),
              QKeySequence(Qt::CTRL | Qt::Key_PageUp), fazer(&TnFrmVisDataSet::Anterior));
  CriarAction(QStringLiteral("actDataSetNext"), QStringLiteral("Próximo"), QStringLiteral("Próximo registro"),
              nIconeTema(QStringLiteral("go-next"), QStyle::SP_ArrowForward),
              QKeySequence(Qt::CTRL | Qt::Key_PageDown), fazer(&TnFrmVisDataSet::Proximo));
  CriarAction(QStringLiteral("actDataSetLast"), QStringLiteral("Último"), QStringLiteral("Último registro"),
              nIconeTema(QStringLiteral("go-last"), QStyle::SP_MediaSkipForward),
              QKeySequence(Qt::CTRL | Qt::Key_End), fazer(&TnFrmVisDataSet::Ultimo));
  // The four navigation buttons show only their icons, whatever the tool bar's style.
  for (const char *nome : {"actDataSetFirst", "actDataSetPrior", "actDataSetNext", "actDataSetLast"})
    if (auto *b = qobject_cast<QToolButton *>(nToolBar()->widgetForAction(FindAction(QLatin1String(nome)))))
      b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  nToolBar()->addSeparator();
  // The search action shows the filter panel and selects the text already typed, so new typing
  // replaces it.
  CriarAction(QStringLiteral("actPesquisar"), QStringLiteral("Pesquisar"), QStringLiteral("Pesquisar nos registros"),
              nIconeTema(QStringLiteral("edit-find"), QStyle::SP_FileDialogContentsView),
              QKeySequence(Qt::CTRL | Qt::Key_F), [this](TnAction *) {
                MostrarFiltro(true);
                FEdPesquisa->setFocus();
                FEdPesquisa->selectAll();
              });
  TnAction *filtrar = CriarAction(
      QStringLiteral("actFiltrar"), QStringLiteral("Filtrar"), QStringLiteral("Mostrar o painel de filtro"),
      nIconeTema(QStringLiteral("view-filter"), QStyle::SP_FileDialogListView), QKeySequence(Qt::CTRL | Qt::Key_L),
      [this](TnAction *a) { MostrarFiltro(a->isChecked()); });
  // Checkable: its checked state mirrors the filter panel's visibility, which MostrarFiltro keeps
  // in step.
  filtrar->setCheckable(true);
  // Consultar exists only with a record panel and when the dataset names a query register
  // (CadCons).
  if (TemPainelRegistro() && !DataSet()->CadCons().isEmpty())
    CriarAction(QStringLiteral("actConsultar"), QStringLiteral("Consultar"), QStringLiteral("Consultar registros"),
                nIconeTema(QStringLiteral("system-search"), QStyle::SP_FileDialogContentsView), QKeySequence(),
                fazer(&TnFrmVisDataSet::Consultar));
  // Created without a handler; its menu gets one item per report name of the dataset, titled from
  // the report's definition and named by the report name.
  TnAction *rel = CriarAction(QStringLiteral("actRelatorios"), QStringLiteral("Relatórios"),
                              QStringLiteral("Imprimir relatórios"),
                              nIconeTema(QStringLiteral("document-print"), QStyle::SP_FileDialogDetailedView),
                              QKeySequence(Qt::CTRL | Qt::Key_P), {});
  FMenuRelatorios = new QMenu(this);
  for (const QString &nome : std::as_const(DataSet()->Relatorios)) {
    QAction *item = FMenuRelatorios->addAction(nDefinicaoRelatorio(nome).Titulo);
    item->setObjectName(nome);
    connect(item, &QAction::triggered, this, [this, nome] { MostrarRelatorio(nome); });
  }
  rel->setMenu(FMenuRelatorios);
  // Pressing the button itself runs the report at once when there is exactly one, otherwise pops
  // the menu up.
  rel->SetOnExecute([this](TnAction *) {
    if (FMenuRelatorios->actions().size() == 1)
      FMenuRelatorios->actions().first()->trigger();
    else if (auto *b = qobject_cast<QToolButton *>(nToolBar()->widgetForAction(FindAction("actRelatorios"))))
      b->showMenu();
  });
  // With MenuButtonPopup the arrow opens the menu while the main part triggers the action's
  // handler.
  if (auto *b = qobject_cast<QToolButton *>(nToolBar()->widgetForAction(rel)))
    b->setPopupMode(QToolButton::MenuButtonPopup);
  nToolBar()->addSeparator();
  // The maintenance action is created only when the module allows maintenance from the screen.
  if (FDMCad->PodeManutencaoTela()) {
    TnAction *m = CriarAction(QStringLiteral("actManutencaoDados"), QStringLiteral("Manutenção de dados"),
                              QStringLiteral("Manutenção de dados"), nDMImage()->Icone(241), QKeySequence(),
                              fazer(&TnFrmVisDataSet::ManutencaoDados));
    m->SetImageIndex(241);
  }
  CriarAction(QStringLiteral("actFechar"), QStringLiteral("Fechar"), QStringLiteral("Fechar o formulário"),
              nIconeTema(QStringLiteral("window-close"), QStyle::SP_DialogCloseButton),
              QKeySequence(Qt::CTRL | Qt::Key_F4), [this](TnAction *) { Fechar(); });
}

// In this class the form is always built with a record panel; when false, there is no record
// panel, no detail forms and no Consultar.
bool TnFrmVisDataSet::TemPainelRegistro() const { return true; }

// The filter panel starts hidden and is shown by the search and filter actions.
void TnFrmVisDataSet::CriarCorpo() {
  // Filter panel: search text and one condition.
  FPainelFiltro = new QWidget;
  FPainelFiltro->setObjectName(QStringLiteral("nPainelFiltro"));
  auto *lf = new QHBoxLayout(FPainelFiltro);
  lf->setContentsMargins(0, 0, 0, 4);
  auto *lp = new QLabel(QStringLiteral("Pesquisar:"));
  FEdPesquisa = new QLineEdit;
  FEdPesquisa->setObjectName(QStringLiteral("edPesquisa"));
  FEdPesquisa->setPlaceholderText(QStringLiteral("texto a localizar (Enter: próximo)"));
  FEdPesquisa->setClearButtonEnabled(true);
  lp->setBuddy(FEdPesquisa);
  // Enter searches from the row after the current one; a text found nowhere is reported to the
  // user.
  connect(FEdPesquisa, &QLineEdit::returnPressed, this, [this] {
    Executar([this] {
      if (!FEdPesquisa->text().isEmpty() && !Pesquisar(FEdPesquisa->text()))
        nShowMessage(QStringLiteral("Nenhum registro contém \"%1\".").arg(FEdPesquisa->text()));
    });
  });
  lf->addWidget(lp);
  lf->addWidget(FEdPesquisa, 1);
  auto *lc = new QLabel(QStringLiteral("Filtrar por:"));
  FCbCampoFiltro = new QComboBox;
  FCbCampoFiltro->setObjectName(QStringLiteral("cbCampoFiltro"));
  lc->setBuddy(FCbCampoFiltro);
  TnClientDataSet *ds = DataSet();
  // Only visible fields can be filtered; each item shows the caption and carries the field name as
  // data.
  for (int i = 0; i < ds->FieldCount(); ++i)
    if (ds->Fields(i)->Visible())
      FCbCampoFiltro->addItem(ds->Fields(i)->DisplayLabel(), ds->Fields(i)->FieldName());
  FEdValorFiltro = new QLineEdit;
  FEdValorFiltro->setObjectName(QStringLiteral("edValorFiltro"));
  FEdValorFiltro->setPlaceholderText(QStringLiteral("contém"));
  FEdValorFiltro->setClearButtonEnabled(true);
  // Each keystroke in the value or a change of field reapplies the filter at once; an empty value
  // gives no condition, which clears the form's filter.
  auto aplicar = [this] {
    Executar([this] {
      QList<TnCondicaoFiltro> c;
      if (!FEdValorFiltro->text().trimmed().isEmpty())
        c << TnCondicaoFiltro{FCbCampoFiltro->currentData().toString(), FEdValorFiltro->text().trimmed()};
      DefinirFiltro(c);
    });
  };
  connect(FEdValorFiltro, &QLineEdit::textChanged, this, aplicar);
  connect(FCbCampoFiltro, &QComboBox::currentIndexChanged, this, aplicar);
  lf->addWidget(lc);
  lf->addWidget(FCbCampoFiltro);
  lf->addWidget(FEdValorFiltro, 1);
  FPainelFiltro->hide();
  LayoutCorpo()->addWidget(FPainelFiltro);

  // Vertical splitter: the grid, then the record panel, then the lower panel when PainelInferior
  // adds it. Once the user drags a handle, FDivisorMovido stops DistribuirDivisor from resizing
  // the panes.
  FDivisor = new QSplitter(Qt::Vertical);
  FDivisor->setObjectName(QStringLiteral("nDivisor"));
  FDivisor->setChildrenCollapsible(false);
  connect(FDivisor, &QSplitter::splitterMoved, this, [this] { FDivisorMovido = true; });
  LayoutCorpo()->addWidget(FDivisor, 1);
  CriarGrid(FDivisor);
  if (TemPainelRegistro()) {
    CriarPainelRegistro(FDivisor);
    // Extra height from a resize is shared 2 to 3 between the grid and the record panel.
    FDivisor->setStretchFactor(0, 2);
    FDivisor->setStretchFactor(1, 3);
  }
}

// A read-only grid with one selected row at a time; editing happens in the record panel.
void TnFrmVisDataSet::CriarGrid(QWidget *pai) {
  FGrid = new QTableView;
  FGrid->setObjectName(QStringLiteral("nDBGrid"));
  FModelo = new TnModeloDataSet(DataSet(), this);
  FGrid->setModel(FModelo);
  FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGrid->setAlternatingRowColors(true);
  FGrid->verticalHeader()->hide();
  FGrid->verticalHeader()->setDefaultSectionSize(FGrid->fontMetrics().height() + 8);
  FGrid->horizontalHeader()->setStretchLastSection(false);
  FGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  FGrid->setMinimumHeight(120);
  // A model reset (new rows or names) refits the columns.
  connect(FModelo, &QAbstractItemModel::modelReset, this, [this] { AjustarColunas(); });
  nAjustarColunasAoRedimensionar(FGrid);
  AjustarColunas();
  // Moving the grid's current row moves the dataset; skipped while Sincronizar sets the current
  // index itself.
  connect(FGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex &atual) {
            if (!FSincronizando && atual.isValid())
              LinhaGridMudou(atual.row());
          });
  // Double-click and activation (Enter) both emit LinhaEscolhida.
  connect(FGrid, &QTableView::doubleClicked, this, [this] { emit LinhaEscolhida(); });
  connect(FGrid, &QTableView::activated, this, [this] { emit LinhaEscolhida(); });
  // Placed in a splitter or in the parent's layout; a parent with neither leaves the grid
  // unplaced.
  if (auto *s = qobject_cast<QSplitter *>(pai))
    s->addWidget(FGrid);
  else if (pai && pai->layout())
    pai->layout()->addWidget(FGrid);
}

// The compact look used for detail forms: small icon-only buttons, no Fechar, no status bar, a
// lower grid minimum height and no body margins.
void TnFrmVisDataSet::SetCompacto(bool valor) {
  nToolBar()->setToolButtonStyle(valor ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
  nToolBar()->setIconSize(valor ? QSize(16, 16) : QSize(22, 22));
  if (TnAction *a = FindAction(QStringLiteral("actFechar")))
    a->setVisible(!valor);
  nStatusBar()->setVisible(!valor);
  if (FGrid)
    FGrid->setMinimumHeight(valor ? 60 : 120);
  LayoutCorpo()->setContentsMargins(valor ? QMargins(0, 0, 0, 0) : QMargins(6, 6, 6, 6));
}

void TnFrmVisDataSet::AjustarColunas() { nAjustarColunasGrid(FGrid); }

void TnFrmVisDataSet::showEvent(QShowEvent *evento) {
  TnFrmVisual::showEvent(evento);
  // Redistributes the panes once the form has its real size.
  DistribuirDivisor();
}

void TnFrmVisDataSet::resizeEvent(QResizeEvent *evento) {
  TnFrmVisual::resizeEvent(evento);
  DistribuirDivisor();
}

// Worked example: total 600, details present, font height 16 gives inferior = max(10 × 24, 600 ×
// 2/5) = 240; a record need of 300 gives painel = min(300, (600 − 240) × 2/3) = 240; the grid gets
// max(80, 600 − 240 − 240) = 120, so sizes are {120, 240, 240}.
void TnFrmVisDataSet::DistribuirDivisor() {
  // Until the user moves the divider: the details get room for their tool
  // bar and about five rows of their grid (two fifths when that is more; a
  // strip without details a quarter), the record panel the height of its
  // controls (up to two thirds of what is left), the grid the rest.
  if (FDivisorMovido || !FDivisor || !FPainelRegistro || FDivisor->count() < 2)
    return;
  // The layout is activated first so the splitter's height reflects the current window size before
  // it is read.
  if (layout())
    layout()->activate();
  const int total = FDivisor->height();
  // A splitter not laid out yet has no height to share; the next show or resize tries again.
  if (total <= 0)
    return;
  int necessario = 0;
  // The record panel's need is the size hint of the widget holding the single grid, or of the tab
  // pages, plus 8.
  if (FGradeRegistro)
    necessario = FGradeRegistro->parentWidget()->sizeHint().height() + 8;
  else if (FPaginas)
    necessario = FPaginas->sizeHint().height() + 8;
  // Check lists count with every item shown (the panel fits them afterwards).
  for (TnFraControleCampo *c : std::as_const(FControles))
    if (c->AlturaLista() > 0 && c->isVisibleTo(this))
      necessario += std::max(0, c->AlturaLista() - c->Editor()->maximumHeight());
  int inferior = 0;
  if (FPainelInferior && FDetalhes)
    inferior = std::max(10 * (fontMetrics().height() + 8), total * 2 / 5);
  else if (FPainelInferior && FPainelInferior->maximumHeight() < QWIDGETSIZE_MAX)
    inferior = FPainelInferior->maximumHeight(); // a strip of its own height (a total)
  else if (FPainelInferior)
    inferior = std::max(140, total / 4);
  // A record panel hidden until a row is edited (a grid detail) takes nothing.
  const int painel = FPainelRegistro->isHidden() ? 0 : std::min(necessario, (total - inferior) * 2 / 3);
  // The grid keeps at least 80 pixels; the lower pane's size is added only when it is a third pane
  // of the splitter.
  QList<int> tamanhos{std::max(80, total - painel - inferior), painel};
  if (FDivisor->count() > 2)
    tamanhos << inferior;
  FDivisor->setSizes(tamanhos);
}

// Page forms (ntfCadPage) get the tab widget at once; otherwise a scrolling grid with captions in
// column 0 and controls in column 1, which takes the extra width.
void TnFrmVisDataSet::CriarPainelRegistro(QWidget *pai) {
  FPainelRegistro = new QWidget;
  FPainelRegistro->setObjectName(QStringLiteral("nPainelRegistro"));
  auto *lay = new QVBoxLayout(FPainelRegistro);
  lay->setContentsMargins(0, 0, 0, 0);
  if (DataSet()->TipoForm == ntfCadPage) {
    CheckPageControl();
  } else {
    auto *area = new QScrollArea;
    area->setObjectName(QStringLiteral("nScrollBox"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::StyledPanel);
    auto *w = new QWidget;
    FGradeRegistro = new QGridLayout(w);
    FGradeRegistro->setContentsMargins(10, 10, 10, 10);
    FGradeRegistro->setHorizontalSpacing(8);
    FGradeRegistro->setVerticalSpacing(6);
    FGradeRegistro->setColumnStretch(1, 1);
    area->setWidget(w);
    lay->addWidget(area, 1);
  }
  if (auto *s = qobject_cast<QSplitter *>(pai))
    s->addWidget(FPainelRegistro);
  else if (pai && pai->layout())
    pai->layout()->addWidget(FPainelRegistro);
  CriarControles();
  // Grid forms (ntfCadGrid) hide the record panel until a row is edited; Sincronizar shows and
  // hides it.
  if (DataSet()->TipoForm == ntfCadGrid)
    FPainelRegistro->hide();
}

// Made once. When controls were already placed on the single grid, its scroll area becomes the
// first page, "Principal"; the area is two parents up from the grid's widget (widget, viewport,
// area).
QTabWidget *TnFrmVisDataSet::CheckPageControl() {
  if (FPaginas)
    return FPaginas;
  FPaginas = new QTabWidget;
  FPaginas->setObjectName(QStringLiteral("nPageControl"));
  if (FPainelRegistro)
    FPainelRegistro->layout()->addWidget(FPaginas);
  if (FGradeRegistro) {
    // The controls built so far become the first page.
    QWidget *w = FGradeRegistro->parentWidget();
    auto *area = qobject_cast<QScrollArea *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
    if (area) {
      FPainelRegistro->layout()->removeWidget(area);
      area->setFrameShape(QFrame::NoFrame);
      area->setProperty("nPagina", principal());
      FPaginas->addTab(area, principal());
    }
  }
  return FPaginas;
}

// LayoutPagina creates the page when missing; the tab is then found by its exact text.
QWidget *TnFrmVisDataSet::CriarTabSheet(const QString &caption) {
  LayoutPagina(caption);
  for (int i = 0; i < CheckPageControl()->count(); ++i)
    if (FPaginas->tabText(i) == caption)
      return FPaginas->widget(i);
  return nullptr;
}

// Without tab pages every page name maps to the single grid. An empty name means the first page; a
// known page returns its grid, or null when its tab is not a scroll area, which makes
// CriarControles drop that field.
QGridLayout *TnFrmVisDataSet::LayoutPagina(const QString &pagina) {
  if (!FPaginas)
    return FGradeRegistro;
  const QString nome = pagina.isEmpty() ? principal() : pagina;
  for (int i = 0; i < FPaginas->count(); ++i)
    if (FPaginas->tabText(i) == nome) {
      auto *area = qobject_cast<QScrollArea *>(FPaginas->widget(i));
      return area ? qobject_cast<QGridLayout *>(area->widget()->layout()) : nullptr;
    }
  // A new page is set up like the single grid and added as the last tab.
  auto *area = new QScrollArea;
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  auto *w = new QWidget;
  auto *g = new QGridLayout(w);
  g->setContentsMargins(10, 10, 10, 10);
  g->setHorizontalSpacing(8);
  g->setVerticalSpacing(6);
  g->setColumnStretch(1, 1);
  area->setWidget(w);
  FPaginas->addTab(area, nome);
  return g;
}

// The layout mode is chosen once for all fields: a single non-hidden field with Colunas > 0 puts
// every page into the column flow.
void TnFrmVisDataSet::CriarControles() {
  TnClientDataSet *ds = DataSet();
  // Six columns when a field shown sets its width; else a caption column and
  // a control column.
  bool colunas = false;
  for (int i = 0; i < ds->FieldCount(); ++i) {
    const TnFieldDefinicao *d = ds->Fields(i)->DefinicaoSeHouver();
    colunas = colunas || (d && !d->Oculto && d->Colunas > 0);
  }
  // One column flow per grid layout, built on first use with that grid.
  std::map<QGridLayout *, TnFluxoColunas> fluxos;
  QWidget *anterior = nullptr;
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TnField *f = ds->Fields(i);
    const TnFieldDefinicao *d = f->DefinicaoSeHouver();
    // Hidden fields (Oculto) get no control.
    if (d && d->Oculto)
      continue;
    auto *c = new TnFraControleCampo(FDMCad, f);
    QGridLayout *g = LayoutPagina(d ? d->Pagina : QString());
    if (!g) {
      delete c;
      continue;
    }
    const QString separador = d ? d->TituloSeparador : QString();
    if (colunas) {
      TnFluxoColunas &fluxo = fluxos.try_emplace(g, g).first->second;
      fluxo.Adicionar(c->Rotulo(), c, d ? d->Colunas : 0, separador, f->FieldName());
    } else {
      if (!separador.isEmpty())
        g->addWidget(nCriarSeparador(separador, f->FieldName()), g->rowCount(), 0, 1, 2);
      // Caption and control both at the top of their row, the caption level
      // with the control's first line; the control keeps its own height (a
      // row made taller by something else never centres it below its
      // caption).
      const int linha = g->rowCount();
      g->addWidget(c->Rotulo(), linha, 0, Qt::AlignRight | Qt::AlignTop);
      g->addWidget(c, linha, 1, Qt::AlignTop);
      c->Rotulo()->setMinimumHeight(c->AlturaRotulo());
    }
    // A control that starts editing puts the dataset in edit mode; its errors go to TratarErro;
    // once it writes its value, the other controls reload (not the sender, which holds its own
    // text) and the actions refresh.
    c->OnIniciarEdicao = [this] { IniciarEdicao(); };
    c->OnErro = [this](TnFraControleCampo *, const std::exception &e) { TratarErro(e); };
    connect(c, &TnFraControleCampo::Gravado, this, [this](TnFraControleCampo *s) {
      CarregarControles(false, s);
      AtualizarActions();
    });
    // Tab order follows the fields' order, chained from the last widget placed after the previous
    // field.
    if (anterior)
      QWidget::setTabOrder(anterior, c->Editor());
    FControles << c;
    // The module may add widgets after this field here, which is why the chain continues from
    // ultimoApos rather than from the editor.
    FDMCad->DepoisCriarControle(f, this);
    // The next field follows the controls the class put after this one.
    anterior = ultimoApos(c);
  }
  // Controls stay at the top of their page.
  for (QGridLayout *g : findChildren<QGridLayout *>())
    if (g == FGradeRegistro || (FPaginas && FPaginas->isAncestorOf(g->parentWidget())))
      g->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), g->rowCount(), 0, 1,
                 colunas ? TnFluxoColunas::Total : 2);
}

// Made at the first call: the third pane of the splitter, or a widget at the bottom of the body
// when there is no splitter.
QWidget *TnFrmVisDataSet::PainelInferior() {
  if (FPainelInferior)
    return FPainelInferior;
  FPainelInferior = new QWidget;
  FPainelInferior->setObjectName(QStringLiteral("nPainelInferior"));
  auto *lay = new QHBoxLayout(FPainelInferior);
  lay->setContentsMargins(0, 4, 0, 0);
  lay->setAlignment(Qt::AlignLeft);
  if (FDivisor)
    FDivisor->addWidget(FPainelInferior);
  else
    LayoutCorpo()->addWidget(FPainelInferior);
  return FPainelInferior;
}

// Free controls asked for by the module go into the lower panel.
TnFraControle *TnFrmVisDataSet::CriarControlsFraFields(const QString &caption, TnTipoControle tipo,
                                                       TnTipoCampo tipoCampo, int tamanho) {
  return ::CriarControlsFraFields(caption, tipo, tipoCampo, tamanho, this, PainelInferior());
}

TnFraControle *TnFrmVisDataSet::CriarControlsFraFieldsApos(TnField *campo, const QString &caption,
                                                           TnTipoControle tipo, TnTipoCampo tipoCampo,
                                                           int tamanho) {
  // Finds the grid and row holding the field's control; a field with no control there raises
  // EnErro.
  TnFraControleCampo *c = campo ? EdFindFieldControl(campo->FieldName()) : nullptr;
  QGridLayout *grade = nullptr;
  int linha = -1;
  if (c)
    for (QGridLayout *g : findChildren<QGridLayout *>()) {
      const int i = g->indexOf(c);
      if (i < 0)
        continue;
      int coluna, linhas, colunas;
      g->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
      grade = g;
      break;
    }
  if (!grade)
    throw EnErro(QStringLiteral("O campo %1 não tem controle no formulário.")
                     .arg(campo ? campo->FieldName() : QStringLiteral("?")));
  // Below the field and the controls already put after it: the rows further
  // down move one down.
  const int qtde = c->property(PROP_QTDE_APOS).toInt();
  // Example: a field in row 3 with one widget already after it gives destino 5; items in rows 5
  // and up move to 6 and up, and the new caption and control take row 5.
  const int destino = linha + 1 + qtde;
  struct TnItemGrade {
    QLayoutItem *Item;
    int Linha, Coluna, Linhas, Colunas;
  };
  QList<TnItemGrade> mover;
  // Items are taken from the highest index down so the indexes still to read stay valid; each is
  // re-added one row lower with its span and alignment.
  for (int i = grade->count() - 1; i >= 0; --i) {
    int l, col, ls, cs;
    grade->getItemPosition(i, &l, &col, &ls, &cs);
    if (l >= destino)
      mover.append({grade->takeAt(i), l, col, ls, cs});
  }
  for (const TnItemGrade &m : std::as_const(mover))
    grade->addItem(m.Item, m.Linha + 1, m.Coluna, m.Linhas, m.Colunas, m.Item->alignment());
  QWidget *pai = grade->parentWidget();
  // Made with no width and no parent; a `tamanho` above zero sets its width in characters of the
  // grid's widget.
  TnFraControle *controle = ::CriarControlsFraFields(caption, tipo, tipoCampo, 0, this, nullptr);
  if (tamanho > 0)
    controle->SetLargura(nLarguraCaracteres(pai, tamanho));
  TnFraControleLivre *w = nCriarWidgetControle(controle, pai);
  // Its caption in the captions' column, as the fields' are.
  w->layout()->removeWidget(w->Rotulo());
  grade->addWidget(w->Rotulo(), destino, 0, Qt::AlignRight | Qt::AlignTop);
  w->Rotulo()->setMinimumHeight(c->AlturaRotulo());
  grade->addWidget(w, destino, 1, Qt::AlignLeft | Qt::AlignTop);
  w->Rotulo()->setVisible(controle->Visible());
  QWidget::setTabOrder(ultimoApos(c), w->Editor());
  // Records the new editor and the count of rows after the field, so the next call goes below and
  // the tab order continues from it.
  c->setProperty(PROP_APOS, QVariant::fromValue<QObject *>(w->Editor()));
  c->setProperty(PROP_QTDE_APOS, qtde + 1);
  return controle;
}

QWidget *TnFrmVisDataSet::CriarDetalhe(const QString &classe, const QString &camposMestre,
                                       const QString &camposDetalhe) {
  // With no detail fields given, the module's declared detail of the same class supplies them (the
  // last matching entry wins).
  QString detalhe = camposDetalhe;
  if (detalhe.isEmpty())
    for (const TnInfoDetalhe &i : FDMCad->InfoDetalhes())
      if (nMesmaClasse(i.Classe, classe))
        detalhe = i.CamposDetalhe;
  TnDMClientDataSet *dm = FDMCad->CriarDetalheDM(classe, camposMestre, detalhe);
  if (!dm)
    throw EnErro(QStringLiteral("O detalhe %1 não pôde ser criado.").arg(classe));
  // Each detail is a form of its own on the detail module, configured and made compact before it
  // joins the tabs.
  auto *form = new TnFrmVisDataSet(dm);
  form->Configurar();
  form->SetCompacto(true);
  // The tab widget is created with the first detail and stretches across the lower panel.
  if (!FDetalhes) {
    FDetalhes = new QTabWidget;
    FDetalhes->setObjectName(QStringLiteral("nDetalhes"));
    PainelInferior()->layout()->addWidget(FDetalhes);
    if (auto *h = qobject_cast<QHBoxLayout *>(PainelInferior()->layout()))
      h->setStretchFactor(FDetalhes, 1);
  }
  const QString caption = dm->nClientDataSet()->Caption();
  // The tab shows the detail dataset's caption, or the class name when it has none.
  FDetalhes->addTab(form, caption.isEmpty() ? classe : caption);
  return form;
}

// ---------------------------------------------------------------- controls

TnFraControleCampo *TnFrmVisDataSet::EdFindFieldControl(const QString &campo) const {
  // Matches field names case-insensitively and returns the first match, or null.
  for (TnFraControleCampo *c : FControles)
    if (c->Campo()->FieldName().compare(campo, Qt::CaseInsensitive) == 0)
      return c;
  return nullptr;
}

QLineEdit *TnFrmVisDataSet::EditDoCampo(const QString &campo) const {
  TnFraControleCampo *c = EdFindFieldControl(campo);
  return c ? c->Edit() : nullptr;
}

// False when the field has no control; the handler is then not kept.
bool TnFrmVisDataSet::SetEventoCampo(const QString &campo, const QString &evento,
                                     std::function<void(TnFraControleCampo *)> h) {
  TnFraControleCampo *c = EdFindFieldControl(campo);
  if (!c)
    return false;
  c->SetEvento(evento, std::move(h));
  return true;
}

// Writes only controls holding typed values not yet written to their fields.
void TnFrmVisDataSet::GravarControles() {
  for (TnFraControleCampo *c : std::as_const(FControles))
    if (c->Pendente())
      c->Gravar();
}

// `forcar` reloads even controls with pending text, discarding it; `exceto` is left untouched.
void TnFrmVisDataSet::CarregarControles(bool forcar, TnFraControleCampo *exceto) {
  for (TnFraControleCampo *c : std::as_const(FControles))
    if (c != exceto && (forcar || !c->Pendente()))
      c->Carregar();
}

void TnFrmVisDataSet::IniciarEdicao() {
  TnClientDataSet *ds = DataSet();
  // Already editing: nothing to start.
  if (ds->EmEdicao())
    return;
  FIniciandoEdicao = true;
  // The flag makes a Sincronizar during Append or Edit reload without force, so the control being
  // typed in keeps its text; the guard clears it even when an exception leaves.
  const auto fim = qScopeGuard([this] { FIniciandoEdicao = false; });
  // On an empty dataset typing appends a record, but only when AutoInsert is on and the module
  // allows inserting; otherwise EnErro.
  if (ds->IsEmpty()) {
    if (!ds->AutoInsert)
      throw EnErro(QStringLiteral("Inclua um registro antes de informar os dados."));
    if (!FDMCad->ActionFormHabilitada(nActFInserir))
      throw EnErro(QStringLiteral("Este cadastro não permite incluir registros."));
    ds->Append();
  } else {
    ds->Edit();
  }
  // Non-pending controls show the values the new or edited record now has.
  CarregarControles(false);
  AtualizarActions();
}

// ---------------------------------------------------------------- operations

void TnFrmVisDataSet::Incluir() {
  if (!FDMCad->ActionFormHabilitada(nActFInserir))
    throw EnErro(QStringLiteral("Este cadastro não permite incluir registros."));
  TnClientDataSet *ds = DataSet();
  // Pending values are written and any edit is ended before the new record is appended.
  GravarControles();
  ds->CheckBrowseMode();
  ds->Append();
  Sincronizar();
  if (FPainelRegistro && !FPainelRegistro->isVisible())
    FPainelRegistro->show();
  // Focus goes to the first visible, enabled control in field order.
  for (TnFraControleCampo *c : std::as_const(FControles))
    if (c->isVisibleTo(this) && c->isEnabled()) {
      c->Editor()->setFocus();
      break;
    }
}

void TnFrmVisDataSet::Alterar() {
  TnClientDataSet *ds = DataSet();
  // An empty dataset or one already in edit or insert is left as it is.
  if (ds->IsEmpty() || ds->EmEdicao())
    return;
  ds->Edit();
  Sincronizar();
  if (FPainelRegistro && !FPainelRegistro->isVisible())
    FPainelRegistro->show();
}

void TnFrmVisDataSet::Gravar() {
  // Controls are written first so their pending values are part of the Post; not editing, nothing
  // is posted.
  GravarControles();
  TnClientDataSet *ds = DataSet();
  if (!ds->EmEdicao())
    return;
  ds->Post();
  Sincronizar();
}

void TnFrmVisDataSet::Cancelar() {
  TnClientDataSet *ds = DataSet();
  if (ds->EmEdicao())
    ds->Cancel();
  // A forced reload drops typed text even when the dataset was not in edit mode.
  CarregarControles(true);
  Sincronizar();
}

void TnFrmVisDataSet::Excluir() {
  TnClientDataSet *ds = DataSet();
  // Deleting a record being inserted only cancels it, without confirmation or permission check.
  if (ds->State() == dsInsert) {
    ds->Cancel();
    Sincronizar();
    return;
  }
  if (ds->IsEmpty())
    return;
  if (!FDMCad->ActionFormHabilitada(nActFExcluir))
    throw EnErro(QStringLiteral("Este cadastro não permite excluir registros."));
  const QString msg =
      ds->MsgDelete.isEmpty() ? QStringLiteral("Confirma a exclusão do registro?") : ds->MsgDelete;
  // Only "Sim" (index 0) goes on; "Não" or closing the dialog keeps the record.
  if (nMessageDlg(msg, mtConfirmation, {QStringLiteral("Sim"), QStringLiteral("Não")}, -1, 1) != 0)
    return;
  // A record in edit is cancelled before Delete so its unsaved changes are dropped.
  if (ds->State() == dsEdit)
    ds->Cancel();
  ds->Delete();
  Sincronizar();
}

void TnFrmVisDataSet::ManutencaoDados() {
  TnClientDataSet *ds = DataSet();
  GravarControles();
  ds->CheckBrowseMode();
  // The guard clears the model's names and resyncs even when the maintenance throws.
  const auto fim = qScopeGuard([this] {
    FModelo->LimparNomes();
    Sincronizar();
  });
  nManutencaoDados(FDMCad, this);
}

void TnFrmVisDataSet::Atualizar() {
  TnClientDataSet *ds = DataSet();
  GravarControles();
  ds->CheckBrowseMode();
  ds->Refresh();
  // A class form without the grid (its own body) has no model.
  if (FModelo)
    FModelo->LimparNomes();
  Sincronizar();
}

// Each navigation step writes pending controls and ends the edit before moving.
void TnFrmVisDataSet::Primeiro() {
  GravarControles();
  DataSet()->CheckBrowseMode();
  DataSet()->First();
  Sincronizar();
}
void TnFrmVisDataSet::Anterior() {
  GravarControles();
  DataSet()->CheckBrowseMode();
  DataSet()->Prior();
  Sincronizar();
}
void TnFrmVisDataSet::Proximo() {
  GravarControles();
  DataSet()->CheckBrowseMode();
  DataSet()->Next();
  Sincronizar();
}
void TnFrmVisDataSet::Ultimo() {
  GravarControles();
  DataSet()->CheckBrowseMode();
  DataSet()->Last();
  Sincronizar();
}

void TnFrmVisDataSet::Consultar() {
  TnClientDataSet *ds = DataSet();
  GravarControles();
  ds->CheckBrowseMode();
  // The key is the module's primary key, or the dataset's key fields, as ';'-separated names.
  QString chave = FDMCad->ChavePrimaria();
  if (chave.isEmpty())
    chave = ds->CamposChave();
  const QStringList campos = chave.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  // On a chosen query record, each key field's value is read from the query dataset; the record is
  // located only when every key field was found there.
  nEscolherNaConsultaDM(ds->CadCons(), window(), {}, [&](TnDMClientDataSet *consulta) {
    QVariantList valores;
    for (const QString &c : campos)
      if (TnField *f = consulta->nClientDataSet()->FindField(c))
        valores << f->Value();
    if (!campos.isEmpty() && valores.size() == campos.size())
      ds->Locate(campos.join(QLatin1Char(';')), valores);
    Sincronizar();
    FDMCad->DepoisConsultar(consulta);
  });
}

bool TnFrmVisDataSet::Pesquisar(const QString &texto) {
  TnClientDataSet *ds = DataSet();
  const int n = ds->RecordCount();
  // An empty dataset or empty text finds nothing, without writing the controls.
  if (n == 0 || texto.isEmpty())
    return false;
  GravarControles();
  ds->CheckBrowseMode();
  QList<TnField *> campos;
  // Only the grid's columns are searched.
  for (int c = 0; c < FModelo->columnCount(); ++c)
    campos << FModelo->CampoDaColuna(c);
  const int inicio = ds->RecNo();
  // Wraps from the row after the current one. Example: n = 5, RecNo 3 checks rows 4, 0, 1, 2, 3,
  // so the current row is tried last.
  for (int k = 1; k <= n; ++k) {
    const int linha = (inicio + k) % n;
    for (TnField *f : std::as_const(campos))
      if (temTexto(ds, linha, f, texto)) {
        ds->SetRecNo(linha);
        Sincronizar();
        return true;
      }
  }
  return false;
}

void TnFrmVisDataSet::MostrarFiltro(bool mostrar) {
  if (!FPainelFiltro)
    return;
  FPainelFiltro->setVisible(mostrar);
  if (TnAction *a = FindAction(QStringLiteral("actFiltrar")))
    a->setChecked(mostrar);
  // Hiding the panel clears a filter still in force.
  if (!mostrar && !FFiltro.isEmpty())
    Executar([this] { DefinirFiltro({}); });
}

void TnFrmVisDataSet::DefinirFiltro(const QList<TnCondicaoFiltro> &condicoes) {
  FFiltro = condicoes;
  FForaDoFiltro.clear();
  TnClientDataSet *ds = DataSet();
  // Each visible field is offered to the module with its condition text (empty when none); fields
  // for which DoMontarFiltro returns false go into FForaDoFiltro, in upper case, and the form's
  // own test skips them.
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TnField *f = ds->Fields(i);
    if (!f->Visible())
      continue;
    QString texto;
    for (const TnCondicaoFiltro &c : condicoes)
      if (c.Campo.compare(f->FieldName(), Qt::CaseInsensitive) == 0) {
        texto = c.Valor;
        break;
      }
    if (!FDMCad->DoMontarFiltro(f, texto))
      FForaDoFiltro.insert(f->FieldName().toUpper());
  }
  AplicarFiltro();
}

void TnFrmVisDataSet::SetFiltrarTodos(bool valor) {
  // Stores the flag and reapplies the filter.
  FFiltrarTodos = valor;
  AplicarFiltro();
}

void TnFrmVisDataSet::AplicarFiltro() {
  TnClientDataSet *ds = DataSet();
  GravarControles();
  ds->CheckBrowseMode();
  // On the first call the module's own row filter is captured, only when the dataset was already
  // filtered with a handler.
  if (!FFiltroInstalado) {
    // The data module's own row filter, set before the form filtered.
    FFiltroInstalado = true;
    if (ds->Filtered() && ds->OnFilterRecord)
      FFiltroBase = ds->OnFilterRecord;
  }
  // A row must pass the captured filter, then the form's conditions; the module's handler then
  // gets the result and may change it.
  ds->OnFilterRecord = [this](TnDataSet *d) {
    if (FFiltroBase && !FFiltroBase(d))
      return false;
    bool aceita = true;
    DoClientDataSetFilterRecord(d, aceita);
    FDMCad->nClientDataSetFilterRecord(d, aceita);
    return aceita;
  };
  // An already filtered dataset is refiltered; otherwise filtering is switched on.
  if (ds->Filtered())
    ds->Refiltrar();
  else
    ds->SetFiltered(true);
  Sincronizar();
}

void TnFrmVisDataSet::DoClientDataSetFilterRecord(TnDataSet *dataSet, bool &accept) {
  accept = true;
  // Every condition must hold. Conditions on a field not found, with an empty value, or on a field
  // in FForaDoFiltro are skipped.
  for (const TnCondicaoFiltro &c : std::as_const(FFiltro)) {
    TnField *f = dataSet->FindField(c.Campo);
    if (!f || c.Valor.isEmpty() || FForaDoFiltro.contains(f->FieldName().toUpper()))
      continue;
    const bool inteiro = f->Tipo() == TnTipoCampo::SmallInt || f->Tipo() == TnTipoCampo::Integer ||
                         f->Tipo() == TnTipoCampo::LargeInt || f->Tipo() == TnTipoCampo::Date;
    const TnFieldDefinicao *d = f->DefinicaoSeHouver();
    const bool lista = d && !d->ListaValores.isEmpty();
    // Integer and date fields without a value list need the exact display text (condition "12"
    // accepts 12, not 123); others need a case-insensitive substring ("ab" accepts "Cabo").
    if (inteiro && !lista ? f->DisplayText() != c.Valor
                          : !f->DisplayText().contains(c.Valor, Qt::CaseInsensitive)) {
      accept = false;
      return;
    }
  }
}

// ---------------------------------------------------------------- following the dataset

void TnFrmVisDataSet::Sincronizar() {
  if (!FModelo || FSincronizando)
    return;
  // Restores the flag's previous value on every exit, exceptions included.
  const QScopedValueRollback<bool> sincronizando(FSincronizando, true);
  TnClientDataSet *ds = DataSet();
  FModelo->Recarregar();
  const int linha = ds->Active() ? ds->RecNo() : -1;
  // Setting the current index fires currentRowChanged, which the flag stops from moving the
  // dataset; a row outside the model clears the selection.
  if (linha >= 0 && linha < FModelo->rowCount()) {
    const QModelIndex i = FModelo->index(linha, 0);
    FGrid->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    FGrid->scrollTo(i);
  } else {
    FGrid->selectionModel()->clearSelection();
  }
  // Controls reload with force, discarding pending text, except while IniciarEdicao runs.
  CarregarControles(!FIniciandoEdicao);
  // In grid forms the record panel shows exactly while editing; it changes, and the panes are
  // redistributed, only when visibility and edit state disagree.
  if (FPainelRegistro && ds->TipoForm == ntfCadGrid && FPainelRegistro->isHidden() == ds->EmEdicao()) {
    FPainelRegistro->setVisible(ds->EmEdicao());
    DistribuirDivisor();
  }
  AtualizarActions();
  AtualizarStatus();
}

void TnFrmVisDataSet::LinhaGridMudou(int linha) {
  TnClientDataSet *ds = DataSet();
  if (linha == ds->RecNo())
    return;
  // Whether or not the move succeeded, Sincronizar puts the grid back on the row the dataset is
  // really on.
  const bool ok = Executar([&] {
    GravarControles();
    ds->CheckBrowseMode();
    ds->SetRecNo(linha);
  });
  Q_UNUSED(ok);
  Sincronizar();
}

void TnFrmVisDataSet::AtualizarActions() {
  TnClientDataSet *ds = DataSet();
  const bool ativo = ds->Active();
  const bool edicao = ds->EmEdicao();
  const bool vazio = !ativo || ds->IsEmpty();
  // Read-only when the dataset has no provider or does not log changes.
  const bool somenteLeitura = ds->Provider() == nullptr || !ds->LogChanges();
  const bool inserir = FDMCad->ActionFormHabilitada(nActFInserir);
  const bool excluir = FDMCad->ActionFormHabilitada(nActFExcluir);
  // Taken off by the class: no button, no menu item, no shortcut. Given
  // back, it shows again (unless the form itself does not show it).
  auto tirar = [this](const char *nome, bool habilitada) {
    TnAction *a = FindAction(QLatin1String(nome));
    if (!a)
      return;
    const char *marca = "nTiradaPelaClasse";
    if (!habilitada && a->isVisible()) {
      a->setVisible(false);
      a->setProperty(marca, true);
    } else if (habilitada && a->property(marca).toBool()) {
      a->setVisible(true);
      a->setProperty(marca, false);
    }
  };
  tirar("actDataSetInsert", inserir);
  tirar("actDataSetDelete", excluir);
  EnabledAction(QStringLiteral("actDataSetInsert"), inserir && ativo && !somenteLeitura);
  EnabledAction(QStringLiteral("actDataSetEdit"), ativo && !edicao && !vazio && !somenteLeitura);
  EnabledAction(QStringLiteral("actDataSetPost"), edicao);
  EnabledAction(QStringLiteral("actDataSetCancel"), edicao);
  // Delete while inserting cancels the new record.
  EnabledAction(QStringLiteral("actDataSetDelete"),
                excluir && ativo && !somenteLeitura && (!vazio || edicao));
  EnabledAction(QStringLiteral("actManutencaoDados"), ativo && !edicao && !somenteLeitura);
  EnabledAction(QStringLiteral("actDataSetRefresh"), ativo && !edicao);
  // RecNo is zero-based: with n = 5, row 0 disables First and Prior, row 4 disables Next and Last.
  const int n = ativo ? ds->RecordCount() : 0;
  const int r = ativo ? ds->RecNo() : -1;
  EnabledAction(QStringLiteral("actDataSetFirst"), n > 0 && r > 0);
  EnabledAction(QStringLiteral("actDataSetPrior"), n > 0 && r > 0);
  EnabledAction(QStringLiteral("actDataSetNext"), n > 0 && r < n - 1);
  EnabledAction(QStringLiteral("actDataSetLast"), n > 0 && r < n - 1);
  const bool relatorios = FMenuRelatorios && !FMenuRelatorios->isEmpty();
  EnabledAction(QStringLiteral("actRelatorios"), relatorios && !edicao);
}

void TnFrmVisDataSet::AtualizarStatus() {
  TnClientDataSet *ds = DataSet();
  QString t;
  if (ds->State() == dsInsert)
    t = QStringLiteral("Incluindo");
  else if (ds->State() == dsEdit)
    t = QStringLiteral("Alterando");
  else if (ds->Active() && !ds->IsEmpty())
    t = QStringLiteral("Registro %1 de %2").arg(ds->RecNo() + 1).arg(ds->RecordCount());
  else
    t = QStringLiteral("Nenhum registro");
  SetTextoStatus(0, t);
}

void TnFrmVisDataSet::MostrarRelatorio(const QString &nome) {
  // Pending values are written and the edit ended so the report reads posted data; the module is
  // its owner and this form its parent.
  Executar([&] {
    GravarControles();
    DataSet()->CheckBrowseMode();
    TnOpcoesRelatorio op;
    op.Dono = FDMCad;
    op.Parent = this;
    ShowReport(nome, op);
  });
}

// ---------------------------------------------------------------- errors and closing

void TnFrmVisDataSet::MostrarErroCampo(const EnField &erro) {
  TnFraControleCampo *c = EdFindFieldControl(erro.NomeCampo());
  // A field with no control on the form only gets the message.
  if (!c) {
    nShowMessage(erro.Mensagem());
    return;
  }
  // The control is marked, the record panel shown if hidden, and the message shown after the
  // control is in view.
  c->MarcarErro(erro.Mensagem());
  if (FPainelRegistro && !FPainelRegistro->isVisible())
    FPainelRegistro->show();
  // Its page forward and the control in view, wherever the record panel
  // scrolled to.
  nMostrarEFocar(c->Editor());
  nShowMessage(erro.Mensagem());
}

void TnFrmVisDataSet::closeEvent(QCloseEvent *evento) {
  TnClientDataSet *ds = DataSet();
  bool pendente = false;
  for (TnFraControleCampo *c : std::as_const(FControles))
    pendente = pendente || c->Pendente();
  // Editing with pending controls or a modified record asks Sim, Não or Cancelar, with Sim as the
  // default.
  if (ds->EmEdicao() && (pendente || ds->Modified())) {
    const int r = nMessageDlg(QStringLiteral("Deseja gravar as alterações?"), mtConfirmation,
                              {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Cancelar")}, -1, 0);
    // Cancelar, or Sim with a save that fails, keeps the form open; Não cancels the edit.
    if (r == 2 || (r == 0 && !Executar([this] { Gravar(); }))) {
      evento->ignore();
      return;
    }
    if (r == 1)
      ds->Cancel();
  } else if (ds->EmEdicao()) {
    ds->Cancel();
  }
  TnFrmVisual::closeEvent(evento);
}
