// Rich text: reading RTF (plain text and formats), writing it back, and the
// editing control that keeps the stored text while it is not edited.
#include "nRTF_U.h"
#include "nRichEdit_U.h"
#include <QApplication>
#include <QClipboard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

// This file's names, apart from those of the other test files built with it.
namespace test_rtf {

namespace {

// Character format at a position of the document (of the character after it).
QTextCharFormat FormatoEm(QTextDocument &doc, int pos) {
  QTextCursor c(&doc);
  // QTextCursor::charFormat gives the format of the character before the cursor, so the cursor
  // goes one past pos to read the character at pos; for pos 0 that is position 1.
  c.setPosition(pos + 1);
  return c.charFormat();
}

// Gives the first font family, or an empty string when the format sets none, so a missing family
// fails the comparison instead of indexing an empty list.
QString Familia(const QTextCharFormat &f) {
  QStringList l = f.fontFamilies().toStringList();
  return l.isEmpty() ? QString() : l.first();
}

// Two paragraphs with a bold run "negrito"; \fs20 is in half-points, so it means 10 pt, and the
// raw CR LF pairs are layout that the reader drops.
const char *const kRtfNegrito =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
    "\\viewkind4\\uc1\\pard\\f0\\fs20 Texto \\b negrito\\b0  normal\\par\r\n"
    "Segundo par\\'e1grafo\\par\r\n}";

} // namespace

// Positions in "Texto negrito normal": T is 0, the space is 5, "negrito" runs from 6 to 12, the
// space is 13 and "normal" starts at 14. The space after \b0 ends the control word, so only one
// space reaches the text.
TEST(RTF, NegritoEParagrafoIdaEVolta) {
  const QString rtf = QString::fromLatin1(kRtfNegrito);
  EXPECT_EQ(RTFToTXT(rtf), QStringLiteral("Texto negrito normal\nSegundo parágrafo"));

  QTextDocument doc;
  nLerRTF(rtf, &doc);
  ASSERT_EQ(doc.blockCount(), 2);
  EXPECT_EQ(doc.firstBlock().text(), QStringLiteral("Texto negrito normal"));
  EXPECT_LE(FormatoEm(doc, 0).fontWeight(), QFont::Normal);  // "T"
  EXPECT_GE(FormatoEm(doc, 6).fontWeight(), QFont::Bold);    // "n" of negrito
  EXPECT_GE(FormatoEm(doc, 12).fontWeight(), QFont::Bold);   // last "o" of negrito
  EXPECT_LE(FormatoEm(doc, 14).fontWeight(), QFont::Normal); // "n" of normal
  // 20 half-points read as 10.0 points.
  EXPECT_DOUBLE_EQ(FormatoEm(doc, 0).fontPointSize(), 10.0);
  EXPECT_EQ(Familia(FormatoEm(doc, 0)), QStringLiteral("Arial"));

  // Written again and read back: the same text and the same bold run.
  const QString escrito = nGerarRTF(&doc);
  EXPECT_TRUE(escrito.startsWith(QLatin1String("{\\rtf1\\ansi")));
  // The writer must emit bold as "\b" directly before the word, and the stream is printed when the
  // check fails.
  EXPECT_TRUE(escrito.contains(QLatin1String("\\b negrito"))) << escrito.toStdString();
  EXPECT_EQ(RTFToTXT(escrito), QStringLiteral("Texto negrito normal\nSegundo parágrafo"));
  QTextDocument doc2;
  nLerRTF(escrito, &doc2);
  ASSERT_EQ(doc2.blockCount(), 2);
  // Positions 5 and 13 are the spaces on either side of the bold run; checking them too shows that
  // the run neither grew nor shrank on the second read.
  for (int pos : {0, 5, 6, 12, 13, 14})
    EXPECT_EQ(FormatoEm(doc2, pos).fontWeight() >= QFont::Bold, FormatoEm(doc, pos).fontWeight() >= QFont::Bold)
        << "posição " << pos;
  EXPECT_EQ(Familia(FormatoEm(doc2, 0)), QStringLiteral("Arial"));
  // And writing the re-read document gives the same RTF.
  EXPECT_EQ(nGerarRTF(&doc2), escrito);
}

TEST(RTF, TextoSimples) {
  struct Caso {
    const char *rtf;
    QString esperado;
  };
  // Each case holds raw RTF and the plain text the reader must give for it.
  const Caso casos[] = {
      {"{\\rtf1\\ansi a\\'e7\\'e3o}", QStringLiteral("ação")},
      {"{\\rtf1\\ansi \\'80 \\'93x\\'94 \\'96}", QStringLiteral("€ “x” –")},
      {"{\\rtf1 \\u8364?x}", QStringLiteral("€x")},
      {"{\\rtf1 \\u22909?}", QStringLiteral("好")},
      {"{\\rtf1 \\u-4064?}", QString(QChar(0xF020))},
      {"{\\rtf1\\uc2 \\u233ab x}", QStringLiteral("é x")},
      {"{\\rtf1\\uc0 \\u233 x}", QStringLiteral("éx")},
      {"{\\rtf1 a\\tab b\\line c}", QStringLiteral("a\tb\nc")},
      {"{\\rtf1 \\{x\\}\\\\}", QStringLiteral("{x}\\")},
      {"{\\rtf1{\\*\\generator Riched20;}{\\info{\\title T}}a{\\*\\desconhecido zz{\\x yy}}b}", QStringLiteral("ab")},
      {"{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}x}",
       QStringLiteral("x")},
      {"{\\rtf1 a\\par}", QStringLiteral("a")},
      {"{\\rtf1 a\\par\\par}", QStringLiteral("a\n")},
      {"{\\rtf1 a\\par b}", QStringLiteral("a\nb")},
      {"{\\rtf1 \\par a}", QStringLiteral("\na")},
      {"{\\rtf1 a\\\nb}", QStringLiteral("a\nb")},
      {"{\\rtf1 a\r\nb}", QStringLiteral("ab")},
      {"{\\rtf1 a{\\b b}c}", QStringLiteral("abc")},
      {"  {\\rtf1 x}  ", QStringLiteral("x")},
      {"texto simples\ncom linha", QStringLiteral("texto simples\ncom linha")},
      {"", QString()},
      {"{\\rtf1 @var(buxEMP;1) fim", QStringLiteral("@var(buxEMP;1) fim")}, // no closing brace
  };
  // The RTF is streamed with each failure so the failing case can be seen.
  for (const Caso &c : casos)
    EXPECT_EQ(RTFToTXT(QString::fromUtf8(c.rtf)), c.esperado) << c.rtf;
}

TEST(RTF, FormatosLidos) {
  // Entry 0 of the colour table is empty, so \cf1 is red and \cf2 is navy. \fs28 gives 14 pt.
  // \deff0 makes Arial the default that \plain returns to.
  const QString rtf = QStringLiteral(
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fmodern Courier New;}}"
      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
      "\\pard\\qc\\f1\\fs28\\cf1 A\\cf2\\i B\\i0\\ul C\\ulnone\\plain D\\par"
      "\\pard\\qr E\\par\\pard\\qj F\\par\\pard G}");
  QTextDocument doc;
  nLerRTF(rtf, &doc);
  ASSERT_EQ(doc.blockCount(), 4);
  QTextBlock b = doc.firstBlock();
  EXPECT_EQ(b.text(), QStringLiteral("ABCD"));
  EXPECT_TRUE(b.blockFormat().alignment() & Qt::AlignHCenter);
  // a, bb, c and d are the characters A, B, C and D at positions 0 to 3.
  QTextCharFormat a = FormatoEm(doc, 0), bb = FormatoEm(doc, 1), c = FormatoEm(doc, 2), d = FormatoEm(doc, 3);
  EXPECT_EQ(Familia(a), QStringLiteral("Courier New"));
  EXPECT_DOUBLE_EQ(a.fontPointSize(), 14.0);
  EXPECT_EQ(a.foreground().color(), QColor(255, 0, 0));
  EXPECT_FALSE(a.fontItalic());
  EXPECT_EQ(bb.foreground().color(), QColor(0, 0, 128));
  EXPECT_TRUE(bb.fontItalic());
  EXPECT_FALSE(bb.fontUnderline());
  EXPECT_TRUE(c.fontUnderline());
  EXPECT_FALSE(c.fontItalic());
  // \plain: back to the default font and size, no colour.
  EXPECT_FALSE(d.fontUnderline());
  EXPECT_EQ(Familia(d), QStringLiteral("Arial"));
  // After \plain the size is 12 pt, the RTF default, not the 14 pt set earlier.
  EXPECT_DOUBLE_EQ(d.fontPointSize(), 12.0);
  // With no \cf after \plain, no foreground brush is set at all.
  EXPECT_EQ(d.foreground().style(), Qt::NoBrush);
  b = b.next();
  EXPECT_TRUE(b.blockFormat().alignment() & Qt::AlignRight);
  b = b.next();
  EXPECT_TRUE(b.blockFormat().alignment() & Qt::AlignJustify);
  // The last \pard has no closing \par but still gives a fourth block. That block's own \pard
  // cleared the alignment set before it.
  b = b.next();
  EXPECT_EQ(b.text(), QStringLiteral("G"));
  EXPECT_FALSE(b.blockFormat().alignment() & (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify));
}

TEST(RTF, EscritaEscapaCaracteresEGuardaFormatos) {
  QTextDocument doc;
  QTextCursor cur(&doc);
  QTextCharFormat f;
  // Family, size, italic, underline and colour are all set at once, so one run checks that the
  // writer keeps each of them.
  f.setFontFamilies(QStringList{QStringLiteral("Courier New")});
  f.setFontPointSize(15);
  f.setFontItalic(true);
  f.setFontUnderline(true);
  f.setForeground(QColor(0, 128, 0));
  cur.insertText(QStringLiteral("ação € 中 {x}\\"), f);
  // An empty format for the tab and "fim" makes the writer switch italic and underline off again.
  cur.insertText(QStringLiteral("\tfim"), QTextCharFormat());
  QTextBlockFormat bf;
  bf.setAlignment(Qt::AlignRight);
  // The block format covers the whole paragraph and must come out as \qr.
  cur.setBlockFormat(bf);

  const QString rtf = nGerarRTF(&doc);
  // 15 pt is written as \fs30 in half-points. The tab is written as "\tab ".
  for (const char *parte : {"a\\'e7\\'e3o", "\\'80", "\\u20013?", "\\{x\\}\\\\", "\\tab ", "\\qr", "\\i", "\\ul",
                            "\\fs30", "\\red0\\green128\\blue0", "Courier New"})
    EXPECT_TRUE(rtf.contains(QLatin1String(parte))) << parte << " em " << rtf.toStdString();
  // Only 7-bit characters in the RTF text.
  for (QChar ch : rtf)
    EXPECT_LT(ch.unicode(), 0x80) << rtf.toStdString();
  EXPECT_EQ(RTFToTXT(rtf), QStringLiteral("ação € 中 {x}\\\tfim"));

  QTextDocument lido;
  nLerRTF(rtf, &lido);
  QTextCharFormat g = FormatoEm(lido, 0);
  EXPECT_EQ(Familia(g), QStringLiteral("Courier New"));
  EXPECT_DOUBLE_EQ(g.fontPointSize(), 15.0);
  EXPECT_TRUE(g.fontItalic());
  EXPECT_TRUE(g.fontUnderline());
  EXPECT_EQ(g.foreground().color(), QColor(0, 128, 0));
  EXPECT_TRUE(lido.firstBlock().blockFormat().alignment() & Qt::AlignRight);
  // The run after the formatted one lost italic and underline.
  QTextCharFormat h = FormatoEm(lido, lido.firstBlock().text().indexOf(QStringLiteral("fim")));
  EXPECT_FALSE(h.fontItalic());
  EXPECT_FALSE(h.fontUnderline());
}

// An empty document gives empty text. "a\n\nb\n" is four blocks, the last one empty, and both its
// text and its block count must survive writing.
TEST(RTF, DocumentoVazioEParagrafosVazios) {
  QTextDocument vazio;
  EXPECT_EQ(RTFToTXT(nGerarRTF(&vazio)), QString());
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("a\n\nb\n"));
  EXPECT_EQ(RTFToTXT(nGerarRTF(&doc)), QStringLiteral("a\n\nb\n"));
  QTextDocument lido;
  nLerRTF(nGerarRTF(&doc), &lido);
  EXPECT_EQ(lido.blockCount(), 4);
}

TEST(RichEdit, GrupoDesconhecidoMantidoSemEdicao) {
  // The \* group is unknown to the reader, and @var(...) is ordinary text to it.
  const QString original = QStringLiteral(
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\*\\kivdado{\\x 1}abc}"
      "\\pard Ata de @var(buxEMP;3)\\par}");
  TnRichEdit ed;
  // Until an edit, GetRTF returns the loaded string exactly, the unknown group included. Undo with
  // nothing to undo must not set the modified flag.
  ed.SetRTF(original);
  EXPECT_FALSE(ed.Modificado());
  EXPECT_EQ(ed.GetRTF(), original);
  EXPECT_EQ(ed.Texto(), QStringLiteral("Ata de @var(buxEMP;3)"));
  // Formatting buttons or undo with nothing to undo change nothing stored.
  ed.Desfazer();
  EXPECT_EQ(ed.GetRTF(), original);

  // After an edit the text is written anew: the unknown group is gone.
  QTextCursor c = ed.Editor()->textCursor();
  c.movePosition(QTextCursor::End);
  ed.Editor()->setTextCursor(c);
  ed.InputString(QStringLiteral(" - @var(buxEMP;1)"));
  EXPECT_TRUE(ed.Modificado());
  const QString novo = ed.GetRTF();
  EXPECT_NE(novo, original);
  EXPECT_FALSE(novo.contains(QLatin1String("kivdado")));
  EXPECT_EQ(RTFToTXT(novo), QStringLiteral("Ata de @var(buxEMP;3) - @var(buxEMP;1)"));

  // Loading again starts unmodified.
  ed.SetRTF(original);
  EXPECT_FALSE(ed.Modificado());
  EXPECT_EQ(ed.GetRTF(), original);
}

TEST(RichEdit, FormatarESelecionar) {
  TnRichEdit ed;
  ed.SetRTF(QStringLiteral("{\\rtf1 um dois\\par}"));
  QTextCursor c = ed.Editor()->textCursor();
  // Positions 3 to 7 select "dois". The character formats apply only to the selection, while the
  // alignment applies to its paragraph.
  c.setPosition(3);
  c.setPosition(7, QTextCursor::KeepAnchor); // "dois"
  ed.Editor()->setTextCursor(c);
  ed.SetNegrito(true);
  ed.SetCor(QColor(200, 0, 0));
  ed.SetTamanho(18);
  ed.SetAlinhamento(Qt::AlignHCenter);
  QTextDocument lido;
  nLerRTF(ed.GetRTF(), &lido);
  EXPECT_EQ(lido.toPlainText(), QStringLiteral("um dois"));
  // "um" at position 0 must stay normal weight, so bold did not spread past the selection.
  EXPECT_LE(FormatoEm(lido, 0).fontWeight(), QFont::Normal);
  QTextCharFormat d = FormatoEm(lido, 3);
  EXPECT_GE(d.fontWeight(), QFont::Bold);
  EXPECT_EQ(d.foreground().color(), QColor(200, 0, 0));
  EXPECT_DOUBLE_EQ(d.fontPointSize(), 18.0);
  EXPECT_TRUE(lido.firstBlock().blockFormat().alignment() & Qt::AlignHCenter);

  // Undo goes back step by step; the first change is undone last.
  ed.SelecionarTudo();
  EXPECT_EQ(ed.Editor()->textCursor().selectedText(), QStringLiteral("um dois"));
  ed.Recortar();
  EXPECT_EQ(ed.Texto(), QString());
  ed.Desfazer();
  EXPECT_EQ(ed.Texto(), QStringLiteral("um dois"));
  ed.SelecionarTudo();
  // Copiar puts the plain text on the system clipboard, and Colar at the end appends it.
  ed.Copiar();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("um dois"));
  c = ed.Editor()->textCursor();
  c.movePosition(QTextCursor::End);
  ed.Editor()->setTextCursor(c);
  ed.Colar();
  EXPECT_EQ(ed.Texto(), QStringLiteral("um doisum dois"));
}

TEST(RichEdit, TextoQueNaoERTF) {
  TnRichEdit ed;
  // Text that is not RTF is shown as plain lines and handed back unchanged while unedited.
  ed.SetRTF(QStringLiteral("linha 1\nlinha 2"));
  EXPECT_EQ(ed.Texto(), QStringLiteral("linha 1\nlinha 2"));
  EXPECT_EQ(ed.GetRTF(), QStringLiteral("linha 1\nlinha 2"));
  // The cursor is still at the start after SetRTF, so "x" is prepended, and the edit turns the
  // stored text into RTF.
  ed.InputString(QStringLiteral("x"));
  EXPECT_TRUE(nEhRTF(ed.GetRTF()));
  EXPECT_EQ(RTFToTXT(ed.GetRTF()), QStringLiteral("xlinha 1\nlinha 2"));
}

} // namespace test_rtf
