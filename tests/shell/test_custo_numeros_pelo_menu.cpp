// The two cost computations as jobs of the real program (nKiv --executar),
// with the family's cost reports, on SQLite and PostgreSQL, where the
// figures once failed at the edges: three companies with equal time and
// equal entries share 100,00 as 33,34 + 33,33 + 33,33 (the cent to the
// smaller code) in TOTALCUSTO and TOTALCUSTOAPONT; both keep the exact
// seconds of use (TOTALCUSTO the seconds its share used); a fixed cost that no department takes is
// named with its amount and shown beside the total; the largest amounts
// come out exact.
#include "nTestePeloMenu.h"

#include <QDate>

// This file's names, apart from those of the other test files built with it.
namespace test_custo_numeros_pelo_menu {

namespace {

const QString SQL_TEMPO =
    QStringLiteral("select CODIGOEMPRESA, DATAUSO, TEMPOUSO, CUSTOFIXO, CUSTOFIXOMARGEM from TOTALCUSTO order by 1, 2");
const QString SQL_MODULO =
    QStringLiteral("select CODIGOEMPRESA, TEMPOUSO, CUSTOTOTAL, CUSTOFIXO from TOTALCUSTOAPONT order by 1, 2");

class CustoNumerosPeloMenu : public TnTestePeloMenu {
protected:
  void SetUp() override {
    TnTestePeloMenu::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    const QDate abril(2025, 4, 1);
    for (int e : {3, 4, 5}) {
      Escrever(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (:c, :n)"),
               {e, QStringLiteral("EMPRESA %1").arg(e)});
      Escrever(QStringLiteral("insert into CONTROLEMODULO (COMPETCONTROLE, CODIGOEMPRESA, CODIGOMODULO, "
                              "QTDADEDIGIT, QTDADEIMPORT, QTDADEAUTOM) values (:c, :e, 2, 1, 0, 0)"),
               {abril, e});
      Escrever(QStringLiteral("insert into TEMPOUSO (DATAUSO, CODIGOUSUARIO, CODIGOEMPRESA, CODIGOATIVIDADE, "
                              "ORIGEMDADO, TEMPOUSO) values (:d, 1, :e, 1, 1, 3659)"),
               {abril.addDays(e), e});
    }
    // Department 1 at 0 %: a cost without department and without
    // allocation rows is taken by no department.
    Escrever(QStringLiteral("insert into DEPARTAMENTOESCRIT (CODIGODPTOESCRIT, DESCRDPTOESCRIT, PERCENTUALRATEIO, "
                            "CODIGOMODULO) values (1, 'Contábil', 0, 2)"));
    for (const auto &[codigo, descricao] : {std::pair{10, "Aluguel"}, std::pair{11, "Energia"}})
      Escrever(QStringLiteral("insert into CUSTOESCRIT (CODIGOCUSTOESCRIT, TIPOCUSTOESCRIT, CLASSIFCUSTOESCRIT, "
                              "DESCRCUSTOESCRIT, VALORCUSTO) values (:c, 2, :k, :d, 0)"),
               {codigo, QStringLiteral("1.%1").arg(codigo), QString::fromUtf8(descricao)});
    const QString fixo = QStringLiteral("insert into CUSTOESCRITFIXO (COMPETCUSTO, CODIGOCUSTOESCRIT, SEQCUSTO, "
                                        "CODIGODPTOESCRIT, VALORCUSTO) values (:c, :u, 1, :d, :v)");
    Escrever(fixo, {abril, 10, QVariant(QMetaType::fromType<int>()), QStringLiteral("500")});
    Escrever(fixo, {abril, 11, 1, QStringLiteral("100")});
  }
  TnSaidaPrograma Job(const char *classe, std::initializer_list<const char *> pares) const {
    return nRodarPrograma(Com(QStringList{QStringLiteral("--usuario"), QStringLiteral("Admin"),
                                          QStringLiteral("--executar"), QString::fromLatin1(classe)} +
                              nParamsJob(pares)),
                          {{"KIV_SENHA", SENHA}});
  }
};

TEST_P(CustoNumerosPeloMenu, PartesFechamSegundosExatosECustoNaoDistribuido) {
  const TnSaidaPrograma tempo =
      Job("TnKivDPApurarCusto", {"pDataInicial=04/2025", "pDataFinal=04/2025", "pRateioHoras=1"});
  ASSERT_EQ(tempo.Codigo, 0) << nMostrarPrograma(tempo);
  EXPECT_EQ(Ler(SQL_TEMPO), (QStringList{QStringLiteral("3/01/04/2025/3659/33.34/33.34"),
                                         QStringLiteral("4/01/04/2025/3659/33.33/33.33"),
                                         QStringLiteral("5/01/04/2025/3659/33.33/33.33")}));
  const QString naoDistribuido =
      QStringLiteral("Custo 10 - Aluguel (500,00) sem rateio para departamentos: não distribuído");
  const QString resumo = QStringLiteral("Empresas: 3 - Custo fixo: 100,00 - Não distribuído: 500,00");
  EXPECT_TRUE(tempo.Saida.contains(naoDistribuido)) << nMostrarPrograma(tempo);
  EXPECT_TRUE(tempo.Saida.contains(resumo)) << nMostrarPrograma(tempo);

  const TnSaidaPrograma modulo = Job("TnKivDPApurarCustoModulo", {"pDataInicial=04/2025", "pDataFinal=04/2025"});
  ASSERT_EQ(modulo.Codigo, 0) << nMostrarPrograma(modulo);
  EXPECT_EQ(Ler(SQL_MODULO), (QStringList{QStringLiteral("3/3659/33.34/33.34"), QStringLiteral("4/3659/33.33/33.33"),
                                          QStringLiteral("5/3659/33.33/33.33")}));
  EXPECT_TRUE(modulo.Saida.contains(naoDistribuido)) << nMostrarPrograma(modulo);
}

// The largest amount a money column holds, 9.999.999.999.999.999,99,
// shared by the time: each third exact, where the product of the amount and
// the seconds once wrapped around (and the databases kept 15 digits).
TEST_P(CustoNumerosPeloMenu, MaiorValorExato) {
  Escrever(QStringLiteral("update CUSTOESCRITFIXO set VALORCUSTO = :v where CODIGOCUSTOESCRIT = 11"),
           {QStringLiteral("9999999999999999.99")});
  const TnSaidaPrograma tempo =
      Job("TnKivDPApurarCusto", {"pDataInicial=04/2025", "pDataFinal=04/2025", "pRateioHoras=2"});
  ASSERT_EQ(tempo.Codigo, 0) << nMostrarPrograma(tempo);
  QStringList esperado;
  for (int e : {3, 4, 5})
    esperado << QStringLiteral("%1/01/04/2025/3659/3333333333333333.33/3333333333333333.33").arg(e);
  EXPECT_EQ(Ler(SQL_TEMPO), esperado);
}

} // namespace

KIV_TESTE_BANCOS(CustoNumerosPeloMenu);

} // namespace test_custo_numeros_pelo_menu
