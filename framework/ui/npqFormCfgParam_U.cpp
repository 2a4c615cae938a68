/*
 * Edits a parameter set as a table with one row per item. LoadFromParam copies the set into
 * FOriginal and fills the rows; the side buttons add, remove and move rows; SaveToParam rebuilds
 * the items from the rows on a scratch set. Each row's alias cell keeps, in Qt::UserRole, the
 * alias the item had when loaded, and SaveToParam uses it to find the original item and carry over
 * the settings the table does not show. accept runs SaveToParam on a throwaway set and closes only
 * when no row is refused.
 */
#include "npqFormCfgParam_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nTnControle_U.h"
#include "npqPowerParam_U.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Kinds offered for an extra field, in the order the combo lists them.
const int TiposOferecidos[] = {ntcEdit, ntcComboBox, ntcCheckListBox, ntcCheckBox, ntcData,
                               ntcMesAno, ntcHora, ntcMemo};
} // namespace

// A kind outside the list gets a numbered name, e.g. kind 99 shows as "Tipo 99"; ntcData and
// ntcActData both read "Data".
QString TnpqFormCfgParam::NomeTipo(int tipo) {
  switch (tipo) {
  case ntcEdit: return QStringLiteral("Texto");
  case ntcComboBox: return QStringLiteral("Lista de escolha");
  case ntcMemo: return QStringLiteral("Texto longo");
  case ntcHtml: return QStringLiteral("HTML");
  case ntcLink: return QStringLiteral("Consulta");
  case ntcLinkEdit: return QStringLiteral("Código com consulta");
  case ntcCheckBox: return QStringLiteral("Sim/Não (marcação)");
  case ntcRadioGroup: return QStringLiteral("Opções");
  case ntcData: return QStringLiteral("Data");
  case ntcDataHora: return QStringLiteral("Data e hora");
  case ntcHora: return QStringLiteral("Hora");
  case ntcActData: return QStringLiteral("Data");
  case ntcRichEdit: return QStringLiteral("Texto formatado");
  case ntcMesAno: return QStringLiteral("Mês/Ano");
  case ntcSenha: return QStringLiteral("Senha");
  case ntcPowerParam: return QStringLiteral("Parâmetros");
  case ntcCheckListBox: return QStringLiteral("Lista de marcação");
  case ntcMultiplaSelecao: return QStringLiteral("Seleção múltipla");
  default: return QStringLiteral("Tipo %1").arg(tipo);
  }
}

// FOriginal starts as an empty set, so SaveToParam can look items up in it even before any load.
TnpqFormCfgParam::TnpqFormCfgParam(QWidget *parent) : QDialog(parent), FOriginal(new TnpqPowerParam) {
  setWindowTitle(QStringLiteral("Configuração de Campos"));
  resize(760, 360);
  auto *layout = new QVBoxLayout(this);
  FGrade = new QTableWidget(0, 5, this);
  FGrade->setObjectName(QStringLiteral("GradeCampos"));
  FGrade->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Título"), QStringLiteral("Tipo"),
                                     QStringLiteral("Lista de Valores"), QStringLiteral("Padrão")});
  FGrade->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrade->setSelectionMode(QAbstractItemView::SingleSelection);
  FGrade->horizontalHeader()->setSectionResizeMode(colLista, QHeaderView::Stretch);
  FGrade->setColumnWidth(colAlias, 110);
  FGrade->setColumnWidth(colCaption, 170);
  FGrade->setColumnWidth(colTipo, 150);
  FGrade->setColumnWidth(colPadrao, 90);
  FGrade->horizontalHeaderItem(colLista)->setToolTip(QStringLiteral("Itens \"Texto=valor\" separados por \";\""));

  auto *botoes = new QVBoxLayout;
  // setAutoDefault(false) keeps a side button from being pressed by Enter when it holds focus.
  auto criar = [this, botoes](const QString &texto, const QString &nome, auto acao) {
    auto *b = new QPushButton(texto, this);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, acao);
    botoes->addWidget(b);
  };
  criar(QStringLiteral("Adicionar"), QStringLiteral("btnAdicionar"), [this] { Adicionar(); });
  // With no current row, currentRow() is -1, and Remover and Mover then do nothing.
  criar(QStringLiteral("Remover"), QStringLiteral("btnRemover"), [this] { Remover(FGrade->currentRow()); });
  criar(QStringLiteral("Subir"), QStringLiteral("btnSubir"), [this] { Mover(FGrade->currentRow(), -1); });
  criar(QStringLiteral("Descer"), QStringLiteral("btnDescer"), [this] { Mover(FGrade->currentRow(), 1); });
  botoes->addStretch(1);

  auto *meio = new QHBoxLayout;
  meio->addWidget(FGrade, 1);
  meio->addLayout(botoes);
  layout->addLayout(meio, 1);
  auto *fim = new QDialogButtonBox(this);
  fim->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  fim->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  connect(fim, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(fim, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(fim);
}

TnpqFormCfgParam::~TnpqFormCfgParam() = default;

int TnpqFormCfgParam::RowCount() const { return FGrade->rowCount(); }

// Every row gets empty items in the four text columns, so later item() calls find an item. It also
// gets its own kind combo listing only TiposOferecidos, and the alias the row had at load time for
// SaveToParam.
void TnpqFormCfgParam::InserirLinha(int linha, const QString &aliasOriginal) {
  FGrade->insertRow(linha);
  for (int c : {colAlias, colCaption, colLista, colPadrao})
    FGrade->setItem(linha, c, new QTableWidgetItem);
  FGrade->item(linha, colAlias)->setData(Qt::UserRole, aliasOriginal);
  auto *tipo = new QComboBox(FGrade);
  for (int t : TiposOferecidos)
    tipo->addItem(NomeTipo(t), t);
  FGrade->setCellWidget(linha, colTipo, tipo);
}

// A kind not offered, such as ntcSenha from a loaded set, is appended to this row's combo only, so
// the row keeps its kind instead of showing the first entry.
void TnpqFormCfgParam::SetTipoControle(int linha, int tipo) {
  auto *combo = qobject_cast<QComboBox *>(FGrade->cellWidget(linha, colTipo));
  if (!combo)
    return;
  int i = combo->findData(tipo);
  if (i < 0) {
    combo->addItem(NomeTipo(tipo), tipo);
    i = combo->count() - 1;
  }
  combo->setCurrentIndex(i);
}

// A row without a combo reads as ntcEdit.
int TnpqFormCfgParam::TipoControle(int linha) const {
  auto *combo = qobject_cast<QComboBox *>(FGrade->cellWidget(linha, colTipo));
  return combo ? combo->currentData().toInt() : ntcEdit;
}

QString TnpqFormCfgParam::Celula(int linha, int coluna) const {
  QTableWidgetItem *i = FGrade->item(linha, coluna);
  return i ? i->text() : QString();
}

// FOriginal is rebuilt from the set's stored object, and the rows are filled from FOriginal's
// items in their order; a null set just leaves the table empty.
void TnpqFormCfgParam::LoadFromParam(const TnpqPowerParam *set) {
  FGrade->setRowCount(0);
  FOriginal->DeleteParams();
  if (!set)
    return;
  FOriginal->CriarObjeto(set->GravarObjeto());
  for (TnpqParamItem *item : FOriginal->Itens()) {
    const int linha = FGrade->rowCount();
    InserirLinha(linha, item->Alias());
    FGrade->item(linha, colAlias)->setText(item->Alias());
    FGrade->item(linha, colCaption)->setText(item->Caption());
    FGrade->item(linha, colLista)->setText(item->ListaValores());
    FGrade->item(linha, colPadrao)->setText(item->Padrao());
    SetTipoControle(linha, item->TipoControle());
  }
  if (FGrade->rowCount() > 0)
    FGrade->setCurrentCell(0, colAlias);
}

// Suggests a free alias pCampoN, counting on from FNovos over the dialog's life. With pCampo1 and
// pCampo2 present and FNovos at 0, the loop tries 1 and 2 and takes pCampo3. findItems searches
// every column without regard to case, so a caption equal to a candidate also skips it.
int TnpqFormCfgParam::Adicionar() {
  const int linha = FGrade->rowCount();
  InserirLinha(linha, QString());
  // A free alias as a suggestion.
  QString alias;
  do
    alias = QStringLiteral("pCampo%1").arg(++FNovos);
  while (!FGrade->findItems(alias, Qt::MatchFixedString).isEmpty());
  FGrade->item(linha, colAlias)->setText(alias);
  FGrade->setCurrentCell(linha, colCaption);
  return linha;
}

// Afterwards the same index is current, or the new last row when the last one was removed.
void TnpqFormCfgParam::Remover(int linha) {
  if (linha < 0 || linha >= FGrade->rowCount())
    return;
  FGrade->removeRow(linha);
  if (FGrade->rowCount() > 0)
    FGrade->setCurrentCell(qMin(linha, FGrade->rowCount() - 1), colAlias);
}

// Returns the row now current; an out-of-range row or destination changes nothing and returns
// `linha`. The items are taken out before removeRow so they survive it. The kind is read first
// because the combo goes with the row. The taken alias item, which carries the original alias,
// replaces the placeholder that InserirLinha adds.
int TnpqFormCfgParam::Mover(int linha, int deslocamento) {
  const int destino = linha + deslocamento;
  if (linha < 0 || linha >= FGrade->rowCount() || destino < 0 || destino >= FGrade->rowCount())
    return linha;
  const int tipo = TipoControle(linha);
  QList<QTableWidgetItem *> itens;
  for (int c : {colAlias, colCaption, colLista, colPadrao})
    itens.append(FGrade->takeItem(linha, c));
  FGrade->removeRow(linha);
  InserirLinha(destino, QString());
  int n = 0;
  for (int c : {colAlias, colCaption, colLista, colPadrao})
    FGrade->setItem(destino, c, itens[n++]);
  SetTipoControle(destino, tipo);
  FGrade->setCurrentCell(destino, colAlias);
  return destino;
}

// Checks the rows in order and raises EnErro at the first refused one. The message names the row
// (counted from 1) or the field by its caption, or by its alias when the caption is empty. `set`
// is replaced only after every row has passed, and it keeps its own caption.
void TnpqFormCfgParam::SaveToParam(TnpqPowerParam *set) const {
  if (!set)
    return;
  static const QRegularExpression aliasValido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  // Built on a scratch set, so a refused row leaves `set` as it was.
  TnpqPowerParam novo;
  novo.SetCaption(set->Caption());
  for (int linha = 0; linha < FGrade->rowCount(); ++linha) {
    const QString alias = Celula(linha, colAlias).trimmed();
    const QString caption = Celula(linha, colCaption).trimmed();
    const QString nome = caption.isEmpty() ? alias : caption;
    if (alias.isEmpty())
      throw EnErro(QStringLiteral("Informe o nome do campo da linha %1.").arg(linha + 1));
    if (!aliasValido.match(alias).hasMatch())
      throw EnErro(QStringLiteral("O nome \"%1\" deve começar por uma letra e conter apenas letras, números e "
                                  "\"_\".")
                       .arg(alias));
    // Earlier rows are already in `novo`, so of two equal aliases the later row is the one
    // refused.
    if (novo.FindParam(alias))
      throw EnErro(QStringLiteral("O nome \"%1\" está repetido.").arg(alias));
    const int tipo = TipoControle(linha);
    const QString lista = Celula(linha, colLista).trimmed();
    if ((tipo == ntcComboBox || tipo == ntcCheckListBox) && lista.isEmpty())
      throw EnErro(QStringLiteral("Informe a lista de valores de \"%1\" (itens \"Texto=valor\" separados por "
                                  "\";\").")
                       .arg(nome));
    TnpqParamItem &item = novo.Add(alias);
    // The settings this editor does not show stay as they were.
    const QString original = FGrade->item(linha, colAlias)->data(Qt::UserRole).toString();
    // Only rows that came from the set have an original alias; added rows get only what the table
    // holds.
    if (TnpqParamItem *o = original.isEmpty() ? nullptr : FOriginal->FindParam(original)) {
      item.SetHint(o->Hint())
          .SetTipo(o->Tipo())
          .SetRequerido(o->Requerido())
          .SetHabilitado(o->Habilitado())
          .SetSomenteLeitura(o->SomenteLeitura())
          .SetVisivel(o->Visivel())
          .SetLink(o->ClasseLink(), o->CampoLink())
          .SetMultiplaSelecao(o->MultiplaSelecao());
    }
    // The position is the row index, so the table's order becomes the items' order.
    item.SetCaption(caption).SetPosicao(linha).SetTipoControle(TnTipoControle(tipo));
    if (!lista.isEmpty())
      item.SetListaValores(lista);
    // A default the item refuses (EnParam) is raised again as EnErro, naming the field, so accept
    // shows it like the other checks.
    try {
      item.SetPadrao(Celula(linha, colPadrao).trimmed());
    } catch (const EnParam &e) {
      throw EnErro(QStringLiteral("Padrão de \"%1\": %2").arg(nome, e.Mensagem()));
    }
  }
  set->CriarObjeto(novo.GravarObjeto());
}

// This only validates: the caller's set is written by its own SaveToParam after exec. On a refused
// row the message is shown and the dialog stays open; an exception raised while showing it is
// swallowed.
void TnpqFormCfgParam::accept() {
  try {
    TnpqPowerParam teste;
    SaveToParam(&teste);
  } catch (const EnErro &e) {
    try {
      nShowMessage(e.Mensagem());
    } catch (...) {
    }
    return;
  }
  QDialog::accept();
}
