#include "nRateio_U.h"

#include "nExcecoes_U.h"
#include <algorithm>
#include <limits>
#include <numeric>

namespace {
using i128 = __int128;
using u128 = unsigned __int128;

u128 absoluto(i128 v) { return v < 0 ? u128(0) - u128(v) : u128(v); }

u128 potencia10(int n) {
  u128 r = 1;
  for (int i = 0; i < n; ++i)
    r *= 10;
  return r;
}

[[noreturn]] void foraDoLimite(const QString &conta) {
  throw EnErro(
      QStringLiteral("O valor de %1 não pode ser representado: está fora do limite dos números do sistema.").arg(conta));
}

// `conta` names the computation only when it is out of range (its text is
// built then, not on every call).
template <class F>
TnBCD deUnidades(i128 u, int escala, const F &conta) {
  if (u > std::numeric_limits<qint64>::max() || u < std::numeric_limits<qint64>::min())
    foraDoLimite(conta());
  return TnBCD(static_cast<qint64>(u), escala);
}

// a × b / c with its remainder, through a 256-bit product (c > 0). False
// when the quotient does not fit 127 bits.
bool multiplicarDividir(u128 a, u128 b, u128 c, u128 &quociente, u128 &resto) {
  u128 produto;
  if (!__builtin_mul_overflow(a, b, &produto)) {
    quociente = produto / c;
    resto = produto % c;
    return quociente >> 127 == 0;
  }
  // The product as a high and a low 128-bit half, from 64-bit limbs.
  const u128 m = ~u128(0) >> 64;
  const u128 a0 = a & m, a1 = a >> 64, b0 = b & m, b1 = b >> 64;
  const u128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const u128 meio = (p00 >> 64) + (p01 & m) + (p10 & m);
  const u128 baixo = (p00 & m) | (meio << 64);
  const u128 alto = p11 + (p01 >> 64) + (p10 >> 64) + (meio >> 64);
  if (alto >= c)
    return false; // the quotient needs more than 128 bits
  // Long division one bit at a time; the running remainder stays below c.
  u128 r = alto, q = 0;
  for (int bit = 127; bit >= 0; --bit) {
    const bool estouro = r >> 127;
    r = (r << 1) | ((baixo >> bit) & 1);
    q <<= 1;
    if (estouro || r >= c) {
      r -= c;
      q |= 1;
    }
  }
  quociente = q;
  resto = r;
  return q >> 127 == 0;
}
} // namespace

QList<TnBCD> nRatear(const TnBCD &valor, const QList<TnPesoRateio> &pesos, int escala) {
  QList<TnBCD> partes(pesos.size(), TnBCD(0, escala));
  int escalaPeso = 0;
  for (const TnPesoRateio &p : pesos)
    escalaPeso = std::max(escalaPeso, p.Peso.Escala());
  QList<i128> w;
  w.reserve(pesos.size());
  i128 total = 0;
  for (const TnPesoRateio &p : pesos) {
    w.append(p.Peso.Arredondado(escalaPeso).Unidades());
    total += w.last(); // at most 2^63 per weight: no list is long enough to overflow
  }
  if (total == 0)
    return partes;
  i128 a = valor.Arredondado(escala).Unidades();
  const bool negativo = a < 0;
  if (negativo)
    a = -a;
  if (total < 0) {
    total = -total;
    for (i128 &x : w)
      x = -x;
  }
  // Each quota cut down (toward minus infinity) with its remainder; the
  // units left over, a − Σ cuts, are between 0 and the number of shares.
  QList<i128> base(pesos.size());
  QList<u128> resto(pesos.size());
  i128 soma = 0;
  for (int i = 0; i < pesos.size(); ++i) {
    u128 q, r;
    if (!multiplicarDividir(u128(a), absoluto(w.at(i)), u128(total), q, r))
      foraDoLimite(valor.ToString());
    if (w.at(i) >= 0) {
      base[i] = i128(q);
      resto[i] = r;
    } else if (r == 0) {
      base[i] = -i128(q);
      resto[i] = 0;
    } else {
      base[i] = -i128(q) - 1;
      resto[i] = u128(total) - r;
    }
    soma += base.at(i);
  }
  i128 sobra = a - soma;
  QList<int> ordem(pesos.size());
  std::iota(ordem.begin(), ordem.end(), 0);
  std::stable_sort(ordem.begin(), ordem.end(), [&](int x, int y) {
    if (resto.at(x) != resto.at(y))
      return resto.at(x) > resto.at(y);
    return pesos.at(x).Chave < pesos.at(y).Chave;
  });
  for (int i = 0; sobra > 0 && i < ordem.size(); ++i, --sobra)
    ++base[ordem.at(i)];
  for (int i = 0; i < pesos.size(); ++i)
    partes[i] = deUnidades(negativo ? -base.at(i) : base.at(i), escala, [&valor] { return valor.ToString(); });
  return partes;
}

TnBCD nMultiplicarDividir(const TnBCD &a, const TnBCD &b, const TnBCD &c, int escala) {
  if (c.IsZero())
    return TnBCD(0, escala);
  const auto conta = [&] {
    return a.ToString() + QString::fromUtf8(" × ") + b.ToString() + QStringLiteral(" / ") + c.ToString();
  };
  // (a × b / c) in units of 10^-escala: a_u × b_u × 10^d / c_u.
  const int d = escala + c.Escala() - a.Escala() - b.Escala();
  const i128 produto = i128(a.Unidades()) * b.Unidades(); // two 64-bit counts fit 128 bits
  const bool negativo = (produto < 0) != (c.Unidades() < 0);
  u128 den = absoluto(c.Unidades());
  if (d < 0 && __builtin_mul_overflow(den, potencia10(-d), &den))
    foraDoLimite(conta());
  u128 q, r;
  if (!multiplicarDividir(absoluto(produto), potencia10(std::max(d, 0)), den, q, r))
    foraDoLimite(conta());
  if (r >= den - r)
    ++q;
  const i128 u = negativo ? -i128(q) : i128(q);
  return deUnidades(u, escala, conta);
}

TnBCD nMultiplicar(const TnBCD &a, const TnBCD &b, int escala) {
  return nMultiplicarDividir(a, b, TnBCD::DeInteiro(1), escala);
}
