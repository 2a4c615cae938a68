// Money at the edges of its column (16 integer digits and 2 places), on
// SQLite and PostgreSQL: values past the 15 significant digits of a binary
// double written through a register's dataset and through the bulk writer
// come back exactly, sorted, compared and summed by SQL by their value, the
// sum read as a decimal; a SQLite file whose decimals were stored as
// SQLite's own numbers still reads and sums right.
#include "nBCD_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nEsquema_U.h"
#include "nField_U.h"
#include "nGravadorLote_U.h"
#include "nProvider_U.h"
#include "nQuery_U.h"
#include "nTesteBanco.h"
#include <algorithm>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_decimal_exato {

namespace {

using T = TnTipoCampo;

QList<TnTabelaDef> tabelas() {
  return {TnTabelaDef(QStringLiteral("DECEXATO"))
              .Col(QStringLiteral("ID"), T::Integer, 0, 0, true)
              .Col(QStringLiteral("VALOR"), T::FMTBCD, 18, 2)
              .Chave({QStringLiteral("ID")})};
}

// The largest and smallest values, their neighbours, 18 distinct digits,
// 16 digits (a double gives ...99.98 back for ...99.99), a value a cent
// above a power of ten, and the smallest amounts.
const QStringList KValores{QStringLiteral("9999999999999999.99"), QStringLiteral("-9999999999999999.99"),
                           QStringLiteral("9999999999999999.98"), QStringLiteral("-9999999999999999.98"),
                           QStringLiteral("1234567890123456.78"), QStringLiteral("99999999999999.99"),
                           QStringLiteral("1000000000000000.01"), QStringLiteral("0.01"),
                           QStringLiteral("-0.01"),               QStringLiteral("0.00")};

class DecimalExato : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    FEsquema = std::make_unique<TnRegistroEsquema>(
        TnContribuicaoEsquema{QStringLiteral("teste.decimal"), 1, tabelas, {}});
    TnTesteBanco::SetUp();
  }
  void TearDown() override {
    TnTesteBanco::TearDown();
    FEsquema.reset();
  }
  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }

  // What was written reads back, orders, compares and sums by value.
  void ConferirLidos(const QString &tabela) {
    QStringList lidos;
    auto r = nAbrir(Con(), QStringLiteral("select VALOR from %1 order by ID").arg(tabela));
    for (r->First(); !r->Eof(); r->Next())
      lidos << r->Fields(0)->AsBCD().ComEscala(2).ToString();
    EXPECT_EQ(lidos, KValores);

    QList<TnBCD> ordenados;
    for (const QString &v : KValores)
      ordenados << TnBCD::DeTexto(v);
    std::sort(ordenados.begin(), ordenados.end());
    QStringList esperados, emOrdem;
    for (const TnBCD &v : ordenados)
      esperados << v.ComEscala(2).ToString();
    auto o = nAbrir(Con(), QStringLiteral("select VALOR from %1 order by VALOR, ID").arg(tabela));
    for (o->First(); !o->Eof(); o->Next())
      emOrdem << o->Fields(0)->AsBCD().ComEscala(2).ToString();
    EXPECT_EQ(emOrdem, esperados);

    auto maiores = nAbrir(Con(), QStringLiteral("select count(*) from %1 where VALOR > :p and VALOR <> :q").arg(tabela),
                          QVariantList{QVariant::fromValue(TnBCD::DeTexto(QStringLiteral("9999999999999999.98"))),
                                       QVariant::fromValue(TnBCD(0, 2))});
    EXPECT_EQ(maiores->Fields(0)->AsInteger(), 1);

    // The sum of the positive values below the two largest: 18
    // significant digits.
    const TnBCD zero(0, 2), limite = TnBCD::DeTexto(QStringLiteral("9999999999999999.98"));
    TnBCD soma = zero;
    for (const QString &v : KValores)
      if (TnBCD::DeTexto(v) > zero && TnBCD::DeTexto(v) < limite)
        soma += TnBCD::DeTexto(v);
    auto s = nAbrir(Con(), QStringLiteral("select sum(VALOR) as TOTAL, count(*) from %1 where VALOR > :z and VALOR < :l")
                               .arg(tabela),
                    QVariantList{QVariant::fromValue(zero), QVariant::fromValue(limite)});
    EXPECT_EQ(s->Fields(0)->Tipo(), T::FMTBCD);
    EXPECT_EQ(s->Fields(0)->AsBCD().ComEscala(2).ToString(), soma.ComEscala(2).ToString());
    EXPECT_EQ(s->Fields(1)->AsInteger(), 4);
  }

  std::unique_ptr<TnRegistroEsquema> FEsquema;
};

TEST_P(DecimalExato, PeloCadastro) {
  TnDataSetProvider provedor;
  provedor.SetConexao(&Con());
  TnClientDataSet ds;
  ds.SetProvider(&provedor);
  ds.SetCommandText(QStringLiteral("select ID, VALOR from DECEXATO order by ID"));
  ds.SetCamposChave(QStringLiteral("ID"));
  ds.Open();
  for (int i = 0; i < KValores.size(); ++i) {
    ds.Append();
    ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(i + 1);
    ds.FieldByName(QStringLiteral("VALOR"))->SetAsBCD(TnBCD::DeTexto(KValores[i]));
    ds.Post();
  }
  ASSERT_EQ(ds.ApplyUpdates(0), 0);
  ConferirLidos(QStringLiteral("DECEXATO"));
}

TEST_P(DecimalExato, PeloGravadorEmLote) {
  {
    TnTransacao tr(Con());
    TnGravadorLote g(Con(), QStringLiteral("DECEXATO"), {QStringLiteral("ID"), QStringLiteral("VALOR")});
    for (int i = 0; i < KValores.size(); ++i) {
      g.SetAsInteger(0, i + 1);
      g.SetAsBCD(1, TnBCD::DeTexto(KValores[i]));
      g.Acrescentar();
    }
    g.Gravar();
    ASSERT_TRUE(g.Recusadas().isEmpty());
    tr.Commit();
  }
  ConferirLidos(QStringLiteral("DECEXATO"));
}

// Binary doubles bound to a decimal column (SQLite writes them with an
// exponent past 15 digits or below 10^-4) order, compare and sum with the
// decimals by value.
TEST_P(DecimalExato, DoublesComOsDecimais) {
  const QVariantList valores{1e15, 0.1, -2.5, 1e-5, QVariant::fromValue(TnBCD::DeTexto(QStringLiteral("0.09")))};
  for (int i = 0; i < valores.size(); ++i)
    Con().Executar(QStringLiteral("insert into DECEXATO (ID, VALOR) values (:i, :v)"), QVariantList{i + 1, valores[i]});
  QStringList ordem;
  auto r = nAbrir(Con(), QStringLiteral("select ID, VALOR from DECEXATO where VALOR > :p order by VALOR"),
                  QVariantList{-2.5});
  for (r->First(); !r->Eof(); r->Next())
    ordem << r->Fields(0)->AsString() + QLatin1Char('=') + r->Fields(1)->AsBCD().ComEscala(2).ToString();
  EXPECT_EQ(ordem, (QStringList{QStringLiteral("4=0.00"), QStringLiteral("5=0.09"), QStringLiteral("2=0.10"),
                                QStringLiteral("1=1000000000000000.00")}));
  auto s = nAbrir(Con(), QStringLiteral("select sum(VALOR) from DECEXATO"));
  EXPECT_EQ(s->Fields(0)->AsBCD().ComEscala(2).ToString(), QStringLiteral("999999999999997.69"));
}

// A table made before decimals were kept as text holds SQLite's own
// numbers (binary doubles, whole numbers): they read as the decimals they
// were written as, and sum exactly.
TEST_P(DecimalExato, ArquivoComNumerosDoSQLite) {
  if (Tipo() != SQLite)
    GTEST_SKIP() << "só o SQLite guardava decimais como números binários";
  Con().Executar(QStringLiteral("create table DECANTIGA (ID INTEGER NOT NULL PRIMARY KEY, VALOR NUMERIC(18,2))"));
  Con().Executar(QStringLiteral("insert into DECANTIGA values (1, 0.1), (2, 65.4), (3, 100), (4, 0.2), (5, -12.35)"));
  auto r = nAbrir(Con(), QStringLiteral("select VALOR, typeof(VALOR) from DECANTIGA order by ID"));
  QStringList lidos;
  for (r->First(); !r->Eof(); r->Next())
    lidos << r->Fields(0)->AsBCD().ComEscala(2).ToString() + QLatin1Char(' ') + r->Fields(1)->AsString();
  EXPECT_EQ(lidos, (QStringList{QStringLiteral("0.10 real"), QStringLiteral("65.40 real"),
                                QStringLiteral("100.00 integer"), QStringLiteral("0.20 real"),
                                QStringLiteral("-12.35 real")}));
  auto s = nAbrir(Con(), QStringLiteral("select sum(VALOR) from DECANTIGA"));
  EXPECT_EQ(s->Fields(0)->Tipo(), T::FMTBCD);
  EXPECT_EQ(s->Fields(0)->AsBCD().ToString(), QStringLiteral("153.35"));
}

} // namespace

KIV_TESTE_BANCOS(DecimalExato);

} // namespace test_decimal_exato
