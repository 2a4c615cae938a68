// The family's two cost reports on the April fixture (nTesteCustoAbril.h),
// on SQLite and PostgreSQL, held without a form and heard by a test
// handler: the lines of each company, the complexity options, the three
// apportionment rules, the values only passed on to the analysis (which
// change no line), the company selection (which never changes an
// amount) and a refused one, a month without data, a company code that
// does not fit the lines, and the run through ShowReport (preview and PDF).
#include "nDMRelatorio_U.h"
#include "nExcecoes_U.h"
#include "nFraListaMensagem_U.h"
#include "nRelatorio_U.h"
#include "nTesteCustoAbril.h"
#include "nTesteEscritorio.h"
#include "nTestePrevia.h"
#include "npqPowerParam_U.h"
#include "nTesteImpressao.h"
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

// This file's names, apart from those of the other test files built with it.
namespace test_relatorios_custo {

namespace {

// The two report names passed to nAbrirRelatorio, ShowReport and nMontarRelatorio; the tests below
// compare against TEMPO to choose between the Tempo and Tabela parameter sets.
const QString TABELA = QStringLiteral("nKivRRTabelaCustos");
const QString TEMPO = QStringLiteral("nKivRRAnaliseCustoTempo");

// A heard part as "kind|name=text|...", each text read back by its name.
QString Ouvir(TnDMRelatorio *r, int tipo) {
  // Only the report's last part is read, so this describes the part just heard; it is called only
  // from the print handlers, once for each part, before another part is added.
  const TnParteRelatorio &p = r->Partes().last();
  QStringList l{QString::number(tipo)};
  for (const auto &[nome, texto] : p.Parametros) {
    // Each recorded text is checked against the report's own ValorParametro lookup, so a
    // disagreement fails here rather than hiding in the joined string.
    EXPECT_EQ(r->ValorParametro(nome), texto);
    l << nome + QLatin1Char('=') + texto;
  }
  // Objects follow parameters, so the order of the name=text pairs in the expected strings depends
  // on the order they are held in the part.
  for (const auto &[nome, texto] : p.Objetos) {
    EXPECT_EQ(r->CaptionObjeto(nome), texto);
    l << nome + QLatin1Char('=') + texto;
  }
  return l.join(QLatin1Char('|'));
}

// The lines the processes read, for one company.
QStringList LinhasTabela(const QString &empresa, const QString &tempo, const QString &paginas, const QStringList &dptos,
                         const QString &fixo, const QString &total) {
  const QString titulo = QStringLiteral("título=Custos por Apontamentos - Período: 04/2025");
  // Each company gives a kind 8 header, two kind 17 lines under the period title (time of use and
  // page count), one kind 22 line per department and two kind 23 totals; with one department that
  // is 6 strings.
  QStringList l{QStringLiteral("8|fixovariavel=Empresa: ") + empresa,
                QStringLiteral("17|") + titulo + QStringLiteral("|D91=Tempo de Uso|D92=") + tempo,
                QStringLiteral("17|") + titulo + QStringLiteral("|D91=Impressão Relatório - Quantidade Páginas|D92=") +
                    paginas};
  // Each department text carries its own "|CustoDpto=..." suffix, as in
  // "Contábil|CustoDpto=500,00".
  for (const QString &d : dptos)
    l << QStringLiteral("22|Departamento=") + d;
  l << QStringLiteral("23|Departamento=Total Custos Fixos da Empresa|CustoDpto=") + fixo
    << QStringLiteral("23|Departamento=Total Custos Fixos/Variáveis|CustoDpto=") + total;
  return l;
}
// The time in seconds ("hh:mm:ss"), as TOTALCUSTO keeps them.
QStringList LinhasTempo(const QString &empresa, const QString &horas, const QString &custo, const QString &margem) {
  // Two parts per company: the kind 8 header and one kind 16 totals line with hours, cost and
  // margin in that order.
  return {QStringLiteral("8|RD01=") + empresa, QStringLiteral("16|RD83=Total: |RD84=") + horas +
                                                   QStringLiteral("|RD81=") + custo + QStringLiteral("|RD82=") +
                                                   margem};
}

class RelatoriosCusto : public TnTesteEscritorio {
protected:
  RelatoriosCusto() : TnTesteEscritorio(1) {}
  void SetUp() override {
    TnTesteEscritorio::SetUp();
    // The April commands run only when the base set-up went through; otherwise the test is already
    // skipped or failed.
    if (IsSkipped() || HasFatalFailure())
      return;
    // Every fixture command runs with its bound values before each test, so every test starts from
    // the same April data.
    for (const auto &[sql, valores] : nComandosCustoAbril())
      Con().Executar(sql, valores);
  }

  // One run of the report held by the test, without a form: the parts
  // heard and its message lines.
  struct TnRodada {
    QStringList Partes;
    QStringList Mensagens;
  };
  static TnRodada Rodar(const QString &nome, const TnParametrosRelatorio &pares) {
    TnRodada r;
    std::unique_ptr<TnRelatorioAberto> aberto = nAbrirRelatorio(nome, pares, nullptr, false);
    // dono is the handler's owner and lives until Executar has returned, as does r, which the
    // handler captures by reference.
    QObject dono;
    aberto->Relatorio()->SetOnImprimir(&dono, [&r](TnDMRelatorio *rel, int tipo) { r.Partes << Ouvir(rel, tipo); });
    aberto->Executar();
    // Messages are read after the run, once it has written its summary line, such as "Empresas: 2
    // - Custo fixo: 1.000,00".
    r.Mensagens = aberto->Relatorio()->Mensagens()->Textos();
    return r;
  }
  static TnParametrosRelatorio Tabela(const char *complexidade, const char *empresas = "",
                                      const char *compet = "04/2025") {
    // Only the complexity option, the company selection and the month (MM/yyyy) vary. An empty
    // selection prints every company of the month, as the tests show.
    return {{QStringLiteral("REPORTFOR"), QStringLiteral("1")},
            {QStringLiteral("PTIPO"), QStringLiteral("1")},
            {QStringLiteral("PQUEBRATOTDPTO"), QStringLiteral("1")},
            {QStringLiteral("PQUEBRA"), QStringLiteral("1")},
            {QStringLiteral("PDEMONSTRAR"), QStringLiteral("1")},
            {QStringLiteral("PQUEBRARLINHATITULO"), QStringLiteral("0")},
            {QStringLiteral("PCODIGOEMPRESA"), QString::fromLatin1(empresas)},
            {QStringLiteral("PDIGITIMPORT"), QString()},
            {QStringLiteral("PCOMPLEXIDADE"), QString::fromLatin1(complexidade)},
            {QStringLiteral("PORDENAR"), QStringLiteral("1")},
            {QStringLiteral("PCOMPET"), QString::fromLatin1(compet)}};
  }
  static TnParametrosRelatorio Tempo(const char *rateio, const char *empresas = "", const char *compet = "04/2025") {
    // Unlike Tabela, this takes the apportionment rule ("1" to "3") in PRATEIOHORAS and has no
    // PQUEBRA, PDEMONSTRAR, PDIGITIMPORT or PCOMPLEXIDADE.
    return {{QStringLiteral("REPORTFOR"), QStringLiteral("1")},
            {QStringLiteral("PTIPO"), QStringLiteral("2")},
            {QStringLiteral("PQUEBRATOTDPTO"), QStringLiteral("1")},
            {QStringLiteral("PQUEBRARLINHATITULO"), QStringLiteral("0")},
            {QStringLiteral("PCODIGOEMPRESA"), QString::fromLatin1(empresas)},
            {QStringLiteral("PRATEIOHORAS"), QString::fromLatin1(rateio)},
            {QStringLiteral("PORDENAR"), QStringLiteral("1")},
            {QStringLiteral("PCOMPET"), QString::fromLatin1(compet)}};
  }
  // The values the reports only pass on to the analysis, changed: the
  // parts stay the same.
  static TnParametrosRelatorio Repassados(TnParametrosRelatorio pares) {
    // Each value differs from the one Tabela and Tempo give, so a report that printed from one of
    // these keys would break the equality checks.
    const QMap<QString, QString> outros{{QStringLiteral("REPORTFOR"), QStringLiteral("2")},
                                        {QStringLiteral("PTIPO"), QStringLiteral("2")},
                                        {QStringLiteral("PQUEBRATOTDPTO"), QStringLiteral("2")},
                                        {QStringLiteral("PQUEBRARLINHATITULO"), QStringLiteral("1")},
                                        {QStringLiteral("PORDENAR"), QStringLiteral("3")}};
    for (auto &[nome, valor] : pares)
      valor = outros.value(nome, valor);
    return pares;
  }
};

} // namespace

TEST_P(RelatoriosCusto, TabelaPorApontamentosEComplexidade) {
  // Option "1" gives the plain amounts: ALFA has fixed 300,00 and total 500,00, and BETA has
  // 700,00 for both. The two fixed amounts make the 1.000,00 in the message.
  const TnRodada simples = Rodar(TABELA, Tabela("1"));
  EXPECT_EQ(simples.Partes, LinhasTabela(QStringLiteral("0003 - ALFA"), QStringLiteral("10:00:00"), QStringLiteral("37"),
                                         {QStringLiteral("Contábil|CustoDpto=500,00")}, QStringLiteral("300,00"),
                                         QStringLiteral("500,00")) +
                                LinhasTabela(QStringLiteral("0004 - BETA"), QStringLiteral("05:00:00"),
                                             QStringLiteral("0"), {QStringLiteral("Contábil|CustoDpto=700,00")},
                                             QStringLiteral("700,00"), QStringLiteral("700,00")));
  EXPECT_EQ(simples.Mensagens, QStringList{QStringLiteral("Empresas: 2 - Custo fixo: 1.000,00")});
  // The report must not read the changed pass-on values: the same parts come out.
  EXPECT_EQ(Rodar(TABELA, Repassados(Tabela("1"))).Partes, simples.Partes);

  // "Acrescer": company 3 times 1,50; "Fechar": then scaled back to the
  // plain totals (fixed 450 and 700 to 1.000; variable 300 to 200).
  const struct {
    // Each case gives ALFA's department, fixed and total amounts, then BETA's single amount, which
    // appears as its department, fixed and total.
    const char *Opcao, *Dpto3, *Fixo3, *Total3, *Dpto4;
  } casos[] = {{"3", "750,00", "450,00", "750,00", "700,00"}, {"2", "591,30", "391,30", "591,30", "608,70"}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Opcao);
    const TnRodada r = Rodar(TABELA, Tabela(c.Opcao));
    EXPECT_EQ(r.Partes, LinhasTabela(QStringLiteral("0003 - ALFA"), QStringLiteral("10:00:00"), QStringLiteral("37"),
                                     {QStringLiteral("Contábil|CustoDpto=") + QString::fromLatin1(c.Dpto3)},
                                     QString::fromLatin1(c.Fixo3), QString::fromLatin1(c.Total3)) +
                            LinhasTabela(QStringLiteral("0004 - BETA"), QStringLiteral("05:00:00"), QStringLiteral("0"),
                                         {QStringLiteral("Contábil|CustoDpto=") + QString::fromLatin1(c.Dpto4)},
                                         QString::fromLatin1(c.Dpto4), QString::fromLatin1(c.Dpto4)));
  }
}

TEST_P(RelatoriosCusto, TempoPelasTresRegrasDeRateio) {
  // Rule "1" prices both companies at 50,00 per hour: 10 h gives 500,00 and 5 h gives 250,00.
  // ALFA's margin is 10% above its cost, and BETA's equals its cost.
  const TnRodada r1 = Rodar(TEMPO, Tempo("1"));
  EXPECT_EQ(r1.Partes, LinhasTempo(QStringLiteral("0003 - ALFA"), QStringLiteral("10:00:00"), QStringLiteral("500,00"),
                                   QStringLiteral("550,00")) +
                           LinhasTempo(QStringLiteral("0004 - BETA"), QStringLiteral("05:00:00"), QStringLiteral("250,00"),
                                       QStringLiteral("250,00")));
  EXPECT_EQ(r1.Mensagens, QStringList{QStringLiteral("Empresas: 2 - Custo fixo: 1.000,00")});
  EXPECT_EQ(Rodar(TEMPO, Repassados(Tempo("1"))).Partes, r1.Partes);
  const struct {
    const char *Regra, *Custo3, *Margem3, *Custo4;
  } casos[] = {{"2", "666,67", "733,34", "333,33"}, {"3", "1.000,00", "1.100,00", "0,00"}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Regra);
    EXPECT_EQ(Rodar(TEMPO, Tempo(c.Regra)).Partes,
              LinhasTempo(QStringLiteral("0003 - ALFA"), QStringLiteral("10:00:00"), QString::fromLatin1(c.Custo3),
                          QString::fromLatin1(c.Margem3)) +
                  LinhasTempo(QStringLiteral("0004 - BETA"), QStringLiteral("05:00:00"), QString::fromLatin1(c.Custo4),
                              QString::fromLatin1(c.Custo4)));
  }
}

TEST_P(RelatoriosCusto, SelecaoDeEmpresasSoEstreitaOQueSeImprime) {
  // Selecting company 4 prints only BETA, with the same 250,00 as the unfiltered run. The message
  // counts 1 company but keeps the month's full 1.000,00 fixed cost.
  const TnRodada tempo = Rodar(TEMPO, Tempo("1", "4"));
  EXPECT_EQ(tempo.Partes, LinhasTempo(QStringLiteral("0004 - BETA"), QStringLiteral("05:00:00"), QStringLiteral("250,00"),
                                      QStringLiteral("250,00")));
  EXPECT_EQ(tempo.Mensagens, QStringList{QStringLiteral("Empresas: 1 - Custo fixo: 1.000,00")});
  // "Fechar" scales over all the month's companies, chosen or not.
  EXPECT_EQ(Rodar(TABELA, Tabela("2", "4..9")).Partes,
            LinhasTabela(QStringLiteral("0004 - BETA"), QStringLiteral("05:00:00"), QStringLiteral("0"),
                         {QStringLiteral("Contábil|CustoDpto=608,70")}, QStringLiteral("608,70"),
                         QStringLiteral("608,70")));

  // Anything but codes and ranges: refused before anything is read or
  // printed.
  for (const QString &nome : {TEMPO, TABELA}) {
    SCOPED_TRACE(nome.toStdString());
    // Trailing text after a code, a non-digit after a code, and a range whose start is above its
    // end.
    for (const char *texto : {"4) or (1=1", "3;x", "9..4"}) {
      SCOPED_TRACE(texto);
      std::unique_ptr<TnRelatorioAberto> aberto =
          nAbrirRelatorio(nome, nome == TEMPO ? Tempo("1", texto) : Tabela("1", texto), nullptr, false);
      QObject dono;
      int ouvidas = 0;
      aberto->Relatorio()->SetOnImprimir(&dono, [&](TnDMRelatorio *, int) { ++ouvidas; });
      try {
        // Executar must throw. Reaching ADD_FAILURE means the text was accepted, and any exception
        // other than EnParam escapes and fails the test.
        aberto->Executar();
        ADD_FAILURE() << "aceito";
      } catch (const EnParam &e) {
        // The alias is upper-cased before comparing, so the check holds whatever case the alias is
        // kept in.
        EXPECT_EQ(e.Alias().toUpper(), QStringLiteral("PCODIGOEMPRESA"));
      }
      // No part heard and no message written: the refusal comes before the summary line.
      EXPECT_EQ(ouvidas, 0);
      EXPECT_TRUE(aberto->Relatorio()->Mensagens()->Textos().isEmpty());
    }
  }
}

TEST_P(RelatoriosCusto, MesSemDadosECodigoGrande) {
  // June has neither time of use nor costs.
  const TnRodada tempo = Rodar(TEMPO, Tempo("1", "", "06/2025"));
  // The parts are joined into the failure output so that anything printed for June shows up.
  EXPECT_TRUE(tempo.Partes.isEmpty()) << tempo.Partes.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(tempo.Mensagens, QStringList{QStringLiteral("Empresas: 0 - Custo fixo: 0,00")});
  const TnRodada tabela = Rodar(TABELA, Tabela("1", "", "06/2025"));
  EXPECT_TRUE(tabela.Partes.isEmpty());
  EXPECT_EQ(tabela.Mensagens, QStringList{QStringLiteral("Empresas: 0 - Custo fixo: 0,00")});

  // A company whose code does not fit four digits: named, not printed; it
  // still counts in the divisors.
  Con().Executar(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (12345, 'GRANDE')"));
  // 18000 seconds is 5 hours. With rule "2" the divisor becomes 10 + 5 + 5 = 20 hours, so ALFA
  // gets 1.000 × 10/20 = 500,00 and BETA 250,00.
  Con().Executar(QStringLiteral("insert into TEMPOUSO (DATAUSO, CODIGOUSUARIO, CODIGOEMPRESA, CODIGOATIVIDADE, "
                                "ORIGEMDADO, TEMPOUSO) values (:d, 1, 12345, 1, 1, 18000)"),
                 QVariantList{QDate(2025, 4, 2)});
  const TnRodada grande = Rodar(TEMPO, Tempo("2"));
  EXPECT_EQ(grande.Partes, LinhasTempo(QStringLiteral("0003 - ALFA"), QStringLiteral("10:00:00"), QStringLiteral("500,00"),
                                       QStringLiteral("550,00")) +
                               LinhasTempo(QStringLiteral("0004 - BETA"), QStringLiteral("05:00:00"),
                                           QStringLiteral("250,00"), QStringLiteral("250,00")));
  // The warning comes before the summary, and the count stays at 2, the printed companies.
  EXPECT_EQ(
      grande.Mensagens,
      (QStringList{QStringLiteral("Empresa 12345: o código não cabe nos quatro dígitos das linhas; não impressa."),
                   QStringLiteral("Empresas: 2 - Custo fixo: 1.000,00")}));
}

// Through ShowReport: the preview (closed without printing), the PDF, and
// the laid-out page with the title, the month and the parts; the handler
// hears the same parts as a caller that holds the report.
TEST_P(RelatoriosCusto, ShowReportComPreviaEPdf) {
  // Holds the PDFs written below and removes them when the test ends.
  QTemporaryDir dir;
  const struct {
    QString Nome, Titulo;
    TnParametrosRelatorio Pares;
    QString Linha;
  } casos[] = {{TABELA, QStringLiteral("Custos por Apontamentos"), Tabela("1"), QStringLiteral("\nContábil\t500,00\n")},
               {TEMPO, QStringLiteral("Análise de Custo por Tempo"), Tempo("1"),
                QStringLiteral("\nTotal:\t10:00:00\t500,00\t550,00\n")}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Nome.toStdString());
    const QStringList segurado = Rodar(c.Nome, c.Pares).Partes;
    // Without a reference part, the handler comparisons below would pass on two empty lists.
    ASSERT_FALSE(segurado.isEmpty());
    QStringList ouvidas;
    QObject dono;
    TnOpcoesRelatorio o;
    o.DonoImpressao = &dono;
    o.OnImprimir = [&](TnDMRelatorio *r, int tipo) { ouvidas << Ouvir(r, tipo); };
    {
      // Lives only around the preview run, so the PDF call below runs without it.
      TnFecharPrevia previa;
      EXPECT_EQ(ShowReport(c.Nome, o, c.Pares), 1);
      EXPECT_EQ(previa.Titulo(), c.Titulo);
    }
    EXPECT_EQ(ouvidas, segurado);

    // Cleared so the PDF run is compared on its own parts, not appended to the preview's.
    ouvidas.clear();
    o.ArquivoPdf = dir.filePath(c.Nome + QStringLiteral(".pdf"));
    EXPECT_EQ(ShowReport(c.Nome, o, c.Pares), 1);
    EXPECT_EQ(ouvidas, segurado);
    QFile pdf(o.ArquivoPdf);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The first five bytes must be the PDF signature.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    // Built from the same options. Its page text uses tabs between cells and newlines between
    // lines, as c.Linha expects.
    std::unique_ptr<TnRelatorio> montado = nMontarRelatorio(c.Nome, o, c.Pares);
    ASSERT_TRUE(montado);
    const QString texto = montado->Pagina(0).Texto();
    EXPECT_TRUE(texto.startsWith(c.Titulo + QLatin1Char('\n'))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Competência: 04/2025"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(c.Linha)) << texto.toStdString();
    // Parameter names must not leak into the printed page.
    EXPECT_FALSE(texto.contains(QStringLiteral("REPORTFOR"))) << texto.toStdString();
  }
}

KIV_TESTE_BANCOS(RelatoriosCusto);

} // namespace test_relatorios_custo
