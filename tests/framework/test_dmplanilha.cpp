// The spreadsheet process: parameters, the result tabs, the company and
// page functions reached through the owner chain, CSV and PDF output, in
// process on both databases; and the job runner with the real program.
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMPlanilha_U.h"
#include "nDataSet_U.h"
#include "nField_U.h"
#include "nFraListaMensagem_U.h"
#include "nPlanilha_U.h"
#include "nRegistro_U.h"
#include "nRelatorio_U.h"
#include "nTesteBanco.h"
#include "nTesteJob.h"
#include "nTestePlanilha.h"
#include "npqPowerParam_U.h"

#include <QDir>
#include <QFile>

// This file's names, apart from those of the other test files built with it.
namespace test_dmplanilha {

namespace {

// Reads the whole file, or returns the text "<ausente>" when it can't be opened. A missing file
// therefore never equals an empty QByteArray, which lets a check tell an empty written file from
// one that was never written.
QByteArray LerArquivo(const QString &caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// The report functions a module would add: they hand the call to the data
// module that owns the workbook.
void Emp(TnResultadoFormula *r, TnTokenPlanilha *t) {
  // The result's owner is cast to the planilha data module. When the owner is something else or
  // null, qobject_cast yields null and the cell gets the text "sem dono" instead of failing.
  // Otherwise the result and token go unchanged to EmpresaFuncao.
  if (auto *dm = qobject_cast<TnDMPlanilha *>(r->Dono()))
    dm->EmpresaFuncao(r, t);
  else
    r->AddValue(QStringLiteral("sem dono"));
}
// Same owner lookup as Emp, but it hands the call to PaginaFuncao, so PAG works only in a workbook
// run by a TnDMPlanilha.
void Pag(TnResultadoFormula *r, TnTokenPlanilha *t) {
  if (auto *dm = qobject_cast<TnDMPlanilha *>(r->Dono()))
    dm->PaginaFuncao(r, t);
  else
    r->AddValue(QStringLiteral("sem dono"));
}

// The fixture runs once per test database through TEST_P and KIV_TESTE_BANCOS. Each test gets its
// own registered report functions and temporary directory.
class DMPlanilha : public TnTesteBanco {
protected:
  void SetUp() override {
    // The base setup must run first. When it has skipped or fatally failed the test, the companies
    // are not seeded.
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    // Seeds the company rows the tests read. The expectations below need company 12 named "Alfa
    // Ltda" and company 13 with a null column.
    nCriarEmpresasPlanilhaTeste(nDMConexao().nSQLConnection());
  }

  // A process with its parameters set (aliases not given keep their
  // defaults).
  std::unique_ptr<TnDMPlanilha> Processo(const QList<QPair<QString, QString>> &params) {
    // Configurar runs before any SetValues, so each value goes onto the configured parameter set.
    // Aliases not listed keep what Configurar gave them.
    auto dm = std::make_unique<TnDMPlanilha>();
    dm->Configurar(nullptr);
    for (const auto &[alias, valor] : params)
      dm->npqPowerParam()->SetValues(alias, valor);
    return dm;
  }

  // Each tab as "caption: row|row" with the row's fields joined by ";".
  static QStringList Abas(const TnDMPlanilha &dm) {
    // The first row of each tab is the field labels, then one row per record. The first field is
    // the row number, so an empty sheet gives only "Vazia: Linha".
    QStringList r;
    for (TnTabResultado *t : dm.Tabs()) {
      QStringList linhas;
      TnDataSet *ds = t->DataSet();
      QStringList nomes;
      for (int c = 0; c < ds->FieldCount(); ++c)
        nomes << ds->Fields(c)->DisplayLabel();
      linhas << nomes.join(u';');
      for (int i = 0; i < ds->RecordCount(); ++i) {
        QStringList campos;
        for (int c = 0; c < ds->FieldCount(); ++c)
          campos << ds->ValorNaLinha(i, ds->Fields(c)).toString();
        linhas << campos.join(u';');
      }
      r << t->Caption() + QStringLiteral(": ") + linhas.join(u'|');
    }
    return r;
  }

  // Only ntMsgErro lines are kept, so informational messages never affect the equality checks on
  // errors.
  static QStringList Erros(const TnDMPlanilha &dm) {
    QStringList r;
    for (const TnLinhaMensagem &l : dm.TodasMensagens())
      if (l.Tipo == ntMsgErro)
        r << l.Texto;
    return r;
  }

  // Kept as a member so EMP (two optional arguments) and PAG (none) exist for every test of the
  // fixture and are gone once it ends.
  TnRegistroFuncoesPlanilha FFuncoes{
      {QStringLiteral("EMP"), Emp, {ntpPlanilhaOpcional, ntpPlanilhaOpcional}, 0, 2054, 0},
      {QStringLiteral("PAG"), Pag, {}, 0, 2059, 0},
  };
  // Every workbook and output file of a test goes in this directory, which QTemporaryDir removes
  // when the fixture is destroyed.
  QTemporaryDir FArquivos;
};

} // namespace

TEST_P(DMPlanilha, EmpresaEPaginaPeloDonoDaPasta) {
  const QString pasta = nGravarPastaTeste(
      FArquivos.filePath(QStringLiteral("empresa.nxs")),
      {{QStringLiteral("Capa"),
        {{QStringLiteral("A1"), QStringLiteral("=EMP(\"NOMEEMPRESA\")")},
         {QStringLiteral("A2"), QStringLiteral("=EMP()+0")},
         {QStringLiteral("A3"), QStringLiteral("=EMP(\"NOMEEMPRESA;DROP\")")},
         {QStringLiteral("A4"), QStringLiteral("=EMP(\"nomeempresa\")&\"!\"")},
         {QStringLiteral("A5"), QStringLiteral("=EMP(\"CAPITAL\")*2")},
         {QStringLiteral("A6"), QStringLiteral("=YEAR(EMP(\"INICIO\"))")},
         {QStringLiteral("A7"), QStringLiteral("=EMP(1/0)")},
         {QStringLiteral("B1"), QStringLiteral("=PAG()")}}},
       {QStringLiteral("Verso"), {{QStringLiteral("A1"), QStringLiteral("=PAG()")}}}});
  const qint64 antes = nDMConexao().nSQLConnection().ComandosExecutados();
  auto dm = Processo({{QStringLiteral("pArquivo"), pasta},
                      {QStringLiteral("pCodigoEmpresa"), QStringLiteral("12")},
                      {QStringLiteral("pPaginaInicial"), QStringLiteral("5")}});
  dm->ExecutarProcesso();
  TnPlanilha *capa = dm->Pasta()->Planilhas(0);
  EXPECT_EQ(capa->Texto(QStringLiteral("A1")), QStringLiteral("Alfa Ltda"));
  // EMP() with no field gives the company code; "+0" keeps it numeric, so with pCodigoEmpresa 12
  // the cell shows "12".
  EXPECT_EQ(capa->Texto(QStringLiteral("A2")), QStringLiteral("12"));
  // A field name containing ";" matches no company field, so the cell becomes #VALOR! and logs the
  // one error checked below.
  EXPECT_EQ(capa->Texto(QStringLiteral("A3")), QStringLiteral("#VALOR!"));
  // The field name is matched regardless of case: "nomeempresa" still gives the name, and "&"
  // appends "!".
  EXPECT_EQ(capa->Texto(QStringLiteral("A4")), QStringLiteral("Alfa Ltda!"));
  // CAPITAL comes back as a number: 1500.5 doubled gives 3001.
  EXPECT_EQ(capa->Texto(QStringLiteral("A5")), QStringLiteral("3001"));
  // INICIO comes back as a date, since YEAR accepts it and gives 2025.
  EXPECT_EQ(capa->Texto(QStringLiteral("A6")), QStringLiteral("2025"));
  // An error in the argument passes through as #DIV/0! rather than as an unknown field, and it
  // adds no error message.
  EXPECT_EQ(capa->Texto(QStringLiteral("A7")), QStringLiteral("#DIV/0!"));
  // The page is pPaginaInicial plus the sheet's index: sheet 0 gives 5 and sheet 1 gives 6.
  EXPECT_EQ(capa->Texto(QStringLiteral("B1")), QStringLiteral("5"));
  EXPECT_EQ(dm->Pasta()->Planilhas(1)->Texto(QStringLiteral("A1")), QStringLiteral("6"));
  // Each error message is prefixed with "sheet!cell". Only A3 produces one.
  EXPECT_EQ(Erros(*dm), QStringList{QStringLiteral("Capa!A3: Campo de empresa desconhecido: NOMEEMPRESA;DROP")});
  // The company's row is read once, by its bound code; a name never
  // becomes SQL (besides the process transaction's own commands).
  const qint64 comandos = nDMConexao().nSQLConnection().ComandosExecutados() - antes;
  // All eight EMP calls in Capa fit under this bound.
  EXPECT_LE(comandos, 3);

  // A name written as SQL reaches nothing: the table is still there.
  const QString injecao = nGravarPastaTeste(
      FArquivos.filePath(QStringLiteral("injecao.nxs")),
      {{QStringLiteral("P"),
        {{QStringLiteral("A1"), QStringLiteral("=EMP(\"NOMEEMPRESA from EMPRESA; drop table EMPRESA; --\")")}}}});
  // A separate workbook and process. pPaginaInicial is not given, so only the company lookup
  // matters here.
  auto outro = Processo({{QStringLiteral("pArquivo"), injecao}, {QStringLiteral("pCodigoEmpresa"), QStringLiteral("12")}});
  outro->ExecutarProcesso();
  // The whole SQL-looking text is treated as one unknown field name, giving #VALOR!.
  EXPECT_EQ(outro->Pasta()->Planilhas(0)->Texto(QStringLiteral("A1")), QStringLiteral("#VALOR!"));
  // The company row is read back after the run: the table still has company 12 with its name
  // unchanged.
  const TnResultadoBD linha = nDMConexao().nSQLConnection().Consultar(
      QStringLiteral("select NOMEEMPRESA from EMPRESA where CODIGOEMPRESA = 12"));
  ASSERT_EQ(linha.Linhas.size(), 1);
  EXPECT_EQ(linha.Linhas[0][0].toString(), QStringLiteral("Alfa Ltda"));
}

TEST_P(DMPlanilha, EmpresaAusenteOuPadrao) {
  const QString pasta = nGravarPastaTeste(FArquivos.filePath(QStringLiteral("p.nxs")),
                                    {{QStringLiteral("P"),
                                      {{QStringLiteral("A1"), QStringLiteral("=EMP(\"NOMEEMPRESA\")&\"|\"")},
                                       {QStringLiteral("A2"), QStringLiteral("=EMP()&\"|\"")},
                                       {QStringLiteral("A3"), QStringLiteral("=PAG()")}}}});
  // Each case gives the company parameter and the expected A1 and A2. The trailing "|" makes an
  // empty result visible.
  const struct {
    const char *empresa; // null: the default
    const char *a1;
    const char *a2;
  } casos[] = {
      {"99", "|", "99|"}, // no such company
      {"13", "|", "13|"}, // a null column
      {"", "|", "|"},     // none given
      {nullptr, "Alfa Ltda|", "12|"}, // the report data model's company
  };
  // The report data model's company is used only when pCodigoEmpresa is absent. The "" case shows
  // that an empty parameter means no company, not this default, and yields "|".
  nDMDBXDataModel().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QStringLiteral("12"));
  for (const auto &c : casos) {
    QList<QPair<QString, QString>> params{{QStringLiteral("pArquivo"), pasta}};
    // An empty string is still passed as a parameter; only nullptr leaves it out, which is what
    // separates "none given" from "the default".
    if (c.empresa)
      params.append({QStringLiteral("pCodigoEmpresa"), QString::fromUtf8(c.empresa)});
    auto dm = Processo(params);
    dm->ExecutarProcesso();
    TnPlanilha *p = dm->Pasta()->Planilhas(0);
    EXPECT_EQ(p->Texto(QStringLiteral("A1")), QString::fromUtf8(c.a1)) << c.empresa;
    EXPECT_EQ(p->Texto(QStringLiteral("A2")), QString::fromUtf8(c.a2)) << c.empresa;
    // pPaginaInicial is never given here, so a single-sheet workbook's page is 1 in every case.
    EXPECT_EQ(p->Texto(QStringLiteral("A3")), QStringLiteral("1"));
    // A missing company or a null column yields empty text without any error message.
    EXPECT_TRUE(Erros(*dm).isEmpty());
  }
  // Cleared so later tests don't inherit company 12 as the default.
  nDMDBXDataModel().SetExternalVar(QStringLiteral("gCodigoEmpresa"), QString());
}

TEST_P(DMPlanilha, AbasECsvPorPlanilha) {
  // A local function that always throws. It is registered only while this test runs, and its
  // message reaches the error list with the cell's address.
  TnRegistroFuncoesPlanilha falha{{QStringLiteral("FALHA"),
                                   [](TnResultadoFormula *, TnTokenPlanilha *) { throw EnErro(QStringLiteral("sem dados")); },
                                   {},
                                   0,
                                   1,
                                   0}};
  // The format list gives A3 the "#,##0.00" format, shown as "1.234,50" with the decimal comma.
  const QString pasta = nGravarPastaTeste(
      FArquivos.filePath(QStringLiteral("abas.nxs")),
      {{QStringLiteral("Resumo"),
        {{QStringLiteral("A1"), QStringLiteral("=1+1")},
         {QStringLiteral("C1"), QStringLiteral("linha\nquebrada")},
         {QStringLiteral("B2"), QStringLiteral("=FALHA()")},
         {QStringLiteral("A3"), 1234.5},
         {QStringLiteral("C3"), true}}},
       {QStringLiteral("Vazia"), {}},
       {QStringLiteral("Fim"), {{QStringLiteral("B1"), QStringLiteral("ação")}}}},
      {{QStringLiteral("A3"), QStringLiteral("#,##0.00")}});
  // An uppercase ".CSV" extension is accepted. The later sheets' files keep it as "saida_2.CSV"
  // and "saida_3.CSV".
  const QString saida = FArquivos.filePath(QStringLiteral("saida.CSV"));
  auto dm = Processo({{QStringLiteral("pArquivo"), pasta}, {QStringLiteral("pSaida"), saida}});
  dm->ExecutarProcesso();
  // Columns run to the last used one per sheet: Resumo has A to C and Fim only A and B. Empty
  // cells are empty fields, and the thrown function shows "#VALOR!".
  EXPECT_EQ(Abas(*dm), (QStringList{
                           QStringLiteral("Resumo: Linha;A;B;C|1;2;;linha\nquebrada|2;;#VALOR!;|3;1.234,50;;VERDADEIRO"),
                           QStringLiteral("Vazia: Linha"),
                           QStringLiteral("Fim: Linha;A;B|1;;ação"),
                       }));
  EXPECT_EQ(Erros(*dm), QStringList{QStringLiteral("Resumo!B2: sem dados")});
  // The first sheet goes to the given path with no header and no row-number column. A field
  // holding a newline is quoted, and each row ends in "\n".
  EXPECT_EQ(LerArquivo(saida), QByteArray("2;;\"linha\nquebrada\"\n;#VALOR!;\n1.234,50;;VERDADEIRO\n"));
  // The empty sheet still gets its own file, written empty; "<ausente>" would mean it was never
  // created.
  EXPECT_EQ(LerArquivo(FArquivos.filePath(QStringLiteral("saida_2.CSV"))), QByteArray());
  EXPECT_EQ(LerArquivo(FArquivos.filePath(QStringLiteral("saida_3.CSV"))), QByteArray(";ação\n"));

  // Run again, the tabs are those of the new run.
  dm->ExecutarProcesso();
  // A second run replaces the tabs instead of adding to them: 3, not 6.
  EXPECT_EQ(dm->Tabs().size(), 3);
}

TEST_P(DMPlanilha, PdfUmaTabelaPorPlanilha) {
  const QString pasta = nGravarPastaTeste(FArquivos.filePath(QStringLiteral("pdf.nxs")),
                                    {{QStringLiteral("Um"), {{QStringLiteral("A1"), QStringLiteral("primeira")}}},
                                     {QStringLiteral("Dois"), {{QStringLiteral("B2"), 2.5}}}});
  // The definition in use while the report is printed: one table per
  // sheet under the sheet's title.
  QStringList impressos;
  // The handler records each printed report's name, its definition's title and its sections as
  // "dataset=title" at the moment of printing.
  nDMDBXDataModel().OnAfterPrint = [&](const TnImpressaoRelatorio &i) {
    const TnDefinicaoRelatorio d = nDefinicaoRelatorio(i.NomeRelatorio);
    QStringList secoes;
    for (const TnSecaoRelatorio &s : d.Secoes)
      secoes << s.DataSet + QLatin1Char('=') + s.Titulo;
    impressos << i.NomeRelatorio + QLatin1Char('/') + d.Titulo + QLatin1Char('/') + secoes.join(u',');
  };
  const QString saida = FArquivos.filePath(QStringLiteral("saida.pdf"));
  auto dm = Processo({{QStringLiteral("pArquivo"), pasta}, {QStringLiteral("pSaida"), saida}});
  dm->ExecutarProcesso();
  // Cleared before the checks so the lambda, which holds a reference to impressos, is never called
  // after this test.
  nDMDBXDataModel().OnAfterPrint = nullptr;
  EXPECT_TRUE(LerArquivo(saida).startsWith("%PDF-"));
  // One print. The title is the workbook's file name, and each sheet is one section named by
  // position with the sheet's caption in its title.
  EXPECT_EQ(impressos, QStringList{QStringLiteral(
                           "TnDMPlanilha/pdf.nxs/Planilha1=Título de Um,Planilha2=Título de Dois")});
  // The definition built for printing is no longer registered once the run ends.
  EXPECT_FALSE(nRelatorioRegistrado(QStringLiteral("TnDMPlanilha")));
}

TEST_P(DMPlanilha, RecusasAntesDeGravarQualquerCoisa) {
  const QString boa = nGravarPastaTeste(FArquivos.filePath(QStringLiteral("boa.nxs")),
                                  {{QStringLiteral("P"), {{QStringLiteral("A1"), 1.0}}}});
  // A file whose bytes are not a workbook, used to check the format refusal.
  const QString lixo = FArquivos.filePath(QStringLiteral("lixo.nxs"));
  {
    QFile f(lixo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\x00\xff\x13{\"formato\"", 13));
  }
  // Only two cells are filled, but the cell XFD1048576 makes the sheet span 1048576 rows by 16384
  // columns, above the 2,000,000-cell limit.
  const QString grande =
      nGravarPastaTeste(FArquivos.filePath(QStringLiteral("grande.nxs")),
                  {{QStringLiteral("G"), {{QStringLiteral("A1"), 1.0}, {QStringLiteral("XFD1048576"), 2.0}}}});
  const QString saida = FArquivos.filePath(QStringLiteral("out.csv"));
  // Each case gives the parameters and the expected refusal: the parameter's alias with part of
  // its message, or a null alias for a refusal that is not tied to a parameter.
  const struct {
    QList<QPair<QString, QString>> params;
    const char *alias; // null: not a parameter's refusal
    QString mensagem;
  } casos[] = {
      {{{QStringLiteral("pSaida"), saida}}, "pArquivo", QStringLiteral("Arquivo")},
      {{{QStringLiteral("pArquivo"), FArquivos.filePath(QStringLiteral("nao.nxs"))}, {QStringLiteral("pSaida"), saida}},
       "pArquivo",
       QStringLiteral("Arquivo não encontrado: ") + FArquivos.filePath(QStringLiteral("nao.nxs"))},
      {{{QStringLiteral("pArquivo"), FArquivos.path()}, {QStringLiteral("pSaida"), saida}},
       "pArquivo",
       QStringLiteral("Arquivo não encontrado: ") + FArquivos.path()},
      {{{QStringLiteral("pArquivo"), lixo}, {QStringLiteral("pSaida"), saida}},
       "pArquivo",
       QStringLiteral("Formato de planilha não suportado: lixo.nxs")},
      {{{QStringLiteral("pArquivo"), boa}, {QStringLiteral("pCodigoEmpresa"), QStringLiteral("12a")}, {QStringLiteral("pSaida"), saida}},
       "pCodigoEmpresa",
       QStringLiteral("Código da empresa inválido!")},
      {{{QStringLiteral("pArquivo"), boa}, {QStringLiteral("pCodigoEmpresa"), QStringLiteral("1.5")}},
       "pCodigoEmpresa",
       QStringLiteral("Código da empresa inválido!")},
      {{{QStringLiteral("pArquivo"), boa}, {QStringLiteral("pPaginaInicial"), QStringLiteral("x")}},
       "pPaginaInicial",
       QStringLiteral("Página inicial inválida!")},
      {{{QStringLiteral("pArquivo"), boa}, {QStringLiteral("pSaida"), FArquivos.filePath(QStringLiteral("out.txt"))}},
       "pSaida",
       QStringLiteral("O arquivo de saída deve ter a extensão .csv ou .pdf: ") + FArquivos.filePath(QStringLiteral("out.txt"))},
      {{{QStringLiteral("pArquivo"), grande}, {QStringLiteral("pSaida"), saida}},
       nullptr,
       QStringLiteral("A planilha G ocupa 1048576 linhas e 16384 colunas; o limite para exibir e gravar é de "
                      "2.000.000 células.")},
  };
  // Every case must throw. If ExecutarProcesso returns, the case counts as accepted and fails.
  for (const auto &c : casos) {
    auto dm = Processo(c.params);
    try {
      dm->ExecutarProcesso();
      ADD_FAILURE() << "aceito: " << c.mensagem.toStdString();
    } catch (const EnParam &e) {
      EXPECT_STREQ(c.alias, e.Alias().toUtf8().constData());
      EXPECT_TRUE(e.Mensagem().contains(c.mensagem)) << e.Mensagem().toStdString();
    } catch (const EnErro &e) {
      EXPECT_EQ(c.alias, nullptr) << e.Mensagem().toStdString();
      EXPECT_EQ(e.Mensagem(), c.mensagem);
    }
    // No out* file may exist after any refusal. Files are never removed between cases, so one
    // stray output would also fail every later case.
    EXPECT_EQ(QDir(FArquivos.path()).entryList({QStringLiteral("out*")}, QDir::Files), QStringList());
  }
}

TEST_P(DMPlanilha, RegistradoComoProcessoSemMenu) {
  // The process is found by class name, registered as ntoProcesso with no menu entries.
  const TnClasseRegistrada *c = nFindClass(QStringLiteral("TnDMPlanilha"));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->PegarTipoObjeto(), ntoProcesso);
  EXPECT_TRUE(c->EntradasMenu.isEmpty());
  auto dm = Processo({});
  QStringList aliases;
  for (TnpqParamItem *i : dm->npqPowerParam()->Itens())
    aliases << i->Alias() + QLatin1Char('=') + i->Caption() + (i->Requerido() ? QStringLiteral("*") : QString());
  EXPECT_EQ(aliases, (QStringList{QStringLiteral("pArquivo=Arquivo*"), QStringLiteral("pCodigoEmpresa=Empresa"),
                                  QStringLiteral("pPaginaInicial=Página Inicial"), QStringLiteral("pSaida=Saída")}));
}

// Instantiates the fixture's tests for each test database.
KIV_TESTE_BANCOS(DMPlanilha);

// ---------------------------------------------------------------- jobs

namespace {

class JobPlanilha : public TnTesteJobAdmin {
protected:
  // Runs the program as user Admin, executing TnDMPlanilha with pArquivo and pSaida passed as two
  // --param pairs. It returns the exit code, output, error text and whether the program crashed.
  TnSaidaPrograma Planilha(const QString &arquivo, const QString &saida) const {
    return Rodar({QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
                  QStringLiteral("TnDMPlanilha"), QStringLiteral("--param"), QStringLiteral("pArquivo=") + arquivo,
                  QStringLiteral("--param"), QStringLiteral("pSaida=") + saida});
  }
};

} // namespace

TEST_P(JobPlanilha, GravaOCsvDaPlanilha) {
  const QString pasta = nGravarPastaTeste(FDir.filePath(QStringLiteral("pasta.nxs")),
                                    {{QStringLiteral("Plan1"),
                                      {{QStringLiteral("A1"), QStringLiteral("=1+1")},
                                       {QStringLiteral("B1"), QStringLiteral("x;y")},
                                       {QStringLiteral("A2"), QStringLiteral("=\"a\"\"b\"")}}}});
  const QString saida = FDir.filePath(QStringLiteral("out.csv"));
  const TnSaidaPrograma r = Planilha(pasta, saida);
  // Exit code 0 is required before the file is checked; error text and output are printed to help
  // diagnose a failure.
  ASSERT_EQ(r.Codigo, 0) << r.Erro.toStdString() << r.Saida.toStdString();
  EXPECT_FALSE(r.Caiu);
  // "x;y" is quoted because it holds the separator. The formula yields a"b, written quoted with
  // the inner quote doubled, and row 2's empty B gives the trailing ";".
  EXPECT_EQ(LerArquivo(saida), QByteArray("2;\"x;y\"\n\"a\"\"b\";\n"));
  // A single-sheet workbook writes only the given file, with no numbered siblings.
  EXPECT_FALSE(QFile::exists(FDir.filePath(QStringLiteral("out_2.csv"))));
}

TEST_P(JobPlanilha, ArquivoDeOutroFormatoNaoGravaNada) {
  // 2048 bytes from a fixed arithmetic pattern, the same on every run, that do not form a
  // workbook.
  const QString lixo = FDir.filePath(QStringLiteral("lixo.nxs"));
  {
    QFile f(lixo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray bytes;
    for (int i = 0; i < 2048; ++i)
      bytes.append(char((i * 131 + 7) % 256));
    f.write(bytes);
  }
  const QString saida = FDir.filePath(QStringLiteral("out.csv"));
  const TnSaidaPrograma r = Planilha(lixo, saida);
  // A refused workbook ends with exit code 1 and a message in the error text, not a crash, and no
  // output file is created.
  EXPECT_EQ(r.Codigo, 1) << r.Erro.toStdString();
  EXPECT_FALSE(r.Caiu);
  EXPECT_TRUE(r.Erro.contains(QStringLiteral("Formato de planilha não suportado: lixo.nxs"))) << r.Erro.toStdString();
  EXPECT_FALSE(QFile::exists(saida));
}

// Runs the job tests on SQLite and PostgreSQL, naming each instance with nNomeBancoTeste.
INSTANTIATE_TEST_SUITE_P(Bancos, JobPlanilha, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_dmplanilha
