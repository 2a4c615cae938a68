/*
 * Compiles a small function-call expression language into a tree once, then evaluates it on demand
 * against a callback that gives each name's value. TnCompilador tokenizes and parses in one pass,
 * checks names through the context's Existe, checks each function's argument count and which
 * arguments must be [ ] lists, and records every name used. TnAvaliacao walks the tree and
 * normalizes values to Null, bool, qint64, double or text. External functions live in a
 * process-wide registry that is consulted at compile time and again at each call.
 * TnConjuntoExpressoes keeps per-item enabling and value expressions, reevaluates those that use a
 * changed name, and never assigns one item twice in one change.
 */
#include "nExpressao_U.h"
#include "nConverterValor_U.h"
#include "nBCD_U.h"
#include "nExcecoes_U.h"
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <cmath>
#include <limits>
#include <optional>

// ---------------------------------------------------------------- external functions

namespace {
// A registry entry. Argumentos -1 accepts any count of list values; any other count is demanded
// exactly by the compiler.
struct TnExterna {
  TnFuncaoExterna Funcao;
  int Argumentos = -1;
};

// Built on first use and shared by every expression and set in the process; its keys are trimmed,
// upper-cased names.
QHash<QString, TnExterna> &externas() {
  static QHash<QString, TnExterna> mapa;
  return mapa;
}

// Own copy of a text: a module library's literals must not outlive it.
QString copia(const QString &s) { return QString(s.constData(), s.size()); }
} // namespace

// Names match trimmed and case-insensitively. Registering an existing name replaces its function
// and count. An expression compiled earlier sees the new function at its next call, because
// evaluation looks the name up again.
void nRegistrarFuncaoExterna(const QString &nome, const TnFuncaoExterna &funcao, int argumentos) {
  const QString n = copia(nome.trimmed().toUpper());
  if (n.isEmpty() || !funcao)
    throw EnErro(QStringLiteral("Função externa sem nome ou sem corpo."));
  externas().insert(n, TnExterna{funcao, argumentos});
}

// After a removal, any compiled expression naming that function fails at its next evaluation, not
// at compile time.
void nRemoverFuncaoExterna(const QString &nome) { externas().remove(nome.trimmed().toUpper()); }

bool nExisteFuncaoExterna(const QString &nome) { return externas().contains(nome.trimmed().toUpper()); }

// ---------------------------------------------------------------- values

namespace {
// Null or "": equal to each other, and nothing in arithmetic.
bool nuloOuVazio(const QVariant &v) {
  // A string of blanks is not empty here; VAZIO trims, but this does not.
  return nValorNulo(v) || (v.metaType().id() == QMetaType::QString && v.toString().isEmpty());
}

// A number held as an integer or a double; Inteiro picks which field holds it.
struct TnNumero {
  bool Inteiro = true;
  qint64 I = 0;
  double D = 0;
  double ComoDouble() const { return Inteiro ? double(I) : D; }
  QVariant Valor() const { return Inteiro ? QVariant(I) : QVariant(D); }
};

// A value that reads as a number: a number, or a text of digits with an
// optional sign and "." decimals (blanks around it ignored).
std::optional<TnNumero> comoNumero(const QVariant &v) {
  // Only LongLong and Double count as numbers, since normalized values hold every integer as
  // LongLong. A bool never reads as a number.
  switch (v.metaType().id()) {
  case QMetaType::LongLong:
    return TnNumero{true, v.toLongLong(), 0};
  case QMetaType::Double:
    return TnNumero{false, 0, v.toDouble()};
  case QMetaType::QString: {
    // Accepts "12", "-3.", ".5" and "+1.25"; rejects "1e3", "1,5" and a bare ".".
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString t = v.toString().trimmed();
    if (!re.match(t).hasMatch())
      return std::nullopt;
    // A digit string too large for qint64 fails toLongLong and is read as a double, e.g.
    // "99999999999999999999" becomes about 1e20.
    if (!t.contains(QLatin1Char('.'))) {
      bool ok = false;
      const qint64 i = t.toLongLong(&ok);
      if (ok)
        return TnNumero{true, i, 0};
    }
    return TnNumero{false, 0, t.toDouble()};
  }
  default:
    return std::nullopt;
  }
}

// Null and "" equal each other and nothing else. Two numbers compare by value, so "1.0" equals 1.
// Anything else compares as text, so true equals "1".
bool iguais(const QVariant &a, const QVariant &b) {
  if (nuloOuVazio(a) || nuloOuVazio(b))
    return nuloOuVazio(a) && nuloOuVazio(b);
  const auto na = comoNumero(a), nb = comoNumero(b);
  if (na && nb) {
    // Two integers compare exactly, with no rounding through double above 2^53.
    if (na->Inteiro && nb->Inteiro)
      return na->I == nb->I;
    return na->ComoDouble() == nb->ComoDouble();
  }
  return TnExpressao::ComoTexto(a) == TnExpressao::ComoTexto(b);
}

// a + sinal * b, in integers while it fits.
TnNumero somar(const TnNumero &a, const TnNumero &b, int sinal) {
  // On qint64 overflow the sum is redone in doubles instead of wrapping, e.g. the largest qint64
  // plus 1 gives about 9.22e18 as a double.
  if (a.Inteiro && b.Inteiro) {
    qint64 r = 0;
    const bool estourou =
        sinal > 0 ? __builtin_add_overflow(a.I, b.I, &r) : __builtin_sub_overflow(a.I, b.I, &r);
    if (!estourou)
      return TnNumero{true, r, 0};
  }
  return TnNumero{false, 0, a.ComoDouble() + sinal * b.ComoDouble()};
}
} // namespace

// Reduces any value to Null, bool, qint64, double or QString, the only kinds evaluation and
// comparison deal with.
QVariant TnExpressao::Normalizar(const QVariant &v) {
  if (nValorNulo(v))
    return QVariant();
  switch (v.metaType().id()) {
  case QMetaType::Bool:
    return v.toBool();
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::Long:
  case QMetaType::LongLong:
  case QMetaType::Char:
  case QMetaType::SChar:
  case QMetaType::UChar:
    return QVariant(v.toLongLong());
  case QMetaType::ULong:
  case QMetaType::ULongLong:
    // An unsigned value above the qint64 range becomes a double rather than wrapping to a negative
    // integer.
    if (v.toULongLong() <= quint64(std::numeric_limits<qint64>::max()))
      return QVariant(v.toLongLong());
    return QVariant(v.toDouble());
  case QMetaType::Float:
  case QMetaType::Double:
    return QVariant(v.toDouble());
  case QMetaType::QString:
    return v;
  case QMetaType::QDate:
    // Dates and date-times become fixed-form text, so they compare as text with stored strings.
    return v.toDate().toString(Qt::ISODate);
  case QMetaType::QDateTime:
    return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  default:
    break;
  }
  if (v.metaType() == QMetaType::fromType<TnBCD>()) {
    const TnBCD b = v.value<TnBCD>();
    // A BCD with no fraction becomes an integer (12.00 gives 12); any other becomes a double
    // (12.50 gives 12.5).
    if (b.Arredondado(0) == b)
      return QVariant(b.Truncado());
    return QVariant(b.ToDouble());
  }
  return v.toString();
}

// Booleans give "1" or "0". An integral double below 1e15 prints without decimals (3.0 gives "3").
// Any other double prints with 15 significant digits.
QString TnExpressao::ComoTexto(const QVariant &valor) {
  const QVariant v = Normalizar(valor);
  switch (v.metaType().id()) {
  case QMetaType::UnknownType:
    return QString();
  case QMetaType::Bool:
    return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
  case QMetaType::LongLong:
    return QString::number(v.toLongLong());
  case QMetaType::Double: {
    const double d = v.toDouble();
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
      return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
  }
  default:
    return v.toString();
  }
}

// Null is false, and numbers are true when nonzero. Text is true only for "1" or "true" in any
// case, so "yes" and "2" are false.
bool TnExpressao::Verdadeiro(const QVariant &valor) {
  const QVariant v = Normalizar(valor);
  switch (v.metaType().id()) {
  case QMetaType::UnknownType:
    return false;
  case QMetaType::Bool:
    return v.toBool();
  case QMetaType::LongLong:
    return v.toLongLong() != 0;
  case QMetaType::Double:
    return v.toDouble() != 0;
  default: {
    const QString t = v.toString().trimmed();
    return t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
  }
  }
}

// ---------------------------------------------------------------- syntax tree

namespace {
enum TnFuncao { fnIF, fnIGUAL, fnDIFERENTE, fnNOT, fnOR, fnAND, fnVAZIO, fnSUBTRAIR, fnSOMAR, fnEXTERNO };

// The functions, the count of their arguments and which of them are lists.
struct TnAssinatura {
  const char *Nome;
  TnFuncao Funcao;
  int Argumentos;
  unsigned Listas; // bit i: argument i is a list
};
// OR, AND and SOMAR take one list. SUBTRAIR takes a value and then a list (bit 1, value 2).
// EXTERNO takes a name and then a list.
constexpr TnAssinatura KAssinaturas[] = {
    {"IF", fnIF, 3, 0},           {"IGUAL", fnIGUAL, 2, 0},       {"DIFERENTE", fnDIFERENTE, 2, 0},
    {"NOT", fnNOT, 1, 0},         {"OR", fnOR, 1, 1},             {"AND", fnAND, 1, 1},
    {"VAZIO", fnVAZIO, 1, 0},     {"SUBTRAIR", fnSUBTRAIR, 2, 2}, {"SOMAR", fnSOMAR, 1, 1},
    {"EXTERNO", fnEXTERNO, 2, 2},
};

// A case-insensitive linear search; null for a name not in the table.
const TnAssinatura *assinatura(const QString &nome) {
  for (const TnAssinatura &a : KAssinaturas)
    if (nome.compare(QLatin1String(a.Nome), Qt::CaseInsensitive) == 0)
      return &a;
  return nullptr;
}

enum TnTipoToken { tkFim, tkAbre, tkFecha, tkAbreLista, tkFechaLista, tkVirgula, tkTexto, tkNumero, tkNome };

struct TnToken {
  TnTipoToken Tipo = tkFim;
  QString Texto;
  int Posicao = 0; // 1-based
};
} // namespace

// A node owns its children. A function node's children are its arguments in order, and a list
// node's children are its items.
struct TnExpressao::TnNo {
  enum TnTipo { noLiteral, noNome, noFuncao, noLista } Tipo = noLiteral;
  QVariant Valor;   // Literal
  QString Nome;     // Nome (upper case); Funcao: the external function's name
  TnFuncao Fn = fnIF;
  std::vector<std::unique_ptr<TnNo>> Filhos;
};

namespace {
using TnNo = TnExpressao::TnNo;

// A recursive-descent parser that keeps one token of lookahead in FAtual. Every error throws
// EnErro with the 1-based position, the owner and the whole text.
class TnCompilador {
public:
  TnCompilador(const QString &texto, const TnContextoExpressao &contexto, QSet<QString> &nomes)
      : FTexto(texto), FContexto(contexto), FNomes(nomes) {}

  // Reads the first token before parsing. After the root, leftover text or a bare list at top
  // level is refused.
  std::unique_ptr<TnNo> Compilar() {
    Avancar();
    auto raiz = Expressao();
    if (FAtual.Tipo != tkFim)
      Falhar(FAtual.Posicao, QStringLiteral("texto após o fim da expressão"));
    if (raiz->Tipo == TnNo::noLista)
      Falhar(FInicioRaiz, listaForaDeLugar());
    return raiz;
  }

private:
  [[noreturn]] void Falhar(int posicao, const QString &motivo) const {
    throw EnErro(QStringLiteral("Expressão %1 inválida na posição %2: %3.\nExpressão: %4")
                     .arg(FContexto.Dono)
                     .arg(posicao)
                     .arg(motivo, FTexto));
  }

  static QString listaForaDeLugar() {
    return QStringLiteral("uma lista entre [ ] só é aceita como argumento de OR, AND, SOMAR, SUBTRAIR e EXTERNO");
  }

  static QString descrever(const TnToken &t) {
    switch (t.Tipo) {
    case tkFim: return QStringLiteral("o fim da expressão");
    case tkTexto: return QStringLiteral("um texto");
    default: return QStringLiteral("\"%1\"").arg(t.Texto);
    }
  }

  // Skips blanks, then reads one token. At the end it leaves tkFim at the position one past the
  // text, so errors can point there.
  void Avancar() {
    while (FPos < FTexto.size() && FTexto[FPos].isSpace())
      ++FPos;
    FAtual = TnToken{tkFim, QString(), int(FPos) + 1};
    if (FPos >= FTexto.size())
      return;
    const QChar c = FTexto[FPos];
    auto simples = [&](TnTipoToken tipo) {
      FAtual.Tipo = tipo;
      FAtual.Texto = QString(c);
      ++FPos;
    };
    switch (c.unicode()) {
    case '(': return simples(tkAbre);
    case ')': return simples(tkFecha);
    case '[': return simples(tkAbreLista);
    case ']': return simples(tkFechaLista);
    case ',': return simples(tkVirgula);
    default: break;
    }
    // Strings are delimited by double quotes, and a doubled quote stands for one: "a""b" reads as
    // a"b.
    if (c == QLatin1Char('"')) {
      QString valor;
      qsizetype p = FPos + 1;
      for (;;) {
        if (p >= FTexto.size())
          Falhar(FAtual.Posicao, QStringLiteral("texto sem as aspas de fechamento"));
        if (FTexto[p] == QLatin1Char('"')) {
          if (p + 1 < FTexto.size() && FTexto[p + 1] == QLatin1Char('"')) {
            valor += QLatin1Char('"');
            p += 2;
            continue;
          }
          break;
        }
        valor += FTexto[p++];
      }
      FAtual.Tipo = tkTexto;
      FAtual.Texto = valor;
      // Resumes just after the closing quote.
      FPos = p + 1;
      return;
    }
    // Numbers are unsigned, so a leading minus is an unexpected character. A dot must be followed
    // by digits: "3." fails while "3.5" is read.
    if (c.isDigit()) {
      qsizetype p = FPos;
      while (p < FTexto.size() && FTexto[p].isDigit())
        ++p;
      if (p < FTexto.size() && FTexto[p] == QLatin1Char('.')) {
        ++p;
        if (p >= FTexto.size() || !FTexto[p].isDigit())
          Falhar(int(p) + 1, QStringLiteral("faltam os decimais do número"));
        while (p < FTexto.size() && FTexto[p].isDigit())
          ++p;
      }
      FAtual.Tipo = tkNumero;
      FAtual.Texto = FTexto.mid(FPos, p - FPos);
      FPos = p;
      return;
    }
    // A name starts with a letter or underscore and continues with letters, digits or underscores.
    if (c.isLetter() || c == QLatin1Char('_')) {
      qsizetype p = FPos;
      while (p < FTexto.size() && (FTexto[p].isLetterOrNumber() || FTexto[p] == QLatin1Char('_')))
        ++p;
      FAtual.Tipo = tkNome;
      FAtual.Texto = FTexto.mid(FPos, p - FPos);
      FPos = p;
      return;
    }
    Falhar(FAtual.Posicao, QStringLiteral("caractere inesperado \"%1\"").arg(c));
  }

  // Consumes the expected token, or fails naming the token actually found.
  void Exigir(TnTipoToken tipo, const QString &esperado) {
    if (FAtual.Tipo != tipo)
      Falhar(FAtual.Posicao, QStringLiteral("esperado %1, encontrado %2").arg(esperado, descrever(FAtual)));
    Avancar();
  }

  // Parses one value: a literal, a list, a name, true or false, or a function call.
  std::unique_ptr<TnNo> Expressao() {
    // Positions are 1-based, so 0 means unset, and only the first call records one: where the root
    // begins.
    if (FInicioRaiz == 0)
      FInicioRaiz = FAtual.Posicao;
    auto no = std::make_unique<TnNo>();
    const TnToken t = FAtual;
    switch (t.Tipo) {
    case tkTexto:
      no->Valor = t.Texto;
      Avancar();
      return no;
    case tkNumero: {
      bool ok = false;
      // A number with a dot, or one too large for qint64, becomes a double.
      const qint64 i = t.Texto.contains(QLatin1Char('.')) ? 0 : t.Texto.toLongLong(&ok);
      no->Valor = ok ? QVariant(i) : QVariant(t.Texto.toDouble());
      Avancar();
      return no;
    }
    case tkAbreLista: {
      no->Tipo = TnNo::noLista;
      Avancar();
      Argumentos(*no, tkFechaLista, QStringLiteral("\"]\""));
      // Lists do not nest, so [1, [2]] is refused.
      for (const auto &f : no->Filhos)
        if (f->Tipo == TnNo::noLista)
          Falhar(t.Posicao, listaForaDeLugar());
      return no;
    }
    case tkNome:
      break;
    default:
      Falhar(t.Posicao, QStringLiteral("esperado um valor, encontrado %1").arg(descrever(t)));
    }
    Avancar();
    // A name not followed by "(" is a constant or a reference. true and false, in any case, become
    // bools before the context is asked about them.
    if (FAtual.Tipo != tkAbre) {
      if (t.Texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
          t.Texto.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        no->Valor = t.Texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        return no;
      }
      // Without an Existe callback, every name is unknown.
      if (!FContexto.Existe || !FContexto.Existe(t.Texto))
        Falhar(t.Posicao, QStringLiteral("%1 desconhecido \"%2\"").arg(FContexto.TipoItem, t.Texto));
      no->Tipo = TnNo::noNome;
      no->Nome = t.Texto.toUpper();
      // Recorded upper-cased in the expression's set of names.
      FNomes.insert(no->Nome);
      return no;
    }
    // Only the fixed table's names can be called directly; registered functions are reached
    // through EXTERNO.
    const TnAssinatura *a = assinatura(t.Texto);
    if (!a)
      Falhar(t.Posicao, QStringLiteral("função desconhecida \"%1\"").arg(t.Texto));
    no->Tipo = TnNo::noFuncao;
    no->Fn = a->Funcao;
    Avancar();
    // Errors about the arguments point at the start of the argument list.
    const int inicioArgs = FAtual.Posicao;
    Argumentos(*no, tkFecha, QStringLiteral("\")\""));
    const QString nome = QString::fromLatin1(a->Nome);
    if (int(no->Filhos.size()) != a->Argumentos)
      Falhar(t.Posicao, QStringLiteral("a função %1 recebe %2 argumento(s), não %3")
                            .arg(nome)
                            .arg(a->Argumentos)
                            .arg(no->Filhos.size()));
    // Each argument must be a list exactly when its bit is set, so SOMAR(1) and IGUAL([1], 2) both
    // fail.
    for (int i = 0; i < a->Argumentos; ++i) {
      const bool lista = no->Filhos[i]->Tipo == TnNo::noLista;
      const bool querLista = (a->Listas >> i) & 1u;
      if (querLista && !lista)
        Falhar(inicioArgs, QStringLiteral("o argumento %1 de %2 deve ser uma lista entre [ ]").arg(i + 1).arg(nome));
      if (!querLista && lista)
        Falhar(inicioArgs, listaForaDeLugar());
    }
    // The external function must be named by a literal string and be registered at compile time.
    // Its list must hold exactly its declared count of values, unless that count is -1.
    if (a->Funcao == fnEXTERNO) {
      const TnNo &n = *no->Filhos[0];
      if (n.Tipo != TnNo::noLiteral || n.Valor.metaType().id() != QMetaType::QString)
        Falhar(inicioArgs, QStringLiteral("EXTERNO recebe primeiro o nome da função entre aspas"));
      const QString externa = n.Valor.toString().trimmed().toUpper();
      auto it = externas().constFind(externa);
      if (it == externas().constEnd())
        Falhar(inicioArgs, QStringLiteral("função externa desconhecida \"%1\"").arg(n.Valor.toString()));
      const int recebe = int(no->Filhos[1]->Filhos.size());
      if (it->Argumentos >= 0 && recebe != it->Argumentos)
        Falhar(inicioArgs, QStringLiteral("a função externa %1 recebe %2 valor(es) na lista, não %3")
                               .arg(n.Valor.toString())
                               .arg(it->Argumentos)
                               .arg(recebe));
      // Kept trimmed and upper-cased, the same key the evaluation looks up again.
      no->Nome = externa;
    }
    return no;
  }

  // Comma-separated values up to the closing token (none allowed).
  void Argumentos(TnNo &no, TnTipoToken fecha, const QString &textoFecha) {
    if (FAtual.Tipo == fecha) {
      Avancar();
      return;
    }
    for (;;) {
      no.Filhos.push_back(Expressao());
      // After a comma a value is required, so a trailing comma such as (1,) fails with "esperado
      // um valor".
      if (FAtual.Tipo == tkVirgula) {
        Avancar();
        continue;
      }
      Exigir(fecha, QStringLiteral("\",\" ou %1").arg(textoFecha));
      return;
    }
  }

  // References to the caller's text, context and name set, so the compiler must not outlive the
  // constructor that made it.
  const QString &FTexto;
  const TnContextoExpressao &FContexto;
  QSet<QString> &FNomes;
  qsizetype FPos = 0;
  TnToken FAtual;
  int FInicioRaiz = 0;
};

// ---------------------------------------------------------------- evaluation

class TnAvaliacao {
public:
  // Holds references only; it lives for a single Avaliar call.
  TnAvaliacao(const std::function<QVariant(const QString &)> &valor, const QString &dono, const QString &texto)
      : FValor(valor), FDono(dono), FTexto(texto) {}

  QVariant Avaliar(const TnNo &no) {
    switch (no.Tipo) {
    case TnNo::noLiteral:
      return no.Valor;
    case TnNo::noNome:
      // Names are normalized on every read, so the callback may return any type, such as a BCD or
      // a date.
      return TnExpressao::Normalizar(FValor(no.Nome));
    case TnNo::noLista:
      // Unreachable for a compiled tree, since compiling refuses lists outside list arguments.
      Falhar(QStringLiteral("lista fora de lugar"));
    case TnNo::noFuncao:
      break;
    }
    const auto &f = no.Filhos;
    switch (no.Fn) {
    case fnIF:
      // Only the chosen branch is evaluated.
      return TnExpressao::Verdadeiro(Avaliar(*f[0])) ? Avaliar(*f[1]) : Avaliar(*f[2]);
    case fnIGUAL:
      return iguais(Avaliar(*f[0]), Avaliar(*f[1]));
    case fnDIFERENTE:
      return !iguais(Avaliar(*f[0]), Avaliar(*f[1]));
    case fnNOT:
      return !TnExpressao::Verdadeiro(Avaliar(*f[0]));
    case fnOR:
      // OR and AND stop at the first item that decides. An empty list gives false for OR and true
      // for AND.
      for (const auto &e : f[0]->Filhos)
        if (TnExpressao::Verdadeiro(Avaliar(*e)))
          return true;
      return false;
    case fnAND:
      for (const auto &e : f[0]->Filhos)
        if (!TnExpressao::Verdadeiro(Avaliar(*e)))
          return false;
      return true;
    case fnVAZIO: {
      const QVariant v = Avaliar(*f[0]);
      // Null, "" or a string of blanks counts as empty; 0 and false do not.
      return nValorNulo(v) || (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty());
    }
    case fnSUBTRAIR:
    case fnSOMAR: {
      const bool subtrair = no.Fn == fnSUBTRAIR;
      const TnNo &lista = *f[subtrair ? 1 : 0];
      // A Null operand makes the whole result Null, but later items are still evaluated and
      // checked: SOMAR([1, "", "x"]) still fails on "x". An empty SOMAR list gives the integer 0.
      std::optional<TnNumero> total = TnNumero{};
      if (subtrair)
        total = Numero(Avaliar(*f[0]), QStringLiteral("SUBTRAIR"));
      for (const auto &e : lista.Filhos) {
        const auto n = Numero(Avaliar(*e), subtrair ? QStringLiteral("SUBTRAIR") : QStringLiteral("SOMAR"));
        total = total && n ? std::optional<TnNumero>(somar(*total, *n, subtrair ? -1 : 1)) : std::nullopt;
      }
      return total ? total->Valor() : QVariant();
    }
    case fnEXTERNO: {
      // Looked up again at each call, since the function may have been removed or replaced after
      // compiling.
      auto it = externas().constFind(no.Nome);
      if (it == externas().constEnd())
        Falhar(QStringLiteral("a função externa \"%1\" não está mais disponível").arg(no.Nome));
      QVariantList valores;
      for (const auto &e : f[1]->Filhos)
        valores << Avaliar(*e);
      const TnFuncaoExterna funcao = it->Funcao; // the call may change the registry
      try {
        // EAbort passes through unchanged. Other framework errors are rethrown with the function's
        // name, the owner and the text. Exceptions of any other type propagate as they are.
        return TnExpressao::Normalizar(funcao(valores));
      } catch (const EAbort &) {
        throw;
      } catch (const EnErro &e) {
        Falhar(QStringLiteral("%1: %2").arg(no.Nome, e.Mensagem()));
      }
    }
    }
    return QVariant();
  }

private:
  [[noreturn]] void Falhar(const QString &motivo) const {
    throw EnErro(QStringLiteral("Expressão %1: %2.\nExpressão: %3").arg(FDono, motivo, FTexto));
  }

  // Null (also "") stays Null; a value that does not read as a number is refused.
  std::optional<TnNumero> Numero(const QVariant &v, const QString &funcao) const {
    if (nuloOuVazio(v))
      return std::nullopt;
    const auto n = comoNumero(v);
    // A bool is written as true or false in the message, since ComoTexto would show it as 1 or 0.
    if (!n) {
      const QString texto = v.metaType().id() == QMetaType::Bool
                                ? (v.toBool() ? QStringLiteral("true") : QStringLiteral("false"))
                                : TnExpressao::ComoTexto(v);
      Falhar(QStringLiteral("%1 recebeu \"%2\", que não é um número").arg(funcao, texto));
    }
    return n;
  }

  const std::function<QVariant(const QString &)> &FValor;
  const QString &FDono;
  const QString &FTexto;
};
} // namespace

// Copies the text first, so the compiler's references and later messages point at the expression's
// own string.
TnExpressao::TnExpressao(const QString &texto, const TnContextoExpressao &contexto)
    : FTexto(copia(texto)), FDono(contexto.Dono) {
  TnCompilador c(FTexto, contexto, FNomes);
  FRaiz = c.Compilar();
}

TnExpressao::~TnExpressao() = default;

// Each call builds a fresh evaluator, so one compiled expression can be evaluated any number of
// times.
QVariant TnExpressao::Avaliar(const std::function<QVariant(const QString &)> &valor) const {
  TnAvaliacao a(valor, FDono, FTexto);
  return a.Avaliar(*FRaiz);
}

// ---------------------------------------------------------------- a set's expressions

TnConjuntoExpressoes::TnConjuntoExpressoes(TnAcesso acesso) : FAcesso(std::move(acesso)) {}

TnConjuntoExpressoes::~TnConjuntoExpressoes() = default;

// A linear search by upper-cased name; -1 when absent.
int TnConjuntoExpressoes::Indice(const QString &nome) const {
  const QString n = nome.toUpper();
  for (int i = 0; i < FItens.size(); ++i)
    if (FItens[i].Nome == n)
      return i;
  return -1;
}

// A blank text yields no expression rather than an error. The owner label names the kind of
// expression, the item type and the item, for error messages.
std::shared_ptr<const TnExpressao> TnConjuntoExpressoes::Compilar(const QString &nome, const QString &texto,
                                                                  const QString &tipo) const {
  if (texto.trimmed().isEmpty())
    return nullptr;
  TnContextoExpressao c;
  c.TipoItem = FAcesso.TipoItem;
  c.Dono = QStringLiteral("de %1 do %2 \"%3\"").arg(tipo, FAcesso.TipoItem, nome);
  c.Existe = FAcesso.Existe;
  return std::make_shared<const TnExpressao>(texto, c);
}

void TnConjuntoExpressoes::Definir(const QString &nome, const QString &habilitado, const QString &valor,
                                   bool forcado) {
  // Both texts blank removes the item.
  if (habilitado.trimmed().isEmpty() && valor.trimmed().isEmpty()) {
    Remover(nome);
    return;
  }
  const int i = Indice(nome);
  // Starts from a copy of the existing item, so an unchanged text keeps its compiled expression.
  TnItem item = i >= 0 ? FItens[i] : TnItem{nome.toUpper(), {}, {}, false, nullptr, nullptr};
  // Recompiles only when the text changed or no expression exists. A compile error throws before
  // the item is stored, leaving the set as it was.
  if (!item.Habilitado || item.TextoHabilitado != habilitado)
    item.Habilitado = Compilar(nome, habilitado, QStringLiteral("habilitação"));
  if (!item.Valor || item.TextoValor != valor)
    item.Valor = Compilar(nome, valor, QStringLiteral("valor"));
  item.TextoHabilitado = copia(habilitado);
  item.TextoValor = copia(valor);
  item.Forcado = forcado;
  if (i >= 0)
    FItens[i] = item;
  else
    FItens.append(item);
}

void TnConjuntoExpressoes::Remover(const QString &nome) {
  const int i = Indice(nome);
  if (i >= 0)
    FItens.removeAt(i);
}

void TnConjuntoExpressoes::Limpar() { FItens.clear(); }

// An item without an enabling expression is left as it is.
void TnConjuntoExpressoes::Habilitar(const TnItem &item) {
  if (!item.Habilitado)
    return;
  FAcesso.Habilitar(item.Nome, TnExpressao::Verdadeiro(item.Habilitado->Avaliar(FAcesso.Valor)));
}

void TnConjuntoExpressoes::AtribuirValor(const TnItem &item) {
  // Reached only inside ComoUmaAlteracao, which sets FAtribuidos. It skips an item with no value
  // expression, one already assigned in this change, and, unless forced, one whose target is not
  // empty.
  if (!item.Valor || FAtribuidos->contains(item.Nome) || (!item.Forcado && !FAcesso.Vazio(item.Nome)))
    return;
  const QVariant v = item.Valor->Avaliar(FAcesso.Valor);
  // Marked before Atribuir runs, so a nested change reached from it finds the item already
  // assigned.
  FAtribuidos->insert(item.Nome);
  FAcesso.Atribuir(item.Nome, v);
}

// Runs `f` as one change: the items assigned while it runs (and, for a
// change that starts here, `primeiro`) are not assigned again.
template <class F>
void TnConjuntoExpressoes::ComoUmaAlteracao(const QString &primeiro, F &&f) {
  // A nested call joins the outer change and shares its set of assigned items.
  if (FAtribuidos) {
    f();
    return;
  }
  QSet<QString> atribuidos;
  if (!primeiro.isEmpty())
    atribuidos.insert(primeiro);
  // The rollback restores FAtribuidos to null on exit, also when f throws.
  const QScopedValueRollback<QSet<QString> *> escopo(FAtribuidos, &atribuidos);
  f();
}

void TnConjuntoExpressoes::AvaliarHabilitado(const QString &nome) {
  const int i = Indice(nome);
  if (i >= 0)
    Habilitar(FItens[i]);
}

void TnConjuntoExpressoes::AvaliarHabilitados() {
  // A copy: an evaluation may define or remove expressions.
  const QList<TnItem> itens = FItens;
  for (const TnItem &item : itens)
    Habilitar(item);
}

void TnConjuntoExpressoes::AvaliarValor(const QString &nome) {
  const int i = Indice(nome);
  if (i < 0)
    return;
  // A copy, since an evaluation may change FItens.
  const TnItem item = FItens[i];
  ComoUmaAlteracao(QString(), [&] { AtribuirValor(item); });
}

void TnConjuntoExpressoes::AvaliarValores() {
  const QList<TnItem> itens = FItens;
  ComoUmaAlteracao(QString(), [&] {
    for (const TnItem &item : itens)
      AtribuirValor(item);
  });
}

// Re-evaluates the enabling of every other item whose expression uses the changed name. Then, when
// valores is set, it assigns those whose value expression uses that name. The changed item starts
// out marked as assigned, so a cycle cannot write back to it.
void TnConjuntoExpressoes::Alterou(const QString &nome, bool valores) {
  if (FItens.isEmpty())
    return;
  const QString n = nome.toUpper();
  const QList<TnItem> itens = FItens;
  ComoUmaAlteracao(n, [&] {
    for (const TnItem &item : itens)
      if (item.Nome != n && item.Habilitado && item.Habilitado->Usa(n))
        Habilitar(item);
    if (!valores)
      return;
    for (const TnItem &item : itens)
      if (item.Nome != n && item.Valor && item.Valor->Usa(n))
        AtribuirValor(item);
  });
}
