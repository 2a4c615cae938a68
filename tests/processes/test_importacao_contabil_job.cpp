// The two imports from the accounting module run by the program itself as
// jobs from the command line, on SQLite and PostgreSQL: the same rows and
// message lines as from the menu; the fixed-cost question answered with its
// default ("Cancelar") writes nothing.
#include "nTesteBanco.h"
#include "nTesteJob.h"

#include <QDate>

// This file's names, apart from those of the other test files built with it.
namespace test_importacao_contabil_job {

namespace {
// Each test runs the program as a separate process and reads and writes the database through
// Escrever and Ler.
class ImportacaoContabilJob : public TnTesteJobAdmin {
protected:
  // Builds "--usuario Admin --executar <class>" followed by the "name=value" parameters converted
  // by nParamsJob.
  static QStringList Executar(const char *classe, std::initializer_list<const char *> params) {
    return QStringList{QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
                       QString::fromLatin1(classe)} +
           nParamsJob(params);
  }
  // Always writes for company 3, and unlike the menu test it leaves NaturSaldo unset.
  void Conta(qint64 conta, int tipo, const char *classif, const char *descr) const {
    Escrever(QStringLiteral("insert into PlanoEspec (CodigoEmpresa, ContaCtb, TipoConta, ClassifConta, DescrConta) "
                            "values (3, :c, :t, :cl, :d)"),
             {conta, tipo, QString::fromLatin1(classif), QString::fromLatin1(descr)});
  }
};
} // namespace

TEST_P(ImportacaoContabilJob, PlanoECustosFixosPelaLinhaDeComando) {
  Escrever(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (3, 'Alfa')"));
  // Only groups 1 and 3 have masks; importing group 3 alone is enough for the result.
  Escrever(QStringLiteral("insert into CfgPlanoEspec (CodigoEmpresa, MascGrupo1, MascGrupo3) values (3, '9.9.99', "
                          "'9.9.99')"));
  Conta(1, 1, "1", "ATIVO");
  Conta(3, 1, "3", "DESPESAS");
  Conta(31, 1, "3.1", "ADMINISTRATIVAS");
  Conta(1205, 2, "3.1.01", "ALUGUEL");
  Conta(31250, 2, "3.1.02", "ENERGIA");
  const TnSaidaPrograma plano =
      Rodar(Executar("TnKivDPImportarPlanoEspec", {"pCodigoEmpresa=3", "pClassifConta=3"}));
  ASSERT_EQ(plano.Codigo, 0) << nMostrarPrograma(plano);
  // In the program's output a tab separates the kind from the text, where the menu test's helper
  // uses "|".
  EXPECT_TRUE(plano.Saida.contains(QStringLiteral("1\tOperação concluída! Tempo decorrido: "))) << nMostrarPrograma(plano);
  EXPECT_EQ(Ler(QStringLiteral("select CODIGOCUSTOESCRIT, TIPOCUSTOESCRIT, CLASSIFCUSTOESCRIT, DESCRCUSTOESCRIT, "
                               "CODIGODPTOESCRIT, CODIGOEMPRESA, CONTACTB from CUSTOESCRIT order by 1")),
            (QStringList{QStringLiteral("3/1/3/DESPESAS/-/3/3"), QStringLiteral("31/1/3.1/ADMINISTRATIVAS/-/3/31"),
                         QStringLiteral("1205/2/3.1.01/ALUGUEL/-/3/1205"),
                         QStringLiteral("1206/2/3.1.02/ENERGIA/-/3/31250")}));
  // "distinct" reduces every OPCAOSISTEMA row to one line, so a single "9.9.99" means that every
  // row received the mask of group 3.
  EXPECT_EQ(Ler(QStringLiteral("select distinct MASCCLASSIFCUSTOESCRIT from OPCAOSISTEMA")),
            QStringList{QStringLiteral("9.9.99")});

  Escrever(QStringLiteral("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, "
                          "VALORLCTOCTB) values (3, 1, :d, 1205, null, 100), (3, 2, :d, null, 1205, 40)"),
           {QDate(2025, 4, 10)});
  const auto fixos = Executar("TnKivDPImportarCustoEscritFixo",
                              {"pCompet=04/2025", "pDataIni=01/04/2025", "pDataFim=30/04/2025"});
  const TnSaidaPrograma r = Rodar(fixos);
  ASSERT_EQ(r.Codigo, 0) << nMostrarPrograma(r);
  EXPECT_TRUE(r.Saida.contains(QStringLiteral("4\tCustos Fixos gerados: 2"))) << nMostrarPrograma(r);
  EXPECT_TRUE(r.Saida.contains(QStringLiteral("1\tOperação concluída! Tempo decorrido: "))) << nMostrarPrograma(r);
  const QStringList gerados{QStringLiteral("1205/1/-/100"), QStringLiteral("1205/2/-/-40")};
  auto lerFixos = [this] {
    // The value is compared as an integer, so 100 and -40 read the same from both databases.
    return Ler(QStringLiteral("select CODIGOCUSTOESCRIT, SEQCUSTO, CODIGODPTOESCRIT, cast(VALORCUSTO as integer) from "
                              "CUSTOESCRITFIXO where COMPETCUSTO = :c order by 1, 2"),
               {QDate(2025, 4, 1)});
  };
  EXPECT_EQ(lerFixos(), gerados);
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from CUSTOESCRITFIXO")), QStringList{QStringLiteral("2")});

  // Again: the competence has rows and nobody answers; "Cancelar" keeps them.
  const TnSaidaPrograma n = Rodar(fixos);
  EXPECT_EQ(n.Codigo, 1) << nMostrarPrograma(n);
  EXPECT_FALSE(n.Saida.contains(QStringLiteral("Custos Fixos gerados"))) << nMostrarPrograma(n);
  EXPECT_EQ(lerFixos(), gerados);
}

// Runs the job test once on each database, naming each instance through nNomeBancoTeste.
INSTANTIATE_TEST_SUITE_P(Bancos, ImportacaoContabilJob, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_importacao_contabil_job
