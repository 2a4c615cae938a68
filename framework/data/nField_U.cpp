/*
 * TnField keeps a column's upper-cased name, its type, size and scale, and an optional definition
 * it creates when first asked. Its value lives in the dataset at FIndice. SetValue converts the
 * value, writes it, validates it, rolls back on failure and only then notifies; the As* readers
 * convert what is stored. Display and edit text come from the definition's value list, then the
 * TipoDado, then the display format, then a default text, and SetText parses pt-BR input back
 * through the same order.
 */
#include "nField_U.h"
#include "nConferirCampo_U.h"
#include "nConverterValor_U.h"
#include "nFormat_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFuncoes_U.h"
#include "nMensagens_U.h"
#include <QRegularExpression>

TnField::TnField(TnDataSet *dataSet, const QString &nome, TnTipoCampo tipo, int tamanho,
                 int escala)
    : FDataSet(dataSet), FNome(nome.toUpper()), FTipo(tipo), FTamanho(tamanho), FEscala(escala) {}

TnField::~TnField() = default;

// The definition is created lazily and its owner is set to this field, so expression changes reach
// the dataset. Copying a dictionary entry over it later keeps this owner.
TnFieldDefinicao &TnField::Definicao() {
  if (!FDefinicao) {
    FDefinicao = std::make_unique<TnFieldDefinicao>();
    FDefinicao->FDono.Campo = this;
  }
  return *FDefinicao;
}

// The width comes from the explicit width first, then the definition's Tamanho, then the type; a
// String of size 0 gets 20.
int TnField::DisplayWidth() const {
  if (FDisplayWidth > 0)
    return FDisplayWidth;
  if (FDefinicao && FDefinicao->Tamanho > 0)
    return FDefinicao->Tamanho;
  switch (FTipo) {
  case TnTipoCampo::String:
    return FTamanho > 0 ? FTamanho : 20;
  case TnTipoCampo::SmallInt:
    return 6;
  case TnTipoCampo::Integer:
    return 11;
  case TnTipoCampo::LargeInt:
    return 20;
  case TnTipoCampo::Date:
    return 10;
  case TnTipoCampo::SQLTimeStamp:
  case TnTipoCampo::DateTime:
    return 19;
  default:
    return 15;
  }
}

// A field with no dataset reads as an invalid QVariant, which IsNull treats as null.
QVariant TnField::Value() const { return FDataSet ? FDataSet->ValorCampo(FIndice) : QVariant(); }

QVariant TnField::OldValue() const {
  return FDataSet ? FDataSet->ValorAntigoCampo(FIndice) : QVariant();
}

void TnField::SetValue(const QVariant &v) {
  if (!FDataSet)
    return;
  QVariant novo = Converter(v);
  if (FUpperCase && novo.metaType().id() == QMetaType::QString)
    novo = novo.toString().toUpper();
  QVariant antigo = Value();
  // An unchanged value returns before anything is written, so no notification or handler runs.
  if (MesmoValor(antigo, novo))
    return;
  FDataSet->AtribuirValorCampo(FIndice, novo);
  try {
    if (OnValidate)
      OnValidate(this);
    // The length check runs only for String fields and only when Atualizar() is true.
    if (FTipo == TnTipoCampo::String && Atualizar() && !TextoCabe(novo.toString(), FTamanho))
      throw EnField(this, nMsg(QStringLiteral("nSTextoLongo")), {DisplayLabel(), FTamanho});
  } catch (...) {
    // A refusal from OnValidate or from the length check puts the old value back before
    // rethrowing. Errors thrown from OnChange or afterwards leave the new value in place.
    FDataSet->AtribuirValorCampo(FIndice, antigo);
    throw;
  }
  FDataSet->CampoAlterado(this);
  if (OnChange)
    OnChange(this);
  FDataSet->DepoisAlterarCampo(this);
}

bool TnField::IsNull() const {
  QVariant v = Value();
  return !v.isValid() || v.isNull();
}

bool TnField::TextoCabe(const QString &texto, int tamanho) {
  // A size of 0 or less means no limit. Low surrogates are subtracted so that each code point
  // counts once: text with one emoji is 6 UTF-16 units but 5 code points, so it fits a size of 5.
  if (tamanho <= 0 || texto.size() <= tamanho)
    return true;
  qsizetype pontos = texto.size();
  for (QChar c : texto)
    if (c.isLowSurrogate())
      --pontos;
  return pontos <= tamanho;
}

bool TnField::MesmoValor(const QVariant &a, const QVariant &b) {
  // Invalid and null count as equal to each other and differ from any other value.
  bool na = !a.isValid() || a.isNull(), nb = !b.isValid() || b.isNull();
  if (na || nb)
    return na == nb;
  // The kinds rows hold most, compared where they are.
  if (const QMetaType tipo = a.metaType(); tipo == b.metaType()) {
    switch (tipo.id()) {
    case QMetaType::LongLong:
      return *static_cast<const qlonglong *>(a.constData()) == *static_cast<const qlonglong *>(b.constData());
    case QMetaType::QString:
      return *static_cast<const QString *>(a.constData()) == *static_cast<const QString *>(b.constData());
    case QMetaType::QDate:
      return *static_cast<const QDate *>(a.constData()) == *static_cast<const QDate *>(b.constData());
    default:
      break;
    }
  }
  const QMetaType bcd = QMetaType::fromType<TnBCD>();
  if (a.metaType() == bcd || b.metaType() == bcd)
    return TnBCD::DeVariant(a) == TnBCD::DeVariant(b);
  // Values of different types compare as integers when either one is LongLong and both convert to
  // qint64, so LongLong 5 equals "5"; otherwise they compare as text.
  if (a.metaType() != b.metaType()) {
    if (a.canConvert<qint64>() && b.canConvert<qint64>() &&
        (a.metaType().id() == QMetaType::LongLong || b.metaType().id() == QMetaType::LongLong))
      return a.toLongLong() == b.toLongLong();
    return a.toString() == b.toString();
  }
  return a == b;
}

namespace {
} // namespace

QVariant TnField::ConverterPara(TnTipoCampo tipo, const QVariant &v, int escala) {
  return nConverterValor(tipo, v, escala);
}

QVariant TnField::Converter(const QVariant &v) const { return ConverterPara(FTipo, v, FEscala); }

QString TnField::AsString() const { return nTextoDoValor(FTipo, Value()); }

qint64 TnField::AsLargeInt() const {
  QVariant v = Value();
  if (nValorNulo(v))
    return 0;
  // A TnBCD value is read through Truncado() instead of the LargeInt conversion.
  if (v.metaType() == QMetaType::fromType<TnBCD>())
    return v.value<TnBCD>().Truncado();
  return ConverterPara(TnTipoCampo::LargeInt, v, 0).toLongLong();
}

double TnField::AsFloat() const {
  QVariant v = Value();
  if (nValorNulo(v))
    return 0;
  return ConverterPara(TnTipoCampo::Float, v, 0).toDouble();
}

TnBCD TnField::AsBCD() const {
  QVariant v = Value();
  // A null value gives zero, with the field's scale only when the field is FMTBCD.
  if (nValorNulo(v))
    return TnBCD(0, FTipo == TnTipoCampo::FMTBCD ? FEscala : 0);
  return TnBCD::DeVariant(v, FTipo == TnTipoCampo::FMTBCD ? FEscala : -1);
}

QDate TnField::AsDate() const {
  QVariant v = Value();
  if (nValorNulo(v))
    return {};
  return ConverterPara(TnTipoCampo::Date, v, 0).toDate();
}

QDateTime TnField::AsDateTime() const {
  QVariant v = Value();
  if (nValorNulo(v))
    return {};
  return ConverterPara(TnTipoCampo::DateTime, v, 0).toDateTime();
}

bool TnField::AsBoolean() const {
  QVariant v = Value();
  if (nValorNulo(v))
    return false;
  // Only "1", or "S" or "true" in any case, is true; any other string, including "0" or "N", is
  // false.
  if (v.metaType().id() == QMetaType::QString)
    return v.toString() == QLatin1String("1") || v.toString().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0 ||
           v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
  return v.toBool();
}

// ---------------------------------------------------------------- texts

QString TnField::TextoPadrao(TnTipoCampo tipo, const QVariant &v, int escala) {
  // Null gives empty text. Integer types are printed after conversion to LargeInt, and the FMTBCD
  // decimal point becomes a comma.
  if (nValorNulo(v))
    return QString();
  switch (tipo) {
  case TnTipoCampo::SmallInt:
  case TnTipoCampo::Integer:
  case TnTipoCampo::LargeInt:
    return QString::number(ConverterPara(TnTipoCampo::LargeInt, v, 0).toLongLong());
  case TnTipoCampo::FMTBCD:
    return TnBCD::DeVariant(v, escala).ToString().replace('.', ',');
  case TnTipoCampo::Float:
    return FloatToStr(v.toDouble());
  case TnTipoCampo::Date:
    return ConverterPara(TnTipoCampo::Date, v, 0).toDate().toString(QStringLiteral("dd/MM/yyyy"));
  case TnTipoCampo::SQLTimeStamp:
  case TnTipoCampo::DateTime:
    return ConverterPara(TnTipoCampo::DateTime, v, 0)
        .toDateTime()
        .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  case TnTipoCampo::Boolean:
    return v.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
  default:
    return v.toString();
  }
}

QString TnField::TextoFormatado(bool exibicao) const {
  QVariant v = Value();
  if (nValorNulo(v))
    return QString();
  const TnFieldDefinicao *d = FDefinicao.get();
  // The caption is matched against the default text, so an integer 2 gives "2", which the list can
  // map to its caption.
  if (d && !d->ListaValores.isEmpty()) {
    // For editing, a check list's "1;2" finds no single caption and falls through, so the edit
    // shows the raw values.
    if (exibicao && d->TipoControle == ntcCheckListBox)
      return d->CaptionsDaSelecao(TextoPadrao(FTipo, v, FEscala));
    QString c = d->CaptionDoValor(TextoPadrao(FTipo, v, FEscala));
    if (!c.isEmpty())
      return c;
  }
  if (d) {
    switch (d->TipoDado) {
    case ntdMinutoParaHoras:
      return ConverteMinutoEmHoraStr(AsLargeInt());
    case ntdSegundoParaHoras:
      return ConverteSegundoEmHoraStr(AsLargeInt());
    case ntdMesAno:
      return AsDate().toString(QStringLiteral("MM/yyyy"));
    default:
      break;
    }
  }
  // The display format is used only for display text; Text() skips it.
  if (exibicao && !FDisplayFormat.isEmpty()) {
    switch (FTipo) {
    case TnTipoCampo::SmallInt:
    case TnTipoCampo::Integer:
    case TnTipoCampo::LargeInt:
    case TnTipoCampo::FMTBCD:
      return FormatFloat(FDisplayFormat, AsBCD());
    case TnTipoCampo::Float:
      return FormatFloat(FDisplayFormat, AsFloat());
    case TnTipoCampo::Date:
      return FormatDateTime(FDisplayFormat, AsDate());
    case TnTipoCampo::SQLTimeStamp:
    case TnTipoCampo::DateTime:
      return FormatDateTime(FDisplayFormat, AsDateTime());
    default:
      break;
    }
  }
  return TextoPadrao(FTipo, v, FEscala);
}

QString TnField::DisplayText() const {
  QString t = TextoFormatado(true);
  // The handler gets the text by reference and may replace it; const_cast is needed because it
  // takes a non-const field.
  if (OnGetText)
    OnGetText(const_cast<TnField *>(this), t, true);
  return t;
}

QString TnField::Text() const {
  QString t = TextoFormatado(false);
  if (OnGetText)
    OnGetText(const_cast<TnField *>(this), t, false);
  return t;
}

namespace {
// pt-BR number text: "1.234,56", "-1,5", "1234.5" (a lone point with other
// than three digits after it is read as the decimal point).
bool numeroDeTexto(const QString &texto, TnBCD &saida) {
  QString s = texto.trimmed();
  s.remove(QLatin1Char(' '));
  // With a comma present, every point is a thousands separator. Without one, points are removed
  // only when they split groups of three: "1.234" gives 1234, but "1.5" and "12.3456" keep their
  // decimal point.
  if (s.contains(QLatin1Char(','))) {
    s.remove(QLatin1Char('.'));
  } else {
    static const QRegularExpression milhar(QStringLiteral("^[-+]?\\d{1,3}(\\.\\d{3})+$"));
    if (milhar.match(s).hasMatch())
      s.remove(QLatin1Char('.'));
  }
  s.replace(QLatin1Char(','), QLatin1Char('.'));
  return TnBCD::DeTexto(s, saida);
}
} // namespace

void TnField::SetText(const QString &texto) {
  // An OnSetText handler replaces all of the parsing below.
  if (OnSetText) {
    OnSetText(this, texto);
    return;
  }
  const QString t = texto.trimmed();
  auto invalido = [&]() { return EnField(this, nMsg(QStringLiteral("nSValorInvalido")), {texto, DisplayLabel()}); };
  // Empty or blank text clears the field, except for a fixed-width String given only spaces, which
  // keeps them.
  if (t.isEmpty() && !(FTipo == TnTipoCampo::String && FFixedChar && !texto.isEmpty())) {
    Clear();
    return;
  }
  const TnFieldDefinicao *d = FDefinicao.get();
  if (d && !d->ListaValores.isEmpty()) {
    QString valor;
    // Text that matches no caption or value falls through to the type's own parsing.
    if (d->ValorDoTexto(t, valor)) {
      SetValue(valor);
      return;
    }
  }
  if (d && d->TipoDado == ntdMinutoParaHoras) {
    // Digits typed without the colon are hours and minutes too ("130" is
    // 1:30), never a count of minutes.
    auto m = ConverteHoraDigitadaEmMinuto(t);
    if (!m)
      throw EnField(this, nMsg(QStringLiteral("nSHoraInvalida")), {texto, DisplayLabel()});
    SetValue(*m);
    return;
  }
  if (d && d->TipoDado == ntdSegundoParaHoras) {
    auto s = ConverteHoraStrEmSegundo(t);
    if (!s)
      throw invalido();
    SetValue(*s);
    return;
  }
  if (d && d->TipoDado == ntdMesAno) {
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{4})$"));
    auto m = re.match(t);
    // "3/2024" gives 1 March 2024; a month such as 13 gives an invalid date and is refused.
    QDate dia = m.hasMatch() ? QDate(m.captured(2).toInt(), m.captured(1).toInt(), 1) : QDate();
    if (!dia.isValid())
      throw invalido();
    SetValue(dia);
    return;
  }
  switch (FTipo) {
  case TnTipoCampo::SmallInt:
  case TnTipoCampo::Integer:
  case TnTipoCampo::LargeInt: {
    TnBCD b;
    // A fractional number is refused, so "1,5" fails while "1.234" gives 1234.
    if (!numeroDeTexto(t, b) || b.Arredondado(0) != b)
      throw invalido();
    SetValue(b.Truncado());
    return;
  }
  case TnTipoCampo::FMTBCD:
  case TnTipoCampo::Float: {
    TnBCD b;
    if (!numeroDeTexto(t, b))
      throw invalido();
    SetValue(FTipo == TnTipoCampo::Float ? QVariant(b.ToDouble()) : QVariant::fromValue(b));
    return;
  }
  case TnTipoCampo::Date: {
    const QDate dia = nLerData(t);
    if (!dia.isValid())
      throw invalido();
    SetValue(dia);
    return;
  }
  case TnTipoCampo::SQLTimeStamp:
  case TnTipoCampo::DateTime: {
    QDateTime dh;
    // Formats are tried from the most complete to the date alone, so a bare date gives midnight.
    for (const char *f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
      dh = QDateTime::fromString(t, QString::fromLatin1(f));
      if (dh.isValid())
        break;
    }
    if (!dh.isValid())
      throw invalido();
    SetValue(dh);
    return;
  }
  default:
    try {
      // String and Memo keep the untrimmed text. EnField is caught first because it derives from
      // EnErro, so field refusals pass through unchanged, while any other EnErro becomes the
      // invalid-value message.
      SetValue(FTipo == TnTipoCampo::String || FTipo == TnTipoCampo::Memo ? texto : t);
    } catch (const EnField &) {
      throw;
    } catch (const EnErro &) {
      throw invalido();
    }
  }
}

// ---------------------------------------------------------------- refusal

EnField::EnField(TnField *campo, const QString &mensagem)
    : EnErro(mensagem), FCampo(campo), FNomeCampo(campo ? campo->FieldName() : QString()) {}

// The message is formatted with nFormat before it is handed to the plain constructor.
EnField::EnField(TnField *campo, const QString &formato, const QVariantList &argumentos)
    : EnField(campo, nFormat(formato, argumentos)) {}

// The name is upper-cased so it matches the names TnField stores.
EnField::EnField(const QString &nomeCampo, const QString &mensagem)
    : EnErro(mensagem), FCampo(nullptr), FNomeCampo(nomeCampo.toUpper()) {}
