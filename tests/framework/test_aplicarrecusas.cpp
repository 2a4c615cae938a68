// Applying a client dataset's changes when the database refuses some of them:
// the reconcile handler sees the refused change and its row, may cancel it
// in the dataset, and the error limit decides what is saved. SQLite and
// PostgreSQL.
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nExcecoes_U.h"
#include "nQuery_U.h"
#include "nTesteBanco.h"

// This file's names, apart from those of the other test files built with it.
namespace test_aplicarrecusas {

namespace {
class AplicarRecusas : public TnTesteBanco {
protected:
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    // An activity of 99 is refused by the database.
    Con().Executar(QStringLiteral(
        "create table OBJTESTE (CODIGOMODULO SMALLINT NOT NULL, CODIGOOBJETO BIGINT NOT NULL, "
        "CODIGOATIVIDADE SMALLINT CHECK (CODIGOATIVIDADE <> 99), PRIMARY KEY (CODIGOMODULO, CODIGOOBJETO))"));
    // A child row keeps object 3 from being deleted.
    Con().Executar(QStringLiteral(
        "create table OBJFILHO (CODIGOMODULO SMALLINT NOT NULL, CODIGOOBJETO BIGINT NOT NULL, "
        "FOREIGN KEY (CODIGOMODULO, CODIGOOBJETO) REFERENCES OBJTESTE (CODIGOMODULO, CODIGOOBJETO))"));
    for (int i = 1; i <= 3; ++i)
      Con().Executar(QStringLiteral("insert into OBJTESTE values (5, %1, %2)").arg(i).arg(i * 10));
    Con().Executar(QStringLiteral("insert into OBJFILHO values (5, 3)"));

    FProvider.SetConexao(&Con());
    FDs.SetProvider(&FProvider);
    FDs.SetCaption(QStringLiteral("Atividade Objeto"));
    FDs.SetCommandText(QStringLiteral(
        "select CODIGOMODULO, CODIGOOBJETO, CODIGOATIVIDADE from OBJTESTE order by CODIGOMODULO, CODIGOOBJETO"));
    FDs.SetCamposChave(QStringLiteral("CODIGOMODULO;CODIGOOBJETO"));
    FDs.OnReconcileError = [this](TnClientDataSet *ds, const EnErro &e, TnUpdateKind, TnReconcileAction &acao) {
      ASSERT_NE(ds->AlteracaoRecusada(), nullptr);
      Recusas << GetFieldValues(*ds->AlteracaoRecusada());
      Mensagens << e.Mensagem();
      acao = Resposta;
    };
    FDs.Open();
  }
  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }

  void Alterar(qint64 objeto, int atividade) {
    ASSERT_TRUE(FDs.Locate(QStringLiteral("CODIGOOBJETO"), objeto));
    FDs.Edit();
    FDs.FieldByName(QStringLiteral("CODIGOATIVIDADE"))->SetValue(atividade);
    FDs.Post();
  }
  // "objeto:atividade" of the stored rows, or of the dataset's rows.
  static QStringList Banco() {
    QStringList s;
    auto r = AbrirSQL(QStringLiteral("select CODIGOOBJETO, CODIGOATIVIDADE from OBJTESTE order by CODIGOOBJETO"));
    for (r->First(); !r->Eof(); r->Next())
      s << r->Fields(0)->AsString() + QLatin1Char(':') + r->Fields(1)->AsString();
    return s;
  }
  QStringList Linhas() {
    QStringList s;
    for (FDs.First(); !FDs.Eof(); FDs.Next())
      s << FDs.FieldByName(QStringLiteral("CODIGOOBJETO"))->AsString() + QLatin1Char(':') +
               FDs.FieldByName(QStringLiteral("CODIGOATIVIDADE"))->AsString();
    return s;
  }

  TnDataSetProvider FProvider;
  TnClientDataSet FDs;
  TnReconcileAction Resposta = raCancel;
  QStringList Recusas, Mensagens;
};
} // namespace

TEST_P(AplicarRecusas, SemLimiteGravaAsBoasECancelaARecusada) {
  Alterar(1, 11);
  Alterar(2, 99);
  Alterar(3, 31);
  ASSERT_EQ(FDs.ChangeCount(), 3);

  EXPECT_EQ(FDs.ApplyUpdates(-1), 1);
  EXPECT_EQ(Banco(), (QStringList{"1:11", "2:20", "3:31"}));
  EXPECT_EQ(Recusas, QStringList{"CODIGOMODULO=5; CODIGOOBJETO=2; CODIGOATIVIDADE=99"});
  ASSERT_EQ(Mensagens.size(), 1);
  EXPECT_FALSE(Mensagens[0].isEmpty());
  EXPECT_EQ(FDs.AlteracaoRecusada(), nullptr);
  // The cancelled row shows its stored values again; nothing is left to apply.
  EXPECT_EQ(Linhas(), (QStringList{"1:11", "2:20", "3:31"}));
  EXPECT_EQ(FDs.ChangeCount(), 0);
}

TEST_P(AplicarRecusas, TudoOuNadaNaoGravaNenhuma) {
  Resposta = raSkip;
  Alterar(1, 11);
  Alterar(2, 99);
  Alterar(3, 31);
  EXPECT_EQ(FDs.ApplyUpdates(0), 1);
  EXPECT_EQ(Banco(), (QStringList{"1:10", "2:20", "3:30"}));
  EXPECT_EQ(Recusas.size(), 1);
  // Skipped, not cancelled: the user's changes are all kept.
  EXPECT_EQ(FDs.ChangeCount(), 3);
  EXPECT_EQ(Linhas(), (QStringList{"1:11", "2:99", "3:31"}));
}

// A limit n > 0 saves the good changes until more than n are refused.
TEST_P(AplicarRecusas, LimiteDeRecusas) {
  struct Caso {
    int Limite;
    int Recusas;
    QStringList Banco;
  } casos[] = {
      {1, 1, {"1:11", "2:20", "3:30"}},
      {1, 2, {"1:10", "2:20", "3:30"}},
      {2, 2, {"1:11", "2:20", "3:30"}},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.Limite * 10 + c.Recusas);
    Con().Executar(QStringLiteral("update OBJTESTE set CODIGOATIVIDADE = CODIGOOBJETO * 10"));
    FDs.Close();
    FDs.Open();
    Resposta = raSkip;
    Recusas.clear();
    Alterar(1, 11);
    Alterar(2, 99);
    if (c.Recusas == 2)
      Alterar(3, 99);
    EXPECT_EQ(FDs.ApplyUpdates(c.Limite), c.Recusas);
    EXPECT_EQ(Banco(), c.Banco);
    EXPECT_EQ(Recusas.size(), c.Recusas);
  }
}

// Cancelling a refused insert drops the row; a refused delete brings the row
// back with its stored values; the row of a delete is told by its old values.
TEST_P(AplicarRecusas, CancelarInclusaoEExclusaoRecusadas) {
  FDs.Append();
  FDs.FieldByName(QStringLiteral("CODIGOMODULO"))->SetValue(5);
  FDs.FieldByName(QStringLiteral("CODIGOOBJETO"))->SetValue(4);
  FDs.FieldByName(QStringLiteral("CODIGOATIVIDADE"))->SetValue(99);
  FDs.Post();
  ASSERT_TRUE(FDs.Locate(QStringLiteral("CODIGOOBJETO"), 3));
  FDs.Delete();
  Alterar(1, 12);
  ASSERT_EQ(Linhas(), (QStringList{"1:12", "2:20", "4:99"}));

  EXPECT_EQ(FDs.ApplyUpdates(-1), 2);
  EXPECT_EQ(Recusas, (QStringList{"CODIGOMODULO=5; CODIGOOBJETO=4; CODIGOATIVIDADE=99",
                                  "CODIGOMODULO=5; CODIGOOBJETO=3; CODIGOATIVIDADE=30"}));
  EXPECT_EQ(Banco(), (QStringList{"1:12", "2:20", "3:30"}));
  QStringList linhas = Linhas();
  linhas.sort();
  EXPECT_EQ(linhas, (QStringList{"1:12", "2:20", "3:30"}));
  EXPECT_EQ(FDs.ChangeCount(), 0);
}

KIV_TESTE_BANCOS(AplicarRecusas);

} // namespace test_aplicarrecusas
