// The spreadsheet engine through its API: formulas and conversions, the
// built-in functions, recalculation order and cycles, functions added by a
// library (the test library nKivTesteModulo) or by the test, the owner
// chain, and the reading of workbook files.
#include "nClock_U.h"
#include "nPacotes_U.h"
#include "nPlanilha_U.h"
#include "nTestePlanilha.h"
#include "nTesteTempo.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

// This file's names, apart from those of the other test files built with it.
namespace test_planilha {

namespace {

// Evaluates one formula through the test helper and returns its display text.
QString Calcular(const QString &formula) { return nCalcularPlanilhaTeste(formula); }

using TnCaso = TnCasoPlanilha;

// Each case pairs a formula with the text it must display.
void ConferirCasos(std::initializer_list<TnCaso> casos) { nConferirFormulasTeste(casos); }

// Each formula in a cell of column A from row 10 on, beside the sheet's
// data.
void ConferirNaPlanilha(TnPlanilha *p, std::initializer_list<TnCaso> casos) {
  // Starting at row 10 keeps the formulas clear of the data the tests place in the first rows.
  int linha = 10;
  for (const TnCaso &c : casos) {
    // Rows and columns count from 1, so column 1 is A.
    p->SetCelula(linha, 1, QString::fromUtf8(c.formula));
    EXPECT_EQ(p->Texto(linha, 1), QString::fromUtf8(c.texto)) << c.formula;
    ++linha;
  }
}

// A function of the test, added to the repository for the test's time.
class TnFuncaoTeste {
public:
  // Registers the function in the shared repository for this object's lifetime. The destructor
  // removes it by name, so one test's function never answers in another.
  TnFuncaoTeste(const QString &nome, TnFuncaoPlanilha f, TnParametrosFuncaoPlanilha parametros = {})
      : FNome(nome) {
    nPlanilhaFuncoes().Add(nome, std::move(f), parametros, 0, 1, 0);
  }
  ~TnFuncaoTeste() { nPlanilhaFuncoes().Remove(FNome); }

private:
  QString FNome;
};

} // namespace

TEST(PlanilhaFormula, OperadoresEConversoes) {
  // Results show comma decimals and the Portuguese names of booleans and errors. "=-2^2" giving 4
  // shows unary minus binds tighter than ^. "=2^3^2" is (2^3)^2 = 64. A text with either decimal
  // mark reads as a number. Text comparisons ignore case. In comparisons a number sorts below a
  // text, and a text below a boolean.
  ConferirCasos({
      {"=1+2*3^2", "19"},
      {"=-2^2", "4"},
      {"=2^3^2", "64"}, // from the left
      {"=10/4", "2,5"},
      {"=(1+2)*3", "9"},
      {"=50%", "0,5"},
      {"=-50%*2", "-1"},
      {"= 1 +\t2 ", "3"},
      {"=1.5E2+.5", "150,5"},
      {"=\"a\"&1.5", "a1,5"},
      {"=\"a\"\"b\"", "a\"b"},
      {"=\"x\"&TRUE", "xVERDADEIRO"},
      {"=\"1,5\"+1", "2,5"},
      {"=\"1.5\"*2", "3"},
      {"=\" 2 \"*2", "4"},
      {"=TRUE+1", "2"},
      {"=\"abc\"+1", "#VALOR!"},
      {"=\"\"+1", "#VALOR!"},
      {"=\"inf\"+1", "#VALOR!"},
      {"=1/0", "#DIV/0!"},
      {"=0^0", "#NÚM!"},
      {"=10^400", "#NÚM!"},
      {"=\"abc\"=\"ABC\"", "VERDADEIRO"},
      {"=\"abc\"<>\"ABD\"", "VERDADEIRO"},
      {"=2<10", "VERDADEIRO"},
      {"=\"2\"<\"10\"", "FALSO"}, // texts compare as texts
      {"=9999<\"a\"", "VERDADEIRO"}, // number < text < boolean
      {"=\"zzz\"<FALSE", "VERDADEIRO"},
      {"=A2=0", "VERDADEIRO"}, // an empty cell is 0...
      {"=A2=\"\"", "VERDADEIRO"}, // ...or ""
      {"=1>=1", "VERDADEIRO"},
      {"=1<=0", "FALSO"},
      {"=(1/0)&\"x\"", "#DIV/0!"}, // an error in an operand is the result
      {"=\"a\"+(1/0)", "#VALOR!"}, // the left one first
      {"=A2", "0"},
      {"=true", "VERDADEIRO"},
  });
}

TEST(PlanilhaFormula, TextoQueNaoSeLeMostraNome) {
  // Text that cannot be parsed, an address out of range, an unknown name or a reference to another
  // sheet all show #NOME?.
  ConferirCasos({
      {"=", "#NOME?"},
      {"=1+", "#NOME?"},
      {"=(1", "#NOME?"},
      {"=1)", "#NOME?"},
      {"=\"abc", "#NOME?"},
      {"=A1 B1", "#NOME?"},
      {"=XFE1", "#NOME?"},
      {"=A0", "#NOME?"},
      {"=A1048577", "#NOME?"},
      {"=A$$1", "#NOME?"},
      {"=$SUM(1)", "#NOME?"},
      {"=1e", "#NOME?"},
      {"=Plan2!A1", "#NOME?"},
      {"=NAOEXISTE(1)", "#NOME?"},
      {"=nome_qualquer", "#NOME?"},
      {"=@SUM(1)", "#NOME?"},
  });
  // Nesting past the limit is refused without exhausting the stack, at a
  // depth the limit allows it is computed.
  EXPECT_EQ(Calcular(QStringLiteral("=") + QString(100000, u'(') + QStringLiteral("1") + QString(100000, u')')),
            QStringLiteral("#NOME?"));
  // 100000 unary minus signs are refused in the same way as deep parentheses.
  EXPECT_EQ(Calcular(QStringLiteral("=") + QString(100000, u'-') + QStringLiteral("1")), QStringLiteral("#NOME?"));
  // A flat sum of 50001 terms is refused as well, so the limit covers more than nesting.
  EXPECT_EQ(Calcular(QStringLiteral("=1") + QStringLiteral("+1").repeated(50000)), QStringLiteral("#NOME?"));
  // 300 levels of parentheses are within the limit and compute normally.
  EXPECT_EQ(Calcular(QStringLiteral("=") + QString(300, u'(') + QStringLiteral("1") + QString(300, u')')),
            QStringLiteral("1"));
  // 501 terms are within the limit: 1 + 500 × 1 = 501.
  EXPECT_EQ(Calcular(QStringLiteral("=1") + QStringLiteral("+1").repeated(500)), QStringLiteral("501"));
}

TEST(PlanilhaFormula, Referencias) {
  TnPastaPlanilha pasta;
  TnPlanilha *p = pasta.AdicionarPlanilha(QStringLiteral("Plan1"));
  p->SetCelula(QStringLiteral("B2"), 3.0);
  p->SetCelula(QStringLiteral("C3"), 4.0);
  // A leading apostrophe keeps the content as literal text. D1 shows "=x" without evaluating it,
  // and D2's "7" still reads as a number in arithmetic.
  p->SetCelula(QStringLiteral("D1"), QStringLiteral("'=x"));
  p->SetCelula(QStringLiteral("D2"), QStringLiteral("'7"));
  ConferirNaPlanilha(p, {
      {"=$B$2+B$2+$B2+b2", "12"},
      {"=SUM(B2:C3)", "7"},
      {"=SUM(C3:B2)", "7"}, // corners in any order
      {"=SUM($B$2:$C$3)", "7"},
      {"=B2:C3", "#VALOR!"}, // a range where one value is expected
      {"=ABS(B2:C3)", "#VALOR!"},
      {"=D1", "=x"},
      {"=D2&\"\"", "7"},
      {"=D2+1", "8"}, // a literal text still reads as a number
  });
  // Conteudo returns the stored content with its apostrophe; Texto shows the content without it.
  EXPECT_EQ(p->Conteudo(QStringLiteral("D1")), TnValorPlanilha(QStringLiteral("'=x")));
  // XFE is one column past XFD, the 16384th, so setting it throws. Row 0 does not exist either.
  EXPECT_THROW(p->SetCelula(QStringLiteral("XFE1"), 1.0), EnErro);
  EXPECT_THROW(p->Valor(0, 1), EnErro);
}

TEST(PlanilhaFormula, FuncoesInternas) {
  // The fixed clock makes TODAY and NOW constant. DATE(2025;3;5) is 45721, and 14:30 adds 14.5 /
  // 24 ≈ 0.6041666667.
  nDefinirRelogio(QDateTime(QDate(2025, 3, 5), QTime(14, 30)));
  // Arguments may be separated by ";" or ",". ROUND rounds halves away from zero (-2.5 gives -3).
  // MOD takes the divisor's sign. DATE carries month 13 into the next year and day 0 back to the
  // previous month's last day, and year 125 gives 2025. REPT truncates its count (2.7 gives 2) and
  // refuses 16384 × "ab", which is 32768 characters.
  ConferirCasos({
      {"=SUM(1;2;\"3\";TRUE)", "7"},
      {"=SUM(1,2)", "3"},
      {"=SUM(1;\"x\")", "#VALOR!"},
      {"=AVERAGE(1;2)", "1,5"},
      {"=AVERAGE(A2:A5)", "#DIV/0!"},
      {"=MIN(3;-1;2)", "-1"},
      {"=MAX(3;-1;2)", "3"},
      {"=MAX(A2:A9)", "0"},
      {"=COUNT(1;\"2\";\"x\";TRUE)", "3"},
      {"=COUNTA(1;\"x\";FALSE)", "3"},
      {"=IF(1>2;\"s\";\"n\")", "n"},
      {"=IF(1<2;\"s\")", "s"},
      {"=IF(1>2;\"s\")", "FALSO"},
      {"=IF(1<2;;5)", "0"},
      {"=IF(TRUE;1;1/0)", "1"}, // the branch not taken is not computed
      {"=IF(\"x\";1;2)", "#VALOR!"},
      {"=IF(1)", "#VALOR!"},
      {"=AND(TRUE;1)", "VERDADEIRO"},
      {"=AND(TRUE;0)", "FALSO"},
      {"=OR(FALSE;0)", "FALSO"},
      {"=OR(A2:A3)", "#VALOR!"},
      {"=NOT(0)", "VERDADEIRO"},
      {"=IFERROR(1/0;\"erro\")", "erro"},
      {"=IFERROR(5;\"erro\")", "5"},
      {"=ROUND(2.5;0)", "3"},
      {"=ROUND(-2.5;0)", "-3"},
      {"=ROUND(2.675;2)", "2,68"},
      {"=ROUND(1234.5;-2)", "1200"},
      {"=ROUND(-1250;-2)", "-1300"},
      {"=INT(-1.5)", "-2"},
      {"=ABS(-3)", "3"},
      {"=MOD(-3;2)", "1"},
      {"=MOD(3;-2)", "-1"},
      {"=MOD(1;0)", "#DIV/0!"},
      {"=CONCATENATE(\"a\";1;TRUE)", "a1VERDADEIRO"},
      {"=LEN(\"ação\")", "4"},
      {"=LEFT(\"abc\")", "a"},
      {"=LEFT(\"abc\";2)", "ab"},
      {"=RIGHT(\"abc\";5)", "abc"},
      {"=LEFT(\"abc\";-1)", "#VALOR!"},
      {"=MID(\"abcdef\";2;3)", "bcd"},
      {"=MID(\"abc\";9;3)", ""},
      {"=MID(\"abc\";0;1)", "#VALOR!"},
      {"=UPPER(\"ação\")", "AÇÃO"},
      {"=LOWER(\"AÇÃO\")", "ação"},
      {"=TRIM(\"  a   b  \")", "a b"},
      {"=VALUE(\"1,25\")", "1,25"},
      {"=VALUE(\"x\")", "#VALOR!"},
      {"=REPT(\"ab\";2.7)", "abab"},
      {"=REPT(\"ab\";0)", ""},
      {"=REPT(\"ab\";-1)", "#VALOR!"},
      {"=REPT(\"x\";32767)=REPT(\"x\";32767)", "VERDADEIRO"},
      {"=REPT(\"ab\";16384)", "#VALOR!"},
      {"=REPT(\"x\";1E300)", "#VALOR!"},
      {"=TODAY()", "45721"},
      {"=NOW()", "45721,6041666667"},
      {"=DATE(2025;3;5)", "45721"},
      {"=DATE(2025;13;1)", "46023"}, // 01/01/2026
      {"=DATE(2025;3;0)", "45716"}, // 28/02/2025
      {"=DATE(125;1;1)", "45658"}, // 2025
      {"=DATE(-1;1;1)", "#NÚM!"},
      {"=YEAR(45721.6)", "2025"},
      {"=MONTH(45721)", "3"},
      {"=DAY(45721)", "5"},
      {"=DAY(-1)", "#NÚM!"},
      {"=sum(1;2)", "3"}, // names without regard to case
      {"=ABS()", "#VALOR!"},
      {"=ABS(1;2)", "#VALOR!"},
  });
  // Puts the clock back on real time for the tests that follow.
  nLiberarRelogio();
}

TEST(PlanilhaFormula, FaixasNasAgregacoes) {
  TnPastaPlanilha pasta;
  TnPlanilha *p = pasta.AdicionarPlanilha(QStringLiteral("Plan1"));
  p->SetCelula(QStringLiteral("A1"), 1.0);
  p->SetCelula(QStringLiteral("A2"), QStringLiteral("2")); // a text: not counted inside a range
  p->SetCelula(QStringLiteral("A3"), TnValorPlanilha::DeLogico(true));
  p->SetCelula(QStringLiteral("B1"), 4.0);
  // An error in a cell, used to show that it spreads through a range sum.
  p->SetCelula(QStringLiteral("B3"), QStringLiteral("=1/0"));
  // A1:B2 holds 1, "2", an empty cell and 4, so SUM is 5 and COUNT is 2 because text inside a
  // range is skipped. COUNTA(A1:B3) is 5, counting the text, the boolean and the error but not the
  // empty cell.
  ConferirNaPlanilha(p, {
      {"=SUM(A1:B2)", "5"},      {"=COUNT(A1:B2)", "2"},   {"=COUNTA(A1:B3)", "5"},
      {"=AVERAGE(A1:B1)", "2,5"}, {"=MIN(A1:B2;-1)", "-1"}, {"=SUM(A1:B3)", "#DIV/0!"},
      {"=AND(A1:A3)", "VERDADEIRO"}, {"=COUNT(A1:B9)", "2"},
  });
}

TEST(PlanilhaCalculo, RecalculaAoMudar) {
  TnPastaPlanilha pasta;
  TnPlanilha *p = pasta.AdicionarPlanilha(QStringLiteral("Plan1"));
  // Formulas given before the cells they use: the order is the references'.
  p->SetCelula(QStringLiteral("A4"), QStringLiteral("=SUM(A1:A3)"));
  p->SetCelula(QStringLiteral("A3"), QStringLiteral("=A1+A2"));
  p->SetCelula(QStringLiteral("A1"), 1.0);
  p->SetCelula(QStringLiteral("A2"), 2.0);
  // The value is computed on demand, even though the formulas were set before their inputs.
  EXPECT_EQ(p->Valor(QStringLiteral("A4")), TnValorPlanilha(6.0));
  p->SetCelula(QStringLiteral("A1"), 5.0);
  // A change marks the workbook as not computed. The next read recomputes in reference order: A3 =
  // 5 + 2 = 7, then A4 = 5 + 2 + 7 = 14.
  EXPECT_FALSE(pasta.Calculada());
  EXPECT_EQ(p->Valor(QStringLiteral("A3")), TnValorPlanilha(7.0));
  EXPECT_EQ(p->Valor(QStringLiteral("A4")), TnValorPlanilha(14.0));
  // An empty value clears A2, so A4 = 5 + 0 + 5 = 10.
  p->SetCelula(QStringLiteral("A2"), TnValorPlanilha());
  EXPECT_EQ(p->Texto(QStringLiteral("A4")), QStringLiteral("10"));
  // The last row and column are those of the furthest cell used.
  EXPECT_EQ(p->UltimaLinha(), 4);
  EXPECT_EQ(p->UltimaColuna(), 1);
}

TEST(PlanilhaCalculo, CicloDaRefSoNasSuasCelulas) {
  TnPastaPlanilha pasta;
  TnPlanilha *p = pasta.AdicionarPlanilha(QStringLiteral("Plan1"));
  p->SetCelula(QStringLiteral("A1"), QStringLiteral("=A2"));
  p->SetCelula(QStringLiteral("A2"), QStringLiteral("=A1"));
  p->SetCelula(QStringLiteral("A3"), 5.0);
  p->SetCelula(QStringLiteral("A4"), QStringLiteral("=A3*2"));
  p->SetCelula(QStringLiteral("B1"), QStringLiteral("=B1+1")); // itself
  p->SetCelula(QStringLiteral("C1"), QStringLiteral("=SUM(C1:C3)")); // through a range
  p->SetCelula(QStringLiteral("D1"), QStringLiteral("=A1+1")); // uses the cycle
  p->SetCelula(QStringLiteral("E1"), QStringLiteral("=IFERROR(A1;\"fora\")"));
  // A long cycle, closed at its far end.
  for (int l = 1; l < 50000; ++l)
    p->SetCelula(l, 6, QStringLiteral("=F%1").arg(l + 1));
  // F50000 refers back to F1, closing a cycle of 50000 cells.
  p->SetCelula(50000, 6, QStringLiteral("=F1"));
  const qint64 inicio = nMsDoProcessador();
  pasta.Calcular();
  // The whole calculation, cycle detection included, must finish within 20 s of processor time.
  EXPECT_LT(nMsDoProcessador() - inicio, 20000);
  // Every cell in a cycle, and D1, which uses one, shows #REF!. A3 and A4 are outside any cycle
  // and compute normally, and IFERROR catches the #REF! reaching E1.
  for (const char *c : {"A1", "A2", "B1", "C1", "D1", "F1", "F25000", "F50000"})
    EXPECT_EQ(p->Texto(QString::fromUtf8(c)), QStringLiteral("#REF!")) << c;
  EXPECT_EQ(p->Texto(QStringLiteral("A3")), QStringLiteral("5"));
  EXPECT_EQ(p->Texto(QStringLiteral("A4")), QStringLiteral("10"));
  EXPECT_EQ(p->Texto(QStringLiteral("E1")), QStringLiteral("fora"));
  // Broken, the cycle computes again.
  p->SetCelula(QStringLiteral("A2"), 3.0);
  // With A2 now a number the cycle is gone, so A1 = 3 and D1 = 3 + 1 = 4.
  EXPECT_EQ(p->Texto(QStringLiteral("A1")), QStringLiteral("3"));
  EXPECT_EQ(p->Texto(QStringLiteral("D1")), QStringLiteral("4"));
}

// A chain of 100,000 cells, each the one above plus one.
TEST(PlanilhaCalculo, CadeiaLongaSemEstourarAPilha) {
  TnPastaPlanilha pasta;
  TnPlanilha *p = pasta.AdicionarPlanilha(QStringLiteral("Plan1"));
  const qint64 inicio = nMsDoProcessador();
  // The last cell first: the walk starts at the far end of the chain.
  for (int l = 100000; l >= 2; --l)
    p->SetCelula(l, 1, QStringLiteral("=A%1+1").arg(l - 1));
  // The chain's first cell is set last, after every formula that depends on it.
  p->SetCelula(1, 1, 1.0);
  // A1 = 1 plus 99999 steps of one gives 100000.
  EXPECT_EQ(p->Valor(100000, 1), TnValorPlanilha(100000.0));
  const qint64 ms = nMsDoProcessador() - inicio;
  std::cout << "[ cadeia ] 100000 células em " << ms << " ms\n";
  EXPECT_LT(ms, 10000); // goal: 2 s on the CI machine
}

TEST(PlanilhaFuncoes, BibliotecaNaFrenteDaInternaEAteSerDescarregada) {
  nDefinirPodeAbrirPacote({});
  const QString formulaRept = QStringLiteral("=REPT(\"ab\";2.7)");
  const QString soBib = QStringLiteral("=SOBIBLIOTECA()");
  // The library must not be loaded yet, so the built-in results seen below come from the built-in
  // functions.
  ASSERT_FALSE(nPacoteCarregado(QStringLiteral("nKivTesteModulo")));
  EXPECT_EQ(Calcular(formulaRept), QStringLiteral("abab"));
  EXPECT_EQ(Calcular(soBib), QStringLiteral("#NOME?"));

  // With the library open, its REPT answers in place of the built-in one, whatever the case of the
  // name, and SOBIBLIOTECA exists.
  const TnHandlePacote h = nAbrirPacote(QStringLiteral("nKivTesteModulo"));
  ASSERT_NE(h, 0u) << qPrintable(nUltimoErroPacote());
  EXPECT_EQ(Calcular(formulaRept), QStringLiteral("[ab]"));
  EXPECT_EQ(Calcular(QStringLiteral("=Rept(\"x\")")), QStringLiteral("[x]")); // any case
  EXPECT_EQ(Calcular(soBib), QStringLiteral("42"));
  // The library's REPT enforces its own two parameters, so three arguments give #VALOR!.
  EXPECT_EQ(Calcular(QStringLiteral("=REPT(1;2;3)")), QStringLiteral("#VALOR!")); // its two parameters
  // After release the built-in REPT answers again and SOBIBLIOTECA is gone from the repository.
  ASSERT_TRUE(nLiberarPacote(h));
  ASSERT_FALSE(nPacoteCarregado(QStringLiteral("nKivTesteModulo")));

  EXPECT_EQ(Calcular(formulaRept), QStringLiteral("abab"));
  EXPECT_EQ(Calcular(soBib), QStringLiteral("#NOME?"));
  EXPECT_TRUE(nPlanilhaFuncoes().Find(QStringLiteral("SOBIBLIOTECA")).Funcao == nullptr);
}

TEST(PlanilhaFuncoes, RepositorioRecusaSemNomeESemCorpo) {
  // The count before the refused calls, so the test can show the refusals add nothing.
  const int antes = nPlanilhaFuncoes().Count();
  // A blank name, an empty function and the parameter list {2} are each refused with EnErro.
  EXPECT_THROW(nPlanilhaFuncoes().Add(QStringLiteral(" "), [](TnResultadoFormula *, TnTokenPlanilha *) {}, {}, 0, 1, 0),
               EnErro);
  EXPECT_THROW(nPlanilhaFuncoes().Add(QStringLiteral("F"), TnFuncaoPlanilha(), {}, 0, 1, 0), EnErro);
  EXPECT_THROW(nPlanilhaFuncoes().Add(QStringLiteral("F"), [](TnResultadoFormula *, TnTokenPlanilha *) {}, {2}, 0, 1,
                                      0),
               EnErro);
  EXPECT_EQ(nPlanilhaFuncoes().Count(), antes);
  // Remove returns false for a name that was never registered.
  EXPECT_FALSE(nPlanilhaFuncoes().Remove(QStringLiteral("NAOREGISTRADA")));
  // A name added twice: the later one answers until it is removed.
  TnFuncaoTeste um(QStringLiteral("DUAS"), [](TnResultadoFormula *r, TnTokenPlanilha *) { r->AddValue(1.0); });
  {
    // Names ignore case, so "duas" masks "DUAS" while it lives. When its destructor removes it,
    // the earlier registration answers 1 again.
    TnFuncaoTeste dois(QStringLiteral("duas"), [](TnResultadoFormula *r, TnTokenPlanilha *) { r->AddValue(2.0); });
    EXPECT_EQ(Calcular(QStringLiteral("=DUAS()")), QStringLiteral("2"));
  }
  EXPECT_EQ(Calcular(QStringLiteral("=DUAS()")), QStringLiteral("1"));
}

TEST(PlanilhaFuncoes, ParametrosLidosPorPosicao) {
  struct TnVisto {
    QList<TnValorPlanilha> Args;
    int Quantos = -1;
  } visto;
  TnFuncaoTeste f(
      QStringLiteral("F"),
      [&](TnResultadoFormula *r, TnTokenPlanilha *t) {
        // GetParamsCount counts the arguments written, including an empty one.
        visto.Quantos = r->GetParamsCount(t);
        visto.Args.clear();
        for (int i = 0; i < 3; ++i) {
          TnValorPlanilha v;
          // Reading past the arguments written leaves v empty. A text is passed through unchanged,
          // an error arrives as an error value and a range arrives as #VALOR!.
          r->ExtractNumericParameter(v, t, i);
          visto.Args << v;
        }
        r->AddValue(QStringLiteral("ok"));
      },
      {ntpPlanilhaOpcional, ntpPlanilhaOpcional});

  EXPECT_EQ(Calcular(QStringLiteral("=F(5;\"x\")")), QStringLiteral("ok"));
  EXPECT_EQ(visto.Quantos, 2);
  EXPECT_EQ(visto.Args[0], TnValorPlanilha(5.0));
  EXPECT_EQ(visto.Args[1], TnValorPlanilha(QStringLiteral("x")));
  EXPECT_TRUE(visto.Args[2].EhVazio());

  EXPECT_EQ(Calcular(QStringLiteral("=F(5)")), QStringLiteral("ok"));
  EXPECT_EQ(visto.Quantos, 1);
  EXPECT_TRUE(visto.Args[1].EhVazio());

  // An empty first argument still counts, and 1/0 reaches the function as #DIV/0! instead of
  // stopping the call.
  EXPECT_EQ(Calcular(QStringLiteral("=F(;1/0)")), QStringLiteral("ok"));
  EXPECT_EQ(visto.Quantos, 2);
  EXPECT_TRUE(visto.Args[0].EhVazio());
  EXPECT_EQ(visto.Args[1], TnValorPlanilha::DeErro(nepDivZero));

  EXPECT_EQ(Calcular(QStringLiteral("=F(B1:B2;TRUE)")), QStringLiteral("ok"));
  EXPECT_EQ(visto.Args[0], TnValorPlanilha::DeErro(nepValor));
  EXPECT_EQ(visto.Args[1], TnValorPlanilha::DeLogico(true));

  visto.Quantos = -1;
  // F declares two parameters, so three arguments give #VALOR! without calling it, and Quantos
  // keeps -1.
  EXPECT_EQ(Calcular(QStringLiteral("=F(1;2;3)")), QStringLiteral("#VALOR!"));
  EXPECT_EQ(visto.Quantos, -1); // not called

  // A required parameter left out or empty.
  TnFuncaoTeste g(QStringLiteral("G"), [](TnResultadoFormula *r, TnTokenPlanilha *) { r->AddValue(1.0); },
                  {ntpPlanilhaValor, ntpPlanilhaOpcional});
  // The first parameter is required, so leaving it out or leaving it empty gives #VALOR!.
  EXPECT_EQ(Calcular(QStringLiteral("=G(7)")), QStringLiteral("1"));
  EXPECT_EQ(Calcular(QStringLiteral("=G()")), QStringLiteral("#VALOR!"));
  EXPECT_EQ(Calcular(QStringLiteral("=G(;2)")), QStringLiteral("#VALOR!"));
  // SetError, and a function that answers nothing.
  TnFuncaoTeste e(QStringLiteral("E"), [](TnResultadoFormula *r, TnTokenPlanilha *) { r->SetError(nepND); });
  TnFuncaoTeste n(QStringLiteral("N"), [](TnResultadoFormula *, TnTokenPlanilha *) {});
  // SetError shows #N/D. A function that adds no value acts as empty text in a concatenation.
  EXPECT_EQ(Calcular(QStringLiteral("=E()")), QStringLiteral("#N/D"));
  EXPECT_EQ(Calcular(QStringLiteral("=N()&\"|\"")), QStringLiteral("|"));
}

TEST(PlanilhaFuncoes, ExcecaoViraValorEMensagem) {
  // One function throws EnErro and the other throws std::runtime_error. Each becomes #VALOR! in
  // its cell and a message "sheet!cell: text".
  TnFuncaoTeste f(QStringLiteral("FALHA"), [](TnResultadoFormula *, TnTokenPlanilha *) {
    throw EnErro(QStringLiteral("falhou de propósito"));
  });
  TnFuncaoTeste s(QStringLiteral("FALHASTD"), [](TnResultadoFormula *, TnTokenPlanilha *) {
    throw std::runtime_error("estouro");
  });
  TnPastaPlanilha pasta;
  TnPlanilha *p = pasta.AdicionarPlanilha(QStringLiteral("Plan1"));
  p->SetCelula(QStringLiteral("A1"), 2.0);
  p->SetCelula(QStringLiteral("B2"), QStringLiteral("=FALHA()"));
  p->SetCelula(QStringLiteral("C2"), QStringLiteral("=B2+1"));
  p->SetCelula(QStringLiteral("D1"), QStringLiteral("=FALHASTD()"));
  p->SetCelula(QStringLiteral("A3"), QStringLiteral("=A1*10"));
  pasta.Calcular();
  EXPECT_EQ(p->Texto(QStringLiteral("B2")), QStringLiteral("#VALOR!"));
  // C2 uses B2, so the error spreads to it, while A3, which uses neither, still computes 20.
  EXPECT_EQ(p->Texto(QStringLiteral("C2")), QStringLiteral("#VALOR!"));
  EXPECT_EQ(p->Texto(QStringLiteral("A3")), QStringLiteral("20"));
  EXPECT_EQ(pasta.Mensagens(),
            (QStringList{QStringLiteral("Plan1!B2: falhou de propósito"), QStringLiteral("Plan1!D1: estouro")}));
  // Computed again: the list holds that calculation's messages only.
  pasta.Calcular();
  // Each calculation replaces the message list, so computing again still gives two messages.
  EXPECT_EQ(pasta.Mensagens().size(), 2);
}

TEST(PlanilhaFuncoes, CadeiaDoDono) {
  QObject dono;
  struct TnVisto {
    QObject *Dono = nullptr;
    int Indice = -9;
    int IndiceCalculo = -9;
    QString Planilha;
    QString Celula;
    TnValorPlanilha Lido;
    bool AlterarRecusado = false;
  };
  QList<TnVisto> vistos;
  // Records what the calculation context exposes and returns the index of the function's own
  // sheet.
  TnFuncaoTeste f(QStringLiteral("QUEM"), [&](TnResultadoFormula *r, TnTokenPlanilha *) {
    TnVisto v;
    v.Dono = r->Dono();
    v.Indice = r->IndicePlanilha();
    v.IndiceCalculo = r->Pasta()->IndiceCalculo();
    v.Planilha = r->Planilha()->Nome();
    v.Celula = r->Celula();
    // Reading another cell during the calculation returns its value; writing a cell is refused
    // with EnErro.
    v.Lido = r->Planilha()->Valor(QStringLiteral("A1")); // read while computing: no new calculation
    try {
      r->Planilha()->SetCelula(QStringLiteral("Z9"), 1.0);
    } catch (const EnErro &) {
      v.AlterarRecusado = true;
    }
    vistos << v;
    r->AddValue(v.Indice);
  });
  // The workbook is run once with an owner and once with nullptr, and Dono must return whichever
  // was given.
  for (QObject *d : {&dono, static_cast<QObject *>(nullptr)}) {
    vistos.clear();
    TnPastaPlanilha pasta(d);
    pasta.AdicionarPlanilha(QStringLiteral("Capa"))->SetCelula(QStringLiteral("B1"), QStringLiteral("=QUEM()"));
    TnPlanilha *p2 = pasta.AdicionarPlanilha(QStringLiteral("Dados"));
    p2->SetCelula(QStringLiteral("A1"), 7.0);
    p2->SetCelula(QStringLiteral("C4"), QStringLiteral("=QUEM()"));
    // Reading C4 computes the whole workbook, so QUEM also runs for Capa!B1, the sheet at index 0,
    // and runs there first.
    EXPECT_EQ(p2->Texto(QStringLiteral("C4")), QStringLiteral("1"));
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(vistos[0].Dono, d);
    EXPECT_EQ(vistos[0].Indice, 0);
    EXPECT_EQ(vistos[0].Planilha, QStringLiteral("Capa"));
    EXPECT_EQ(vistos[0].Celula, QStringLiteral("B1"));
    EXPECT_EQ(vistos[1].Indice, 1);
    EXPECT_EQ(vistos[1].IndiceCalculo, 1);
    EXPECT_EQ(vistos[1].Celula, QStringLiteral("C4"));
    EXPECT_EQ(vistos[1].Lido, TnValorPlanilha(7.0));
    EXPECT_TRUE(vistos[1].AlterarRecusado);
    // Outside a calculation IndiceCalculo is -1.
    EXPECT_EQ(pasta.IndiceCalculo(), -1);
  }
}

TEST(PlanilhaValor, DatasEFormatos) {
  // A serial counts days from serial 0, 30/12/1899, plus the fraction of the day. A serial of 1e12
  // gives an invalid date.
  const QDateTime dt = nDataHoraDeSerial(45721.6041666667);
  EXPECT_EQ(dt, QDateTime(QDate(2025, 3, 5), QTime(14, 30)));
  EXPECT_NEAR(nSerialDeDataHora(QDateTime(QDate(2025, 3, 5), QTime(14, 30))), 45721.6041666667, 1e-9);
  EXPECT_EQ(nDataHoraDeSerial(0).date(), QDate(1899, 12, 30));
  EXPECT_FALSE(nDataHoraDeSerial(1e12).isValid());

  // "nn" is minutes, quoted text is copied as it is, and "#,##0.00" groups thousands with "." and
  // uses "," for decimals. An empty format shows the plain number, a value that is not a number
  // ignores the format, and a date out of range shows #NÚM!.
  const struct {
    TnValorPlanilha valor;
    const char *formato;
    const char *texto;
  } casos[] = {
      {45721.6041666667, "dd/mm/yyyy hh:nn", "05/03/2025 14:30"},
      {45721.0, "\"Dia\" dd", "Dia 05"},
      {1234.5, "#,##0.00", "1.234,50"},
      {7.0, "\"Nº\" 000", "Nº 007"},
      {1234.5, "", "1234,5"},
      {QStringLiteral("texto"), "#,##0.00", "texto"},
      {TnValorPlanilha::DeLogico(false), "0", "FALSO"},
      {TnValorPlanilha::DeErro(nepNum), "0", "#NÚM!"},
      {1e12, "dd/mm/yyyy", "#NÚM!"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(nTextoFormatadoPlanilha(c.valor, QString::fromUtf8(c.formato)), QString::fromUtf8(c.texto))
        << c.formato;

  int l = 0, c = 0;
  // XFD1048576 is the last cell: column 16384, row 1048576.
  EXPECT_TRUE(nLerEnderecoPlanilha(QStringLiteral("XFD1048576"), l, c));
  EXPECT_EQ(l, 1048576);
  EXPECT_EQ(c, 16384);
  // Lowercase letters are accepted, and nEnderecoPlanilha writes the address in capitals.
  EXPECT_TRUE(nLerEnderecoPlanilha(QStringLiteral("ab12"), l, c));
  EXPECT_EQ(nEnderecoPlanilha(l, c), QStringLiteral("AB12"));
  // Refused: past the limits, row 0, a leading zero, a digit first, no row, empty, absolute marks,
  // a range, four letters and a letter with an accent.
  for (const char *ruim : {"XFE1", "A0", "A01", "A1048577", "1A", "A", "", "$A$1", "A1:B2", "AAAA1", "Á1"})
    EXPECT_FALSE(nLerEnderecoPlanilha(QString::fromUtf8(ruim), l, c)) << ruim;
}

// ---------------------------------------------------------------- files

namespace {

class PlanilhaArquivo : public ::testing::Test {
protected:
  // Writes the bytes to a file in the test's temporary folder. The default name "pasta.nxs" is the
  // one refusal messages show.
  QString Gravar(const QByteArray &bytes, const QString &nome = QStringLiteral("pasta.nxs")) {
    const QString caminho = FDir.filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return caminho;
  }
  // The message with which reading the bytes is refused ("" when accepted).
  QString Recusa(const QByteArray &bytes) {
    // Loads the bytes into a fresh workbook. When loading throws, it checks that no sheet was kept
    // and returns the message.
    TnPastaPlanilha pasta;
    try {
      pasta.Carregar(Gravar(bytes));
    } catch (const EnErro &e) {
      EXPECT_EQ(pasta.Count(), 0);
      return e.Mensagem();
    }
    return QString();
  }
  QTemporaryDir FDir;
};

} // namespace

TEST_F(PlanilhaArquivo, LeCelulasFormatosELarguras) {
  // Cell and width keys match without regard to case ("a2", "xfd"). null means an empty cell, and
  // a format may name a cell that has no content, such as F1.
  const QString caminho = Gravar(R"j({"formato": "nKivPlanilha", "versao": 1, "planilhas": [
      {"nome": "Plan1", "titulo": "Resumo do mês",
       "celulas": {"A1": "=B2*2", "B2": 12.5, "C3": "texto", "D4": true, "E5": null, "a2": "'=x"},
       "formatos": {"A1": "#,##0.00", "F1": "dd/mm/yyyy"},
       "larguras": {"A": 30, "xfd": 2}},
      {"nome": "Plan2", "celulas": {"A1": "=DATE(2025;3;5)"}, "formatos": {"A1": "dd/mm/yyyy"}}]})j");
  TnPastaPlanilha pasta;
  pasta.Carregar(caminho);
  ASSERT_EQ(pasta.Count(), 2);
  TnPlanilha *p = pasta.Planilhas(0);
  EXPECT_EQ(p->Nome(), QStringLiteral("Plan1"));
  EXPECT_EQ(p->Titulo(), QStringLiteral("Resumo do mês"));
  // A1 = 12.5 × 2 = 25, shown with A1's format "#,##0.00".
  EXPECT_EQ(p->Texto(QStringLiteral("A1")), QStringLiteral("25,00"));
  EXPECT_EQ(p->Texto(QStringLiteral("C3")), QStringLiteral("texto"));
  EXPECT_EQ(p->Texto(QStringLiteral("D4")), QStringLiteral("VERDADEIRO"));
  EXPECT_EQ(p->Texto(QStringLiteral("A2")), QStringLiteral("=x"));
  EXPECT_TRUE(p->Conteudo(QStringLiteral("E5")).EhVazio());
  EXPECT_EQ(p->Largura(1), 30);
  EXPECT_EQ(p->Largura(16384), 2);
  // Both are 4: E5 holds null and F1 has only a format, so neither extends the used area.
  EXPECT_EQ(p->UltimaLinha(), 4);
  EXPECT_EQ(p->UltimaColuna(), 4);
  // A sheet with no "titulo" takes its name as its title.
  EXPECT_EQ(pasta.Planilhas(1)->Titulo(), QStringLiteral("Plan2"));
  // A formula's result is shown with the cell's date format.
  EXPECT_EQ(pasta.Planilhas(1)->Texto(QStringLiteral("A1")), QStringLiteral("05/03/2025"));
}

TEST_F(PlanilhaArquivo, RecusaSemCalcularNadaEMantemAPasta) {
  const QString naoSuportado = QStringLiteral("Formato de planilha não suportado: pasta.nxs");
  // 4096 bytes of arbitrary content that is not a workbook.
  QByteArray aleatorio;
  for (int i = 0; i < 4096; ++i)
    aleatorio.append(char((i * 7919 + 13) % 256));
  // A valid header, so each case that uses it fails in the sheets part only.
  const QByteArray cabeca = R"({"formato": "nKivPlanilha", "versao": 1, "planilhas": )";
  const struct {
    QByteArray bytes;
    QString mensagem;
  } casos[] = {
      {aleatorio, naoSuportado},
      {QByteArray("PK\x03\x04", 4) + aleatorio, naoSuportado}, // another program's file
      {QByteArray(), naoSuportado},
      {"[]", naoSuportado},
      {R"({"formato": "outro", "versao": 1, "planilhas": [{"nome": "P"}]})", naoSuportado},
      {R"({"formato": "nKivPlanilha", "versao": 2, "planilhas": [{"nome": "P"}]})", naoSuportado},
      {R"({"formato": "nKivPlanilha", "versao": "1", "planilhas": [{"nome": "P"}]})", naoSuportado},
      {cabeca + "[]}", naoSuportado},
      {cabeca + "{}}", naoSuportado},
      {cabeca + "[{\"nome\": \" \"}]}", naoSuportado},
      {cabeca + "[{\"nome\": 5}]}", naoSuportado},
      {cabeca + "[{\"nome\": \"P\", \"celulas\": []}]}", naoSuportado},
      {cabeca + "[{\"nome\": \"P\", \"celulas\": {\"A1\": [1]}}]}", naoSuportado},
      {cabeca + "[{\"nome\": \"P\", \"celulas\": {\"A1\": {\"f\": 1}}}]}", naoSuportado},
      {cabeca + "[{\"nome\": \"P\", \"formatos\": {\"A1\": 5}}]}", naoSuportado},
      {cabeca + "[{\"nome\": \"P\", \"larguras\": {\"A1\": 5}}]}", naoSuportado},
      {cabeca + "[{\"nome\": \"P\", \"larguras\": {\"A\": 9999}}]}", naoSuportado},
      {cabeca + "[{\"nome\": \"P\", \"celulas\": {\"XFE1\": 1}}]}", QStringLiteral("Endereço de célula inválido: XFE1")},
      {cabeca + "[{\"nome\": \"P\", \"celulas\": {\"A1048577\": 1}}]}",
       QStringLiteral("Endereço de célula inválido: A1048577")},
      {cabeca + "[{\"nome\": \"P\", \"formatos\": {\"$A$1\": \"0\"}}]}",
       QStringLiteral("Endereço de célula inválido: $A$1")},
  };
  for (const auto &c : casos)
    EXPECT_EQ(Recusa(c.bytes), c.mensagem) << c.bytes.left(80).toStdString();

  // A workbook that was read stays as it was after a refused file.
  TnPastaPlanilha pasta;
  // A good file is loaded first. The refused file that follows leaves its sheet and its value of
  // A1 in place.
  pasta.Carregar(Gravar(cabeca + R"([{"nome": "P", "celulas": {"A1": 3}}]})", QStringLiteral("boa.nxs")));
  EXPECT_THROW(pasta.Carregar(Gravar(aleatorio)), EnErro);
  ASSERT_EQ(pasta.Count(), 1);
  EXPECT_EQ(pasta.Planilhas(0)->Texto(QStringLiteral("A1")), QStringLiteral("3"));
  // A file that does not exist is refused with EnErro as well.
  EXPECT_THROW(pasta.Carregar(FDir.filePath(QStringLiteral("nao-existe.nxs"))), EnErro);
}

TEST_F(PlanilhaArquivo, RecusaMaisDeUmMilhaoDeCelulas) {
  // Two sheets of 500,001 cells each: the sum passes the limit.
  QByteArray celulas;
  // About 12 bytes are reserved for each cell entry in the text.
  celulas.reserve(12 * 500001);
  for (int l = 1; l <= 500001; ++l)
    celulas += "\"A" + QByteArray::number(l) + "\":1,";
  celulas.chop(1);
  const QByteArray planilha = "{\"nome\": \"P\", \"celulas\": {" + celulas + "}}";
  const QByteArray uma = R"({"formato": "nKivPlanilha", "versao": 1, "planilhas": [)" + planilha + "]}";
  const QByteArray duas =
      R"({"formato": "nKivPlanilha", "versao": 1, "planilhas": [)" + planilha + "," + planilha + "]}";
  // One sheet of 500001 cells is accepted. Two such sheets hold 1000002 cells and are refused, so
  // the limit counts the whole workbook.
  EXPECT_EQ(Recusa(uma), QString());
  EXPECT_EQ(Recusa(duas), QStringLiteral("Formato de planilha não suportado: pasta.nxs"));
}

} // namespace test_planilha
