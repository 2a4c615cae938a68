// The library's formula functions: their registration, their answers in a
// workbook without a data module, through the spreadsheet process on both
// databases (company and page of its parameters), and in the real program
// run as a job.
#include "nDMConexao_U.h"
#include "nDMPlanilha_U.h"
#include "nKPlanilha_U.h"
#include "nFraListaMensagem_U.h"
#include "nMensagens_U.h"
#include "nPlanilha_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteJob.h"
#include "nTestePlanilha.h"
#include "npqPowerParam_U.h"

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <gtest/gtest.h>

// This file's names, apart from those of the other test files built with it.
namespace test_kplanilha {

// Finds the entry named gerEMP and checks that it and the next four entries match the table in
// order, by name, token, parameters and zero result and function types. It also checks that each
// of these names is registered only once.
TEST(FuncoesKiv, RegistradasEmOrdemComTokensEParametros) {
  const TnPlanilhaFuncoes &r = nPlanilhaFuncoes();
  int inicio = -1;
  // The loop does not stop at a match, so inicio ends on the last entry named gerEMP. The
  // once-only check below catches any earlier duplicate.
  for (int i = 0; i < r.Count(); ++i)
    if (r.Items(i).Nome == QStringLiteral("gerEMP"))
      inicio = i;
  ASSERT_GE(inicio, 0);
  // Keeps the five Items reads from inicio inside the registry. With 40 entries, inicio 35 passes,
  // while inicio 36 would read entry 40 and fails here instead.
  ASSERT_LE(inicio + 5, r.Count());
  // Two optional parameters. gerPAG expects the empty list, meaning it takes no arguments.
  const TnParametrosFuncaoPlanilha dois{ntpPlanilhaOpcional, ntpPlanilhaOpcional};
  const struct {
    const char *nome;
    int token;
    TnParametrosFuncaoPlanilha parametros;
  } esperadas[] = {
      {"gerEMP", 2054, dois},  {"gerPAG", 2059, {}}, {"FORMATARDATAHORA", 2060, dois},
      {"FMTNUM", 2075, dois},  {"REPT", 2061, dois},
  };
  // k indexes both the table and the offset from inicio, so a reordered registration fails on the
  // name check of that slot.
  for (int k = 0; k < 5; ++k) {
    const TnFuncaoRegistradaPlanilha &f = r.Items(inicio + k);
    SCOPED_TRACE(esperadas[k].nome);
    EXPECT_EQ(f.Nome, QString::fromUtf8(esperadas[k].nome));
    EXPECT_EQ(f.Token, esperadas[k].token);
    EXPECT_EQ(f.Parametros, esperadas[k].parametros);
    EXPECT_EQ(f.TipoResultado, 0);
    EXPECT_EQ(f.TipoFuncao, 0);
    // Each once.
    int vezes = 0;
    // Compares without case, so an entry differing only in case also counts. A count of 1 means no
    // other function shares the name in any spelling.
    for (int i = 0; i < r.Count(); ++i)
      vezes += r.Items(i).Nome.compare(f.Nome, Qt::CaseInsensitive) == 0;
    EXPECT_EQ(vezes, 1);
  }
  // The names are the library's message constants.
  EXPECT_EQ(nMsg(QStringLiteral("nKivSFuncaoFormatarDataHora")), QStringLiteral("FORMATARDATAHORA"));
}

// Without a data module, gerEMP echoes its first argument: numbers with a decimal comma, a boolean
// as VERDADEIRO, a second argument ignored. Three arguments give #VALOR!, and an error in an
// argument passes through. gerPAG accepts no argument at all.
TEST(FuncoesKiv, EmpresaEPaginaSemModuloDeDados) {
  nConferirFormulasTeste({
      {"=gerEMP(12)", "Emp(12)"},
      {"=gerEMP()", "Emp()"},
      {"=gerEMP(1.5)", "Emp(1,5)"},
      {"=GEREMP(\"x\";2)", "Emp(x)"},
      {"=gerEMP(;2)", "Emp()"},
      {"=gerEMP(1=1)", "Emp(VERDADEIRO)"},
      {"=gerEMP(1/0)", "#DIV/0!"},
      {"=gerEMP(1;2;3)", "#VALOR!"},
      {"=gerPAG()", "Pag()"},
      {"=gerPAG(1)", "#VALOR!"},
      {"=gerPAG()&\"|\"&gerEMP(7)", "Pag()|Emp(7)"},
  });
}

// The count is rounded half to even: 2.5 gives 2 copies, 3.5 gives 4, 2.6 gives 3. Below 0.5, zero
// or negative gives empty text, and a numeric text count such as "2" is converted. 16383 copies of
// "ab" (32,766 characters) pass, while 16384 copies (32,768) are refused. An empty text yields
// empty even for 1E9 copies.
TEST(FuncoesKiv, Rept) {
  nConferirFormulasTeste({
      {"=REPT(\"ab\";3)", "ababab"},
      {"=REPT(\"ab\")", ""},
      {"=REPT(\"ab\";)", ""},
      {"=REPT(\"ab\";2.5)", "abab"},
      {"=REPT(\"ab\";3.5)", "abababab"},
      {"=REPT(\"ab\";2.6)", "ababab"},
      {"=REPT(\"ab\";0.4)", ""},
      {"=REPT(\"ab\";0)", ""},
      {"=REPT(\"ab\";-2)", ""},
      {"=REPT(5;2)", "55"},
      {"=REPT(1.5;2)", "1,51,5"},
      {"=REPT(;3)", ""},
      {"=rept(\"x\";\"2\")", "xx"},
      {"=REPT(\"x\";\"dois\")", "#VALOR!"},
      {"=REPT(\"x\";1/0)", "#DIV/0!"},
      {"=REPT(\"\";1E9)", ""},
      {"=LEN(REPT(\"ab\";16383))", "32766"},
      {"=REPT(\"ab\";16383.5)", "#VALOR!"}, // 16384 times: 32,768 characters
      {"=REPT(\"x\";1E300)", "#VALOR!"},
  });
  // Building a billion characters would take far longer than 2000 ms, so the time bound shows the
  // length is checked before any text is built.
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(nCalcularPlanilhaTeste(QStringLiteral("=REPT(\"x\";1E9)")), QStringLiteral("#VALOR!"));
  EXPECT_LT(t.elapsed(), 2000) << "recusado antes de montar o texto";
}

// Serial 45721 is 05/03/2025, and the fraction .6041666667 times 24 is 14.5, that is 14:30. With
// no format the result has seconds, or only the date for a whole number. No argument means serial
// 0, which is 30/12/1899. The text "45721,5" is read with a decimal comma, giving noon.
TEST(FuncoesKiv, FormatarDataHora) {
  nConferirFormulasTeste({
      {"=FORMATARDATAHORA(45721.6041666667;\"dd/mm/yyyy hh:nn\")", "05/03/2025 14:30"},
      {"=FORMATARDATAHORA(45721.6041666667;\"hh:mm\")", "14:30"},
      {"=FORMATARDATAHORA(45721.6041666667;\"dddd, d 'de' mmmm 'de' yyyy\")", "quarta-feira, 5 de março de 2025"},
      {"=FORMATARDATAHORA(45721.6041666667)", "05/03/2025 14:30:00"},
      {"=FORMATARDATAHORA(45721.6041666667;)", "05/03/2025 14:30:00"},
      {"=FORMATARDATAHORA(45721)", "05/03/2025"},
      {"=FORMATARDATAHORA(45721.6041666667;\"h:nn a/p\")", "2:30 p"},
      {"=FORMATARDATAHORA(45721.6041666667;\"dddddd\")", "quarta-feira, 5 de março de 2025"},
      {"=formatardatahora(\"45721,5\";\"t\")", "12:00"},
      {"=FORMATARDATAHORA()", "30/12/1899"},
      {"=FORMATARDATAHORA(\"abc\";\"dd\")", "#VALOR!"},
      {"=FORMATARDATAHORA(1E9;\"dd\")", "#VALOR!"},
      {"=FORMATARDATAHORA(45721;1/0)", "#DIV/0!"},
      {"=FORMATARDATAHORA(1;2;3)", "#VALOR!"},
  });
}

// Output uses dot thousands separators and a decimal comma. With no pattern the number prints in
// general form, an empty first argument formats as 0, and the text "1,5" is read as 1.5.
TEST(FuncoesKiv, FmtNum) {
  nConferirFormulasTeste({
      {"=FMTNUM(1234.5;\"#,##0.00\")", "1.234,50"},
      {"=FMTNUM(5;\"000\")", "005"},
      {"=FMTNUM(5;\"999\")", "5"},
      {"=FMTNUM(1234.5;\"9.990,00\")", "1.234,50000"},
      {"=FMTNUM(1234.5;\"#.##0,00\")", "1.234,50000"},
      {"=FMTNUM(-5;\"0;(0)\")", "(5)"},
      {"=FMTNUM(1500;\"0.0E+00\")", "1,5E+03"},
      {"=FMTNUM(1234.5)", "1234,5"},
      {"=FMTNUM(\"1,5\";\"0.00\")", "1,50"},
      {"=FMTNUM(;\"0.0\")", "0,0"},
      {"=FMTNUM(\"abc\";\"0\")", "#VALOR!"},
      {"=FMTNUM(1/0;\"0\")", "#DIV/0!"},
  });
}

// Owned by a plain QObject, gerEMP has no data module to ask, so it gives #VALOR! plus a message
// naming the sheet, the cell and the owner's class. FMTNUM needs no owner and still answers.
TEST(FuncoesKiv, DonoQueNaoEhProcessoDePlanilha) {
  QObject outro;
  TnPastaPlanilha pasta(&outro);
  TnPlanilha *p = pasta.AdicionarPlanilha(QStringLiteral("Plan1"));
  p->SetCelula(QStringLiteral("A1"), QStringLiteral("=gerEMP(1)"));
  p->SetCelula(QStringLiteral("A2"), QStringLiteral("=FMTNUM(2;\"00\")"));
  EXPECT_EQ(p->Texto(QStringLiteral("A1")), QStringLiteral("#VALOR!"));
  EXPECT_EQ(p->Texto(QStringLiteral("A2")), QStringLiteral("02"));
  EXPECT_EQ(pasta.Mensagens(),
            QStringList{QStringLiteral("Plan1!A1: A planilha pertence a QObject, que não é um processo de planilha. "
                                       "PegarDM")});
}

// ---------------------------------------------------------------- with the spreadsheet process

namespace {

class FuncoesKivProcesso : public TnTesteBanco {
protected:
  void SetUp() override {
    TnTesteBanco::SetUp();
    // The base setup may skip the test or fail, for example without a database. Companies are
    // created only on a usable connection.
    if (IsSkipped() || HasFatalFailure())
      return;
    nCriarEmpresasPlanilhaTeste(nDMConexao().nSQLConnection());
  }

  // The process created by name, run on a workbook of two sheets for
  // company 12 from page 3.
  TnPtrTeste<TnDMPlanilha> Rodar(const QVariantMap &capa, const QVariantMap &verso) {
    // Capa is written first and Verso second, which makes them Planilhas(0) and Planilhas(1)
    // below.
    const QString pasta = nGravarPastaTeste(FArquivos.filePath(QStringLiteral("p.nxs")),
                                            {{QStringLiteral("Capa"), capa}, {QStringLiteral("Verso"), verso}});
    auto dm = nCriarProcessoTeste<TnDMPlanilha>(QStringLiteral("TnDMPlanilha"),
                                                {{QStringLiteral("pArquivo"), pasta},
                                                 {QStringLiteral("pCodigoEmpresa"), QStringLiteral("12")},
                                                 {QStringLiteral("pPaginaInicial"), QStringLiteral("3")}});
    // EXPECT rather than ASSERT, since gtest ASSERT macros only work in functions returning void.
    // Callers check dm themselves.
    EXPECT_TRUE(dm);
    if (dm)
      dm->ExecutarProcesso();
    return dm;
  }

  QTemporaryDir FArquivos;
};

} // namespace

// Inside the process, gerEMP with a field name reads that field of company 12, without case
// mattering ("nomeempresa" also works). With no argument it gives the code 12. gerPAG gives 3 on
// the first sheet and 4 on the second, one page per sheet from pPaginaInicial.
TEST_P(FuncoesKivProcesso, EmpresaEPaginaDoProcesso) {
  auto dm = Rodar({{QStringLiteral("A1"), QStringLiteral("=gerEMP(\"NOMEEMPRESA\")")},
                   {QStringLiteral("A2"), QStringLiteral("=gerEMP()")},
                   {QStringLiteral("A3"), QStringLiteral("=gerPAG()")},
                   {QStringLiteral("A4"), QStringLiteral("=gerEMP(\"NAOEXISTE\")")},
                   {QStringLiteral("A5"), QStringLiteral("=REPT(gerEMP(\"nomeempresa\");2)")}},
                  {{QStringLiteral("A1"), QStringLiteral("=gerPAG()")}});
  ASSERT_TRUE(dm && dm->Pasta());
  TnPlanilha *capa = dm->Pasta()->Planilhas(0);
  EXPECT_EQ(capa->Valor(QStringLiteral("A1")), TnValorPlanilha(QStringLiteral("Alfa Ltda")));
  EXPECT_EQ(capa->Valor(QStringLiteral("A2")), TnValorPlanilha(12.0));
  EXPECT_EQ(capa->Valor(QStringLiteral("A3")), TnValorPlanilha(3.0));
  EXPECT_EQ(dm->Pasta()->Planilhas(1)->Valor(QStringLiteral("A1")), TnValorPlanilha(4.0));
  // The data module's own error is reported, not turned into a silent #VALOR!.
  EXPECT_EQ(capa->Texto(QStringLiteral("A4")), QStringLiteral("#VALOR!"));
  EXPECT_EQ(capa->Texto(QStringLiteral("A5")), QStringLiteral("Alfa LtdaAlfa Ltda"));
  // Keeps only error-type messages, so that the single unknown field is the one error reported.
  QStringList erros;
  for (const TnLinhaMensagem &l : dm->TodasMensagens())
    if (l.Tipo == ntMsgErro)
      erros << l.Texto;
  EXPECT_EQ(erros, QStringList{QStringLiteral("Capa!A4: Campo de empresa desconhecido: NAOEXISTE")});
}

KIV_TESTE_BANCOS(FuncoesKivProcesso);

// ---------------------------------------------------------------- the program run as a job

namespace {
class FuncoesKivJob : public TnTesteJobAdmin {};
} // namespace

TEST_P(FuncoesKivJob, PlanilhaComAsFuncoesGravaOCsv) {
  // The job's database needs company 12 so that gerEMP("NOMEEMPRESA") finds Alfa Ltda.
  Escrever(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (12, 'Alfa Ltda')"));
  const QString pasta = nGravarPastaTeste(
      FDir.filePath(QStringLiteral("funcoes.nxs")),
      {{QStringLiteral("Plan1"),
        {{QStringLiteral("A1"), QStringLiteral("=gerEMP(\"NOMEEMPRESA\")")},
         {QStringLiteral("B1"), QStringLiteral("=gerEMP()")},
         {QStringLiteral("C1"), QStringLiteral("=gerPAG()")},
         {QStringLiteral("A2"), QStringLiteral("=FORMATARDATAHORA(45721.6041666667;\"dd/mm/yyyy hh:nn\")")},
         {QStringLiteral("B2"), QStringLiteral("=FMTNUM(1234.5;\"9.990,00\")")},
         {QStringLiteral("C2"), QStringLiteral("=REPT(\"ab\";3.5)")}}}});
  const QString saida = FDir.filePath(QStringLiteral("funcoes.csv"));
  const TnSaidaPrograma r =
      Rodar({QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
             QStringLiteral("TnDMPlanilha"), QStringLiteral("--param"), QStringLiteral("pArquivo=") + pasta,
             QStringLiteral("--param"), QStringLiteral("pCodigoEmpresa=12"), QStringLiteral("--param"),
             QStringLiteral("pPaginaInicial=3"), QStringLiteral("--param"), QStringLiteral("pSaida=") + saida});
  // A nonzero exit code prints the program's output to explain the failure.
  ASSERT_EQ(r.Codigo, 0) << nMostrarPrograma(r);
  QFile f(saida);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Each sheet row becomes one line with cells separated by ";". The job gives the same answers as
  // the in-process tests, such as 3.5 copies of REPT becoming 4.
  EXPECT_EQ(QString::fromUtf8(f.readAll()),
            QStringLiteral("Alfa Ltda;12;3\n05/03/2025 14:30;1.234,50000;abababab\n"));
}

INSTANTIATE_TEST_SUITE_P(Bancos, FuncoesKivJob, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_kplanilha
