// Exact money arithmetic: shares that close on the amount (a table of
// company counts and amounts, the largest a money column holds included),
// the cent left by the cuts going to the largest remainders, ties to the
// smaller key; negative amounts mirrored; weights adding up to 0; and no
// operation wrapping around: a result a TnBCD cannot hold is refused with
// the values named.
#include "nBCD_U.h"
#include "nExcecoes_U.h"
#include "nRateio_U.h"
#include <functional>
#include <gtest/gtest.h>

// This file's names, apart from those of the other test files built with it.
namespace test_rateio {

namespace {

TnBCD D(const char *texto) { return TnBCD::DeTexto(QString::fromLatin1(texto)); }

QStringList Textos(const QList<TnBCD> &partes) {
  QStringList l;
  for (const TnBCD &p : partes)
    l << p.ToString();
  return l;
}

TEST(Rateio, PartesFechamNoValor) {
  // Weights: equal, and unequal (1, 2, 3, ...), keys in reverse order.
  for (int n : {2, 3, 7, 1000})
    for (const char *valor : {"0.01", "0.15", "-0.15", "100.00", "9999999999999999.99", "-9999999999999999.99"})
      for (bool iguais : {true, false}) {
        SCOPED_TRACE(testing::Message() << n << " empresas, " << valor << (iguais ? " iguais" : " desiguais"));
        QList<TnPesoRateio> pesos;
        __int128 total = 0;
        for (int i = 0; i < n; ++i) {
          pesos.append({TnBCD::DeInteiro(iguais ? 1 : i + 1), n - i});
          total += iguais ? 1 : i + 1;
        }
        const TnBCD v = D(valor);
        const QList<TnBCD> partes = nRatear(v, pesos);
        ASSERT_EQ(partes.size(), n);
        __int128 soma = 0;
        for (int i = 0; i < n; ++i) {
          EXPECT_EQ(partes.at(i).Escala(), 2);
          soma += partes.at(i).Unidades();
          // Within one cent of the exact quota: |share × total − v × w| < total.
          const __int128 desvio = (__int128)partes.at(i).Unidades() * total -
                                  (__int128)v.Unidades() * pesos.at(i).Peso.Unidades();
          EXPECT_TRUE(desvio < total && -desvio < total) << i;
        }
        EXPECT_TRUE(soma == v.Unidades()) << Textos(partes).mid(0, 8).join(QLatin1Char(' ')).toStdString();
      }
}

TEST(Rateio, SobraVaiAosMaioresRestosEmpateAChaveMenor) {
  // 100,00 over three equal companies given as 5, 3, 4: company 3 takes the cent.
  EXPECT_EQ(Textos(nRatear(D("100"), {{D("1"), 5}, {D("1"), 3}, {D("1"), 4}})),
            (QStringList{"33.33", "33.34", "33.33"}));
  // 0,15 over 1/1: 0,08 to the smaller key; −0,15 mirrors it.
  EXPECT_EQ(Textos(nRatear(D("0.15"), {{D("1"), 9}, {D("1"), 2}})), (QStringList{"0.07", "0.08"}));
  EXPECT_EQ(Textos(nRatear(D("-0.15"), {{D("1"), 9}, {D("1"), 2}})), (QStringList{"-0.07", "-0.08"}));
  // 10,00 by 1/1/4 (exact quotas 1,666.., 1,666.., 6,666..): equal
  // remainders, the two cents to the two smaller keys.
  EXPECT_EQ(Textos(nRatear(D("10"), {{D("1"), 1}, {D("1"), 2}, {D("4"), 3}})),
            (QStringList{"1.67", "1.67", "6.66"}));
  // The largest remainder wins over the smaller key: 1,00 by 2/1 = 0,666..
  // and 0,333..
  EXPECT_EQ(Textos(nRatear(D("1"), {{D("1"), 1}, {D("2"), 2}})), (QStringList{"0.33", "0.67"}));
  // Weights with decimals and seconds as weights.
  EXPECT_EQ(Textos(nRatear(D("100"), {{D("0.5"), 1}, {D("1.25"), 2}})), (QStringList{"28.57", "71.43"}));
  EXPECT_EQ(Textos(nRatear(D("100"), {{D("3659"), 1}, {D("90"), 2}})), (QStringList{"97.60", "2.40"}));
}

TEST(Rateio, SemPesoNadaERateioVazio) {
  EXPECT_EQ(Textos(nRatear(D("100"), {{D("0"), 1}, {D("0"), 2}})), (QStringList{"0.00", "0.00"}));
  EXPECT_TRUE(nRatear(D("100"), {}).isEmpty());
  EXPECT_EQ(Textos(nRatear(D("0"), {{D("1"), 1}, {D("3"), 2}})), (QStringList{"0.00", "0.00"}));
}

TEST(Rateio, MultiplicarDividirExatoNosMaioresValores) {
  // 9.999.999.999.999.999,98 × 1,5 / 3: the product needs more than 64 bits.
  EXPECT_EQ(nMultiplicarDividir(D("9999999999999999.98"), D("1.5"), D("3"), 2).ToString(), "4999999999999999.99");
  // Half away from zero, both signs.
  EXPECT_EQ(nMultiplicarDividir(D("0.05"), D("0.5"), D("1"), 2).ToString(), "0.03");
  EXPECT_EQ(nMultiplicarDividir(D("-0.05"), D("0.5"), D("1"), 2).ToString(), "-0.03");
  EXPECT_EQ(nMultiplicar(D("9999999999999999.99"), D("0.5"), 2).ToString(), "5000000000000000.00");
  EXPECT_EQ(nMultiplicarDividir(D("1"), D("1"), D("0"), 2).ToString(), "0.00");
}

// What once wrapped around: 950.000.000,00 at ten decimals, sums and
// products past the 64-bit count. Each is refused with the values named.
TEST(Rateio, TnBCDNuncaDaVolta) {
  const auto recusa = [](const std::function<void()> &conta, const QString &nome) {
    try {
      conta();
      ADD_FAILURE() << "aceito: " << nome.toStdString();
    } catch (const EnErro &e) {
      EXPECT_TRUE(e.Mensagem().contains(nome)) << e.Mensagem().toStdString();
      EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("não pode ser representado"))) << e.Mensagem().toStdString();
    }
  };
  recusa([] { (void)D("950000000.00").Dividir(D("1"), 10); }, QStringLiteral("950000000.00 / 1"));
  recusa([] { (void)D("950000000.00").Arredondado(10); }, QStringLiteral("950000000.00"));
  recusa([] { (void)(D("50000000000000000.00") + D("50000000000000000.00")); },
         QStringLiteral("50000000000000000.00 + 50000000000000000.00"));
  recusa([] { (void)(D("-50000000000000000.00") - D("50000000000000000.00")); },
         QStringLiteral("-50000000000000000.00 - 50000000000000000.00"));
  recusa([] { (void)(D("9999999999999999.99") * D("100.00")); },
         QString::fromUtf8("9999999999999999.99 × 100.00"));
  // Below the limit, unchanged and exact; comparisons never overflow.
  EXPECT_EQ(D("92233720.3685477580").ToString(), "92233720.3685477580");
  EXPECT_EQ((D("9999999999999999.99") + D("-0.99")).ToString(), "9999999999999999.00");
  EXPECT_FALSE(D("9999999999999999.99") < D("99999999.0000000001"));
  EXPECT_TRUE(D("0.0000000001") < D("9999999999999999.99"));
}

} // namespace

} // namespace test_rateio
