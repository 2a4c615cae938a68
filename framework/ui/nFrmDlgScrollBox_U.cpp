/*
 * Builds the editing UI for parameter sets. TnCtrlParam wraps one TnpqParamItem: Construir picks a
 * Qt editor by the item's control type, and Ler copies the item's TnFraControle value into it.
 * Gravar writes the editor text back through the optional Validar hook and SetAsString.
 * FAtualizando stops each direction from echoing into the other. TnPainelParam lays out a label
 * and control for every user item of its sets, rebuilds when a set changes or is destroyed, and
 * saves or loads all its controls. TnFrmDlgScrollBox puts one panel in a scrolling OK/Cancel
 * dialog whose OK saves first and stays open when a value is refused.
 */
#include "nFrmDlgScrollBox_U.h"
#include "nCriarDM_U.h"
#include "nDMClientDataSet_U.h"
#include "nDialogoArquivo_U.h"
#include "nDialogos_U.h"
#include "nDicionario_U.h"
#include "nEditData_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nRegistro_U.h"
#include "nFilterInterval_U.h"
#include "nGradeColunas_U.h"
#include "nTnControle_U.h"
#include "npqPowerParam_U.h"
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

// Function-local static hook shared by every parameter control; while it is empty, link buttons
// are built hidden and AbrirConsulta does nothing.
TnEscolherConsulta &nGanchoEscolherConsulta() {
  static TnEscolherConsulta gancho;
  return gancho;
}

namespace {
// A message shown from a slot must never let an exception into Qt's loop.
void avisar(const QString &texto) {
  try {
    nShowMessage(texto);
  } catch (...) {
    // If the message box itself throws, the text goes to the log instead.
    qWarning("%s", qUtf8Printable(texto));
  }
}

bool ehLink(const TnpqParamItem *item) {
  const TnTipoControle t = item->TipoControle();
  // An item with a link class counts as a link whatever its control type.
  return t == ntcLink || t == ntcLinkEdit || !item->ClasseLink().isEmpty();
}
} // namespace

// ---------------------------------------------------------------- control

TnCtrlParam::TnCtrlParam(TnpqParamItem *item, QWidget *parent) : QWidget(parent), FItem(item) {
  setObjectName(QStringLiteral("Ctrl") + item->Alias());
  // The editor is built before the first Ler and AplicarEstado, which write into it.
  Construir();
  // Changes made by the control itself reach the editor; those caused by Gravar or Ler are skipped
  // through FAtualizando.
  connect(Controle(), &TnFraControle::Alterado, this, [this] {
    if (!FAtualizando)
      Ler();
  });
  connect(Controle(), &TnFraControle::EstadoAlterado, this, [this] {
    // Compared with the type captured by the last Construir.
    if (FTipo != FItem->TipoControle()) {
      // Another kind of control: the inner control is built again.
      delete FEditor;
      delete FBotao;
      // Construir installs a new QHBoxLayout on this widget, which Qt refuses while another layout
      // is set, so the old one is deleted first.
      delete layout();
      FEditor = nullptr;
      FLinha = nullptr;
      FCombo = nullptr;
      FLista = nullptr;
      FMemo = nullptr;
      FCheck = nullptr;
      FBotao = nullptr;
      Construir();
      // The label is attached to the new editor.
      if (FLabel)
        FLabel->setBuddy(FEditor);
      Ler();
    } else if (FLista || FCombo)
      Ler();
    // State runs after any rebuild so that enabled, read-only and visibility reach the current
    // editor.
    AplicarEstado();
  });
  Ler();
  AplicarEstado();
}

// The consultation a code's name is read from, opened when first needed.
struct TnCtrlParam::TnNomeLink {
  // Classe is the link's consultation class, Chave the key field searched, and Campos the fields
  // joined into the shown name.
  QString Classe;
  QString Chave;
  QString Campos;
  // Created on the first non-empty code and kept for the control's life.
  TnPtrDM<TnDMClientDataSet> Consulta;
  QString Ausente; // the last code read again and still not there
};

TnCtrlParam::~TnCtrlParam() {
  // The editors outlive this part of the control while the widget is torn
  // down: one that loses the focus then (its end of editing) must no longer
  // reach the control.
  for (QObject *filho : findChildren<QObject *>())
    QObject::disconnect(filho, nullptr, this, nullptr);
}

TnFraControle *TnCtrlParam::Controle() const { return FItem->Controle(); }

void TnCtrlParam::SetLabel(QLabel *label) {
  FLabel = label;
  // The label's mnemonic focuses the editor; AplicarEstado then sets its text and look.
  if (label)
    label->setBuddy(FEditor);
  AplicarEstado();
}

void TnCtrlParam::Construir() {
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  const TnTipoControle tipo = FItem->TipoControle();
  // Remembered so the state handler can tell when the control type changed.
  FTipo = tipo;
  const int larguraChar = fontMetrics().averageCharWidth();
  switch (tipo) {
  case ntcComboBox:
  case ntcRadioGroup:
    FCombo = new QComboBox(this);
    FCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    FEditor = FCombo;
    // activated fires only for user picks, not for setCurrentIndex in Ler.
    connect(FCombo, &QComboBox::activated, this, [this] { GravarComAviso(); });
    break;
  case ntcCheckListBox: {
    FLista = new QListWidget(this);
    FLista->setContextMenuPolicy(Qt::CustomContextMenu);
    // Five text lines as a floor; Ler replaces it with a fitted height for a fixed list.
    FLista->setMinimumHeight(fontMetrics().height() * 5);
    auto *menu = new QMenu(FLista);
    menu->addAction(QStringLiteral("Marcar Todos"), this, [this] { MarcarTodos(true); });
    menu->addAction(QStringLiteral("Desmarcar Todos"), this, [this] { MarcarTodos(false); });
    connect(FLista, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint &p) { menu->popup(FLista->viewport()->mapToGlobal(p)); });
    // Each check the user toggles is passed on at once by row; the flag keeps Ler's own
    // setCheckState from writing back.
    connect(FLista, &QListWidget::itemChanged, this, [this](QListWidgetItem *i) {
      if (FAtualizando)
        return;
      FAtualizando = true;
      Controle()->SetMarcado(FLista->row(i), i->checkState() == Qt::Checked);
      FAtualizando = false;
    });
    FEditor = FLista;
    break;
  }
  case ntcMemo:
  case ntcHtml:
  case ntcRichEdit:
  case ntcPowerParam:
    FMemo = new QPlainTextEdit(this);
    FMemo->setTabChangesFocus(true);
    // Four text lines plus room for the frame.
    FMemo->setFixedHeight(fontMetrics().height() * 4 + 10);
    FEditor = FMemo;
    break;
  case ntcCheckBox:
    FCheck = new QCheckBox(this);
    // clicked, unlike toggled, is not emitted by setChecked in Ler.
    connect(FCheck, &QCheckBox::clicked, this, [this] { GravarComAviso(); });
    FEditor = FCheck;
    break;
  default: {
    FLinha = new QLineEdit(this);
    FEditor = FLinha;
    int chars = 30;
    if (TnFraControle::EhData(tipo)) {
      nConfigurarEditData(FLinha);
      chars = 12;
      // A date picked in the calendar is written at once.
      FBotao = nCriarBotaoCalendario(FLinha, [this] { GravarComAviso(); });
      FBotao->setParent(this);
    } else if (tipo == ntcMesAno) {
      FLinha->setPlaceholderText(QStringLiteral("mm/aaaa"));
      chars = 9;
    } else if (tipo == ntcHora) {
      chars = 8;
    } else if (tipo == ntcSenha) {
      FLinha->setEchoMode(QLineEdit::Password);
    }
    if (ehLink(FItem) || FItem->MultiplaSelecao() || tipo == ntcMultiplaSelecao) {
      // A link code gets 12 characters, a multiple selection 30.
      chars = FItem->MultiplaSelecao() || tipo == ntcMultiplaSelecao ? 30 : 12;
      if (!FItem->ClasseLink().isEmpty()) {
        FBotao = new QToolButton(this);
        FBotao->setText(QStringLiteral("…"));
        FBotao->setToolTip(QStringLiteral("Consultar"));
        connect(FBotao, &QToolButton::clicked, this, [this] { AbrirConsulta(); });
        // Hidden while no consultation hook is set.
        FBotao->setVisible(bool(nGanchoEscolherConsulta()));
      }
    }
    // A code of a link of one key: its name beside it.
    if (const TnFieldDefinicao *d = nEntradaDicionario(FItem->Dicionario());
        d && !FItem->ClasseLink().isEmpty() && !FItem->MultiplaSelecao() && tipo != ntcMultiplaSelecao &&
        !d->LinkCampos.isEmpty() && !d->LinkChave.contains(QLatin1Char(';'))) {
      FNomeLink = std::make_unique<TnNomeLink>();
      FNomeLink->Classe = FItem->ClasseLink();
      // The key falls back to the item's CampoLink when the dictionary names none.
      FNomeLink->Chave = d->LinkChave.isEmpty() ? FItem->CampoLink() : d->LinkChave;
      FNomeLink->Campos = d->LinkCampos;
      FDescricao = new QLabel(this);
      FDescricao->setObjectName(QStringLiteral("lblDescr") + FItem->Alias());
      FDescricao->setStyleSheet(QStringLiteral("color: #1f4e79;"));
    }
    // A file to open: the button picks it in the program's file dialog.
    if (const TnFieldDefinicao *d = nEntradaDicionario(FItem->Dicionario()); d && d->EscolherArquivo && !FBotao) {
      // A file path widens the edit to 40 characters; a button already made for a link stops the
      // file button from being added.
      chars = 40;
      FBotao = new QToolButton(this);
      FBotao->setObjectName(QStringLiteral("btnArquivo") + FItem->Alias());
      FBotao->setText(QStringLiteral("…"));
      FBotao->setToolTip(QStringLiteral("Selecionar arquivo"));
      connect(FBotao, &QToolButton::clicked, this, [this] { EscolherArquivo(); });
    }
    // Average character width times chars, plus 12 pixels: a date at 7 pixels per character gets
    // 96.
    FLinha->setMinimumWidth(larguraChar * chars + 12);
    // Enter writes the text through the key filter before the edit reports
    // the end of editing: a text refused there is not refused twice.
    connect(FLinha, &QLineEdit::editingFinished, this, [this] {
      // Ler and Gravar clear isModified, so leaving an untouched edit writes nothing.
      if (FLinha->isModified() && !(FRecusado && FLinha->text() == FTextoRecusado))
        GravarComAviso();
    });
    // Any typing clears the refusal, so the new text is written when editing ends.
    connect(FLinha, &QLineEdit::textEdited, this, [this] { FRecusado = false; });
    break;
  }
  }
  // A multiple selection tells how to type it, after the parameter's own hint.
  QStringList dicas;
  if (!FItem->Hint().isEmpty())
    dicas.append(FItem->Hint());
  // The typing hint goes only on line edits.
  if (FLinha && (FItem->MultiplaSelecao() || tipo == ntcMultiplaSelecao))
    dicas.append(nDicaSelecaoMultipla());
  if (!dicas.isEmpty())
    FEditor->setToolTip(dicas.join(QLatin1Char('\n')));
  // The filter sees Enter, Tab and focus loss on the editor.
  FEditor->installEventFilter(this);
  // A check list of fixed choices is as large as its choices (see Ler); one
  // filled at run time (a list of rows) takes the room there is.
  const bool listaFixa = FLista && !FItem->ListaValores().isEmpty();
  // Stretch 1 lets open lists and memos fill the row; other editors keep their size and a trailing
  // stretch takes the rest.
  layout->addWidget(FEditor, (FLista && !listaFixa) || FMemo ? 1 : 0);
  if (FBotao)
    layout->addWidget(FBotao);
  if (FDescricao) {
    layout->addSpacing(4);
    layout->addWidget(FDescricao);
  }
  if ((!FLista || listaFixa) && !FMemo)
    layout->addStretch(1);
  // Focusing the control focuses its editor.
  setFocusProxy(FEditor);
}

void TnCtrlParam::EscolherArquivo() {
  const QString arquivo = nEscolherArquivo(this, FItem->Caption(), TnModoDialogoArquivo::Abrir, QString(), QString());
  // An empty path means the dialog was cancelled; only a line edit can take a path.
  if (arquivo.isEmpty() || !FLinha)
    return;
  FLinha->setText(arquivo);
  FLinha->setModified(true);
  GravarComAviso();
}

void TnCtrlParam::AplicarEstado() {
  TnFraControle *c = Controle();
  FEditor->setEnabled(c->Enabled());
  // Read-only comes from the panel (FSomenteLeitura) or from the control.
  const bool leitura = FSomenteLeitura || c->ReadOnly();
  if (FLinha)
    FLinha->setReadOnly(leitura);
  if (FMemo)
    FMemo->setReadOnly(leitura);
  if (FCombo || FCheck || FLista)
    FEditor->setEnabled(c->Enabled() && !leitura);
  if (FBotao)
    FBotao->setEnabled(c->Enabled() && !leitura);
  // A positive Largura fixes the editor width in pixels.
  if (c->Largura() > 0)
    FEditor->setFixedWidth(c->Largura());
  setVisible(c->Visible());
  if (FLabel) {
    FLabel->setText(c->Caption());
    FLabel->setVisible(c->Visible());
    FLabel->setEnabled(c->Enabled());
    QFont f = FLabel->font();
    // Required items get a bold caption.
    f.setBold(FItem->Requerido());
    FLabel->setFont(f);
  }
}

void TnCtrlParam::SetSomenteLeitura(bool valor) {
  FSomenteLeitura = valor;
  AplicarEstado();
}

// Gives the editor's value in the control's string form: a check box "1" or "0", a combo its item
// data (empty with no selection), a check list its marked values joined by ";", e.g. "A;C".
QString TnCtrlParam::TextoEditor() const {
  if (FLinha)
    return FLinha->text();
  if (FMemo)
    return FMemo->toPlainText();
  if (FCheck)
    return FCheck->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  if (FCombo)
    return FCombo->currentIndex() < 0 ? QString() : FCombo->currentData().toString();
  if (FLista) {
    QStringList marcados;
    for (int i = 0; i < FLista->count(); ++i)
      if (FLista->item(i)->checkState() == Qt::Checked)
        marcados.append(FLista->item(i)->data(Qt::UserRole).toString());
    return marcados.join(QLatin1Char(';'));
  }
  return QString();
}

void TnCtrlParam::SetTextoEditor(const QString &texto) {
  // Guarded so the list's itemChanged does not write each check back.
  FAtualizando = true;
  if (FLinha) {
    FLinha->setText(texto);
    // Marked modified so the next end of editing writes it.
    FLinha->setModified(true);
  } else if (FMemo) {
    FMemo->setPlainText(texto);
  } else if (FCheck) {
    FCheck->setChecked(texto.trimmed() == QLatin1String("1"));
  } else if (FCombo) {
    // A value that is not in the combo leaves it with no selection (index -1).
    FCombo->setCurrentIndex(FCombo->findData(texto.trimmed()));
  } else if (FLista) {
    const QStringList valores = texto.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (int i = 0; i < FLista->count(); ++i)
      FLista->item(i)->setCheckState(valores.contains(FLista->item(i)->data(Qt::UserRole).toString())
                                         ? Qt::Checked
                                         : Qt::Unchecked);
  }
  FAtualizando = false;
}

void TnCtrlParam::Gravar() {
  const QString texto = TextoEditor();
  // Validar can throw to refuse the text before the control changes.
  if (Validar)
    Validar(FItem, texto);
  FAtualizando = true;
  try {
    // The control's Alterado must not reload the editor in mid-write; the flag is cleared before
    // any rethrow.
    Controle()->SetAsString(texto);
  } catch (...) {
    FAtualizando = false;
    throw;
  }
  FAtualizando = false;
  if (FLinha)
    FLinha->setModified(false);
  // What the frame kept (a normalized date) is what the control shows.
  if (FLinha && FLinha->text() != Controle()->GetAsString())
    Ler();
  else
    AtualizarDescricao();
}

void TnCtrlParam::GravarComAviso() {
  // Writes caused by Ler or SetTextoEditor are ignored.
  if (FAtualizando)
    return;
  FRecusado = false;
  try {
    Gravar();
  } catch (const EnErro &e) {
    // The refused text is kept so that the editingFinished after the focus change does not show
    // the same message again.
    FRecusado = true;
    FTextoRecusado = TextoEditor();
    if (FLinha)
      FLinha->setFocus();
    avisar(e.Mensagem());
    // Combos and checks return to the control's value, since there is no text to correct.
    if (FCombo || FCheck)
      Ler();
  }
}

void TnCtrlParam::Ler() {
  TnFraControle *c = Controle();
  FAtualizando = true;
  if (FCombo) {
    FCombo->clear();
    // Items are read again each time, so a list the control changed shows its new choices.
    for (const TnItemLista &i : c->Itens())
      FCombo->addItem(i.Texto, i.Valor);
    FCombo->setCurrentIndex(FCombo->findData(c->GetAsString()));
  } else if (FLista) {
    FLista->clear();
    for (const TnItemLista &i : c->Itens()) {
      auto *li = new QListWidgetItem(i.Texto, FLista);
      li->setData(Qt::UserRole, i.Valor);
      li->setFlags(li->flags() | Qt::ItemIsUserCheckable);
      li->setCheckState(i.Marcado ? Qt::Checked : Qt::Unchecked);
    }
    if (!FItem->ListaValores().isEmpty() && FLista->count() > 0) {
      // Every fixed choice shown, and no empty room below or beside them.
      const int moldura = 2 * FLista->frameWidth();
      FLista->setMinimumHeight(0);
      // One row's height per item plus frame: 5 items of 20 pixels with a 1-pixel frame give 104.
      FLista->setFixedHeight(FLista->sizeHintForRow(0) * FLista->count() + moldura + 2);
      // Fits the widest item plus 24 pixels, but never under 24 average characters.
      FLista->setFixedWidth(qMax(FLista->sizeHintForColumn(0) + moldura + 24, fontMetrics().averageCharWidth() * 24));
    }
  } else if (FCheck) {
    FCheck->setChecked(c->GetAsString().trimmed() == QLatin1String("1"));
  } else if (FMemo) {
    // The text is set only when it differs, so a reload of the same value keeps the memo's cursor
    // and undo.
    if (FMemo->toPlainText() != c->GetAsString())
      FMemo->setPlainText(c->GetAsString());
  } else if (FLinha) {
    FLinha->setText(c->GetAsString());
    // Cleared so that leaving the edit does not write the value just read.
    FLinha->setModified(false);
  }
  FAtualizando = false;
  AtualizarDescricao();
}

void TnCtrlParam::AtualizarDescricao() {
  // Only controls built with a name label have FNomeLink, so this check guards the dereference
  // below.
  if (!FDescricao)
    return;
  const QString codigo = Controle()->GetAsString().trimmed();
  QString nome;
  TnNomeLink &l = *FNomeLink;
  // The links name consultations with or without the leading "T".
  if (!codigo.isEmpty() && !l.Consulta) {
    QString classe = l.Classe;
    if (!nFindClass(classe) && !classe.startsWith(u'T'))
      classe.prepend(u'T');
    // A class found under neither name leaves Consulta empty, and it is tried again for the next
    // code.
    if (nFindClass(classe))
      l.Consulta = nComoDM<TnDMClientDataSet>(CriarDM(classe));
  }
  if (TnClientDataSet *ds = !codigo.isEmpty() && l.Consulta ? l.Consulta->nClientDataSet() : nullptr) {
    bool numero = false;
    const qlonglong n = codigo.toLongLong(&numero);
    // Digits are searched as a number, so "007" looks up 7; anything else is searched as text.
    const QVariant valor = numero ? QVariant(n) : QVariant(codigo);
    auto procurar = [&] {
      const QVariant achado = ds->Lookup(l.Chave, {valor}, l.Campos);
      QStringList partes;
      // Lookup gives one value or a list; empty parts are dropped, so "ACME", null, "SP" gives
      // "ACME - SP".
      for (const QVariant &v : achado.typeId() == QMetaType::QVariantList ? achado.toList() : QVariantList{achado})
        if (!v.isNull() && !v.toString().trimmed().isEmpty())
          partes << v.toString().simplified();
      return partes.join(QStringLiteral(" - "));
    };
    try {
      if (!ds->Active())
        ds->Open();
      nome = procurar();
      // A code not there: read again once for it (a row added since).
      if (nome.isEmpty() && codigo != l.Ausente) {
        // Remembering the code stops a reload every time the same missing code is shown.
        l.Ausente = codigo;
        ds->Close();
        ds->Open();
        nome = procurar();
      }
    } catch (const std::exception &e) {
      // A consultation that cannot be read leaves the code without a name.
      qWarning("Consulta %s: %s", qUtf8Printable(l.Classe), e.what());
    }
  }
  // An empty code, no consultation or no match clears the name.
  FDescricao->setText(nome);
}

void TnCtrlParam::MarcarTodos(bool marcado) {
  // A disabled list ignores the menu.
  if (!FLista || !FLista->isEnabled())
    return;
  Controle()->MarcarTodos(marcado);
}

void TnCtrlParam::AbrirConsulta() {
  const TnEscolherConsulta &escolher = nGanchoEscolherConsulta();
  if (!escolher)
    return;
  try {
    QString valor = TextoEditor();
    const bool multipla = FItem->MultiplaSelecao() || FItem->TipoControle() == ntcMultiplaSelecao;
    // The hook receives the current text and may replace valor with the choice; false means
    // nothing was chosen.
    if (!escolher(this, FItem->ClasseLink(), FItem->CampoLink(), multipla, valor))
      return;
    SetTextoEditor(valor);
    // An EnErro from Gravar is shown below, and EAbort is dropped silently.
    Gravar();
  } catch (const EAbort &) {
  } catch (const EnErro &e) {
    avisar(e.Mensagem());
  }
}

bool TnCtrlParam::eventFilter(QObject *objeto, QEvent *evento) {
  if (objeto == FEditor) {
    if (evento->type() == QEvent::KeyPress) {
      const int tecla = static_cast<QKeyEvent *>(evento)->key();
      if (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab || tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
        FUltimaTecla = tecla;
      // Enter on a line edit or combo writes the value and moves on through the owner without
      // waiting for focus loss; memos keep Enter for new lines.
      if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && (FLinha || FCombo)) {
        GravarComAviso();
        FItem->Owner()->Sair(FItem, tecla);
        FUltimaTecla = 0;
      }
    } else if (evento->type() == QEvent::FocusOut) {
      // A memo has no editingFinished, so its text is written on focus loss when it differs.
      if (FMemo && FMemo->toPlainText() != Controle()->GetAsString())
        GravarComAviso();
      // Zero means the focus left by mouse or by some other means.
      const int tecla = FUltimaTecla;
      FUltimaTecla = 0;
      if (FItem->Owner())
        FItem->Owner()->Sair(FItem, tecla);
    }
  }
  // No event is eaten; the editor still gets every key.
  return QWidget::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- panel

TnPainelParam::TnPainelParam(QWidget *parent) : QWidget(parent) {
  FGrade = new QGridLayout(this);
  FGrade->setContentsMargins(8, 8, 8, 8);
  FGrade->setHorizontalSpacing(8);
  FGrade->setVerticalSpacing(4);
  // The control column takes the spare width.
  FGrade->setColumnStretch(1, 1);
}

void TnPainelParam::Limpar() {
  for (TnCtrlParam *c : FControles) {
    // Labels are separate children of the panel, so each one goes with its control.
    delete c->Label();
    delete c;
  }
  FControles.clear();
  // Separator lines and the cells of the column layout.
  while (QLayoutItem *i = FGrade->takeAt(0)) {
    // Deleted controls have already left the layout, so what remains are separators and flow
    // cells.
    delete i->widget();
    delete i;
  }
  // Row stretches persist after items are removed, so the bottom stretch of the last build is
  // reset.
  for (int r = 0; r < FGrade->rowCount(); ++r)
    FGrade->setRowStretch(r, 0);
}

void TnPainelParam::Montar(const QList<TnpqPowerParam *> &sets, bool somenteLeitura) {
  // Old sets are disconnected first so they stop rebuilding this panel.
  for (const QPointer<TnpqPowerParam> &s : FSets)
    if (s)
      disconnect(s, nullptr, this, nullptr);
  FSets.clear();
  for (TnpqPowerParam *s : sets) {
    FSets.append(s);
    connect(s, &TnpqPowerParam::ItensAlterados, this, [this] { Reconstruir(); });
    // A set going away triggers a rebuild, so the controls of its items go too.
    connect(s, &QObject::destroyed, this, [this] { Reconstruir(); });
  }
  FSomenteLeitura = somenteLeitura;
  Reconstruir();
}

void TnPainelParam::Reconstruir() {
  Limpar();
  QList<TnpqParamItem *> itens;
  bool colunas = false;
  for (const QPointer<TnpqPowerParam> &s : FSets)
    if (s && (!FSoExibidosNoForm || s->ExibirNoForm()))
      for (TnpqParamItem *item : s->ItensOrdenados())
        if (item->Tipo() == ntpUsuario) {
          // Only user items are shown; with FSoExibidosNoForm, only those of sets marked
          // ExibirNoForm.
          itens.append(item);
          // One item with Colunas above 0 switches the whole panel to the column flow.
          colunas = colunas || item->Colunas() > 0;
        }
  // Six columns when an item sets its width; else a caption column and a
  // control column.
  for (int c = 0; c < TnFluxoColunas::Total; ++c)
    FGrade->setColumnStretch(c, c == 1 ? 1 : 0);
  std::optional<TnFluxoColunas> fluxo;
  if (colunas)
    fluxo.emplace(FGrade);
  int linha = 0;
  for (TnpqParamItem *item : std::as_const(itens)) {
    auto *ctrl = new TnCtrlParam(item, this);
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("Label") + item->Alias());
    ctrl->SetLabel(label);
    // Each control shares the panel's validator; SetValidar updates them all later.
    ctrl->Validar = FValidar;
    ctrl->SetSomenteLeitura(FSomenteLeitura);
    FControles.append(ctrl);
    if (fluxo) {
      fluxo->Adicionar(label, ctrl, item->Colunas(), item->TituloSeparador(), item->Alias());
      continue;
    }
    if (!item->TituloSeparador().isEmpty())
      FGrade->addWidget(nCriarSeparador(item->TituloSeparador(), item->Alias()), linha++, 0, 1, 2);
    const bool alto = ctrl->CheckListBox() || ctrl->Memo();
    // Tall editors get their caption at the top, moved down 4 pixels to line up with their first
    // line.
    FGrade->addWidget(label, linha, 0, alto ? Qt::AlignTop | Qt::AlignLeft : Qt::AlignVCenter | Qt::AlignLeft);
    FGrade->addWidget(ctrl, linha, 1);
    if (alto)
      label->setContentsMargins(0, 4, 0, 0);
    ++linha;
  }
  if (fluxo)
    linha = fluxo->ProximaLinha();
  // A stretching row after the last item keeps the items at the top.
  FGrade->setRowStretch(linha, 1);
  emit Montado();
}

void TnPainelParam::Salvar() {
  for (TnCtrlParam *c : FControles) {
    // Items that are both disabled and hidden are not written; an item that is only disabled or
    // only hidden still is.
    if (!c->Item()->Habilitado() && !c->Item()->Visivel())
      continue;
    try {
      c->Gravar();
    } catch (...) {
      // The refused control gets the focus and the error goes to the caller; controls after it are
      // not written.
      c->Editor()->setFocus();
      throw;
    }
  }
}

void TnPainelParam::Carregar() {
  for (TnCtrlParam *c : FControles)
    c->Ler();
}

TnCtrlParam *TnPainelParam::Controle(const QString &alias) const {
  for (TnCtrlParam *c : FControles)
    if (c->Item()->Alias().compare(alias.trimmed(), Qt::CaseInsensitive) == 0)
      return c;
  return nullptr;
}

void TnPainelParam::SetValidar(TnValidarParam validar) {
  FValidar = std::move(validar);
  for (TnCtrlParam *c : FControles)
    c->Validar = FValidar;
}

// ---------------------------------------------------------------- dialog

TnFrmDlgScrollBox::TnFrmDlgScrollBox(QWidget *parent) : QDialog(parent) {
  auto *layout = new QVBoxLayout(this);
  FScroll = new QScrollArea(this);
  FScroll->setObjectName(QStringLiteral("ScrollBox"));
  FScroll->setWidgetResizable(true);
  // The scroll area takes the panel through setWidget.
  FPainel = new TnPainelParam;
  FScroll->setWidget(FPainel);
  layout->addWidget(FScroll, 1);
  auto *botoes = new QDialogButtonBox(this);
  botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(botoes);
}

TnFrmDlgScrollBox::~TnFrmDlgScrollBox() = default;

void TnFrmDlgScrollBox::DisplayParamsMake(TnpqPowerParam *set, bool somenteLeitura) {
  FPainel->Montar(set, somenteLeitura);
  // The set's caption becomes the title only when no title was set before.
  if (windowTitle().isEmpty() && set)
    setWindowTitle(set->Caption());
}

void TnFrmDlgScrollBox::DisplayParamsSave() { FPainel->Salvar(); }

void TnFrmDlgScrollBox::DisplayParamsLoad() { FPainel->Carregar(); }

void TnFrmDlgScrollBox::accept() {
  try {
    // Every control is written first; a refusal shows its message and keeps the dialog open with
    // that control focused.
    FPainel->Salvar();
  } catch (const EnErro &e) {
    avisar(e.Mensagem());
    return;
  }
  QDialog::accept();
}
