/*
 * Builds and runs the widgets that edit data. TnFraControleCampo edits one dataset field:
 * nTipoControleDoCampo picks the control kind, CriarEditor builds a single editor, and Carregar
 * fills it from the field with FCarregando set, so loading counts as no change. A user change goes
 * through Digitado, which sets FPendente and can start the row's edit. Gravar then writes the text
 * to the field, either at once for choice controls or when the editor loses focus or gets Enter; a
 * refused value is marked with a red frame and a message line. TnFraControleLivre mirrors a
 * TnFraControle instead of a field, writing on each change and taking back values set in code
 * through the control's Alterado signal.
 */
#include "nFraControle_U.h"
#include "nClientDataSet_U.h"
#include "nDMClientDataSet_U.h"
#include "nEditData_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFormat_U.h"
#include "nFrmConsulta_U.h"
#include "nFuncoes_U.h"
#include "nDialogos_U.h"
#include "nMensagens_U.h"
#include "nProvider_U.h"
#include "nRegistro_U.h"
#include "nRichEdit_U.h"
#include "nTnControle_U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>

namespace {

// Appended to a required field's caption, so "Nome" shows as "Nome *:".
const char *const MARCA_REQUERIDO = " *";

// The characters a field accepts while typed: its definition's, else those
// of its type.
bool caractereAceito(TnField *campo, TnTipoControle tipo, QChar c) {
  // A definition's own allowed characters win over every other rule; then hours take digits and
  // ':', integers take digits and '-', decimals also take ',' and '.', and anything else is
  // accepted. Only single printable key presses in line edits are checked (eventFilter), so pasted
  // text is not filtered here.
  const TnFieldDefinicao *d = campo->DefinicaoSeHouver();
  if (d && !d->CaracteresPermitidos.isEmpty())
    return d->CaractereAceito(c);
  if (d && d->TipoDado == ntdMinutoParaHoras)
    return c.isDigit() || c == QLatin1Char(':');
  if (tipo == ntcHora)
    return c.isDigit() || c == QLatin1Char(':');
  switch (campo->Tipo()) {
  case TnTipoCampo::SmallInt:
  case TnTipoCampo::Integer:
  case TnTipoCampo::LargeInt:
    return c.isDigit() || c == QLatin1Char('-');
  case TnTipoCampo::FMTBCD:
  case TnTipoCampo::Float:
    return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char(',') || c == QLatin1Char('.');
  default:
    return true;
  }
}

// Dates have no mask: they are typed as everywhere else (nConfigurarEditData).
QString mascaraDe(TnTipoControle tipo) {
  // In both masks "9" is one digit and ";_" makes '_' the blank shown in an empty place; other
  // kinds get no mask.
  switch (tipo) {
  case ntcDataHora:
    return QStringLiteral("99/99/9999 99:99;_");
  case ntcMesAno:
    return QStringLiteral("99/9999;_");
  default:
    return QString();
  }
}

// An edit with a mask shows its separators when empty: no digit is no value.
QString semMascaraVazia(const QLineEdit *e) {
  // Text with no digit counts as empty, so an untouched masked edit gives an empty text and is
  // written as null rather than as its separators.
  const QString t = e->text();
  if (e->inputMask().isEmpty())
    return t;
  for (QChar c : t)
    if (c.isDigit())
      return t.trimmed();
  return QString();
}

// Red for a refusal's text and frame, amber for the length-limit notice, and a pale tint for a
// refused control's background.
const QColor COR_ERRO(0xc0, 0x39, 0x2b);
const QColor COR_AVISO(0x9a, 0x67, 0x00);
const QColor FUNDO_ERRO(0xfd, 0xec, 0xea);

// The message line of a field, beside its control in the free width of the
// control's line. Its size never follows its text, so a message appearing
// or going moves nothing: the text wraps within the line's height, a text
// longer than that place ends in "…", and the tool tip holds it whole.
class TnMensagemCampo : public QLabel {
public:
  TnMensagemCampo() {
    // Plain text shows a message's characters as they are. The ignored vertical policy lets the
    // row's height come from the control, not from the message.
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
  }
  void Mostrar(const QString &texto, const QColor &cor) {
    FCor = cor;
    setText(texto);
    setToolTip(texto);
    update();
  }
  // About 16 average characters wide (16 × average width + 16) and one font line high, so an empty
  // message line still keeps its place in the row.
  QSize sizeHint() const override { return {nLarguraCaracteres(this, 16), fontMetrics().height()}; }
  QSize minimumSizeHint() const override { return sizeHint(); }
  // Without height-for-width, a long wrapped message never asks the layout for more height.
  bool hasHeightForWidth() const override { return false; }
  int heightForWidth(int) const override { return -1; }

protected:
  void paintEvent(QPaintEvent *) override {
    const QString t = text();
    if (t.isEmpty())
      return;
    const QRect r = contentsRect();
    const QFontMetrics fm = fontMetrics();
    // This is the number of whole lines that fit, at least 1. For example, a height of 40 with a
    // line spacing of 16 gives 2.
    const int cabem = std::max(1, r.height() / fm.lineSpacing());
    QStringList linhas;
    QTextLayout layout(t, font());
    layout.beginLayout();
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
      l.setLineWidth(r.width());
      // The last line that fits takes all the remaining text, flattened onto one line and cut with
      // "…". Earlier lines keep the layout's own breaks.
      if (static_cast<int>(linhas.size()) == cabem - 1) {
        linhas << fm.elidedText(t.mid(l.textStart()).simplified(), Qt::ElideRight, r.width());
        break;
      }
      linhas << t.mid(l.textStart(), l.textLength()).trimmed();
    }
    layout.endLayout();
    QPainter p(this);
    p.setPen(FCor);
    // One line sits in the middle of a one-line control; more from the top.
    int y = cabem == 1 ? r.top() + (r.height() - fm.height()) / 2 : r.top();
    for (const QString &linha : std::as_const(linhas)) {
      p.drawText(QRect(r.left(), y, r.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter, linha);
      y += fm.lineSpacing();
    }
  }

private:
  // Red until Mostrar gives a colour.
  QColor FCor = COR_ERRO;
};

// The red frame of a refused control, drawn over the control's own frame and
// following its size. Unlike a style sheet border it leaves the control's
// size as it is.
class TnMolduraErro : public QWidget {
public:
  // A child of the control that ignores the mouse and never takes focus, so clicks and keys still
  // reach the control; raised so it is drawn above the control's other children.
  explicit TnMolduraErro(QWidget *controle) : QWidget(controle) {
    setObjectName(QStringLiteral("nMolduraErro"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(controle->rect());
    controle->installEventFilter(this);
    raise();
    show();
  }

protected:
  // Watches its parent so the frame keeps the control's size. It returns false, so the control
  // still gets every event.
  bool eventFilter(QObject *objeto, QEvent *evento) override {
    if (objeto == parent() && evento->type() == QEvent::Resize)
      setGeometry(parentWidget()->rect());
    return false;
  }
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setPen(COR_ERRO);
    // Shrunk by one pixel so the right and bottom edges fall inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

// Marks a refused control, red frame and tinted background, or unmarks it.
void marcarErro(QWidget *controle, bool erro) {
  // The frame child, found by its object name, is the marked state itself.
  QWidget *moldura = controle->findChild<QWidget *>(QStringLiteral("nMolduraErro"), Qt::FindDirectChildrenOnly);
  // When the control is already in the wanted state nothing happens, so repeated calls neither
  // stack frames nor overwrite the saved palette.
  if (erro == (moldura != nullptr))
    return;
  if (!erro) {
    delete moldura;
    // Puts back the palette saved when the control was marked.
    controle->setPalette(controle->property("nPaletaAntes").value<QPalette>());
    return;
  }
  // The control's own palette is saved only if one was set on it explicitly; otherwise an empty
  // QPalette is saved and given back on unmarking.
  controle->setProperty("nPaletaAntes", controle->testAttribute(Qt::WA_SetPalette) ? controle->palette() : QPalette());
  QPalette p = controle->palette();
  // Base tints text areas and Button tints combo boxes and check boxes.
  p.setColor(QPalette::Base, FUNDO_ERRO);
  p.setColor(QPalette::Button, FUNDO_ERRO);
  controle->setPalette(p);
  new TnMolduraErro(controle);
}

// Height of `itens` items of a list with its frame.
int alturaItens(const QListWidget *l, int itens) {
  // Row height comes from the first item, or the font height + 2 when the list is empty; the frame
  // adds at least 9. For example, 5 rows of 20 with frameWidth 1 give 100 + max(9, 4) = 109.
  const int item = l->count() > 0 ? l->sizeHintForRow(0) : l->fontMetrics().height() + 2;
  return item * itens + std::max(9, 2 * l->frameWidth() + 2);
}

// The scroll box that shows `w`, or null.
QScrollArea *areaDe(QWidget *w) {
  // Only the nearest scroll area is considered. If `w` is not inside that area's content widget,
  // the result is null and no outer area is tried.
  for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
    if (auto *a = qobject_cast<QScrollArea *>(p))
      return a->widget() && a->widget()->isAncestorOf(w) ? a : nullptr;
  return nullptr;
}

} // namespace

// Brings a control into view wherever it sits and gives it the keyboard: every page holding it
// becomes current, layouts are settled, and every enclosing scroll area scrolls to it.
void nMostrarEFocar(QWidget *controle) {
  if (!controle)
    return;
  // Outer pages first: a scroll box measures what is shown.
  QList<QWidget *> cadeia;
  // The chain runs from the top-level window down to the control.
  for (QWidget *w = controle; w; w = w->parentWidget())
    cadeia.prepend(w);
  // Each widget of the chain that is a page of a stacked widget becomes that stack's current page,
  // outer pages before inner ones.
  for (QWidget *w : std::as_const(cadeia))
    if (auto *pilha = qobject_cast<QStackedWidget *>(w->parentWidget()))
      pilha->setCurrentWidget(w);
  // Controls just shown (a new record's) are placed before they are shown.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  // Unlike areaDe, this goes on through outer scroll areas too, each scrolling with a 6-pixel
  // vertical margin.
  for (QWidget *p = controle->parentWidget(); p; p = p->parentWidget())
    if (auto *area = qobject_cast<QScrollArea *>(p); area && area->widget() && area->widget()->isAncestorOf(controle))
      area->ensureWidgetVisible(controle, 0, 6);
  controle->setFocus();
}

// A control kind set in the definition wins. Then come a link class, a value list, month-year data
// and minutes-to-hours data. Last, the field's own type decides; anything else is a plain edit.
TnTipoControle nTipoControleDoCampo(TnField *campo) {
  const TnFieldDefinicao *d = campo->DefinicaoSeHouver();
  TnTipoControle t = d ? d->TipoControle : ntcEdit;
  if (t != ntcEdit)
    return t;
  if (d && !d->LinkClasse.isEmpty())
    return ntcLinkEdit;
  if (d && !d->ListaValores.isEmpty())
    return ntcComboBox;
  if (d && d->TipoDado == ntdMesAno)
    return ntcMesAno;
  if (d && d->TipoDado == ntdMinutoParaHoras)
    return ntcHora;
  switch (campo->Tipo()) {
  case TnTipoCampo::Date:
    return ntcData;
  case TnTipoCampo::DateTime:
  case TnTipoCampo::SQLTimeStamp:
    return ntcDataHora;
  case TnTipoCampo::Memo:
    return ntcMemo;
  default:
    return ntcEdit;
  }
}

int nLarguraCaracteres(const QWidget *w, int caracteres) {
  // The count is kept within 4 to 60 characters, and 16 pixels are added for frame and margins.
  // For example, an average width of 7 and 100 characters gives 7 × 60 + 16 = 436.
  const int c = std::clamp(caracteres, 4, 60);
  return w->fontMetrics().averageCharWidth() * c + 16;
}

// ---------------------------------------------------------------- field control

TnFraControleCampo::TnFraControleCampo(TnDMClientDataSet *dm, TnField *campo, QWidget *parent)
    : QWidget(parent), FDM(dm), FCampo(campo) {
  // Object names built from the field name ("nFraCtrl", "lbl", "ed", "btn", "lblErro" plus the
  // name) let the field's widgets be found by name.
  setObjectName(QStringLiteral("nFraCtrl") + campo->FieldName());
  FTipo = nTipoControleDoCampo(campo);
  FRotulo = new QLabel;
  FRotulo->setObjectName(QStringLiteral("lbl") + campo->FieldName());
  FRotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Must come before the hint and the label's buddy, since it creates FEditor.
  CriarEditor();
  if (const TnFieldDefinicao *d = campo->DefinicaoSeHouver(); d && !d->Hint.isEmpty()) {
    FEditor->setToolTip(d->Hint);
    FEditor->setStatusTip(d->Hint);
  }
  FRotulo->setBuddy(FEditor);
  // The data module announces state changes by field name. Only this field's changes are applied,
  // compared without case, and the editor takes focus when the module's focus field is this one
  // and the widget is enabled.
  connect(dm, &TnDMClientDataSet::EstadoCampoAlterado, this, [this](const QString &nome) {
    if (nome.compare(FCampo->FieldName(), Qt::CaseInsensitive) != 0)
      return;
    AplicarEstado();
    if (FDM->CampoFoco().compare(FCampo->FieldName(), Qt::CaseInsensitive) == 0 && isEnabled())
      FEditor->setFocus();
  });
  // Applies the starting caption, required mark and enabled, read-only and visible state.
  AplicarEstado();
}

TnFraControleCampo::~TnFraControleCampo() {
  // The label lives in the form's layout, not in this widget.
  delete FRotulo.data();
}

QLabel *TnFraControleCampo::Rotulo() const { return FRotulo.data(); }

// Null for every kind whose editor is not a line edit.
QLineEdit *TnFraControleCampo::Edit() const { return qobject_cast<QLineEdit *>(FEditor); }

// Builds one editor for FTipo inside a single row. Choice controls (combo, list, check box) write
// to the field as soon as they change. Text controls only mark a change as pending and write on
// Enter or on losing focus.
void TnFraControleCampo::CriarEditor() {
  // One line: the control (with its button and description) and the
  // field's message beside it, in the space the line keeps for it.
  auto *linha = new QHBoxLayout(this);
  linha->setContentsMargins(0, 0, 0, 0);
  linha->setSpacing(4);
  const TnFieldDefinicao *d = FCampo->DefinicaoSeHouver();
  const int largura = nLarguraCaracteres(this, FCampo->DisplayWidth());

  switch (FTipo) {
  case ntcComboBox:
  case ntcRadioGroup: {
    auto *c = new QComboBox;
    // A blank first item, whose value is an empty string, is offered only when neither the
    // definition nor the field requires a value. Choosing it writes null.
    if (!(d && d->Requerido) && !FCampo->Required())
      c->addItem(QString(), QString());
    if (d)
      for (const QString &item : d->ListaValores) {
        // Items read as "text=value": the text is shown and the value is stored. "Ativo=A" shows
        // Ativo and stores A; an item without '=' is both.
        const int p = item.indexOf(QLatin1Char('='));
        c->addItem(p >= 0 ? item.left(p) : item, p >= 0 ? item.mid(p + 1) : item);
      }
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(c, &QComboBox::activated, this, [this] {
      Digitado();
      GravarSeguro();
    });
    FEditor = c;
    linha->addWidget(c);
    break;
  }
  case ntcCheckListBox:
  case ntcMultiplaSelecao: {
    auto *l = new QListWidget;
    l->setUniformItemSizes(true);
    if (d)
      for (const QString &item : d->ListaValores) {
        const int p = item.indexOf(QLatin1Char('='));
        auto *it = new QListWidgetItem(p >= 0 ? item.left(p) : item, l);
        it->setData(Qt::UserRole, p >= 0 ? item.mid(p + 1) : item);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
      }
    // Sized for its item count kept within 3 to 20 items. FAlturaLista keeps that height so
    // AjustarLista can shrink the list to its scroll area and grow it back.
    FAlturaLista = alturaItens(l, std::clamp(static_cast<int>(l->count()), 3, 20));
    l->setFixedHeight(FAlturaLista);
    // At least 160 pixels or the widest item plus 40, and at most 320.
    l->setMinimumWidth(std::max(160, l->sizeHintForColumn(0) + 40));
    l->setMaximumWidth(320);
    connect(l, &QListWidget::itemChanged, this, [this] {
      // Ticks set by code (SetTexto, AplicarEstado) happen with FCarregando set, so they are not
      // taken as the user's change.
      if (FCarregando)
        return;
      Digitado();
      GravarSeguro();
    });
    FEditor = l;
    linha->addWidget(l);
    break;
  }
  case ntcRichEdit:
  case ntcRichEditEditor: {
    // Stored as RTF; what the user did not change is never written back.
    auto *r = new TnRichEdit;
    r->BarraFerramentas()->setVisible(FTipo == ntcRichEditEditor);
    r->Editor()->setTabChangesFocus(true);
    r->setMinimumWidth(360);
    const int linhas = r->Editor()->fontMetrics().lineSpacing() * 6 + 12;
    // Six text lines plus 12 pixels, plus the tool bar's height only for the kind that shows the
    // tool bar.
    r->setFixedHeight(linhas + (FTipo == ntcRichEditEditor ? r->BarraFerramentas()->sizeHint().height() + 2 : 0));
    // The inner text editor is both the focus proxy and FFocoEditor, so focus reaches the text and
    // the key and focus filter sees the real events.
    r->setFocusProxy(r->Editor());
    // A rich text change only marks a change as pending; it is written on losing focus.
    connect(r, &TnRichEdit::Alterado, this, [this] { Digitado(); });
    FEditor = r;
    FFocoEditor = r->Editor();
    // The stretch of 2 against the message line's 1 gives text areas most of the free width.
    linha->addWidget(r, 2);
    break;
  }
  case ntcMemo:
  case ntcHtml:
  case ntcPowerParam: {
    auto *m = new QPlainTextEdit;
    m->setTabChangesFocus(true);
    m->setMinimumWidth(360);
    // Four text lines plus 12 pixels tall.
    m->setFixedHeight(m->fontMetrics().lineSpacing() * 4 + 12);
    // With a length limit, each edit records where and how many characters were inserted, so
    // CortarMemo, run from textChanged right after, can cut only what went past the limit.
    if (LimiteTexto() > 0)
      connect(m->document(), &QTextDocument::contentsChange, this, [this](int posicao, int, int inseridos) {
        FInseridoEm = posicao;
        FInseridos = inseridos;
      });
    connect(m, &QPlainTextEdit::textChanged, this, [this] {
      CortarMemo();
      Digitado();
    });
    FEditor = m;
    linha->addWidget(m, 2);
    break;
  }
  case ntcCheckBox: {
    auto *c = new QCheckBox;
    connect(c, &QCheckBox::clicked, this, [this] {
      Digitado();
      GravarSeguro();
    });
    FEditor = c;
    linha->addWidget(c);
    break;
  }
  default: {
    auto *e = new QLineEdit;
    const QString mascara = mascaraDe(FTipo);
    if (!mascara.isEmpty())
      e->setInputMask(mascara);
    if (FTipo == ntcHora)
      e->setPlaceholderText(QStringLiteral("h:mm"));
    if (FTipo == ntcSenha)
      e->setEchoMode(QLineEdit::Password);
    // Only unmasked edits get a maximum length; reaching it shows the limit notice instead of
    // silently dropping keys.
    if (LimiteTexto() > 0 && mascara.isEmpty()) {
      e->setMaxLength(LimiteTexto());
      // Typing past the limit, or a paste cut at it.
      connect(e, &QLineEdit::inputRejected, this, [this] { AvisarLimite(); });
    }
    // Numbers are right-aligned, except link codes.
    if (nTipoNumerico(FCampo->Tipo()) && FTipo != ntcLinkEdit && FTipo != ntcLink)
      e->setAlignment(Qt::AlignRight);
    // The width comes from the field's display width, but dates get 12 characters, date-times 18,
    // and month-year and hours 9, all capped at 520 pixels.
    int w = largura;
    if (FTipo == ntcData || FTipo == ntcActData)
      w = nLarguraCaracteres(this, 12);
    else if (FTipo == ntcDataHora)
      w = nLarguraCaracteres(this, 18);
    else if (FTipo == ntcMesAno || FTipo == ntcHora)
      w = nLarguraCaracteres(this, 9);
    e->setFixedWidth(std::min(w, 520));
    connect(e, &QLineEdit::textChanged, this, [this] { Digitado(); });
    connect(e, &QLineEdit::returnPressed, this, [this] { GravarSeguro(); });
    // Upper case is applied only to the user's edits (textEdited), and the cursor stays where it
    // was so typing in mid-text does not jump to the end.
    if (FCampo->UpperCase())
      connect(e, &QLineEdit::textEdited, this, [e](const QString &t) {
        const QString m = t.toUpper();
        if (m != t) {
          const int p = e->cursorPosition();
          e->setText(m);
          e->setCursorPosition(p);
        }
      });
    FEditor = e;
    linha->addWidget(e);
    // Date edits get the shared date behaviour and a calendar button whose choice is written at
    // once.
    if (TnFraControle::EhData(FTipo)) {
      nConfigurarEditData(e);
      QToolButton *calendario = nCriarBotaoCalendario(e, [this] { GravarSeguro(); });
      calendario->setObjectName(QStringLiteral("btnCalendario") + FCampo->FieldName());
      linha->addWidget(calendario);
    }
    const bool link = FTipo == ntcLinkEdit || FTipo == ntcLink;
    // The "..." button serves link kinds and definitions that ask for a button. It takes no focus,
    // so Tab skips it, and F3 on the editor does the same as a click (eventFilter).
    if (link || (d && d->Botao)) {
      FBotao = new QToolButton;
      FBotao->setObjectName(QStringLiteral("btn") + FCampo->FieldName());
      FBotao->setText(QStringLiteral("..."));
      FBotao->setToolTip(link ? QStringLiteral("Consultar (F3)") : QStringLiteral("(F3)"));
      FBotao->setFocusPolicy(Qt::NoFocus);
      connect(FBotao, &QToolButton::clicked, this, [this] { AbrirLink(); });
      linha->addWidget(FBotao);
    }
    if (link) {
      // Shows the looked-up columns of the linked row (AtualizarDescricao).
      FDescricao = new QLabel;
      FDescricao->setObjectName(QStringLiteral("lblDescr") + FCampo->FieldName());
      FDescricao->setMinimumWidth(200);
      FDescricao->setStyleSheet(QStringLiteral("color: #1f4e79;"));
      linha->addWidget(FDescricao, 1);
    }
    break;
  }
  }
  FEditor->setObjectName(QStringLiteral("ed") + FCampo->FieldName());
  if (!FFocoEditor)
    FFocoEditor = FEditor;
  // Key and focus events are watched on the inner editor, which is where they arrive.
  FFocoEditor->installEventFilter(this);
  setFocusProxy(FEditor);
  // The message line takes the row's remaining width (stretch 1), beside the control.
  FMsgErro = new TnMensagemCampo;
  FMsgErro->setObjectName(QStringLiteral("lblErro") + FCampo->FieldName());
  linha->addWidget(FMsgErro, 1);
}

// Height of the control's first line, so a label can line up with the first row of a tall control.
// For example, frame 1, margin 4 and line spacing 16 give 2 × (1 + 4) + 16 = 26. Other controls
// use the whole widget's height.
int TnFraControleCampo::AlturaRotulo() const {
  if (auto *l = qobject_cast<QListWidget *>(FEditor))
    return 2 * l->frameWidth() + (l->count() > 0 ? l->sizeHintForRow(0) : l->fontMetrics().height() + 2);
  if (auto *m = qobject_cast<QPlainTextEdit *>(FEditor))
    return 2 * (m->frameWidth() + qRound(m->document()->documentMargin())) + m->fontMetrics().lineSpacing();
  if (auto *r = qobject_cast<TnRichEdit *>(FEditor)) {
    const QTextEdit *m = r->Editor();
    const int barra = r->BarraFerramentas()->isVisibleTo(r) ? r->BarraFerramentas()->sizeHint().height() + 2 : 0;
    return barra + 2 * (m->frameWidth() + qRound(m->document()->documentMargin())) + m->fontMetrics().lineSpacing();
  }
  return sizeHint().height();
}

// The value as written to the field. A combo gives the chosen item's value, a check list gives the
// ticked values joined by ';' ("A;C"), and a check box gives the definition's first or second
// value, else "1" or "0".
QString TnFraControleCampo::Texto() const {
  if (auto *e = qobject_cast<QLineEdit *>(FEditor))
    return semMascaraVazia(e);
  if (auto *c = qobject_cast<QComboBox *>(FEditor))
    return c->currentData().toString();
  if (auto *m = qobject_cast<QPlainTextEdit *>(FEditor))
    return m->toPlainText();
  if (auto *r = qobject_cast<TnRichEdit *>(FEditor))
    return r->GetRTF();
  if (auto *l = qobject_cast<QListWidget *>(FEditor)) {
    QStringList v;
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->checkState() == Qt::Checked)
        v << l->item(i)->data(Qt::UserRole).toString();
    return v.join(QLatin1Char(';'));
  }
  if (auto *c = qobject_cast<QCheckBox *>(FEditor)) {
    const TnFieldDefinicao *d = FCampo->DefinicaoSeHouver();
    const QStringList valores = d ? d->Valores() : QStringList();
    if (valores.size() >= 2)
      return c->isChecked() ? valores[0] : valores[1];
    return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  }
  return QString();
}

void TnFraControleCampo::SetTexto(const QString &texto) {
  // A text put here whole stays whole (a stored value longer than the column
  // included): the field refuses it when it is written, nothing is cut.
  FDefinindoTexto = true;
  if (auto *e = qobject_cast<QLineEdit *>(FEditor)) {
    if (LimiteTexto() > 0 && e->inputMask().isEmpty())
      e->setMaxLength(std::max(LimiteTexto(), static_cast<int>(texto.size())));
    e->setText(texto);
  } else if (auto *c = qobject_cast<QComboBox *>(FEditor)) {
    // Looked up by value first, then by shown text; when neither matches, nothing is selected.
    const int i = c->findData(texto);
    c->setCurrentIndex(i >= 0 ? i : c->findText(texto));
  } else if (auto *m = qobject_cast<QPlainTextEdit *>(FEditor)) {
    m->setPlainText(texto);
  } else if (auto *r = qobject_cast<TnRichEdit *>(FEditor)) {
    r->SetRTF(texto);
  } else if (auto *l = qobject_cast<QListWidget *>(FEditor)) {
    const QStringList marcados = texto.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // The caller's FCarregando is kept and restored, so itemChanged from these ticks counts as no
    // change in either case.
    const bool era = FCarregando;
    FCarregando = true;
    for (int i = 0; i < l->count(); ++i)
      l->item(i)->setCheckState(marcados.contains(l->item(i)->data(Qt::UserRole).toString()) ? Qt::Checked
                                                                                             : Qt::Unchecked);
    FCarregando = era;
  } else if (auto *c = qobject_cast<QCheckBox *>(FEditor)) {
    const TnFieldDefinicao *d = FCampo->DefinicaoSeHouver();
    const QStringList valores = d ? d->Valores() : QStringList();
    c->setChecked(valores.size() >= 2 ? texto == valores[0] : texto == QLatin1String("1"));
  }
  FDefinindoTexto = false;
  // A text set by code outside loading counts as typed: it becomes pending and fires OnChange.
  if (!FCarregando)
    Digitado();
}

QString TnFraControleCampo::TextoDoCampo() const {
  TnDataSet *ds = FCampo->DataSet();
  auto *cds = dynamic_cast<TnClientDataSet *>(ds);
  // A row exists when the dataset is open and not empty, or when a client dataset is editing (a
  // new row in an empty set). Without a row, or on null, the text is empty.
  const bool temLinha = ds->Active() && (!ds->IsEmpty() || (cds && cds->EmEdicao()));
  if (!temLinha || FCampo->IsNull())
    return QString();
  switch (FTipo) {
  case ntcComboBox:
  case ntcRadioGroup:
  case ntcCheckListBox:
  case ntcMultiplaSelecao:
  case ntcCheckBox:
    // Choice kinds compare raw stored values with their items' values; the other kinds use the
    // field's text form.
    return FCampo->AsString();
  default:
    return FCampo->Text();
  }
}

void TnFraControleCampo::Carregar() {
  // With FCarregando set, SetTexto does not call Digitado, so a loaded value is neither pending
  // nor an OnChange.
  FCarregando = true;
  SetTexto(TextoDoCampo());
  FCarregando = false;
  FPendente = false;
  LimparErro();
  AtualizarDescricao();
}

// Inserts at the cursor only into an enabled, writable memo-kind plain text or rich edit; every
// other control ignores it.
void TnFraControleCampo::InserirTexto(const QString &texto) {
  if (!isEnabled())
    return;
  if (auto *m = qobject_cast<QPlainTextEdit *>(FEditor)) {
    if (FTipo == ntcMemo && !m->isReadOnly())
      m->insertPlainText(texto);
  } else if (auto *r = qobject_cast<TnRichEdit *>(FEditor)) {
    if (!r->ReadOnly())
      r->InputString(texto);
  }
}

void TnFraControleCampo::Digitado() {
  if (FCarregando)
    return;
  FPendente = true;
  // Any edit clears a refusal. A limit notice is cleared only once the text is under the limit
  // again; with a limit of 10 it goes when the text drops to 9.
  if (!FErro.isEmpty() || (!FAviso.isEmpty() && Texto().size() < LimiteTexto()))
    LimparErro();
  auto *cds = dynamic_cast<TnClientDataSet *>(FCampo->DataSet());
  // The first change on a row that is not in edit starts editing. A failure goes to OnErro instead
  // of escaping from the signal.
  if (cds && !cds->EmEdicao() && OnIniciarEdicao) {
    try {
      OnIniciarEdicao();
    } catch (const std::exception &e) {
      if (OnErro)
        OnErro(this, e);
    }
  }
  Disparar(QStringLiteral("OnChange"));
}

void TnFraControleCampo::Gravar() {
  // An untouched control writes nothing.
  if (!FPendente)
    return;
  auto *cds = dynamic_cast<TnClientDataSet *>(FCampo->DataSet());
  // Without a handler to start editing, writing is refused with an EnErro.
  if (cds && !cds->EmEdicao()) {
    if (!OnIniciarEdicao)
      throw EnErro(QStringLiteral("O registro não está em edição."));
    OnIniciarEdicao();
  }
  const QString texto = Texto();
  try {
    // The field is set only when the text differs from what it already holds, so focus passing
    // through leaves the field as it is.
    if (texto != TextoDoCampo()) {
      switch (FTipo) {
      case ntcCheckListBox:
      case ntcMultiplaSelecao:
        // An empty value is written as null.
        FCampo->SetValue(texto.isEmpty() ? QVariant() : QVariant(texto));
        break;
      case ntcComboBox:
      case ntcRadioGroup:
      case ntcCheckBox:
        FCampo->SetValue(texto.isEmpty() ? QVariant() : QVariant(texto));
        break;
      case ntcRichEdit:
      case ntcRichEditEditor:
        // A document with no visible text is no text (a required field
        // refuses it).
        FCampo->SetValue(static_cast<TnRichEdit *>(FEditor)->Texto().trimmed().isEmpty() ? QVariant()
                                                                                          : QVariant(texto));
        break;
      default:
        FCampo->SetText(texto);
      }
    }
  } catch (const EnField &e) {
    MarcarErro(e.Mensagem());
    throw;
  } catch (const EnErro &e) {
    MarcarErro(e.Mensagem());
    throw;
  }
  FPendente = false;
  LimparErro();
  // A date typed as digits shows as the field keeps it.
  if (TnFraControle::EhData(FTipo) && Texto() != TextoDoCampo()) {
    // Reloaded with FCarregando set so the reload is not pending again.
    FCarregando = true;
    SetTexto(TextoDoCampo());
    FCarregando = false;
  }
  AtualizarDescricao();
  // Emitted after each write that succeeded, including one that left the field as it was.
  emit Gravado(this);
}

void TnFraControleCampo::GravarSeguro() {
  // A text already refused and not changed since is not written (nor
  // refused) again: leaving the field once more, or the focus going to the
  // refusal's own message, shows nothing new. Saving the row still refuses it.
  if (!FErro.isEmpty() && Texto() == FTextoRecusado)
    return;
  try {
    // Errors go to OnErro; without it, nothing is shown besides the control's own mark.
    Gravar();
  } catch (const std::exception &e) {
    if (OnErro)
      OnErro(this, e);
  }
}

// For example, a required "Nome" shows "Nome *:" with the tool tip "Campo obrigatório".
void TnFraControleCampo::AtualizarRotulo() {
  QString t = FCaption;
  if (FRequerido)
    t += QLatin1String(MARCA_REQUERIDO);
  FRotulo->setText(t + QLatin1Char(':'));
  FRotulo->setToolTip(FRequerido ? QStringLiteral("Campo obrigatório") : QString());
}

void TnFraControleCampo::AplicarEstado() {
  // Takes the data module's state for the field: caption override, required, enabled, read-only
  // and visible.
  const TnEstadoControle e = FDM->EstadoCampo(FCampo->FieldName());
  FCaption = e.Caption.isEmpty() ? FCampo->DisplayLabel() : e.Caption;
  FRequerido = e.Required;
  AtualizarRotulo();
  // Fields that are not data fields are read-only whatever the state says.
  const bool somenteLeitura = e.ReadOnly || FCampo->FieldKind() != fkData;
  setEnabled(e.Enabled);
  FRotulo->setEnabled(e.Enabled);
  // The button works only while the control is enabled and writable.
  if (FBotao)
    FBotao->setEnabled(e.Enabled && !somenteLeitura);
  if (auto *ed = qobject_cast<QLineEdit *>(FEditor))
    ed->setReadOnly(somenteLeitura);
  else if (auto *m = qobject_cast<QPlainTextEdit *>(FEditor))
    m->setReadOnly(somenteLeitura);
  else if (auto *r = qobject_cast<TnRichEdit *>(FEditor))
    r->SetReadOnly(somenteLeitura);
  else if (auto *l = qobject_cast<QListWidget *>(FEditor)) {
    // Read only, a check list still scrolls; its ticks stay as they are.
    const Qt::ItemFlags flags = somenteLeitura ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
    // Only items whose flags differ are set, under FCarregando, so the itemChanged this raises is
    // not a change.
    const bool era = FCarregando;
    FCarregando = true;
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->flags() != flags)
        l->item(i)->setFlags(flags);
    FCarregando = era;
  } else
    FEditor->setAttribute(Qt::WA_TransparentForMouseEvents, somenteLeitura);
  setVisible(e.Visible);
  FRotulo->setVisible(e.Visible);
}

void TnFraControleCampo::MarcarErro(const QString &mensagem) {
  // The refused text is kept so GravarSeguro can skip the same text, and a refusal replaces any
  // limit notice.
  FErro = mensagem;
  FTextoRecusado = Texto();
  FAviso.clear();
  marcarErro(FEditor, true);
  static_cast<TnMensagemCampo *>(FMsgErro)->Mostrar(mensagem, COR_ERRO);
}

void TnFraControleCampo::LimparErro() {
  // With nothing shown, this returns before touching the palette or the message.
  if (FErro.isEmpty() && FAviso.isEmpty() && FMsgErro->text().isEmpty())
    return;
  FErro.clear();
  FTextoRecusado.clear();
  FAviso.clear();
  marcarErro(FEditor, false);
  static_cast<TnMensagemCampo *>(FMsgErro)->Mostrar(QString(), COR_ERRO);
}

int TnFraControleCampo::LimiteTexto() const {
  // Only String fields with a positive Size have a limit; 0 means no limit.
  return FCampo->Tipo() == TnTipoCampo::String && FCampo->Size() > 0 ? FCampo->Size() : 0;
}

void TnFraControleCampo::AvisarLimite() {
  // A refusal has priority: its message is not replaced by the notice.
  if (!FErro.isEmpty())
    return;
  FAviso = nFormat(nMsg(QStringLiteral("nSTextoCortado")), {FCaption, LimiteTexto()});
  // The notice is shown in amber and the control is not framed.
  static_cast<TnMensagemCampo *>(FMsgErro)->Mostrar(FAviso, COR_AVISO);
}

void TnFraControleCampo::CortarMemo() {
  auto *m = qobject_cast<QPlainTextEdit *>(FEditor);
  const int limite = LimiteTexto();
  // Each recorded insertion is taken and reset, so it is used once.
  const int inseridoEm = FInseridoEm, inseridos = FInseridos;
  FInseridoEm = -1;
  FInseridos = 0;
  // Only a user's insertion that goes past the limit is cut.
  if (!m || limite <= 0 || FDefinindoTexto || FCarregando || inseridoEm < 0 || inseridos <= 0)
    return;
  // characterCount includes the final paragraph separator, hence the -1. For example, with a limit
  // of 10, pasting 5 characters at position 3 into 7 gives a count of 13, an excess of 2, fim = 8
  // and corte = 2: positions 6 to 8, the last two pasted characters, go.
  const int excesso = m->document()->characterCount() - 1 - limite;
  if (excesso <= 0)
    return;
  // What was typed or pasted past the limit goes; the rest stays.
  const int fim = std::min(inseridoEm + inseridos, m->document()->characterCount() - 1);
  const int corte = std::min(excesso, fim - inseridoEm);
  if (corte <= 0)
    return;
  QTextCursor c(m->document());
  c.setPosition(fim - corte);
  c.setPosition(fim, QTextCursor::KeepAnchor);
  c.removeSelectedText();
  // Leaves the cursor where the cut began.
  m->setTextCursor(c);
  AvisarLimite();
}

void TnFraControleCampo::SetAlturaLista(int altura) {
  auto *l = qobject_cast<QListWidget *>(FEditor);
  // Ignored for controls that are not lists and for non-positive heights.
  if (!l || altura <= 0)
    return;
  FAlturaLista = altura;
  l->setFixedHeight(altura);
  AjustarLista();
}

// Shrinks a shown list so it fits its scroll area's visible height. It never goes below the
// smaller of 3 items or its full height, and never above FAlturaLista.
void TnFraControleCampo::AjustarLista() {
  auto *l = qobject_cast<QListWidget *>(FEditor);
  if (!l || FAlturaLista <= 0)
    return;
  int altura = FAlturaLista;
  QScrollArea *area = areaDe(l);
  const int visivel = area ? area->viewport()->height() : 0;
  if (area && isVisible() && visivel > 0) {
    QWidget *conteudo = area->widget();
    const QMargins m = conteudo->layout() ? conteudo->layout()->contentsMargins() : QMargins();
    const int minimo = std::min(FAlturaLista, alturaItens(l, 3));
    // Whole below its top when the box shows the top; a list further down
    // fits the box once scrolled to.
    int espaco = visivel - l->mapTo(conteudo, QPoint(0, 0)).y() - m.bottom();
    if (espaco < minimo)
      espaco = visivel - m.top() - m.bottom();
    altura = std::min(FAlturaLista, std::max(minimo, espaco));
  }
  // The height is set only when it differs.
  if (l->maximumHeight() != altura || l->minimumHeight() != altura)
    l->setFixedHeight(altura);
}

void TnFraControleCampo::showEvent(QShowEvent *evento) {
  QWidget::showEvent(evento);
  if (!qobject_cast<QListWidget *>(FEditor))
    return;
  // Fitted again whenever the box around it changes size.
  QScrollArea *area = areaDe(FEditor);
  QWidget *visor = area ? area->viewport() : nullptr;
  // When the list's scroll area is not the one being watched, the filter moves from the old
  // viewport to the new one.
  if (visor != FVisorLista) {
    if (FVisorLista)
      FVisorLista->removeEventFilter(this);
    FVisorLista = visor;
    if (visor)
      visor->installEventFilter(this);
  }
  AjustarLista();
}

TnDM *TnFraControleCampo::Consulta() {
  const TnFieldDefinicao *d = FCampo->DefinicaoSeHouver();
  if (!d || d->LinkClasse.isEmpty())
    return nullptr;
  // Created once from the link class and opened, then reused by later lookups.
  if (!FConsulta) {
    FConsulta = nCriarDMConsulta(d->LinkClasse);
    auto *c = qobject_cast<TnDMClientDataSet *>(FConsulta.get());
    if (!c)
      return nullptr;
    c->nClientDataSet()->Open();
  }
  return FConsulta.get();
}

namespace {
// The lookup's key fields and the values this record gives them: the field
// itself for its own name (or the last key), the record's same-named
// fields for the others.
bool valoresChave(TnField *campo, const QStringList &chaves, QVariantList &valores) {
  valores.clear();
  for (const QString &k : chaves) {
    const bool proprio = k.compare(campo->FieldName(), Qt::CaseInsensitive) == 0 ||
                         (k == chaves.last() && !chaves.contains(campo->FieldName(), Qt::CaseInsensitive));
    TnField *f = proprio ? campo : campo->DataSet()->FindField(k);
    if (!f || f->IsNull())
      return false;
    valores << f->Value();
  }
  return true;
}
} // namespace

void TnFraControleCampo::AtualizarDescricao() {
  if (!FDescricao)
    return;
  // Cleared first, so a skipped or failed lookup leaves it empty.
  FDescricao->clear();
  const TnFieldDefinicao *d = FCampo->DefinicaoSeHouver();
  // Not looked up while a typed text is pending, because the field does not hold it yet.
  if (!d || d->LinkCampos.isEmpty() || FPendente)
    return;
  const QStringList chaves = (d->LinkChave.isEmpty() ? FCampo->FieldName() : d->LinkChave)
                                 .split(QLatin1Char(';'), Qt::SkipEmptyParts);
  QVariantList valores;
  if (!valoresChave(FCampo, chaves, valores))
    return;
  try {
    auto *c = qobject_cast<TnDMClientDataSet *>(Consulta());
    if (!c)
      return;
    TnClientDataSet *ds = c->nClientDataSet();
    QVariant r = ds->Lookup(chaves.join(QLatin1Char(';')), valores, d->LinkCampos);
    if (!r.isValid() || r.isNull()) {
      // A row added since the consultation was read.
      ds->Refresh();
      r = ds->Lookup(chaves.join(QLatin1Char(';')), valores, d->LinkCampos);
    }
    QStringList partes;
    // Several columns come back as a list joined by " - ", for example "Centro - SP".
    if (r.typeId() == QMetaType::QVariantList)
      for (const QVariant &v : r.toList())
        partes << v.toString();
    else if (r.isValid() && !r.isNull())
      partes << r.toString();
    FDescricao->setText(partes.join(QStringLiteral(" - ")));
  } catch (const std::exception &e) {
    // A failed lookup is only logged.
    qWarning("Descrição de %s: %s", qUtf8Printable(FCampo->FieldName()), e.what());
  }
}

void TnFraControleCampo::AbrirLink() {
  if (!isEnabled())
    return;
  // A class that handles the button itself: its handler only.
  if (Evento(QStringLiteral("OnButtonClick"))) {
    Disparar(QStringLiteral("OnButtonClick"));
    return;
  }
  const TnFieldDefinicao *d = FCampo->DefinicaoSeHouver();
  if (!d || d->LinkClasse.isEmpty())
    return;
  // Key fields come from the definition's key, else the field's own name, separated by ';'.
  const QString chave = d->LinkChave.isEmpty() ? FCampo->FieldName() : d->LinkChave;
  const QStringList chaves = chave.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  // The key fields before this field's own: only the rows holding the values
  // the record already has in them are offered (an empty one restricts
  // nothing).
  QList<QPair<QString, QString>> anteriores;
  for (const QString &k : chaves) {
    // Stops at this field's own key, or at the last key when the field's name is not among them.
    if (k.compare(FCampo->FieldName(), Qt::CaseInsensitive) == 0 || k == chaves.last())
      break;
    TnField *f = FCampo->DataSet()->FindField(k);
    if (f && !f->IsNull() && !f->AsString().trimmed().isEmpty())
      anteriores.append({k, f->AsString().trimmed()});
  }
  TnPrepararConsulta preparar;
  if (!anteriores.isEmpty())
    preparar = [anteriores](TnDMClientDataSet *consulta) {
      TnClientDataSet *ds = consulta->nClientDataSet();
      // Rows are compared with the record's values as trimmed text, and a column the row lacks is
      // not checked.
      ds->OnFilterRecord = [anteriores](TnDataSet *linha) {
        for (const auto &[campo, valor] : anteriores) {
          TnField *f = linha->FindField(campo);
          if (f && f->AsString().trimmed() != valor)
            return false;
        }
        return true;
      };
      ds->SetFiltered(true);
    };
  try {
    const QVariantList escolha = nEscolherNaConsulta(d->LinkClasse, chave, window(), preparar);
    // Any other count, an empty list included, changes nothing.
    if (escolha.size() != chaves.size())
      return;
    // The other key fields of the record take the chosen row's values too.
    for (int i = 0; i < chaves.size(); ++i) {
      const bool proprio = chaves[i].compare(FCampo->FieldName(), Qt::CaseInsensitive) == 0 ||
                           (i == chaves.size() - 1 && !chaves.contains(FCampo->FieldName(), Qt::CaseInsensitive));
      if (proprio) {
        // As the field's text is typed (a date "dd/mm/aaaa").
        SetTexto(TnField::TextoPadrao(FCampo->Tipo(), escolha[i], FCampo->Scale()));
      } else if (TnField *outro = FCampo->DataSet()->FindField(chaves[i]); outro && !outro->ReadOnly()) {
        auto *cds = dynamic_cast<TnClientDataSet *>(FCampo->DataSet());
        if (cds && !cds->EmEdicao() && OnIniciarEdicao)
          OnIniciarEdicao();
        outro->SetValue(escolha[i]);
      }
    }
    // SetTexto marked the field as pending, so this writes the choice, and errors go to OnErro.
    Gravar();
  } catch (const std::exception &e) {
    if (OnErro)
      OnErro(this, e);
  }
  FEditor->setFocus();
}

void TnFraControleCampo::SetEvento(const QString &nome, TnEventoControle handler) {
  // Names are kept in lower case, so they match without case. Each name has one handler, and a new
  // one replaces the old.
  FEventos.insert(nome.toLower(), std::move(handler));
}

TnEventoControle TnFraControleCampo::Evento(const QString &nome) const { return FEventos.value(nome.toLower()); }

void TnFraControleCampo::Disparar(const QString &nome) {
  // An unset name does nothing, and a handler's exception goes to OnErro.
  const TnEventoControle h = FEventos.value(nome.toLower());
  if (!h)
    return;
  try {
    h(this);
  } catch (const std::exception &e) {
    if (OnErro)
      OnErro(this, e);
  }
}

void TnFraControleCampo::SelecionarChavePreenchida(Qt::FocusReason motivo) {
  // A click puts the cursor where the user clicked.
  auto *edit = qobject_cast<QLineEdit *>(FEditor);
  // Selects the text of a key field already filled in on a new row, so typing replaces it.
  if (!edit || motivo == Qt::MouseFocusReason || FPendente || edit->text().isEmpty())
    return;
  const TnClientDataSet *ds = FDM ? FDM->nClientDataSet() : nullptr;
  if (!ds || ds->State() != dsInsert || FCampo->IsNull())
    return;
  // The data module's primary key is used, else the dataset's key fields, as a ';' list.
  QString chave = FDM->ChavePrimaria();
  if (chave.isEmpty())
    chave = ds->CamposChave();
  if (!chave.split(QLatin1Char(';'), Qt::SkipEmptyParts).contains(FCampo->FieldName(), Qt::CaseInsensitive))
    return;
  // After the line edit's own handling of the focus, which may place the
  // cursor.
  QTimer::singleShot(0, edit, [edit] {
    if (edit->hasFocus())
      edit->selectAll();
  });
}

bool TnFraControleCampo::eventFilter(QObject *objeto, QEvent *evento) {
  // A resize of the list's scroll area fits the list again; the event still goes on.
  if (objeto == FVisorLista && FVisorLista && evento->type() == QEvent::Resize)
    AjustarLista();
  if (objeto == FFocoEditor) {
    switch (evento->type()) {
    case QEvent::KeyPress: {
      auto *k = static_cast<QKeyEvent *>(evento);
      // OnKeyDown may set the key to 0 to swallow it.
      if (OnKeyDown) {
        int tecla = k->key();
        OnKeyDown(FEditor, tecla, k->modifiers());
        if (tecla == 0)
          return true;
      }
      if (FBotao && k->key() == Qt::Key_F3) {
        AbrirLink();
        return true;
      }
      const QString t = k->text();
      // Refused printable characters in line edits are dropped. Control keys and other editors
      // pass.
      if (qobject_cast<QLineEdit *>(FEditor) && t.size() == 1 && t[0].isPrint() &&
          !caractereAceito(FCampo, FTipo, t[0]))
        return true;
      break;
    }
    case QEvent::KeyRelease:
      if (OnKeyUp) {
        auto *k = static_cast<QKeyEvent *>(evento);
        int tecla = k->key();
        // A key changed by OnKeyUp has no effect.
        OnKeyUp(FEditor, tecla, k->modifiers());
      }
      break;
    case QEvent::FocusIn:
      // The control with the keyboard is in view, a check list whole.
      if (QScrollArea *area = areaDe(FEditor))
        area->ensureWidgetVisible(FEditor, 0, 6);
      SelecionarChavePreenchida(static_cast<QFocusEvent *>(evento)->reason());
      Disparar(QStringLiteral("OnEnter"));
      break;
    case QEvent::FocusOut:
      // Leaving writes first, so OnExit sees the field already written.
      GravarSeguro();
      Disparar(QStringLiteral("OnExit"));
      break;
    default:
      break;
    }
  }
  // The base filter returns false, so every event not handled above goes on to its object.
  return QWidget::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- free control

TnFraControleLivre::TnFraControleLivre(TnFraControle *controle, QWidget *parent)
    : QWidget(parent), FControle(controle) {
  // A label and an editor in one row; a link edit also gets a "..." button and a read-only name
  // box.
  auto *lay = new QHBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(4);
  FRotulo = new QLabel(controle->Caption() + QLatin1Char(':'));
  lay->addWidget(FRotulo);
  const TnTipoControle tipo = controle->TipoControle();
  if (tipo == ntcComboBox) {
    auto *c = new QComboBox;
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // A combo writes on each choice; line edits write on every text change, and a link edit also
    // refreshes its name.
    connect(c, &QComboBox::activated, this, [this] { Gravar(); });
    FEditor = c;
    PreencherItens();
  } else if (tipo == ntcLinkEdit) {
    auto *e = new QLineEdit;
    const int largura = controle->Largura();
    e->setMinimumWidth(largura > 0 ? largura : nLarguraCaracteres(this, 10));
    connect(e, &QLineEdit::textChanged, this, [this] {
      Gravar();
      AtualizarNome();
    });
    FEditor = e;
  } else {
    auto *e = new QLineEdit;
    const QString mascara = mascaraDe(tipo);
    if (!mascara.isEmpty())
      e->setInputMask(mascara);
    if (TnFraControle::EhData(tipo))
      nConfigurarEditData(e);
    const int largura = controle->Largura();
    e->setMinimumWidth(largura > 0 ? largura : nLarguraCaracteres(this, 20));
    connect(e, &QLineEdit::textChanged, this, [this] { Gravar(); });
    FEditor = e;
  }
  FRotulo->setBuddy(FEditor);
  // A link edit keeps its width and the name box takes the stretch; other editors stretch.
  lay->addWidget(FEditor, tipo == ntcLinkEdit ? 0 : 1);
  if (tipo == ntcLinkEdit) {
    FBotao = new QToolButton;
    FBotao->setObjectName(QStringLiteral("btnLink"));
    FBotao->setText(QStringLiteral("..."));
    FBotao->setToolTip(QStringLiteral("Consultar (F3)"));
    FBotao->setFocusPolicy(Qt::NoFocus);
    connect(FBotao, &QToolButton::clicked, this, [this] { AbrirLink(); });
    lay->addWidget(FBotao);
    FNome = new QLineEdit;
    FNome->setObjectName(QStringLiteral("edtNomeLink"));
    FNome->setReadOnly(true);
    FNome->setFocusPolicy(Qt::NoFocus);
    lay->addWidget(FNome, 1);
  }
  setFocusProxy(FEditor);
  FEditor->installEventFilter(this);
  // The control's signals drive the widget: state changes are applied, focus requests bring the
  // editor into view, and values set in code come back here.
  connect(controle, &TnFraControle::EstadoAlterado, this, [this] { Aplicar(); });
  connect(controle, &TnFraControle::FocoPedido, this, [this] { nMostrarEFocar(FEditor); });
  connect(controle, &TnFraControle::Alterado, this, [this] {
    // A date is compared as a date: the text typed "ddmmaaaa" is the value
    // kept as "dd/mm/aaaa".
    const bool data = TnFraControle::EhData(FControle->TipoControle());
    const bool diferente = data ? nLerData(Texto()) != FControle->GetAsDate() : Texto() != FControle->GetAsString();
    // FCarregando is set while this widget's own Gravar writes, so its own change is not echoed
    // back.
    if (!FCarregando && diferente) {
      // A value set in code, not a change of the user.
      FDoControle = true;
      SetTexto(FControle->GetAsString());
      FDoControle = false;
    }
  });
  Aplicar();
  if (FNome)
    AtualizarNome();
}

TnFraControleLivre::~TnFraControleLivre() = default;

bool TnFraControleLivre::eventFilter(QObject *objeto, QEvent *evento) {
  // OnEnter runs on every focus arrival; F3 with a link button opens the consultation.
  if (objeto == FEditor && evento->type() == QEvent::FocusIn && FControle && FControle->OnEnter)
    FControle->OnEnter(FControle);
  if (objeto == FEditor && FBotao && evento->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F3) {
    AbrirLink();
    return true;
  }
  return QWidget::eventFilter(objeto, evento);
}

TnDM *TnFraControleLivre::Consulta() {
  if (!FControle || FControle->LinkClasse().isEmpty())
    return nullptr;
  // A new consultation is made when the link class changes. One that is not a client dataset
  // module is not kept, so the next call tries again.
  if (!FConsulta || FConsultaDe != FControle->LinkClasse()) {
    FConsulta.reset();
    FConsultaDe = FControle->LinkClasse();
    TnPtrDM<> dm = nCriarDMConsulta(FConsultaDe);
    auto *c = qobject_cast<TnDMClientDataSet *>(dm.get());
    if (!c)
      return nullptr;
    c->nClientDataSet()->Open();
    FConsulta = std::move(dm);
  }
  return FConsulta.get();
}

void TnFraControleLivre::AtualizarNome() {
  if (!FNome || !FControle)
    return;
  FNome->clear();
  static const QRegularExpression codigo(QStringLiteral("^\\d{1,18}$"));
  const QString t = Texto().trimmed();
  // Only whole-number codes of 1 to 18 digits, which fit a long long, are looked up. Other text
  // leaves the name empty.
  if (codigo.match(t).hasMatch() && !FControle->LinkChave().isEmpty() && !FControle->LinkColuna().isEmpty()) {
    try {
      if (auto *c = qobject_cast<TnDMClientDataSet *>(Consulta())) {
        TnClientDataSet *ds = c->nClientDataSet();
        const QVariantList valores{t.toLongLong()};
        QVariant r = ds->Lookup(FControle->LinkChave(), valores, FControle->LinkColuna());
        if (!r.isValid() || r.isNull()) {
          // A row added since the consultation was read.
          ds->Refresh();
          r = ds->Lookup(FControle->LinkChave(), valores, FControle->LinkColuna());
        }
        FNome->setText(r.isValid() && !r.isNull() ? r.toString() : QStringLiteral("Valor não cadastrado"));
      }
    } catch (const std::exception &e) {
      qWarning("Descrição de %s: %s", qUtf8Printable(FControle->Caption()), e.what());
    }
  }
  // Emitted every time, including when the name stays empty or the lookup failed.
  emit NomeAtualizado();
}

void TnFraControleLivre::AbrirLink() {
  if (!FControle || !FBotao || !FEditor->isEnabled() || FControle->LinkClasse().isEmpty())
    return;
  const QPointer<TnFraControle> controle = FControle;
  // The control's OnDepoisCriarFiltro may give an SQL condition. It is added after any earlier SQL
  // preparation, which still runs first. The guarded pointer skips a control that no longer
  // exists.
  const TnPrepararConsulta preparar = [controle](TnDMClientDataSet *consulta) {
    QString filtro;
    if (controle && controle->OnDepoisCriarFiltro)
      controle->OnDepoisCriarFiltro(controle, filtro, consulta);
    if (filtro.trimmed().isEmpty())
      return;
    TnClientDataSet *ds = consulta->nClientDataSet();
    ds->PrepararSQL = [anterior = ds->PrepararSQL, filtro](QString &sql, TnParams &params) {
      if (anterior)
        anterior(sql, params);
      sql = nAdicionarCondicaoSQL(sql, filtro);
    };
  };
  try {
    const QVariantList escolha = nEscolherNaConsulta(FControle->LinkClasse(), FControle->LinkChave(), window(), preparar);
    // A single chosen value becomes the text, and the text change writes it.
    if (escolha.size() == 1)
      SetTexto(escolha.first().toString());
  } catch (const std::exception &e) {
    nMostrarExcecao(e);
  }
  FEditor->setFocus();
}

void TnFraControleLivre::PreencherItens() {
  auto *c = qobject_cast<QComboBox *>(FEditor);
  if (!c || !FControle)
    return;
  // A blank first item followed by the control's items.
  QList<QPair<QString, QString>> itens{{QString(), QString()}};
  for (const TnItemLista &i : FControle->Itens())
    itens.append({i.Texto, i.Valor});
  bool iguais = c->count() == itens.size();
  for (int i = 0; iguais && i < c->count(); ++i)
    iguais = c->itemText(i) == itens[i].first && c->itemData(i).toString() == itens[i].second;
  // An unchanged list is kept as it is, so the user's choice stays.
  if (iguais)
    return;
  // Signals are blocked so the rebuild writes nothing. The current item follows the control's
  // value, or the blank item when none matches.
  const QSignalBlocker bloqueio(c);
  c->clear();
  for (const auto &[texto, valor] : itens)
    c->addItem(texto, valor);
  c->setCurrentIndex(std::max(0, c->findData(FControle->GetAsString())));
}

TnFraControle *TnFraControleLivre::Controle() const { return FControle.data(); }

QString TnFraControleLivre::Texto() const {
  if (auto *e = qobject_cast<QLineEdit *>(FEditor))
    return semMascaraVazia(e);
  if (auto *c = qobject_cast<QComboBox *>(FEditor))
    return c->currentData().toString();
  return QString();
}

void TnFraControleLivre::SetTexto(const QString &texto) {
  if (auto *e = qobject_cast<QLineEdit *>(FEditor))
    e->setText(texto);
  else if (auto *c = qobject_cast<QComboBox *>(FEditor)) {
    // A missing value selects the blank item. Gravar is called here because setting the index
    // raises no activated signal.
    c->setCurrentIndex(std::max(0, c->findData(texto)));
    Gravar();
  }
}

void TnFraControleLivre::Gravar() {
  if (!FControle)
    return;
  // Marks this widget's own write, so the Alterado it raises is not echoed back.
  FCarregando = true;
  try {
    const QString t = Texto();
    // A date is kept only once it is whole.
    if (!TnFraControle::EhData(FControle->TipoControle()) || t.isEmpty() || nLerData(t).isValid())
      FControle->SetAsString(t);
    // A value the control refuses leaves a red frame until a later write succeeds. An incomplete
    // date is neither kept nor marked.
    marcarErro(FEditor, false);
  } catch (const std::exception &) {
    marcarErro(FEditor, true);
  }
  FCarregando = false;
  if (OnChange)
    OnChange(this);
  // The control's OnChange is skipped when the value came from the control itself (FDoControle).
  if (!FDoControle && FControle && FControle->OnChange)
    FControle->OnChange(FControle);
}

// Copies the control's caption, bold, enabled, read-only, hint, width, items and visibility onto
// the widget.
void TnFraControleLivre::Aplicar() {
  if (!FControle)
    return;
  FRotulo->setText(FControle->Caption() + QLatin1Char(':'));
  QFont fonte = FRotulo->font();
  if (fonte.bold() != FControle->Negrito()) {
    fonte.setBold(FControle->Negrito());
    FRotulo->setFont(fonte);
  }
  FEditor->setEnabled(FControle->Enabled());
  FRotulo->setEnabled(FControle->Enabled());
  if (FBotao)
    FBotao->setEnabled(FControle->Enabled() && !FControle->ReadOnly());
  FEditor->setToolTip(FControle->Hint());
  FEditor->setStatusTip(FControle->Hint());
  if (auto *e = qobject_cast<QLineEdit *>(FEditor))
    e->setReadOnly(FControle->ReadOnly());
  if (FControle->Largura() > 0)
    FEditor->setMinimumWidth(FControle->Largura());
  PreencherItens();
  setVisible(FControle->Visible());
  FRotulo->setVisible(FControle->Visible());
}

TnFraControle *CriarControlsFraFields(const QString &caption, TnTipoControle tipo, TnTipoCampo tipoCampo,
                                      int tamanho, QObject *owner, QWidget *parent, int top, int left,
                                      Qt::Alignment alinhamento) {
  // A plain edit for a Date field becomes a date edit.
  TnTipoControle t = tipo;
  if (t == ntcEdit && tipoCampo == TnTipoCampo::Date)
    t = ntcData;
  TnFraControle *c = CriarControlsFraFields(caption, t, owner);
  // Width is given in characters. Without a parent, the control is returned without a widget.
  if (tamanho > 0 && parent)
    c->SetLargura(nLarguraCaracteres(parent, tamanho));
  if (!parent)
    return c;
  TnFraControleLivre *w = nCriarWidgetControle(c, parent);
  // With a layout, the widget joins it with the given alignment; otherwise it is placed at
  // left/top.
  if (QLayout *lay = parent->layout()) {
    lay->addWidget(w);
    lay->setAlignment(w, alinhamento);
  } else {
    w->move(left, top);
    w->show();
  }
  return c;
}

TnFraControleLivre *nCriarWidgetControle(TnFraControle *controle, QWidget *parent) {
  auto *w = new TnFraControleLivre(controle, parent);
  w->setObjectName(QStringLiteral("nFraCtrl") + controle->Caption());
  // Records the widget on the control so nWidgetDoControle can find it.
  controle->setProperty("nWidgetControle", QVariant::fromValue<QObject *>(w));
  return w;
}

TnFraControleLivre *nWidgetDoControle(TnFraControle *controle) {
  // Null for a null control or one without a widget.
  return controle ? qobject_cast<TnFraControleLivre *>(controle->property("nWidgetControle").value<QObject *>())
                  : nullptr;
}
