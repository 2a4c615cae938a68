#include "nBCD_U.h"
#include "nConverterValor_U.h"
#include "nExcecoes_U.h"
#include <QDate>
#include <QDateTime>

namespace {
QDate dataDeTexto(const QString &s) {
  QString t = s.trimmed();
  if (t.isEmpty())
    return {};
  QDate d = QDate::fromString(t.left(10), Qt::ISODate);
  if (!d.isValid())
    d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
  return d;
}

// The stored form read digit by digit (nLerDataHoraIso): the general
// parser costs most of a read of thousands of timestamps. Invalid when the
// text is not of that form.
QDateTime dataHoraIso(const QString &t) {
  QDate data;
  QTime hora;
  return nLerDataHoraIso(t, data, hora) ? nDataHoraParede(data, hora) : QDateTime();
}

QDateTime dataHoraDeTexto(const QString &s) {
  QString t = s.trimmed();
  if (const QDateTime rapido = dataHoraIso(t); rapido.isValid())
    return rapido;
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

QVariant nConverterValor(TnTipoCampo tipo, const QVariant &v, int escala) {
  if (nValorNulo(v))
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
    if (id == QMetaType::Int)
      return QVariant(qint64(*static_cast<const int *>(v.constData())));
    break;
  case TnTipoCampo::FMTBCD:
    if (v.metaType() == QMetaType::fromType<TnBCD>() &&
        (escala < 0 || static_cast<const TnBCD *>(v.constData())->Escala() == escala))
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
      d = nDataHoraParede(v.toDateTime());
    else if (v.metaType().id() == QMetaType::QDate)
      d = nDataHoraParede(v.toDate(), QTime(0, 0));
    else if (v.metaType().id() == QMetaType::QString) {
      if (v.toString().trimmed().isEmpty())
        return QVariant();
      d = dataHoraDeTexto(v.toString());
    }
    if (!d.isValid())
      throw erro();
    // Seconds are the precision every kind of database keeps alike.
    if (d.time().msec() != 0)
      d = nDataHoraParede(d.date(), QTime(d.time().hour(), d.time().minute(), d.time().second()));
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

bool nLerDataHoraIso(const QString &t, QDate &data, QTime &hora) {
  if (t.size() != 19 && t.size() != 23)
    return false;
  auto num = [&t](int de, int n, int &valor) {
    valor = 0;
    for (int i = de; i < de + n; ++i) {
      const char16_t c = t[i].unicode();
      if (c < u'0' || c > u'9')
        return false;
      valor = valor * 10 + (c - u'0');
    }
    return true;
  };
  int a, m, d, h, mi, se, ms = 0;
  if (t[4] != u'-' || t[7] != u'-' || (t[10] != u' ' && t[10] != u'T') || t[13] != u':' || t[16] != u':' ||
      !num(0, 4, a) || !num(5, 2, m) || !num(8, 2, d) || !num(11, 2, h) || !num(14, 2, mi) || !num(17, 2, se))
    return false;
  if (t.size() == 23 && (t[19] != u'.' || !num(20, 3, ms)))
    return false;
  data = QDate(a, m, d);
  hora = QTime(h, mi, se, ms);
  return data.isValid() && hora.isValid();
}

QDateTime nDataHoraParede(const QDate &data, const QTime &hora) {
  if (!data.isValid() || !hora.isValid())
    return {};
  QDateTime local(data, hora);
  if (local.isValid() && local.date() == data && local.time() == hora)
    return local;
  return QDateTime(data, hora, Qt::UTC);
}

QDateTime nDataHoraParede(const QDateTime &valor) {
  switch (valor.timeSpec()) {
  case Qt::LocalTime:
    // An invalid local value (made in a skipped hour) still holds the date
    // and time it was made of.
    return valor.isValid() ? valor : nDataHoraParede(valor.date(), valor.time());
  case Qt::UTC:
    // The scheduler's values: a wall clock held as UTC.
    return nDataHoraParede(valor.date(), valor.time());
  default:
    // A moment with its own offset or zone: the workstation's clock then.
    return valor.isValid() ? nDataHoraParede(valor.toLocalTime()) : QDateTime();
  }
}

namespace {
// Every local-time conversion (a timestamp read, a date shown) asks the C
// library for the time zone; while TZ is not set, glibc reads
// /etc/localtime again each time (a file lookup per value). Naming that
// same file once lets it keep what it read: the zone is the system's as
// before.
struct TnFusoDoSistema {
  TnFusoDoSistema() {
#ifdef Q_OS_LINUX
    if (!qEnvironmentVariableIsSet("TZ"))
      qputenv("TZ", ":/etc/localtime");
#endif
  }
} GFusoDoSistema;
} // namespace
