#include "nField_U.h"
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

TnFieldDefinicao &TnField::Definicao() {
  if (!FDefinicao)
    FDefinicao = std::make_unique<TnFieldDefinicao>();
  return *FDefinicao;
}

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
  if (MesmoValor(antigo, novo))
    return;
  FDataSet->AtribuirValorCampo(FIndice, novo);
  try {
    if (OnValidate)
      OnValidate(this);
    if (FTipo == TnTipoCampo::String && Atualizar() && !TextoCabe(novo.toString(), FTamanho))
      throw EnField(this, nMsg(QStringLiteral("nSTextoLongo")), {DisplayLabel(), FTamanho});
  } catch (...) {
    FDataSet->AtribuirValorCampo(FIndice, antigo);
    throw;
  }
  FDataSet->CampoAlterado(this);
  if (OnChange)
    OnChange(this);
}

bool TnField::IsNull() const {
  QVariant v = Value();
  return !v.isValid() || v.isNull();
}

bool TnField::TextoCabe(const QString &texto, int tamanho) {
  if (tamanho <= 0 || texto.size() <= tamanho)
    return true;
  qsizetype pontos = texto.size();
  for (QChar c : texto)
    if (c.isLowSurrogate())
      --pontos;
  return pontos <= tamanho;
}

bool TnField::MesmoValor(const QVariant &a, const QVariant &b) {
  bool na = !a.isValid() || a.isNull(), nb = !b.isValid() || b.isNull();
  if (na || nb)
    return na == nb;
  const QMetaType bcd = QMetaType::fromType<TnBCD>();
  if (a.metaType() == bcd || b.metaType() == bcd)
    return TnBCD::DeVariant(a) == TnBCD::DeVariant(b);
  if (a.metaType() != b.metaType()) {
    if (a.canConvert<qint64>() && b.canConvert<qint64>() &&
        (a.metaType().id() == QMetaType::LongLong || b.metaType().id() == QMetaType::LongLong))
      return a.toLongLong() == b.toLongLong();
    return a.toString() == b.toString();
  }
  return a == b;
}

namespace {
bool ehNulo(const QVariant &v) { return !v.isValid() || v.isNull(); }

QDate dataDeTexto(const QString &s) {
  QString t = s.trimmed();
  if (t.isEmpty())
    return {};
  QDate d = QDate::fromString(t.left(10), Qt::ISODate);
  if (!d.isValid())
    d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
  return d;
}

QDateTime dataHoraDeTexto(const QString &s) {
  QString t = s.trimmed();
  if (t.isEmpty())
    return {};
  t.replace('T', ' ');
  for (const char *f : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm",
                        "yyyy-MM-dd", "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
    QDateTime d = QDateTime::fromString(t.left(QString::fromLatin1(f).size()), QString::fromLatin1(f));
    if (d.isValid())
      return d;
  }
  return {};
}
} // namespace

QVariant TnField::ConverterPara(TnTipoCampo tipo, const QVariant &v, int escala) {
  if (ehNulo(v))
    return QVariant();
  // A value already as the field keeps it goes as it is (rows loaded by
  // thousands pass here twice).
  const int id = v.metaType().id();
  switch (tipo) {
  case TnTipoCampo::SmallInt:
  case TnTipoCampo::Integer:
  case TnTipoCampo::LargeInt:
    if (id == QMetaType::LongLong)
      return v;
    break;
  case TnTipoCampo::String:
  case TnTipoCampo::Memo:
    if (id == QMetaType::QString)
      return v;
    break;
  case TnTipoCampo::Date:
    if (id == QMetaType::QDate && v.toDate().isValid())
      return v;
    break;
  default:
    break;
  }
  auto erro = [&]() -> EnErro {
    return EnErro(QStringLiteral("Valor '%1' inválido para o tipo do campo.").arg(v.toString()));
  };
  switch (tipo) {
  case TnTipoCampo::SmallInt:
  case TnTipoCampo::Integer:
  case TnTipoCampo::LargeInt: {
    if (v.metaType() == QMetaType::fromType<TnBCD>())
      return QVariant(v.value<TnBCD>().Truncado());
    if (v.metaType().id() == QMetaType::QString) {
      QString s = v.toString().trimmed();
      if (s.isEmpty())
        return QVariant();
      bool ok = false;
      qint64 n = s.toLongLong(&ok);
      if (!ok) {
        TnBCD b;
        if (!TnBCD::DeTexto(s, b))
          throw erro();
        n = b.Truncado();
      }
      return QVariant(n);
    }
    if (v.metaType().id() == QMetaType::Double)
      return QVariant(static_cast<qint64>(v.toDouble()));
    bool ok = false;
    qint64 n = v.toLongLong(&ok);
    if (!ok)
      throw erro();
    return QVariant(n);
  }
  case TnTipoCampo::FMTBCD: {
    if (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty())
      return QVariant();
    return QVariant::fromValue(TnBCD::DeVariant(v, escala));
  }
  case TnTipoCampo::Float: {
    if (v.metaType() == QMetaType::fromType<TnBCD>())
      return QVariant(v.value<TnBCD>().ToDouble());
    if (v.metaType().id() == QMetaType::QString) {
      QString s = v.toString().trimmed();
      if (s.isEmpty())
        return QVariant();
      TnBCD b;
      if (!TnBCD::DeTexto(s, b))
        throw erro();
      return QVariant(b.ToDouble());
    }
    return QVariant(v.toDouble());
  }
  case TnTipoCampo::Date: {
    QDate d;
    if (v.metaType().id() == QMetaType::QDate)
      d = v.toDate();
    else if (v.metaType().id() == QMetaType::QDateTime)
      d = v.toDateTime().date();
    else if (v.metaType().id() == QMetaType::QString) {
      if (v.toString().trimmed().isEmpty())
        return QVariant();
      d = dataDeTexto(v.toString());
    }
    if (!d.isValid())
      throw erro();
    return QVariant(d);
  }
  case TnTipoCampo::SQLTimeStamp:
  case TnTipoCampo::DateTime: {
    QDateTime d;
    if (v.metaType().id() == QMetaType::QDateTime)
      d = v.toDateTime();
    else if (v.metaType().id() == QMetaType::QDate)
      d = QDateTime(v.toDate(), QTime(0, 0));
    else if (v.metaType().id() == QMetaType::QString) {
      if (v.toString().trimmed().isEmpty())
        return QVariant();
      d = dataHoraDeTexto(v.toString());
    }
    if (!d.isValid())
      throw erro();
    // Seconds are the precision every kind of database keeps alike.
    d.setTime(QTime(d.time().hour(), d.time().minute(), d.time().second()));
    return QVariant(d);
  }
  case TnTipoCampo::Boolean:
    return QVariant(v.toBool());
  case TnTipoCampo::Blob:
    return QVariant(v.toByteArray());
  case TnTipoCampo::String:
  case TnTipoCampo::Memo:
    if (v.metaType() == QMetaType::fromType<TnBCD>())
      return QVariant(v.value<TnBCD>().ToString());
    if (v.metaType().id() == QMetaType::QDate)
      return QVariant(v.toDate().toString(QStringLiteral("dd/MM/yyyy")));
    return QVariant(v.toString());
  }
  return v;
}

QVariant TnField::Converter(const QVariant &v) const { return ConverterPara(FTipo, v, FEscala); }

QString TnField::AsString() const {
  QVariant v = Value();
  if (ehNulo(v))
    return QString();
  switch (FTipo) {
  case TnTipoCampo::FMTBCD:
    return v.value<TnBCD>().ToString();
  case TnTipoCampo::Date:
    return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  case TnTipoCampo::SQLTimeStamp:
  case TnTipoCampo::DateTime:
    return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  default:
    return v.toString();
  }
}

qint64 TnField::AsLargeInt() const {
  QVariant v = Value();
  if (ehNulo(v))
    return 0;
  if (v.metaType() == QMetaType::fromType<TnBCD>())
    return v.value<TnBCD>().Truncado();
  return ConverterPara(TnTipoCampo::LargeInt, v, 0).toLongLong();
}

double TnField::AsFloat() const {
  QVariant v = Value();
  if (ehNulo(v))
    return 0;
  return ConverterPara(TnTipoCampo::Float, v, 0).toDouble();
}

TnBCD TnField::AsBCD() const {
  QVariant v = Value();
  if (ehNulo(v))
    return TnBCD(0, FTipo == TnTipoCampo::FMTBCD ? FEscala : 0);
  return TnBCD::DeVariant(v, FTipo == TnTipoCampo::FMTBCD ? FEscala : -1);
}

QDate TnField::AsDate() const {
  QVariant v = Value();
  if (ehNulo(v))
    return {};
  return ConverterPara(TnTipoCampo::Date, v, 0).toDate();
}

QDateTime TnField::AsDateTime() const {
  QVariant v = Value();
  if (ehNulo(v))
    return {};
  return ConverterPara(TnTipoCampo::DateTime, v, 0).toDateTime();
}

bool TnField::AsBoolean() const {
  QVariant v = Value();
  if (ehNulo(v))
    return false;
  if (v.metaType().id() == QMetaType::QString)
    return v.toString() == QLatin1String("1") || v.toString().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0 ||
           v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
  return v.toBool();
}

// ---------------------------------------------------------------- texts

QString TnField::TextoPadrao(TnTipoCampo tipo, const QVariant &v, int escala) {
  if (ehNulo(v))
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
  if (ehNulo(v))
    return QString();
  const TnFieldDefinicao *d = FDefinicao.get();
  if (d && !d->ListaValores.isEmpty()) {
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
  if (OnSetText) {
    OnSetText(this, texto);
    return;
  }
  const QString t = texto.trimmed();
  auto invalido = [&]() { return EnField(this, nMsg(QStringLiteral("nSValorInvalido")), {texto, DisplayLabel()}); };
  if (t.isEmpty() && !(FTipo == TnTipoCampo::String && FFixedChar && !texto.isEmpty())) {
    Clear();
    return;
  }
  const TnFieldDefinicao *d = FDefinicao.get();
  if (d && !d->ListaValores.isEmpty()) {
    QString valor;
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
      SetValue(FTipo == TnTipoCampo::String || FTipo == TnTipoCampo::Memo ? texto : t);
    } catch (const EnField &) {
      throw;
    } catch (const EnErro &) {
      throw invalido();
    }
  }
}
