/*
 * Converts between RTF and plain text or a QTextDocument. TnLeitorRTF walks the RTF once, keeping
 * a stack of group states and collecting the font and colour tables from the header. It hands runs
 * of text and paragraph ends to a TnSaidaRTF: TnSaidaTexto builds a string, and TnSaidaDocumento
 * writes formatted blocks through a cursor. nGerarRTF goes the other way: it first collects each
 * font family and colour into tables, then writes each block as a paragraph, emitting only the
 * character properties that changed since the previous fragment.
 */
#include "nRTF_U.h"
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QSet>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Characters 0x80..0x9F of Windows code page 1252 (the rest is Latin-1).
const char16_t kCp1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                              0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes 0x80..0x9F go through the table; every other byte becomes the code point of the same
// value.
QChar DeCp1252(int byte) {
  if (byte >= 0x80 && byte <= 0x9F)
    return QChar(kCp1252[byte - 0x80]);
  return QChar(byte);
}

// The cp1252 byte of a character, or -1 when the code page has none.
int ParaCp1252(QChar c) {
  ushort u = c.unicode();
  // ASCII and 0xA0..0xFF map to themselves. Table entries that are themselves in 0x80..0x9F are
  // skipped, so those code points give -1.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
    return u;
  for (int i = 0; i < 32; ++i)
    if (kCp1252[i] == u && !(u >= 0x80 && u <= 0x9F))
      return 0x80 + i;
  return -1;
}

// Destinations whose content is not text of the document.
const QSet<QString> &DestinosIgnorados() {
  static const QSet<QString> d{
      QStringLiteral("stylesheet"), QStringLiteral("info"),         QStringLiteral("pict"),
      QStringLiteral("object"),     QStringLiteral("header"),       QStringLiteral("footer"),
      QStringLiteral("headerl"),    QStringLiteral("headerr"),      QStringLiteral("headerf"),
      QStringLiteral("footerl"),    QStringLiteral("footerr"),      QStringLiteral("footerf"),
      QStringLiteral("footnote"),   QStringLiteral("listtable"),    QStringLiteral("listoverridetable"),
      QStringLiteral("revtbl"),     QStringLiteral("rsidtbl"),      QStringLiteral("generator"),
      QStringLiteral("xmlnstbl"),   QStringLiteral("themedata"),    QStringLiteral("colorschememapping"),
      QStringLiteral("latentstyles"), QStringLiteral("datastore"),  QStringLiteral("filetbl"),
      QStringLiteral("pgdsctbl"),   QStringLiteral("fldinst"),      QStringLiteral("nonshppict"),
      QStringLiteral("shppict"),    QStringLiteral("bkmkstart"),    QStringLiteral("bkmkend")};
  return d;
}

enum TnDestinoRTF { dTexto, dFontes, dCores, dIgnorar };

// Character and paragraph state of an RTF group.
struct TnEstadoRTF {
  bool Negrito = false;
  bool Italico = false;
  bool Sublinhado = false;
  int Fonte = -1; // -1: the default font (\deff)
  int Tamanho = 24; // half points
  int Cor = 0; // 0: automatic
  Qt::Alignment Alinhamento = Qt::AlignLeft;
  int Uc = 1;
  TnDestinoRTF Destino = dTexto;
};

// Fonts and colours read from the header.
struct TnTabelasRTF {
  QHash<int, QString> Fontes;
  QList<QColor> Cores;
  int FontePadrao = 0;
};

// What the reader produces: runs of text with their state, and paragraph
// ends with the paragraph's alignment.
class TnSaidaRTF {
public:
  virtual ~TnSaidaRTF() = default;
  virtual void Texto(const QString &texto, const TnEstadoRTF &estado, const TnTabelasRTF &tabelas) = 0;
  virtual void FimParagrafo(Qt::Alignment alinhamento) = 0;
  virtual void Fim(Qt::Alignment alinhamento) = 0;
};

class TnLeitorRTF {
public:
  TnLeitorRTF(const QString &rtf, TnSaidaRTF &saida) : FRtf(rtf), FSaida(saida) {}

  void Ler() {
    const int n = FRtf.size();
    int i = 0;
    while (i < n) {
      QChar c = FRtf.at(i);
      if (c == u'{') {
        // Pending text is flushed before the state is pushed, so each run goes out with the state
        // it was read under.
        Descarregar();
        FPilha.append(FEstado);
        ++i;
        // "{\*" : an optional destination; none of them is text we show.
        if (i + 1 < n && FRtf.at(i) == u'\\' && FRtf.at(i + 1) == u'*') {
          FEstado.Destino = dIgnorar;
          i += 2;
        }
      } else if (c == u'}') {
        Descarregar();
        // Closing the font table stores its last entry even without a trailing semicolon.
        if (FEstado.Destino == dFontes)
          GuardarFonte();
        // An unmatched closing brace ends the read.
        if (FPilha.isEmpty())
          break;
        FEstado = FPilha.takeLast();
        FPularUc = 0;
        ++i;
      } else if (c == u'\\') {
        i = LerControle(i);
      } else if (c == u'\r' || c == u'\n') {
        ++i;
      } else {
        Caractere(c);
        ++i;
      }
    }
    Descarregar();
    FSaida.Fim(FEstado.Alinhamento);
  }

private:
  int LerControle(int i) {
    const int n = FRtf.size();
    // A backslash at the very end ends the read.
    if (i + 1 >= n)
      return n;
    QChar p = FRtf.at(i + 1);
    // A control word is ASCII letters followed by an optional signed number; for example, \fs24
    // gives palavra "fs" and param 24. One space after it is a delimiter and is consumed.
    if (p.isLetter() && p.unicode() < 0x80) {
      int j = i + 1;
      while (j < n && FRtf.at(j).unicode() < 0x80 && FRtf.at(j).isLetter())
        ++j;
      QString palavra = FRtf.mid(i + 1, j - i - 1);
      bool temParam = false;
      int param = 0;
      int k = j;
      if (k < n && FRtf.at(k) == u'-')
        ++k;
      int inicioDigitos = k;
      while (k < n && FRtf.at(k).isDigit() && FRtf.at(k).unicode() < 0x80)
        ++k;
      if (k > inicioDigitos) {
        temParam = true;
        // The parameter text starts at j and so includes the minus sign: "-12" parses as -12.
        param = FRtf.mid(j, k - j).toInt();
        j = k;
      }
      if (j < n && FRtf.at(j) == u' ')
        ++j;
      Palavra(palavra, temParam, param);
      return j;
    }
    if (p == u'\'') {
      bool ok = false;
      // \'hh is a cp1252 byte in two hex digits. Invalid hex drops the character, but four
      // characters are still skipped.
      int byte = FRtf.mid(i + 2, 2).toInt(&ok, 16);
      if (ok)
        Caractere(DeCp1252(byte));
      return i + 4;
    }
    if (p == u'\\' || p == u'{' || p == u'}')
      Caractere(p);
    else if (p == u'~')
      Caractere(QChar(0x00A0));
    else if (p == u'_')
      Caractere(QChar(0x2011));
    else if (p == u'\r' || p == u'\n')
      Palavra(QStringLiteral("par"), false, 0);
    // "\-" (optional hyphen) and other symbols are dropped.
    return i + 2;
  }

  void Palavra(const QString &w, bool temParam, int param) {
    // A toggle word with no parameter, or with a non-zero one, turns on; \b0 turns off.
    const bool liga = !temParam || param != 0;
    // Inside an ignored destination every control word is dropped; only closing the group restores
    // the earlier state from the stack.
    if (FEstado.Destino == dIgnorar)
      return;
    if (DestinosIgnorados().contains(w)) {
      Descarregar();
      FEstado.Destino = dIgnorar;
      return;
    }
    if (w == u"fonttbl") {
      Descarregar();
      FEstado.Destino = dFontes;
      FFonteAtual = -1;
      FNomeFonte.clear();
    } else if (w == u"colortbl") {
      Descarregar();
      FEstado.Destino = dCores;
      FTabelas.Cores.clear();
      FVermelho = FVerde = FAzul = 0;
      FCorDefinida = false;
    } else if (w == u"red" || w == u"green" || w == u"blue") {
      (w == u"red" ? FVermelho : w == u"green" ? FVerde : FAzul) = param;
      FCorDefinida = true;
    } else if (w == u"deff") {
      FTabelas.FontePadrao = param;
    } else if (w == u"f") {
      // Inside the font table, \fN starts a new entry after storing the previous one.
      if (FEstado.Destino == dFontes) {
        GuardarFonte();
        FFonteAtual = param;
        FNomeFonte.clear();
      } else {
        MudarEstado([&] { FEstado.Fonte = param; });
      }
    } else if (w == u"fs") {
      // \fs without a positive parameter resets to 24 half points, that is 12 pt.
      MudarEstado([&] { FEstado.Tamanho = temParam && param > 0 ? param : 24; });
    } else if (w == u"b") {
      MudarEstado([&] { FEstado.Negrito = liga; });
    } else if (w == u"i") {
      MudarEstado([&] { FEstado.Italico = liga; });
    } else if (w == u"ul") {
      MudarEstado([&] { FEstado.Sublinhado = liga; });
    } else if (w == u"ulnone") {
      MudarEstado([&] { FEstado.Sublinhado = false; });
    } else if (w == u"cf") {
      MudarEstado([&] { FEstado.Cor = param; });
    } else if (w == u"plain") {
      MudarEstado([&] {
        FEstado.Negrito = FEstado.Italico = FEstado.Sublinhado = false;
        FEstado.Fonte = -1;
        FEstado.Tamanho = 24;
        FEstado.Cor = 0;
      });
    } else if (w == u"ql" || w == u"pard") {
      FEstado.Alinhamento = Qt::AlignLeft;
    } else if (w == u"qc") {
      FEstado.Alinhamento = Qt::AlignHCenter;
    } else if (w == u"qr") {
      FEstado.Alinhamento = Qt::AlignRight;
    } else if (w == u"qj") {
      FEstado.Alinhamento = Qt::AlignJustify;
    } else if (w == u"par" || w == u"page" || w == u"sect" || w == u"row") {
      // Paragraph marks inside the font or colour tables produce nothing.
      if (FEstado.Destino == dTexto) {
        Descarregar();
        FSaida.FimParagrafo(FEstado.Alinhamento);
      }
    } else if (w == u"line") {
      Caractere(QChar(QChar::LineSeparator));
    } else if (w == u"tab" || w == u"cell") {
      Caractere(u'\t');
    } else if (w == u"emdash") {
      Caractere(QChar(0x2014));
    } else if (w == u"endash") {
      Caractere(QChar(0x2013));
    } else if (w == u"bullet") {
      Caractere(QChar(0x2022));
    } else if (w == u"lquote") {
      Caractere(QChar(0x2018));
    } else if (w == u"rquote") {
      Caractere(QChar(0x2019));
    } else if (w == u"ldblquote") {
      Caractere(QChar(0x201C));
    } else if (w == u"rdblquote") {
      Caractere(QChar(0x201D));
    } else if (w == u"uc") {
      FEstado.Uc = qMax(0, param);
    } else if (w == u"u") {
      int codigo = param < 0 ? param + 65536 : param;
      FPularUc = 0;
      Caractere(QChar(static_cast<char16_t>(codigo)));
      FPularUc = FEstado.Uc;
    }
    // Any other control word is left out.
  }

  template <class F> void MudarEstado(F f) {
    Descarregar();
    f();
  }

  void Caractere(QChar c) {
    // Each fallback character reaches here once, whether it was written plainly or as \'hh.
    if (FPularUc > 0) {
      --FPularUc;
      return;
    }
    switch (FEstado.Destino) {
    case dTexto:
      FBuffer.append(c);
      break;
    case dFontes:
      if (c == u';')
        GuardarFonte();
      else
        FNomeFonte.append(c);
      break;
    case dCores:
      if (c == u';') {
        // An entry with no components, such as the leading ';' for the automatic colour, adds an
        // invalid colour, so the list indexes keep matching the \cf numbers.
        FTabelas.Cores.append(FCorDefinida ? QColor(FVermelho, FVerde, FAzul) : QColor());
        FVermelho = FVerde = FAzul = 0;
        FCorDefinida = false;
      }
      break;
    case dIgnorar:
      break;
    }
  }

  void GuardarFonte() {
    // An entry with no number, or with an empty name, is not stored.
    if (FFonteAtual >= 0) {
      QString nome = FNomeFonte.trimmed();
      if (!nome.isEmpty())
        FTabelas.Fontes.insert(FFonteAtual, nome);
    }
    FFonteAtual = -1;
    FNomeFonte.clear();
  }

  void Descarregar() {
    if (FBuffer.isEmpty())
      return;
    FSaida.Texto(FBuffer, FEstado, FTabelas);
    FBuffer.clear();
  }

  // A reference to the caller's string: the reader must not outlive it.
  const QString &FRtf;
  TnSaidaRTF &FSaida;
  TnEstadoRTF FEstado;
  QList<TnEstadoRTF> FPilha;
  TnTabelasRTF FTabelas;
  QString FBuffer;
  int FPularUc = 0;
  int FFonteAtual = -1;
  QString FNomeFonte;
  int FVermelho = 0, FVerde = 0, FAzul = 0;
  bool FCorDefinida = false;
};

// A paragraph mark starts the next paragraph only when text or another mark
// follows: the mark that closes the last paragraph adds no empty one.
class TnSaidaTexto : public TnSaidaRTF {
public:
  void Texto(const QString &texto, const TnEstadoRTF &, const TnTabelasRTF &) override {
    if (FPendente) {
      // Example: "a\par b\par" gives "a\nb", because the last mark only sets FPendente.
      FSaida.append(u'\n');
      FPendente = false;
    }
    QString t = texto;
    t.replace(QChar(QChar::LineSeparator), u'\n');
    FSaida.append(t);
  }
  void FimParagrafo(Qt::Alignment) override {
    // Two marks in a row add an empty line: "a\par\par b" gives "a\n\nb".
    if (FPendente)
      FSaida.append(u'\n');
    FPendente = true;
  }
  void Fim(Qt::Alignment) override {}
  QString FSaida;
  bool FPendente = false;
};

class TnSaidaDocumento : public TnSaidaRTF {
public:
  explicit TnSaidaDocumento(QTextDocument *doc) : FCursor(doc) {}
  void Texto(const QString &texto, const TnEstadoRTF &e, const TnTabelasRTF &t) override {
    QTextCharFormat f;
    f.setFontWeight(e.Negrito ? QFont::Bold : QFont::Normal);
    f.setFontItalic(e.Italico);
    f.setFontUnderline(e.Sublinhado);
    // Font -1 uses the \deff family. A number missing from the table gives an empty name, which
    // leaves the document's family.
    QString familia = t.Fontes.value(e.Fonte < 0 ? t.FontePadrao : e.Fonte);
    if (!familia.isEmpty())
      f.setFontFamilies(QStringList{familia});
    f.setFontPointSize(e.Tamanho / 2.0);
    // Index 0 is the automatic colour. An index past the table, or an invalid entry, keeps the
    // default foreground.
    if (e.Cor > 0 && e.Cor < t.Cores.size() && t.Cores.at(e.Cor).isValid())
      f.setForeground(t.Cores.at(e.Cor));
    if (FPendente) {
      // The new block gets the run's character format as its own.
      FCursor.insertBlock(QTextBlockFormat(), f);
      FPendente = false;
    }
    FCursor.insertText(texto, f);
  }
  void FimParagrafo(Qt::Alignment a) override {
    if (FPendente)
      FCursor.insertBlock(QTextBlockFormat());
    // The mark's alignment goes to the paragraph it closes; the next block is only created when
    // text or another mark arrives.
    Alinhar(a);
    FPendente = true;
  }
  void Fim(Qt::Alignment a) override {
    // Text after the last mark takes the final state's alignment. When the input ended with a
    // mark, that paragraph was already aligned.
    if (!FPendente)
      Alinhar(a);
  }

private:
  void Alinhar(Qt::Alignment a) {
    QTextBlockFormat bf = FCursor.blockFormat();
    bf.setAlignment(a);
    FCursor.setBlockFormat(bf);
  }
  QTextCursor FCursor;
  bool FPendente = false;
};

QString EscaparRTF(const QString &texto) {
  QString s;
  s.reserve(texto.size());
  for (QChar c : texto) {
    ushort u = c.unicode();
    if (c == u'\\' || c == u'{' || c == u'}') {
      s += u'\\';
      s += c;
    } else if (c == u'\t') {
      s += QStringLiteral("\\tab ");
    } else if (u == QChar::LineSeparator) {
      s += QStringLiteral("\\line ");
    } else if (u == 0x00A0) {
      s += QStringLiteral("\\~");
    } else if (u >= 0x20 && u < 0x80) {
      s += c;
    } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter) {
      continue;
    } else if (int b = ParaCp1252(c); b >= 0) {
      s += QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0'));
    } else {
      s += QStringLiteral("\\u%1?").arg(static_cast<short>(u));
    }
  }
  return s;
}

QString Familia(const QTextCharFormat &f, const QTextDocument *doc) {
  QStringList fam = f.fontFamilies().toStringList();
  if (!fam.isEmpty() && !fam.first().isEmpty())
    return fam.first();
  return doc->defaultFont().family();
}

int MeiosPontos(const QTextCharFormat &f, const QTextDocument *doc) {
  // Without a size of its own, the document default applies. A font sized in pixels reports a
  // non-positive point size, which falls back to 10 pt.
  double pt = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : doc->defaultFont().pointSizeF();
  if (pt <= 0)
    pt = 10;
  return qRound(pt * 2);
}

QColor CorDe(const QTextCharFormat &f) {
  // Only an explicit foreground brush with a style counts; anything else is the automatic colour.
  if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
    return f.foreground().color();
  return QColor();
}

QString PalavraAlinhamento(Qt::Alignment a) {
  // A combined alignment takes the first match in this order; anything else is left.
  if (a & Qt::AlignHCenter)
    return QStringLiteral("\\qc");
  if (a & Qt::AlignJustify)
    return QStringLiteral("\\qj");
  if (a & Qt::AlignRight)
    return QStringLiteral("\\qr");
  return QStringLiteral("\\ql");
}

} // namespace

bool nEhRTF(const QString &texto) {
  // Leading whitespace is allowed before the RTF header.
  return texto.trimmed().startsWith(QLatin1String("{\\rtf"));
}

QString RTFToTXT(const QString &rtf) {
  // Text that is not RTF is returned unchanged.
  if (!nEhRTF(rtf))
    return rtf;
  TnSaidaTexto saida;
  QString r = rtf.trimmed();
  // The trimmed copy is held in r because the reader keeps only a reference to its input.
  TnLeitorRTF(r, saida).Ler();
  return saida.FSaida;
}

void nLerRTF(const QString &rtf, QTextDocument *documento) {
  documento->clear();
  if (!nEhRTF(rtf)) {
    documento->setPlainText(rtf);
    return;
  }
  TnSaidaDocumento saida(documento);
  QString r = rtf.trimmed();
  TnLeitorRTF(r, saida).Ler();
}

QString nGerarRTF(const QTextDocument *documento) {
  QStringList fontes;
  QList<QColor> cores;
  // First pass: distinct families and colours in order of first use; their positions become the \f
  // and \cf numbers.
  for (QTextBlock b = documento->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      QTextCharFormat f = it.fragment().charFormat();
      QString fam = Familia(f, documento);
      if (!fontes.contains(fam))
        fontes.append(fam);
      QColor c = CorDe(f);
      if (c.isValid() && !cores.contains(c))
        cores.append(c);
    }
  // An empty document still gets one font, so \deff0 names an entry.
  if (fontes.isEmpty())
    fontes.append(documento->defaultFont().family());

  QString s = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl");
  for (int i = 0; i < fontes.size(); ++i)
    s += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(i).arg(EscaparRTF(fontes.at(i)));
  s += u'}';
  if (!cores.isEmpty()) {
    // The leading ';' makes entry 0 the automatic colour, so the colour at list index k is written
    // as \cf(k+1).
    s += QStringLiteral("{\\colortbl ;");
    for (const QColor &c : cores)
      s += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
    s += u'}';
  }
  s += QStringLiteral("\r\n\\viewkind4\\uc1");

  // Running character state: only the changes are written.
  int f0 = -1, fs0 = -1, cf0 = -1;
  bool b0 = false, i0 = false, ul0 = false;
  for (QTextBlock b = documento->begin(); b.isValid(); b = b.next()) {
    // \pard resets no character properties, so the running state carries on across paragraphs.
    s += QStringLiteral("\\pard") + PalavraAlinhamento(b.blockFormat().alignment());
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      QTextCharFormat f = it.fragment().charFormat();
      int fi = static_cast<int>(fontes.indexOf(Familia(f, documento)));
      int fs = MeiosPontos(f, documento);
      QColor c = CorDe(f);
      int cf = c.isValid() ? static_cast<int>(cores.indexOf(c)) + 1 : 0;
      // Weights above Medium count as bold.
      bool bb = f.fontWeight() > QFont::Medium;
      bool ii = f.fontItalic();
      bool uu = f.fontUnderline();
      QString w;
      if (fi != f0)
        w += QStringLiteral("\\f%1").arg(fi);
      if (fs != fs0)
        w += QStringLiteral("\\fs%1").arg(fs);
      if (cf != cf0)
        w += QStringLiteral("\\cf%1").arg(cf);
      if (bb != b0)
        w += bb ? QStringLiteral("\\b") : QStringLiteral("\\b0");
      if (ii != i0)
        w += ii ? QStringLiteral("\\i") : QStringLiteral("\\i0");
      if (uu != ul0)
        w += uu ? QStringLiteral("\\ul") : QStringLiteral("\\ulnone");
      f0 = fi;
      fs0 = fs;
      cf0 = cf;
      b0 = bb;
      i0 = ii;
      ul0 = uu;
      s += w;
      s += u' ';
      s += EscaparRTF(it.fragment().text());
    }
    // Every block ends with \par, the last one included.
    s += QStringLiteral("\\par\r\n");
  }
  s += u'}';
  return s;
}
