/*
 * Holds the framework's general helpers: the project title, stopwatch and duration texts, number
 * formatting by masks, pt-BR date and time formatting, hour:minute conversions both ways, and
 * small text and value helpers. A mask formats through TnDecimal, which holds the absolute value
 * as decimal digit strings, so that rounding and padding work on digits and not on binary doubles.
 * Masks are split into sections (";"), read once per thread and cached, and then a section is
 * chosen by the value's sign and whether it rounds to zero. Dates are formatted by runs of
 * letters, using the Portuguese names and the short and long formats written here.
 */
#include "nFuncoes_U.h"
#include "nBCD_U.h"
#include "nCategoriaMenu_U.h"
#include "nExcecoes_U.h"
#include "nFormat_U.h"
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {
// The title lives in a function-local static, so it exists on first use whatever the order of
// initialization. There is one value for the whole program.
QString &TituloProjeto() {
  static QString titulo;
  return titulo;
}
} // namespace

QString nTituloProjeto() { return TituloProjeto(); }
void nDefinirTituloProjeto(const QString &titulo) { TituloProjeto() = titulo; }

// ---------------------------------------------------------------- stopwatch

void TempoInicio(TnCronometro &cronometro) { cronometro.Iniciar(); }

// The text comes from the stopwatch's elapsed milliseconds, through the same layout as
// TempoDecorridoStr.
QString TempoFinal(const TnCronometro &cronometro) {
  return TempoDecorridoStr(cronometro.Milissegundos());
}

// A negative count shows as zero, and hours do not wrap at 24: 90061001 ms gives "25:01:01.001".
QString TempoDecorridoStr(qint64 milissegundos) {
  if (milissegundos < 0)
    milissegundos = 0;
  const qint64 horas = milissegundos / 3600000;
  const qint64 minutos = (milissegundos / 60000) % 60;
  const qint64 segundos = (milissegundos / 1000) % 60;
  const qint64 ms = milissegundos % 1000;
  return QStringLiteral("%1:%2:%3.%4")
      .arg(horas, 2, 10, QLatin1Char('0'))
      .arg(minutos, 2, 10, QLatin1Char('0'))
      .arg(segundos, 2, 10, QLatin1Char('0'))
      .arg(ms, 3, 10, QLatin1Char('0'));
}

// ---------------------------------------------------------------- numbers

namespace {

// An absolute value as decimal digits: `inteiro` without leading zeros
// (empty for zero), `fracao` the digits after the point.
struct TnDecimal {
  // The sign is kept apart from the digits, and Zero() ignores it, so -0 and 0 both count as zero.
  bool Negativo = false;
  QString Inteiro;
  QString Fracao;
  bool Zero() const {
    return Inteiro.isEmpty() && std::all_of(Fracao.begin(), Fracao.end(),
                                            [](QChar c) { return c == QLatin1Char('0'); });
  }
};

// Trims zeros from the left, and tirarZerosDireita from the right, so the same value always ends
// up as the same strings. Zero's integer part ends up empty.
void tirarZerosEsquerda(QString &s) {
  int i = 0;
  while (i < s.size() && s[i] == QLatin1Char('0'))
    ++i;
  s.remove(0, i);
}

void tirarZerosDireita(QString &s) {
  int n = s.size();
  while (n > 0 && s[n - 1] == QLatin1Char('0'))
    --n;
  s.truncate(n);
}

// 15 significant digits of the double and the exponent of the first one
// (value = d.dddd x 10^expoente). False for zero.
bool digitosSignificativos(double a, QString &digitos, int &expoente) {
  if (a == 0)
    return false;
  const QString s = QString::number(a, 'e', 14); // "1.23450000000000e+03"
  const int e = s.indexOf(QLatin1Char('e'));
  digitos = s.left(e);
  digitos.remove(QLatin1Char('.'));
  expoente = s.mid(e + 1).toInt();
  return true;
}

TnDecimal decimalDeDouble(double valor) {
  TnDecimal d;
  d.Negativo = std::signbit(valor);
  QString digitos;
  int expoente = 0;
  if (!digitosSignificativos(std::fabs(valor), digitos, expoente))
    return d;
  // The point goes after expoente+1 digits. For 1234.5 the integer is "1234" and the fraction "5".
  // For 1e20 the 15 digits are padded with zeros up to 21. For 0.05 (exponent -2) the fraction is
  // one "0" and then the digits, which trims to "05".
  if (expoente >= 0) {
    if (expoente + 1 <= digitos.size()) {
      d.Inteiro = digitos.left(expoente + 1);
      d.Fracao = digitos.mid(expoente + 1);
    } else {
      d.Inteiro = digitos + QString(expoente + 1 - digitos.size(), QLatin1Char('0'));
    }
  } else {
    d.Fracao = QString(-expoente - 1, QLatin1Char('0')) + digitos;
  }
  tirarZerosEsquerda(d.Inteiro);
  tirarZerosDireita(d.Fracao);
  return d;
}

TnDecimal decimalDeBCD(const TnBCD &valor) {
  TnDecimal d;
  // The sign comes from Unidades(), and the digits come from ToString() with its "." point and any
  // "-" removed.
  d.Negativo = valor.Unidades() < 0;
  QString s = valor.ToString();
  if (s.startsWith(QLatin1Char('-')))
    s.remove(0, 1);
  const int ponto = s.indexOf(QLatin1Char('.'));
  d.Inteiro = ponto < 0 ? s : s.left(ponto);
  d.Fracao = ponto < 0 ? QString() : s.mid(ponto + 1);
  tirarZerosEsquerda(d.Inteiro);
  tirarZerosDireita(d.Fracao);
  return d;
}

// Rounds half away from zero to `casas` places; the fraction comes out with
// exactly `casas` digits.
TnDecimal arredondar(TnDecimal d, int casas) {
  if (d.Fracao.size() <= casas) {
    d.Fracao = d.Fracao.leftJustified(casas, QLatin1Char('0'));
    return d;
  }
  // Only the first dropped digit decides. A carry runs through the integer and fraction digits as
  // one string and may add a digit in front: 9.96 to one place gives "99", then "00", then "100",
  // so the result is integer "10" and fraction "0".
  const bool subir = d.Fracao[casas] >= QLatin1Char('5');
  d.Fracao.truncate(casas);
  if (subir) {
    QString todos = d.Inteiro + d.Fracao;
    int i = todos.size() - 1;
    for (; i >= 0; --i) {
      if (todos[i] == QLatin1Char('9')) {
        todos[i] = QLatin1Char('0');
      } else {
        todos[i] = QChar(todos[i].unicode() + 1);
        break;
      }
    }
    if (i < 0)
      todos.prepend(QLatin1Char('1'));
    d.Inteiro = todos.left(todos.size() - casas);
    d.Fracao = todos.right(casas);
    tirarZerosEsquerda(d.Inteiro);
  }
  return d;
}

// Zero and Cerquilha are digit placeholders, Ponto is the decimal point, and Literal carries its
// text in TnItemMascara::Texto.
enum class TnTokenMascara { Zero, Cerquilha, Ponto, Literal };
struct TnItemMascara {
  TnTokenMascara Tipo;
  QString Texto;
  bool Digito() const { return Tipo == TnTokenMascara::Zero || Tipo == TnTokenMascara::Cerquilha; }
};

// Splits only at ';' characters outside quotes. The quote characters stay in the section so that
// lerSecao can find the literals. An unclosed quote takes in the rest of the mask. The list always
// has at least one section.
QStringList secoesMascara(const QString &mascara) {
  QStringList secoes;
  QString atual;
  QChar aspa;
  for (QChar c : mascara) {
    if (!aspa.isNull()) {
      if (c == aspa)
        aspa = QChar();
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      aspa = c;
    } else if (c == QLatin1Char(';')) {
      secoes << atual;
      atual.clear();
      continue;
    }
    atual += c;
  }
  secoes << atual;
  return secoes;
}

// Itens keeps the mask's order. IndicePonto is the index of the point in Itens, or -1 when there
// is none, and Milhar records that a ',' appeared anywhere.
struct TnSecaoMascara {
  QList<TnItemMascara> Itens;
  bool Milhar = false;
  int IndicePonto = -1;
  int CasasDecimais = 0; // digit placeholders after the point
  // The scientific form: "E" or "e" and the exponent's sign ("+": always,
  // "-": only when negative), the exponent's least number of digits, and the
  // literal text after it. Empty Expoente: not scientific.
  QString Expoente;
  int DigitosExpoente = 0;
  QString DepoisExpoente;
};

// Only the first '.' becomes the point, and later ones are dropped. A ',' sets Milhar and takes no
// place. "E" or "e" starts the exponent only when a sign follows it. Any other character is a
// literal.
TnSecaoMascara lerSecao(const QString &secao) {
  TnSecaoMascara r;
  for (int i = 0; i < secao.size(); ++i) {
    const QChar c = secao[i];
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      int fim = secao.indexOf(c, i + 1);
      if (fim < 0)
        fim = secao.size();
      if (r.Expoente.isEmpty())
        r.Itens.append({TnTokenMascara::Literal, secao.mid(i + 1, fim - i - 1)});
      else
        r.DepoisExpoente += secao.mid(i + 1, fim - i - 1);
      i = fim;
    } else if (!r.Expoente.isEmpty()) {
      r.DepoisExpoente += c; // after the exponent everything is text
    } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < secao.size() &&
               (secao[i + 1] == QLatin1Char('+') || secao[i + 1] == QLatin1Char('-'))) {
      r.Expoente = secao.mid(i, 2);
      i += 2;
      while (i < secao.size() && secao[i] == QLatin1Char('0')) {
        ++r.DigitosExpoente;
        ++i;
      }
      // Undoes the loop's increment, so the character after the exponent zeros is read next and
      // goes to DepoisExpoente.
      --i;
    } else if (c == QLatin1Char('0')) {
      r.Itens.append({TnTokenMascara::Zero, {}});
      if (r.IndicePonto >= 0)
        ++r.CasasDecimais;
    } else if (c == QLatin1Char('#')) {
      r.Itens.append({TnTokenMascara::Cerquilha, {}});
      if (r.IndicePonto >= 0)
        ++r.CasasDecimais;
    } else if (c == QLatin1Char('.')) {
      if (r.IndicePonto < 0) {
        r.IndicePonto = r.Itens.size();
        r.Itens.append({TnTokenMascara::Ponto, {}});
      }
    } else if (c == QLatin1Char(',')) {
      r.Milhar = true;
    } else {
      r.Itens.append({TnTokenMascara::Literal, QString(c)});
    }
  }
  return r;
}

// Formats the absolute value `valor` (already read as decimal digits) by one
// section without an exponent; `sinal` puts "-" in front unless the rounded
// value is zero.
QString formatarFixo(const TnSecaoMascara &secao, const TnDecimal &valor, bool sinal) {
  // The first and last non-literal items mark where the number goes. Literals before or after them
  // are copied around it unchanged.
  const auto &itens = secao.Itens;
  int primeiro = -1, ultimo = -1;
  for (int i = 0; i < itens.size(); ++i) {
    if (itens[i].Tipo != TnTokenMascara::Literal) {
      if (primeiro < 0)
        primeiro = i;
      ultimo = i;
    }
  }
  if (primeiro < 0) { // no placeholder at all: the literal text only
    QString s;
    for (const auto &it : itens)
      s += it.Texto;
    return s;
  }
  // Without a point, the integer part runs up to the last placeholder.
  const int fimInteiro = secao.IndicePonto >= 0 ? secao.IndicePonto : ultimo + 1;

  // Integer placeholders; a mask without any still shows a non-zero integer part.
  QList<TnItemMascara> inteiro = itens.mid(primeiro, fimInteiro - primeiro);
  if (std::none_of(inteiro.begin(), inteiro.end(), [](const TnItemMascara &it) { return it.Digito(); }))
    inteiro.append({TnTokenMascara::Cerquilha, {}});
  int posicoes = 0, primeiroZero = -1;
  for (const auto &it : inteiro) {
    if (!it.Digito())
      continue;
    if (it.Tipo == TnTokenMascara::Zero && primeiroZero < 0)
      primeiroZero = posicoes;
    ++posicoes;
  }
  // The least number of integer digits counts the placeholders from the first '0' on. "#00" has
  // three, the first zero is the second of them, so 5 shows as "05".
  const int minimoInteiro = primeiroZero < 0 ? 0 : posicoes - primeiroZero;

  QList<TnItemMascara> fracao;
  if (secao.IndicePonto >= 0)
    fracao = itens.mid(secao.IndicePonto + 1, std::max(0, ultimo - secao.IndicePonto));
  // Ends as the position of the last '0' after the point, so ".0#" keeps at least one fraction
  // digit and ".#0" keeps two.
  int minimoFracao = 0, k = 0;
  for (const auto &it : fracao) {
    if (!it.Digito())
      continue;
    ++k;
    if (it.Tipo == TnTokenMascara::Zero)
      minimoFracao = k;
  }

  const TnDecimal arred = arredondar(valor, secao.CasasDecimais);
  QString digitosInteiro = arred.Inteiro.rightJustified(minimoInteiro, QLatin1Char('0'));
  QString digitosFracao = arred.Fracao;
  // Trailing zeros beyond that minimum are dropped. 1.5 with "0.00#" rounds to "500", which
  // becomes "50", giving "1,50".
  while (digitosFracao.size() > minimoFracao && digitosFracao.endsWith(QLatin1Char('0')))
    digitosFracao.chop(1);

  // Integer part, right to left; the leftmost placeholder takes every digit left.
  int maisEsquerda = 0;
  // Always finds one, because a digit placeholder was appended above when the integer part had
  // none.
  while (!inteiro[maisEsquerda].Digito())
    ++maisEsquerda;
  QString parteInteira;
  int usados = 0;
  // Digits are taken from the right, with a "." before each group of three when grouping is on.
  auto porDigito = [&]() {
    if (secao.Milhar && usados > 0 && usados % 3 == 0)
      parteInteira.prepend(QLatin1Char('.'));
    parteInteira.prepend(digitosInteiro[digitosInteiro.size() - 1 - usados]);
    ++usados;
  };
  // Placeholders fill from the right, and one with no digit left prints nothing. The leftmost
  // takes every remaining digit: "#,##0" with 1234567 gives "1.234.567", and "#.##" with 0.5 gives
  // ",5".
  for (int i = inteiro.size() - 1; i >= 0; --i) {
    if (!inteiro[i].Digito()) {
      parteInteira.prepend(inteiro[i].Texto);
    } else if (i == maisEsquerda) {
      while (usados < digitosInteiro.size())
        porDigito();
    } else if (usados < digitosInteiro.size()) {
      porDigito();
    }
  }

  QString parteFracao;
  k = 0;
  for (const auto &it : fracao) {
    if (!it.Digito())
      parteFracao += it.Texto;
    else if (k < digitosFracao.size())
      parteFracao += digitosFracao[k++];
  }

  QString s;
  // A value that rounds to zero gets no minus sign, so -0.004 with "0.00" shows "0,00".
  if (sinal && !arred.Zero())
    s += QLatin1Char('-');
  for (int i = 0; i < primeiro; ++i)
    s += itens[i].Texto;
  s += parteInteira;
  // The decimal comma appears only when fraction digits remain, while literals in the fraction are
  // copied either way.
  if (!digitosFracao.isEmpty())
    s += QLatin1Char(',');
  s += parteFracao;
  for (int i = ultimo + 1; i < itens.size(); ++i)
    s += itens[i].Texto;
  return s;
}

// The scientific form: the value as a mantissa with as many integer digits as
// the mask has integer placeholders (none: ",15E+04"), rounded to the
// mask's decimal places, times a power of ten.
QString formatarCientifico(const TnSecaoMascara &secao, const TnDecimal &valor, bool sinal) {
  // Integer placeholders are counted only up to the point.
  int digitosInteiros = 0;
  for (int i = 0; i < secao.Itens.size() && i != secao.IndicePonto; ++i)
    if (secao.Itens[i].Digito())
      ++digitosInteiros;
  // Every digit of the value and the exponent of its first one (the value
  // is d.ddd x 10^primeiro).
  const QString todos = valor.Inteiro + valor.Fracao;
  // inicio is the index of the first non-zero digit, and primeiro is that digit's power of ten.
  // For 1234.5 with "0.00E+00" the digits are "12345" and primeiro is 3, so the exponent is 3 and
  // the mantissa rounds to 1,23, giving "1,23E+03". For 0.0123 primeiro is -2.
  const qsizetype inicio = std::find_if(todos.begin(), todos.end(), [](QChar c) { return c != QLatin1Char('0'); }) -
                           todos.begin();
  TnDecimal mantissa;
  int expoente = 0;
  if (inicio < todos.size()) {
    const int primeiro = int(valor.Inteiro.size() - 1 - inicio);
    const QString digitos = todos.mid(inicio);
    expoente = primeiro + 1 - digitosInteiros;
    mantissa.Inteiro = digitos.left(digitosInteiros);
    mantissa.Fracao = digitos.mid(digitosInteiros);
    mantissa = arredondar(mantissa, secao.CasasDecimais);
    // A carry of the rounding (9,96 to 10,0) moves the point one place.
    if (mantissa.Inteiro.size() > digitosInteiros) {
      ++expoente;
      TnDecimal m;
      m.Inteiro = mantissa.Inteiro.left(digitosInteiros);
      m.Fracao = (mantissa.Inteiro.mid(digitosInteiros) + mantissa.Fracao).left(secao.CasasDecimais);
      tirarZerosEsquerda(m.Inteiro);
      mantissa = m;
    }
  }
  TnSecaoMascara fixo = secao;
  // The mantissa is never grouped, even when the mask asks for thousands separators.
  fixo.Milhar = false;
  QString s = formatarFixo(fixo, mantissa, sinal);
  // Keeps the letter's case as written. A "-" mask shows the sign only for negative exponents, and
  // "+" always shows one. The exponent digits are padded to the count of '0's after the sign.
  s += secao.Expoente[0];
  if (expoente < 0)
    s += QLatin1Char('-');
  else if (secao.Expoente[1] == QLatin1Char('+'))
    s += QLatin1Char('+');
  s += QString::number(std::abs(expoente)).rightJustified(secao.DigitosExpoente, QLatin1Char('0'));
  return s + secao.DepoisExpoente;
}

QString formatarSecao(const TnSecaoMascara &secao, const TnDecimal &valor, bool sinal) {
  return secao.Expoente.isEmpty() ? formatarFixo(secao, valor, sinal) : formatarCientifico(secao, valor, sinal);
}

// A mask read into its sections: the positive one, and the negative and
// zero ones when the mask has them (not empty).
struct TnMascaraLida {
  // An empty or missing second or third section leaves its optional unset, and the value is then
  // formatted by the positive section.
  TnSecaoMascara Positiva;
  std::optional<TnSecaoMascara> Negativa, Zero;
};

// Masks are few and used for many values: each is read once per thread.
const TnMascaraLida &mascaraLida(const QString &mascara) {
  // The cache is per thread, so it is never shared between threads. It is emptied all at once at
  // 256 masks to keep its size bounded. The returned reference must not be kept across another
  // call on the same thread, because an insert or a clear can move or free it.
  thread_local QHash<QString, TnMascaraLida> lidas;
  if (const auto it = lidas.constFind(mascara); it != lidas.constEnd())
    return *it;
  if (lidas.size() >= 256)
    lidas.clear();
  const QStringList secoes = secoesMascara(mascara);
  TnMascaraLida m;
  m.Positiva = lerSecao(secoes[0]);
  if (secoes.size() > 1 && !secoes[1].isEmpty())
    m.Negativa = lerSecao(secoes[1]);
  if (secoes.size() > 2 && !secoes[2].isEmpty())
    m.Zero = lerSecao(secoes[2]);
  return *lidas.insert(mascara, std::move(m));
}

QString formatarDecimal(const QString &mascara, TnDecimal valor) {
  const TnMascaraLida &lida = mascaraLida(mascara);
  const TnSecaoMascara &positiva = lida.Positiva;
  const bool negativo = valor.Negativo;
  valor.Negativo = false;
  // Zero by the first section: rounded to its decimals, or exactly zero in
  // the scientific form (any other value has a mantissa to show).
  if (positiva.Expoente.isEmpty() ? arredondar(valor, positiva.CasasDecimais).Zero() : valor.Zero()) {
    if (lida.Zero)
      return formatarSecao(*lida.Zero, valor, false);
    return formatarSecao(positiva, valor, false);
  }
  // The negative section gets the absolute value and no sign, so it must write its own: "0;(0)"
  // shows -5 as "(5)".
  if (negativo && lida.Negativa)
    return formatarSecao(*lida.Negativa, valor, false);
  return formatarSecao(positiva, valor, negativo);
}

} // namespace

double RoundValor(double valor, int casas) {
  // Places are clamped to what TnBCD accepts, and NaN and infinities are returned unchanged.
  casas = std::clamp(casas, 0, TnBCD::EscalaMaxima);
  if (!std::isfinite(valor))
    return valor;
  if (std::fabs(valor) >= 1e15) { // beyond the exact decimal's range; no decimals left anyway
    // At 1e15 and above a double holds no fraction digits, so plain scaling is used. Smaller
    // values are rounded by TnBCD::DeDouble at the given places and converted back.
    const double p = std::pow(10.0, casas);
    return std::round(valor * p) / p;
  }
  return TnBCD::DeDouble(valor, casas).ToDouble();
}

TnBCD RoundValor(const TnBCD &valor, int casas) {
  return valor.Arredondado(std::clamp(casas, 0, TnBCD::EscalaMaxima));
}

double Dividir(double dividendo, double divisor) {
  // A zero divisor gives 0, including for 0/0, so callers never see an infinity or NaN.
  return divisor == 0 ? 0.0 : dividendo / divisor;
}

QString FormatFloat(const QString &mascara, double valor) {
  // NaN and infinities get fixed texts whatever the mask, and an empty mask falls back to
  // FloatToStr.
  if (std::isnan(valor))
    return QStringLiteral("NAN");
  if (std::isinf(valor))
    return valor < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  if (mascara.isEmpty())
    return FloatToStr(valor);
  return formatarDecimal(mascara, decimalDeDouble(valor));
}

QString FormatFloat(const QString &mascara, const TnBCD &valor) {
  // An empty mask goes through the double, so FloatToStr's 15 significant digits apply.
  if (mascara.isEmpty())
    return FloatToStr(valor.ToDouble());
  return formatarDecimal(mascara, decimalDeBCD(valor));
}

QString FloatToStr(double valor) {
  if (std::isnan(valor))
    return QStringLiteral("NAN");
  if (std::isinf(valor))
    return valor < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  QString digitos;
  int expoente = 0;
  // Uses 15 significant digits. Zero, including -0, gives "0".
  if (!digitosSignificativos(std::fabs(valor), digitos, expoente))
    return QStringLiteral("0");
  const QString sinal = valor < 0 ? QStringLiteral("-") : QString();
  // Exponents of 15 or more, or below -5, use the scientific form with a comma: 1e20 gives "1E20"
  // and 1.5e-6 gives "1,5E-6". Any other value is written plainly: 0.1 gives "0,1".
  if (expoente >= 15 || expoente < -5) {
    tirarZerosDireita(digitos);
    QString s = sinal + digitos[0];
    if (digitos.size() > 1)
      s += QLatin1Char(',') + digitos.mid(1);
    return s + QLatin1Char('E') + QString::number(expoente);
  }
  const TnDecimal d = decimalDeDouble(valor);
  QString s = sinal + (d.Inteiro.isEmpty() ? QStringLiteral("0") : d.Inteiro);
  if (!d.Fracao.isEmpty())
    s += QLatin1Char(',') + d.Fracao;
  return s;
}

// ---------------------------------------------------------------- dates

int MonthsBetween(const QDate &inicio, const QDate &fim) {
  // Both end months count: 31/01 to 01/02 gives 2, and two dates in the same month give 1. An
  // invalid or reversed pair gives 0.
  if (!inicio.isValid() || !fim.isValid() || fim < inicio)
    return 0;
  return (fim.year() - inicio.year()) * 12 + (fim.month() - inicio.month()) + 1;
}

// QDate::addMonths keeps the day when it can and otherwise moves it back to the last day of the
// month, so 31/01 plus one month is the end of February.
QDate IncMonth(const QDate &data, int meses) { return data.addMonths(meses); }

QDate nLerData(const QString &texto) {
  // Accepts "d/m/yyyy" with one or two digits for day and month, or exactly eight digits as
  // ddmmyyyy. The QDate built from them is invalid for a day such as 31/02.
  static const QRegularExpression barras(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
  static const QRegularExpression digitos(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
  const QString t = texto.trimmed();
  QRegularExpressionMatch m = barras.match(t);
  if (!m.hasMatch())
    m = digitos.match(t);
  if (!m.hasMatch())
    return QDate();
  return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

namespace {
// Indexed by month - 1.
const char *const kMesCurto[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                 "jul", "ago", "set", "out", "nov", "dez"};
const char *const kMesLongo[] = {"janeiro", "fevereiro", "março",    "abril",
                                 "maio",    "junho",     "julho",    "agosto",
                                 "setembro", "outubro",  "novembro", "dezembro"};
// Monday first, as QDate::dayOfWeek counts.
const char *const kDiaCurto[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};
const char *const kDiaLongo[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                 "sexta-feira",   "sábado",      "domingo"};

QString comZeros(int valor, int largura) {
  return QStringLiteral("%1").arg(valor, largura, 10, QLatin1Char('0'));
}

// The pt-BR short and long date and time formats.
QString dataCurta() { return QStringLiteral("dd/mm/yyyy"); }
// The pt-BR short and long formats, written in the letters that formatarDataHora reads. The long
// date is weekday, day, month name and year.
QString dataLonga() { return QStringLiteral("dddd, d 'de' mmmm 'de' yyyy"); }
QString horaCurta() { return QStringLiteral("hh:nn"); }
QString horaLonga() { return QStringLiteral("hh:nn:ss"); }

// The am/pm marker that starts at `i` ("am/pm" or "a/p", any case): its
// length, 0 when there is none.
int marcadorAmPm(const QString &formato, qsizetype i) {
  // The comparison ignores case, so "AM/PM" and "a/p" are both found.
  if (QStringView(formato).mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0)
    return 5;
  if (QStringView(formato).mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0)
    return 3;
  return 0;
}

// Whether the hour that ends before `i` is on the 12-hour clock: an am/pm
// marker follows it before the next hour or any other "a" (quoted text
// skipped).
bool relogio12(const QString &formato, qsizetype i) {
  // A quoted text cannot end the search, and an "a" that does not start a marker means a 24-hour
  // hour: "hh:nn am/pm" uses 12 hours, "hh:nn" uses 24.
  QChar aspa;
  for (; i < formato.size(); ++i) {
    const QChar c = formato[i];
    if (!aspa.isNull()) {
      if (c == aspa)
        aspa = QChar();
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      aspa = c;
    } else if (c == QLatin1Char('a') || c == QLatin1Char('A')) {
      return marcadorAmPm(formato, i) > 0;
    } else if (c == QLatin1Char('h') || c == QLatin1Char('H')) {
      return false;
    }
  }
  return false;
}

// Each run of one letter, in any case, is one specifier of length n, and quoted text is copied
// without its quotes. ultimaFoiHora survives separators and quotes, because those branches skip
// its update, so "hh:mm" shows minutes while "dd/mm" shows the month.
QString formatarDataHora(const QString &formato, const QDate &data, const QTime &hora) {
  QString s;
  bool ultimaFoiHora = false;
  for (int i = 0; i < formato.size();) {
    const QChar c = formato[i];
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      int fim = formato.indexOf(c, i + 1);
      if (fim < 0)
        fim = formato.size();
      s += formato.mid(i + 1, fim - i - 1);
      i = fim + 1;
      continue;
    }
    const QChar l = c.toLower();
    if (l == QLatin1Char('a')) {
      // The marker as written: "am"/"pm", "AM"/"PM", "a"/"p".
      if (const int t = marcadorAmPm(formato, i)) {
        const bool tarde = hora.hour() >= 12;
        // The marker is copied in the case the format uses: "am" or "pm" from "am/pm", and 'a' or
        // 'p' from "a/p".
        if (t == 5)
          s += tarde ? formato.mid(i + 3, 2) : formato.mid(i, 2);
        else
          s += tarde ? formato[i + 2] : formato[i];
        ultimaFoiHora = false;
        i += t;
        continue;
      }
    }
    int n = 1;
    while (i + n < formato.size() && formato[i + n].toLower() == l)
      ++n;
    if (!c.isLetter()) {
      s += c; // "/" and ":" are the pt-BR separators themselves
      ++i;
      continue;
    }
    QChar token = l;
    if (token == QLatin1Char('m') && ultimaFoiHora && n <= 2)
      token = QLatin1Char('n');
    switch (token.unicode()) {
    case 'c':
      // "c" is the short date, followed by the long time unless the time is midnight. A date with
      // no time therefore shows the date alone.
      s += formatarDataHora(dataCurta(), data, hora);
      if (hora != QTime(0, 0))
        s += QLatin1Char(' ') + formatarDataHora(horaLonga(), data, hora);
      break;
    case 't':
      s += formatarDataHora(n == 1 ? horaCurta() : horaLonga(), data, hora);
      break;
    case 'd':
      // "d" and "dd" give the day, "ddd" and "dddd" the weekday from the tables, "ddddd" the short
      // date, and six or more "d" the long date.
      if (n == 1)
        s += QString::number(data.day());
      else if (n == 2)
        s += comZeros(data.day(), 2);
      else if (n == 3)
        s += QString::fromUtf8(kDiaCurto[data.dayOfWeek() - 1]);
      else if (n == 4)
        s += QString::fromUtf8(kDiaLongo[data.dayOfWeek() - 1]);
      else
        s += formatarDataHora(n == 5 ? dataCurta() : dataLonga(), data, hora);
      break;
    case 'm':
      if (n == 1)
        s += QString::number(data.month());
      else if (n == 2)
        s += comZeros(data.month(), 2);
      else if (n == 3)
        s += QString::fromUtf8(kMesCurto[data.month() - 1]);
      else
        s += QString::fromUtf8(kMesLongo[data.month() - 1]);
      break;
    case 'y':
      // One or two "y" give the last two digits of the year, and three or more give four.
      s += n <= 2 ? comZeros(data.year() % 100, 2) : comZeros(data.year(), 4);
      break;
    case 'h': {
      int h = hora.hour();
      if (relogio12(formato, i + n))
        h = h == 0 ? 12 : h > 12 ? h - 12 : h;
      s += n == 1 ? QString::number(h) : comZeros(h, 2);
      break;
    }
    case 'n':
      s += n == 1 ? QString::number(hora.minute()) : comZeros(hora.minute(), 2);
      break;
    case 's':
      s += n == 1 ? QString::number(hora.second()) : comZeros(hora.second(), 2);
      break;
    case 'z':
      s += n == 1 ? QString::number(hora.msec()) : comZeros(hora.msec(), 3);
      break;
    default:
      // Letters that are not specifiers are copied with their whole run.
      s += formato.mid(i, n); // a letter that is no specifier stays as it is
      break;
    }
    ultimaFoiHora = token == QLatin1Char('h');
    i += n;
  }
  return s;
}
} // namespace

QString FormatDateTime(const QString &formato, const QDateTime &valor) {
  if (!valor.isValid())
    return QString();
  // An empty format means "c".
  return formatarDataHora(formato.isEmpty() ? QStringLiteral("c") : formato, valor.date(), valor.time());
}

QString FormatDateTime(const QString &formato, const QDate &valor) {
  if (!valor.isValid())
    return QString();
  // A date alone is given midnight, so "c" shows no time.
  return formatarDataHora(formato.isEmpty() ? QStringLiteral("c") : formato, valor, QTime(0, 0));
}

// ---------------------------------------------------------------- times

QString ConverteMinutoEmHoraStr(qint64 minutos) {
  // Negating through quint64 also works for the most negative qint64. Hours are not padded: -75
  // gives "-1:15".
  const quint64 a = minutos < 0 ? 0 - quint64(minutos) : quint64(minutos);
  return QStringLiteral("%1%2:%3")
      .arg(minutos < 0 ? QStringLiteral("-") : QString())
      .arg(a / 60)
      .arg(a % 60, 2, 10, QLatin1Char('0'));
}

// Hours take at least two digits and are never cut: 3661 gives "01:01:01" and 360000 gives
// "100:00:00".
QString ConverteSegundoEmHoraStr(qint64 segundos) {
  const quint64 a = segundos < 0 ? 0 - quint64(segundos) : quint64(segundos);
  // "[-]hh:mm:ss", the hours at least two digits.
  QString s;
  s.reserve(24);
  if (segundos < 0)
    s += u'-';
  const QString horas = QString::number(a / 3600);
  if (horas.size() < 2)
    s += u'0';
  s += horas;
  const auto doisDigitos = [&s](quint64 v) {
    s += u':';
    s += QChar(u'0' + int(v / 10));
    s += QChar(u'0' + int(v % 10));
  };
  doisDigitos((a / 60) % 60);
  doisDigitos(a % 60);
  return s;
}

namespace {

// A duration in a format of "%h", "%m" (and, for seconds, "%s") runs: each
// run's length the least number of digits, hours never cut, a unit the
// format leaves out carried by the next smaller one it has.
QString formatarDuracao(qint64 valor, bool emSegundos, const QString &formato) {
  // Negating through quint64 also works for the most negative qint64. porMinuto converts the input
  // to minutes: 60 for seconds, 1 for minutes.
  const quint64 a = valor < 0 ? 0 - quint64(valor) : quint64(valor);
  const quint64 porMinuto = emSegundos ? 60 : 1;
  // The runs of the format, each with its letter and length.
  struct TnCampo {
    int Inicio, Fim;
    QChar Letra;
  };
  QList<TnCampo> campos;
  bool horas = false, minutos = false;
  for (int i = 0; i < formato.size(); ++i) {
    if (formato[i] != u'%' || i + 1 >= formato.size())
      continue;
    const QChar letra = formato[i + 1].toLower();
    // "%s" counts only for seconds. Any other letter after '%' stays as text.
    if (letra != u'h' && letra != u'm' && (letra != u's' || !emSegundos))
      continue;
    int fim = i + 1;
    while (fim < formato.size() && formato[fim].toLower() == letra)
      ++fim;
    // A run's width is its count of letters: "%hh" pads to 2 and "%h" to 1.
    campos.append({i, fim, letra});
    horas = horas || letra == u'h';
    minutos = minutos || letra == u'm';
    i = fim - 1;
  }
  // The sign goes in front of everything, even a literal the format starts with.
  QString saida = valor < 0 ? QStringLiteral("-") : QString();
  int posicao = 0;
  for (const TnCampo &c : std::as_const(campos)) {
    saida += QStringView(formato).mid(posicao, c.Inicio - posicao);
    quint64 v;
    // A missing larger unit is carried by the smaller one. "%hh:%mm" with 125 minutes gives
    // "02:05", "%m" alone gives "125", and "%m:%ss" with 3725 seconds gives "62:05".
    if (c.Letra == u'h')
      v = a / (60 * porMinuto);
    else if (c.Letra == u'm')
      v = horas ? (a / porMinuto) % 60 : a / porMinuto;
    else
      v = minutos ? a % 60 : horas ? a % 3600 : a;
    saida += QStringLiteral("%1").arg(v, c.Fim - c.Inicio - 1, 10, QLatin1Char('0'));
    posicao = c.Fim;
  }
  saida += QStringView(formato).mid(posicao);
  return saida;
}

} // namespace

QString ConverteMinutoEmHoraStr(qint64 minutos, const QString &mascara) {
  return mascara.isEmpty() ? ConverteMinutoEmHoraStr(minutos) : formatarDuracao(minutos, false, mascara);
}

QString ConverteSegundoEmHoraStr(qint64 segundos, const QString &formato) {
  return formatarDuracao(segundos, true, formato);
}

std::optional<qint64> ConverteHoraStrEmMinuto(const QString &texto) {
  // Hours take 1 to 12 digits and minutes exactly two, from 00 to 59, so "-1:30" gives -90 and
  // "1:75" gives nullopt.
  static const QRegularExpression re(QStringLiteral("^(-?)(\\d{1,12}):(\\d{2})$"));
  const auto m = re.match(texto.trimmed());
  if (!m.hasMatch())
    return std::nullopt;
  const qint64 minutos = m.captured(3).toLongLong();
  if (minutos > 59)
    return std::nullopt;
  const qint64 total = m.captured(2).toLongLong() * 60 + minutos;
  return m.captured(1).isEmpty() ? total : -total;
}

std::optional<qint64> ConverteHoraDigitadaEmMinuto(const QString &texto) {
  // Digits alone are read as hours and minutes, with the last two being the minutes: "130" gives
  // 90, "45" gives 45 and "75" gives nullopt. A text with ':' goes to ConverteHoraStrEmMinuto.
  static const QRegularExpression digitos(QStringLiteral("^(-?)(\\d{1,14})$"));
  const auto m = digitos.match(texto.trimmed());
  if (!m.hasMatch())
    return ConverteHoraStrEmMinuto(texto);
  const QString d = m.captured(2);
  const qint64 minutos = d.right(2).toLongLong();
  if (minutos > 59)
    return std::nullopt;
  const qint64 total = (d.size() > 2 ? d.left(d.size() - 2).toLongLong() : 0) * 60 + minutos;
  return m.captured(1).isEmpty() ? total : -total;
}

namespace {
// "h:mm:ss" in ASCII digits (1 to 12 of hours), optionally "-" first: the
// sign, hours, minutes and seconds as read; nullopt for any other text.
std::optional<std::array<qint64, 4>> horaAscii(QStringView t) {
  // The array holds the sign (1 when negative), hours, minutes and seconds.
  qsizetype i = 0;
  const bool negativo = i < t.size() && t[i] == u'-';
  if (negativo)
    ++i;
  const auto digito = [&](qsizetype k) { return k < t.size() && t[k] >= u'0' && t[k] <= u'9'; };
  const auto ler = [&](qsizetype inicio, qsizetype fim) {
    qint64 v = 0;
    for (qsizetype k = inicio; k < fim; ++k)
      v = v * 10 + (t[k].unicode() - u'0');
    return v;
  };
  const qsizetype inicioHoras = i;
  while (digito(i))
    ++i;
  const qsizetype digitosHoras = i - inicioHoras;
  // Exactly ":mm:ss" must follow the hours with nothing after. At most 12 hour digits keep hours *
  // 3600 well inside qint64.
  if (digitosHoras < 1 || digitosHoras > 12 || t.size() != i + 6 || t[i] != u':' || !digito(i + 1) ||
      !digito(i + 2) || t[i + 3] != u':' || !digito(i + 4) || !digito(i + 5))
    return std::nullopt;
  return std::array<qint64, 4>{negativo ? 1 : 0, ler(inicioHoras, i), ler(i + 1, i + 3), ler(i + 4, i + 6)};
}
} // namespace

std::optional<qint64> ConverteHoraStrEmSegundo(const QString &texto) {
  // The common text (ASCII digits) read directly; any other goes through
  // the expression, whose digits are every script's.
  if (const auto h = horaAscii(QStringView(texto).trimmed())) {
    const auto [negativo, horas, minutos, segundos] = *h;
    // Minutes and seconds above 59 are refused on both paths.
    if (minutos > 59 || segundos > 59)
      return std::nullopt;
    const qint64 total = horas * 3600 + minutos * 60 + segundos;
    return negativo ? -total : total;
  }
  static const QRegularExpression re(QStringLiteral("^(-?)(\\d{1,12}):(\\d{2}):(\\d{2})$"));
  const auto m = re.match(texto.trimmed());
  if (!m.hasMatch())
    return std::nullopt;
  const qint64 minutos = m.captured(3).toLongLong();
  const qint64 segundos = m.captured(4).toLongLong();
  if (minutos > 59 || segundos > 59)
    return std::nullopt;
  const qint64 total = m.captured(2).toLongLong() * 3600 + minutos * 60 + segundos;
  return m.captured(1).isEmpty() ? total : -total;
}

// ---------------------------------------------------------------- texts

QString PegarProximoToken(QString &texto, const QString &separador) {
  // Removes the token and its separator from texto: "a;b;c" with ";" returns "a" and leaves "b;c".
  // With no separator found, or an empty one, the whole text is returned and texto is emptied.
  const int pos = separador.isEmpty() ? -1 : texto.indexOf(separador);
  QString token;
  if (pos < 0) {
    token = texto;
    texto.clear();
  } else {
    token = texto.left(pos);
    texto.remove(0, pos + separador.size());
  }
  return token;
}

QString ExtrairPartNome(const QString &texto) {
  // Either slash counts, and -1 for none makes the name start at 0. Only the last extension is
  // dropped: "C:\dir\arq.tar.gz" gives "arq.tar".
  const qsizetype barra = std::max(texto.lastIndexOf(QLatin1Char('/')), texto.lastIndexOf(QLatin1Char('\\')));
  const QString nome = texto.mid(barra + 1);
  const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
  return ponto < 0 ? nome : nome.left(ponto);
}

QString LimparCategoria(const QString &categoria) {
  // The levels' texts from nNiveisCategoria are joined with backslashes.
  QStringList niveis;
  for (const TnNivelMenu &n : nNiveisCategoria(categoria))
    niveis << n.Texto;
  return niveis.join(QLatin1Char('\\'));
}

QString TemDados(const QString &prefixo, const QString &texto, const QString &separador) {
  // An empty text gives an empty result without the prefix or separator.
  return texto.isEmpty() ? QString() : prefixo + texto + separador;
}

QVariant LimparNull(const QVariant &valor, QMetaType tipo) {
  // Invalid or null values are replaced. An invalid type, or QString, gives an empty text.
  if (valor.isValid() && !valor.isNull())
    return valor;
  if (!tipo.isValid() || tipo == QMetaType::fromType<QString>())
    return QVariant(QStringLiteral(""));
  // A default-constructed value of the type (0, false, an empty TnBCD...),
  // which is not Null, unlike QVariant(tipo).
  void *padrao = tipo.create();
  if (!padrao)
    return QVariant(QStringLiteral(""));
  QVariant r(tipo, padrao);
  tipo.destroy(padrao);
  return r;
}

namespace {
// Integer part: plain digits, or 1 to 3 digits followed by groups of
// ".ddd"; then an optional decimal comma with at least one digit. Every
// character of such a text is ASCII.
bool numeroAscii(QStringView t) {
  // "1.234,5" and "1234,5" pass. "12.34" (a group not of three), "1234.567" (a first run over
  // three), ",5" and "5," fail.
  qsizetype i = 0;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
    ++i;
  const auto digito = [&](qsizetype k) { return k < t.size() && t[k] >= u'0' && t[k] <= u'9'; };
  const qsizetype inicio = i;
  while (digito(i))
    ++i;
  const qsizetype primeiros = i - inicio;
  if (primeiros == 0)
    return false;
  if (i < t.size() && t[i] == u'.') {
    // Groups of thousands: the first run 1 to 3 digits, then ".ddd" each.
    if (primeiros > 3)
      return false;
    while (i < t.size() && t[i] == u'.') {
      if (!digito(i + 1) || !digito(i + 2) || !digito(i + 3))
        return false;
      i += 4;
    }
    if (digito(i))
      return false;
  }
  if (i < t.size() && t[i] == u',') {
    ++i;
    if (!digito(i))
      return false;
    while (digito(i))
      ++i;
  }
  return i == t.size();
}
} // namespace

// The text is first checked as pt-BR. Then the group dots are removed and the comma becomes a
// point for TnBCD::DeTexto. Any failure raises EnErro showing the escaped, length-limited text.
TnBCD nStrToFloat(const QString &texto) {
  const QString t = texto.trimmed();
  TnBCD valor;
  if (!numeroAscii(t) ||
      !TnBCD::DeTexto(QString(t).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')), valor))
    throw EnErro(QStringLiteral("\"%1\" não é um número válido.").arg(nExibirValor(texto)));
  return valor;
}
