// The two imports from the accounting module opened from the real program's
// menu and run from their forms on the offscreen platform, on SQLite and
// PostgreSQL: the chart of company 3 into the empty cost plan, then its
// entries of April into the fixed costs; the message lines each form shows.
#include "nTestePeloMenu.h"

#include <QDate>

// This file's names, apart from those of the other test files built with it.
namespace test_importacao_contabil_pelo_menu {

namespace {

class ImportacaoContabilPeloMenu : public TnTestePeloMenu {};

TEST_P(ImportacaoContabilPeloMenu, PlanoDepoisCustosFixos) {
  Escrever(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (3, 'Alfa')"));
  Escrever(QStringLiteral("insert into CfgPlanoEspec (CodigoEmpresa, MascGrupo3) values (3, '9.9.99')"));
  const QString conta = QStringLiteral("insert into PlanoEspec (CodigoEmpresa, ContaCtb, TipoConta, ClassifConta, "
                                       "DescrConta) values (3, :c, :t, :cl, :d)");
  Escrever(conta, {3, 1, QStringLiteral("3"), QStringLiteral("DESPESAS")});
  Escrever(conta, {1205, 2, QStringLiteral("3.1"), QStringLiteral("ALUGUEL")});
  const QStringList plano = Abrir("TnKivDPImportarPlanoEspec", false, "pCodigoEmpresa=3\npClassifConta=3",
                                  FDir.filePath(QStringLiteral("plano.png")));
  const std::string tudo = plano.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(plano.contains(QStringLiteral("executou\t1"))) << tudo;
  EXPECT_TRUE(plano.filter(QStringLiteral("lista\tOperação concluída! Tempo decorrido: ")).size() == 1) << tudo;
  EXPECT_EQ(Ler(QStringLiteral("select CODIGOCUSTOESCRIT, CONTACTB from CUSTOESCRIT order by 1")),
            (QStringList{QStringLiteral("3/3"), QStringLiteral("1205/1205")}));

  Escrever(QStringLiteral("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, DATALCTOCTB, CONTACTBDEB, VALORLCTOCTB) "
                          "values (3, 1, :d, 1205, 100)"),
           {QDate(2025, 4, 10)});
  const QStringList fixos =
      Abrir("TnKivDPImportarCustoEscritFixo", false, "pCompet=04/2025\npDataIni=01/04/2025\npDataFim=30/04/2025",
            FDir.filePath(QStringLiteral("fixos.png")));
  const std::string tudoFixos = fixos.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(fixos.contains(QStringLiteral("executou\t1"))) << tudoFixos;
  EXPECT_TRUE(fixos.contains(QStringLiteral("lista\tCustos Fixos gerados: 1"))) << tudoFixos;
  EXPECT_EQ(Ler(QStringLiteral("select CODIGOCUSTOESCRIT, SEQCUSTO from CUSTOESCRITFIXO where COMPETCUSTO = :c"),
                {QDate(2025, 4, 1)}),
            QStringList{QStringLiteral("1205/1")});
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Bancos, ImportacaoContabilPeloMenu, ::testing::Values(SQLite, PostgreSQL),
                         nNomeBancoTeste);

} // namespace test_importacao_contabil_pelo_menu
