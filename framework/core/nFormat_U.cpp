/*
 * Formats messages printf-style from a QVariantList and turns texts into the form a message shows.
 * nFormat reads the format once, copying plain characters and expanding each specifier with the
 * argument it names by index or with the next one in turn. nExibirValor cuts a long value and then
 * hands it to nEscaparControles, which writes control, format and line or paragraph separator
 * characters as backslash escapes.
 */
#include "nFormat_U.h"
#include <QLocale>

QString nFormat(const QString &formato, const QVariantList &argumentos) {
  QString saida;
  int proximo = 0;
  const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
  for (int i = 0; i < formato.size(); ++i) {
    QChar c = formato[i];
    if (c != '%' || i + 1 >= formato.size()) {
      saida += c;
      continue;
    }
    if (formato[i + 1] == '%') {
      saida += '%';
      ++i;
      continue;
    }
    int j = i + 1;
    int indice = -1;
    int inicioNum = j;
    while (j < formato.size() && formato[j].isDigit())
      ++j;
    // Digits count as an index only when a ':' follows them; otherwise j goes back so the same
    // digits are read as the width. "%1:s" takes argument 1, while "%5d" has width 5.
    if (j < formato.size() && formato[j] == ':' && j > inicioNum) {
      indice = formato.mid(inicioNum, j - inicioNum).toInt();
      ++j;
    } else {
      j = inicioNum;
    }
    bool esquerda = false;
    if (j < formato.size() && formato[j] == '-') {
      esquerda = true;
      ++j;
    }
    int largura = -1, precisao = -1;
    int k = j;
    while (k < formato.size() && formato[k].isDigit())
      ++k;
    if (k > j)
      largura = formato.mid(j, k - j).toInt();
    j = k;
    if (j < formato.size() && formato[j] == '.') {
      k = j + 1;
      while (k < formato.size() && formato[k].isDigit())
        ++k;
      precisao = formato.mid(j + 1, k - j - 1).toInt();
      j = k;
    }
    // A specifier that the end of the format cuts off is copied as written, and the output ends
    // there.
    if (j >= formato.size()) {
      saida += formato.mid(i);
      break;
    }
    QChar tipo = formato[j].toLower();
    // For an unknown letter only the '%' is copied, and the scan goes on right after it, so "%q"
    // comes out as "%q".
    if (QStringLiteral("sdfnmgxu").indexOf(tipo) < 0) {
      saida += c;
      continue;
    }
    int arg = indice >= 0 ? indice : proximo;
    if (arg >= argumentos.size()) {
      saida += formato.mid(i, j - i + 1);
      i = j;
      continue;
    }
    // Plain specifiers carry on from the argument last used, so "%1:s %s" takes argument 1 and
    // then argument 2.
    proximo = arg + 1;
    const QVariant &v = argumentos[arg];
    QString t;
    switch (tipo.unicode()) {
    case 'd':
    case 'u':
      t = QString::number(v.toLongLong());
      if (precisao > 0)
        t = t.rightJustified(precisao, '0');
      break;
    case 'x':
      t = QString::number(v.toLongLong(), 16).toUpper();
      break;
    case 'f':
      t = ptBR.toString(v.toDouble(), 'f', precisao >= 0 ? precisao : 2);
      // Only 'f' drops the thousands separator that 'n' and 'm' keep: 1234.5 gives "1234,50" with
      // 'f' and "1.234,50" with 'n'.
      t.remove(ptBR.groupSeparator());
      break;
    case 'n':
    case 'm':
      t = ptBR.toString(v.toDouble(), 'f', precisao >= 0 ? precisao : 2);
      break;
    case 'g':
      t = ptBR.toString(v.toDouble(), 'g', precisao >= 0 ? precisao : 15);
      break;
    default:
      t = v.toString();
      if (precisao >= 0)
        t = t.left(precisao);
    }
    if (largura > t.size())
      t = esquerda ? t.leftJustified(largura) : t.rightJustified(largura);
    saida += t;
    i = j;
  }
  return saida;
}

QString nEscaparControles(const QString &texto) {
  QString saida;
  saida.reserve(texto.size());
  for (const QChar c : texto) {
    const char16_t u = c.unicode();
    if (!c.isNonCharacter() && c.category() != QChar::Other_Control && c.category() != QChar::Other_Format &&
        c.category() != QChar::Separator_Line && c.category() != QChar::Separator_Paragraph) {
      saida += c;
      continue;
    }
    switch (u) {
    case u'\n':
      saida += QLatin1String("\\n");
      break;
    case u'\r':
      saida += QLatin1String("\\r");
      break;
    case u'\t':
      saida += QLatin1String("\\t");
      break;
    default:
      saida += u < 0x100 ? QStringLiteral("\\x%1").arg(uint(u), 2, 16, QLatin1Char('0'))
                         : QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
    }
  }
  return saida;
}

QString nExibirValor(const QString &valor, int limite) {
  if (limite < 1 || valor.size() <= limite)
    return nEscaparControles(valor);
  int corte = limite;
  // A cut between the two halves of a surrogate pair would leave half a character, so the cut
  // moves one place back.
  if (valor[corte - 1].isHighSurrogate())
    --corte;
  return QStringLiteral("%1… (%2 caracteres)").arg(nEscaparControles(valor.left(corte))).arg(valor.size());
}
