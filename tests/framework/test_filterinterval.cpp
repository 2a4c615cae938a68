// Inclusion texts ("1;3;5..9") turned into SQL conditions.
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialeto_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFilterInterval_U.h"
#include "nTesteBanco.h"
#include "nQuery_U.h"
#include <gtest/gtest.h>
#include <set>

// This file's names, apart from those of the other test files built with it.
namespace test_filterinterval {

namespace {
// Readable failures.
std::string S(const QString &s) { return s.toStdString(); }


// One row of the table of accepted texts: the row's name, the typed inclusion text, whether the
// column is numeric, and the exact text expected once the condition is added to an empty output,
// which stays empty when nothing is added.
struct CasoFiltro {
  const char *nome;
  const char *inclusao;
  bool numerico;
  const char *condicao; // appended to an empty text
};
// gtest calls PrintTo to show a parameter in failure messages, so printing only the name keeps a
// failing row short and recognisable.
void PrintTo(const CasoFiltro &c, std::ostream *os) { *os << c.nome; }

class FilterIntervalValidos : public ::testing::TestWithParam<CasoFiltro> {};

// Each row of kValidos runs this once with the PostgreSQL dialect. Because the output starts
// empty, the expected text is the bare condition with no joining word before it.
TEST_P(FilterIntervalValidos, MontaACondicao) {
  const CasoFiltro &c = GetParam();
  auto d = TnDialeto::Criar(PostgreSQL);
  QString saida;
  FilterInterval(saida, QStringLiteral("T.COD"), QString::fromUtf8(c.inclusao), c.numerico, *d);
  EXPECT_EQ(S(saida), c.condicao);
}

// The hint every selection control shows teaches a syntax this function
// takes: its example gives codes and a range.
TEST(FilterIntervalDica, OExemploDaDicaEAceito) {
  const QString dica = nDicaSelecaoMultipla();
  const qsizetype inicio = dica.indexOf(QStringLiteral("ex.: "));
  ASSERT_GE(inicio, 0) << S(dica);
  // The example runs from just after "ex.: " to the hint's end, less its last character, which
  // chopped(1) drops.
  const QString exemplo = dica.mid(inicio + 5).chopped(1);
  auto d = TnDialeto::Criar(PostgreSQL);
  QString saida;
  FilterInterval(saida, QStringLiteral("T.COD"), exemplo, true, *d);
  EXPECT_TRUE(saida.contains(QStringLiteral("BETWEEN"))) << S(saida);
  EXPECT_TRUE(dica.contains(QStringLiteral("\";\""))) << S(dica);
  // The dash, taught before, is not a range.
  QString comTraco;
  EXPECT_THROW(FilterInterval(comTraco, QStringLiteral("T.COD"), QStringLiteral("1-5;8"), true, *d), EnErro);
}

// The parser in memory: the same pieces and refusals as the SQL condition,
// tested against values.
TEST(LerInclusao, CodigosFaixasERecusas) {
  // Splitting on ';' gives the pieces blank, "3", " 5..9 ", blank, "-2..-1" and blank. Blank
  // pieces are dropped and the rest are trimmed, which leaves one value and two ranges, kept in
  // typed order.
  const TnInclusao i = nLerInclusao(QStringLiteral(" ;3; 5..9 ;;-2..-1;"));
  EXPECT_EQ(i.Valores, (QList<qint64>{3}));
  EXPECT_EQ(i.Intervalos, (QList<QPair<qint64, qint64>>{{5, 9}, {-2, -1}}));
  const struct {
    qint64 Valor;
    bool Dentro;
  } valores[] = {{3, true}, {4, false}, {5, true}, {9, true}, {10, false}, {-1, true}, {-3, false}, {0, false}};
  for (const auto &v : valores)
    EXPECT_EQ(i.Contem(v.Valor), v.Dentro) << v.Valor;
  // A text of only blanks and separators reads as an empty inclusion, and that inclusion contains
  // no value, zero included.
  EXPECT_TRUE(nLerInclusao(QStringLiteral(" ; ")).Vazia());
  EXPECT_FALSE(nLerInclusao(QStringLiteral(" ; ")).Contem(0));
  const struct {
    const char *Texto, *Mensagem;
  } recusas[] = {
      {"3) or (1=1", "Valor inválido na seleção: \"3) or (1=1\""},
      {"1;a", "Valor inválido na seleção: \"a\""},
      {"9..5", "O início é maior que o fim"},
      {"5..", "Informe o início e o fim"},
      {"1..2..3", "Informe o início e o fim"},
      {"1-5", "Valor inválido na seleção: \"1-5\""},
  };
  // Each text must throw EnErro. The message is checked by substring, so words around the quoted
  // piece are allowed. A text such as "3) or (1=1" is refused as one whole piece.
  for (const auto &r : recusas) {
    try {
      nLerInclusao(QString::fromUtf8(r.Texto));
      ADD_FAILURE() << r.Texto << " aceito";
    } catch (const EnErro &e) {
      EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(r.Mensagem))) << S(e.Mensagem());
    }
  }
}

// The expected SQL follows these rules. A single value uses =, two or more values share one IN,
// and each range becomes BETWEEN. Values come before ranges even when typed after them, as with
// -7, and all parts are joined by OR inside parentheses. Text values are single-quoted with inner
// quotes doubled, so O'Brien becomes 'O''Brien'.
const CasoFiltro kValidos[] = {
    {"um_valor", "5", true, "(T.COD = 5)"},
    {"lista_e_intervalo", "1;3;5..9", true, "(T.COD IN (1,3) OR T.COD BETWEEN 5 AND 9)"},
    {"so_intervalos", "5..9; 20 .. 30", true, "(T.COD BETWEEN 5 AND 9 OR T.COD BETWEEN 20 AND 30)"},
    {"intervalo_de_um", "4..4", true, "(T.COD BETWEEN 4 AND 4)"},
    {"negativos", "-3..-1;-7", true, "(T.COD = -7 OR T.COD BETWEEN -3 AND -1)"},
    {"pecas_vazias_ignoradas", " ;1;; 2 ;", true, "(T.COD IN (1,2))"},
    {"vazio", "", true, ""},
    {"so_separadores", " ; ;", true, ""},
    {"texto", "01.02;B", false, "(T.COD IN ('01.02','B'))"},
    {"texto_intervalo", "01..01.99", false, "(T.COD BETWEEN '01' AND '01.99')"},
    {"texto_com_aspas", "O'Brien", false, "(T.COD = 'O''Brien')"},
    {"texto_com_sql", "x' OR '1'='1", false, "(T.COD = 'x'' OR ''1''=''1')"},
};

// The generator makes each row's nome the test's name suffix, so each nome must be unique and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, FilterIntervalValidos, ::testing::ValuesIn(kValidos),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(FilterInterval, TextosRecusadosNomeiamAPeca) {
  struct Caso {
    const char *inclusao;
    bool numerico;
    const char *peca;
  };
  // A numeric piece must be an optional minus followed by digits that fit the type. A plus sign, a
  // decimal point, hex, inner blanks and a 20-digit number are all refused. A range needs both
  // ends and no third part, with start no greater than end, and this holds for text ranges too.
  const Caso casos[] = {
      {"1;a", true, "a"},
      {"1;2 3", true, "2 3"},
      {"1.5", true, "1.5"},
      {"+4", true, "+4"},
      {"0x10", true, "0x10"},
      {"1;2) OR (1=1", true, "2) OR (1=1"},
      {"1' or '1'='1", true, "1' or '1'='1"},
      {"5..", true, "5.."},
      {"..5", true, "..5"},
      {"1..2..3", true, "1..2..3"},
      {"9..5", true, "9..5"},
      {"1..a", true, "1..a"},
      {"99999999999999999999", true, "99999999999999999999"},
      {"B..A", false, "B..A"},
      {"A..", false, "A.."},
  };
  auto d = TnDialeto::Criar(SQLite);
  for (const Caso &c : casos) {
    QString saida = QStringLiteral("where X = 1");
    try {
      FilterInterval(saida, QStringLiteral("COD"), QString::fromUtf8(c.inclusao), c.numerico, *d);
      ADD_FAILURE() << "aceitou " << c.inclusao;
    } catch (const EnErro &e) {
      EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.peca))) << S(e.Mensagem());
    }
    EXPECT_EQ(saida, QStringLiteral("where X = 1")) << c.inclusao;
  }
}

TEST(FilterInterval, ColunaPrecisaSerNome) {
  auto d = TnDialeto::Criar(SQLite);
  // A column must be name parts joined by single dots, each part starting with a letter, with
  // digits and underscores allowed after it. Empty parts, blanks, quotes, parentheses, semicolons
  // and comment dashes are all refused.
  for (const char *coluna : {"", "COD;", "COD X", "1COD", "T.", ".COD", "T..COD", "COD--",
                             "\"COD\"", "COD)", "T.COD OR 1=1"}) {
    QString saida;
    EXPECT_THROW(FilterInterval(saida, QString::fromUtf8(coluna), QStringLiteral("1"), true, *d), EnErro)
        << coluna;
    EXPECT_TRUE(saida.isEmpty());
  }
  QString saida;
  FilterInterval(saida, QStringLiteral("sch.T_1.cod_2"), QStringLiteral("1"), true, *d);
  EXPECT_EQ(saida, QStringLiteral("(sch.T_1.cod_2 = 1)"));
}

// The joining rules: an empty or blank text takes the condition as it is, blanks kept. A text
// ending in the word where, and or or (any case) gets a space first, but only if it does not
// already end in one. After "(" nothing is added. Any other text gets " AND ", so "BRAND", which
// only ends in the letters "AND", still gets one.
TEST(FilterInterval, JuncaoComOTextoAnterior) {
  struct Caso {
    const char *antes;
    const char *depois;
  };
  const Caso casos[] = {
      {"", "(C = 1)"},
      {"   ", "   (C = 1)"},
      {"select X from T where ", "select X from T where (C = 1)"},
      {"select X from T where", "select X from T where (C = 1)"},
      {"where A = 1", "where A = 1 AND (C = 1)"},
      {"where A = 1 and", "where A = 1 and (C = 1)"},
      {"where A = 1 OR ", "where A = 1 OR (C = 1)"},
      {"where (", "where ((C = 1)"},
      {"where ( ", "where ( (C = 1)"},
      {"where A = BRAND", "where A = BRAND AND (C = 1)"},
      {"where A = 'x' ", "where A = 'x'  AND (C = 1)"},
  };
  auto d = TnDialeto::Criar(SQLite);
  for (const Caso &c : casos) {
    QString saida = QString::fromUtf8(c.antes);
    FilterInterval(saida, QStringLiteral("C"), QStringLiteral("1"), true, *d);
    EXPECT_EQ(S(saida), c.depois) << c.antes;
    // An empty inclusion text never touches the text.
    QString intacta = QString::fromUtf8(c.antes);
    // " ; " reads as an empty inclusion, so the text must come back unchanged whatever it held
    // before.
    FilterInterval(intacta, QStringLiteral("C"), QStringLiteral(" ; "), true, *d);
    EXPECT_EQ(intacta, QString::fromUtf8(c.antes));
  }
}

// ---------------------------------------------------------------------------
// On the databases: only the intended rows match.

class FilterIntervalBanco : public TnTesteBanco {
protected:
  void SetUp() override {
    TnTesteBanco::SetUp();
    // The base may skip the test when its database is unavailable or may fail its own setup; no
    // table is created then.
    if (IsSkipped() || HasFatalFailure())
      return;
    // Codes run from 1 to 10 in list order, so code 5 holds O'Brien, code 6 holds the
    // quote-escaping text and code 10 holds Z.
    Con().Executar(QStringLiteral("create table FI (COD INTEGER, CLASSIF VARCHAR(20))"));
    const char *classifs[] = {"01", "01.01", "01.02", "02", "O'Brien", "x' OR '1'='1", "B", "C", "D", "Z"};
    for (int i = 0; i < 10; ++i)
      Con().Executar(QStringLiteral("insert into FI values (:c, :t)"),
                     {i + 1, QString::fromUtf8(classifs[i])});
  }
  TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }

  // The query already ends in a condition, so FilterInterval joins with AND. The rows come back as
  // a set, which makes the comparison ignore their order.
  std::set<QString> Linhas(const QString &coluna, const QString &inclusao, bool numerico) {
    QString sql = QStringLiteral("select CLASSIF from FI where COD > 0");
    FilterInterval(sql, coluna, inclusao, numerico); // the connection's dialect
    auto ds = nAbrir(Con(), sql);
    std::set<QString> r;
    for (ds->First(); !ds->Eof(); ds->Next())
      r.insert(ds->Fields(0)->AsString());
    return r;
  }
};

TEST_P(FilterIntervalBanco, SoAsLinhasPretendidas) {
  using S = std::set<QString>;
  // 1;3;5..6 selects codes 1, 3, 5 and 6, whose CLASSIF values are listed.
  EXPECT_EQ(Linhas(QStringLiteral("COD"), QStringLiteral("1;3;5..6"), true),
            (S{"01", "01.02", "O'Brien", "x' OR '1'='1"}));
  EXPECT_EQ(Linhas(QStringLiteral("FI.COD"), QStringLiteral("10"), true), (S{"Z"}));
  EXPECT_EQ(Linhas(QStringLiteral("COD"), QStringLiteral("11..20"), true), S{});
  EXPECT_EQ(Linhas(QStringLiteral("CLASSIF"), QStringLiteral("O'Brien;B"), false), (S{"O'Brien", "B"}));
  // The text range compares strings. "01", "01.01" and "01.02" sort between '01' and '01.99',
  // while "02" sorts after it.
  EXPECT_EQ(Linhas(QStringLiteral("CLASSIF"), QStringLiteral("01..01.99"), false),
            (S{"01", "01.01", "01.02"}));
  // A text made to escape the quotes is one value: it matches only itself.
  EXPECT_EQ(Linhas(QStringLiteral("CLASSIF"), QStringLiteral("x' OR '1'='1"), false),
            (S{"x' OR '1'='1"}));
  EXPECT_EQ(Linhas(QStringLiteral("CLASSIF"), QStringLiteral("'); delete from FI; --"), false), S{});
  EXPECT_THROW(Linhas(QStringLiteral("COD"), QStringLiteral("1 OR 1=1"), true), EnErro);
  // Still ten rows after the statement-like texts, so none of them ran as SQL.
  EXPECT_EQ(nAbrir(Con(), QStringLiteral("select count(*) from FI"))->Fields(0)->AsLargeInt(), 10);
}

TEST_P(FilterIntervalBanco, CondicaoSozinhaAposWhere) {
  // As the company validation writes it: "where" + the condition.
  QString cond;
  // The output starts empty, so it is the bare parenthesised condition, fit to follow "where ".
  FilterInterval(cond, QStringLiteral("COD"), QStringLiteral("2;4..5"), true);
  auto ds = nAbrir(Con(), QStringLiteral("select COD from FI where ") + cond + QStringLiteral(" order by COD"));
  std::vector<qint64> cods;
  for (ds->First(); !ds->Eof(); ds->Next())
    cods.push_back(ds->Fields(0)->AsLargeInt());
  EXPECT_EQ(cods, (std::vector<qint64>{2, 4, 5}));
}

KIV_TESTE_BANCOS(FilterIntervalBanco);

} // namespace

} // namespace test_filterinterval
