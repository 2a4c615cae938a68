// The expression language of field and parameter definitions, without a
// database: evaluation over a record of values, compile errors with their
// position, refusals while evaluating, external functions, and how a set of
// items follows its own changes.
#include "nBCD_U.h"
#include "nExcecoes_U.h"
#include "nExpressao_U.h"
#include "nTesteImpressao.h"
#include <QMap>
#include <gtest/gtest.h>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_expressao {

namespace {

// The time-use record the definitions are written for.
QMap<QString, QVariant> Registro() {
  return {{QStringLiteral("TIPOREGISTRO"), QStringLiteral("0")},
          {QStringLiteral("HORAINICIO"), 28800},
          {QStringLiteral("HORAFIM"), 34200},
          {QStringLiteral("TEMPOUSO"), 100},
          {QStringLiteral("NOME"), QStringLiteral("A")},
          {QStringLiteral("VAZIO_"), QVariant()}};
}

TnContextoExpressao Contexto(const QMap<QString, QVariant> &r) {
  TnContextoExpressao c;
  c.TipoItem = QStringLiteral("campo");
  c.Dono = QStringLiteral("de valor do campo \"F\"");
  c.Existe = [r](const QString &nome) { return r.contains(nome.toUpper()); };
  return c;
}

// Compiles the text against the record's names first, so an unknown name fails before any value is
// read. It then evaluates with a getter that reads the same map, where a missing key gives a null
// QVariant. The default argument builds a fresh Registro on each call.
QVariant Avaliar(const QString &texto, const QMap<QString, QVariant> &r = Registro()) {
  TnExpressao e(texto, Contexto(r));
  return e.Avaliar([&r](const QString &nome) { return r.value(nome); });
}

// An external function that counts its calls and answers its first value.
struct TnEco {
  // Registration happens in the constructor and removal in the destructor, so ECO exists only
  // while this object lives. The lambda captures this, so the object must outlive every evaluation
  // that calls ECO.
  TnEco() {
    nRegistrarFuncaoExterna(QStringLiteral("ECO"), [this](const QVariantList &v) {
      ++Chamadas;
      return v.value(0);
    });
  }
  ~TnEco() { nRemoverFuncaoExterna(QStringLiteral("ECO")); }
  // Counts calls to ECO; the tests reset it before each case so each expected count is per
  // expression.
  int Chamadas = 0;
};

struct CasoValor {
  const char *Texto;
  QVariant Esperado;
};

TEST(Expressao, AvaliaSobreOsCamposDoRegistro) {
  const QVariant nulo;
  // A default QVariant is invalid, the value expected where arithmetic meets a Null or "" operand.
  const CasoValor casos[] = {
      {"DIFERENTE( TIPOREGISTRO , 0 )", false},
      {"IF( IGUAL ( TIPOREGISTRO , 0 ) , 0 , \"\" )", qint64(0)},
      {"IF( NOT(OR([VAZIO(HORAINICIO), VAZIO(HORAFIM)])) , SUBTRAIR (HORAFIM , [HORAINICIO]), TEMPOUSO)",
       qint64(5400)},
      {"false", false},
      {"SOMAR([1, 2.5, 3])", 6.5},
      // Case of names, functions and literals; blanks between any tokens.
      {"subtrair(horafim,[horainicio, 400])", qint64(5000)},
      {"  If ( TRUE , \"sim\" , \"não\" )  ", QStringLiteral("sim")},
      // Equality: numbers when both sides read as numbers, else text with case.
      {"IGUAL(\"00\", 0)", true},
      {"IGUAL(TIPOREGISTRO, \"0\")", true},
      {"IGUAL(2.50, \"2.5\")", true},
      {"IGUAL(NOME, \"a\")", false},
      {"IGUAL(NOME, \"A\")", true},
      {"IGUAL(\"1a\", 1)", false},
      // Null and "" equal each other and nothing else.
      {"IGUAL(VAZIO_, \"\")", true},
      {"IGUAL(VAZIO_, 0)", false},
      {"IGUAL(\"\", 0)", false},
      {"DIFERENTE(VAZIO_, \" \")", true},
      // Conditions: "1" / "true" texts, numbers other than 0.
      {"IF(\"TRUE\", 1, 2)", qint64(1)},
      {"IF(\"sim\", 1, 2)", qint64(2)},
      {"IF(TIPOREGISTRO, 1, 2)", qint64(2)},
      {"IF(0.5, 1, 2)", qint64(1)},
      {"IF(VAZIO_, 1, 2)", qint64(2)},
      {"AND([])", true},
      {"OR([])", false},
      {"AND([1, \"true\", true])", true},
      {"VAZIO(\"   \")", true},
      {"VAZIO(0)", false},
      // Arithmetic with Null (or "") is Null; numbers in texts count.
      {"SUBTRAIR(HORAFIM, [VAZIO_])", nulo},
      {"SOMAR([1, \"\"])", nulo},
      {"SOMAR([\"2\", 3])", qint64(5)},
      {"SOMAR([])", qint64(0)},
      {"SUBTRAIR(1, [0.25])", 0.75},
      // A quote inside a text is written twice.
      {"\"diz \"\"oi\"\"\"", QStringLiteral("diz \"oi\"")},
  };
  for (const CasoValor &c : casos) {
    SCOPED_TRACE(c.Texto);
    const QVariant v = Avaliar(QString::fromUtf8(c.Texto));
    // The meta types are compared before the values so a right number of the wrong type fails. For
    // example, int 0 or double 5400.0 would not pass where qint64 is expected.
    EXPECT_EQ(v.metaType(), c.Esperado.metaType());
    EXPECT_EQ(v, c.Esperado);
  }

  auto r = Registro();
  r[QStringLiteral("TIPOREGISTRO")] = QStringLiteral("1");
  // With TIPOREGISTRO "1" the IGUAL is false, so IF takes its third argument: an empty QString,
  // which is not a null QVariant.
  EXPECT_EQ(Avaliar(QStringLiteral("IF( IGUAL ( TIPOREGISTRO , 0 ) , 0 , \"\" )"), r), QVariant(QString()));
  r = Registro();
  r[QStringLiteral("HORAFIM")] = QVariant();
  // A null HORAFIM makes VAZIO true, OR true and NOT false, so the IF falls back to TEMPOUSO. The
  // record holds int 100 but the result is expected as qint64.
  EXPECT_EQ(Avaliar(QStringLiteral("IF( NOT(OR([VAZIO(HORAINICIO), VAZIO(HORAFIM)])) , "
                                   "SUBTRAIR (HORAFIM , [HORAINICIO]), TEMPOUSO)"),
                    r),
            QVariant(qint64(100)));
}

TEST(Expressao, SoAvaliaORamoEscolhidoEParaNoPrimeiroQueDecide) {
  TnEco eco;
  struct Caso {
    const char *Texto;
    int Chamadas;
  };
  // The last case names "eco" in lower case and still counts, so external names match without
  // case. AND evaluates both ECO calls because the first returns 1, which is true.
  const Caso casos[] = {{"IF(true, 1, EXTERNO(\"ECO\", [2]))", 0},
                        {"IF(false, EXTERNO(\"ECO\", [1]), 2)", 0},
                        {"IF(true, EXTERNO(\"ECO\", [1]), 2)", 1},
                        {"OR([true, EXTERNO(\"ECO\", [1])])", 0},
                        {"AND([false, EXTERNO(\"ECO\", [1])])", 0},
                        {"AND([true, EXTERNO(\"eco\", [1]), EXTERNO(\"ECO\", [0])])", 2}};
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.Texto);
    eco.Chamadas = 0;
    Avaliar(QString::fromUtf8(c.Texto));
    EXPECT_EQ(eco.Chamadas, c.Chamadas);
  }
}

struct CasoErro {
  const char *Texto;
  int Posicao;
  const char *Motivo;
};

TEST(Expressao, ErroDeCompilacaoDizDonoExpressaoEPosicao) {
  TnEco eco;
  // The third argument is the count of list values UM accepts; the "recebe 1 valor(es) na lista,
  // não 2" case below checks it.
  nRegistrarFuncaoExterna(QStringLiteral("UM"), [](const QVariantList &v) { return v.value(0); }, 1);
  // Positions count from 1. "IF( 1 , 2" has 9 characters, so its end is reported at 10; for the
  // empty text the end is position 1.
  const CasoErro casos[] = {
      {"IF( 1 , 2", 10, "esperado \",\" ou \")\", encontrado o fim da expressão"},
      {"EXTERNO(\"NAOEXISTE\", [])", 9, "função externa desconhecida \"NAOEXISTE\""},
      {"IGUAL(1)", 1, "a função IGUAL recebe 2 argumento(s), não 1"},
      {"IGUAL(CAMPOQUENAOEXISTE, 1)", 7, "campo desconhecido \"CAMPOQUENAOEXISTE\""},
      {"MEDIA([1])", 1, "função desconhecida \"MEDIA\""},
      {"OR(TIPOREGISTRO)", 4, "o argumento 1 de OR deve ser uma lista entre [ ]"},
      {"NOT([1])", 5, "uma lista entre [ ] só é aceita como argumento de OR, AND, SOMAR, SUBTRAIR e EXTERNO"},
      {"[1, 2]", 1, "uma lista entre [ ] só é aceita"},
      {"SOMAR([[1]])", 7, "uma lista entre [ ] só é aceita"},
      {"EXTERNO(TIPOREGISTRO, [])", 9, "EXTERNO recebe primeiro o nome da função entre aspas"},
      {"EXTERNO(\"UM\", [1, 2])", 9, "a função externa UM recebe 1 valor(es) na lista, não 2"},
      {"1 2", 3, "texto após o fim da expressão"},
      {"IGUAL(1, \"aberto)", 10, "texto sem as aspas de fechamento"},
      {"SOMAR([1; 2])", 9, "caractere inesperado \";\""},
      {"SOMAR([1.])", 10, "faltam os decimais do número"},
      {"", 1, "esperado um valor, encontrado o fim da expressão"},
      {"IF(, 1, 2)", 4, "esperado um valor, encontrado \",\""},
  };
  for (const CasoErro &c : casos) {
    SCOPED_TRACE(c.Texto);
    const QString texto = QString::fromUtf8(c.Texto);
    try {
      // Compilation happens in the constructor, so a bad text throws here and ADD_FAILURE runs
      // only if it compiled.
      TnExpressao e(texto, Contexto(Registro()));
      ADD_FAILURE() << "compilou";
    } catch (const EnErro &e) {
      const QString m = e.Mensagem();
      // A compile error reads "Expressão " plus Dono plus " inválida na posição N: " and the
      // reason. Its last line is "\nExpressão: " followed by the text as given.
      EXPECT_TRUE(m.startsWith(QStringLiteral("Expressão de valor do campo \"F\" inválida na posição %1: ")
                                   .arg(c.Posicao)))
          << m.toStdString();
      EXPECT_TRUE(m.contains(QString::fromUtf8(c.Motivo))) << m.toStdString();
      EXPECT_TRUE(m.endsWith(QStringLiteral("\nExpressão: ") + texto)) << m.toStdString();
    }
  }
  nRemoverFuncaoExterna(QStringLiteral("UM"));
}

TEST(Expressao, RecusasAoAvaliarDizemDonoEExpressao) {
  // The EnErro thrown by the function is wrapped with the function's name, as "RECUSA: sem
  // conexão" below.
  nRegistrarFuncaoExterna(QStringLiteral("RECUSA"), [](const QVariantList &) -> QVariant {
    throw EnErro(QStringLiteral("sem conexão"));
  });
  struct Caso {
    const char *Texto;
    const char *Motivo;
  };
  const Caso casos[] = {{"SOMAR([1, NOME])", "SOMAR recebeu \"A\", que não é um número"},
                        {"SUBTRAIR(true, [1])", "SUBTRAIR recebeu \"true\", que não é um número"},
                        {"EXTERNO(\"RECUSA\", [])", "RECUSA: sem conexão"}};
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.Texto);
    try {
      Avaliar(QString::fromUtf8(c.Texto));
      ADD_FAILURE() << "avaliou";
    } catch (const EnErro &e) {
      // Evaluation refusals carry no position: the owner, the reason followed by a period, then
      // the expression's line.
      EXPECT_EQ(e.Mensagem(), QStringLiteral("Expressão de valor do campo \"F\": %1.\nExpressão: %2")
                                  .arg(QString::fromUtf8(c.Motivo), QString::fromUtf8(c.Texto)));
    }
  }
  // A function removed after the expression was compiled.
  TnExpressao e(QStringLiteral("EXTERNO(\"RECUSA\", [])"), Contexto(Registro()));
  // Removal with a lower-case name still removes RECUSA, and the expression compiled before the
  // removal then throws when evaluated.
  nRemoverFuncaoExterna(QStringLiteral("recusa"));
  EXPECT_FALSE(nExisteFuncaoExterna(QStringLiteral("RECUSA")));
  EXPECT_THROW(e.Avaliar([](const QString &) { return QVariant(); }), EnErro);
}

TEST(Expressao, FuncaoExternaRecebeOsValoresDaLista) {
  QVariantList recebidos;
  // Registered as "Juntar" and called as "JUNTAR" below.
  nRegistrarFuncaoExterna(QStringLiteral("Juntar"), [&](const QVariantList &v) {
    recebidos = v;
    return QVariant(qint64(v.size()));
  });
  EXPECT_EQ(Avaliar(QStringLiteral("EXTERNO(\"JUNTAR\", [TIPOREGISTRO, 2.5, \"x\", VAZIO_, true])")),
            QVariant(qint64(5)));
  // Each list value reaches the function as evaluated: TIPOREGISTRO stays the text "0", and VAZIO_
  // stays a null QVariant.
  EXPECT_EQ(recebidos, (QVariantList{QStringLiteral("0"), 2.5, QStringLiteral("x"), QVariant(), true}));
  nRemoverFuncaoExterna(QStringLiteral("JUNTAR"));
}

// A set of items held in a map, as a record or a parameter set holds them.
class TnItensTeste {
public:
  TnItensTeste() {
    // Existe, Valor and Vazio upper-case the name before reading Valores. Habilitar stores the
    // name as the set passes it.
    TnConjuntoExpressoes::TnAcesso a;
    a.TipoItem = QStringLiteral("parâmetro");
    a.Existe = [this](const QString &n) { return Valores.contains(n.toUpper()); };
    a.Valor = [this](const QString &n) { return Valores.value(n.toUpper()); };
    a.Vazio = [this](const QString &n) { return TnExpressao::ComoTexto(Valores.value(n.toUpper())).isEmpty(); };
    a.Habilitar = [this](const QString &n, bool h) { Habilitado[n] = h; };
    // Assignments made by the set go through Definir, so they are recorded in Atribuicoes and
    // notify the set as an edit would.
    a.Atribuir = [this](const QString &n, const QVariant &v) { Definir(n, v); };
    Expressoes = std::make_unique<TnConjuntoExpressoes>(a);
  }
  // A value set as the user or the code sets it: the others follow.
  void Definir(const QString &nome, const QVariant &v) {
    Atribuicoes << nome;
    Valores[nome] = v;
    // Notifying after storing lets the dependent expressions read the new value from Valores.
    Expressoes->Alterou(nome, true);
  }
  QMap<QString, QVariant> Valores;
  QMap<QString, bool> Habilitado;
  QStringList Atribuicoes;
  std::unique_ptr<TnConjuntoExpressoes> Expressoes;
};

TEST(Expressao, ConjuntoSegueAsAlteracoesSemRepetirNemVoltarAoPrimeiro) {
  TnItensTeste t;
  t.Valores = {{QStringLiteral("A"), 1}, {QStringLiteral("B"), QVariant()}, {QStringLiteral("C"), QVariant()},
               {QStringLiteral("D"), 7}};
  // B follows A, C follows B; A follows B back (a loop); D only while empty.
  t.Expressoes->Definir(QStringLiteral("B"), QString(), QStringLiteral("SOMAR([A, 1])"), true);
  t.Expressoes->Definir(QStringLiteral("C"), QStringLiteral("DIFERENTE(B, 3)"), QStringLiteral("SOMAR([B, 10])"),
                        true);
  t.Expressoes->Definir(QStringLiteral("A"), QString(), QStringLiteral("SOMAR([B, 100])"), true);
  t.Expressoes->Definir(QStringLiteral("D"), QString(), QStringLiteral("SOMAR([A, 1000])"), false);

  // Typing A = 2 gives B = 2 + 1 = 3 and C = 3 + 10 = 13. C is disabled because DIFERENTE(B, 3) is
  // false. A is not reassigned to B + 100 = 103, and D keeps 7 since it is not empty.
  t.Definir(QStringLiteral("A"), 2);
  // A was typed: B = 3, C = 13 and disabled; A is not taken back from B; D
  // holds a value.
  EXPECT_EQ(t.Valores[QStringLiteral("A")], QVariant(2));
  EXPECT_EQ(t.Valores[QStringLiteral("B")], QVariant(qint64(3)));
  EXPECT_EQ(t.Valores[QStringLiteral("C")], QVariant(qint64(13)));
  EXPECT_EQ(t.Valores[QStringLiteral("D")], QVariant(7));
  EXPECT_FALSE(t.Habilitado[QStringLiteral("C")]);
  EXPECT_EQ(t.Atribuicoes, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));

  // A change of B alone: C follows, A follows once (and B is not assigned
  // back from A).
  t.Atribuicoes.clear();
  // B = 5 gives C = 15, and C is enabled again since B is no longer 3. A follows once as 5 + 100 =
  // 105, and the loop stops before B is reassigned from A.
  t.Definir(QStringLiteral("B"), 5);
  EXPECT_EQ(t.Valores[QStringLiteral("C")], QVariant(qint64(15)));
  EXPECT_EQ(t.Valores[QStringLiteral("A")], QVariant(qint64(105)));
  EXPECT_EQ(t.Valores[QStringLiteral("B")], QVariant(5));
  EXPECT_TRUE(t.Habilitado[QStringLiteral("C")]);
  EXPECT_EQ(t.Atribuicoes, (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));

  // Not forced: assigned only while empty.
  t.Valores[QStringLiteral("D")] = QVariant();
  t.Atribuicoes.clear();
  // A = 1 gives B = 2, and the empty D now takes A + 1000 = 1001.
  t.Definir(QStringLiteral("A"), 1);
  EXPECT_EQ(t.Valores[QStringLiteral("D")], QVariant(qint64(1001)));

  // A new definition that does not compile keeps the one in place.
  EXPECT_THROW(t.Expressoes->Definir(QStringLiteral("B"), QString(), QStringLiteral("SOMAR([X])"), true), EnErro);
  t.Definir(QStringLiteral("A"), 9);
  EXPECT_EQ(t.Valores[QStringLiteral("B")], QVariant(qint64(10)));
}

TEST(Expressao, ExpressaoQueNomeiaOProprioItemNaoDisparaComEle) {
  TnItensTeste t;
  t.Valores = {{QStringLiteral("HORAINICIO"), 28800},
               {QStringLiteral("HORAFIM"), QVariant()},
               {QStringLiteral("TEMPOUSO"), QVariant()}};
  // TEMPOUSO's expression reads TEMPOUSO itself and is forced.
  t.Expressoes->Definir(QStringLiteral("TEMPOUSO"), QString(),
                        QStringLiteral("IF( NOT(OR([VAZIO(HORAINICIO), VAZIO(HORAFIM)])) , "
                                       "SUBTRAIR (HORAFIM , [HORAINICIO]), TEMPOUSO)"),
                        true);
  // Typing TEMPOUSO does not re-evaluate its own expression, so 3600 stays and it is the only
  // assignment.
  t.Definir(QStringLiteral("TEMPOUSO"), 3600);
  EXPECT_EQ(t.Valores[QStringLiteral("TEMPOUSO")], QVariant(3600));
  EXPECT_EQ(t.Atribuicoes, QStringList{QStringLiteral("TEMPOUSO")});
  // A change of HORAFIM does trigger it: 34200 − 28800 = 5400.
  t.Definir(QStringLiteral("HORAFIM"), 34200);
  EXPECT_EQ(t.Valores[QStringLiteral("TEMPOUSO")], QVariant(qint64(5400)));
}

TEST(Expressao, ValoresComoTextoECondicao) {
  struct Caso {
    QVariant Valor;
    const char *Texto;
    bool Verdadeiro;
  };
  // Null is the empty text and false, and booleans read as "1" and "0". A double with no fraction
  // loses its decimals, as 5400.0 gives "5400". Text keeps its blanks, yet " True " counts as
  // true. A BCD of 12.50 reads as "12.5".
  const Caso casos[] = {{QVariant(), "", false},
                        {true, "1", true},
                        {false, "0", false},
                        {qint64(7), "7", true},
                        {6.5, "6.5", true},
                        {5400.0, "5400", true},
                        {0.0, "0", false},
                        {QStringLiteral(" True "), " True ", true},
                        {QStringLiteral("0"), "0", false},
                        {QVariant(short(3)), "3", true},
                        {QVariant::fromValue(TnBCD::DeTexto(QStringLiteral("12.50"))), "12.5", true}};
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.Texto);
    EXPECT_EQ(TnExpressao::ComoTexto(c.Valor), QString::fromUtf8(c.Texto));
    EXPECT_EQ(TnExpressao::Verdadeiro(c.Valor), c.Verdadeiro);
  }
}

} // namespace

} // namespace test_expressao
