// The two cost computations in the real program, with the family's cost
// reports and their April fixture (nTesteCustoAbril.h), on SQLite and
// PostgreSQL: each opens its process form from the menu; each runs from its
// form and as a job (nKiv --executar) and writes the rows the reports give;
// a company text that is not codes and ranges is refused, the tables
// unchanged.
#include "nTesteCustoAbril.h"
#include "nTestePeloMenu.h"

#include <QDate>

// This file's names, apart from those of the other test files built with it.
namespace test_apurar_custo_pelo_menu {

namespace {

const QString SQL_TEMPO =
    QStringLiteral("select CODIGOEMPRESA, DATAUSO, TEMPOUSO, CUSTOFIXO, CUSTOFIXOMARGEM from TOTALCUSTO order by 1, 2");
const QString SQL_MODULO = QStringLiteral("select CODIGOEMPRESA, DATAUSO, TEMPOUSO, CUSTOTOTAL, CUSTOFIXO, "
                                          "QTDEIMPRESSAO from TOTALCUSTOAPONT order by 1, 2");

class ApurarCustoPeloMenu : public TnTestePeloMenu {
protected:
  void SetUp() override {
    TnTestePeloMenu::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    for (const auto &[sql, valores] : nComandosCustoAbril())
      Escrever(sql, valores);
  }
  TnSaidaPrograma Job(const char *classe, std::initializer_list<const char *> pares) const {
    return nRodarPrograma(Com(QStringList{QStringLiteral("--usuario"), QStringLiteral("Admin"),
                                          QStringLiteral("--executar"), QString::fromLatin1(classe)} +
                              nParamsJob(pares)),
                          {{"KIV_SENHA", SENHA}});
  }
};

TEST_P(ApurarCustoPeloMenu, FormulariosAbrem) {
  for (const char *classe : {"TnKivDPApurarCusto", "TnKivDPApurarCustoModulo"}) {
    SCOPED_TRACE(classe);
    const QStringList linhas = Abrir(classe);
    const QString esperado = QStringLiteral("abriu\t") + QString::fromLatin1(classe) + QLatin1Char(' ');
    bool abriu = false;
    for (const QString &l : linhas)
      abriu = abriu || l.startsWith(esperado);
    EXPECT_TRUE(abriu) << linhas.join(QLatin1Char('\n')).toStdString();
  }
}

// Run from the form: "Pelo Total de Empresas" and "Fechar Total Custo".
TEST_P(ApurarCustoPeloMenu, RodaPeloFormularioComOsRelatoriosDaFamilia) {
  const QStringList tempo =
      Abrir("TnKivDPApurarCusto", false, "pDataInicial=04/2025\npDataFinal=04/2025\npRateioHoras=2");
  EXPECT_TRUE(tempo.contains(QStringLiteral("executou\t1"))) << tempo.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Ler(SQL_TEMPO), (QStringList{QStringLiteral("3/01/04/2025/36000/666.67/733.34"),
                                         QStringLiteral("4/01/04/2025/18000/333.33/333.33")}));
  const QStringList modulo =
      Abrir("TnKivDPApurarCustoModulo", false, "pDataInicial=04/2025\npDataFinal=04/2025\npComplexidade=2");
  EXPECT_TRUE(modulo.contains(QStringLiteral("executou\t1"))) << modulo.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Ler(SQL_MODULO), (QStringList{QStringLiteral("3/01/04/2025/36000/591.30/391.30/37"),
                                          QStringLiteral("4/01/04/2025/18000/608.70/608.70/0")}));
}

// As jobs, over three months (March and May have only time of use); then a
// company text that is not codes and ranges: refused, nothing changed.
TEST_P(ApurarCustoPeloMenu, RodaComoJob) {
  const TnSaidaPrograma tempo =
      Job("TnKivDPApurarCusto", {"pDataInicial=03/2025", "pDataFinal=05/2025", "pRateioHoras=1"});
  ASSERT_EQ(tempo.Codigo, 0) << nMostrarPrograma(tempo);
  const QStringList linhasTempo{
      QStringLiteral("3/01/03/2025/99000/0.00/0.00"), QStringLiteral("3/01/04/2025/36000/500.00/550.00"),
      QStringLiteral("4/01/04/2025/18000/250.00/250.00"), QStringLiteral("4/01/05/2025/99000/0.00/0.00")};
  EXPECT_EQ(Ler(SQL_TEMPO), linhasTempo);
  const TnSaidaPrograma modulo = Job("TnKivDPApurarCustoModulo", {"pDataInicial=04/2025", "pDataFinal=04/2025",
                                                                  "pCodigoEmpresa=3", "pComplexidade=3"});
  ASSERT_EQ(modulo.Codigo, 0) << nMostrarPrograma(modulo);
  const QStringList linhasModulo{QStringLiteral("3/01/04/2025/36000/750.00/450.00/37")};
  EXPECT_EQ(Ler(SQL_MODULO), linhasModulo);

  for (const TnSaidaPrograma &recusa :
       {Job("TnKivDPApurarCusto",
            {"pDataInicial=03/2025", "pDataFinal=05/2025", "pCodigoEmpresa=3) or (1=1", "pRateioHoras=1"}),
        Job("TnKivDPApurarCustoModulo", {"pDataInicial=03/2025", "pDataFinal=05/2025", "pCodigoEmpresa=3) or (1=1"})}) {
    EXPECT_NE(recusa.Codigo, 0) << nMostrarPrograma(recusa);
    EXPECT_TRUE(recusa.Erro.contains(QStringLiteral("3) or (1=1"))) << nMostrarPrograma(recusa);
    EXPECT_EQ(Ler(SQL_TEMPO), linhasTempo);
    EXPECT_EQ(Ler(SQL_MODULO), linhasModulo);
  }
}

// March 2025 has a fixed cost of 13.500,00 and no module appointments: no
// company gets any of it. The run says so, a warning on the form and an
// error as a job (exit 1); the rows are stored as the report gives them
// (none for March, whose report has no company line).
TEST_P(ApurarCustoPeloMenu, MesSemApontamentosDizOCustoFixoNaoDistribuido) {
  Escrever(QStringLiteral("insert into CUSTOESCRITFIXO (COMPETCUSTO, CODIGOCUSTOESCRIT, SEQCUSTO, VALORCUSTO) "
                          "values (:c, 10, 2, :v)"),
           {QDate(2025, 3, 1), QStringLiteral("13500")});
  const QString aviso =
      QStringLiteral("Nenhum apontamento de módulos em 03/2025: custo fixo de 13.500,00 não distribuído");
  const QStringList form = Abrir("TnKivDPApurarCustoModulo", false, "pDataInicial=03/2025\npDataFinal=04/2025");
  const std::string todas = form.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(form.contains(QStringLiteral("executou\t1"))) << todas;
  EXPECT_EQ(form.filter(aviso).size(), 1) << todas;
  EXPECT_TRUE(form.filter(QStringLiteral("04/2025: custo fixo")).isEmpty()) << todas;
  // March gave no company a line (nothing to store); April is stored.
  const QStringList linhas = Ler(SQL_MODULO);
  EXPECT_TRUE(linhas.filter(QStringLiteral("/01/03/2025/")).isEmpty()) << linhas.join(u' ').toStdString();
  EXPECT_EQ(linhas.filter(QStringLiteral("/01/04/2025/")).size(), 2) << linhas.join(u' ').toStdString();

  const TnSaidaPrograma job = Job("TnKivDPApurarCustoModulo", {"pDataInicial=03/2025", "pDataFinal=03/2025"});
  EXPECT_EQ(job.Codigo, 1) << nMostrarPrograma(job);
  EXPECT_TRUE((job.Saida + job.Erro).contains(aviso)) << nMostrarPrograma(job);
  EXPECT_EQ(Ler(SQL_MODULO), linhas);
}

} // namespace

KIV_TESTE_BANCOS(ApurarCustoPeloMenu);

} // namespace test_apurar_custo_pelo_menu
