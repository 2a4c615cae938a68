// Shared functions: clock, stopwatch, rounding, dates and pt-BR texts.
#include "nBCD_U.h"
#include "nClock_U.h"
#include "nExcecoes_U.h"
#include "nFormat_U.h"
#include "nFuncoes_U.h"
#include "nTesteImpressao.h"
#include <QDateTime>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>

// This file's names, apart from those of the other test files built with it.
namespace test_funcoes {

namespace {

// Takes day, month, year in the order Brazilian dates are written and passes them to QDate as
// year, month, day, so every table below reads like dd/mm/yyyy.
QDate D(int dia, int mes, int ano) { return QDate(ano, mes, dia); }

// ---------------------------------------------------------------- clock

class Relogio : public ::testing::Test {
protected:
  // Frees both the clock and the millisecond counter after each test, even one whose expectations
  // failed, so a fixed moment never carries over into the next test.
  void TearDown() override {
    nLiberarRelogio();
    nLiberarMilissegundos();
  }
};

// The fixed moment is answered without its milliseconds: 23:59:58.765 comes back as 23:59:58.
TEST_F(Relogio, FixadoResponderMomentoSemMilissegundos) {
  const QDateTime fixo(D(29, 2, 2024), QTime(23, 59, 58, 765));
  nDefinirRelogio(fixo);
  EXPECT_EQ(Now(), QDateTime(D(29, 2, 2024), QTime(23, 59, 58)));
  EXPECT_EQ(Date(), D(29, 2, 2024));
  QThread::msleep(1100); // a fixed clock does not advance
  EXPECT_EQ(Now(), QDateTime(D(29, 2, 2024), QTime(23, 59, 58)));
}

// Fixing and then freeing the clock must go back to system time, still with the milliseconds
// dropped.
TEST_F(Relogio, LiberadoVoltaAoRelogioDoSistema) {
  nDefinirRelogio(QDateTime(D(1, 1, 2001), QTime(8, 0)));
  nLiberarRelogio();
  const QDateTime agora = Now();
  // Two seconds of slack covers the two reads falling on different sides of a second boundary.
  EXPECT_LE(std::abs(agora.secsTo(QDateTime::currentDateTime())), 2);
  EXPECT_EQ(agora.time().msec(), 0);
  EXPECT_EQ(Date(), QDate::currentDate());
}

// A null QDateTime cannot be fixed and raises EnErro.
TEST_F(Relogio, MomentoInvalidoRecusado) {
  EXPECT_THROW(nDefinirRelogio(QDateTime()), EnErro);
}

// The counter first runs on real time, then is fixed at 1000 and driven by nAvancarRelogio, which
// moves the fixed clock and counter together.
TEST_F(Relogio, ContadorDeMilissegundosAvancaComORelogioFixo) {
  const qint64 antes = nMilissegundos();
  QThread::msleep(30);
  EXPECT_GE(nMilissegundos() - antes, 30);

  // The 23:59:58 on the leap day is chosen so the advances below cross into March.
  nDefinirRelogio(QDateTime(D(29, 2, 2024), QTime(23, 59, 58)));
  nDefinirMilissegundos(1000);
  nAvancarRelogio(500);
  // 1000 + 500 = 1500, but half a second does not yet reach the next whole second of Now.
  EXPECT_EQ(nMilissegundos(), 1500);
  EXPECT_EQ(Now(), QDateTime(D(29, 2, 2024), QTime(23, 59, 58)));
  nAvancarRelogio(1500); // the half second kept adds up
  EXPECT_EQ(nMilissegundos(), 3000);
  // 500 + 1500 = 2000 ms since the clock was fixed, so 23:59:58 + 2 s gives 00:00:00 on 1 March
  // 2024.
  EXPECT_EQ(Now(), QDateTime(D(1, 3, 2024), QTime(0, 0)));
  EXPECT_THROW(nAvancarRelogio(-1), EnErro);

  // Only what is fixed moves.
  nLiberarRelogio();
  // With only the counter still fixed, advancing moves it from 3000 to 4000 while Now follows the
  // system clock.
  nAvancarRelogio(1000);
  EXPECT_EQ(nMilissegundos(), 4000);
  EXPECT_LE(std::abs(Now().secsTo(QDateTime::currentDateTime())), 2);
  nLiberarMilissegundos();
  // Nothing is fixed any more, so an advance has nothing to move and is refused.
  EXPECT_THROW(nAvancarRelogio(1), EnErro);
  EXPECT_NE(nMilissegundos(), 4000);
}

// ---------------------------------------------------------------- stopwatch

TEST(Cronometro, TextoDoTempoDecorrido) {
  // Elapsed milliseconds as hh:mm:ss.zzz. For example 3723004 = 3600000 (1 h) + 120000 (2 min) +
  // 3000 (3 s) + 4 ms gives 01:02:03.004. Hours widen past two digits (360000000 ms = 100 h), and
  // a negative time shows as zero.
  const struct {
    qint64 ms;
    const char *texto;
  } casos[] = {
      {0, "00:00:00.000"},       {1234, "00:00:01.234"},         {3723004, "01:02:03.004"},
      {86399999, "23:59:59.999"}, {360000000, "100:00:00.000"}, {-5, "00:00:00.000"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(TempoDecorridoStr(c.ms), QString::fromUtf8(c.texto)) << c.ms;
}

TEST(Cronometro, MedeDesdeOInicio) {
  // A stopwatch that was never started reads zero.
  TnCronometro cronometro;
  EXPECT_EQ(TempoFinal(cronometro), QStringLiteral("00:00:00.000"));
  TempoInicio(cronometro);
  QThread::msleep(30);
  const QString texto = TempoFinal(cronometro);
  // Only the prefix is checked, since the real sleep can run longer than 30 ms.
  EXPECT_TRUE(texto.startsWith(QStringLiteral("00:00:0"))) << texto.toStdString();
  EXPECT_GE(cronometro.Milissegundos(), 30);
  // The stopwatch ignores a fixed clock.
  nDefinirRelogio(QDateTime(D(1, 1, 2001), QTime(8, 0)));
  // It still reads at least 30 ms after the clock is fixed back to 2001, so it does not measure
  // through Now.
  EXPECT_GE(cronometro.Milissegundos(), 30);
  // This plain TEST has no TearDown, so it frees the clock itself.
  nLiberarRelogio();
}

// ---------------------------------------------------------------- numbers

TEST(Numeros, RoundValorMetadeAfastandoDoZero) {
  // Half away from zero on the decimal value as written. 2.675 and 1.005 are stored as doubles
  // just below the half, yet they must still round up to 2.68 and 1.01. 99999999.995 carries
  // through every digit to 100000000.
  const struct {
    double valor;
    int casas;
    double esperado;
  } casos[] = {
      {2.675, 2, 2.68},   {1.005, 2, 1.01},  {0.125, 2, 0.13},          {-0.125, 2, -0.13},
      {2.5, 0, 3},        {-2.5, 0, -3},     {1234.5678, 3, 1234.568},  {1.0, 2, 1.0},
      {0.1 + 0.2, 2, 0.3}, {-1.4999, 0, -1}, {99999999.995, 2, 100000000.0},
      {1e30, 2, 1e30},    {-2.5e15, 0, -2.5e15},
  };
  for (const auto &c : casos)
    EXPECT_DOUBLE_EQ(RoundValor(c.valor, c.casas), c.esperado) << c.valor << " " << c.casas;

  // TnBCD(12345, 3) is 12.345 and rounds to 12.35 = TnBCD(1235, 2). The negative -12.345 goes away
  // from zero to -12.35, while -12.344 stays at -12.34.
  EXPECT_EQ(RoundValor(TnBCD(12345, 3), 2), TnBCD(1235, 2));
  EXPECT_EQ(RoundValor(TnBCD(-12345, 3), 2), TnBCD(-1235, 2));
  EXPECT_EQ(RoundValor(TnBCD(-12344, 3), 2), TnBCD(-1234, 2));
}

// A zero divisor gives 0, even 0/0, never an infinity or NaN.
TEST(Numeros, DividirPorZeroDaZero) {
  EXPECT_DOUBLE_EQ(Dividir(10, 4), 2.5);
  EXPECT_DOUBLE_EQ(Dividir(-9, 3), -3);
  EXPECT_DOUBLE_EQ(Dividir(1, 0), 0);
  EXPECT_DOUBLE_EQ(Dividir(0, 0), 0);
}

// In the mask '.' is the decimal point and ',' asks for grouping; the output uses the pt-BR ','
// and '.'. "0000" pads but never cuts 123456. '#' drops a leading zero (",5") and "0.##" drops
// trailing zeros. Sections split by ';' are for positive, negative (which then shows no minus) and
// zero. A value that rounds to zero, such as 0.001 or -0.001 at two places, takes the zero form
// with no sign. The minus goes before a literal prefix, as in "-R$ 5,00".
TEST(Numeros, FormatFloatMascarasPtBR) {
  const struct {
    const char *mascara;
    double valor;
    const char *texto;
  } casos[] = {
      {"#,##0.00", 1234.5, "1.234,50"},
      {"#,##0.00", 0.5, "0,50"},
      {"#,##0.00", -1234567.891, "-1.234.567,89"},
      {"#,##0.00", 999999.995, "1.000.000,00"},
      {"#,##0.00", 123, "123,00"},
      {"0000", 12, "0012"},
      {"0000", 123456, "123456"},
      {"0000", 0, "0000"},
      {"#0.0000", 1.5, "1,5000"},
      {"#0.0000", 0.00005, "0,0001"},
      {"0.00", 2.675, "2,68"},
      {"0.00", -0.001, "0,00"},
      {"0.00", -2.5, "-2,50"},
      {"#,##0", 1234567, "1.234.567"},
      {"#,##0", 999.5, "1.000"},
      {"#,##0", 0, "0"},
      {"#,##0", -12, "-12"},
      {"0.##", 1.5, "1,5"},
      {"0.##", 2, "2"},
      {"#.##", 0.5, ",5"},
      {"R$ #,##0.00", -5, "-R$ 5,00"},
      {"0.00 '%'", 12.345, "12,35 %"},
      {"0.00;(0.00)", -5, "(5,00)"},
      {"0.00;(0.00);'zero'", 0, "zero"},
      {"0.00;(0.00);'zero'", 0.001, "zero"},
      {"00-00", 1234, "12-34"},
      {"", 1.5, "1,5"},
  };
  // Each row streams its mask and value, so a failure names the case.
  for (const auto &c : casos)
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mascara), c.valor), QString::fromUtf8(c.texto))
        << c.mascara << " " << c.valor;
}

// The letter keeps its case, and "E+" always shows the sign while "E-" shows only a minus. The
// number of exponent zeros is a minimum width (1e300 still prints 300). The integer placeholders
// set how many digits stand before the comma: "00.0E+0" turns 1500 into 15,0E+2. Rounding may
// carry into the exponent, so 9.96 becomes 10.0 and prints 1,0E+01.
TEST(Numeros, FormatFloatCientifico) {
  const struct {
    const char *mascara;
    double valor;
    const char *texto;
  } casos[] = {
      {"0.0E+00", 1500, "1,5E+03"},
      {"0.0E+00", -1500, "-1,5E+03"},
      {"0.0E+00", 0.000123, "1,2E-04"},
      {"0.0E-00", 1500, "1,5E03"},      // "E-": no sign for a positive exponent
      {"0.00e-0", 0.00123, "1,23e-3"},  // the letter as written
      {"0.0e+0", 1500, "1,5e+3"},
      {"00.0E+0", 1500, "15,0E+2"},     // two integer digits
      {"#.##E+0", 1500, "1,5E+3"},
      {".00E+00", 1500, ",15E+04"},     // no integer placeholder
      {"0.0E+00", 9.96, "1,0E+01"},     // the rounding carries into the exponent
      {"0.0E+00", 9.94, "9,9E+00"},
      {"0.0E+00", 0.0999, "1,0E-01"},
      {"0.000E+00", 123456789, "1,235E+08"},
      {"0E+0", 25, "3E+1"},             // half away from zero
      {"0.0E+00", 1e300, "1,0E+300"},   // wider than asked when needed
      {"0.0E+00", 1e-20, "1,0E-20"},    // tiny but not zero
      {"0.0E+00", 0, "0,0E+00"},
      {"#,##0.0E+00", 1234567, "1234,6E+03"}, // thousands not grouped
      {"0.0E+00 'kg'", 1500, "1,5E+03 kg"},
      {"0.0E+00;(0.0E+00)", -1500, "(1,5E+03)"},
      {"0.0E+00;;'nada'", 0, "nada"},
      {"'E+'0.0", 1.5, "E+1,5"},        // quoted: text
      {"0 E", 2, "2 E"},                // no sign after it: text
  };
  for (const auto &c : casos)
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mascara), c.valor), QString::fromUtf8(c.texto))
        << c.mascara << " " << c.valor;
  // -1234.50 scaled to 1.23450 rounds to 1.23 at two places, since the digit after the cut is 4.
  EXPECT_EQ(FormatFloat(QStringLiteral("0.00E+00"), TnBCD(-123450, 2)), QStringLiteral("-1,23E+03"));
}

TEST(Numeros, FormatFloatDeDecimalExato) {
  EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), TnBCD(123450, 2)), QStringLiteral("1.234,50"));
  EXPECT_EQ(FormatFloat(QStringLiteral("0.0"), TnBCD(-25, 2)), QStringLiteral("-0,3"));
  EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), TnBCD(-4, 3)), QStringLiteral("0,00"));
  EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), TnBCD(1, 2) + TnBCD(6540, 2) + TnBCD(3459, 2)),
            QStringLiteral("100,00"));
}

// User text in pt-BR read into an exact decimal of units and scale. Thousands dots must group
// exactly three digits, ',' is the decimal mark and needs digits on both sides, surrounding blanks
// are trimmed and a leading '+' is allowed.
TEST(Numeros, StrToFloatNoFormatoDoUsuarioExato) {
  struct Caso {
    const char *Texto;
    qint64 Unidades;
    int Escala;
  };
  const Caso aceitos[] = {{"1.234,56", 123456, 2}, {"-10", -10, 0},      {"0,5", 5, 1},
                          {" 1234,5 ", 12345, 1},  {"+1.000.000", 1000000, 0}, {"0,01", 1, 2},
                          {"-1.358,02", -135802, 2}, {"500,00", 50000, 2}};
  for (const Caso &c : aceitos)
    EXPECT_EQ(nStrToFloat(QString::fromUtf8(c.Texto)), TnBCD(c.Unidades, c.Escala)) << c.Texto;
  // Exact: no binary fraction creeps in.
  EXPECT_EQ(nStrToFloat(QStringLiteral("0,1")) + nStrToFloat(QStringLiteral("0,2")), TnBCD(3, 1));
  // Refused: misplaced or short groups ("12.34", "1.234.5", "1.2345,00"), exponents, a currency
  // sign, an inner blank, doubled signs and digits outside ASCII.
  for (const char *t : {"abc", "", "  ", "1,2,3", "12.34", "1.234.5", "1.23,4", "1e3", "1,", ",5", "--1",
                        "1 234", "R$ 10", "1.2345,00", "١٢"}) {
    // Each refused text must raise EnErro whose message quotes the text. ADD_FAILURE records an
    // accepted one and keeps the loop going.
    try {
      nStrToFloat(QString::fromUtf8(t));
      ADD_FAILURE() << "aceito: " << t;
    } catch (const EnErro &e) {
      EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("não é um número válido"))) << t;
      EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(t))) << t;
    }
  }
}

// Shortest text with ',' and no grouping, up to 15 significant digits. That turns 0.1 + 0.2 into
// 0,3 and 2/3 into 0,666666666666667. Very large or very small values switch to E with no plus
// sign and no padding (1E20, -1,5E-7). Fifteen integer digits and 0.00001 stay plain.
TEST(Numeros, FloatToStrPtBR) {
  const struct {
    double valor;
    const char *texto;
  } casos[] = {
      {1.5, "1,5"},        {1234567.25, "1234567,25"},  {-0.25, "-0,25"},
      {100, "100"},         {0, "0"},                    {0.1 + 0.2, "0,3"},
      {1e20, "1E20"},       {-1.5e-7, "-1,5E-7"},        {123456789012345.0, "123456789012345"},
      {0.00001, "0,00001"}, {2.0 / 3.0, "0,666666666666667"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(FloatToStr(c.valor), QString::fromUtf8(c.texto)) << c.valor;
}

// ---------------------------------------------------------------- dates

TEST(Datas, MonthsBetweenContaOsDoisMeses) {
  // Both the first and the last month are counted. 15 Jan to 10 Mar gives Jan, Feb and Mar, which
  // is 3, and 1 Nov 2023 to 1 Feb 2025 gives 2 + 12 + 2 = 16. The same day counts 1, while an end
  // before the start or an invalid date counts 0.
  const struct {
    QDate inicio, fim;
    int meses;
  } casos[] = {
      {D(15, 1, 2024), D(10, 3, 2024), 3},  {D(1, 1, 2024), D(31, 1, 2024), 1},
      {D(31, 12, 2023), D(1, 1, 2024), 2},  {D(1, 1, 2024), D(31, 12, 2024), 12},
      {D(1, 11, 2023), D(1, 2, 2025), 16},  {D(10, 3, 2024), D(15, 1, 2024), 0},
      {D(15, 1, 2024), D(10, 1, 2024), 0},  {D(5, 5, 2024), D(5, 5, 2024), 1},
      {QDate(), D(1, 1, 2024), 0},          {D(1, 1, 2024), QDate(), 0},
  };
  for (const auto &c : casos)
    EXPECT_EQ(MonthsBetween(c.inicio, c.fim), c.meses)
        << c.inicio.toString().toStdString() << " " << c.fim.toString().toStdString();
}

// Accepts d/m/yyyy with slashes and one or two digits for day and month, or exactly eight digits
// ddmmyyyy, with blanks trimmed. Anything else, including impossible dates, two-digit years,
// dashes, ISO order, trailing text and year 0000, gives an invalid QDate.
TEST(Datas, LerDataComBarrasOuOitoDigitos) {
  const struct {
    const char *texto;
    QDate data; // invalid: refused
  } casos[] = {
      {"01/03/2025", QDate(2025, 3, 1)},  {"01032025", QDate(2025, 3, 1)},   {"1/3/2025", QDate(2025, 3, 1)},
      {" 29/02/2024 ", QDate(2024, 2, 29)}, {"31122025", QDate(2025, 12, 31)},
      {"31/02/2025", QDate()},            {"31022025", QDate()},            {"29/02/2025", QDate()},
      {"00/01/2025", QDate()},            {"01/13/2025", QDate()},          {"1032025", QDate()},
      {"010320251", QDate()},             {"01/03/25", QDate()},            {"010325", QDate()},
      {"01-03-2025", QDate()},            {"2025-03-01", QDate()},          {"01/03/2025x", QDate()},
      {"", QDate()},                      {"01/03/0000", QDate()},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.texto);
    // All the texts are ASCII, so reading them as Latin-1 is enough.
    EXPECT_EQ(nLerData(QString::fromLatin1(c.texto)), c.data);
  }
}

// A day missing from the target month becomes its last day. 31 Jan + 1 gives 29 Feb in 2024 but 28
// Feb in 2023, and 29 Feb 2024 + 12 gives 28 Feb 2025.
TEST(Datas, IncMonthAjustaAoUltimoDia) {
  const struct {
    QDate data;
    int meses;
    QDate esperada;
  } casos[] = {
      {D(31, 1, 2024), 1, D(29, 2, 2024)},   {D(31, 1, 2023), 1, D(28, 2, 2023)},
      {D(31, 3, 2024), -1, D(29, 2, 2024)},  {D(31, 5, 2024), 1, D(30, 6, 2024)},
      {D(29, 2, 2024), 12, D(28, 2, 2025)},  {D(15, 1, 2024), 12, D(15, 1, 2025)},
      {D(15, 3, 2024), -3, D(15, 12, 2023)}, {D(31, 12, 2024), 2, D(28, 2, 2025)},
      {D(10, 10, 2024), 0, D(10, 10, 2024)},
  };
  for (const auto &c : casos)
    EXPECT_EQ(IncMonth(c.data, c.meses), c.esperada)
        << c.data.toString().toStdString() << " " << c.meses;
}

// Tokens are case-insensitive. "mm" is minutes right after an hour ("hh:mm" gives 14:07) and the
// month elsewhere, and "nn" is always minutes. dddd and mmmm are pt-BR full names, ddd and mmm are
// lower-case short ones, and zzz is three-digit milliseconds. Text in single or double quotes is
// copied as is.
TEST(Datas, FormatDateTimeFormatosDelphi) {
  const QDateTime momento(D(5, 3, 2024), QTime(14, 7, 9, 45)); // a Tuesday
  const struct {
    const char *formato;
    const char *texto;
  } casos[] = {
      {"dd/mm/yyyy", "05/03/2024"},
      {"hh:nn:ss", "14:07:09"},
      {"mm/yyyy", "03/2024"},
      {"dd/mm/yyyy hh:nn", "05/03/2024 14:07"},
      {"hh:mm", "14:07"},
      {"d/m/yy", "5/3/24"},
      {"DD/MM/YYYY", "05/03/2024"},
      {"dddd, d 'de' mmmm", "terça-feira, 5 de março"},
      {"ddd mmm", "ter mar"},
      {"hh:nn:ss.zzz", "14:07:09.045"},
      {"yyyymmdd\"T\"hhnn", "20240305T1407"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.formato), momento), QString::fromUtf8(c.texto))
        << c.formato;
  // A date alone formats as midnight.
  EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), D(5, 3, 2024)),
            QStringLiteral("05/03/2024 00:00"));
  // 10 March 2024 is a Sunday.
  EXPECT_EQ(FormatDateTime(QStringLiteral("dddd"), D(10, 3, 2024)), QStringLiteral("domingo"));
  // An invalid moment gives an empty string rather than an exception.
  EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime()), QString());
}

// ddddd is the short date and six or more d's the long one; t is hh:nn and tt is hh:nn:ss. c is
// the short date plus the long time, but the time is left out only at exactly midnight, so 5 ms
// keeps it; an empty format acts as c. An am/pm or a/p marker turns only the hour written just
// before it to the 12-hour clock and keeps its own letter case, so 00:15 gives 12:15 am and 12:00
// gives 12 pm.
TEST(Datas, FormatDateTimeDatasEHorasCompostasEDozeHoras) {
  const QDateTime tarde(D(5, 3, 2025), QTime(14, 30, 0)); // a Wednesday
  const QDateTime manha(D(5, 3, 2025), QTime(9, 5, 7));
  const QDateTime meiaNoite(D(5, 3, 2025), QTime(0, 15));
  const QDateTime meioDia(D(5, 3, 2025), QTime(12, 0));
  const struct {
    QDateTime momento;
    const char *formato;
    const char *texto;
  } casos[] = {
      {tarde, "ddddd", "05/03/2025"},
      {tarde, "dddddd", "quarta-feira, 5 de março de 2025"},
      {tarde, "ddddddd", "quarta-feira, 5 de março de 2025"},
      {tarde, "t", "14:30"},
      {tarde, "tt", "14:30:00"},
      {manha, "t", "09:05"},
      {tarde, "c", "05/03/2025 14:30:00"},
      {tarde, "", "05/03/2025 14:30:00"},
      {QDateTime(D(5, 3, 2025), QTime(0, 0)), "c", "05/03/2025"},
      {QDateTime(D(5, 3, 2025), QTime(0, 0)), "", "05/03/2025"},
      {QDateTime(D(5, 3, 2025), QTime(0, 0, 0, 5)), "c", "05/03/2025 00:00:00"},
      {tarde, "'Data:' c", "Data: 05/03/2025 14:30:00"},
      {tarde, "ddddd t", "05/03/2025 14:30"},
      {tarde, "hh:nn am/pm", "02:30 pm"},
      {tarde, "h:nn AM/PM", "2:30 PM"},
      {tarde, "h:nn Am/pM", "2:30 pM"},
      {tarde, "h:nn a/p", "2:30 p"},
      {manha, "h:nn a/p", "9:05 a"},
      {manha, "hh:mm:ss A/P", "09:05:07 A"},
      {meiaNoite, "h:nn am/pm", "12:15 am"},
      {meioDia, "h am/pm", "12 pm"},
      {tarde, "hh 'am/pm'", "14 am/pm"},  // quoted: not a marker
      {tarde, "hh h am/pm", "14 2 pm"},   // only the hour right before it
      {tarde, "am/pm hh", "pm 14"},       // a marker before the hour
      {tarde, "hh a", "14 a"},            // "a" alone is a letter
      {tarde, "dd/mm/yyyy hh:nn", "05/03/2025 14:30"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.formato), c.momento), QString::fromUtf8(c.texto))
        << c.formato << " " << c.momento.toString(Qt::ISODate).toStdString();
  // A null format behaves like an empty one.
  EXPECT_EQ(FormatDateTime(QString(), D(5, 3, 2025)), QStringLiteral("05/03/2025"));
  EXPECT_EQ(FormatDateTime(QStringLiteral("ddddd"), D(10, 3, 2024)), QStringLiteral("10/03/2024"));
  // An invalid moment with the default format is also empty.
  EXPECT_EQ(FormatDateTime(QString(), QDateTime()), QString());
}

// ---------------------------------------------------------------- times

TEST(Horas, MinutosESegundosEmTexto) {
  // Minutes give unpadded hours and two-digit minutes, with the sign before the whole: -5 becomes
  // -0:05. Seconds pad the hours to two digits: 3661 = 1 h 1 min 1 s becomes 01:01:01. Hours are
  // never capped.
  const struct {
    qint64 minutos;
    const char *texto;
  } minutos[] = {{125, "2:05"}, {90, "1:30"},     {0, "0:00"},   {59, "0:59"},
                 {-90, "-1:30"}, {6000, "100:00"}, {-5, "-0:05"}};
  for (const auto &c : minutos)
    EXPECT_EQ(ConverteMinutoEmHoraStr(c.minutos), QString::fromUtf8(c.texto)) << c.minutos;

  const struct {
    qint64 segundos;
    const char *texto;
  } segundos[] = {{0, "00:00:00"},     {3661, "01:01:01"},      {86399, "23:59:59"},
                  {360000, "100:00:00"}, {-60, "-00:01:00"}, {45, "00:00:45"}};
  for (const auto &c : segundos)
    EXPECT_EQ(ConverteSegundoEmHoraStr(c.segundos), QString::fromUtf8(c.texto)) << c.segundos;
}

// The number of h's is the minimum width of the hours (%hhhhh turns 1 into 00001). A unit the
// format leaves out folds into the next smaller one shown. For 5430 s with "%hh:%ss", that is 1 h
// and then 1830 s, giving "01:1830". Unknown %-text such as "%x" or a lone '%' is copied.
TEST(Horas, SegundosNoFormatoDado) {
  const struct {
    qint64 segundos;
    const char *formato;
    const char *texto;
  } casos[] = {
      {5400, "%hh:%mm:%ss", "01:30:00"},        {5400, "%hhhhh:%mm:%ss", "00001:30:00"},
      {90, "%hh:%mm:%ss", "00:01:30"},
      {0, "%hhhhh:%mm:%ss", "00000:00:00"},     {360000, "%hh:%mm:%ss", "100:00:00"},
      {360000000, "%hhhhh:%mm:%ss", "100000:00:00"}, {3661, "%hh:%mm", "01:01"},
      {-1800, "%hh:%mm:%ss", "-00:30:00"},      {5400, "%mm:%ss", "90:00"},
      {5430, "%hh:%ss", "01:1830"},             {59, "%ss", "59"},
      {5400, "%h h %mm min", "1 h 30 min"},     {61, "Total: %hh:%mm:%ss.", "Total: 00:01:01."},
      {61, "%x %hh%", "%x 00%"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(ConverteSegundoEmHoraStr(c.segundos, QString::fromUtf8(c.formato)), QString::fromUtf8(c.texto))
        << c.segundos << " " << c.formato;
}

// %mm alone gives the whole 125 minutes, and %hhhh pads the hours to four digits.
TEST(Horas, MinutosNaMascaraDada) {
  const struct {
    qint64 minutos;
    const char *mascara;
    const char *texto;
  } casos[] = {
      {125, "%hh:%mm", "02:05"},   {6000, "%hh:%mm", "100:00"},  {0, "%hh:%mm", "00:00"},
      {59, "%hh:%mm", "00:59"},    {-90, "%hh:%mm", "-01:30"},   {600000, "%hh:%mm", "10000:00"},
      {125, "%hhhh:%mm", "0002:05"}, {125, "%mm", "125"},        {125, "%h h %mm", "2 h 05"},
      // "%s" is no unit of minutes: it stands as typed.
      {125, "%hh:%mm:%ss", "02:05:%ss"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(ConverteMinutoEmHoraStr(c.minutos, QString::fromUtf8(c.mascara)), QString::fromUtf8(c.texto))
        << c.minutos << " " << c.mascara;
  // Without a mask, the unpadded text.
  EXPECT_EQ(ConverteMinutoEmHoraStr(125, QString()), QStringLiteral("2:05"));
}

// h:mm read back. The minutes must be exactly two digits from 00 to 59, the hours any count of
// digits, with an optional leading minus and blanks trimmed; anything else gives nullopt.
TEST(Horas, TextoDigitadoDeVolta) {
  const struct {
    const char *texto;
    std::optional<qint64> minutos;
  } casos[] = {
      {"1:30", 90},    {"2:05", 125},       {"02:05", 125},       {" 0:00 ", 0},
      {"-1:30", -90},  {"100:00", 6000},    {"", std::nullopt},   {"1:5", std::nullopt},
      {"1:60", std::nullopt}, {"abc", std::nullopt}, {"1:30:00", std::nullopt},
      {"90", std::nullopt},   {"1,30", std::nullopt},
  };
  for (const auto &c : casos)
    EXPECT_EQ(ConverteHoraStrEmMinuto(QString::fromUtf8(c.texto)), c.minutos) << c.texto;

  // Typed in an h:mm control: digits without the colon are hours and
  // minutes read from the right, never a count of minutes.
  const struct {
    const char *texto;
    std::optional<qint64> minutos;
  } digitados[] = {
      {"0130", 90},  {"130", 90},    {"45", 45},     {"5", 5},       {"0", 0},       {"1200", 720},
      {"12345", 7425}, {"-130", -90}, {" 0130 ", 90}, {"1:30", 90},   {"01:30", 90},  {"-1:30", -90},
      {"90", std::nullopt}, {"175", std::nullopt}, {"1:75", std::nullopt}, {"1,30", std::nullopt},
      {"1.30", std::nullopt}, {"1:3", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt},
      {"1 30", std::nullopt}, {"abc", std::nullopt},
  };
  // The last two digits are the minutes and the rest the hours. "12345" is 123 h 45 min = 7380 +
  // 45 = 7425. "90" and "175" are refused because 90 and 75 are not valid minutes.
  for (const auto &c : digitados)
    EXPECT_EQ(ConverteHoraDigitadaEmMinuto(QString::fromUtf8(c.texto)), c.minutos) << c.texto;

  // h:mm:ss needs all three parts, with the seconds at most 59.
  EXPECT_EQ(ConverteHoraStrEmSegundo(QStringLiteral("01:01:01")), 3661);
  EXPECT_EQ(ConverteHoraStrEmSegundo(QStringLiteral("100:00:00")), 360000);
  EXPECT_EQ(ConverteHoraStrEmSegundo(QStringLiteral("-00:01:00")), -60);
  EXPECT_EQ(ConverteHoraStrEmSegundo(QStringLiteral("1:00:60")), std::nullopt);
  EXPECT_EQ(ConverteHoraStrEmSegundo(QStringLiteral("1:30")), std::nullopt);

  // Round trip from text back to the same number, in steps of 7 minutes and then 997 seconds,
  // through negatives and past 100 hours.
  for (qint64 m = -200; m <= 7000; m += 7)
    EXPECT_EQ(ConverteHoraStrEmMinuto(ConverteMinutoEmHoraStr(m)), m);
  for (qint64 s = -4000; s <= 400000; s += 997)
    EXPECT_EQ(ConverteHoraStrEmSegundo(ConverteSegundoEmHoraStr(s)), s);
}

// ---------------------------------------------------------------- texts

TEST(Textos, PegarProximoTokenConsomeOTexto) {
  // Returns the text before the first separator and removes both from the variable. The empty
  // field between ";;" comes back empty, and the final token also eats its trailing separator.
  QString texto = QStringLiteral("a;;b c;");
  EXPECT_EQ(PegarProximoToken(texto, QStringLiteral(";")), QStringLiteral("a"));
  EXPECT_EQ(texto, QStringLiteral(";b c;"));
  EXPECT_EQ(PegarProximoToken(texto, QStringLiteral(";")), QString());
  EXPECT_EQ(PegarProximoToken(texto, QStringLiteral(";")), QStringLiteral("b c"));
  EXPECT_EQ(texto, QString());
  EXPECT_EQ(PegarProximoToken(texto, QStringLiteral(";")), QString());

  QString semSeparador = QStringLiteral("abc");
  // Without a separator the whole text is returned and the variable is emptied.
  EXPECT_EQ(PegarProximoToken(semSeparador, QStringLiteral(";")), QStringLiteral("abc"));
  EXPECT_TRUE(semSeparador.isEmpty());

  QString longo = QStringLiteral("x||y||z");
  // A separator of several characters is removed whole.
  EXPECT_EQ(PegarProximoToken(longo, QStringLiteral("||")), QStringLiteral("x"));
  EXPECT_EQ(longo, QStringLiteral("y||z"));
}

// Keeps what follows the last '\' or '/', then drops only the last extension. A dot in a folder
// name does not count, and a text with no separator is kept whole.
TEST(Textos, ExtrairPartNomeETemDados) {
  const struct {
    const char *Texto, *Nome;
  } nomes[] = {
      {"RelnKivRRTeste", "RelnKivRRTeste"},
      {"C:\\Relatorio\\nKivRRX.nrw", "nKivRRX"},
      {"/srv/rel/nKivRRX.nrw", "nKivRRX"},
      {"/srv/rel.v2/nKivRRX", "nKivRRX"},
      {"C:\\rel/misto\\nKivRRX.a.nrw", "nKivRRX.a"},
      {"", ""},
  };
  for (const auto &c : nomes)
    EXPECT_EQ(ExtrairPartNome(QString::fromUtf8(c.Texto)), QString::fromUtf8(c.Nome)) << c.Texto;

  // Empty data gives an empty string; otherwise the result is prefix + data + suffix, and a single
  // blank counts as data.
  EXPECT_EQ(TemDados(QStringLiteral("Erro: "), QString(), QStringLiteral("\r\n")), QString());
  EXPECT_EQ(TemDados(QStringLiteral("Erro: "), QStringLiteral("x"), QStringLiteral("\r\n")), QStringLiteral("Erro: x\r\n"));
  EXPECT_EQ(TemDados(QString(), QStringLiteral(" "), QString()), QStringLiteral(" "));
}

// Each '\' level is trimmed, has a leading number that is followed by a blank removed, and is
// dropped if it ends up empty.
TEST(Textos, LimparCategoriaTiraONumeroDeOrdemDeCadaNivel) {
  const struct {
    const char *Categoria, *Limpa;
  } casos[] = {
      {"20 Movimentos\\50 Custos e Produtividade\\Tempo Uso", "Movimentos\\Custos e Produtividade\\Tempo Uso"},
      {"01 Cadastros", "Cadastros"},
      // Only a leading number followed by a blank is an order.
      {"Tempo 20 Uso\\2020", "Tempo 20 Uso\\2020"},
      {"  10   Espaços  \\\\ \\30 Fim", "Espaços\\Fim"},
      {"", ""},
  };
  for (const auto &c : casos)
    EXPECT_EQ(LimparCategoria(QString::fromUtf8(c.Categoria)), QString::fromUtf8(c.Limpa)) << c.Categoria;
}

TEST(Textos, LimparNullPorTipo) {
  // Typed variants built without a value, next to the untyped QVariant() cases below.
  const QVariant nuloTexto(QMetaType::fromType<QString>());
  const QVariant nuloInteiro(QMetaType::fromType<int>());
  const struct {
    QVariant valor;
    QMetaType tipo;
    QVariant esperado;
  } casos[] = {
      {QVariant(), QMetaType::fromType<QString>(), QVariant(QStringLiteral(""))},
      {nuloTexto, QMetaType::fromType<QString>(), QVariant(QStringLiteral(""))},
      {nuloInteiro, QMetaType::fromType<int>(), QVariant(0)},
      {QVariant(), QMetaType::fromType<double>(), QVariant(0.0)},
      {QVariant(), QMetaType::fromType<qlonglong>(), QVariant(qlonglong(0))},
      {QVariant(), QMetaType::fromType<bool>(), QVariant(false)},
      {QVariant(5), QMetaType::fromType<int>(), QVariant(5)},
      {QVariant(QStringLiteral("x")), QMetaType::fromType<QString>(), QVariant(QStringLiteral("x"))},
  };
  for (const auto &c : casos) {
    // The result must be non-null and carry exactly the expected type, not just compare equal.
    const QVariant r = LimparNull(c.valor, c.tipo);
    EXPECT_FALSE(r.isNull()) << c.tipo.name();
    EXPECT_EQ(r.metaType(), c.esperado.metaType()) << c.tipo.name();
    EXPECT_EQ(r, c.esperado) << c.tipo.name();
  }
  // A TnBCD type gets a zero TnBCD. With no type given, the result reads back as an empty string.
  const QVariant bcd = LimparNull(QVariant(), QMetaType::fromType<TnBCD>());
  ASSERT_EQ(bcd.metaType(), QMetaType::fromType<TnBCD>());
  EXPECT_TRUE(bcd.value<TnBCD>().IsZero());
  EXPECT_EQ(LimparNull(QVariant()).toString(), QString());
}

} // namespace

// A value shown in a message: control and invisible format characters as
// escapes, a long value cut with its length named, nothing else touched.
TEST(ValorEmMensagem, EscapadoECortado) {
  struct Caso {
    QString valor;
    int limite;
    QString esperado;
  };
  const Caso casos[] = {
      {QStringLiteral("Padaria São João"), 80, QStringLiteral("Padaria São João")},
      {QStringLiteral("C:\\Dados\\kiv.db"), 80, QStringLiteral("C:\\Dados\\kiv.db")},
      {QStringLiteral("\x1b[31mx\ny\tz\r"), 80, QStringLiteral("\\x1b[31mx\\ny\\tz\\r")},
      {QStringLiteral("a") + QChar(0x202E) + QChar(0x7F) + QChar(0x2028) + QStringLiteral("b"), 80,
       QStringLiteral("a\\u202e\\x7f\\u2028b")},
      {QString(100000, QLatin1Char('x')), 5, QStringLiteral("xxxxx… (100000 caracteres)")},
      {QStringLiteral("\n\n\n\n\n\n"), 3, QStringLiteral("\\n\\n\\n… (6 caracteres)")},
      // A pair that would be split is left whole out of the cut part.
      {QStringLiteral("ab") + QString::fromUtf8("😀") + QStringLiteral("cd"), 3, QStringLiteral("ab… (6 caracteres)")},
  };
  for (const Caso &c : casos)
    EXPECT_EQ(nExibirValor(c.valor, c.limite), c.esperado) << c.esperado.toStdString();
  // nEscaparControles does not cut: 300 plain characters stay 300.
  EXPECT_EQ(nEscaparControles(QString(300, QLatin1Char('y'))).size(), 300);
}

} // namespace test_funcoes
