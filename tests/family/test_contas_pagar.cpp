// The payables the office's invoices reach by class name, on SQLite and
// PostgreSQL: the accounts-payable header register filled in by another
// module and saved through its form; the financial conversion, which adds
// the general cash account once, from its data module and as a job of the
// program itself.
#include "nAction_U.h"
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDMPowerParam_U.h"
#include "nDataSet_U.h"
#include "nFraListaMensagem_U.h"
#include "nFrmConsulta_U.h"
#include "nFrmPowerParam_U.h"
#include "nFrmVisDataSet_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteFamilia.h"
#include "nTesteJob.h"
#include "npqPowerParam_U.h"

#include <QDate>

// This file's names, apart from those of the other test files built with it.
namespace test_contas_pagar {

namespace {

class ContasPagar : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  static TnConexaoBD &Con() { return nConTeste(); }
  static QStringList Linhas(const QString &sql) { return nLinhasTeste(sql); }
};

const QString KConversao = QStringLiteral("TnWixDPConverterFinanceiro");
const QString KIncluido = QStringLiteral("Incluído o caixa 1 - Caixa Geral.");
const QString KJaTem = QStringLiteral("O financeiro já tem caixa cadastrado: nenhum caixa foi incluído.");

} // namespace

TEST_P(ContasPagar, CabecalhoPreenchidoPorOutroModuloEGravadoPeloFormulario) {
  Con().Executar(QStringLiteral("insert into HIXCONTAPAGARCAB (CODIGOCONTAPAGARCAB, NUMERONF) values (7, '100')"));
  const TnClasseRegistrada *classe = nFindClass(QStringLiteral("TnHixDMHIXContaPagarCab"));
  ASSERT_TRUE(classe);
  EXPECT_EQ(classe->PegarTipoObjeto(), ntoCadastro);
  EXPECT_TRUE(classe->EntradasMenu.isEmpty());

  const TnPtrDM<TnDMClientDataSet> dm = nComoDM<TnDMClientDataSet>(CriarDM(QStringLiteral("TnHixDMHIXContaPagarCab")));
  ASSERT_TRUE(dm);
  std::unique_ptr<QWidget> form(nCriarFormDM(dm.get()));
  auto *vis = qobject_cast<TnFrmVisDataSet *>(form.get());
  ASSERT_TRUE(vis);
  TnAction *inserir = vis->FindAction(QStringLiteral("actDataSetInsert"));
  ASSERT_TRUE(inserir);
  inserir->trigger();
  TnClientDataSet *ds = dm->nClientDataSet();
  ASSERT_EQ(ds->State(), dsInsert);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODIGOCONTAPAGARCAB"))->AsInteger(), 8);
  ds->FieldByName(QStringLiteral("NUMERONF"))->SetAsString(QStringLiteral("4512"));
  ds->FieldByName(QStringLiteral("SERIENF"))->SetAsString(QStringLiteral("A1"));
  ds->FieldByName(QStringLiteral("DATALANCAMENTOPAGCAB"))->SetAsDate(QDate(2026, 12, 10));
  ds->FieldByName(QStringLiteral("DATAENTRADAPAGCAB"))->SetAsDate(QDate(2026, 12, 14));
  ds->FieldByName(QStringLiteral("VALORPAGCAB"))->SetAsString(QStringLiteral("1234.56"));
  ds->FieldByName(QStringLiteral("CODIGOPESSOAFIN"))->SetAsInteger(41);

  // The whole record configured for the dataset of the module that filled
  // it: what was set stays, still to be saved; the numbered code is not
  // typed.
  const TnPtrDM<TnDMClientDataSet> outro = nComoDM<TnDMClientDataSet>(nCriarDMConsulta(QStringLiteral("nQevDCPessoa")));
  ASSERT_TRUE(outro);
  dm->ConfigurarCampo(outro->nClientDataSet());
  EXPECT_EQ(ds->State(), dsInsert);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("NUMERONF"))->AsString(), QStringLiteral("4512"));
  EXPECT_FALSE(dm->EstadoCampo(QStringLiteral("CODIGOCONTAPAGARCAB")).Enabled);
  EXPECT_TRUE(dm->EstadoCampo(QStringLiteral("VALORPAGCAB")).Enabled);

  TnAction *gravar = vis->FindAction(QStringLiteral("actDataSetPost"));
  ASSERT_TRUE(gravar);
  gravar->trigger();
  EXPECT_EQ(ds->State(), dsBrowse);
  EXPECT_EQ(Linhas(QStringLiteral("select CODIGOCONTAPAGARCAB, NUMERONF, SERIENF, DATALANCAMENTOPAGCAB, "
                                  "DATAENTRADAPAGCAB, VALORPAGCAB, CODIGOPESSOAFIN from HIXCONTAPAGARCAB "
                                  "where CODIGOCONTAPAGARCAB = 8")),
            QStringList{QStringLiteral("8|4512|A1|10/12/2026|14/12/2026|1234.56|41")});
  EXPECT_EQ(Linhas(QStringLiteral("select count(*) from HIXCONTAPAGARCAB")), QStringList{QStringLiteral("2")});
}

TEST_P(ContasPagar, ConversaoDoFinanceiroIncluiOCaixaGeralUmaVez) {
  const TnClasseRegistrada *classe = nFindClass(KConversao);
  ASSERT_TRUE(classe);
  EXPECT_EQ(classe->PegarTipoObjeto(), ntoProcesso);
  EXPECT_TRUE(classe->EntradasMenu.isEmpty());
  // Its form opens by name as the menu opens a process, with no parameter
  // to fill.
  EXPECT_TRUE(nAbrirFormTeste<TnFrmPowerParam>(KConversao));
  for (const QString &esperado : {KIncluido, KJaTem}) {
    SCOPED_TRACE(esperado.toStdString());
    const TnPtrTeste<TnDMPowerParam> p = nCriarProcessoTeste<TnDMPowerParam>(KConversao);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->npqPowerParam()->Count(), 0);
    p->ExecutarProcesso();
    const QList<TnLinhaMensagem> linhas = p->TodasMensagens();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].Tipo, ntMsgInformacao);
    EXPECT_EQ(linhas[0].Texto, esperado);
    EXPECT_TRUE(linhas[1].Texto.startsWith(QStringLiteral("Operação concluída! Tempo decorrido: ")));
    EXPECT_EQ(Linhas(QStringLiteral("select CODIGOCAIXA, DESCRCAIXA from HIXCAIXA")),
              QStringList{QStringLiteral("1|Caixa Geral")});
  }
  // A cash account of the payables module's own: nothing is added.
  Con().Executar(QStringLiteral("delete from HIXCAIXA"));
  Con().Executar(QStringLiteral("insert into HIXCAIXA (CODIGOCAIXA, DESCRCAIXA) values (5, 'Banco')"));
  const TnPtrTeste<TnDMPowerParam> p = nCriarProcessoTeste<TnDMPowerParam>(KConversao);
  ASSERT_TRUE(p);
  p->ExecutarProcesso();
  EXPECT_EQ(p->TodasMensagens().value(0).Texto, KJaTem);
  EXPECT_EQ(Linhas(QStringLiteral("select CODIGOCAIXA, DESCRCAIXA from HIXCAIXA")),
            QStringList{QStringLiteral("5|Banco")});
}

KIV_TESTE_BANCOS(ContasPagar);

// The same conversion as a job of the program.
class ContasPagarJob : public TnTesteJob {};

TEST_P(ContasPagarJob, ConversaoComoJobDoPrograma) {
  TnSenhaJob senha("senha-do-job");
  const TnSaidaPrograma ini =
      nRodarPrograma(Com({QStringLiteral("--inicializar"), QStringLiteral("--usuario"), QStringLiteral("Admin")}));
  ASSERT_EQ(ini.Codigo, 0) << ini.Erro.toStdString();
  for (const QString &esperado : {KIncluido, KJaTem}) {
    SCOPED_TRACE(esperado.toStdString());
    const TnSaidaPrograma r = nRodarPrograma(
        Com({QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"), KConversao}));
    EXPECT_FALSE(r.Caiu);
    EXPECT_EQ(r.Codigo, 0) << r.Erro.toStdString();
    EXPECT_TRUE(r.Saida.split(QLatin1Char('\n')).contains(QStringLiteral("4\t") + esperado)) << r.Saida.toStdString();
    EXPECT_EQ(Ler(QStringLiteral("select CODIGOCAIXA, DESCRCAIXA from HIXCAIXA")),
              QStringList{QStringLiteral("1/Caixa Geral")});
  }
}

INSTANTIATE_TEST_SUITE_P(Bancos, ContasPagarJob, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_contas_pagar
