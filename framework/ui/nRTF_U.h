#pragma once
// RTF, the form in which the programs of the family store formatted texts:
// reading it into a text document, writing a document as RTF, and its plain
// text. The rich-text control and the report engine both use it.
#include <QString>

class QTextDocument;

// Whether a text is RTF (begins, after blanks, with "{\rtf").
bool nEhRTF(const QString &texto);
// The plain text of an RTF text: paragraphs joined by "\n", \line as "\n",
// \tab as a tab. A text that is not RTF is returned as it is.
QString RTFToTXT(const QString &rtf);
// Reads RTF into a document (replacing its content). A text that is not RTF
// becomes the document's plain text.
void nLerRTF(const QString &rtf, QTextDocument *documento);
// The document as RTF (fonts, colours, bold, italic, underline, size,
// alignment; characters outside cp1252 as \uN?).
QString nGerarRTF(const QTextDocument *documento);
