// Formulas (parser and evaluator), the function repository and the
// workbook's recalculation (nPlanilha_U.h).
#include "nPlanilha_U.h"

#include "nClock_U.h"
#include "nFuncoes_U.h"
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <cmath>
#include <map>
#include <string_view>

namespace {

// Deepest nesting of a formula: parentheses, calls and unary signs, and the
// height of its operator tree. The evaluator recurses over the tree, so this
// bounds its stack.
constexpr int KProfundidadeMaxima = 1000;

// One node of a parsed formula, kept by index in TnFormula::Nos. Children are created before their
// parent, so every child index is lower than its parent's. Altura is the height of the subtree,
// which TnParser::Novo uses to cap the tree's depth.
struct TnNo {
  // nOmitido marks an empty argument slot, as the middle of F(1;;2); nPct is a postfix "%".
  enum TnTipo : quint8 { nNum, nTxt, nLogico, nRef, nFaixa, nOmitido, nNeg, nPos, nPct, nBin, nChamada };
  TnTipo Tipo = nNum;
  char Op = 0; // Bin: + - * / ^ & = and n (<>), < l (<=), > g (>=)
  int Altura = 1;
  double Num = 0;
  QString Txt; // a text, or a function's name in upper case
  // A reference or range as first and last row and column; Primario orders them so the first is
  // never greater than the last.
  int L1 = 0, C1 = 0, L2 = 0, C2 = 0;
  // Operand indices of unary and binary nodes, -1 when unused.
  int A = -1, B = -1;
  // Argument node indices of a call, in written order.
  std::vector<int> Args;
};

// A parse result held through a shared pointer to const. Refs lets TnPlanilha::Calcular find the
// cells a formula depends on without walking the whole tree.
struct TnFormula {
  std::vector<TnNo> Nos;
  int Raiz = -1; // -1: the text could not be parsed
  std::vector<int> Refs; // nodes of references and ranges
};

// Recursive-descent parser with one method per precedence level, from Comparacao (lowest) down to
// Primario. Each method appends nodes to the formula and returns the new node's index, or -1 after
// setting erro. The text is expected to start with "=", which the starting p skips.
class TnParser {
public:
  TnParser(const QString &texto, TnFormula &f) : s(texto), f(f) {}

  // Fails if anything but blanks is left after the top-level expression, as in "=1 2".
  bool Ler() {
    const int r = Comparacao();
    Brancos();
    if (erro || p != s.size())
      return false;
    f.Raiz = r;
    return true;
  }

private:
  const QString &s;
  TnFormula &f;
  qsizetype p = 1; // after the "="
  int prof = 0;
  bool erro = false;

  // Counts nesting for the lifetime of one parsing call. Passing KProfundidadeMaxima sets erro,
  // and callers stop at their next check, so deep input such as thousands of "(" fails instead of
  // exhausting the stack.
  struct TnNivel {
    TnParser &ps;
    explicit TnNivel(TnParser &p) : ps(p) {
      if (++ps.prof > KProfundidadeMaxima)
        ps.erro = true;
    }
    ~TnNivel() { --ps.prof; }
  };

  void Brancos() {
    while (p < s.size() && (s[p] == u' ' || s[p] == u'\t' || s[p] == u'\n' || s[p] == u'\r'))
      ++p;
  }
  // Skips blanks first, so operators may be surrounded by spaces; a null QChar marks the end of
  // the text.
  QChar Atual() {
    Brancos();
    return p < s.size() ? s[p] : QChar();
  }
  int Falha() {
    erro = true;
    return -1;
  }
  // Every node is created here, so no node can be taller than KProfundidadeMaxima. With leaves at
  // height 1, a chain of 1000 "+" would build a node of height 1001, and the parse fails.
  int Novo(TnNo no) {
    int altura = 1;
    for (int c : {no.A, no.B})
      if (c >= 0)
        altura = std::max(altura, f.Nos[size_t(c)].Altura + 1);
    for (int c : no.Args)
      altura = std::max(altura, f.Nos[size_t(c)].Altura + 1);
    no.Altura = altura;
    if (altura > KProfundidadeMaxima)
      return Falha();
    f.Nos.push_back(std::move(no));
    return int(f.Nos.size()) - 1;
  }
  int Binario(char op, int a, int b) {
    // The right operand may have failed after the left one succeeded; no node is built from an
    // index of -1.
    if (erro)
      return -1;
    TnNo n;
    n.Tipo = TnNo::nBin;
    n.Op = op;
    n.A = a;
    n.B = b;
    return Novo(std::move(n));
  }

  // Lowest precedence and left-associative: "=1<2=TRUE" compares (1<2) with TRUE.
  int Comparacao() {
    TnNivel nivel(*this);
    int a = Concatenacao();
    while (!erro) {
      const QChar c = Atual();
      char op = 0;
      if (c == u'=') {
        op = '=';
        ++p;
      } else if (c == u'<' || c == u'>') {
        ++p;
        // The second character of "<>", "<=" or ">=" must follow at once. In "< =", the "=" cannot
        // start an operand, so the parse fails.
        const QChar d = p < s.size() ? s[p] : QChar();
        if (c == u'<' && d == u'>') {
          op = 'n';
          ++p;
        } else if (d == u'=') {
          op = c == u'<' ? 'l' : 'g';
          ++p;
        } else {
          op = c == u'<' ? '<' : '>';
        }
      } else {
        break;
      }
      a = Binario(op, a, Concatenacao());
    }
    return a;
  }
  // Binds tighter than comparison and looser than + and -: "=1+2&3" joins "3" and "3".
  int Concatenacao() {
    int a = Aditivo();
    while (!erro && Atual() == u'&') {
      ++p;
      a = Binario('&', a, Aditivo());
    }
    return a;
  }
  int Aditivo() {
    int a = Multiplicativo();
    while (!erro) {
      const QChar c = Atual();
      if (c != u'+' && c != u'-')
        break;
      ++p;
      a = Binario(char(c.unicode()), a, Multiplicativo());
    }
    return a;
  }
  int Multiplicativo() {
    int a = Potencia();
    while (!erro) {
      const QChar c = Atual();
      if (c != u'*' && c != u'/')
        break;
      ++p;
      a = Binario(char(c.unicode()), a, Potencia());
    }
    return a;
  }
  // Left-associative and below the unary signs: "=2^3^2" is (2^3)^2 = 64, and "=-2^2" is (-2)^2 =
  // 4.
  int Potencia() {
    int a = Percentual();
    while (!erro && Atual() == u'^') {
      ++p;
      a = Binario('^', a, Percentual());
    }
    return a;
  }
  // Postfix and repeatable: "=50%" is 0.5 and "=50%%" is 0.005.
  int Percentual() {
    int a = Unario();
    while (!erro && Atual() == u'%') {
      ++p;
      TnNo n;
      n.Tipo = TnNo::nPct;
      n.A = a;
      a = Novo(std::move(n));
    }
    return a;
  }
  // Recurses once per sign, so TnNivel bounds a run of signs; "=--1" is 1.
  int Unario() {
    TnNivel nivel(*this);
    if (erro)
      return -1;
    const QChar c = Atual();
    if (c == u'-' || c == u'+') {
      ++p;
      TnNo n;
      n.Tipo = c == u'-' ? TnNo::nNeg : TnNo::nPos;
      n.A = Unario();
      if (erro)
        return -1;
      return Novo(std::move(n));
    }
    return Primario();
  }

  // Digits and "$" let a reference such as "$A$1" be scanned as one name, which Referencia then
  // checks.
  static bool ParteDeNome(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$'; }

  int Primario() {
    const QChar c = Atual();
    if (c.isNull())
      return Falha();
    // A number may start with "." when a digit follows, as in ".5".
    if (c.isDigit() || (c == u'.' && p + 1 < s.size() && s[p + 1].isDigit()))
      return Numero();
    if (c == u'"')
      return Texto();
    if (c == u'(') {
      ++p;
      const int r = Comparacao();
      if (erro || Atual() != u')')
        return Falha();
      ++p;
      return r;
    }
    if (!(c.isLetter() || c == u'_' || c == u'$'))
      return Falha();
    const qsizetype ini = p;
    while (p < s.size() && ParteDeNome(s[p]))
      ++p;
    const QString nome = s.mid(ini, p - ini);
    // A name followed by "(" is a call, even with blanks between, as in "SUM (1)". The name must
    // start with a letter or "_" and contain no "$". It is looked up in upper case.
    if (Atual() == u'(') {
      if (nome.contains(u'$') || !(nome[0].isLetter() || nome[0] == u'_'))
        return Falha();
      ++p;
      return Chamada(nome.toUpper());
    }
    const QString maiusculo = nome.toUpper();
    if (maiusculo == QLatin1String("TRUE") || maiusculo == QLatin1String("FALSE")) {
      TnNo n;
      n.Tipo = TnNo::nLogico;
      n.Num = maiusculo == QLatin1String("TRUE") ? 1 : 0;
      return Novo(std::move(n));
    }
    TnNo n;
    n.Tipo = TnNo::nRef;
    if (!Referencia(nome, n.L1, n.C1))
      return Falha();
    n.L2 = n.L1;
    n.C2 = n.C1;
    // The ":" must follow the first reference directly. The corners are then ordered, so "B3:A1"
    // is stored as A1:B3.
    if (p < s.size() && s[p] == u':') {
      ++p;
      const qsizetype ini2 = p;
      while (p < s.size() && ParteDeNome(s[p]))
        ++p;
      int l = 0, col = 0;
      if (!Referencia(s.mid(ini2, p - ini2), l, col))
        return Falha();
      n.Tipo = TnNo::nFaixa;
      n.L2 = std::max(n.L1, l);
      n.L1 = std::min(n.L1, l);
      n.C2 = std::max(n.C1, col);
      n.C1 = std::min(n.C1, col);
    }
    const int i = Novo(std::move(n));
    // Only references and ranges go into Refs, and TnPlanilha::Calcular reads them to find this
    // formula's dependencies.
    if (i >= 0)
      f.Refs.push_back(i);
    return i;
  }

  // "$A$1", "A$1", "$A1" or "A1".
  static bool Referencia(QString texto, int &linha, int &coluna) {
    // Allows at most one "$" before the column and one before the row. In "$A$1" the first "$" is
    // dropped, then the one after "A" is removed; "A1$", "$$A1" and "A$$1" fail.
    if (texto.startsWith(u'$'))
      texto.remove(0, 1);
    const qsizetype d = texto.indexOf(u'$');
    if (d >= 0) {
      if (d == 0 || !texto[d - 1].isLetter())
        return false;
      texto.remove(d, 1);
    }
    return !texto.contains(u'$') && nLerEnderecoPlanilha(texto, linha, coluna);
  }

  // Reads digits, an optional fraction and an optional exponent, always with "." as the decimal
  // point. "1E" or "1E+" fails rather than leaving the "E" unread.
  int Numero() {
    const qsizetype ini = p;
    while (p < s.size() && s[p].isDigit())
      ++p;
    if (p < s.size() && s[p] == u'.') {
      ++p;
      while (p < s.size() && s[p].isDigit())
        ++p;
    }
    if (p < s.size() && (s[p] == u'e' || s[p] == u'E')) {
      qsizetype q = p + 1;
      if (q < s.size() && (s[q] == u'+' || s[q] == u'-'))
        ++q;
      if (q >= s.size() || !s[q].isDigit())
        return Falha();
      p = q;
      while (p < s.size() && s[p].isDigit())
        ++p;
    }
    bool ok = false;
    TnNo n;
    n.Tipo = TnNo::nNum;
    // A value that overflows, such as "1E999", fails here.
    n.Num = QLocale::c().toDouble(QStringView(s).mid(ini, p - ini), &ok);
    if (!ok || !std::isfinite(n.Num))
      return Falha();
    return Novo(std::move(n));
  }

  // A doubled quote stands for one quote, so the text "a""b" gives a"b. A text not closed before
  // the end fails.
  int Texto() {
    ++p;
    QString t;
    for (;;) {
      if (p >= s.size())
        return Falha();
      if (s[p] == u'"') {
        if (p + 1 < s.size() && s[p + 1] == u'"') {
          t += u'"';
          p += 2;
          continue;
        }
        ++p;
        break;
      }
      t += s[p++];
    }
    TnNo n;
    n.Tipo = TnNo::nTxt;
    n.Txt = t;
    return Novo(std::move(n));
  }

  // Arguments are separated by ";" or ",", and an empty slot becomes an nOmitido node. So "F(1;)"
  // has two arguments, the second omitted, while "F()" and "F( )" have none.
  int Chamada(const QString &nome) {
    TnNivel nivel(*this);
    TnNo n;
    n.Tipo = TnNo::nChamada;
    n.Txt = nome;
    if (Atual() == u')') {
      ++p;
      return erro ? -1 : Novo(std::move(n));
    }
    for (;;) {
      const QChar c = Atual();
      if (c == u';' || c == u',' || c == u')') {
        TnNo vazio;
        vazio.Tipo = TnNo::nOmitido;
        n.Args.push_back(Novo(std::move(vazio)));
      } else {
        n.Args.push_back(Comparacao());
      }
      if (erro)
        return -1;
      const QChar sep = Atual();
      ++p;
      if (sep == u')')
        break;
      if (sep != u';' && sep != u',')
        return Falha();
    }
    return Novo(std::move(n));
  }
};

// An unparsable text yields a formula with Raiz -1 and no nodes or references.
// TnAvaliadorPlanilha::Calcular shows it as #NOME?, and TnPlanilha::Calcular finds no dependencies
// for it.
std::shared_ptr<const TnFormula> Analisar(const QString &texto) {
  auto f = std::make_shared<TnFormula>();
  TnParser parser(texto, *f);
  if (!parser.Ler()) {
    f->Nos.clear();
    f->Refs.clear();
    f->Raiz = -1;
  }
  return f;
}

// Column in the high 32 bits and row in the low ones, so the ordered map holds cells column by
// column. The cells of one column between two rows then form one contiguous run, which range scans
// rely on.
constexpr quint64 Chave(int linha, int coluna) { return (quint64(quint32(coluna)) << 32) | quint32(linha); }
constexpr int LinhaDe(quint64 chave) { return int(chave & 0xffffffffu); }
constexpr int ColunaDe(quint64 chave) { return int(chave >> 32); }

// Marks for the depth-first walk of TnPlanilha::Calcular. A formula cell is pending until visited,
// in course while its dependencies are walked, and done once its value is set.
enum TnEstado : quint8 { nePendente, neEmCurso, neFeito };

struct TnCelula {
  TnValorPlanilha Conteudo; // as given
  std::shared_ptr<const TnFormula> Formula; // null for a constant
  TnValorPlanilha Valor; // the constant, or the formula's result
  // Constants stay done; only formula cells go through the other states.
  TnEstado Estado = neFeito;
};

} // namespace

// Cells are keyed by Chave in a std::map so that ranges can be scanned in key order; formats and
// widths are only looked up by key.
struct TnPlanilha::TnDados {
  std::map<quint64, TnCelula> Celulas;
  QHash<quint64, QString> Formatos;
  QHash<int, int> Larguras;
};

class TnAvaliadorPlanilha;

// Handle given to registered functions: it names the evaluator, formula and call node, so
// TnResultadoFormula::ExtractNumericParameter can compute an argument on demand. It lives on
// Chamar's stack, so it is valid only during that call.
class TnTokenPlanilha {
public:
  TnAvaliadorPlanilha *Avaliador;
  const TnFormula *Formula;
  const TnNo *No;
};

// Evaluates the formulas of one cell.
class TnAvaliadorPlanilha {
public:
  TnAvaliadorPlanilha(TnPlanilha *planilha, int linha, int coluna)
      : FPlanilha(planilha), FDados(*planilha->FDados), FLinha(linha), FColuna(coluna) {}

  TnValorPlanilha Calcular(const TnFormula &f) {
    // Raiz -1 is what Analisar leaves for an unparsable text.
    if (f.Raiz < 0)
      return TnValorPlanilha::DeErro(nepNome);
    const TnValorPlanilha v = Avaliar(f, f.Raiz);
    // A formula that only names an empty cell shows 0.
    if (v.EhVazio() && f.Nos[size_t(f.Raiz)].Tipo == TnNo::nRef)
      return 0.0;
    return v;
  }

  TnValorPlanilha Avaliar(const TnFormula &f, int indice);
  // Argument i of a call: computed, empty when omitted or not written, an
  // error for a range.
  TnValorPlanilha Argumento(const TnFormula &f, const TnNo &n, int i) {
    if (i < 0 || size_t(i) >= n.Args.size())
      return {};
    return Avaliar(f, n.Args[size_t(i)]);
  }
  // Reads the stored value without computing it. TnPlanilha::Calcular finishes a formula cell's
  // dependencies before the cell itself, so the values read here are final for that pass.
  TnValorPlanilha ValorCelula(int linha, int coluna) const {
    const auto it = FDados.Celulas.find(Chave(linha, coluna));
    return it == FDados.Celulas.end() ? TnValorPlanilha() : it->second.Valor;
  }
  // Every stored value of a range, column by column (empty cells are not
  // visited); stops when `f` returns false.
  template <class F>
  void ParaCadaNaFaixa(const TnNo &n, F &&f) const {
    // For A1:B3, column 1 is scanned from Chave(1,1) to Chave(3,1), then column 2 likewise,
    // visiting only stored cells.
    for (int c = n.C1; c <= n.C2; ++c) {
      const quint64 fim = Chave(n.L2, c);
      for (auto it = FDados.Celulas.lower_bound(Chave(n.L1, c)); it != FDados.Celulas.end() && it->first <= fim;
           ++it)
        if (!f(it->second.Valor))
          return;
    }
  }
  // Appends to the workbook's messages in the form "sheet!B2: text", naming the cell being
  // computed.
  void Mensagem(const QString &texto) {
    FPlanilha->FPasta->FMensagens << FPlanilha->Nome() + QLatin1Char('!') + nEnderecoPlanilha(FLinha, FColuna) +
                                         QStringLiteral(": ") + texto;
  }
  // Carries the sheet and the cell, so a registered function can tell where it is called from.
  TnResultadoFormula NovoResultado() const { return TnResultadoFormula(FPlanilha, FLinha, FColuna); }

private:
  TnValorPlanilha Chamar(const TnFormula &f, const TnNo &n);

  TnPlanilha *FPlanilha;
  TnPlanilha::TnDados &FDados;
  int FLinha;
  int FColuna;
};

// ---------------------------------------------------------------- built-in functions

namespace {

// The arguments of a built-in function's call.
class TnArgs {
public:
  TnArgs(TnAvaliadorPlanilha &av, const TnFormula &f, const TnNo &n) : av(av), f(f), n(n) {}
  int Count() const { return int(n.Args.size()); }
  const TnNo &No(int i) const { return f.Nos[size_t(n.Args[size_t(i)])]; }
  // A range is detected from the written node, not from a value. A range used as an operand, as in
  // A1:B2+1, evaluates to #VALOR!.
  bool Faixa(int i) const { return i < Count() && No(i).Tipo == TnNo::nFaixa; }
  // Positions past the written arguments count as omitted, so optional parameters need no bounds
  // check.
  bool Omitido(int i) const { return i >= Count() || No(i).Tipo == TnNo::nOmitido; }
  TnValorPlanilha Valor(int i) const { return av.Argumento(f, n, i); }
  // Each value of the arguments: the stored values of a range (daFaixa
  // true) or a written argument's value; stops when `fn` returns false.
  template <class F>
  void Valores(F &&fn) const {
    // Omitted arguments are skipped entirely. Stopping inside a range also skips the remaining
    // arguments, through seguir.
    for (int i = 0; i < Count(); ++i) {
      bool seguir = true;
      if (Faixa(i))
        av.ParaCadaNaFaixa(No(i), [&](const TnValorPlanilha &v) { return seguir = fn(v, true); });
      else if (!Omitido(i))
        seguir = fn(Valor(i), false);
      if (!seguir)
        return;
    }
  }

  TnAvaliadorPlanilha &av;
  const TnFormula &f;
  const TnNo &n;
};

using TnInterna = TnValorPlanilha (*)(const TnArgs &a);
// Table entry of a built-in: its function, the allowed count of written arguments, and whether
// ranges may be passed.
struct TnDefInterna {
  TnInterna Funcao;
  int Minimo;
  int Maximo;
  bool AceitaFaixa;
};

// Declares `var` and returns the error from the enclosing function when the expression does not
// convert; KIV_TEXTO does the same for text.
#define KIV_NUMERO(var, expr)                                                                                  \
  double var = 0;                                                                                              \
  {                                                                                                            \
    const TnValorPlanilha v_ = (expr).ParaNumero();                                                            \
    if (v_.EhErro())                                                                                           \
      return v_;                                                                                               \
    var = v_.Numero();                                                                                         \
  }
#define KIV_TEXTO(var, expr)                                                                                   \
  QString var;                                                                                                 \
  {                                                                                                            \
    const TnValorPlanilha v_ = (expr).ParaTexto();                                                             \
    if (v_.EhErro())                                                                                           \
      return v_;                                                                                               \
    var = v_.TextoBruto();                                                                                     \
  }

// A count or position: the number truncated, kept within +-1e9.
qint64 Inteiro(double n) { return qint64(std::trunc(std::clamp(n, -1e9, 1e9))); }

// Infinite or NaN results, such as an overflowing product, become #NÚM!.
TnValorPlanilha Numerico(double n) {
  if (!std::isfinite(n))
    return TnValorPlanilha::DeErro(nepNum);
  return n;
}

// Sums and counts the numbers of the arguments (SUM, AVERAGE, MIN, MAX).
// Inside a range only numbers count; a written argument is converted.
TnValorPlanilha Numeros(const TnArgs &a, const std::function<void(double)> &fn) {
  // For SUM(A1:A3;"2";TRUE), with A1:A3 holding 1, "x" and 3, the result is 1+3+2+1 = 7, because
  // text inside a range is skipped; a written "x" would give #VALOR!. The first error, from a
  // range or not, ends the walk and is returned.
  TnValorPlanilha erro;
  a.Valores([&](const TnValorPlanilha &v, bool daFaixa) {
    if (v.EhErro()) {
      erro = v;
      return false;
    }
    if (daFaixa) {
      if (v.Tipo() == TnValorPlanilha::tvNumero)
        fn(v.Numero());
      return true;
    }
    const TnValorPlanilha n = v.ParaNumero();
    if (n.EhErro()) {
      erro = n;
      return false;
    }
    fn(n.Numero());
    return true;
  });
  return erro;
}

TnValorPlanilha FnSum(const TnArgs &a) {
  double total = 0;
  const TnValorPlanilha e = Numeros(a, [&](double n) { total += n; });
  return e.EhErro() ? e : Numerico(total);
}
TnValorPlanilha FnAverage(const TnArgs &a) {
  double total = 0;
  int quantos = 0;
  const TnValorPlanilha e = Numeros(a, [&](double n) {
    total += n;
    ++quantos;
  });
  if (e.EhErro())
    return e;
  // With no numbers at all, as over a range of texts, the average is #DIV/0!.
  return quantos == 0 ? TnValorPlanilha::DeErro(nepDivZero) : Numerico(total / quantos);
}
TnValorPlanilha MinMax(const TnArgs &a, bool maximo) {
  double r = 0;
  bool algum = false;
  const TnValorPlanilha e = Numeros(a, [&](double n) {
    if (!algum || (maximo ? n > r : n < r))
      r = n;
    algum = true;
  });
  // With no numbers at all, MIN and MAX give 0.
  return e.EhErro() ? e : TnValorPlanilha(r);
}
TnValorPlanilha FnMin(const TnArgs &a) { return MinMax(a, false); }
TnValorPlanilha FnMax(const TnArgs &a) { return MinMax(a, true); }
// Numbers count everywhere. Written logicals and texts that read as numbers count too, but inside
// a range only numbers do. Errors add nothing and do not stop the count.
TnValorPlanilha FnCount(const TnArgs &a) {
  int quantos = 0;
  a.Valores([&](const TnValorPlanilha &v, bool daFaixa) {
    if (v.Tipo() == TnValorPlanilha::tvNumero)
      ++quantos;
    else if (!daFaixa && (v.Tipo() == TnValorPlanilha::tvLogico ||
                          (v.Tipo() == TnValorPlanilha::tvTexto && !v.ParaNumero().EhErro())))
      ++quantos;
    return true;
  });
  return quantos;
}
// Counts every non-empty value, errors included.
TnValorPlanilha FnCountA(const TnArgs &a) {
  int quantos = 0;
  a.Valores([&](const TnValorPlanilha &v, bool) {
    if (!v.EhVazio())
      ++quantos;
    return true;
  });
  return quantos;
}
// Inside a range, texts are skipped; a written text gives #VALOR!, since ParaLogico never reads
// text. With nothing to judge, the result is #VALOR!. Every argument is still evaluated, so a
// later error wins over an earlier false.
TnValorPlanilha Logicos(const TnArgs &a, bool todos) {
  TnValorPlanilha erro;
  bool algum = false;
  bool r = todos;
  a.Valores([&](const TnValorPlanilha &v, bool daFaixa) {
    if (v.EhErro()) {
      erro = v;
      return false;
    }
    if (daFaixa && v.Tipo() != TnValorPlanilha::tvNumero && v.Tipo() != TnValorPlanilha::tvLogico)
      return true;
    const TnValorPlanilha l = v.ParaLogico();
    if (l.EhErro()) {
      erro = l;
      return false;
    }
    algum = true;
    r = todos ? (r && l.Logico()) : (r || l.Logico());
    return true;
  });
  if (erro.EhErro())
    return erro;
  return algum ? TnValorPlanilha::DeLogico(r) : TnValorPlanilha::DeErro(nepValor);
}
TnValorPlanilha FnAnd(const TnArgs &a) { return Logicos(a, true); }
TnValorPlanilha FnOr(const TnArgs &a) { return Logicos(a, false); }

// An argument left empty in a branch is 0.
TnValorPlanilha Ramo(const TnArgs &a, int i) {
  const TnValorPlanilha v = a.Valor(i);
  return v.EhVazio() ? TnValorPlanilha(0.0) : v;
}
// Only the chosen branch is evaluated. Without a third argument, a false condition gives FALSO; a
// written but empty third, as in IF(A1;1;), gives 0 through Ramo.
TnValorPlanilha FnIf(const TnArgs &a) {
  const TnValorPlanilha c = a.Valor(0).ParaLogico();
  if (c.EhErro())
    return c;
  if (c.Logico())
    return Ramo(a, 1);
  return a.Count() < 3 ? TnValorPlanilha::DeLogico(false) : Ramo(a, 2);
}
TnValorPlanilha FnIfError(const TnArgs &a) {
  // The fallback is evaluated only when the first value is an error.
  const TnValorPlanilha v = a.Valor(0);
  return v.EhErro() ? Ramo(a, 1) : v;
}
TnValorPlanilha FnNot(const TnArgs &a) {
  const TnValorPlanilha c = a.Valor(0).ParaLogico();
  return c.EhErro() ? c : TnValorPlanilha::DeLogico(!c.Logico());
}
// 0 to 10 places go to RoundValor, and more leave x as it is. Negative places round to tens,
// hundreds and so on: ROUND(1234;-2) uses p = 100 and gives round(12.34)*100 = 1200. Below -308,
// 10^-casas would overflow, so the result is 0.
TnValorPlanilha FnRound(const TnArgs &a) {
  KIV_NUMERO(x, a.Valor(0));
  KIV_NUMERO(d, a.Valor(1));
  const qint64 casas = Inteiro(d);
  if (casas >= 0 && casas <= 10)
    return Numerico(RoundValor(x, int(casas)));
  if (casas > 10)
    return x;
  if (casas < -308)
    return 0.0;
  const double p = std::pow(10.0, double(-casas));
  return Numerico(std::round(x / p) * p);
}
// Rounds down, so INT(-1.5) is -2.
TnValorPlanilha FnInt(const TnArgs &a) {
  KIV_NUMERO(x, a.Valor(0));
  return std::floor(x);
}
TnValorPlanilha FnAbs(const TnArgs &a) {
  KIV_NUMERO(x, a.Valor(0));
  return std::fabs(x);
}
TnValorPlanilha FnMod(const TnArgs &a) {
  KIV_NUMERO(x, a.Valor(0));
  KIV_NUMERO(y, a.Valor(1));
  if (y == 0)
    return TnValorPlanilha::DeErro(nepDivZero);
  // The result takes the divisor's sign: MOD(-7;3) = -7 - 3*floor(-7/3) = -7 + 9 = 2.
  return Numerico(x - y * std::floor(x / y));
}
TnValorPlanilha FnConcatenate(const TnArgs &a) {
  QString r;
  for (int i = 0; i < a.Count(); ++i) {
    KIV_TEXTO(t, a.Valor(i));
    // The length is checked before appending, so no text longer than nMaxTextoPlanilha is built.
    if (r.size() + t.size() > nMaxTextoPlanilha)
      return TnValorPlanilha::DeErro(nepValor);
    r += t;
  }
  return r;
}
TnValorPlanilha FnLen(const TnArgs &a) {
  KIV_TEXTO(t, a.Valor(0));
  return int(t.size());
}
TnValorPlanilha LeftRight(const TnArgs &a, bool esquerda) {
  KIV_TEXTO(t, a.Valor(0));
  // Without a count, one character is taken; a count past the text's length returns the whole
  // text.
  qint64 n = 1;
  if (!a.Omitido(1)) {
    KIV_NUMERO(x, a.Valor(1));
    n = Inteiro(x);
  }
  if (n < 0)
    return TnValorPlanilha::DeErro(nepValor);
  return esquerda ? t.left(qsizetype(n)) : t.right(qsizetype(n));
}
TnValorPlanilha FnLeft(const TnArgs &a) { return LeftRight(a, true); }
TnValorPlanilha FnRight(const TnArgs &a) { return LeftRight(a, false); }
// MID("abcdef";2;3) gives "bcd". A start past the end gives an empty text rather than an error.
TnValorPlanilha FnMid(const TnArgs &a) {
  KIV_TEXTO(t, a.Valor(0));
  KIV_NUMERO(inicio, a.Valor(1));
  KIV_NUMERO(quantos, a.Valor(2));
  const qint64 i = Inteiro(inicio), n = Inteiro(quantos);
  if (i < 1 || n < 0)
    return TnValorPlanilha::DeErro(nepValor);
  if (i > t.size())
    return QString();
  return t.mid(qsizetype(i - 1), qsizetype(n));
}
TnValorPlanilha FnUpper(const TnArgs &a) {
  KIV_TEXTO(t, a.Valor(0));
  return t.toUpper();
}
TnValorPlanilha FnLower(const TnArgs &a) {
  KIV_TEXTO(t, a.Valor(0));
  return t.toLower();
}
TnValorPlanilha FnTrim(const TnArgs &a) {
  KIV_TEXTO(t, a.Valor(0));
  // Only spaces are trimmed and collapsed: "  a   b " gives "a b", while tabs stay.
  return t.split(u' ', Qt::SkipEmptyParts).join(u' ');
}
// A logical is refused rather than read as 1 or 0; an empty argument gives 0.
TnValorPlanilha FnValue(const TnArgs &a) {
  const TnValorPlanilha v = a.Valor(0);
  if (v.Tipo() == TnValorPlanilha::tvLogico)
    return TnValorPlanilha::DeErro(nepValor);
  return v.ParaNumero();
}
TnValorPlanilha FnRept(const TnArgs &a) {
  KIV_TEXTO(t, a.Valor(0));
  KIV_NUMERO(x, a.Valor(1));
  const qint64 n = Inteiro(x);
  // The size is checked in double before repeated(), so a large count neither overflows the
  // product nor builds a huge text.
  if (n < 0 || double(t.size()) * double(n) > nMaxTextoPlanilha)
    return TnValorPlanilha::DeErro(nepValor);
  return t.repeated(qsizetype(n));
}
TnValorPlanilha FnToday(const TnArgs &) { return nSerialDeDataHora(QDateTime(Date(), QTime(0, 0))); }
TnValorPlanilha FnNow(const TnArgs &) { return nSerialDeDataHora(Now()); }
TnValorPlanilha FnDate(const TnArgs &a) {
  KIV_NUMERO(y, a.Valor(0));
  KIV_NUMERO(m, a.Valor(1));
  KIV_NUMERO(d, a.Valor(2));
  qint64 ano = Inteiro(y);
  const qint64 mes = Inteiro(m), dia = Inteiro(d);
  // Bounds the year and the month and day offsets before any date arithmetic. Months and days
  // beyond their range roll over: DATE(2024;13;1) is 01/01/2025, and DATE(2024;1;0) is 31/12/2023.
  if (ano < 0 || ano > 9999 || std::abs(mes) > 120000 || std::abs(dia) > 3700000)
    return TnValorPlanilha::DeErro(nepNum);
  // A year below 1900 is counted from 1900, so DATE(99;1;1) falls in 1999.
  if (ano < 1900)
    ano += 1900;
  const QDate data = QDate(int(ano), 1, 1).addMonths(int(mes - 1)).addDays(dia - 1);
  // Dates before serial 0 or after the year 9999 give #NÚM!.
  if (!data.isValid() || data < QDate(1899, 12, 30) || data.year() > 9999)
    return TnValorPlanilha::DeErro(nepNum);
  return nSerialDeDataHora(QDateTime(data, QTime(0, 0)));
}
TnValorPlanilha ParteData(const TnArgs &a, int parte) {
  KIV_NUMERO(x, a.Valor(0));
  const QDateTime dt = nDataHoraDeSerial(x);
  // Negative serials are refused here, though nDataHoraDeSerial accepts them.
  if (x < 0 || !dt.isValid())
    return TnValorPlanilha::DeErro(nepNum);
  return parte == 0 ? dt.date().year() : parte == 1 ? dt.date().month() : dt.date().day();
}
TnValorPlanilha FnYear(const TnArgs &a) { return ParteData(a, 0); }
TnValorPlanilha FnMonth(const TnArgs &a) { return ParteData(a, 1); }
TnValorPlanilha FnDay(const TnArgs &a) { return ParteData(a, 2); }

#undef KIV_NUMERO
#undef KIV_TEXTO

// Built-in functions by upper-case name, built once on first use. Chamar checks the argument count
// and the range flag before calling.
const QHash<QString, TnDefInterna> &Internas() {
  static const QHash<QString, TnDefInterna> t{
      {QStringLiteral("SUM"), {FnSum, 1, 255, true}},
      {QStringLiteral("AVERAGE"), {FnAverage, 1, 255, true}},
      {QStringLiteral("MIN"), {FnMin, 1, 255, true}},
      {QStringLiteral("MAX"), {FnMax, 1, 255, true}},
      {QStringLiteral("COUNT"), {FnCount, 1, 255, true}},
      {QStringLiteral("COUNTA"), {FnCountA, 1, 255, true}},
      {QStringLiteral("AND"), {FnAnd, 1, 255, true}},
      {QStringLiteral("OR"), {FnOr, 1, 255, true}},
      {QStringLiteral("IF"), {FnIf, 2, 3, false}},
      {QStringLiteral("IFERROR"), {FnIfError, 2, 2, false}},
      {QStringLiteral("NOT"), {FnNot, 1, 1, false}},
      {QStringLiteral("ROUND"), {FnRound, 2, 2, false}},
      {QStringLiteral("INT"), {FnInt, 1, 1, false}},
      {QStringLiteral("ABS"), {FnAbs, 1, 1, false}},
      {QStringLiteral("MOD"), {FnMod, 2, 2, false}},
      {QStringLiteral("CONCATENATE"), {FnConcatenate, 1, 255, false}},
      {QStringLiteral("LEN"), {FnLen, 1, 1, false}},
      {QStringLiteral("LEFT"), {FnLeft, 1, 2, false}},
      {QStringLiteral("RIGHT"), {FnRight, 1, 2, false}},
      {QStringLiteral("MID"), {FnMid, 3, 3, false}},
      {QStringLiteral("UPPER"), {FnUpper, 1, 1, false}},
      {QStringLiteral("LOWER"), {FnLower, 1, 1, false}},
      {QStringLiteral("TRIM"), {FnTrim, 1, 1, false}},
      {QStringLiteral("VALUE"), {FnValue, 1, 1, false}},
      {QStringLiteral("REPT"), {FnRept, 2, 2, false}},
      {QStringLiteral("TODAY"), {FnToday, 0, 0, false}},
      {QStringLiteral("NOW"), {FnNow, 0, 0, false}},
      {QStringLiteral("DATE"), {FnDate, 3, 3, false}},
      {QStringLiteral("YEAR"), {FnYear, 1, 1, false}},
      {QStringLiteral("MONTH"), {FnMonth, 1, 1, false}},
      {QStringLiteral("DAY"), {FnDay, 1, 1, false}},
  };
  return t;
}

// Any operator other than + - * / is taken as "^". 0^0 is #NÚM!, and a power with no real result,
// such as (-8)^(1/3), is NaN and becomes #NÚM! through Numerico.
TnValorPlanilha Aritmetica(char op, double x, double y) {
  switch (op) {
  case '+':
    return Numerico(x + y);
  case '-':
    return Numerico(x - y);
  case '*':
    return Numerico(x * y);
  case '/':
    return y == 0 ? TnValorPlanilha::DeErro(nepDivZero) : Numerico(x / y);
  default:
    if (x == 0 && y == 0)
      return TnValorPlanilha::DeErro(nepNum);
    return Numerico(std::pow(x, y));
  }
}

} // namespace

// Recurses over the node tree, whose height the parser capped. A reference to an empty cell stays
// empty, so "=A1+1" treats it as 0 through ParaNumero.
TnValorPlanilha TnAvaliadorPlanilha::Avaliar(const TnFormula &f, int indice) {
  const TnNo &n = f.Nos[size_t(indice)];
  switch (n.Tipo) {
  case TnNo::nNum:
    return n.Num;
  case TnNo::nTxt:
    return n.Txt;
  case TnNo::nLogico:
    return TnValorPlanilha::DeLogico(n.Num != 0);
  case TnNo::nOmitido:
    return {};
  case TnNo::nRef:
    return ValorCelula(n.L1, n.C1);
  case TnNo::nFaixa:
    return TnValorPlanilha::DeErro(nepValor);
  case TnNo::nNeg:
  case TnNo::nPos:
  case TnNo::nPct: {
    // Signs and % convert their operand to a number, so a text "2" negates to -2.
    const TnValorPlanilha v = Avaliar(f, n.A).ParaNumero();
    if (v.EhErro())
      return v;
    return n.Tipo == TnNo::nNeg ? -v.Numero() : n.Tipo == TnNo::nPct ? v.Numero() / 100 : v.Numero();
  }
  case TnNo::nBin: {
    TnValorPlanilha a = Avaliar(f, n.A);
    if (a.EhErro())
      return a;
    // Arithmetic converts the left operand before the right one is computed:
    // the first error from the left is the result.
    const bool aritmetica = std::string_view("+-*/^").find(n.Op) != std::string_view::npos;
    if (aritmetica) {
      a = a.ParaNumero();
      if (a.EhErro())
        return a;
    }
    const TnValorPlanilha b = Avaliar(f, n.B);
    if (b.EhErro())
      return b;
    switch (n.Op) {
    case '&': {
      // Both sides become text as displayed, so TRUE&"x" gives "VERDADEIROx"; an empty side adds
      // nothing.
      const QString t = a.ParaTexto().TextoBruto() + b.ParaTexto().TextoBruto();
      if (t.size() > nMaxTextoPlanilha)
        return TnValorPlanilha::DeErro(nepValor);
      return t;
    }
    case '=':
    case 'n':
    case '<':
    case 'l':
    case '>':
    case 'g': {
      // Comparisons take the values as they are, with no conversion: "1"=1 is false, as numbers
      // order before texts.
      const int c = nCompararValoresPlanilha(a, b);
      const bool r = n.Op == '=' ? c == 0 : n.Op == 'n' ? c != 0 : n.Op == '<' ? c < 0 : n.Op == 'l' ? c <= 0
                     : n.Op == '>' ? c > 0
                                   : c >= 0;
      return TnValorPlanilha::DeLogico(r);
    }
    default: {
      // Only arithmetic reaches here, and its left side was already converted above.
      const TnValorPlanilha y = b.ParaNumero();
      if (y.EhErro())
        return y;
      return Aritmetica(n.Op, a.Numero(), y.Numero());
    }
    }
  }
  case TnNo::nChamada:
    return Chamar(f, n);
  }
  return TnValorPlanilha::DeErro(nepValor);
}

// Registered functions are looked up first, so one may take a built-in's name. Too many written
// arguments, or a required (ntpPlanilhaValor) parameter missing or left empty, gives #VALOR!. Any
// exception the function throws is logged through Mensagem and gives #VALOR!.
TnValorPlanilha TnAvaliadorPlanilha::Chamar(const TnFormula &f, const TnNo &n) {
  const TnFuncaoRegistradaPlanilha registrada = nPlanilhaFuncoes().Find(n.Txt);
  if (registrada.Funcao) {
    const int escritos = int(n.Args.size());
    if (escritos > registrada.Parametros.size())
      return TnValorPlanilha::DeErro(nepValor);
    for (int i = 0; i < registrada.Parametros.size(); ++i)
      if (registrada.Parametros[i] == ntpPlanilhaValor &&
          (i >= escritos || f.Nos[size_t(n.Args[size_t(i)])].Tipo == TnNo::nOmitido))
        return TnValorPlanilha::DeErro(nepValor);
    TnResultadoFormula resultado = NovoResultado();
    TnTokenPlanilha token{this, &f, &n};
    try {
      registrada.Funcao(&resultado, &token);
    } catch (const EnErro &e) {
      Mensagem(e.Mensagem());
      return TnValorPlanilha::DeErro(nepValor);
    } catch (const std::exception &e) {
      Mensagem(QString::fromLocal8Bit(e.what()));
      return TnValorPlanilha::DeErro(nepValor);
    } catch (...) {
      Mensagem(QStringLiteral("Erro desconhecido na função %1.").arg(n.Txt));
      return TnValorPlanilha::DeErro(nepValor);
    }
    return resultado.Valor();
  }
  const auto it = Internas().constFind(n.Txt);
  // A name neither registered nor built in is #NOME?.
  if (it == Internas().cend())
    return TnValorPlanilha::DeErro(nepNome);
  const TnDefInterna &d = it.value();
  const TnArgs args(*this, f, n);
  if (args.Count() < d.Minimo || args.Count() > d.Maximo)
    return TnValorPlanilha::DeErro(nepValor);
  if (!d.AceitaFaixa)
    for (int i = 0; i < args.Count(); ++i)
      if (args.Faixa(i))
        return TnValorPlanilha::DeErro(nepValor);
  return d.Funcao(args);
}

// Case-insensitive, since the table's keys are upper case; registered functions are not counted
// here.
bool nFuncaoInternaPlanilha(const QString &nome) { return Internas().contains(nome.toUpper()); }

// ---------------------------------------------------------------- call interface

void TnResultadoFormula::ExtractNumericParameter(TnValorPlanilha &valor, TnTokenPlanilha *token, int indice) {
  // Computes the argument anew on each call; a null token or an index past the written arguments
  // gives an empty value.
  valor = token ? token->Avaliador->Argumento(*token->Formula, *token->No, indice) : TnValorPlanilha();
}

int TnResultadoFormula::GetParamsCount(TnTokenPlanilha *token) const {
  return token ? int(token->No->Args.size()) : 0;
}

TnPastaPlanilha *TnResultadoFormula::Pasta() const { return FPlanilha ? FPlanilha->Pasta() : nullptr; }

QObject *TnResultadoFormula::Dono() const { return Pasta() ? Pasta()->Dono() : nullptr; }

int TnResultadoFormula::IndicePlanilha() const { return FPlanilha ? FPlanilha->Indice() : -1; }

QString TnResultadoFormula::Celula() const { return nEnderecoPlanilha(FLinha, FColuna); }

// ---------------------------------------------------------------- repository

void TnPlanilhaFuncoes::Add(const QString &nome, const TnFuncaoPlanilha &funcao,
                            const TnParametrosFuncaoPlanilha &parametros, int tipoResultado, int token,
                            int tipoFuncao) {
  // Only the two parameter kinds ntpPlanilhaValor and ntpPlanilhaOpcional are accepted. A
  // duplicate name is appended, not replaced, and Find returns the latest.
  if (nome.trimmed().isEmpty() || !funcao)
    throw EnErro(QStringLiteral("Função de planilha sem nome ou sem corpo."));
  for (int k : parametros)
    if (k != ntpPlanilhaValor && k != ntpPlanilhaOpcional)
      throw EnErro(QStringLiteral("Tipo de parâmetro desconhecido na função de planilha %1: %2").arg(nome).arg(k));
  // Own copy of the name: a library's literal must not outlive it.
  FFuncoes.append({QString(nome.constData(), nome.size()), funcao, parametros, tipoResultado, token, tipoFuncao});
}

// Removes only the latest match, so removing a name registered twice brings the earlier
// registration back into use.
bool TnPlanilhaFuncoes::Remove(const QString &nome) {
  for (qsizetype i = FFuncoes.size() - 1; i >= 0; --i)
    if (FFuncoes[i].Nome.compare(nome, Qt::CaseInsensitive) == 0) {
      FFuncoes.removeAt(i);
      return true;
    }
  return false;
}

// Searches from the end, ignoring case, so the latest registration wins. The empty result has no
// Funcao, which Chamar tests.
TnFuncaoRegistradaPlanilha TnPlanilhaFuncoes::Find(const QString &nome) const {
  for (qsizetype i = FFuncoes.size() - 1; i >= 0; --i)
    if (FFuncoes[i].Nome.compare(nome, Qt::CaseInsensitive) == 0)
      return FFuncoes[i];
  return {};
}

// Created on first use, so objects that register functions while static objects are being
// constructed find it ready.
TnPlanilhaFuncoes &nPlanilhaFuncoes() {
  static TnPlanilhaFuncoes r;
  return r;
}

// Registers on construction and removes in reverse order on destruction, keeping its own copies of
// the names it added.
TnRegistroFuncoesPlanilha::TnRegistroFuncoesPlanilha(std::initializer_list<TnFuncaoRegistradaPlanilha> funcoes) {
  for (const TnFuncaoRegistradaPlanilha &f : funcoes) {
    nPlanilhaFuncoes().Add(f.Nome, f.Funcao, f.Parametros, f.TipoResultado, f.Token, f.TipoFuncao);
    FNomes << QString(f.Nome.constData(), f.Nome.size());
  }
}

TnRegistroFuncoesPlanilha::~TnRegistroFuncoesPlanilha() {
  for (qsizetype i = FNomes.size() - 1; i >= 0; --i)
    nPlanilhaFuncoes().Remove(FNomes[i]);
}

// ---------------------------------------------------------------- sheet

TnPlanilha::TnPlanilha(TnPastaPlanilha *pasta, const QString &nome)
    : FPasta(pasta), FNome(nome), FTitulo(nome), FDados(std::make_unique<TnDados>()) {}

TnPlanilha::~TnPlanilha() = default;

// Linear search of the workbook's sheets; -1 when this sheet is not among them.
int TnPlanilha::Indice() const {
  for (int i = 0; i < FPasta->Count(); ++i)
    if (FPasta->Planilhas(i) == this)
      return i;
  return -1;
}

namespace {
void LerEndereco(const QString &endereco, int &linha, int &coluna) {
  if (!nLerEnderecoPlanilha(endereco, linha, coluna))
    throw EnErro(QStringLiteral("Endereço de célula inválido: ") + endereco.left(20));
}
// Range check for positions given as numbers; addresses given as text are checked by
// nLerEnderecoPlanilha.
void ChecarPosicao(int linha, int coluna) {
  if (linha < 1 || linha > nMaxLinhasPlanilha || coluna < 1 || coluna > nMaxColunasPlanilha)
    throw EnErro(QStringLiteral("Endereço de célula inválido: linha %1, coluna %2").arg(linha).arg(coluna));
}
} // namespace

void TnPlanilha::SetCelula(const QString &endereco, const TnValorPlanilha &conteudo) {
  int l = 0, c = 0;
  LerEndereco(endereco, l, c);
  SetCelula(l, c, conteudo);
}

// An empty value removes the cell. Text starting with "=" is parsed once here and has no value
// until the next calculation. A leading apostrophe keeps the rest as text, so "'=1" shows "=1". A
// non-finite number is stored as #NÚM!.
void TnPlanilha::SetCelula(int linha, int coluna, const TnValorPlanilha &conteudo) {
  ChecarPosicao(linha, coluna);
  if (FPasta->FIndiceCalculo >= 0)
    throw EnErro(QStringLiteral("A planilha não pode ser alterada durante o cálculo."));
  // Marks the workbook so that the next Valor recalculates every sheet.
  FPasta->FAlterada = true;
  const quint64 k = Chave(linha, coluna);
  if (conteudo.EhVazio()) {
    FDados->Celulas.erase(k);
    return;
  }
  TnCelula &cel = FDados->Celulas[k];
  cel.Conteudo = conteudo;
  cel.Formula.reset();
  cel.Estado = neFeito;
  cel.Valor = conteudo;
  if (conteudo.Tipo() == TnValorPlanilha::tvTexto) {
    const QString &t = conteudo.TextoBruto();
    if (t.startsWith(u'=')) {
      cel.Formula = Analisar(t);
      cel.Valor = TnValorPlanilha();
    } else if (t.startsWith(u'\'')) {
      cel.Valor = t.mid(1);
    }
  } else if (conteudo.Tipo() == TnValorPlanilha::tvNumero && !std::isfinite(conteudo.Numero())) {
    cel.Valor = TnValorPlanilha::DeErro(nepNum);
  }
}

// Returns what was written, formula text included, without calculating.
TnValorPlanilha TnPlanilha::Conteudo(const QString &endereco) const {
  int l = 0, c = 0;
  LerEndereco(endereco, l, c);
  const auto it = FDados->Celulas.find(Chave(l, c));
  return it == FDados->Celulas.end() ? TnValorPlanilha() : it->second.Conteudo;
}

TnValorPlanilha TnPlanilha::Valor(const QString &endereco) {
  int l = 0, c = 0;
  LerEndereco(endereco, l, c);
  return Valor(l, c);
}

// Recalculates the whole workbook first when anything has changed. During a calculation it returns
// the stored value as is, so a function that reads cells meanwhile does not start another
// calculation.
TnValorPlanilha TnPlanilha::Valor(int linha, int coluna) {
  ChecarPosicao(linha, coluna);
  if (FPasta->FAlterada && FPasta->FIndiceCalculo < 0)
    FPasta->Calcular();
  const auto it = FDados->Celulas.find(Chave(linha, coluna));
  return it == FDados->Celulas.end() ? TnValorPlanilha() : it->second.Valor;
}

QString TnPlanilha::Texto(const QString &endereco) {
  int l = 0, c = 0;
  LerEndereco(endereco, l, c);
  return Texto(l, c);
}

QString TnPlanilha::Texto(int linha, int coluna) {
  const TnValorPlanilha v = Valor(linha, coluna);
  return nTextoFormatadoPlanilha(v, FDados->Formatos.value(Chave(linha, coluna)));
}

// An empty format removes the cell's format. Formats are kept apart from cells, so a cell with no
// content may still have one.
void TnPlanilha::SetFormato(const QString &endereco, const QString &formato) {
  int l = 0, c = 0;
  LerEndereco(endereco, l, c);
  if (formato.isEmpty())
    FDados->Formatos.remove(Chave(l, c));
  else
    FDados->Formatos.insert(Chave(l, c), formato);
}

QString TnPlanilha::Formato(const QString &endereco) const {
  int l = 0, c = 0;
  LerEndereco(endereco, l, c);
  return FDados->Formatos.value(Chave(l, c));
}

void TnPlanilha::SetLargura(int coluna, int largura) {
  // Row 1 is passed only so that the column is range-checked.
  ChecarPosicao(1, coluna);
  if (largura <= 0)
    FDados->Larguras.remove(coluna);
  else
    FDados->Larguras.insert(coluna, largura);
}

// 0 when the column has no width set.
int TnPlanilha::Largura(int coluna) const { return FDados->Larguras.value(coluna); }

// Keys are ordered by column first, so the largest row needs a full scan, while UltimaColuna reads
// only the last key.
int TnPlanilha::UltimaLinha() const {
  int r = 0;
  for (const auto &[k, cel] : FDados->Celulas)
    r = std::max(r, LinhaDe(k));
  return r;
}

int TnPlanilha::UltimaColuna() const {
  return FDados->Celulas.empty() ? 0 : ColunaDe(FDados->Celulas.rbegin()->first);
}

int TnPlanilha::QuantidadeCelulas() const { return int(FDados->Celulas.size()); }

// Computes every formula of the sheet in dependency order, walking the
// references with a stack of its own (no recursion).
void TnPlanilha::Calcular() {
  auto &celulas = FDados->Celulas;
  // Only formula cells start as pending; constants keep neFeito, so they are never pushed.
  for (auto &[k, cel] : celulas)
    if (cel.Formula)
      cel.Estado = nePendente;

  // A stack frame: the cell being computed, the not-yet-done cells its formula refers to, and the
  // index of the next one to visit.
  struct TnQuadro {
    quint64 Chave;
    TnCelula *Celula;
    std::vector<std::pair<quint64, TnCelula *>> Dependencias;
    size_t Proxima = 0;
  };
  // Collects, column by column, the stored cells under every reference and range that are not
  // done, which can only be formula cells. A cell may appear more than once.
  auto dependencias = [&](const TnFormula &f) {
    std::vector<std::pair<quint64, TnCelula *>> r;
    for (int i : f.Refs) {
      const TnNo &n = f.Nos[size_t(i)];
      for (int c = n.C1; c <= n.C2; ++c) {
        const quint64 fim = Chave(n.L2, c);
        for (auto it = celulas.lower_bound(Chave(n.L1, c)); it != celulas.end() && it->first <= fim; ++it)
          if (it->second.Estado != neFeito)
            r.emplace_back(it->first, &it->second);
      }
    }
    return r;
  };
  // An exception during evaluation becomes #VALOR! with a message; the cell is marked done either
  // way.
  auto calcular = [&](quint64 k, TnCelula &cel) {
    TnAvaliadorPlanilha av(this, LinhaDe(k), ColunaDe(k));
    try {
      cel.Valor = av.Calcular(*cel.Formula);
    } catch (const EnErro &e) {
      av.Mensagem(e.Mensagem());
      cel.Valor = TnValorPlanilha::DeErro(nepValor);
    } catch (const std::exception &e) {
      av.Mensagem(QString::fromLocal8Bit(e.what()));
      cel.Valor = TnValorPlanilha::DeErro(nepValor);
    }
    cel.Estado = neFeito;
  };

  std::vector<TnQuadro> pilha;
  for (auto &[k0, cel0] : celulas) {
    if (cel0.Estado != nePendente)
      continue;
    cel0.Estado = neEmCurso;
    // Depth-first walk: a frame is computed only once all its dependencies are done. With "=B1+1"
    // in A1 and "=2" in B1, A1 comes first in the map, pushes B1, and B1 is computed before A1.
    pilha.push_back({k0, &cel0, dependencias(*cel0.Formula)});
    while (!pilha.empty()) {
      TnQuadro &topo = pilha.back();
      if (topo.Celula->Estado == neFeito) { // closed as part of a cycle
        pilha.pop_back();
        continue;
      }
      if (topo.Proxima < topo.Dependencias.size()) {
        const auto [kd, d] = topo.Dependencias[topo.Proxima++];
        // A dependency may have been finished since the list was built, by another branch of the
        // walk.
        if (d->Estado == neFeito)
          continue;
        // An in-course dependency is on the stack, so there is a cycle. Every frame from the top
        // down to d gets #REF! and is marked done, and those frames are popped as they reach the
        // top. For A1 "=B1" and B1 "=A1", both get #REF!. Cells below d that refer to the cycle
        // then compute with the #REF! values.
        if (d->Estado == neEmCurso) {
          // The cells from d's frame to the top reference each other.
          for (auto it = pilha.rbegin(); it != pilha.rend(); ++it) {
            it->Celula->Valor = TnValorPlanilha::DeErro(nepRef);
            it->Celula->Estado = neFeito;
            if (it->Celula == d)
              break;
          }
          continue;
        }
        d->Estado = neEmCurso;
        pilha.push_back({kd, d, dependencias(*d->Formula)});
        continue;
      }
      // All dependencies are done, so the cell is computed and its frame dropped.
      calcular(topo.Chave, *topo.Celula);
      pilha.pop_back();
    }
  }
}

// ---------------------------------------------------------------- workbook

TnPastaPlanilha::TnPastaPlanilha(QObject *dono) : FDono(dono) {}

TnPastaPlanilha::~TnPastaPlanilha() = default;

// The workbook owns the new sheet; the returned pointer stays valid until CarregarDeBytes replaces
// the sheets.
TnPlanilha *TnPastaPlanilha::AdicionarPlanilha(const QString &nome) {
  if (nome.trimmed().isEmpty())
    throw EnErro(QStringLiteral("Informe o nome da planilha."));
  FPlanilhas.push_back(std::unique_ptr<TnPlanilha>(new TnPlanilha(this, nome)));
  FAlterada = true;
  return FPlanilhas.back().get();
}

// Sheets are computed in order with FIndiceCalculo set to the current one, which blocks SetCelula,
// loading and nested calculations. It is reset even when a sheet throws, and the workbook is
// marked unchanged only after every sheet finishes.
void TnPastaPlanilha::Calcular() {
  if (FIndiceCalculo >= 0)
    return;
  // Messages describe only the latest calculation.
  FMensagens.clear();
  for (int i = 0; i < Count(); ++i) {
    FIndiceCalculo = i;
    try {
      FPlanilhas[size_t(i)]->Calcular();
    } catch (...) {
      FIndiceCalculo = -1;
      throw;
    }
  }
  FIndiceCalculo = -1;
  FAlterada = false;
}
