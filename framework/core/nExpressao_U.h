#pragma once
// The expressions that field and parameter definitions carry: whether a
// control is enabled ("DIFERENTE( TIPOREGISTRO , 0 )") and which value an item
// takes ("IF( IGUAL ( TIPOREGISTRO , 0 ) , 0 , "" )").
//
// Syntax: function calls NAME( arguments ), lists [ a , b ], texts in double
// quotes ("" is the empty text; a quote inside a text is written twice),
// numbers (integers; decimals with "."), true and false, and names of the
// items of the same set (the fields of the record, the parameters of the
// process). Function names, item names and the two literals ignore case;
// blanks may stand between any two tokens.
//
// Functions: IF(condition, then, else) (only the chosen branch is
// evaluated), IGUAL(a, b), DIFERENTE(a, b), NOT(x), OR(list), AND(list)
// (both stop at the first element that decides), VAZIO(x) (Null, or a text
// empty after trimming), SUBTRAIR(a, list) (a minus every element),
// SOMAR(list), EXTERNO("name", list) (the external function registered
// under that name, given the list's values).
//
// Values: Null (an invalid QVariant), text (QString), number (qint64, or
// double for decimals) and boolean. IGUAL / DIFERENTE compare as numbers when
// both sides read as numbers ('0' equals 0 and '00'), otherwise as text, case
// counting; Null and "" equal each other and nothing else. Arithmetic with
// Null (or "") gives Null. As a condition, a text is true when it is "1" or
// "true" (any case), a number when it is not 0, Null is false.
//
// An expression reads nothing but the items of its set and reaches nothing
// but the external functions registered: no SQL, no file, no command.
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

// An external function: receives the list's values, returns a value (an
// invalid QVariant for Null). It raises EnErro to refuse.
using TnFuncaoExterna = std::function<QVariant(const QVariantList &valores)>;

// Registers (or replaces) an external function under a name (case
// ignored). `argumentos` is the count of list values it takes (-1: any), so
// that a wrong count is refused when an expression is compiled. A library
// that registers one removes it when it is unloaded.
void nRegistrarFuncaoExterna(const QString &nome, const TnFuncaoExterna &funcao, int argumentos = -1);
void nRemoverFuncaoExterna(const QString &nome);
bool nExisteFuncaoExterna(const QString &nome);

// What an expression is compiled for.
struct TnContextoExpressao {
  // How the set calls its items in messages: "campo", "parâmetro".
  QString TipoItem;
  // What the expression belongs to, in messages: "de valor do campo "F"".
  QString Dono;
  // Whether a name (as written) is an item of the set.
  std::function<bool(const QString &nome)> Existe;
};

// A compiled expression. Compiling raises EnErro naming the owner, the
// expression and the 1-based position of the fault (syntax, unknown
// function, item or external name, wrong count or kind of arguments).
class TnExpressao {
public:
  TnExpressao(const QString &texto, const TnContextoExpressao &contexto);
  ~TnExpressao();
  TnExpressao(const TnExpressao &) = delete;
  TnExpressao &operator=(const TnExpressao &) = delete;

  const QString &Texto() const { return FTexto; }
  // The items it reads, upper case.
  const QSet<QString> &Nomes() const { return FNomes; }
  bool Usa(const QString &nome) const { return FNomes.contains(nome.toUpper()); }

  // Evaluates with the items' current values (`valor` gets an item's name
  // in upper case). Raises EnErro naming the owner for a value an operation
  // cannot take (a text that is not a number in SOMAR) or an external
  // function's refusal.
  QVariant Avaliar(const std::function<QVariant(const QString &nome)> &valor) const;

  // A value as a condition.
  static bool Verdadeiro(const QVariant &v);
  // Any value (of a field, a parameter or an external function) as one of
  // the expression's kinds: Null, QString, qint64, double or bool.
  static QVariant Normalizar(const QVariant &v);
  // A value as text: Null "", booleans "1" / "0", numbers with "." for
  // decimals.
  static QString ComoTexto(const QVariant &v);

  struct TnNo;

private:
  QString FTexto;
  QString FDono;
  QSet<QString> FNomes;
  std::unique_ptr<TnNo> FRaiz;
};

// The enabling and value expressions of the items of one set (the fields of
// a record, the parameters of a process) and how a change of one item
// reaches the others.
//
// A change of an item evaluates the enabling expressions that name it and,
// when values may change, the value expressions that name it; a value
// assigned is itself a change, and so on. Within one change each item is
// assigned at most once (the item changed first included), so expressions
// that name each other cannot loop; an expression is never triggered by a
// change of its own item.
class TnConjuntoExpressoes {
public:
  struct TnAcesso {
    QString TipoItem; // "campo", "parâmetro"
    std::function<bool(const QString &nome)> Existe;
    std::function<QVariant(const QString &nome)> Valor;
    // Whether the item holds no value (a value expression that is not forced
    // is assigned only then).
    std::function<bool(const QString &nome)> Vazio;
    std::function<void(const QString &nome, bool habilitado)> Habilitar;
    std::function<void(const QString &nome, const QVariant &valor)> Atribuir;
  };

  explicit TnConjuntoExpressoes(TnAcesso acesso);
  ~TnConjuntoExpressoes();

  // Compiles the item's expressions (an empty text: none) and puts them in
  // place of those it had; raises EnErro, keeping those it had, when one
  // does not compile. Texts equal to those compiled are not compiled again.
  void Definir(const QString &nome, const QString &habilitado, const QString &valor, bool forcado);
  void Remover(const QString &nome);
  void Limpar();
  bool Vazio() const { return FItens.isEmpty(); }

  // The item's enabling expression, or every item's.
  void AvaliarHabilitado(const QString &nome);
  void AvaliarHabilitados();
  // The item's value expression, or every item's in the order they were
  // defined, as one change.
  void AvaliarValor(const QString &nome);
  void AvaliarValores();
  // The item changed: the expressions that name it follow (value ones only
  // when `valores`).
  void Alterou(const QString &nome, bool valores);

private:
  struct TnItem {
    QString Nome; // upper case
    QString TextoHabilitado, TextoValor;
    bool Forcado = false;
    std::shared_ptr<const TnExpressao> Habilitado, Valor;
  };
  int Indice(const QString &nome) const;
  std::shared_ptr<const TnExpressao> Compilar(const QString &nome, const QString &texto, const QString &tipo) const;
  void Habilitar(const TnItem &item);
  void AtribuirValor(const TnItem &item);
  template <class F>
  void ComoUmaAlteracao(const QString &primeiro, F &&f);

  TnAcesso FAcesso;
  QList<TnItem> FItens;
  QSet<QString> *FAtribuidos = nullptr;
};
