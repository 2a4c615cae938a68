#include "nBCD_U.h"
#include "nExcecoes_U.h"
#include <cmath>
#include <limits>

namespace {
// The value of a count of units at a scale, as text ('.' as the separator),
// for any count an operation may reach.
QString textoUnidades(__int128 unidades, int escala) {
  unsigned __int128 a = unidades < 0 ? (unsigned __int128)0 - (unsigned __int128)unidades : (unsigned __int128)unidades;
  QString digitos;
  do {
    digitos.prepend(QChar(u'0' + int(a % 10)));
    a /= 10;
  } while (a != 0);
  if (escala > 0) {
    if (digitos.size() <= escala)
      digitos = digitos.rightJustified(escala + 1, u'0');
    digitos.insert(digitos.size() - escala, u'.');
  }
  return (unidades < 0 ? QStringLiteral("-") : QString()) + digitos;
}

// A result that the 64-bit count cannot hold is refused, never wrapped.
[[noreturn]] void foraDoLimite(const QString &conta) {
  throw EnErro(
      QStringLiteral("O valor de %1 não pode ser representado: está fora do limite dos números do sistema.").arg(conta));
}
template <typename F> qint64 estreitar(__int128 v, const F &conta) {
  if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
    foraDoLimite(conta());
  return static_cast<qint64>(v);
}

qint64 potencia10(int n) {
  qint64 r = 1;
  for (int i = 0; i < n; ++i)
    r *= 10;
  return r;
}
// Divides rounding half away from zero (the quotient as wide as the
// operands).
__int128 dividirArredondando(__int128 a, __int128 b) {
  if (b == 0)
    return 0;
  bool negativo = (a < 0) != (b < 0);
  if (a < 0)
    a = -a;
  if (b < 0)
    b = -b;
  __int128 q = a / b;
  __int128 r = a % b;
  if (r >= b - r)
    ++q;
  return negativo ? -q : q;
}
} // namespace

TnBCD::TnBCD(qint64 unidades, int escala) : FUnidades(unidades), FEscala(escala) {
  if (escala < 0 || escala > EscalaMaxima)
    throw EnErro(QStringLiteral("Escala decimal inválida: %1").arg(escala));
}

TnBCD TnBCD::DeDouble(double valor, int escala) {
  if (!std::isfinite(valor))
    throw EnErro(QStringLiteral("Valor numérico inválido."));
  // A double that is the nearest one to a decimal of `escala` places (and
  // of at most 15 digits) is that decimal: the texts below would give it
  // too. Told without them (the common case of an amount read back).
  if (const double p = double(potencia10(escala)); std::fabs(valor) * p < 1e15) {
    const double unidades = std::round(valor * p);
    if (unidades / p == valor)
      return TnBCD(static_cast<qint64>(unidades), escala);
  }
  // Through the shortest text of the double, so 65.4 stays 65.40 and not 65.399999...
  TnBCD exato;
  if (!DeTexto(QString::number(valor, 'g', 17), exato)) {
    // Very large or small values: fall back to plain rounding.
    double f = std::round(std::fabs(valor) * double(potencia10(escala)));
    if (!(f < 9.2e18))
      foraDoLimite(QString::number(valor, 'g', 17));
    return TnBCD(static_cast<qint64>(valor < 0 ? -f : f), escala);
  }
  TnBCD curto;
  if (DeTexto(QString::number(valor, 'g', 15), curto))
    exato = curto;
  return exato.Arredondado(escala);
}

namespace {
// The text's value rounded half away from zero to `escalaAlvo` places (at
// most EscalaMaxima; -1: every place up to it) before its range is checked,
// so that a long text of a value the scale can hold is read.
bool deTextoNaEscala(const QString &textoEntrada, TnBCD &saida, int escalaAlvo) {
  constexpr int EscalaMaxima = TnBCD::EscalaMaxima;
  // Rounded half away from zero, the first digit past the target is all
  // that matters: the digits after it are not read (with an exponent, the
  // places are only known at its end).
  const bool comExpoente = textoEntrada.contains(QLatin1Char('e'), Qt::CaseInsensitive);
  const int decimaisLidos =
      escalaAlvo >= 0 && !comExpoente ? std::min(escalaAlvo, int(EscalaMaxima)) + 1 : EscalaMaxima + 8;
  const int escalaFinal = escalaAlvo >= 0 ? std::min(escalaAlvo, int(EscalaMaxima)) : EscalaMaxima;
  QString texto = textoEntrada.trimmed();
  if (texto.isEmpty())
    return false;
  bool negativo = false;
  int i = 0;
  if (texto[0] == '-' || texto[0] == '+') {
    negativo = texto[0] == '-';
    i = 1;
  }
  __int128 inteiro = 0;
  int escala = 0;
  bool temSeparador = false, temDigito = false;
  int expoente = 0;
  for (; i < texto.size(); ++i) {
    QChar c = texto[i];
    if (c.isDigit()) {
      temDigito = true;
      if (temSeparador) {
        if (escala >= decimaisLidos)
          continue; // beyond any useful precision
        ++escala;
      }
      inteiro = inteiro * 10 + c.digitValue();
      if (inteiro > (__int128)1 << 100)
        return false;
    } else if ((c == '.' || c == ',') && !temSeparador) {
      temSeparador = true;
    } else if ((c == 'e' || c == 'E') && temDigito) {
      bool ok = false;
      expoente = texto.mid(i + 1).toInt(&ok);
      if (!ok)
        return false;
      break;
    } else {
      return false;
    }
  }
  if (!temDigito)
    return false;
  escala -= expoente;
  while (escala < 0) {
    if (inteiro > (__int128)1 << 100)
      return false;
    inteiro *= 10;
    ++escala;
  }
  if (escala > escalaFinal) {
    int cortar = escala - escalaFinal;
    __int128 div = 1;
    for (int k = 0; k < cortar; ++k)
      div *= 10;
    inteiro = dividirArredondando(inteiro, div);
    escala = escalaFinal;
  }
  if (inteiro > std::numeric_limits<qint64>::max())
    return false;
  saida = TnBCD(static_cast<qint64>(negativo ? -inteiro : inteiro), escala);
  return true;
}
} // namespace

bool TnBCD::DeTexto(const QString &textoEntrada, TnBCD &saida) { return deTextoNaEscala(textoEntrada, saida, -1); }

TnBCD TnBCD::DeTexto(const QString &texto) {
  TnBCD r;
  if (!DeTexto(texto, r))
    throw EnErro(QStringLiteral("'%1' não é um valor numérico válido.").arg(texto));
  return r;
}

TnBCD TnBCD::DeVariant(const QVariant &v, int escala) {
  TnBCD r;
  if (!v.isValid() || v.isNull())
    return escala >= 0 ? TnBCD(0, escala) : TnBCD();
  if (v.metaType() == QMetaType::fromType<TnBCD>())
    r = v.value<TnBCD>();
  else if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
    r = DeDouble(v.toDouble(), escala >= 0 ? escala : 8);
  else if (v.metaType().id() == QMetaType::Int || v.metaType().id() == QMetaType::LongLong ||
           v.metaType().id() == QMetaType::UInt || v.metaType().id() == QMetaType::Short ||
           v.metaType().id() == QMetaType::Bool)
    r = DeInteiro(v.toLongLong());
  else if (!deTextoNaEscala(v.toString(), r, escala))
    throw EnErro(QStringLiteral("'%1' não é um valor numérico válido.").arg(v.toString()));
  return escala >= 0 ? r.Arredondado(escala) : r;
}

TnBCD TnBCD::Arredondado(int escala) const {
  if (escala == FEscala)
    return *this;
  if (escala > FEscala)
    return TnBCD(estreitar((__int128)FUnidades * potencia10(escala - FEscala),
                           [&] { return textoUnidades(FUnidades, FEscala) + QStringLiteral(" com %1 casas").arg(escala); }),
                 escala);
  return TnBCD(static_cast<qint64>(dividirArredondando(FUnidades, potencia10(FEscala - escala))), escala);
}

double TnBCD::ToDouble() const { return ToString().toDouble(); }

qint64 TnBCD::Truncado() const { return FUnidades / potencia10(FEscala); }

int TnBCD::ParaTexto(char (&texto)[32]) const {
  // Digits from the right: the scale's places (zeros kept), the point, the
  // integer part (at least "0"), the sign.
  char d[32];
  int n = 0;
  quint64 a = FUnidades < 0 ? 0 - quint64(FUnidades) : quint64(FUnidades);
  for (int k = 0; k < FEscala; ++k, a /= 10)
    d[n++] = char('0' + a % 10);
  if (FEscala > 0)
    d[n++] = '.';
  do {
    d[n++] = char('0' + a % 10);
    a /= 10;
  } while (a != 0);
  if (FUnidades < 0)
    d[n++] = '-';
  for (int k = 0; k < n; ++k)
    texto[k] = d[n - 1 - k];
  return n;
}

QString TnBCD::ToString() const {
  char texto[32];
  return QString::fromLatin1(texto, ParaTexto(texto));
}

TnBCD TnBCD::operator+(const TnBCD &o) const {
  int e = std::max(FEscala, o.FEscala);
  return TnBCD(estreitar((__int128)Arredondado(e).FUnidades + o.Arredondado(e).FUnidades,
                         [&] { return ToString() + QStringLiteral(" + ") + o.ToString(); }),
               e);
}

TnBCD TnBCD::operator-(const TnBCD &o) const {
  int e = std::max(FEscala, o.FEscala);
  return TnBCD(estreitar((__int128)Arredondado(e).FUnidades - o.Arredondado(e).FUnidades,
                         [&] { return ToString() + QStringLiteral(" - ") + o.ToString(); }),
               e);
}

TnBCD TnBCD::operator*(const TnBCD &o) const {
  __int128 prod = (__int128)FUnidades * o.FUnidades;
  int escala = FEscala + o.FEscala;
  int alvo = std::min(escala, EscalaMaxima);
  __int128 div = 1;
  for (int k = alvo; k < escala; ++k)
    div *= 10;
  return TnBCD(estreitar(dividirArredondando(prod, div),
                         [&] { return ToString() + QString::fromUtf8(" × ") + o.ToString(); }),
               alvo);
}

TnBCD TnBCD::Dividir(const TnBCD &divisor, int escala) const {
  if (divisor.FUnidades == 0)
    return TnBCD(0, escala);
  // (a/10^ea) / (b/10^eb) = a*10^(eb+escala-ea) / b  in units of 10^-escala
  int deslocamento = divisor.FEscala + escala - FEscala;
  __int128 num = FUnidades;
  __int128 den = divisor.FUnidades;
  const auto conta = [&] { return ToString() + QStringLiteral(" / ") + divisor.ToString(); };
  for (int k = 0; k < deslocamento; ++k)
    if (__builtin_mul_overflow(num, 10, &num))
      foraDoLimite(conta());
  for (int k = 0; k > deslocamento; --k)
    if (__builtin_mul_overflow(den, 10, &den))
      foraDoLimite(conta());
  return TnBCD(estreitar(dividirArredondando(num, den), conta), escala);
}

std::strong_ordering TnBCD::operator<=>(const TnBCD &o) const {
  // At the larger scale in 128 bits: any two values compare.
  int e = std::max(FEscala, o.FEscala);
  return (__int128)FUnidades * potencia10(e - FEscala) <=> (__int128)o.FUnidades * potencia10(e - o.FEscala);
}
