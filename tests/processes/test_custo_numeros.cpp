// The cost analysis's figures at the edges, on SQLite and PostgreSQL: the
// companies' shares of a department's fixed cost add up to it (the cent
// left by the cuts goes to the largest remainder, ties to the smaller
// company code), also for a department without entries; a variable amount
// above what a 64-bit count holds at ten decimals comes out exact, and a
// sum beyond the 16 integer digits of a result is refused and named; a
// fixed cost that no department takes is named with its amount and handed
// over beside the total.
#include "nDMConexao_U.h"
#include "nExcecoes_U.h"
#include "nFraListaMensagem_U.h"
#include "nKivDPCustoFixoCustoVariavel_U.h"
#include "nModulo_U.h"
#include "nTesteBanco.h"
#include "nTesteCustoAnalise.h"
#include "nTesteDM.h"
#include "npqPowerParam_U.h"
#include "nTesteImpressao.h"

// This file's names, apart from those of the other test files built with it.
namespace test_custo_numeros {

namespace {

using namespace nTesteCusto;
const QString KClasse = QStringLiteral("TnKivDPCustoFixoCustoVariavel");
using TnProcesso = TnPtrTeste<TnKivDPCustoFixoCustoVariavel>;

const QStringList KFixoEmp{QStringLiteral("CodigoDptoEscrit"), QStringLiteral("CodigoEmpresa"),
                           QStringLiteral("ValorCustoDpto"), QStringLiteral("ValorLancamento")};
const QStringList KVariavelEmp{QStringLiteral("CodigoEmpresa"), QStringLiteral("CodigoDptoEscrit"),
                               QStringLiteral("CodigoCustoEscrit"), QStringLiteral("TotalCusto")};

class CustoNumeros : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    DefinirModuloAtual(npmnKiv);
    Empresa(5, QStringLiteral("GAMA"));
    Empresa(3, QStringLiteral("ALFA"));
    Empresa(4, QStringLiteral("BETA"));
    Custo(10, 2, QStringLiteral("1.00"), QStringLiteral("Aluguel"));
    Custo(11, 2, QStringLiteral("1.01"), QStringLiteral("Energia"));
    Departamento(1, QStringLiteral("Contábil"), QStringLiteral("0"), 2);
  }
  static TnProcesso Rodar(const QString &quebra = QStringLiteral("1")) {
    TnProcesso p = nCriarProcessoTeste<TnKivDPCustoFixoCustoVariavel>(
        KClasse, {{QStringLiteral("pCompet"), QStringLiteral("04/2025")},
                  {QStringLiteral("pQuebra"), quebra},
                  {QStringLiteral("pQuebraTotDpto"), QStringLiteral("1")}});
    if (p)
      p->ExecutarProcesso();
    return p;
  }
  static QStringList Mensagens(TnDMPower *p) {
    QStringList l;
    for (const TnLinhaMensagem &m : p->TodasMensagens())
      l << m.Texto;
    return l;
  }
};

// 100,00 over three companies with one entry each, and a department
// without entries (10,00) spread over the month's entries 1/1/1: each
// department's shares add up to its cost, the extra cent to company 3.
TEST_P(CustoNumeros, PartesDasEmpresasFechamNoCustoDoDepartamento) {
  Departamento(2, QStringLiteral("Fiscal"), QStringLiteral("0"), -1);
  Fixo(11, 1, QStringLiteral("100"));
  Fixo(11, 2, QStringLiteral("10"));
  for (int e : {5, 3, 4})
    Modulo(e, 2, 1);
  auto p = Rodar();
  ASSERT_TRUE(p);
  EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoDptoConModFixoEmp"), KFixoEmp),
            (QStringList{QStringLiteral("1|3|100,00|33,34"), QStringLiteral("1|4|100,00|33,33"),
                         QStringLiteral("1|5|100,00|33,33"), QStringLiteral("2|3|10,00|3,34"),
                         QStringLiteral("2|4|10,00|3,33"), QStringLiteral("2|5|10,00|3,33")}));
}

// A negative cost closes too, mirrored: −0,15 over two equal companies.
TEST_P(CustoNumeros, CustoNegativoFechaEspelhado) {
  Fixo(11, 1, QStringLiteral("-0.15"));
  Modulo(4, 2, 1);
  Modulo(3, 2, 1);
  auto p = Rodar();
  ASSERT_TRUE(p);
  EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoDptoConModFixoEmp"), KFixoEmp),
            (QStringList{QStringLiteral("1|3|-0,15|-0,08"), QStringLiteral("1|4|-0,15|-0,07")}));
}

// 950.000.000,00 split by an allocation row of 100 % in company mode came
// out wrapped around; now exact, as in department mode. At the largest
// amount a money column holds (16 integer digits and 2 places): a variable
// share and the companies' fixed shares exact; a sum with 17 integer digits
// refused with it named.
TEST_P(CustoNumeros, ValoresGrandesExatosESomaForaDoLimiteRecusada) {
  Rateio(11, 1, QStringLiteral("100"));
  Variavel(3, 11, 0, QStringLiteral("950000000"));
  for (const QString &quebra : {QStringLiteral("1"), QStringLiteral("0")}) {
    SCOPED_TRACE(quebra.toStdString());
    auto p = Rodar(quebra);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Param(QStringLiteral("pTotalCustoVariavel")), QStringLiteral("950000000"));
  }
  auto p = Rodar();
  ASSERT_TRUE(p);
  EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoVariavelEmp"), KVariavelEmp),
            QStringList{QStringLiteral("3|1|11|950000000,00")});

  // Alone in the month: the totals hold it too.
  nDMConexao().nSQLConnection().Executar(QStringLiteral("delete from CUSTOESCRITAPONT"));
  Variavel(4, 11, 0, QStringLiteral("9999999999999999.99"));
  Fixo(11, 1, QStringLiteral("9999999999999999.99"));
  for (int e : {3, 4, 5})
    Modulo(e, 2, 1);
  auto maior = Rodar();
  ASSERT_TRUE(maior);
  EXPECT_EQ(Linhas(maior.get(), QStringLiteral("cdsCustoVariavelEmp"), KVariavelEmp),
            QStringList{QStringLiteral("4|1|11|9999999999999999,99")});
  EXPECT_EQ(maior->Param(QStringLiteral("pTotalCustoVariavel")), QStringLiteral("9999999999999999,99"));
  EXPECT_EQ(Linhas(maior.get(), QStringLiteral("cdsCustoDptoConModFixoEmp"), KFixoEmp),
            (QStringList{QStringLiteral("1|3|9999999999999999,99|3333333333333333,33"),
                         QStringLiteral("1|4|9999999999999999,99|3333333333333333,33"),
                         QStringLiteral("1|5|9999999999999999,99|3333333333333333,33")}));

  Variavel(4, 11, 0, QStringLiteral("9000000000000001"), 16);
  TnProcesso recusado = nCriarProcessoTeste<TnKivDPCustoFixoCustoVariavel>(
      KClasse, {{QStringLiteral("pCompet"), QStringLiteral("04/2025")},
                {QStringLiteral("pQuebra"), QStringLiteral("1")},
                {QStringLiteral("pQuebraTotDpto"), QStringLiteral("1")}});
  ASSERT_TRUE(recusado);
  try {
    recusado->ExecutarProcesso();
    ADD_FAILURE() << "a sum of 17 integer digits was accepted";
  } catch (const EnErro &e) {
    EXPECT_EQ(e.Mensagem(),
              QStringLiteral("O valor 19.000.000.000.000.000,99 não cabe nos 16 dígitos inteiros de um valor do "
                             "resultado."));
  }
}

// The department split of the largest amount by allocation rows: the
// share of a row exact, the last row closing it.
TEST_P(CustoNumeros, RateioDoMaiorValorEntreDepartamentos) {
  Departamento(2, QStringLiteral("Fiscal"), QStringLiteral("0"), -1);
  Rateio(10, 1, QStringLiteral("33.33"));
  Rateio(10, 2, QStringLiteral("66.67"));
  Fixo(10, 0, QStringLiteral("9999999999999999.99"));
  auto p = Rodar(QStringLiteral("0"));
  ASSERT_TRUE(p);
  EXPECT_EQ(Linhas(p.get(), QStringLiteral("cdsCustoFixo"),
                   {QStringLiteral("CodigoCustoEscrit"), QStringLiteral("CodigoDptoEscrit"), QStringLiteral("ValorCusto")}),
            (QStringList{QStringLiteral("10|1|3333000000000000,00"), QStringLiteral("10|2|6666999999999999,99")}));
  EXPECT_EQ(p->Param(QStringLiteral("pTotalCustoFixo")), QStringLiteral("9999999999999999,99"));
}

// A fixed cost with no department, no allocation rows and every department
// at 0 % is not split: it is named with its amount, and handed over beside
// the total, which keeps only what was split.
TEST_P(CustoNumeros, CustoSemRateioNomeadoEAoLadoDoTotal) {
  Fixo(10, 0, QStringLiteral("500"));
  Fixo(11, 1, QStringLiteral("70"));
  for (const QString quebra : {QStringLiteral("0"), QStringLiteral("1")}) {
    SCOPED_TRACE(quebra.toStdString());
    auto p = Rodar(quebra);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Param(QStringLiteral("pTotalCustoFixo")), QStringLiteral("70"));
    EXPECT_EQ(p->Param(QStringLiteral("pCustoFixoNaoDistribuido")), QStringLiteral("500"));
    EXPECT_TRUE(Mensagens(p.get()).contains(
        QStringLiteral("Custo 10 - Aluguel (500,00) sem rateio para departamentos: não distribuído")))
        << Mensagens(p.get()).join(QLatin1Char('\n')).toStdString();
  }
}

} // namespace

KIV_TESTE_BANCOS(CustoNumeros);

} // namespace test_custo_numeros
