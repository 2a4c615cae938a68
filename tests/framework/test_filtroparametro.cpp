// One code typed in a process parameter read as a whole number: blanks
// ignored, anything else (a condition, a range, a decimal, a number out of
// the range asked) refused on the parameter. Codes and ranges typed in a
// parameter read for tests in memory, anything else refused likewise.
#include "nFiltroParametro_U.h"
#include "nFilterInterval_U.h"
#include "npqPowerParam_U.h"
#include <gtest/gtest.h>

// This file's names, apart from those of the other test files built with it.
namespace test_filtroparametro {

TEST(InteiroDoParametro, AceitaSoUmNumeroInteiroNaFaixa) {
  TnpqPowerParam params;
  TnpqParamItem *item = &params.Add(QStringLiteral("pCodigo"));
  struct {
    const char *Texto;
    std::optional<qint64> Valor; // empty with Recusa: nothing typed
    bool Recusa;
  } const casos[] = {
      {"", std::nullopt, false},
      {"   ", std::nullopt, false},
      {" 12 ", 12, false},
      {"-32768", -32768, false},
      {"+7", 7, false},
      {"32767", 32767, false},
      {"32768", std::nullopt, true},
      {"-32769", std::nullopt, true},
      {"1 or 1=1", std::nullopt, true},
      {"1..3", std::nullopt, true},
      {"1;2", std::nullopt, true},
      {"1.5", std::nullopt, true},
      {"1e3", std::nullopt, true},
      {"99999999999999999999", std::nullopt, true},
      {"٣", std::nullopt, true},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.Texto);
    item->SetAsString(QString::fromUtf8(c.Texto));
    try {
      EXPECT_EQ(nInteiroDoParametro(item, -32768, 32767), c.Valor);
      EXPECT_FALSE(c.Recusa) << "aceito";
    } catch (const EnParam &e) {
      EXPECT_TRUE(c.Recusa) << e.Mensagem().toStdString();
      EXPECT_EQ(e.Alias(), QStringLiteral("pCodigo"));
      EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("entre -32768 e 32767"))) << e.Mensagem().toStdString();
    }
  }
}

TEST(InclusaoDoParametro, CodigosEFaixasOuRecusa) {
  TnpqPowerParam params;
  TnpqParamItem *item = &params.Add(QStringLiteral("pCodigoEmpresa"));
  item->SetAsString(QStringLiteral(" "));
  EXPECT_TRUE(nInclusaoDoParametro(item).Vazia());
  item->SetAsString(QStringLiteral("3;5..7"));
  const TnInclusao lida = nInclusaoDoParametro(item);
  EXPECT_EQ(lida.Valores, QList<qint64>{3});
  EXPECT_TRUE(lida.Contem(6));
  EXPECT_FALSE(lida.Contem(4));
  for (const char *texto : {"3) or (1=1", "3;x", "9..4"}) {
    SCOPED_TRACE(texto);
    item->SetAsString(QString::fromLatin1(texto));
    try {
      nInclusaoDoParametro(item);
      ADD_FAILURE() << "aceito";
    } catch (const EnParam &e) {
      EXPECT_EQ(e.Alias(), QStringLiteral("pCodigoEmpresa"));
    }
  }
}

} // namespace test_filtroparametro
