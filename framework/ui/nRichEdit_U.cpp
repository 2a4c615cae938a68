/*
 * Builds a rich-text editor from a QTextEdit under a tool bar whose controls call the Set*
 * methods, each of which merges a character format into the selection or the word at the cursor.
 * AtualizarBarra works the other way: it reads the format and alignment at the cursor back into
 * the controls. SetRTF loads text through nLerRTF with FCarregando set, so the load neither marks
 * the document modified nor emits Alterado. GetRTF returns that same text until a user edit sets
 * the modified flag, and only then writes fresh RTF with nGerarRTF.
 */
#include "nRichEdit_U.h"
#include "nRTF_U.h"
#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>


TnRichEdit::TnRichEdit(QWidget *parent) : QWidget(parent) {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  FBarra = new QToolBar(this);
  FEditor = new QTextEdit(this);
  FEditor->setAcceptRichText(true);
  layout->addWidget(FBarra);
  layout->addWidget(FEditor, 1);

  FFonte = new QFontComboBox(FBarra);
  FFonte->setToolTip(tr("Fonte"));
  FBarra->addWidget(FFonte);
  // currentFontChanged also fires when AtualizarBarra sets the combo. AtualizarBarra blocks this
  // combo's signals so that moving the cursor does not apply the font again.
  connect(FFonte, &QFontComboBox::currentFontChanged, this, [this](const QFont &f) { SetFonte(f.family()); });
  FTamanho = new QComboBox(FBarra);
  FTamanho->setEditable(true);
  FTamanho->setToolTip(tr("Tamanho"));
  // These are only presets: the combo is editable, so any size can be typed.
  for (int t : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 28, 36, 48, 72})
    FTamanho->addItem(QString::number(t));
  FBarra->addWidget(FTamanho);
  connect(FTamanho, &QComboBox::textActivated, this, [this](const QString &t) {
    bool ok = false;
    // A decimal comma is accepted, so "10,5" becomes 10.5 pt. Text that does not parse, or that
    // gives zero or less, is ignored.
    double v = QString(t).replace(u',', u'.').toDouble(&ok);
    if (ok && v > 0)
      SetTamanho(v);
  });

  // Appends an action to the tool bar with its hint and connects triggered to f. f may take the
  // checked flag or nothing, because QAction::triggered connects to either form.
  auto acao = [this](const QString &texto, const QString &dica, auto f) {
    QAction *a = FBarra->addAction(texto);
    a->setToolTip(dica);
    connect(a, &QAction::triggered, this, f);
    return a;
  };
  // Once checkable, triggered passes the new checked state: checking N passes true (bold),
  // unchecking passes false (normal weight).
  FNegrito = acao(QStringLiteral("N"), QStringLiteral("Negrito"), [this](bool v) { SetNegrito(v); });
  FItalico = acao(QStringLiteral("I"), QStringLiteral("Itálico"), [this](bool v) { SetItalico(v); });
  FSublinhado = acao(QStringLiteral("S"), QStringLiteral("Sublinhado"), [this](bool v) { SetSublinhado(v); });
  for (QAction *a : {FNegrito, FItalico, FSublinhado})
    a->setCheckable(true);
  // Each caption shows its own style. fn is reset from the widget font each time so the styles do
  // not pile up.
  QFont fn = font();
  fn.setBold(true);
  FNegrito->setFont(fn);
  fn = font();
  fn.setItalic(true);
  FItalico->setFont(fn);
  fn = font();
  fn.setUnderline(true);
  FSublinhado->setFont(fn);
  acao(QStringLiteral("Cor"), QStringLiteral("Cor do texto"), [this] {
    // getColor returns an invalid colour when the dialog is cancelled, and then nothing is
    // applied.
    QColor c = QColorDialog::getColor(FEditor->textColor(), this, QStringLiteral("Cor do texto"));
    if (c.isValid())
      SetCor(c);
  });
  FBarra->addSeparator();
  // A QActionGroup is exclusive by default, so checking one alignment unchecks the other three.
  auto *grupo = new QActionGroup(this);
  FEsquerda = acao(QStringLiteral("Esq."), QStringLiteral("Alinhar à esquerda"), [this] { SetAlinhamento(Qt::AlignLeft); });
  FCentro = acao(QStringLiteral("Centro"), QStringLiteral("Centralizar"), [this] { SetAlinhamento(Qt::AlignHCenter); });
  FDireita = acao(QStringLiteral("Dir."), QStringLiteral("Alinhar à direita"), [this] { SetAlinhamento(Qt::AlignRight); });
  FJustificado = acao(QStringLiteral("Just."), QStringLiteral("Justificar"), [this] { SetAlinhamento(Qt::AlignJustify); });
  for (QAction *a : {FEsquerda, FCentro, FDireita, FJustificado}) {
    a->setCheckable(true);
    grupo->addAction(a);
  }

  FMenuPadrao = new QMenu(this);
  FMenuPadrao->addAction(QStringLiteral("Desfazer"), QKeySequence::Undo, this, &TnRichEdit::Desfazer);
  FMenuPadrao->addSeparator();
  FMenuPadrao->addAction(QStringLiteral("Recortar"), QKeySequence::Cut, this, &TnRichEdit::Recortar);
  FMenuPadrao->addAction(QStringLiteral("Copiar"), QKeySequence::Copy, this, &TnRichEdit::Copiar);
  FMenuPadrao->addAction(QStringLiteral("Colar"), QKeySequence::Paste, this, &TnRichEdit::Colar);
  FMenuPadrao->addSeparator();
  FMenuPadrao->addAction(QStringLiteral("Selecionar tudo"), QKeySequence::SelectAll, this, &TnRichEdit::SelecionarTudo);
  // With CustomContextMenu the editor emits customContextMenuRequested instead of showing its
  // built-in menu, which lets MostrarMenu choose the menu.
  FEditor->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FEditor, &QWidget::customContextMenuRequested, this, &TnRichEdit::MostrarMenu);

  // Changes made while FCarregando is set, that is during SetRTF, are neither marked nor reported.
  // Any later change sets the modified flag, which switches GetRTF to writing new RTF.
  connect(FEditor->document(), &QTextDocument::contentsChanged, this, [this] {
    if (FCarregando)
      return;
    FEditor->document()->setModified(true);
    emit Alterado();
  });
  // Both signals are needed: the format can change without the cursor moving, and moving into
  // another paragraph can change the alignment without a format change.
  connect(FEditor, &QTextEdit::currentCharFormatChanged, this, &TnRichEdit::AtualizarBarra);
  connect(FEditor, &QTextEdit::cursorPositionChanged, this, &TnRichEdit::AtualizarBarra);
  AtualizarBarra();
}

TnRichEdit::~TnRichEdit() = default;

QString TnRichEdit::GetRTF() const {
  // While unmodified, the exact text given to SetRTF is returned, so RTF that nLerRTF could not
  // represent is kept.
  if (!Modificado())
    return FOriginal;
  return nGerarRTF(FEditor->document());
}

void TnRichEdit::SetRTF(const QString &rtf) {
  FCarregando = true;
  QTextDocument *doc = FEditor->document();
  // Undo is off during the load so that the loaded content is not an undoable step.
  doc->setUndoRedoEnabled(false);
  nLerRTF(rtf, doc);
  doc->setUndoRedoEnabled(true); // starts an empty undo history
  // The flag is cleared only after the load, and FCarregando stays set until then, so the load
  // itself never counts as a user change.
  doc->setModified(false);
  FOriginal = rtf;
  FCarregando = false;
  // The cursor goes to the start so that the tool bar shows the format of the first character.
  QTextCursor c(doc);
  c.movePosition(QTextCursor::Start);
  FEditor->setTextCursor(c);
  AtualizarBarra();
}

QString TnRichEdit::Texto() const { return FEditor->document()->toPlainText(); }

bool TnRichEdit::Modificado() const { return FEditor->document()->isModified(); }

void TnRichEdit::AplicarFormato(const QTextCharFormat &formato) {
  QTextCursor c = FEditor->textCursor();
  // With no selection, the whole word under the cursor takes the format. mergeCurrentCharFormat
  // then makes the next typed text carry it too.
  if (!c.hasSelection())
    c.select(QTextCursor::WordUnderCursor);
  c.mergeCharFormat(formato);
  FEditor->mergeCurrentCharFormat(formato);
}

void TnRichEdit::SetNegrito(bool v) {
  QTextCharFormat f;
  // Unchecking sets Normal weight instead of leaving the weight unset, so it overrides bold text
  // that came from the loaded RTF.
  f.setFontWeight(v ? QFont::Bold : QFont::Normal);
  AplicarFormato(f);
}

void TnRichEdit::SetItalico(bool v) {
  QTextCharFormat f;
  f.setFontItalic(v);
  AplicarFormato(f);
}

void TnRichEdit::SetSublinhado(bool v) {
  QTextCharFormat f;
  f.setFontUnderline(v);
  AplicarFormato(f);
}

void TnRichEdit::SetFonte(const QString &familia) {
  QTextCharFormat f;
  f.setFontFamilies(QStringList{familia});
  AplicarFormato(f);
}

void TnRichEdit::SetTamanho(double pontos) {
  QTextCharFormat f;
  f.setFontPointSize(pontos);
  AplicarFormato(f);
}

void TnRichEdit::SetCor(const QColor &cor) {
  QTextCharFormat f;
  f.setForeground(cor);
  AplicarFormato(f);
}

void TnRichEdit::SetAlinhamento(Qt::Alignment alinhamento) {
  // The alignment applies to the paragraphs of the selection, or the cursor's paragraph.
  // AtualizarBarra then re-checks the matching button.
  FEditor->setAlignment(alinhamento);
  AtualizarBarra();
}

void TnRichEdit::Recortar() { FEditor->cut(); }
void TnRichEdit::Copiar() { FEditor->copy(); }
void TnRichEdit::Colar() { FEditor->paste(); }
void TnRichEdit::Desfazer() { FEditor->undo(); }
void TnRichEdit::SelecionarTudo() { FEditor->selectAll(); }

void TnRichEdit::InputString(const QString &texto) {
  // insertText replaces any selection. The cursor copy works on the editor's own document, so the
  // text lands in the editor.
  FEditor->textCursor().insertText(texto);
  FEditor->setFocus();
}

bool TnRichEdit::ReadOnly() const { return FEditor->isReadOnly(); }

void TnRichEdit::SetReadOnly(bool v) {
  FEditor->setReadOnly(v);
  // The tool bar is disabled while read-only so that formats cannot be applied.
  FBarra->setEnabled(!v);
}

void TnRichEdit::SetMenuContexto(QMenu *menu) { FMenu = menu; }

void TnRichEdit::MostrarMenu(const QPoint &pos) {
  // FMenu is a QPointer, so a menu destroyed after SetMenuContexto reads as null and the default
  // menu is shown. pos is in viewport coordinates, hence the mapping through the viewport.
  QMenu *m = FMenu ? FMenu.data() : FMenuPadrao;
  m->exec(FEditor->viewport()->mapToGlobal(pos));
}

void TnRichEdit::AtualizarBarra() {
  QTextCharFormat f = FEditor->currentCharFormat();
  // Only the combos need blocking: setChecked on the actions emits toggled, not triggered, so it
  // applies no format.
  const QSignalBlocker b1(FFonte), b2(FTamanho);
  // Any weight above Medium counts as bold: DemiBold (600) checks the button, Medium (500) does
  // not.
  FNegrito->setChecked(f.fontWeight() > QFont::Medium);
  FItalico->setChecked(f.fontItalic());
  FSublinhado->setChecked(f.fontUnderline());
  // An empty family list means the text uses the document's default font.
  QStringList fam = f.fontFamilies().toStringList();
  FFonte->setCurrentFont(QFont(fam.isEmpty() ? FEditor->document()->defaultFont().family() : fam.first()));
  // A point size of 0 or less means unset, so the default size is shown. Format 'g' with 4 digits
  // shows 10.5 as "10.5" and 12 as "12".
  double pt = f.fontPointSize() > 0 ? f.fontPointSize() : FEditor->document()->defaultFont().pointSizeF();
  FTamanho->setEditText(QString::number(pt, 'g', 4));
  // HCenter is tested first, then Justify, then Right. Any other value, such as AlignLeft, checks
  // the left button.
  Qt::Alignment a = FEditor->alignment();
  (a & Qt::AlignHCenter ? FCentro : a & Qt::AlignJustify ? FJustificado : a & Qt::AlignRight ? FDireita : FEsquerda)
      ->setChecked(true);
}
