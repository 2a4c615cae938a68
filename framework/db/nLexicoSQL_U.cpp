/*
 * Splits SQL text into tokens in one left-to-right pass: each branch of the loop consumes one
 * token starting at the current character, with fimLiteral and fimCifrao finding the end of quoted
 * literals and dollar-quoted bodies. Tokens hold an offset and a length into the text and follow
 * one another with no gap, so together their slices cover the whole text.
 */
#include "nLexicoSQL_U.h"

namespace {
inline bool ehAsciiInicioNome(QChar c) {
  char16_t u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
}
inline bool ehAsciiNome(QChar c) {
  char16_t u = c.unicode();
  return ehAsciiInicioNome(c) || (u >= '0' && u <= '9');
}
inline bool ehDigito(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
inline bool ehInicioPalavra(QChar c) { return ehAsciiInicioNome(c) || (c.unicode() > 127 && c.isLetter()); }
inline bool ehPalavra(QChar c) {
  return ehAsciiNome(c) || c.unicode() == '$' || (c.unicode() > 127 && c.isLetterOrNumber());
}

// End of a '...' literal starting at `i` (the quote); doubled quotes stay
// inside. With `barra`, a backslash escapes the next character (E'...').
int fimLiteral(const QString &s, int i, bool barra) {
  const int n = s.size();
  ++i;
  while (i < n) {
    QChar c = s[i];
    // With barra a backslash skips the character after it, even a quote; a trailing backslash
    // steps past the end, and the literal runs to the end.
    if (barra && c == QLatin1Char('\\')) {
      i += 2;
      continue;
    }
    if (c == QLatin1Char('\'')) {
      // A doubled quote stays inside, so 'it''s' is one literal.
      if (i + 1 < n && s[i + 1] == QLatin1Char('\'')) {
        i += 2;
        continue;
      }
      return i + 1;
    }
    ++i;
  }
  return n;
}

// $tag$ ... $tag$ starting at `i`; -1 when the text at `i` is not an opening tag.
int fimCifrao(const QString &s, int i) {
  const int n = s.size();
  int j = i + 1;
  if (j < n && ehAsciiInicioNome(s[j])) {
    while (j < n && ehAsciiNome(s[j]))
      ++j;
  }
  // With no closing '$' there is no tag: "$1" gives a "$" symbol and then the number 1.
  if (j >= n || s[j] != QLatin1Char('$'))
    return -1;
  QStringView tag = QStringView(s).mid(i, j - i + 1);
  // An unclosed tag makes the body run to the end of the text.
  int fim = s.indexOf(tag, j + 1);
  return fim < 0 ? n : fim + tag.size();
}
} // namespace

QList<TnTokenSQL> nTokenizarSQL(const QString &s) {
  QList<TnTokenSQL> saida;
  saida.reserve(s.size() / 3 + 1);
  const int n = s.size();
  int i = 0;
  auto add = [&](TnTokenSQLTipo t, int ini, int fim) { saida.append({t, ini, fim - ini}); };
  while (i < n) {
    const QChar c = s[i];
    const QChar p = i + 1 < n ? s[i + 1] : QChar();
    int ini = i;
    if (c.isSpace()) {
      while (i < n && s[i].isSpace())
        ++i;
      add(TnTokenSQLTipo::Espaco, ini, i);
    } else if (c == QLatin1Char('-') && p == QLatin1Char('-')) {
      // The newline is left out and starts the next whitespace token.
      while (i < n && s[i] != QLatin1Char('\n'))
        ++i;
      add(TnTokenSQLTipo::Comentario, ini, i);
    } else if (c == QLatin1Char('/') && p == QLatin1Char('*')) {
      int fim = s.indexOf(QLatin1String("*/"), i + 2);
      i = fim < 0 ? n : fim + 2;
      add(TnTokenSQLTipo::Comentario, ini, i);
    } else if (c == QLatin1Char('\'')) {
      i = fimLiteral(s, i, false);
      add(TnTokenSQLTipo::Literal, ini, i);
    } else if (c == QLatin1Char('"')) {
      ++i;
      while (i < n) {
        if (s[i] == QLatin1Char('"')) {
          if (i + 1 < n && s[i + 1] == QLatin1Char('"')) {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      add(TnTokenSQLTipo::Identificador, ini, i);
    } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && p == QLatin1Char('\'')) {
      i = fimLiteral(s, i + 1, true);
      add(TnTokenSQLTipo::Literal, ini, i);
    } else if (ehInicioPalavra(c)) {
      while (i < n && ehPalavra(s[i]))
        ++i;
      add(TnTokenSQLTipo::Palavra, ini, i);
    } else if (ehDigito(c) || (c == QLatin1Char('.') && ehDigito(p))) {
      while (i < n && ehDigito(s[i]))
        ++i;
      // A second dot is not a decimal point: "1..5" yields the number 1, a "." symbol and the
      // number .5.
      if (i < n && s[i] == QLatin1Char('.') && !(i + 1 < n && s[i + 1] == QLatin1Char('.'))) {
        ++i;
        while (i < n && ehDigito(s[i]))
          ++i;
      }
      if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
          ++j;
        // An exponent is taken only when digits follow: "2e+5" is one number, while "2e" is the
        // number 2 and then the word e.
        if (j < n && ehDigito(s[j])) {
          i = j;
          while (i < n && ehDigito(s[i]))
            ++i;
        }
      }
      add(TnTokenSQLTipo::Numero, ini, i);
    } else if (c == QLatin1Char(':')) {
      // "::" is one symbol, so in a cast such as x::int the type is never read as a parameter;
      // ":pDe0" becomes one parameter token, colon included.
      if (p == QLatin1Char(':')) {
        i += 2;
        add(TnTokenSQLTipo::Simbolo, ini, i);
      } else if (!p.isNull() && ehAsciiInicioNome(p)) {
        i += 2;
        while (i < n && ehAsciiNome(s[i]))
          ++i;
        add(TnTokenSQLTipo::Parametro, ini, i);
      } else {
        ++i;
        add(TnTokenSQLTipo::Simbolo, ini, i);
      }
    } else if (c == QLatin1Char('$')) {
      int fim = fimCifrao(s, i);
      if (fim > 0) {
        i = fim;
        add(TnTokenSQLTipo::Literal, ini, i);
      } else {
        ++i;
        add(TnTokenSQLTipo::Simbolo, ini, i);
      }
    } else if (c == QLatin1Char('|') && p == QLatin1Char('|')) {
      i += 2;
      add(TnTokenSQLTipo::Simbolo, ini, i);
    } else {
      ++i;
      add(TnTokenSQLTipo::Simbolo, ini, i);
    }
  }
  return saida;
}
