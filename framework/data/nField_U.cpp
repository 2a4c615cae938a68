#include "nField_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"

TnField::TnField(TnDataSet *dataSet, const QString &nome, TnTipoCampo tipo, int tamanho,
                 int escala)
    : FDataSet(dataSet), FNome(nome.toUpper()), FTipo(tipo), FTamanho(tamanho), FEscala(escala) {}

TnField::~TnField() = default;

QVariant TnField::Value() const { return FDataSet ? FDataSet->ValorCampo(FIndice) : QVariant(); }

void TnField::SetValue(const QVariant &v) {
  if (!FDataSet)
    return;
  FDataSet->AtribuirValorCampo(FIndice, Converter(v));
}

bool TnField::IsNull() const {
  QVariant v = Value();
  return !v.isValid() || v.isNull();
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
