#pragma once
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>

// An exact decimal: an integer count of 10^-escala units. Money, percentages
// and quantities are kept in it so that sums and comparisons are exact
// (0.01 + 65.40 + 34.59 is exactly 100.00).
class TnBCD {
public:
  static constexpr int EscalaMaxima = 10;

  TnBCD() = default;
  TnBCD(qint64 unidades, int escala);
  static TnBCD DeInteiro(qint64 valor) { return TnBCD(valor, 0); }
  // Rounds half away from zero to `escala` places.
  static TnBCD DeDouble(double valor, int escala);
  // Accepts "123", "-1.5", "1,25" (comma as the decimal separator), "1.234,56"
  // is NOT accepted here (use the pt-BR text functions for user input).
  static bool DeTexto(const QString &texto, TnBCD &saida);
  static TnBCD DeTexto(const QString &texto); // throws EnErro on bad text
  // From a value read from the database or a variant (int, double, string, TnBCD).
  static TnBCD DeVariant(const QVariant &v, int escala = -1);

  qint64 Unidades() const { return FUnidades; }
  int Escala() const { return FEscala; }
  TnBCD Arredondado(int escala) const; // half away from zero
  TnBCD ComEscala(int escala) const { return Arredondado(escala); }
  double ToDouble() const;
  qint64 Truncado() const; // integer part
  QString ToString() const; // "1234.50": '.' as separator, all scale digits
  // The same text in Latin-1 into `texto`; its length.
  int ParaTexto(char (&texto)[32]) const;
  bool IsZero() const { return FUnidades == 0; }

  TnBCD operator+(const TnBCD &o) const;
  TnBCD operator-(const TnBCD &o) const;
  TnBCD operator-() const { return TnBCD(-FUnidades, FEscala); }
  TnBCD operator*(const TnBCD &o) const;
  // Division rounded half away from zero to `escala` places; 0 for a zero divisor.
  TnBCD Dividir(const TnBCD &divisor, int escala) const;
  TnBCD &operator+=(const TnBCD &o) { return *this = *this + o; }
  TnBCD &operator-=(const TnBCD &o) { return *this = *this - o; }
  std::strong_ordering operator<=>(const TnBCD &o) const;
  bool operator==(const TnBCD &o) const { return (*this <=> o) == std::strong_ordering::equal; }

private:
  qint64 FUnidades = 0;
  int FEscala = 0;
};

Q_DECLARE_METATYPE(TnBCD)
