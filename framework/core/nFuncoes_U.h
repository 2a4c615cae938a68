#pragma once
#include <QElapsedTimer>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <optional>

class QDate;
class QDateTime;
class TnBCD;

// Shared functions of the framework: stopwatch, rounding, dates and the
// pt-BR texts of numbers, dates and times. Every text produced here uses the
// Brazilian conventions ("1.234,56", "dd/mm/yyyy") whatever the system locale.

// ---------------------------------------------------------------- program

// The program's title (given to the program runner), for dialog titles;
// empty until the program starts.
QString nTituloProjeto();
void nDefinirTituloProjeto(const QString &titulo);

// ---------------------------------------------------------------- stopwatch

// A stopwatch of a run. Measures on a monotonic timer, so fixing the clock
// (nClock_U.h) does not change an elapsed time.
class TnCronometro {
public:
  void Iniciar() { FTimer.start(); }
  bool Iniciado() const { return FTimer.isValid(); }
  qint64 Milissegundos() const { return FTimer.isValid() ? FTimer.elapsed() : 0; }

private:
  QElapsedTimer FTimer;
};

// Starts (or restarts) the stopwatch.
void TempoInicio(TnCronometro &cronometro);
// Elapsed time since TempoInicio as "hh:mm:ss.zzz" ("00:00:01.234"); hours
// have at least two digits and are never cut ("100:00:00.000"). A stopwatch
// that was never started gives "00:00:00.000".
QString TempoFinal(const TnCronometro &cronometro);
// The same text for a number of milliseconds.
QString TempoDecorridoStr(qint64 milissegundos);

// ---------------------------------------------------------------- numbers

// The value with `casas` decimal places (0 to 10), half away from zero, read
// as the value's shortest decimal text (2.675 gives 2.68, -0.5 gives -1).
double RoundValor(double valor, int casas);
TnBCD RoundValor(const TnBCD &valor, int casas);

// dividendo / divisor; 0 when the divisor is 0.
double Dividir(double dividendo, double divisor);

// Formats a number by a Delphi-style mask, with pt-BR separators:
//   "0"  a digit, always shown (leading and trailing zeros);
//   "#"  a digit, shown only when significant;
//   "."  the decimal point (shown as ","; only the first one counts);
//   ","  anywhere in the mask: thousands grouped with ".";
//   "'x'" or "\"x\"" literal text; any other character is literal too;
//   ";"  separates the sections positive;negative;zero. A negative value
//        formatted by its own section gets no "-"; an empty section falls
//        back to the first one.
//   "E+" "E-" "e+" "e-"  the scientific form: the mantissa has as many
//        integer digits as the placeholders before the point, the "0"s
//        right after give the exponent's least number of digits; "E+"
//        always writes the exponent's sign, "E-" only a "-". The letter is
//        written as given; what follows the exponent is text; thousands
//        are not grouped. ("0.0E+00", 1500) "1,5E+03"; ("0.00e-0",
//        0.00123) "1,23e-3"; ("00.0E+0", 1500) "15,0E+2".
// The value is rounded half away from zero to the mask's decimal places; a
// result that rounds to zero carries no "-" (in the scientific form only an
// exact zero is zero: "0,0E+00"). An empty mask gives FloatToStr's text.
// Examples: ("#,##0.00", 1234.5) "1.234,50"; ("0000", 12) "0012";
// ("#0.0000", 1.5) "1,5000"; ("#,##0", -1234567) "-1.234.567".
QString FormatFloat(const QString &mascara, double valor);
QString FormatFloat(const QString &mascara, const TnBCD &valor);

// A number typed in the user's format as an exact decimal: an optional
// sign, digits with or without "." grouping thousands (groups of three),
// and an optional "," with the decimal places ("1.234,56" 1234,56; "-10"
// -10; "0,5"); blanks around are ignored. Anything else ("abc", "1,2,3",
// "12.34", "1.234.5", "", "1e3") raises EnErro naming the text.
TnBCD nStrToFloat(const QString &texto);

// General text of a number: up to 15 significant digits, decimal comma, no
// thousands separator, no trailing zeros ("1,5", "-0,25", "100"). Values
// from 1e15 on, or below 1e-5, are written as "1,5E20" / "1E-6".
QString FloatToStr(double valor);

// ---------------------------------------------------------------- dates

// Calendar months from the month of `inicio` to the month of `fim`, both
// counted (15/01/2024 to 10/03/2024 gives 3; the same month gives 1). A
// `fim` before `inicio`, or an invalid date, gives 0.
int MonthsBetween(const QDate &inicio, const QDate &fim);

// A date as the user types it: "dd/mm/aaaa" (day and month may have one
// digit: "1/3/2025") or eight digits "ddmmaaaa" ("01032025"); blanks around
// are ignored. Anything else, or a day the month lacks ("31/02/2025"), gives
// an invalid date. Every date typed in a register, a process parameter or a
// dialog is read here.
QDate nLerData(const QString &texto);

// The date `meses` months later (earlier when negative); a day that the
// target month lacks becomes its last day (31/01/2024 + 1 = 29/02/2024).
QDate IncMonth(const QDate &data, int meses = 1);

// Formats a date/time by a Delphi-style format (letters in any case):
//   d dd ddd dddd   day, two-digit day, "seg", "segunda-feira";
//   m mm mmm mmmm   month, two-digit month, "jan", "janeiro";
//                   m/mm right after an hour (h/hh) means minutes;
//   yy yyyy         two- and four-digit year;
//   h hh            hour (0-23); n nn minutes; s ss seconds; z zzz ms;
//   ddddd dddddd    short date "dd/mm/yyyy", long date
//                   "dddd, d 'de' mmmm 'de' yyyy" (more d's: the long date);
//   t tt            short time "hh:nn", long time "hh:nn:ss";
//   c               short date, a blank and the long time; the time is left
//                   out at exactly midnight;
//   am/pm a/p       the marker, written in the case given ("am"/"pm",
//                   "AM"/"PM", "a"/"p"); an h or hh that it follows (before
//                   any other h or "a") is on the 12-hour clock (0h is 12);
//   "/" and ":"     date and time separators ("/" and ":");
//   "x" / 'x'       literal text; any other character is literal.
// "dd/mm/yyyy hh:nn" gives "05/03/2024 14:07"; an empty format is "c". An
// invalid value gives "".
QString FormatDateTime(const QString &formato, const QDateTime &valor);
QString FormatDateTime(const QString &formato, const QDate &valor);

// ---------------------------------------------------------------- times

// Minutes as "h:mm": 125 "2:05", 90 "1:30", -90 "-1:30", 6000 "100:00".
QString ConverteMinutoEmHoraStr(qint64 minutos);
// Minutes in a mask of "%h" and "%m" runs among literal characters, each
// run's length the least number of digits, hours never cut: "%hh:%mm" 125
// "02:05", 6000 "100:00", 0 "00:00"; "%mm" 125 "125". A negative value takes
// "-" in front. An empty mask is the text above.
QString ConverteMinutoEmHoraStr(qint64 minutos, const QString &mascara);
// Seconds as "HH:MM:SS", hours with at least two digits and never cut:
// 3661 "01:01:01", 360000 "100:00:00", -60 "-00:01:00".
QString ConverteSegundoEmHoraStr(qint64 segundos);
// Seconds in a format of "%h", "%m" and "%s" runs (each run's length the
// least number of digits, hours never cut) among literal characters:
// "%hh:%mm:%ss" 5400 "01:30:00", "%hhhhh:%mm:%ss" 5400 "00001:30:00",
// "%hh:%mm" 360000 "100:00". A negative value takes "-" in front. A unit
// the format leaves out is carried by the next smaller one it has ("%mm:%ss"
// 5400 "90:00"); any other character stands as it is.
QString ConverteSegundoEmHoraStr(qint64 segundos, const QString &formato);
// Typed "h:mm" back to minutes: "1:30" 90, "02:05" 125, "-1:30" -90.
// Hours are one or more digits, minutes exactly two (00-59); blanks around
// are ignored. Anything else (empty, "1:5", "1:60", "abc") gives nullopt.
std::optional<qint64> ConverteHoraStrEmMinuto(const QString &texto);
// What the user types in an "h:mm" control, in minutes: "h:mm" as above, or
// digits alone read as h:mm from the right (the last two are the minutes):
// "0130" and "130" 90, "45" 45, "5" 5, "1200" 720; a leading "-" for a
// negative time. Minutes past 59 ("90", "175") and anything else give nullopt.
std::optional<qint64> ConverteHoraDigitadaEmMinuto(const QString &texto);
// Typed "h:mm:ss" back to seconds ("01:01:01" 3661), with the same rules for
// minutes and seconds; anything else gives nullopt.
std::optional<qint64> ConverteHoraStrEmSegundo(const QString &texto);

// ---------------------------------------------------------------- texts

// Takes the first token of `texto` up to `separador`, removes it and the
// separator from `texto` and returns it (not trimmed). Without a separator in
// the text the whole text is returned and `texto` becomes empty.
// "a;b;c" gives "a" and leaves "b;c".
QString PegarProximoToken(QString &texto, const QString &separador = QStringLiteral(";"));

// The last part of a path after any "/" or "\", without its extension (what
// follows its last "."): "C:\Relatorio\nKivRRX.nrw" and "/srv/rel/nKivRRX.nrw"
// give "nKivRRX"; a name without either ("RelnKivRRTeste") stays as it is.
QString ExtrairPartNome(const QString &texto);

// A menu path as the user reads it: each level without its leading order
// number and the blank after it, blank levels left out.
// "20 Movimentos\50 Custos e Produtividade\Tempo Uso" gives
// "Movimentos\Custos e Produtividade\Tempo Uso".
QString LimparCategoria(const QString &categoria);

// `prefixo` + `texto` + `separador` when the text is not empty, otherwise "":
// TemDados("Mes: 01/2020 - ", "x", "") is "Mes: 01/2020 - x".
QString TemDados(const QString &prefixo, const QString &texto, const QString &separador);

// A Null or invalid value becomes the empty value of `tipo`: "" for a text,
// 0 for a number (int, long, double, TnBCD), false for a boolean. Any other
// value is returned as it is.
QVariant LimparNull(const QVariant &valor, QMetaType tipo = QMetaType::fromType<QString>());
