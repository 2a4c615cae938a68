/*
 * Turns the framework's neutral SQL into a database kind's own text and supplies the defaults each
 * kind may override. Criar picks the kind; Traduzir tokenizes a statement once and hands
 * constructs such as LPAD, CAST, SUM, DATEDIFF, CURRENT_DATE and {EXTRACT(...)} to the dialect's
 * Sql* methods, which by default write them in their standard form. The rest covers catalog
 * queries on information_schema, column type names, turning values into bind values or quoted
 * literals, savepoint names, and a bulk write channel built on prepared statements. Each value
 * that cannot be written for its field type raises EnErro rather than being guessed.
 */
#include "nDialeto_U.h"
#include "nConverterValor_U.h"
#include "nBCD_U.h"
#include "nBlocoLote_U.h"
#include "nConexaoBD_U.h"
#include "nDialetoFirebird_U.h"
#include "nDialetoPostgreSQL_U.h"
#include "nDialetoSQLite_U.h"
#include "nLexicoSQL_U.h"
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>
#include <QVector>
#include <cmath>
#include <limits>

TnDialeto::~TnDialeto() = default;

// Each call builds a new dialect object that the caller owns; any kind other than these three
// raises EnErro carrying the kind's number.
std::unique_ptr<TnDialeto> TnDialeto::Criar(TTipoCon tipo) {
  switch (tipo) {
  case SQLite:
    return std::make_unique<TnDialetoSQLite>();
  case PostgreSQL:
    return std::make_unique<TnDialetoPostgreSQL>();
  case FireBird:
    return std::make_unique<TnDialetoFirebird>();
  default:
    throw EnErro(QStringLiteral("Tipo de banco de dados não suportado (%1).").arg(int(tipo)));
  }
}

// ---------------------------------------------------------------------------
// Translation
//
// One pass over the tokens of the statement. Parentheses and braces are
// matched beforehand (a stack, once), so a construct's extent is known without
// searching; each construct's arguments are translated recursively, so the
// work stays proportional to the text times the nesting of the translated
// constructs. Literals, quoted identifiers and comments are copied as they are.

class TnTradutorSQL {
public:
  // Par must be sized from T, so T has to be declared before Par. casar runs first and fills Par;
  // the two marking passes then only set flags that emitir reads.
  TnTradutorSQL(const TnDialeto &d, const QString &sql)
      : D(d), S(sql), T(nTokenizarSQL(sql)), Par(T.size(), -1), AsAntes(T.size(), false),
        Omitir(T.size(), false) {
    casar();
    marcarAliasDml();
    marcarPontoEVirgulaFinal();
  }

  // The top level keeps comments (semComentarios false) and starts from the whole token range; the
  // extra 32 characters leave room for constructs whose translation is longer.
  QString Traduzir() {
    QString saida;
    saida.reserve(S.size() + 32);
    emitir(0, T.size(), saida, false);
    return saida;
  }

private:
  using Tipo = TnTokenSQLTipo;
  const TnDialeto &D;
  // A reference to the caller's text: tokens hold only offsets into it, so the translator must not
  // outlive the string it was built from.
  const QString &S;
  QList<TnTokenSQL> T;
  QVector<int> Par;     // index of the matching bracket, -1 when none
  QVector<bool> AsAntes; // write "AS " before this token (DML alias)
  QVector<bool> Omitir;  // token left out (the trailing ";")

  QStringView texto(int i) const { return nTextoToken(S, T[i]); }
  // Only a one-character symbol token matches, compared by its first character.
  bool simbolo(int i, char c) const {
    return T[i].Tipo == Tipo::Simbolo && T[i].Tamanho == 1 && S[T[i].Inicio] == QLatin1Char(c);
  }
  // Case-insensitive and only for bare words, so a quoted identifier spelled "LPAD" is never taken
  // for the function.
  bool palavra(int i, const char *w) const {
    return T[i].Tipo == Tipo::Palavra &&
           texto(i).compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
  }
  bool irrelevante(int i) const {
    return T[i].Tipo == Tipo::Espaco || T[i].Tipo == Tipo::Comentario;
  }
  // Next significant token from `i` (inclusive), or `fim`.
  int proximo(int i, int fim) const {
    while (i < fim && irrelevante(i))
      ++i;
    return i;
  }
  // Returns -1 when only blanks and comments come before `i`.
  int anterior(int i) const {
    --i;
    while (i >= 0 && irrelevante(i))
      --i;
    return i;
  }

  // Parentheses and braces share one stack. A closer of the wrong kind, or one with nothing open,
  // empties the stack: for "( { )", neither "(" nor "{" is matched and both keep -1. Every user
  // therefore checks Par[i] > i before jumping.
  void casar() {
    QVector<int> pilha;
    for (int i = 0; i < T.size(); ++i) {
      if (simbolo(i, '(') || simbolo(i, '{')) {
        pilha.append(i);
      } else if (simbolo(i, ')') || simbolo(i, '}')) {
        char abre = simbolo(i, ')') ? '(' : '{';
        if (!pilha.isEmpty() && simbolo(pilha.last(), abre)) {
          Par[pilha.last()] = i;
          Par[i] = pilha.last();
          pilha.removeLast();
        } else {
          pilha.clear(); // unbalanced: brackets before this one stay unmatched
        }
      }
    }
  }

  // "delete from T x where ..." / "update T x set ...": marks the alias so
  // kinds that need it get "AS" before it.
  void marcarAliasDml() {
    // Example "delete from CLIENTE c where c.ID = 1": DELETE has nothing before it, FROM follows,
    // CLIENTE is the table, `c` is a bare word that is not reserved, and WHERE comes next, so `c`
    // is marked. In "update T set x = 1" the word after T is SET, which is reserved, so nothing is
    // marked.
    const int n = T.size();
    for (int i = 0; i < n; ++i) {
      bool del = palavra(i, "DELETE"), upd = palavra(i, "UPDATE");
      if (!del && !upd)
        continue;
      int a = anterior(i);
      // Only a DELETE or UPDATE that opens a statement counts: at the start, after ";" or just
      // inside "(". An UPDATE inside "for update" is left alone this way.
      if (a >= 0 && !simbolo(a, ';') && !simbolo(a, '('))
        continue; // not at the start of a statement
      int j = proximo(i + 1, n);
      if (del) {
        if (j >= n || !palavra(j, "FROM"))
          continue;
        j = proximo(j + 1, n);
      }
      // table name: name(.name)*
      if (j >= n || (T[j].Tipo != Tipo::Palavra && T[j].Tipo != Tipo::Identificador))
        continue;
      j = proximo(j + 1, n);
      // Skips over a qualified name such as SCHEMA.TABELA, one dot and name at a time.
      while (j + 1 < n && simbolo(j, '.')) {
        j = proximo(j + 1, n);
        if (j >= n || (T[j].Tipo != Tipo::Palavra && T[j].Tipo != Tipo::Identificador))
          break;
        j = proximo(j + 1, n);
      }
      // A quoted alias is never marked; only a bare word can take the added "AS".
      if (j >= n || T[j].Tipo != Tipo::Palavra)
        continue;
      static const char *const reservadas[] = {"WHERE", "SET",   "AS",      "RETURNING",
                                               "USING", "ORDER", "INDEXED", "LIMIT"};
      bool reservada = false;
      for (const char *r : reservadas)
        reservada = reservada || palavra(j, r);
      if (reservada)
        continue;
      int k = proximo(j + 1, n);
      // An UPDATE alias must be followed by SET. A DELETE alias may be followed by the end, WHERE,
      // ";", ")" or RETURNING. Anything else means the word is not an alias.
      bool segue = upd ? (k < n && palavra(k, "SET"))
                       : (k >= n || palavra(k, "WHERE") || simbolo(k, ';') || simbolo(k, ')') ||
                          palavra(k, "RETURNING"));
      if (segue)
        AsAntes[j] = true;
    }
  }

  // Only the last significant token is dropped, and only if it is ";". Inner ";" separators and
  // any comment after the final one stay.
  void marcarPontoEVirgulaFinal() {
    int u = anterior(T.size());
    if (u >= 0 && simbolo(u, ';'))
      Omitir[u] = true;
  }

  // Argument ranges of the call whose "(" is at `abre`, split at commas of
  // its own level.
  QVector<std::pair<int, int>> argumentos(int abre) const {
    QVector<std::pair<int, int>> r;
    int fecha = Par[abre];
    int ini = abre + 1;
    for (int i = ini; i < fecha; ++i) {
      if ((simbolo(i, '(') || simbolo(i, '{')) && Par[i] > i) {
        i = Par[i];
      } else if (simbolo(i, ',')) {
        r.append({ini, i});
        ini = i + 1;
      }
    }
    r.append({ini, fecha});
    return r;
  }

  // Arguments are translated the same way as the top level, but with comments turned into blanks,
  // and the edges trimmed before they go into a dialect's template.
  QString traduzido(int ini, int fim) {
    QString s;
    emitir(ini, fim, s, true);
    return s.trimmed();
  }

  // Text of a range with comments dropped, blanks collapsed and words in
  // upper case (quoted names and literals as written).
  QString normalizado(int ini, int fim) const {
    QString s;
    for (int i = ini; i < fim; ++i) {
      if (irrelevante(i)) {
        if (!s.isEmpty() && !s.endsWith(QLatin1Char(' ')))
          s.append(QLatin1Char(' '));
      } else if (T[i].Tipo == Tipo::Palavra) {
        s.append(texto(i).toString().toUpper());
      } else {
        s.append(texto(i));
      }
    }
    return s.trimmed();
  }

  // Index of the "(" that follows token `i` (blanks allowed), or -1.
  int chamada(int i, int fim) const {
    int j = proximo(i + 1, fim);
    if (j < fim && simbolo(j, '(') && Par[j] > j && Par[j] < fim)
      return j;
    return -1;
  }

  // The only escape known is {EXTRACT(part, expr)} with YEAR, MONTH or DAY and nothing after the
  // call. "{extract(year, DATA)}" becomes SqlExtrair("YEAR", "DATA"), which the base writes as
  // "EXTRACT(YEAR FROM DATA)". Any other braced text raises EnErro quoting it.
  QString escape(int abre) {
    int fecha = Par[abre];
    int j = proximo(abre + 1, fecha);
    if (j < fecha && palavra(j, "EXTRACT")) {
      int p = chamada(j, fecha);
      if (p >= 0 && proximo(Par[p] + 1, fecha) == fecha) {
        auto args = argumentos(p);
        if (args.size() == 2) {
          QString parte = normalizado(args[0].first, args[0].second);
          if (parte == QLatin1String("YEAR") || parte == QLatin1String("MONTH") ||
              parte == QLatin1String("DAY"))
            return D.SqlExtrair(parte, traduzido(args[1].first, args[1].second));
        }
      }
    }
    throw EnErro(QStringLiteral("Sequência de escape não reconhecida na instrução SQL: %1")
                     .arg(QStringView(S).mid(T[abre].Inicio,
                                             T[fecha].Inicio + 1 - T[abre].Inicio)));
  }

  // A translated construct starting at word `i` whose "(" is at `p`; an empty
  // result leaves the call as written (its arguments still translated).
  QString construcao(int i, int p) {
    auto args = argumentos(p);
    if (palavra(i, "LPAD")) {
      if (args.size() == 2 || args.size() == 3) {
        QString preench = args.size() == 3 ? traduzido(args[2].first, args[2].second)
                                           : QStringLiteral("' '");
        return D.SqlLpad(traduzido(args[0].first, args[0].second),
                         traduzido(args[1].first, args[1].second), preench);
      }
    } else if (palavra(i, "CAST")) {
      int as = -1;
      // `as` is overwritten on each top-level AS, so the last one wins; an AS inside a nested call
      // is skipped by jumping over the brackets.
      for (int k = p + 1; k < Par[p]; ++k) {
        if ((simbolo(k, '(') || simbolo(k, '{')) && Par[k] > k)
          k = Par[k];
        else if (palavra(k, "AS"))
          as = k;
      }
      if (as > p + 1)
        return D.SqlCast(traduzido(p + 1, as), normalizado(as + 1, Par[p]));
    } else if (palavra(i, "SUM")) {
      if (Par[p] > p + 1)
        return D.SqlSoma(traduzido(p + 1, Par[p]));
    } else if (palavra(i, "DATEDIFF")) {
      if (args.size() == 3 && normalizado(args[0].first, args[0].second) == QLatin1String("DAY"))
        return D.SqlDiasEntre(traduzido(args[1].first, args[1].second),
                              traduzido(args[2].first, args[2].second));
    }
    return QString();
  }

  // A word is translated only when it is not qualified: in "t.sum(x)" or "x.current_date" it is
  // left as written. After a translated call, `i` jumps to its ")" and the loop's increment moves
  // past it. When construcao gives nothing back, only the word is copied, and the arguments that
  // follow are still translated token by token.
  void emitir(int ini, int fim, QString &saida, bool semComentarios) {
    for (int i = ini; i < fim; ++i) {
      if (Omitir[i])
        continue;
      if (AsAntes[i] && D.AliasDmlExigeAs())
        saida.append(QLatin1String("AS "));
      const TnTokenSQL &t = T[i];
      if (t.Tipo == Tipo::Comentario && semComentarios) {
        saida.append(QLatin1Char(' '));
        continue;
      }
      // A brace whose match lies outside this range is copied as plain text instead of being read
      // as an escape.
      if (simbolo(i, '{') && Par[i] > i && Par[i] < fim) {
        saida.append(escape(i));
        i = Par[i];
        continue;
      }
      if (t.Tipo == Tipo::Palavra) {
        int a = anterior(i);
        bool qualificado = a >= 0 && simbolo(a, '.');
        if (!qualificado) {
          if (palavra(i, "LPAD") || palavra(i, "CAST") || palavra(i, "DATEDIFF") || palavra(i, "SUM")) {
            int p = chamada(i, fim);
            if (p >= 0) {
              QString r = construcao(i, p);
              if (!r.isEmpty()) {
                saida.append(r);
                i = Par[p];
                continue;
              }
            }
          } else if (palavra(i, "CURRENT_DATE")) {
            saida.append(D.SqlDataAtual());
            continue;
          } else if (palavra(i, "CURRENT_TIMESTAMP")) {
            saida.append(D.SqlDataHoraAtual());
            continue;
          }
        }
      }
      saida.append(texto(i));
    }
  }
};

// Each call builds its own translator, so nothing is kept between statements.
QString TnDialeto::Traduzir(const QString &sql) const {
  TnTradutorSQL t(*this, sql);
  return t.Traduzir();
}

// Standard forms of each construct; a kind overrides the ones it writes differently.
QString TnDialeto::SqlExtrair(const QString &parte, const QString &expr) const {
  return QStringLiteral("EXTRACT(%1 FROM %2)").arg(parte, expr);
}
QString TnDialeto::SqlLpad(const QString &texto, const QString &tamanho,
                           const QString &preenchimento) const {
  return QStringLiteral("LPAD(%1, %2, %3)").arg(texto, tamanho, preenchimento);
}
QString TnDialeto::SqlCast(const QString &expr, const QString &tipo) const {
  return QStringLiteral("CAST(%1 AS %2)").arg(expr, tipo);
}
QString TnDialeto::SqlDiasEntre(const QString &inicio, const QString &fim) const {
  return QStringLiteral("DATEDIFF(DAY, %1, %2)").arg(inicio, fim);
}
QString TnDialeto::SqlDataAtual() const { return QStringLiteral("CURRENT_DATE"); }
QString TnDialeto::SqlDataHoraAtual() const { return QStringLiteral("CURRENT_TIMESTAMP"); }

void TnDialeto::AoAbrir(QSqlDatabase &, const QString &) const {}

// Every error is "other" unless a kind recognises it.
TnErroBancoTipo TnDialeto::Classificar(const QSqlError &) const { return neOutro; }

// Clears both outputs, so a kind that cannot locate the refused key reports no table and no
// columns.
void TnDialeto::LocalizarRecusa(const QSqlError &, QString &tabela, QStringList &chave) const {
  tabela.clear();
  chave.clear();
}

// ---------------------------------------------------------------------------
// Foreign keys of the catalog

QString TnDialeto::SqlColunas(bool umaTabela) const {
  // Only base tables of the current schema are listed, views left out. With umaTabela the name
  // bound to :pTabela matches in any case. Columns come in their declared order.
  return QStringLiteral("select c.table_name as TABELA, c.column_name as COLUNA from information_schema.columns c "
                        "join information_schema.tables t on t.table_schema = c.table_schema "
                        "and t.table_name = c.table_name "
                        "where c.table_schema = current_schema() and t.table_type = 'BASE TABLE'") +
         (umaTabela ? QStringLiteral(" and upper(c.table_name) = upper(:pTabela)") : QString()) +
         QStringLiteral(" order by c.table_name, c.ordinal_position");
}

QString TnDialeto::SqlChavesEstrangeiras() const {
  // Each column of a referencing key is paired with the referenced column at the same position
  // (position_in_unique_constraint), one row per column. SEQ then orders the columns of a
  // composite key.
  return QStringLiteral(
      "select k.table_name as TABELA, k.constraint_name as NOME, k.ordinal_position as SEQ, "
      "k.column_name as COLUNA, r.table_name as TABELAREF, r.column_name as COLUNAREF "
      "from information_schema.referential_constraints c "
      "join information_schema.key_column_usage k on k.constraint_schema = c.constraint_schema "
      "and k.constraint_name = c.constraint_name "
      "join information_schema.key_column_usage r on r.constraint_schema = c.unique_constraint_schema "
      "and r.constraint_name = c.unique_constraint_name and r.ordinal_position = k.position_in_unique_constraint "
      "where k.table_schema = current_schema() "
      "order by k.table_name, k.constraint_name, k.ordinal_position");
}

void TnDialeto::AdicionarChaveEstrangeira(TnConexaoBD &con, const QString &tabela, const QString &restricao) const {
  // `restricao` is the whole constraint clause, appended as text after "add".
  con.Executar(QStringLiteral("alter table %1 add %2").arg(tabela, restricao));
}

// By default the checks cannot be turned off; false tells the caller nothing changed.
bool TnDialeto::DesligarChavesEstrangeiras(TnConexaoBD &, bool) const { return false; }

// ---------------------------------------------------------------------------
// Columns, values and literals

QString TnDialeto::TipoColuna(TnTipoCampo tipo, int tamanho, int escala) const {
  // Booleans are stored as SMALLINT. A decimal with no precision gets 18, and one with no scale
  // gets 0: tamanho 0 and escala 2 give NUMERIC(18,2), while tamanho 2 and escala 4 raise.
  switch (tipo) {
  case TnTipoCampo::SmallInt:
  case TnTipoCampo::Boolean:
    return QStringLiteral("SMALLINT");
  case TnTipoCampo::Integer:
    return QStringLiteral("INTEGER");
  case TnTipoCampo::LargeInt:
    return QStringLiteral("BIGINT");
  case TnTipoCampo::String:
    if (tamanho <= 0)
      throw EnErro(QStringLiteral("Coluna de texto sem tamanho."));
    return QStringLiteral("VARCHAR(%1)").arg(tamanho);
  case TnTipoCampo::FMTBCD: {
    int p = tamanho > 0 ? tamanho : 18;
    int s = escala > 0 ? escala : 0;
    if (s > p)
      throw EnErro(QStringLiteral("Coluna decimal com escala (%1) maior que a precisão (%2).")
                       .arg(s)
                       .arg(p));
    return QStringLiteral("NUMERIC(%1,%2)").arg(p).arg(s);
  }
  case TnTipoCampo::Date:
    return QStringLiteral("DATE");
  case TnTipoCampo::SQLTimeStamp:
  case TnTipoCampo::DateTime:
    return QStringLiteral("TIMESTAMP");
  case TnTipoCampo::Memo:
    return QStringLiteral("TEXT");
  case TnTipoCampo::Float:
    return QStringLiteral("DOUBLE PRECISION");
  case TnTipoCampo::Blob:
    return QStringLiteral("BLOB");
  }
  // Reached only for an enum value the switch does not name.
  throw EnErro(QStringLiteral("Tipo de coluna desconhecido."));
}

namespace {
// An invalid date, time or date-time counts as NULL just like an empty variant. A date-time is
// judged after nDataHoraParede.
bool nuloParaSQL(const QVariant &v) {
  if (!v.isValid() || v.isNull())
    return true;
  switch (v.metaType().id()) {
  case QMetaType::QDate:
    return !v.toDate().isValid();
  case QMetaType::QDateTime:
    return !nDataHoraParede(v.toDateTime()).isValid();
  case QMetaType::QTime:
    return !v.toTime().isValid();
  default:
    return false;
  }
}

// Bool and the character types other than signed and unsigned char are not counted as integers.
bool ehInteiro(const QVariant &v) {
  switch (v.metaType().id()) {
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::Long:
  case QMetaType::ULong:
  case QMetaType::SChar:
  case QMetaType::UChar:
    return true;
  default:
    return false;
  }
}

bool ehBCD(const QVariant &v) { return v.metaType() == QMetaType::fromType<TnBCD>(); }

// An unsigned value above the qint64 maximum raises instead of wrapping negative: 2^63 is refused,
// while 2^63 - 1 passes.
qint64 inteiro(const QVariant &v) {
  if (v.metaType().id() == QMetaType::ULongLong || v.metaType().id() == QMetaType::ULong) {
    if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
      throw EnErro(QStringLiteral("O número %1 é grande demais.").arg(v.toULongLong()));
  }
  return v.toLongLong();
}

// The wall clock written as it is held, whatever the workstation's zone.
QString textoDataHora(const QDateTime &dt) {
  return nDataHoraParede(dt).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Doubles each single quote, so O'Brien becomes 'O''Brien'. A NUL character is refused.
QString aspas(const QString &s) {
  if (s.contains(QChar(0)))
    throw EnErro(QStringLiteral("O texto contém um caractere nulo e não pode ir ao banco de dados."));
  QString r;
  r.reserve(s.size() + 2);
  r.append(QLatin1Char('\''));
  for (QChar c : s) {
    if (c == QLatin1Char('\''))
      r.append(QLatin1Char('\''));
    r.append(c);
  }
  r.append(QLatin1Char('\''));
  return r;
}

// The shortest text that reads back as the same double, so 0.1 gives "0.1"; very large or small
// values may come out in exponent form. NaN and infinities are refused.
QString numeroReal(double d) {
  if (!std::isfinite(d))
    throw EnErro(QStringLiteral("Número inválido para o banco de dados."));
  return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// Declared [[noreturn]], so a case ending in it does not fall into the next one.
[[noreturn]] void recusar(const QVariant &v, const QString &tipo) {
  throw EnErro(QStringLiteral("O valor '%1' não é %2.").arg(v.toString(), tipo));
}

// The pattern demands exactly yyyy-MM-dd around blanks. A day that does not exist, such as
// 2026-02-30, passes the pattern but gives an invalid QDate.
QDate dataDeTexto(const QString &s) {
  static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
  QString t = s.trimmed();
  if (!re.match(t).hasMatch())
    return QDate();
  return QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
}

// Accepts a space or "T" between date and time, optional seconds and up to three fraction digits.
// Position 10 is then set to "T" so that Qt's ISO parser reads either form.
QDateTime dataHoraDeTexto(const QString &s) {
  static const QRegularExpression re(
      QStringLiteral("^\\d{4}-\\d{2}-\\d{2}[ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d{1,3})?)?$"));
  QString t = s.trimmed();
  if (!re.match(t).hasMatch())
    return QDateTime();
  t[10] = QLatin1Char('T');
  const QDateTime lido = QDateTime::fromString(t, Qt::ISODateWithMs);
  return lido.isValid() ? lido : nDataHoraParede(lido);
}
} // namespace

// Nulls become an empty QVariant. Decimals go as their exact text, whole numbers widened to
// qint64, and bool as 1 or 0. A date-time goes as wall-clock text and a time as HH:mm:ss text. A
// null LongLong or QString leaves the fast path and ends as an empty QVariant.
QVariant TnDialeto::ValorParaBind(const QVariant &valor) const {
  // Whole numbers and texts, the values bound most, go as they are.
  switch (valor.metaType().id()) {
  case QMetaType::LongLong:
  case QMetaType::QString:
    if (!valor.isNull())
      return valor;
    break;
  default:
    break;
  }
  if (nuloParaSQL(valor))
    return QVariant();
  if (ehBCD(valor))
    return valor.value<TnBCD>().ToString();
  if (ehInteiro(valor))
    return QVariant(inteiro(valor));
  switch (valor.metaType().id()) {
  case QMetaType::Bool:
    return QVariant(qint64(valor.toBool() ? 1 : 0));
  case QMetaType::QDate:
    return valor;
  case QMetaType::QDateTime:
    return textoDataHora(valor.toDateTime());
  case QMetaType::QTime:
    return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
  default:
    return valor;
  }
}

// The field type decides the form, not the variant's type. An integer field takes only integer
// variants, so 3.0 or "3" is refused. A decimal or float field also parses text through TnBCD, so
// " 12.50 " is written as that decimal's text.
QString TnDialeto::Literal(const QVariant &valor, TnTipoCampo tipo) const {
  if (nuloParaSQL(valor))
    return QStringLiteral("NULL");
  const int id = valor.metaType().id();
  switch (tipo) {
  case TnTipoCampo::SmallInt:
  case TnTipoCampo::Integer:
  case TnTipoCampo::LargeInt:
    if (!ehInteiro(valor))
      recusar(valor, QStringLiteral("um número inteiro"));
    return QString::number(inteiro(valor));
  case TnTipoCampo::Boolean:
    if (id == QMetaType::Bool)
      return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (!ehInteiro(valor))
      recusar(valor, QStringLiteral("um valor lógico"));
    return QString::number(inteiro(valor));
  case TnTipoCampo::FMTBCD:
  case TnTipoCampo::Float:
    if (ehBCD(valor))
      return valor.value<TnBCD>().ToString();
    if (ehInteiro(valor))
      return QString::number(inteiro(valor));
    if (id == QMetaType::Double || id == QMetaType::Float)
      return numeroReal(valor.toDouble());
    if (id == QMetaType::QString) {
      TnBCD b;
      if (!TnBCD::DeTexto(valor.toString().trimmed(), b))
        recusar(valor, QStringLiteral("um número"));
      return b.ToString();
    }
    // Any other variant type for a number field ends here; recusar does not return, so nothing
    // falls into the Date case.
    recusar(valor, QStringLiteral("um número"));
  // A date-time gives its wall-clock date, and text must be exactly yyyy-MM-dd.
  case TnTipoCampo::Date: {
    QDate d;
    if (id == QMetaType::QDate)
      d = valor.toDate();
    else if (id == QMetaType::QDateTime)
      d = nDataHoraParede(valor.toDateTime()).date();
    else if (id == QMetaType::QString)
      d = dataDeTexto(valor.toString());
    if (!d.isValid())
      recusar(valor, QStringLiteral("uma data"));
    return aspas(d.toString(QStringLiteral("yyyy-MM-dd")));
  }
  case TnTipoCampo::SQLTimeStamp:
  // A date becomes midnight. Text is tried as a date-time first, then as a date, so "2026-03-05"
  // is written as '2026-03-05 00:00:00'.
  case TnTipoCampo::DateTime: {
    QDateTime dt;
    if (id == QMetaType::QDateTime)
      dt = nDataHoraParede(valor.toDateTime());
    else if (id == QMetaType::QDate)
      dt = nDataHoraParede(valor.toDate(), QTime(0, 0));
    else if (id == QMetaType::QString) {
      dt = dataHoraDeTexto(valor.toString());
      if (!dt.isValid()) {
        QDate d = dataDeTexto(valor.toString());
        if (d.isValid())
          dt = nDataHoraParede(d, QTime(0, 0));
      }
    }
    if (!dt.isValid())
      recusar(valor, QStringLiteral("uma data e hora"));
    return aspas(textoDataHora(dt));
  }
  case TnTipoCampo::String:
  // Dates, decimals and doubles go through the same text forms used above, and bytes are read as
  // UTF-8. Only values Qt cannot turn into text are refused.
  case TnTipoCampo::Memo: {
    if (id == QMetaType::QDate)
      return aspas(valor.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    if (id == QMetaType::QDateTime)
      return aspas(textoDataHora(valor.toDateTime()));
    if (ehBCD(valor))
      return aspas(valor.value<TnBCD>().ToString());
    if (id == QMetaType::Double || id == QMetaType::Float)
      return aspas(numeroReal(valor.toDouble()));
    if (id == QMetaType::QByteArray)
      return aspas(QString::fromUtf8(valor.toByteArray()));
    if (!valor.canConvert<QString>())
      recusar(valor, QStringLiteral("um texto"));
    return aspas(valor.toString());
  }
  case TnTipoCampo::Blob: {
    // A text value gives its UTF-8 bytes. The literal is X'...' with two hex digits per byte.
    QByteArray b = id == QMetaType::QString ? valor.toString().toUtf8() : valor.toByteArray();
    return QStringLiteral("X'%1'").arg(QString::fromLatin1(b.toHex()));
  }
  }
  throw EnErro(QStringLiteral("Tipo de campo desconhecido."));
}

// ---------------------------------------------------------------------------
// Savepoints

namespace {
// Names must start with a letter or underscore, use only letters, digits and underscores, and have
// at most 63 characters, since they go into the statement unquoted. The argument itself is
// returned, so the caller's string is what gets appended.
const QString &nomeSavepoint(const QString &nome) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
  if (!re.match(nome).hasMatch())
    throw EnErro(QStringLiteral("Nome de ponto de salvamento inválido: %1").arg(nome));
  return nome;
}
} // namespace

// By default the database is taken to exist, so the caller never creates it.
bool TnDialeto::ExisteAntesDeAbrir(const TnConfigConexao &) const { return true; }

bool TnDialeto::TemTabelas(QSqlDatabase &, const QString &) const { return true; }

QString TnDialeto::SqlSavepoint(const QString &nome) const {
  return QStringLiteral("SAVEPOINT ") + nomeSavepoint(nome);
}
QString TnDialeto::SqlReleaseSavepoint(const QString &nome) const {
  return QStringLiteral("RELEASE SAVEPOINT ") + nomeSavepoint(nome);
}
QString TnDialeto::SqlRollbackSavepoint(const QString &nome) const {
  return QStringLiteral("ROLLBACK TO SAVEPOINT ") + nomeSavepoint(nome);
}

// ---------------------------------------------------------------------------
// Bulk writes through the framework's own statements

namespace {
// Each statement is prepared on its first use and reused for every later row and block; values are
// bound by position. FDef is held as a copy, while the connection is referenced and must outlive
// the channel.
class TnCanalLoteComum final : public TnCanalLote {
public:
  TnCanalLoteComum(TnConexaoBD &con, const TnDefinicaoLote &def) : FCon(con), FDef(def) {}

  qint64 Excluir(const TnBlocoLote &bloco, const QList<int> &linhas) override {
    // FDef.Chave holds indexes into FDef.Colunas; the delete matches on every key column joined by
    // "and".
    if (!FExcluir) {
      QStringList condicoes;
      for (int k : std::as_const(FDef.Chave))
        condicoes << FDef.Colunas[k] + QStringLiteral(" = ?");
      FSqlExcluir = QStringLiteral("delete from %1 where %2").arg(FDef.Tabela, condicoes.join(QStringLiteral(" and ")));
      FExcluir = preparar(FSqlExcluir);
    }
    qint64 n = 0;
    for (int l : linhas) {
      for (int i = 0; i < FDef.Chave.size(); ++i)
        FExcluir->bindValue(i, valor(bloco, l, FDef.Chave[i]));
      FCon.ExecutarPreparado(*FExcluir, FSqlExcluir);
      // The count is summed over the rows, so a key matching no row adds 0.
      n += FExcluir->numRowsAffected();
    }
    return n;
  }

  void Inserir(const TnBlocoLote &bloco, const QList<int> &linhas) override {
    if (!FInserir) {
      // The insert names every column of the definition, in its order, with one "?" each. Cell c
      // of a row is bound to position c.
      FSqlInserir = QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(FDef.Tabela, FDef.Colunas.join(QStringLiteral(", ")),
                             QStringList(FDef.Colunas.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
      FInserir = preparar(FSqlInserir);
    }
    for (int l : linhas) {
      for (int c = 0; c < bloco.Colunas; ++c)
        FInserir->bindValue(c, valor(bloco, l, c));
      FCon.ExecutarPreparado(*FInserir, FSqlInserir);
    }
  }

private:
  std::unique_ptr<QSqlQuery> preparar(const QString &sql) {
    auto q = std::make_unique<QSqlQuery>(FCon.Banco());
    FCon.Preparar(*q, sql);
    return q;
  }
  // An integer cell binds its integer value and a text cell binds the UTF-8 text of its bytes. Any
  // other state binds NULL. A Date column's text is parsed as yyyy-MM-dd so it binds as a QDate.
  QVariant valor(const TnBlocoLote &bloco, int linha, int coluna) const {
    const TnCelulaLote &c = bloco.Celula(linha, coluna);
    if (c.Estado == TnCelulaLote::Inteiro)
      return QVariant(c.Valor);
    if (c.Estado != TnCelulaLote::Texto)
      return QVariant();
    const QString t = QString::fromUtf8(bloco.Bytes(c), c.Tamanho);
    if (FDef.Tipos[coluna] == TnTipoCampo::Date)
      return QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    return t;
  }

  TnConexaoBD &FCon;
  TnDefinicaoLote FDef;
  QString FSqlInserir;
  QString FSqlExcluir;
  std::unique_ptr<QSqlQuery> FInserir;
  std::unique_ptr<QSqlQuery> FExcluir;
};
} // namespace

// The base kind runs nothing natively and always returns an empty optional.
std::optional<TnResultadoBD> TnDialeto::AbrirNativo(TnConexaoBD &, const QString &, const QVariantList &,
                                                     const QString &) const {
  return std::nullopt;
}

std::optional<int> TnDialeto::ExecutarNativo(TnConexaoBD &, const QString &, const QVariantList &,
                                             const QString &) const {
  return std::nullopt;
}

// The default channel works through the connection's prepared-statement calls and not through a
// native handle.
std::unique_ptr<TnCanalLote> TnDialeto::CriarCanalLote(TnConexaoBD &con, const TnDefinicaoLote &def) const {
  return std::make_unique<TnCanalLoteComum>(con, def);
}
