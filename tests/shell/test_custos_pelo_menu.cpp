// The office cost plan, its allocation to departments, the variable and
// fixed costs and their consultations, and the time-count configuration,
// opened from the real program's menu: the program binary started on the
// offscreen platform with the window driver of the tests loaded, which
// triggers each class's menu action and tells which form opened. The copy of
// a month's fixed costs run from its menu form and as a job of the program.
// On SQLite and PostgreSQL.
#include "nConexaoBD_U.h"
#include "nTestePeloMenu.h"

#include <QDate>
#include <algorithm>

// This file's names, apart from those of the other test files built with it.
namespace test_custos_pelo_menu {

namespace {

class CustosPeloMenu : public TnTestePeloMenu {
protected:
  // The plan (10 analytic, department 2, value 8; 11 analytic, value 250)
  // and four fixed costs in March 2025.
  void SemearCustosFixos() const {
    TnConexaoBD con(FConfig, QStringLiteral("kivTesteCustos"));
    const QString custo = QStringLiteral("insert into CUSTOESCRIT (CODIGOCUSTOESCRIT, TIPOCUSTOESCRIT, "
                                         "CLASSIFCUSTOESCRIT, DESCRCUSTOESCRIT, CODIGODPTOESCRIT, VALORCUSTO) "
                                         "values (:c, 2, :cl, :d, :dp, :v)");
    con.Executar(custo, {10, QStringLiteral("1.01"), QStringLiteral("Salários"), 2, 8});
    con.Executar(custo, {11, QStringLiteral("1.02"), QStringLiteral("Aluguel"), QVariant(), 250});
    const QString fixo = QStringLiteral("insert into CUSTOESCRITFIXO (COMPETCUSTO, CODIGOCUSTOESCRIT, SEQCUSTO, "
                                        "CODIGODPTOESCRIT, VALORCUSTO) values (:c, :cu, :s, :d, :v)");
    con.Executar(fixo, {QDate(2025, 3, 1), 10, 1, 2, 100});
    con.Executar(fixo, {QDate(2025, 3, 1), 10, 2, QVariant(), 20});
    con.Executar(fixo, {QDate(2025, 3, 1), 11, 1, 3, 250});
    con.Executar(fixo, {QDate(2025, 3, 1), 11, 2, QVariant(), -12});
  }

  // The fixed costs of April 2025 as "cost/seq/dpto/value", and the count of
  // rows dated on its first day.
  QStringList Abril() const {
    return Ler(QStringLiteral("select CODIGOCUSTOESCRIT, SEQCUSTO, CODIGODPTOESCRIT, CAST(VALORCUSTO AS INTEGER) "
                              "from CUSTOESCRITFIXO where COMPETCUSTO between :a and :b order by CODIGOCUSTOESCRIT, "
                              "SEQCUSTO"),
               {QDate(2025, 4, 1), QDate(2025, 4, 30)});
  }
  int NoPrimeiroDeAbril() const {
    return Ler(QStringLiteral("select count(*) from CUSTOESCRITFIXO where COMPETCUSTO = :a"), {QDate(2025, 4, 1)})
        .value(0)
        .toInt();
  }

  // The copy of March into April as a job of the program.
  TnSaidaPrograma DuplicarPorJob() const {
    return nRodarPrograma(Com({QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
                               QStringLiteral("TnKivDPGerarCustosFixos"), QStringLiteral("--param"),
                               QStringLiteral("CompetOrig=03/2025"), QStringLiteral("--param"),
                               QStringLiteral("CompetDest=04/2025")}),
                          {{"KIV_SENHA", SENHA}});
  }
};

const QStringList GCopiaDeMarco{QStringLiteral("10/1/2/100"), QStringLiteral("10/2/-/20"),
                                QStringLiteral("11/1/3/250"), QStringLiteral("11/2/-/-12")};

TEST_P(CustosPeloMenu, CadastrosEConsultasAbrem) {
  const struct {
    const char *Classe;
    const char *Form;
  } casos[] = {{"TnKivDMCustoEscrit", "TnFrmVisDataSet"},
               {"TnKivDMCustoEscritDepart", "TnFrmVisDataSet"},
               {"TnKivDCCustoEscrit", "TnKivFCCustoEscrit"},
               {"TnKivDCCustoEscritDepart", ""},
               {"TnKivDMCFGContagemTempo", "TnFrmVisDataSet"},
               {"TnKivDMCustoEscritApont", "TnFrmVisDataSet"},
               {"TnKivDMCustoEscritFixo", "TnFrmVisDataSet"},
               {"TnKivDCCustoEscritApont", ""},
               {"TnKivDCCustoEscritFixo", ""},
               {"TnKivDPAtividadeDptoRotina", "TnFrmPowerParam"}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Classe);
    const QStringList linhas = Abrir(caso.Classe);
    ASSERT_FALSE(linhas.isEmpty());
    const QString esperado = QStringLiteral("abriu\t") + QString::fromLatin1(caso.Classe) + QLatin1Char(' ');
    bool abriu = false;
    for (const QString &l : linhas)
      if (l.startsWith(esperado)) {
        abriu = true;
        if (*caso.Form)
          EXPECT_EQ(l.mid(esperado.size()), QString::fromLatin1(caso.Form));
      }
    EXPECT_TRUE(abriu) << linhas.join(QLatin1Char('\n')).toStdString();
  }
}

TEST_P(CustosPeloMenu, DuplicarCustosFixosPeloMenuEPorJob) {
  SemearCustosFixos();
  const QStringList linhas = Abrir("TnKivDPGerarCustosFixos", false, "CompetOrig=03/2025\nCompetDest=04/2025");
  const QString todas = linhas.join(QLatin1Char('\n'));
  EXPECT_TRUE(linhas.contains(QStringLiteral("executou\t1"))) << todas.toStdString();
  EXPECT_TRUE(linhas.contains(QStringLiteral("lista\tQuantidade de custos fixos gerados: 4"))) << todas.toStdString();
  EXPECT_EQ(Abril(), GCopiaDeMarco);
  EXPECT_EQ(NoPrimeiroDeAbril(), 4);

  // As a job, April now filled: the question's default "Não" ends it with
  // nothing deleted or copied.
  Escrever(QStringLiteral("update CUSTOESCRITFIXO set VALORCUSTO = 1 where COMPETCUSTO = :a"), {QDate(2025, 4, 1)});
  const QStringList mudado = Abril();
  TnSaidaPrograma nao = DuplicarPorJob();
  EXPECT_EQ(nao.Codigo, 1) << nMostrarPrograma(nao);
  EXPECT_TRUE(nao.Erro.contains(QStringLiteral("nada foi gravado"))) << nMostrarPrograma(nao);
  EXPECT_EQ(Abril(), mudado);

  // April empty again: the job copies March and prints its lines.
  Escrever(QStringLiteral("delete from CUSTOESCRITFIXO where COMPETCUSTO = :a"), {QDate(2025, 4, 1)});
  TnSaidaPrograma job = DuplicarPorJob();
  ASSERT_EQ(job.Codigo, 0) << nMostrarPrograma(job);
  const QStringList saida = job.Saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  EXPECT_TRUE(saida.contains(QStringLiteral("4\tQuantidade de custos fixos gerados: 4"))) << nMostrarPrograma(job);
  EXPECT_TRUE(std::any_of(saida.cbegin(), saida.cend(), [](const QString &l) {
    return l.startsWith(QStringLiteral("1\tOperação concluída! Tempo decorrido: "));
  })) << nMostrarPrograma(job);
  EXPECT_EQ(Abril(), GCopiaDeMarco);
  EXPECT_EQ(NoPrimeiroDeAbril(), 4);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Bancos, CustosPeloMenu, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_custos_pelo_menu
