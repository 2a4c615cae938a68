// The financial persons and the person code typed by name, through the
// framework's services that the family's library installs, on SQLite and
// PostgreSQL: a supplier found by its federal registration or its name, or
// created with the next code; a person code typed as digits or as part of a
// name, with every other text refused on the field and never run as SQL.
#include "nClock_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nPessoaFinanceiro_U.h"
#include "nTesteBanco.h"
#include "nTesteEscritorio.h"
#include "nTesteFamilia.h"

#include <optional>

// This file's names, apart from those of the other test files built with it.
namespace test_pessoa_financeiro {

namespace {

class PessoaFinanceiro : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  static TnConexaoBD &Con() { return nConTeste(); }
  static QStringList Linhas(const QString &sql) { return nLinhasTeste(sql); }
  static TPessoaFinanceiro Fornecedor(const QString &inscricao, const QString &nome) {
    TPessoaFinanceiro p;
    p.TipoInscr = 1;
    p.InscrFederal = inscricao;
    p.Nome = nome;
    p.NomeFantasia = nome;
    p.DataHora = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
    return p;
  }
};

} // namespace

TEST_P(PessoaFinanceiro, MesmoFornecedorPelaInscricaoEOutroComOProximoCodigo) {
  Con().Executar(QStringLiteral("insert into PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOMEPESSOAFIN, INSCRFEDERAL) "
                                "values (40, 'Gráfica Norte', '11111111000111')"));
  TPessoaFinanceiro p = Fornecedor(QStringLiteral("12.345.678/0001-90"), QStringLiteral("Papelaria Central"));
  p.CodigoPessoa = 15;
  const int codigo = BuscarouInserirPessoaFin(p);
  EXPECT_EQ(codigo, 41);
  // Found again by the registration's digits, whatever the name says now.
  p.Nome = QStringLiteral("Papelaria Central Ltda");
  EXPECT_EQ(BuscarouInserirPessoaFin(p), codigo);
  p.InscrFederal = QStringLiteral("12345678000190");
  EXPECT_EQ(BuscarouInserirPessoaFin(p), codigo);
  EXPECT_EQ(Linhas(QStringLiteral("select CODIGOPESSOAFIN, TIPOINSCR, INSCRFEDERAL, NOMEPESSOAFIN, DATAHORALCTO "
                                  "from PESSOAFINANCEIRO where CODIGOPESSOAFIN <> 40")),
            QStringList{QStringLiteral("41|1|12345678000190|Papelaria Central|14/12/2026 09:30:00")});

  EXPECT_EQ(BuscarouInserirPessoaFin(Fornecedor(QStringLiteral("987.654.321-00"), QStringLiteral("João Lima"))), 42);
  EXPECT_EQ(Linhas(QStringLiteral("select count(*) from PESSOAFINANCEIRO")), QStringList{QStringLiteral("3")});
}

TEST_P(PessoaFinanceiro, SemInscricaoPeloNomeInteiroSemDiferencaDeMaiusculas) {
  Con().Executar(QStringLiteral("insert into PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOMEPESSOAFIN) "
                                "values (7, 'Confecções Éden')"));
  TnRelogioFixo relogio(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
  EXPECT_EQ(BuscarouInserirPessoaFin(Fornecedor(QString(), QStringLiteral("  CONFECÇÕES éden "))), 7);
  // Part of the name is another supplier; with no date-time, now.
  TPessoaFinanceiro parte = Fornecedor(QStringLiteral("--"), QStringLiteral("Confecções"));
  parte.DataHora = QDateTime();
  EXPECT_EQ(BuscarouInserirPessoaFin(parte), 8);
  EXPECT_EQ(Linhas(QStringLiteral("select NOMEPESSOAFIN, INSCRFEDERAL, DATAHORALCTO from PESSOAFINANCEIRO "
                                  "where CODIGOPESSOAFIN = 8")),
            QStringList{QStringLiteral("Confecções||14/12/2026 10:00:00")});
  // Neither registration nor name: refused, nothing written.
  try {
    BuscarouInserirPessoaFin(Fornecedor(QStringLiteral(" ./- "), QStringLiteral("  ")));
    ADD_FAILURE() << "aceito sem inscrição nem nome";
  } catch (const EnErro &e) {
    EXPECT_EQ(e.Mensagem(), QStringLiteral("Informe a inscrição federal ou o nome do fornecedor."));
  }
  EXPECT_EQ(Linhas(QStringLiteral("select count(*) from PESSOAFINANCEIRO")), QStringList{QStringLiteral("2")});
}

TEST_P(PessoaFinanceiro, CodigoPessoaDigitadoComoCodigoOuParteDoNome) {
  for (const char *sql : {
           "insert into PESSOA (CODIGOPESSOA, NOMEPESSOA) values (15, 'Papelaria Central')",
           "insert into PESSOA (CODIGOPESSOA, NOMEPESSOA) values (16, 'Bazar Sul')",
           "insert into PESSOA (CODIGOPESSOA, NOMEPESSOA) values (17, 'Mercado Leste')",
           "insert into PESSOA (CODIGOPESSOA, NOMEPESSOA) values (18, 'Posto 100% Certo')",
           "insert into PESSOA (CODIGOPESSOA, NOMEPESSOA) values (19, 'Pet_Shop Pipoco')",
           "insert into PESSOA (CODIGOPESSOA, NOMEPESSOA) values (20, 'Confecções Éden')",
       })
    Con().Executar(QString::fromUtf8(sql));
  TnDataSet ds;
  TnField *campo = ds.AddField(QStringLiteral("CODIGOPESSOA"), TnTipoCampo::Integer);
  campo->OnSetText = CODIGOPESSOASetText;
  ds.AppendRow(TnRegistro{QVariant()});
  ds.Open();

  const QString nenhum = QStringLiteral("Nenhum fornecedor encontrado com \"%1\".");
  const QString varios = QStringLiteral("Mais de um fornecedor encontrado com \"%1\": escolha pela consulta.");
  struct TnCaso {
    QString Texto;
    std::optional<int> Codigo; // empty: refused
    QString Mensagem;
  };
  const QList<TnCaso> casos{
      {QStringLiteral("15"), 15, {}},
      {QStringLiteral(" 999 "), 999, {}}, // a code is taken as typed
      {QStringLiteral("papel"), 15, {}},
      {QStringLiteral(" LESTE "), 17, {}},
      {QStringLiteral("a"), {}, varios.arg(QStringLiteral("a"))},
      {QStringLiteral("x' or '1'='1"), {}, nenhum.arg(QStringLiteral("x' or '1'='1"))},
      // "%" and "_" are letters of the name, not patterns.
      {QStringLiteral("%"), 18, {}},
      {QStringLiteral("0% c"), 18, {}},
      {QStringLiteral("_"), 19, {}},
      {QStringLiteral("t_s"), 19, {}},
      {QStringLiteral("ções É"), 20, {}},
      {QStringLiteral("9999999999"), {}, QStringLiteral("Código de fornecedor inválido: \"9999999999\".")},
  };
  for (const TnCaso &c : casos) {
    SCOPED_TRACE(c.Texto.toStdString());
    campo->SetValue(-1);
    try {
      campo->SetText(c.Texto);
      ASSERT_TRUE(c.Codigo.has_value()) << "aceito: " << campo->AsString().toStdString();
      EXPECT_EQ(campo->Value().toInt(), *c.Codigo);
    } catch (const EnField &e) {
      EXPECT_FALSE(c.Codigo.has_value());
      EXPECT_EQ(e.Campo(), campo);
      EXPECT_EQ(e.Mensagem(), c.Mensagem);
      EXPECT_EQ(campo->Value().toInt(), -1); // the field keeps its value
    }
  }
  campo->SetText(QStringLiteral("   "));
  EXPECT_TRUE(campo->IsNull());
  EXPECT_EQ(Linhas(QStringLiteral("select count(*) from PESSOA")), QStringList{QStringLiteral("6")});
}

KIV_TESTE_BANCOS(PessoaFinanceiro);

// The family's library installs both services when it is opened; without
// them the calls refuse in Portuguese.
TEST(ServicosPessoaFinanceiro, SemABibliotecaDaFamiliaRecusam) {
  struct TnRestaurar {
    TnServicosPessoaFinanceiro Familia = nDefinirServicosPessoaFinanceiro({});
    ~TnRestaurar() { nDefinirServicosPessoaFinanceiro(Familia); }
  } restaurar;
  EXPECT_TRUE(restaurar.Familia.BuscarouInserir);
  EXPECT_TRUE(restaurar.Familia.CodigoPessoaSetText);
  const QString msg = QStringLiteral("O cadastro de pessoas do financeiro não está disponível.");
  try {
    BuscarouInserirPessoaFin(TPessoaFinanceiro{});
    ADD_FAILURE() << "sem serviço";
  } catch (const EnErro &e) {
    EXPECT_EQ(e.Mensagem(), msg);
  }
  TnDataSet ds;
  TnField *campo = ds.AddField(QStringLiteral("CODIGOPESSOA"), TnTipoCampo::Integer);
  try {
    CODIGOPESSOASetText(campo, QStringLiteral("15"));
    ADD_FAILURE() << "sem serviço";
  } catch (const EnErro &e) {
    EXPECT_EQ(e.Mensagem(), msg);
  }
}

} // namespace test_pessoa_financeiro
