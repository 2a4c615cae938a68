// Values of the spreadsheet engine, their conversions, addresses, date
// serials and displayed texts (nPlanilha_U.h).
#include "nPlanilha_U.h"

#include "nFuncoes_U.h"
#include <QDateTime>
#include <QLocale>
#include <cmath>

// Display text of an error code; any code without its own case, nepValor included, shows #VALOR!.
QString nTextoErroPlanilha(int codigo) {
  switch (codigo) {
  case nepNulo:
    return QStringLiteral("#NULO!");
  case nepDivZero:
    return QStringLiteral("#DIV/0!");
  case nepRef:
    return QStringLiteral("#REF!");
  case nepNome:
    return QStringLiteral("#NOME?");
  case nepNum:
    return QStringLiteral("#NÚM!");
  case nepND:
    return QStringLiteral("#N/D");
  default:
    return QStringLiteral("#VALOR!");
  }
}

TnValorPlanilha TnValorPlanilha::DeLogico(bool valor) {
  TnValorPlanilha v;
  v.FTipo = tvLogico;
  // The truth value is kept in FNumero as 1 or 0, which is what operator== compares.
  v.FNumero = valor ? 1 : 0;
  return v;
}

TnValorPlanilha TnValorPlanilha::DeErro(int codigo) {
  TnValorPlanilha v;
  v.FTipo = tvErro;
  // A value built here never carries an unknown code: anything outside nepNulo..nepND falls back
  // to nepValor.
  v.FNumero = codigo >= nepNulo && codigo <= nepND ? codigo : nepValor;
  return v;
}

namespace {

// A text read as a number: the formula form first ("1.5", "1E3"), then the
// pt-BR form ("1,5", "1.234,5").
bool LerNumero(const QString &texto, double &n) {
  // The character filter runs before any locale parsing, so words such as "inf" or "nan" and "0x"
  // forms are refused outright. Overflow such as "1E999" is refused by the parse or by the
  // isfinite test.
  const QString t = texto.trimmed();
  if (t.isEmpty())
    return false;
  for (QChar c : t) // no names of infinities or NaN, no hexadecimal
    if (!(c.isDigit() || c == u'.' || c == u',' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
      return false;
  bool ok = false;
  n = QLocale::c().toDouble(t, &ok);
  if (!ok) {
    static const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    n = ptBR.toDouble(t, &ok);
  }
  return ok && std::isfinite(n);
}

} // namespace

// Empty counts as 0 and a logical as 1 or 0. An error passes through unchanged, and text is read
// by LerNumero or becomes #VALOR!.
TnValorPlanilha TnValorPlanilha::ParaNumero() const {
  switch (FTipo) {
  case tvVazio:
    return 0.0;
  case tvNumero:
  case tvErro:
    return *this;
  case tvLogico:
    return FNumero;
  case tvTexto: {
    double n = 0;
    if (LerNumero(FTexto, n))
      return n;
    return DeErro(nepValor);
  }
  }
  return DeErro(nepValor);
}

// Numbers and logicals become their displayed text, so true becomes "VERDADEIRO"; empty becomes an
// empty text.
TnValorPlanilha TnValorPlanilha::ParaTexto() const {
  switch (FTipo) {
  case tvVazio:
    return QString();
  case tvTexto:
  case tvErro:
    return *this;
  default:
    return TextoExibido();
  }
}

// Text never converts to a logical, not even "VERDADEIRO"; any nonzero number is true.
TnValorPlanilha TnValorPlanilha::ParaLogico() const {
  switch (FTipo) {
  case tvVazio:
    return DeLogico(false);
  case tvNumero:
    return DeLogico(FNumero != 0);
  case tvLogico:
  case tvErro:
    return *this;
  case tvTexto:
    return DeErro(nepValor);
  }
  return DeErro(nepValor);
}

namespace {
// Text is quoted and cut to 40 characters for the message. An error value's message is its own
// code text, such as "#DIV/0!", without the "não é" suffix, and the exception carries the
// conversion's error code.
[[noreturn]] void FalharConversao(const TnValorPlanilha &original, const TnValorPlanilha &r, const char *tipo) {
  const QString texto = original.Tipo() == TnValorPlanilha::tvTexto
                            ? QStringLiteral("\"%1\"").arg(original.TextoBruto().left(40))
                            : original.TextoExibido();
  throw EnErroPlanilha(r.CodigoErro(), original.EhErro()
                                           ? texto
                                           : QStringLiteral("%1 não é %2").arg(texto, QString::fromUtf8(tipo)));
}
} // namespace

// Unlike ParaNumero, a value that cannot be a number throws EnErroPlanilha instead of returning an
// error value.
double TnValorPlanilha::AsNumero() const {
  const TnValorPlanilha r = ParaNumero();
  if (r.EhErro())
    FalharConversao(*this, r, "um número");
  return r.FNumero;
}

QString TnValorPlanilha::AsTexto() const {
  const TnValorPlanilha r = ParaTexto();
  if (r.EhErro())
    FalharConversao(*this, r, "um texto");
  return r.FTexto;
}

bool TnValorPlanilha::AsLogico() const {
  const TnValorPlanilha r = ParaLogico();
  if (r.EhErro())
    FalharConversao(*this, r, "um valor lógico");
  return r.FNumero != 0;
}

QString TnValorPlanilha::TextoExibido() const {
  switch (FTipo) {
  case tvVazio:
    return QString();
  case tvNumero:
    return FloatToStr(FNumero);
  case tvTexto:
    return FTexto;
  case tvLogico:
    return FNumero != 0 ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
  case tvErro:
    return nTextoErroPlanilha(int(FNumero));
  }
  return QString();
}

bool TnValorPlanilha::operator==(const TnValorPlanilha &o) const {
  // Exact match of kind, number and text, letter case included; formula comparisons use
  // nCompararValoresPlanilha instead.
  return FTipo == o.FTipo && FNumero == o.FNumero && FTexto == o.FTexto;
}

int nCompararValoresPlanilha(const TnValorPlanilha &a, const TnValorPlanilha &b) {
  auto vazioComo = [](const TnValorPlanilha &outro) {
    switch (outro.Tipo()) {
    case TnValorPlanilha::tvTexto:
      return TnValorPlanilha(QString());
    case TnValorPlanilha::tvLogico:
      return TnValorPlanilha::DeLogico(false);
    default:
      return TnValorPlanilha(0.0);
    }
  };
  // An empty side takes the other side's kind: against text it compares as "", against a logical
  // as false, and otherwise as 0. Two empties compare equal, as 0 and 0.
  const TnValorPlanilha x = a.EhVazio() ? vazioComo(b) : a;
  const TnValorPlanilha y = b.EhVazio() ? vazioComo(a) : b;
  auto ordem = [](TnValorPlanilha::TnTipo t) {
    return t == TnValorPlanilha::tvNumero ? 0 : t == TnValorPlanilha::tvTexto ? 1 : 2;
  };
  // Values of different kinds order numbers before texts, so 5 sorts below "1" whatever the
  // digits.
  if (x.Tipo() != y.Tipo())
    return ordem(x.Tipo()) - ordem(y.Tipo());
  if (x.Tipo() == TnValorPlanilha::tvTexto)
    return x.TextoBruto().compare(y.TextoBruto(), Qt::CaseInsensitive);
  const double p = x.Tipo() == TnValorPlanilha::tvNumero ? x.Numero() : double(x.Logico());
  const double q = y.Tipo() == TnValorPlanilha::tvNumero ? y.Numero() : double(y.Logico());
  return p < q ? -1 : p > q ? 1 : 0;
}

// ---------------------------------------------------------------- dates

namespace {
// Serial day 0, so 31/12/1899 is serial 1 and 01/01/1900 is serial 2.
const QDate KBase(1899, 12, 30);
constexpr qint64 KMsDia = 86400000;
} // namespace

double nSerialDeDataHora(const QDateTime &valor) {
  if (!valor.isValid())
    return 0;
  const qint64 dias = KBase.daysTo(valor.date());
  // Whole days since the base plus the time as a fraction of a day: 01/01/1900 12:00 gives 2 + 0.5
  // = 2.5.
  return double(dias) + double(valor.time().msecsSinceStartOfDay()) / double(KMsDia);
}

QDateTime nDataHoraDeSerial(double serial) {
  // 2958466 days reach 31/12/9999; -693593 reach 01/01/0001.
  if (!std::isfinite(serial) || serial < -693593 || serial >= 2958466)
    return QDateTime();
  double dias = std::floor(serial);
  // Rounding can reach a full day: a fraction of 0.9999999999 rounds to 86400000 ms, which is
  // carried into the next date.
  qint64 ms = qint64(std::llround((serial - dias) * double(KMsDia)));
  if (ms >= KMsDia) {
    dias += 1;
    ms -= KMsDia;
  }
  const QDate data = KBase.addDays(qint64(dias));
  return QDateTime(data, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

// ---------------------------------------------------------------- addresses

QString nLetrasColunaPlanilha(int coluna) {
  // Bijective base 26: for 27, r is 0 ("A") and 1 is left over, which gives another "A", so the
  // result is "AA". A column of 0 or less gives an empty text.
  QString s;
  while (coluna > 0) {
    const int r = (coluna - 1) % 26;
    s.prepend(QChar(u'A' + r));
    coluna = (coluna - 1) / 26;
  }
  return s;
}

int nColunaDeLetrasPlanilha(const QString &letras) {
  // Case-insensitive, with at most three letters; 0 means not a column, also for letters beyond
  // nMaxColunasPlanilha. "AB" gives 1*26+2 = 28.
  if (letras.isEmpty() || letras.size() > 3)
    return 0;
  int c = 0;
  for (QChar ch : letras) {
    const char16_t u = ch.toUpper().unicode();
    if (u < u'A' || u > u'Z')
      return 0;
    c = c * 26 + (u - u'A' + 1);
  }
  return c <= nMaxColunasPlanilha ? c : 0;
}

QString nEnderecoPlanilha(int linha, int coluna) { return nLetrasColunaPlanilha(coluna) + QString::number(linha); }

bool nLerEnderecoPlanilha(const QString &endereco, int &linha, int &coluna) {
  int i = 0;
  // Scans at most four ASCII letters. A fourth letter is taken so that nColunaDeLetrasPlanilha
  // rejects the address, and a non-ASCII letter stops the scan and then fails as a digit.
  while (i < endereco.size() && i < 4 && endereco[i].isLetter() && endereco[i].unicode() < 128)
    ++i;
  const int c = nColunaDeLetrasPlanilha(endereco.left(i));
  if (c == 0)
    return false;
  const QStringView digitos = QStringView(endereco).mid(i);
  // The row has 1 to 7 digits and no leading zero, so "A0" and "A01" are rejected. The outputs are
  // written only on success.
  if (digitos.isEmpty() || digitos.size() > 7 || digitos[0] == u'0')
    return false;
  int l = 0;
  for (QChar ch : digitos) {
    if (ch < u'0' || ch > u'9')
      return false;
    l = l * 10 + (ch.unicode() - u'0');
  }
  if (l > nMaxLinhasPlanilha)
    return false;
  linha = l;
  coluna = c;
  return true;
}

// ---------------------------------------------------------------- formats

bool nFormatoDataHoraPlanilha(const QString &formato) {
  // A format counts as date/time unless it has a "0" or "#" outside quotes. "dd/mm/yyyy" counts,
  // "#,##0.00" does not, and a 0 inside single or double quotes is ignored.
  QChar aspas;
  for (QChar c : formato) {
    if (!aspas.isNull()) {
      if (c == aspas)
        aspas = QChar();
    } else if (c == u'"' || c == u'\'') {
      aspas = c;
    } else if (c == u'0' || c == u'#') {
      return false;
    }
  }
  return true;
}

QString nTextoFormatadoPlanilha(const TnValorPlanilha &valor, const QString &formato) {
  // Only numbers are formatted; texts, logicals, errors and empty values, or an empty format, show
  // TextoExibido.
  if (formato.isEmpty() || valor.Tipo() != TnValorPlanilha::tvNumero)
    return valor.TextoExibido();
  if (nFormatoDataHoraPlanilha(formato)) {
    const QDateTime dt = nDataHoraDeSerial(valor.Numero());
    // A serial outside the range of nDataHoraDeSerial shows #NÚM! instead of a date.
    return dt.isValid() ? FormatDateTime(formato, dt) : nTextoErroPlanilha(nepNum);
  }
  return FormatFloat(formato, valor.Numero());
}
