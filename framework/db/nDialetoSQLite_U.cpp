#include "nDialetoSQLite_U.h"
#include "nBlocoLote_U.h"
#include "nConfigConexao_U.h"
#include "nConexaoBD_U.h"
#include "nLexicoSQL_U.h"
#include <QDate>
#include <QVarLengthArray>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <limits>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>
#include <QVarLengthArray>
#include <sqlite3.h>

namespace {
// lpad(texto, tamanho[, preenchimento]) as the server databases have it: the
// text padded on the left up to `tamanho` characters, or cut to it.
void funcaoLpad(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  if (argc < 2 || argc > 3) {
    sqlite3_result_error(ctx, "lpad: 2 ou 3 argumentos", -1);
    return;
  }
  for (int i = 0; i < argc; ++i) {
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
      sqlite3_result_null(ctx);
      return;
    }
  }
  auto texto = [&](int i) {
    const char *p = reinterpret_cast<const char *>(sqlite3_value_text(argv[i]));
    return QString::fromUtf8(p, sqlite3_value_bytes(argv[i]));
  };
  QString s = texto(0);
  qint64 n = sqlite3_value_int64(argv[1]);
  QString preench = argc == 3 ? texto(2) : QStringLiteral(" ");
  if (n <= 0) {
    s.clear();
  } else if (s.size() >= n) {
    s.truncate(int(n));
  } else if (!preench.isEmpty()) {
    if (n > 100000) {
      sqlite3_result_error(ctx, "lpad: tamanho grande demais", -1);
      return;
    }
    QString pre;
    pre.reserve(int(n));
    while (pre.size() < n - s.size())
      pre.append(preench);
    pre.truncate(int(n - s.size()));
    s.prepend(pre);
  }
  QByteArray u = s.toUtf8();
  sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// upper(texto) over every letter, as the server databases have it: SQLite's
// own changes only the ASCII letters, so "ção" would not match "ÇÃO".
void funcaoUpper(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const char *p = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
  const QByteArray u = QString::fromUtf8(p, sqlite3_value_bytes(argv[0])).toUpper().toUtf8();
  sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

int busyTimeout(const QSqlDatabase &db) {
  const QStringList opcoes = db.connectOptions().split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (const QString &o : opcoes) {
    QString chave = o.section(QLatin1Char('='), 0, 0).trimmed();
    if (chave.compare(QLatin1String("QSQLITE_BUSY_TIMEOUT"), Qt::CaseInsensitive) == 0) {
      bool ok = false;
      int v = o.section(QLatin1Char('='), 1).trimmed().toInt(&ok);
      if (ok && v >= 0)
        return v;
    }
  }
  return TnDialetoSQLite::BusyTimeoutPadrao;
}

void executarSQLite(QSqlDatabase &db, const QString &sql) {
  QSqlQuery q(db);
  if (!q.exec(sql))
    throw EnErro(QStringLiteral("Não foi possível preparar a conexão SQLite (%1): %2")
                     .arg(sql, q.lastError().text()));
}
} // namespace

namespace {
// A stored or bound date or date-time text brought to one form, so that
// equal moments compare equal: "yyyy-MM-dd HH:mm:ss.zzz" ("2026-01-01" is
// "2026-01-01 00:00:00.000", a "T" between date and time is a blank).
// Anything else stays as it is.
QByteArray formaDataHora(const char *t, int n) {
  const auto digito = [&](int i) { return i < n && t[i] >= '0' && t[i] <= '9'; };
  const bool data = n >= 10 && digito(0) && digito(1) && digito(2) && digito(3) && t[4] == '-' && digito(5) &&
                    digito(6) && t[7] == '-' && digito(8) && digito(9);
  if (!data)
    return QByteArray(t, n);
  QByteArray f(t, 10);
  if (n == 10)
    return f + " 00:00:00.000";
  if ((t[10] != ' ' && t[10] != 'T') || n < 16 || !digito(11) || !digito(12) || t[13] != ':' || !digito(14) ||
      !digito(15))
    return QByteArray(t, n);
  f += ' ';
  f.append(t + 11, 5);
  int i = 16;
  if (n >= 19 && t[16] == ':' && digito(17) && digito(18)) {
    f.append(t + 16, 3);
    i = 19;
  } else {
    f += ":00";
  }
  QByteArray fracao;
  if (i < n && t[i] == '.') {
    for (++i; digito(i); ++i)
      fracao += t[i];
  }
  if (i != n)
    return QByteArray(t, n);
  f += '.';
  f += (fracao + "000").left(3);
  return f;
}

// The same form written into `f` without allocating, for a date or
// date-time text; false for anything else (left to formaDataHora).
bool formaDataHoraCurta(const char *t, int n, char (&f)[23]) {
  const auto digito = [&](int i) { return i < n && t[i] >= '0' && t[i] <= '9'; };
  if (n < 10 || !digito(0) || !digito(1) || !digito(2) || !digito(3) || t[4] != '-' || !digito(5) || !digito(6) ||
      t[7] != '-' || !digito(8) || !digito(9))
    return false;
  std::memcpy(f, t, 10);
  std::memcpy(f + 10, " 00:00:00.000", 13);
  if (n == 10)
    return true;
  if ((t[10] != ' ' && t[10] != 'T') || n < 16 || !digito(11) || !digito(12) || t[13] != ':' || !digito(14) ||
      !digito(15))
    return false;
  std::memcpy(f + 11, t + 11, 5);
  int i = 16;
  if (n >= 19 && t[16] == ':' && digito(17) && digito(18)) {
    std::memcpy(f + 16, t + 16, 3);
    i = 19;
  }
  if (i < n && t[i] == '.') {
    ++i;
    for (int k = 0; digito(i); ++i, ++k)
      if (k < 3)
        f[20 + k] = t[i];
  }
  return i == n;
}

int colacaoDataHora(void *, int na, const void *a, int nb, const void *b) {
  char fa[23], fb[23];
  if (formaDataHoraCurta(static_cast<const char *>(a), na, fa) &&
      formaDataHoraCurta(static_cast<const char *>(b), nb, fb))
    return std::memcmp(fa, fb, sizeof fa);
  const QByteArray x = formaDataHora(static_cast<const char *>(a), na);
  const QByteArray y = formaDataHora(static_cast<const char *>(b), nb);
  const int c = std::memcmp(x.constData(), y.constData(), size_t(std::min(x.size(), y.size())));
  if (c != 0)
    return c;
  return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
}

// ---------------------------------------------------------------------------
// Exact decimals. A decimal column keeps its values as text (SQLite's own
// numbers hold 15 significant digits, a money column 18): the collation
// KIVDECIMAL orders and compares them by value, and kivsoma adds them
// exactly.

// A number written in decimal ("-12.50", "1.0e+16", as SQLite writes a
// binary double as text): its sign, its significant digits without the
// zeros on either end, and the power of ten of the point after the first
// of them (the value is 0.d1d2... × 10^Expoente). Zero has no digits.
struct TnDecimalLido {
  bool Negativo = false;
  // On the stack up to the digits of any column of the schema (every value
  // a sum or a comparison reads).
  QVarLengthArray<char, 48> Digitos;
  int Expoente = 0;
};

bool lerDecimal(const char *t, int n, TnDecimalLido &d) {
  int i = 0;
  while (i < n && t[i] == ' ')
    ++i;
  while (n > i && t[n - 1] == ' ')
    --n;
  d = TnDecimalLido();
  if (i < n && (t[i] == '-' || t[i] == '+'))
    d.Negativo = t[i++] == '-';
  int antesDoPonto = 0; // digits kept before the point
  bool ponto = false, algum = false;
  for (; i < n; ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      algum = true;
      if (d.Digitos.isEmpty() && c == '0') {
        if (ponto)
          --d.Expoente; // a zero between the point and the first digit
        continue;
      }
      d.Digitos.append(c);
      if (!ponto)
        ++antesDoPonto;
    } else if (c == '.' && !ponto) {
      ponto = true;
    } else if ((c == 'e' || c == 'E') && algum) {
      bool ok = false;
      const int e = QByteArray(t + i + 1, n - i - 1).toInt(&ok);
      if (!ok || e > 100000 || e < -100000)
        return false;
      d.Expoente += e;
      i = n;
      break;
    } else {
      return false;
    }
  }
  if (!algum)
    return false;
  while (!d.Digitos.isEmpty() && d.Digitos.back() == '0')
    d.Digitos.removeLast();
  if (d.Digitos.isEmpty()) {
    d = TnDecimalLido();
    return true;
  }
  d.Expoente += antesDoPonto;
  return true;
}

int compararDecimais(const TnDecimalLido &a, const TnDecimalLido &b) {
  const int sa = a.Digitos.isEmpty() ? 0 : (a.Negativo ? -1 : 1);
  const int sb = b.Digitos.isEmpty() ? 0 : (b.Negativo ? -1 : 1);
  if (sa != sb)
    return sa < sb ? -1 : 1;
  if (sa == 0)
    return 0;
  int c = a.Expoente != b.Expoente ? (a.Expoente < b.Expoente ? -1 : 1) : 0;
  if (c == 0) {
    const qsizetype n = std::min(a.Digitos.size(), b.Digitos.size());
    c = std::memcmp(a.Digitos.constData(), b.Digitos.constData(), size_t(n));
    if (c == 0 && a.Digitos.size() != b.Digitos.size())
      c = a.Digitos.size() < b.Digitos.size() ? -1 : 1;
    c = c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return sa < 0 ? -c : c;
}

// Numbers by value (100 = 100.00), before any text that is not a number;
// those among themselves byte by byte.
int colacaoDecimal(void *, int na, const void *a, int nb, const void *b) {
  TnDecimalLido x, y;
  const bool nx = lerDecimal(static_cast<const char *>(a), na, x);
  const bool ny = lerDecimal(static_cast<const char *>(b), nb, y);
  if (nx && ny)
    return compararDecimais(x, y);
  if (nx != ny)
    return nx ? -1 : 1;
  const int c = std::memcmp(a, b, size_t(std::min(na, nb)));
  if (c != 0)
    return c;
  return na < nb ? -1 : (na > nb ? 1 : 0);
}

// kivsoma(x): the sum of SUM, exact. Whole numbers only (an integer column)
// give a whole number as SUM does, its overflow an error; any decimal
// among them gives the exact sum as text, with the most places of its
// terms (up to 18). No value: null.
constexpr int CasasSoma = 18;
struct TnSomaDecimal {
  __int128 Unidades;
  int Escala;
  bool Algum;
  bool Decimal;
  bool Estouro;
};

__int128 potencia10Soma(int n) {
  __int128 p = 1;
  for (int i = 0; i < n; ++i)
    p *= 10;
  return p;
}

// Brings the sum to `escala` places; false when it no longer fits.
bool escalaDaSoma(TnSomaDecimal &s, int escala) {
  if (escala <= s.Escala)
    return true;
  if (__builtin_mul_overflow(s.Unidades, potencia10Soma(escala - s.Escala), &s.Unidades))
    return false;
  s.Escala = escala;
  return true;
}

bool somarDecimal(TnSomaDecimal &s, const TnDecimalLido &d) {
  if (d.Digitos.isEmpty())
    return true;
  // The value is digits × 10^(Expoente - n): places = n - Expoente.
  const int n = int(d.Digitos.size());
  int casas = std::max(0, n - d.Expoente);
  const int cortar = std::max(0, casas - CasasSoma);
  casas -= cortar;
  if (!escalaDaSoma(s, casas))
    return false;
  // The digits kept, then rounded half away from zero at the cut.
  const int guardados = n - cortar;
  if (guardados > 36)
    return false;
  __int128 valor = 0;
  for (int i = 0; i < std::max(guardados, 0); ++i)
    valor = valor * 10 + (d.Digitos[i] - '0');
  if (cortar > 0 && guardados >= 0 && guardados < n && d.Digitos[guardados] >= '5')
    ++valor;
  // Whole digits beyond the last one given, then the sum's extra places.
  const int zeros = std::max(0, d.Expoente - n) + (s.Escala - casas);
  if (zeros > 38 || __builtin_mul_overflow(valor, potencia10Soma(zeros), &valor))
    return false;
  return !__builtin_add_overflow(s.Unidades, d.Negativo ? -valor : valor, &s.Unidades);
}

void somarValor(TnSomaDecimal &s, sqlite3_value *valor) {
  if (s.Estouro)
    return;
  const int tipo = sqlite3_value_type(valor);
  if (tipo == SQLITE_NULL)
    return;
  s.Algum = true;
  if (tipo == SQLITE_INTEGER) {
    __int128 v = sqlite3_value_int64(valor);
    s.Estouro = __builtin_mul_overflow(v, potencia10Soma(s.Escala), &v) ||
                __builtin_add_overflow(s.Unidades, v, &s.Unidades);
    return;
  }
  s.Decimal = true;
  // A binary double as SQLite writes it (15 digits), as a decimal column
  // keeps it; a text that is no number counts as nothing, as in SUM.
  const char *t = reinterpret_cast<const char *>(sqlite3_value_text(valor));
  TnDecimalLido d;
  if (t && lerDecimal(t, sqlite3_value_bytes(valor), d))
    s.Estouro = !somarDecimal(s, d);
}

// SQLite keeps an aggregate's state only 8-byte aligned, and the sum's
// 128-bit integer needs 16: the state is copied out of it and back.
void passoSoma(sqlite3_context *ctx, int, sqlite3_value **argv) {
  void *estado = sqlite3_aggregate_context(ctx, sizeof(TnSomaDecimal));
  if (!estado)
    return;
  TnSomaDecimal s;
  std::memcpy(&s, estado, sizeof s);
  somarValor(s, argv[0]);
  std::memcpy(estado, &s, sizeof s);
}

void fimSoma(sqlite3_context *ctx) {
  const void *estado = sqlite3_aggregate_context(ctx, 0);
  TnSomaDecimal soma{};
  if (estado)
    std::memcpy(&soma, estado, sizeof soma);
  const TnSomaDecimal *s = &soma;
  if (!estado || !s->Algum) {
    sqlite3_result_null(ctx);
    return;
  }
  if (s->Estouro) {
    sqlite3_result_error(ctx, "soma fora do limite dos números do sistema", -1);
    return;
  }
  if (!s->Decimal) {
    if (s->Unidades > std::numeric_limits<qint64>::max() || s->Unidades < std::numeric_limits<qint64>::min())
      sqlite3_result_error(ctx, "integer overflow", -1);
    else
      sqlite3_result_int64(ctx, sqlite3_int64(s->Unidades));
    return;
  }
  const bool negativo = s->Unidades < 0;
  unsigned __int128 a = negativo ? (unsigned __int128)0 - (unsigned __int128)s->Unidades : (unsigned __int128)s->Unidades;
  QByteArray digitos;
  do {
    digitos.prepend(char('0' + int(a % 10)));
    a /= 10;
  } while (a != 0);
  if (s->Escala > 0) {
    if (digitos.size() <= s->Escala)
      digitos = QByteArray(s->Escala + 1 - digitos.size(), '0') + digitos;
    digitos.insert(digitos.size() - s->Escala, '.');
  }
  if (negativo)
    digitos.prepend('-');
  sqlite3_result_text(ctx, digitos.constData(), int(digitos.size()), SQLITE_TRANSIENT);
}

// What ValorParaBind makes of a date-time.
bool textoDeDataHora(const QVariant &v) {
  if (v.metaType().id() != QMetaType::QString)
    return false;
  const QString t = v.toString();
  static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
  return t.size() == 19 && re.match(t).hasMatch();
}

// The driver's own handle of the connection.
sqlite3 *manipuladorSQLite(const QSqlDatabase &db) {
  QVariant h = db.driver() ? db.driver()->handle() : QVariant();
  if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
    throw EnErro(QStringLiteral("A conexão SQLite não expõe o seu manipulador."));
  sqlite3 *s = *static_cast<sqlite3 *const *>(h.constData());
  if (!s)
    throw EnErro(QStringLiteral("A conexão SQLite não está aberta."));
  return s;
}
} // namespace

void TnDialetoSQLite::RegistrarFuncoes(sqlite3 *s) {
  if (sqlite3_create_function_v2(s, "lpad", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                 funcaoLpad, nullptr, nullptr, nullptr) != SQLITE_OK)
    throw EnErro(QStringLiteral("Não foi possível registrar a função lpad no SQLite: %1")
                     .arg(QString::fromUtf8(sqlite3_errmsg(s))));
  if (sqlite3_create_function_v2(s, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, funcaoUpper, nullptr,
                                 nullptr, nullptr) != SQLITE_OK)
    throw EnErro(QStringLiteral("Não foi possível registrar a função upper no SQLite: %1")
                     .arg(QString::fromUtf8(sqlite3_errmsg(s))));
  if (sqlite3_create_collation_v2(s, "KIVDECIMAL", SQLITE_UTF8, nullptr, colacaoDecimal, nullptr) != SQLITE_OK)
    throw EnErro(QStringLiteral("Não foi possível registrar a comparação de decimais no SQLite: %1")
                     .arg(QString::fromUtf8(sqlite3_errmsg(s))));
  if (sqlite3_create_function_v2(s, "kivsoma", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, passoSoma,
                                 fimSoma, nullptr) != SQLITE_OK)
    throw EnErro(QStringLiteral("Não foi possível registrar a soma exata no SQLite: %1")
                     .arg(QString::fromUtf8(sqlite3_errmsg(s))));
  if (sqlite3_create_collation_v2(s, "KIVDATAHORA", SQLITE_UTF8, nullptr, colacaoDataHora, nullptr) != SQLITE_OK)
    throw EnErro(QStringLiteral("Não foi possível registrar a comparação de datas no SQLite: %1")
                     .arg(QString::fromUtf8(sqlite3_errmsg(s))));
}

void TnDialetoSQLite::AoAbrir(QSqlDatabase &db, const QString &) const {
  sqlite3 *s = manipuladorSQLite(db);
  RegistrarFuncoes(s);
  executarSQLite(db, QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeout(db)));
  executarSQLite(db, QStringLiteral("PRAGMA foreign_keys = ON"));
  // Switching a new file to the write-ahead log needs it to itself, and
  // SQLite answers "busy" at once, without waiting, to a second program that
  // opens the file meanwhile: retried within the busy timeout.
  QElapsedTimer espera;
  espera.start();
  for (;;) {
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
      break;
    const int codigo = q.lastError().nativeErrorCode().toInt();
    if ((codigo & 0xff) != SQLITE_BUSY || espera.elapsed() >= busyTimeout(db))
      throw EnErro(QStringLiteral("Não foi possível preparar a conexão SQLite (PRAGMA journal_mode = WAL): %1")
                       .arg(q.lastError().text()));
    QThread::msleep(20);
  }
  // The write-ahead log is kept when this connection closes, emptied (the
  // size limit makes the last one to close truncate it) but never deleted: a
  // copy of the program that takes itself for the last user (its locks were
  // released by some other descriptor of the file, see nConexaoBD_U.h)
  // would otherwise delete the log another copy is still writing to.
  int manter = 1;
  const int rc = sqlite3_file_control(s, "main", SQLITE_FCNTL_PERSIST_WAL, &manter);
  if (rc != SQLITE_OK && rc != SQLITE_NOTFOUND) // NOTFOUND: a database in memory, no file
    throw EnErro(QStringLiteral("Não foi possível configurar o registro de transações do SQLite: %1")
                     .arg(QString::fromUtf8(sqlite3_errmsg(s))));
  executarSQLite(db, QStringLiteral("PRAGMA journal_size_limit = %1").arg(LimiteRegistroTransacoes));
  // The pages a connection keeps in memory (taken as they are read, up to
  // this size): with SQLite's default of about 2 MB, a long run that
  // rewrites a large table spills its changed pages into the write-ahead
  // log before it commits, and every page read afterwards is looked up
  // among all the frames of the transaction, so the run slows down with
  // every row it writes.
  constexpr int cacheKiB = 128 * 1024;
  executarSQLite(db, QStringLiteral("PRAGMA cache_size = -%1").arg(cacheKiB));
  // Temporary data in memory, above all the copies of the pages a savepoint
  // may have to restore: SQLite otherwise writes them to a temporary file
  // once they pass 64 KiB, and every block of a bulk write runs in a
  // savepoint of its own (a run that replaces rows spent about a tenth of
  // its time writing that file).
  executarSQLite(db, QStringLiteral("PRAGMA temp_store = MEMORY"));
}

TnErroBancoTipo TnDialetoSQLite::Classificar(const QSqlError &erro) const {
  bool ok = false;
  int codigo = erro.nativeErrorCode().toInt(&ok);
  if (ok) {
    // The primary code in the low byte of an extended one.
    if ((codigo & 0xff) == SQLITE_BUSY)
      return neBancoOcupado;
    if (codigo == SQLITE_CONSTRAINT_UNIQUE || codigo == SQLITE_CONSTRAINT_PRIMARYKEY)
      return neKeyViolation;
    if (codigo == SQLITE_CONSTRAINT_FOREIGNKEY)
      return neForeignKeyViolation;
    if ((codigo & 0xff) == SQLITE_FULL)
      return neDiscoCheio;
    // A file that cannot be written, or whose folder does not let the
    // journal be created beside it.
    if ((codigo & 0xff) == SQLITE_READONLY || (codigo & 0xff) == SQLITE_CANTOPEN ||
        (codigo & 0xff) == SQLITE_PERM || (codigo & 0xff) == SQLITE_AUTH)
      return neSomenteLeitura;
  }
  const QString msg = erro.databaseText() + QLatin1Char(' ') + erro.driverText();
  if (msg.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive) ||
      msg.contains(QLatin1String("PRIMARY KEY must be unique"), Qt::CaseInsensitive) ||
      msg.contains(QLatin1String("is not unique"), Qt::CaseInsensitive))
    return neKeyViolation;
  if (msg.contains(QLatin1String("FOREIGN KEY constraint failed"), Qt::CaseInsensitive))
    return neForeignKeyViolation;
  if (msg.contains(QLatin1String("database is locked"), Qt::CaseInsensitive))
    return neBancoOcupado;
  if (msg.contains(QLatin1String("database or disk is full"), Qt::CaseInsensitive))
    return neDiscoCheio;
  if (msg.contains(QLatin1String("readonly database"), Qt::CaseInsensitive) ||
      msg.contains(QLatin1String("unable to open database file"), Qt::CaseInsensitive))
    return neSomenteLeitura;
  return neOutro;
}

void TnDialetoSQLite::LocalizarRecusa(const QSqlError &erro, QString &tabela, QStringList &chave) const {
  tabela.clear();
  chave.clear();
  // "UNIQUE constraint failed: TABELA.COLUNA, TABELA.COLUNA"
  static const QRegularExpression unica(QStringLiteral("constraint failed: ([A-Za-z0-9_]+)\\.([A-Za-z0-9_., ]+)"));
  const QRegularExpressionMatch m = unica.match(erro.databaseText() + QLatin1Char(' ') + erro.driverText());
  if (!m.hasMatch())
    return;
  tabela = m.captured(1).toUpper();
  for (QString c : m.captured(0).section(QLatin1String(": "), 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    c = c.trimmed();
    chave << c.section(QLatin1Char('.'), 1).trimmed().toUpper();
  }
}

bool TnDialetoSQLite::ExisteAntesDeAbrir(const TnConfigConexao &config) const {
  const QFileInfo arquivo(config.Arquivo);
  return arquivo.isFile() && arquivo.size() > 0;
}

bool TnDialetoSQLite::TemTabelas(QSqlDatabase &db, const QString &) const {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("select count(*) from sqlite_master where type = 'table'")) || !q.next())
    throw EnErro(QStringLiteral("Não foi possível ler o catálogo do banco SQLite: %1").arg(q.lastError().text()));
  return q.value(0).toLongLong() > 0;
}

QVariant TnDialetoSQLite::ValorParaBind(const QVariant &valor) const {
  QVariant v = TnDialeto::ValorParaBind(valor);
  if (v.metaType().id() == QMetaType::QDate) {
    // Written digit by digit (a statement per row binds dates by the
    // thousand); a year outside four digits as the format writes it.
    int a, m, d;
    const QDate data = v.toDate();
    data.getDate(&a, &m, &d);
    if (a < 1 || a > 9999)
      return data.toString(QStringLiteral("yyyy-MM-dd"));
    const char16_t texto[10] = {char16_t(u'0' + a / 1000), char16_t(u'0' + a / 100 % 10), char16_t(u'0' + a / 10 % 10),
                                char16_t(u'0' + a % 10),   u'-',
                                char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),
                                u'-',                      char16_t(u'0' + d / 10),
                                char16_t(u'0' + d % 10)};
    return QString(reinterpret_cast<const QChar *>(texto), 10);
  }
  return v;
}

QString TnDialetoSQLite::ComValores(const QString &texto, const QVariantList &valores) const {
  bool algum = false;
  for (const QVariant &v : valores)
    algum = algum || textoDeDataHora(v);
  if (!algum)
    return texto;
  // The "?" of the statement in order, passing over string literals, quoted
  // names and comments (as the parameters were numbered).
  QString r;
  r.reserve(texto.size() + 32);
  int parametro = 0;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto[i];
    if (c == u'\'' || c == u'"') {
      const qsizetype fim = texto.indexOf(c, i + 1);
      const qsizetype ate = fim < 0 ? texto.size() : fim + 1;
      r += texto.mid(i, ate - i);
      i = ate - 1; // a doubled quote is read as two literals in a row
      continue;
    }
    if (c == u'-' && i + 1 < texto.size() && texto[i + 1] == u'-') {
      const qsizetype fim = texto.indexOf(u'\n', i);
      const qsizetype ate = fim < 0 ? texto.size() : fim;
      r += texto.mid(i, ate - i);
      i = ate - 1;
      continue;
    }
    if (c == u'/' && i + 1 < texto.size() && texto[i + 1] == u'*') {
      const qsizetype fim = texto.indexOf(QStringLiteral("*/"), i + 2);
      const qsizetype ate = fim < 0 ? texto.size() : fim + 2;
      r += texto.mid(i, ate - i);
      i = ate - 1;
      continue;
    }
    r += c;
    if (c == u'?') {
      if (parametro < valores.size() && textoDeDataHora(valores[parametro]))
        r += QStringLiteral(" COLLATE KIVDATAHORA");
      ++parametro;
    }
  }
  return r;
}

QString TnDialetoSQLite::SqlChavesEstrangeiras() const {
  return QStringLiteral(
      "select m.name as TABELA, f.id as NOME, f.seq as SEQ, f.\"from\" as COLUNA, f.\"table\" as TABELAREF, "
      "f.\"to\" as COLUNAREF from sqlite_master m join pragma_foreign_key_list(m.name) f "
      "where m.type = 'table' order by m.name, f.id, f.seq");
}

QString TnDialetoSQLite::SqlChavesUnicas() const {
  // A primary key of one INTEGER column is the rowid and has no index.
  return QStringLiteral(
      "select m.name as TABELA, l.name as NOME, i.seqno as SEQ, i.name as COLUNA "
      "from sqlite_master m join pragma_index_list(m.name) l join pragma_index_info(l.name) i "
      "where m.type = 'table' and l.\"unique\" = 1 and i.name is not null order by m.name, l.name, i.seqno");
}

QString TnDialetoSQLite::SqlColunas(bool umaTabela) const {
  return QStringLiteral("select m.name as TABELA, p.name as COLUNA from sqlite_master m "
                        "join pragma_table_info(m.name) p where m.type = 'table'") +
         (umaTabela ? QStringLiteral(" and upper(m.name) = upper(:pTabela)") : QString()) +
         QStringLiteral(" order by m.name, p.cid");
}

void TnDialetoSQLite::AdicionarChaveEstrangeira(TnConexaoBD &con, const QString &tabela,
                                                const QString &restricao) const {
  const QVariantList nome{tabela};
  const TnResultadoBD definicao = con.Consultar(
      QStringLiteral("select sql from sqlite_master where type = 'table' and upper(name) = upper(:t)"), nome);
  const QString criar = definicao.Vazio() ? QString() : definicao.Linhas.first().value(0).toString();
  // The columns and constraints as the table was created (and altered).
  const qsizetype inicio = criar.indexOf(QLatin1Char('('));
  const qsizetype fim = criar.lastIndexOf(QLatin1Char(')'));
  if (inicio < 0 || fim <= inicio)
    throw EnErro(QStringLiteral("Não foi possível ler a definição da tabela %1.").arg(tabela));
  QStringList objetos;
  const TnResultadoBD indices = con.Consultar(QStringLiteral("select sql from sqlite_master where type in ('index', 'trigger') "
                                          "and upper(tbl_name) = upper(:t) and sql is not null"),
                                              nome);
  for (const TnRegistro &linha : indices.Linhas)
    objetos << linha.value(0).toString();
  const QString nova = QStringLiteral("KIVNOVA_") + tabela;
  con.Executar(QStringLiteral("create table ") + nova + QStringLiteral(" (") +
               criar.mid(inicio + 1, fim - inicio - 1).trimmed() + QStringLiteral(", ") + restricao +
               QStringLiteral(")"));
  con.Executar(QStringLiteral("insert into %1 select * from %2").arg(nova, tabela));
  con.Executar(QStringLiteral("drop table ") + tabela);
  con.Executar(QStringLiteral("alter table %1 rename to %2").arg(nova, tabela));
  for (const QString &sql : std::as_const(objetos))
    con.Executar(sql);
  const TnResultadoBD violacoes =
      con.Consultar(QStringLiteral("select count(*) from pragma_foreign_key_check(:t)"), nome);
  if (const int n = violacoes.Linhas.first().value(0).toInt(); n > 0)
    throw EnErro(QStringLiteral("%1 linha(s) da tabela %2 fazem referência a registros que não existem; "
                                "a chave estrangeira não pôde ser acrescentada.")
                     .arg(n)
                     .arg(tabela));
}

bool TnDialetoSQLite::DesligarChavesEstrangeiras(TnConexaoBD &con, bool desligar) const {
  if (con.InTransaction())
    return false;
  con.Executar(desligar ? QStringLiteral("PRAGMA foreign_keys = OFF") : QStringLiteral("PRAGMA foreign_keys = ON"));
  return desligar;
}

QString TnDialetoSQLite::SqlExtrair(const QString &parte, const QString &expr) const {
  const char *f = parte == QLatin1String("YEAR") ? "%Y" : parte == QLatin1String("MONTH") ? "%m" : "%d";
  return QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)").arg(QLatin1String(f), expr);
}

QString TnDialetoSQLite::SqlLpad(const QString &texto, const QString &tamanho,
                                 const QString &preenchimento) const {
  return QStringLiteral("lpad(%1, %2, %3)").arg(texto, tamanho, preenchimento);
}

QString TnDialetoSQLite::SqlCast(const QString &expr, const QString &tipo) const {
  // SQLite's CAST to DATE/TIMESTAMP means NUMERIC: '2024-02-01' would become 2024.
  if (tipo == QLatin1String("DATE"))
    return QStringLiteral("date(%1)").arg(expr);
  if (tipo == QLatin1String("TIMESTAMP"))
    return QStringLiteral("datetime(%1)").arg(expr);
  return TnDialeto::SqlCast(expr, tipo);
}

QString TnDialetoSQLite::SqlDiasEntre(const QString &inicio, const QString &fim) const {
  return QStringLiteral("CAST(julianday(date(%2)) - julianday(date(%1)) AS INTEGER)").arg(inicio, fim);
}

QString TnDialetoSQLite::SqlSoma(const QString &argumentos) const {
  return QStringLiteral("kivsoma(%1)").arg(argumentos);
}

QString TnDialetoSQLite::TipoColuna(TnTipoCampo tipo, int tamanho, int escala) const {
  const QString tipoBase = TnDialeto::TipoColuna(tipo, tamanho, escala);
  if (tipo != TnTipoCampo::FMTBCD)
    return tipoBase;
  // "NUMERIC(p,s)" -> "DECIMAL_TEXT(p,s)": text affinity (the name holds
  // "TEXT"), read back as a decimal field (the name begins with "DECIMAL").
  return QStringLiteral("DECIMAL_TEXT") + tipoBase.mid(tipoBase.indexOf(QLatin1Char('('))) +
         QStringLiteral(" COLLATE KIVDECIMAL");
}

QString TnDialetoSQLite::SqlDataAtual() const { return QStringLiteral("(date('now', 'localtime'))"); }

QString TnDialetoSQLite::SqlDataHoraAtual() const {
  return QStringLiteral("(datetime('now', 'localtime'))");
}

// ---------------------------------------------------------------------------
// Bulk writes: one native statement for the inserts and one for the deletes,
// prepared once, bound by position with native types and stepped per row.

namespace {
class TnCanalLoteSQLite final : public TnCanalLote {
public:
  TnCanalLoteSQLite(TnConexaoBD &con, const TnDefinicaoLote &def) : FCon(con), FDb(manipuladorSQLite(con.Banco())), FDef(def) {}
  ~TnCanalLoteSQLite() override {
    sqlite3_finalize(FInserir);
    sqlite3_finalize(FExcluir);
  }
  TnCanalLoteSQLite(const TnCanalLoteSQLite &) = delete;
  TnCanalLoteSQLite &operator=(const TnCanalLoteSQLite &) = delete;

  qint64 Excluir(const TnBlocoLote &bloco, const QList<int> &linhas) override {
    if (!FExcluir) {
      QStringList condicoes;
      for (int i = 0; i < FDef.Chave.size(); ++i)
        condicoes << QStringLiteral("%1 = ?%2").arg(FDef.Colunas[FDef.Chave[i]]).arg(i + 1);
      FSqlExcluir = QStringLiteral("delete from %1 where %2").arg(FDef.Tabela, condicoes.join(QStringLiteral(" and ")));
      FExcluir = preparar(FSqlExcluir);
    }
    qint64 n = 0;
    for (int l : linhas) {
      for (int i = 0; i < FDef.Chave.size(); ++i)
        vincular(FExcluir, i + 1, bloco, bloco.Celula(l, FDef.Chave[i]));
      executarSQLite(FExcluir, FSqlExcluir);
      n += sqlite3_changes(FDb);
    }
    return n;
  }

  void Inserir(const TnBlocoLote &bloco, const QList<int> &linhas) override {
    if (!FInserir) {
      QStringList marcas;
      for (int i = 1; i <= FDef.Colunas.size(); ++i)
        marcas << QStringLiteral("?%1").arg(i);
      FSqlInserir = QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(FDef.Tabela, FDef.Colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
      FInserir = preparar(FSqlInserir);
    }
    for (int l : linhas) {
      for (int c = 0; c < bloco.Colunas; ++c)
        vincular(FInserir, c + 1, bloco, bloco.Celula(l, c));
      executarSQLite(FInserir, FSqlInserir);
    }
  }

private:
  [[noreturn]] void falhar(const QString &sql) const {
    FCon.LancarErro(QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(FDb)), QSqlError::StatementError,
                              QString::number(sqlite3_extended_errcode(FDb))),
                    sql);
  }
  sqlite3_stmt *preparar(const QString &sql) const {
    sqlite3_stmt *st = nullptr;
    const QByteArray texto = sql.toUtf8();
    if (sqlite3_prepare_v3(FDb, texto.constData(), int(texto.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) !=
        SQLITE_OK)
      falhar(sql);
    return st;
  }
  static void vincular(sqlite3_stmt *st, int posicao, const TnBlocoLote &bloco, const TnCelulaLote &c) {
    switch (c.Estado) {
    case TnCelulaLote::Inteiro:
      sqlite3_bind_int64(st, posicao, c.Valor);
      break;
    case TnCelulaLote::Texto:
      sqlite3_bind_text(st, posicao, bloco.Bytes(c), c.Tamanho, SQLITE_STATIC);
      break;
    default:
      sqlite3_bind_null(st, posicao);
    }
  }
  void executarSQLite(sqlite3_stmt *st, const QString &sql) const {
    FCon.ContarComandos();
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
      // The error read before the reset, which reports it again.
      const QSqlError erro(QString(), QString::fromUtf8(sqlite3_errmsg(FDb)), QSqlError::StatementError,
                           QString::number(sqlite3_extended_errcode(FDb)));
      sqlite3_reset(st);
      FCon.LancarErro(erro, sql);
    }
    sqlite3_reset(st);
  }

  TnConexaoBD &FCon;
  sqlite3 *FDb;
  TnDefinicaoLote FDef;
  QString FSqlInserir;
  QString FSqlExcluir;
  sqlite3_stmt *FInserir = nullptr;
  sqlite3_stmt *FExcluir = nullptr;
};
} // namespace

std::unique_ptr<TnCanalLote> TnDialetoSQLite::CriarCanalLote(TnConexaoBD &con, const TnDefinicaoLote &def) const {
  return std::make_unique<TnCanalLoteSQLite>(con, def);
}

// ---------------------------------------------------------------------------
// Reading

TnTipoCampo TnDialetoSQLite::TipoDeclarado(const QString &decl, TnTipoCampo padrao, int &tamanho, int &escala) {
  QString d = decl.toUpper();
  auto numeros = [&](int &a, int &b) {
    int i = d.indexOf('(');
    if (i < 0)
      return;
    QStringList partes = d.mid(i + 1).section(')', 0, 0).split(',');
    a = partes.value(0).trimmed().toInt();
    b = partes.value(1).trimmed().toInt();
  };
  if (d.startsWith(QLatin1String("SMALLINT")))
    return TnTipoCampo::SmallInt;
  if (d.startsWith(QLatin1String("BIGINT")))
    return TnTipoCampo::LargeInt;
  if (d.startsWith(QLatin1String("INT")))
    return TnTipoCampo::Integer;
  if (d.startsWith(QLatin1String("NUMERIC")) || d.startsWith(QLatin1String("DECIMAL"))) {
    int p = 18, s = 0;
    numeros(p, s);
    tamanho = p;
    escala = s;
    return TnTipoCampo::FMTBCD;
  }
  if (d.startsWith(QLatin1String("DATE")))
    return TnTipoCampo::Date;
  if (d.startsWith(QLatin1String("TIMESTAMP")))
    return TnTipoCampo::SQLTimeStamp;
  if (d.startsWith(QLatin1String("VARCHAR")) || d.startsWith(QLatin1String("CHAR"))) {
    int n = 0, x = 0;
    numeros(n, x);
    tamanho = n;
    return TnTipoCampo::String;
  }
  if (d.startsWith(QLatin1String("TEXT")))
    return TnTipoCampo::Memo;
  if (d.startsWith(QLatin1String("DOUBLE")) || d.startsWith(QLatin1String("REAL")) ||
      d.startsWith(QLatin1String("FLOAT")))
    return TnTipoCampo::Float;
  if (d.startsWith(QLatin1String("BLOB")) || d.startsWith(QLatin1String("BYTEA")))
    return TnTipoCampo::Blob;
  return padrao;
}

namespace {
// The type the driver gives a column: by its declaration, or by the storage
// class of its value in the first row when it has none (an expression).
TnTipoCampo tipoDaColuna(sqlite3_stmt *st, int i, bool temLinha, int &tamanho, int &escala) {
  const char *decl = sqlite3_column_decltype(st, i);
  if (decl && *decl) {
    const QString d = QString::fromUtf8(decl);
    const QString m = d.toLower();
    TnTipoCampo padrao = TnTipoCampo::String;
    if (m == QLatin1String("integer") || m == QLatin1String("int"))
      padrao = TnTipoCampo::Integer;
    else if (m == QLatin1String("double") || m == QLatin1String("float") || m == QLatin1String("real") ||
             m.startsWith(QLatin1String("numeric")))
      padrao = TnTipoCampo::Float;
    else if (m == QLatin1String("blob"))
      padrao = TnTipoCampo::Blob;
    else if (m == QLatin1String("boolean") || m == QLatin1String("bool"))
      padrao = TnTipoCampo::Boolean;
    return TnDialetoSQLite::TipoDeclarado(d, padrao, tamanho, escala);
  }
  switch (temLinha ? sqlite3_column_type(st, i) : SQLITE_NULL) {
  case SQLITE_INTEGER:
    return TnTipoCampo::Integer;
  case SQLITE_FLOAT:
    return TnTipoCampo::Float;
  case SQLITE_BLOB:
    return TnTipoCampo::Blob;
  default:
    return TnTipoCampo::String;
  }
}

// "yyyy-MM-dd" read straight into a date; anything else is left as text.
QVariant valorData(const char *t, int n) {
  auto d = [&](int i) { return t[i] >= '0' && t[i] <= '9'; };
  if (n == 10 && t[4] == '-' && t[7] == '-' && d(0) && d(1) && d(2) && d(3) && d(5) && d(6) && d(8) && d(9)) {
    const QDate data((t[0] - '0') * 1000 + (t[1] - '0') * 100 + (t[2] - '0') * 10 + (t[3] - '0'),
                     (t[5] - '0') * 10 + (t[6] - '0'), (t[8] - '0') * 10 + (t[9] - '0'));
    if (data.isValid())
      return data;
  }
  return QString::fromUtf8(t, n);
}

bool valorNulo(const QVariant &v) {
  if (!v.isValid() || v.isNull())
    return true;
  switch (v.metaType().id()) {
  case QMetaType::QString:
    return v.toString().isNull();
  case QMetaType::QByteArray:
    return v.toByteArray().isNull();
  default:
    return false;
  }
}

// The columns of the statement's result that are a sum of kivsoma (an
// item of the first SELECT's list that is the call alone, with or without
// a name): their decimal results come as text. Nothing past an item "*",
// whose columns are not known here.
QList<int> colunasDeSoma(const QString &sql) {
  QList<int> saida;
  const QList<TnTokenSQL> t = nTokenizarSQL(sql);
  const auto significativo = [&](int i) {
    return t[i].Tipo != TnTokenSQLTipo::Espaco && t[i].Tipo != TnTokenSQLTipo::Comentario;
  };
  const auto palavra = [&](int i, const char *w) {
    return t[i].Tipo == TnTokenSQLTipo::Palavra && nTextoToken(sql, t[i]).compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
  };
  const auto simbolo = [&](int i, char c) {
    return t[i].Tipo == TnTokenSQLTipo::Simbolo && t[i].Tamanho == 1 && sql[t[i].Inicio] == QLatin1Char(c);
  };
  int i = 0;
  while (i < t.size() && !significativo(i))
    ++i;
  if (i >= t.size() || !palavra(i, "SELECT"))
    return saida;
  ++i;
  // The items, split at the commas outside parentheses, up to FROM.
  QList<QList<int>> itens{{}};
  for (int nivel = 0; i < t.size(); ++i) {
    if (!significativo(i))
      continue;
    if (simbolo(i, '('))
      ++nivel;
    else if (simbolo(i, ')'))
      --nivel;
    if (nivel == 0 && (palavra(i, "FROM") || simbolo(i, ';')))
      break;
    if (nivel == 0 && simbolo(i, ',')) {
      itens.append(QList<int>());
      continue;
    }
    if (itens.size() == 1 && itens[0].isEmpty() && (palavra(i, "DISTINCT") || palavra(i, "ALL")))
      continue;
    itens.last().append(i);
  }
  for (int k = 0; k < itens.size(); ++k) {
    const QList<int> &item = itens[k];
    if (item.isEmpty() || simbolo(item.last(), '*'))
      break;
    if (item.size() < 3 || !palavra(item[0], "KIVSOMA") || !simbolo(item[1], '('))
      continue;
    int nivel = 0, fecha = -1;
    for (int j = 1; j < item.size() && fecha < 0; ++j) {
      if (simbolo(item[j], '('))
        ++nivel;
      else if (simbolo(item[j], ')') && --nivel == 0)
        fecha = j;
    }
    // After the call: nothing, a name, or AS and a name.
    const int resto = fecha < 0 ? -1 : int(item.size()) - fecha - 1;
    if (resto == 0 || resto == 1 || (resto == 2 && palavra(item[fecha + 1], "AS")))
      saida << k;
  }
  return saida;
}

struct TnFinalizar {
  void operator()(sqlite3_stmt *st) const { sqlite3_finalize(st); }
};

// The texts and blobs bound to a statement, kept by the caller until the
// statement has run (bound without a copy of their own in SQLite) and its
// bindings are cleared or it is finalized.
using TnTextosVinculados = QVarLengthArray<QByteArray, 16>;

// Binds the values by position as the driver would: Null, blobs, integers,
// doubles, and everything else as its text.
void vincularValores(sqlite3_stmt *st, const QVariantList &valores, TnTextosVinculados &textos) {
  textos.reserve(valores.size());
  for (int i = 0; i < valores.size(); ++i) {
    const QVariant &v = valores[i];
    const int p = i + 1;
    if (valorNulo(v)) {
      sqlite3_bind_null(st, p);
      continue;
    }
    switch (v.metaType().id()) {
    case QMetaType::QByteArray: {
      const QByteArray &b = textos.emplace_back(v.toByteArray());
      sqlite3_bind_blob(st, p, b.constData(), int(b.size()), SQLITE_STATIC);
      break;
    }
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::UInt:
    case QMetaType::LongLong:
      sqlite3_bind_int64(st, p, v.toLongLong());
      break;
    case QMetaType::Double:
      sqlite3_bind_double(st, p, v.toDouble());
      break;
    case QMetaType::QString: {
      const QByteArray &t = textos.emplace_back(static_cast<const QString *>(v.constData())->toUtf8());
      sqlite3_bind_text(st, p, t.constData(), int(t.size()), SQLITE_STATIC);
      break;
    }
    default: {
      const QByteArray &t = textos.emplace_back(v.toString().toUtf8());
      sqlite3_bind_text(st, p, t.constData(), int(t.size()), SQLITE_STATIC);
    }
    }
  }
}

// A statement kept prepared on the connection.
class TnComandoSQLite final : public TnComandoPreparado {
public:
  explicit TnComandoSQLite(sqlite3_stmt *st) : St(st) {}
  ~TnComandoSQLite() override { sqlite3_finalize(St); }
  sqlite3_stmt *const St;
};
} // namespace

// Prepared once per text and connection (SQLite prepares it again by itself
// when the schema has changed since), its values bound anew, stepped once
// and reset, as the driver runs a statement that returns no rows.
std::optional<int> TnDialetoSQLite::ExecutarNativo(TnConexaoBD &con, const QString &sql, const QVariantList &valores,
                                                   const QString &sqlOriginal) const {
  std::unique_ptr<TnComandoPreparado> avulso;
  auto *comando = static_cast<TnComandoSQLite *>(con.ComandoPreparado(sql));
  // The connection of a statement kept is the statement's own.
  sqlite3 *db = comando ? sqlite3_db_handle(comando->St) : manipuladorSQLite(con.Banco());
  const auto erro = [&] {
    return QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(db)), QSqlError::StatementError,
                     QString::number(sqlite3_extended_errcode(db)));
  };
  if (!comando) {
    const QByteArray texto = sql.toUtf8();
    sqlite3_stmt *bruto = nullptr;
    const char *resto = nullptr;
    if (sqlite3_prepare_v3(db, texto.constData(), int(texto.size()), SQLITE_PREPARE_PERSISTENT, &bruto, &resto) !=
        SQLITE_OK)
      con.LancarErro(erro(), sqlOriginal);
    if (!bruto) // nothing but blanks or comments: the driver's path
      return std::nullopt;
    avulso = std::make_unique<TnComandoSQLite>(bruto);
    if (resto && !QByteArray(resto).trimmed().isEmpty())
      con.LancarErro(QSqlError(QString(), QStringLiteral("Multiple sql statements found"), QSqlError::StatementError,
                               QString::number(SQLITE_MISUSE)),
                     sqlOriginal);
    comando = static_cast<TnComandoSQLite *>(avulso.get());
    con.GuardarComandoPreparado(sql, avulso); // kept, or released after this run
  }
  sqlite3_stmt *st = comando->St;
  con.ContarComandos();
  TnTextosVinculados textos;
  vincularValores(st, valores, textos);
  const int rc = sqlite3_step(st);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
    // The error read before the reset, which reports it again.
    const QSqlError e = erro();
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    con.LancarErro(e, sqlOriginal);
  }
  const int n = sqlite3_changes(db);
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return n;
}

std::optional<TnResultadoBD> TnDialetoSQLite::AbrirNativo(TnConexaoBD &con, const QString &sql,
                                                        const QVariantList &valores,
                                                        const QString &sqlOriginal) const {
  sqlite3 *db = manipuladorSQLite(con.Banco());
  auto falhar = [&](int codigo) {
    con.LancarErro(QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(db)), QSqlError::StatementError,
                             QString::number(codigo)),
                   sqlOriginal);
  };
  const QByteArray texto = sql.toUtf8();
  sqlite3_stmt *bruto = nullptr;
  const char *resto = nullptr;
  con.ContarComandos();
  if (sqlite3_prepare_v2(db, texto.constData(), int(texto.size()), &bruto, &resto) != SQLITE_OK)
    falhar(sqlite3_extended_errcode(db));
  std::unique_ptr<sqlite3_stmt, TnFinalizar> st(bruto);
  if (resto && !QByteArray(resto).trimmed().isEmpty())
    con.LancarErro(QSqlError(QString(), QStringLiteral("Multiple sql statements found"), QSqlError::StatementError,
                             QString::number(SQLITE_MISUSE)),
                   sqlOriginal);
  TnResultadoBD resultado;
  if (!st) // nothing but blanks or comments
    return resultado;
  TnTextosVinculados textos;
  vincularValores(st.get(), valores, textos);
  int rc = sqlite3_step(st.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    falhar(sqlite3_extended_errcode(db));
  const int colunas = sqlite3_column_count(st.get());
  QList<TnTipoCampo> tipos;
  for (int i = 0; i < colunas; ++i) {
    int tamanho = 0, escala = 0;
    const TnTipoCampo tipo = tipoDaColuna(st.get(), i, rc == SQLITE_ROW, tamanho, escala);
    resultado.AdicionarColuna(QString::fromUtf8(sqlite3_column_name(st.get(), i)).remove(QLatin1Char('"')), tipo,
                             tamanho, escala);
    tipos << tipo;
  }
  QList<TnValorAnterior> anteriores(colunas);
  for (; rc == SQLITE_ROW; rc = sqlite3_step(st.get())) {
    TnRegistro linha(colunas);
    for (int i = 0; i < colunas; ++i) {
      const int tipo = sqlite3_column_type(st.get(), i);
      if (tipo != SQLITE_TEXT)
        anteriores[i].Esquecer();
      switch (tipo) {
      case SQLITE_INTEGER:
        linha[i] = QVariant(qint64(sqlite3_column_int64(st.get(), i)));
        break;
      case SQLITE_FLOAT:
        linha[i] = QVariant(sqlite3_column_double(st.get(), i));
        // An expression typed whole by its first row (a sum of amounts
        // that happened to be whole there) holds fractions further down.
        if (const char *decl = sqlite3_column_decltype(st.get(), i);
            tipos[i] == TnTipoCampo::Integer && !(decl && *decl)) {
          tipos[i] = TnTipoCampo::Float;
          resultado.Colunas[i].Tipo = TnTipoCampo::Float;
        }
        break;
      case SQLITE_BLOB:
        linha[i] = QByteArray(static_cast<const char *>(sqlite3_column_blob(st.get(), i)),
                              sqlite3_column_bytes(st.get(), i));
        break;
      case SQLITE_NULL:
        break;
      default: {
        const char *t = reinterpret_cast<const char *>(sqlite3_column_text(st.get(), i));
        linha[i] = anteriores[i].Valor(t, sqlite3_column_bytes(st.get(), i), [&](const char *texto, int n) {
          return tipos[i] == TnTipoCampo::Date ? valorData(texto, n) : QVariant(QString::fromUtf8(texto, n));
        });
      }
      }
    }
    resultado.Linhas.append(std::move(linha));
  }
  if (rc != SQLITE_DONE)
    falhar(sqlite3_extended_errcode(db));
  // A sum whose terms were decimals: its text read as a decimal field.
  for (int i : colunasDeSoma(sql)) {
    if (i >= colunas)
      break;
    const bool decimal = std::any_of(resultado.Linhas.cbegin(), resultado.Linhas.cend(), [i](const TnRegistro &l) {
      return l.at(i).metaType().id() == QMetaType::QString;
    });
    if (decimal)
      resultado.DecimalPorTexto(i);
  }
  return resultado;
}
