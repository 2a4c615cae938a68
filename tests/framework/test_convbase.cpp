// Schema inspection: tables and columns found without regard to case, in the
// connection's schema only, and row counts with bound values; names that are
// not identifiers refused before any statement.
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMConvBase_U.h"
#include "nExcecoes_U.h"
#include "nParams_U.h"
#include "nTesteBanco.h"

// This file's names, apart from those of the other test files built with it.
namespace test_convbase {

namespace {
class ConvBase : public TnTesteBanco {
protected:
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    // Unquoted, as the family creates it: PostgreSQL keeps "caixa".
    Con().Executar(QStringLiteral("create table Caixa (CODIGOESCRIT integer, NOMECAIXA varchar(20))"));
    Con().Executar(QStringLiteral("insert into Caixa (CODIGOESCRIT) values (7)"));
    Con().Executar(QStringLiteral("insert into Caixa (CODIGOESCRIT) values (3)"));
  }
  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
  TnDMConvBase FConv;
};
} // namespace

TEST_P(ConvBase, TabelaECampoSemDiferencaDeCaixa) {
  Con().Executar(QStringLiteral("create view VCAIXA as select CODIGOESCRIT from Caixa"));
  struct TnCaso {
    const char *Tabela;
    const char *Coluna;
    bool Existe;
  };
  const TnCaso casos[] = {
      {"caixa", "", true},          {"CAIXA", "CodigoEscrit", true}, {"Caixa", "nomecaixa", true},
      {" Caixa ", "", true},        {"Caixa", "X", false},           {"Nada", "", false},
      {"Nada", "CODIGOESCRIT", false}, {"VCAIXA", "", false}, // a view is no table
  };
  for (const TnCaso &c : casos) {
    SCOPED_TRACE(std::string(c.Tabela) + "." + c.Coluna);
    EXPECT_EQ(FConv.TabelaCampoExiste(QString::fromUtf8(c.Tabela), QString::fromUtf8(c.Coluna)), c.Existe);
  }
  // On a connection given, the same answers.
  TnDMConvBase outra(&Con());
  EXPECT_TRUE(outra.TabelaCampoExiste(QStringLiteral("CAIXA"), QStringLiteral("CODIGOESCRIT")));
}

TEST_P(ConvBase, ContaRegistrosComValoresVinculados) {
  EXPECT_EQ(FConv.PegarQtdRegistro(QStringLiteral("Caixa"), QStringLiteral("CODIGOESCRIT")), 2);
  EXPECT_EQ(FConv.PegarQtdRegistro(QStringLiteral("caixa"), QStringLiteral("CODIGOESCRIT"),
                                   QStringLiteral("CODIGOESCRIT = :p"), TnParams{{QStringLiteral("p"), 7}}),
            1);
  EXPECT_EQ(FConv.PegarQtdRegistro(QStringLiteral("CAIXA"), QString(), QStringLiteral("CODIGOESCRIT > :p"),
                                   TnParams{{QStringLiteral("p"), 7}}),
            0);
  // A value that would change the statement's text stays a value.
  EXPECT_EQ(FConv.PegarQtdRegistro(QStringLiteral("Caixa"), QString(), QStringLiteral("NOMECAIXA = :p"),
                                   TnParams{{QStringLiteral("p"), QStringLiteral("x' or '1' = '1")}}),
            0);
  // A row whose column is null counts for the table, not for the column.
  Con().Executar(QStringLiteral("insert into Caixa (NOMECAIXA) values ('sem código')"));
  EXPECT_EQ(FConv.PegarQtdRegistro(QStringLiteral("Caixa"), QStringLiteral("CODIGOESCRIT")), 2);
  EXPECT_EQ(FConv.PegarQtdRegistro(QStringLiteral("Caixa"), QString()), 3);
}

TEST_P(ConvBase, TabelaOuColunaAusenteENomeInvalidoRecusados) {
  // Not there: a clear error naming it.
  struct TnAusente {
    const char *Tabela;
    const char *Coluna;
    const char *Nome;
  };
  for (const TnAusente &c : {TnAusente{"Nada", "X", "Nada"}, TnAusente{"Caixa", "X", "X"}}) {
    try {
      FConv.PegarQtdRegistro(QString::fromUtf8(c.Tabela), QString::fromUtf8(c.Coluna));
      ADD_FAILURE() << c.Tabela << "." << c.Coluna << " contado";
    } catch (const EnErro &e) {
      EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.Nome))))
          << e.Mensagem().toStdString();
    }
  }
  // Not an identifier (nor a name qualified by a schema): refused before any
  // statement reaches the database.
  const qint64 antes = Con().ComandosExecutados();
  const char *tabelas[] = {"T; drop table X", "Caixa--", "", "public.caixa", "\"Caixa\""};
  for (const char *t : tabelas) {
    SCOPED_TRACE(t);
    EXPECT_THROW(FConv.TabelaCampoExiste(QString::fromUtf8(t)), EnErro);
    EXPECT_THROW(FConv.PegarQtdRegistro(QString::fromUtf8(t), QString()), EnErro);
  }
  for (const char *coluna : {"CODIGOESCRIT) from Caixa; --", "*", "1"}) {
    SCOPED_TRACE(coluna);
    EXPECT_THROW(FConv.TabelaCampoExiste(QStringLiteral("Caixa"), QString::fromUtf8(coluna)), EnErro);
    EXPECT_THROW(FConv.PegarQtdRegistro(QStringLiteral("Caixa"), QString::fromUtf8(coluna)), EnErro);
  }
  EXPECT_EQ(Con().ComandosExecutados(), antes);
  EXPECT_TRUE(FConv.TabelaCampoExiste(QStringLiteral("Caixa")));
}

KIV_TESTE_BANCOS(ConvBase);

} // namespace test_convbase
