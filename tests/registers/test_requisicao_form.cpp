// The requisition register on screen (offscreen) with its items as a grid
// detail: leaving the material fills and enables the billing fields; leaving
// the office empty saves the item and, on a new one, starts the next; the
// notice of an invoiced billed row after the save; the delete
// confirmations; on SQLite and PostgreSQL.
#include "nBCD_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMClientDataSet_U.h"
#include "nDMConexao_U.h"
#include "nDialogos_U.h"
#include "nTnControle_U.h" // before nFraControle_U.h, which needs the complete class
#include "nFraControle_U.h"
#include "nFrmVisDataSet_U.h"
#include "nMensagens_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "nTesteEscritorio.h"
#include "nTesteModal.h"
#include "nVinculoFormDM_U.h"
#include "nTesteImpressao.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// This file's names, apart from those of the other test files built with it.
namespace test_requisicao_form {

namespace {

// Material 3 bills service 5 (12,50), material 6 nothing; office 1; client
// 77; requisition 57; the requisition form shown on it, the items below.
class RequisicaoForm : public TnTesteEscritorio {
protected:
  RequisicaoForm() : TnTesteEscritorio(4, QStringLiteral("Rita"), std::nullopt) {}
  void SetUp() override {
    TnTesteEscritorio::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    for (const char *sql :
         {"insert into UNIDADEMEDIDA (CODIGOUNIDMED, SIGLAUNIDMED, DESCRUNIDMED) values (1, 'UN', 'Unidade')",
          "insert into SERVICOESCRIT (CODIGOSERVICOESCRIT, DESCRSERVICOESCRIT, VALORSERVICOESCRIT) values (5, "
          "'Cópias', 12.50)",
          "insert into ESCRITORIO (CODIGOESCRIT, NOMEESCRIT) values (1, 'Matriz')",
          "insert into CLIENTE (CODIGOCLIENTE, RAZAOSOCIALCLIENTE) values (77, 'Cliente')",
          "insert into MATLESCRIT (CODIGOMATLESCRIT, DESCRMATLESCRIT, CODIGOUNIDMED, ESTOQUEMINIMO, ESTOQUEMAXIMO, "
          "CODIGOSERVICOESCRIT) values (3, 'Cópia A4', 1, 0, 0, 5)",
          "insert into MATLESCRIT (CODIGOMATLESCRIT, DESCRMATLESCRIT, CODIGOUNIDMED, ESTOQUEMINIMO, ESTOQUEMAXIMO) "
          "values (6, 'Caneta', 1, 0, 0)"})
      Con().Executar(QString::fromUtf8(sql));
    Con().Executar(QStringLiteral("insert into REQESTALMOX (NUMEROREQEST, DATAREQ) values (57, :d)"),
                   QVariantList{QDate(2024, 3, 10)});
    Form = CriarForm(QStringLiteral("TnKivDMReqEstAlmox"), nullptr);
    Visual = qobject_cast<TnFrmVisDataSet *>(Form);
    ASSERT_NE(Visual, nullptr);
    Form->resize(1000, 700);
    Form->show();
    QApplication::setActiveWindow(Form);
    for (TnFrmVisDataSet *f : Form->findChildren<TnFrmVisDataSet *>())
      if (f != Visual)
        Itens = f;
    ASSERT_NE(Itens, nullptr);
    ASSERT_TRUE(Visual->DataSet()->Locate(QStringLiteral("NUMEROREQEST"), 57));
    Visual->Sincronizar();
  }
  void TearDown() override {
    if (Form)
      nLiberarForm(Form);
    TnTesteEscritorio::TearDown();
  }

  TnClientDataSet *DSItens() const { return Itens->DataSet(); }
  QLineEdit *Edit(const char *campo) const { return Itens->EditDoCampo(QString::fromLatin1(campo)); }
  bool Habilitado(const char *campo) const {
    return Itens->EdFindFieldControl(QString::fromLatin1(campo))->isEnabled();
  }
  // Types over the text of a field's control and leaves it with Tab.
  void Digitar(const char *campo, const char *texto) {
    QLineEdit *ed = Edit(campo);
    ed->setFocus();
    QCoreApplication::processEvents();
    ed->selectAll();
    nDigitarNoControle(ed, QString::fromLatin1(texto), Qt::Key_Tab);
  }
  // Leaves the office field empty, as the user does with Tab.
  void SairDoEscritorioVazio() {
    QLineEdit *ed = Edit("CODIGOESCRIT");
    ed->setFocus();
    QCoreApplication::processEvents();
    ed->clear();
    QTest::keyClick(ed, Qt::Key_Tab);
    QCoreApplication::processEvents();
  }
  static int Contar(const QString &tabela, const QString &condicao = QStringLiteral("1 = 1")) {
    auto r = nAbrir(Con(), QStringLiteral("select count(*) from %1 where %2").arg(tabela, condicao));
    return r->Fields(0)->AsInteger();
  }

  QWidget *Form = nullptr;
  TnFrmVisDataSet *Visual = nullptr;
  TnFrmVisDataSet *Itens = nullptr;
};

TEST_P(RequisicaoForm, ItemNovoPeloTeclado) {
  EXPECT_FALSE(Visual->DataSet()->AutoInsert);
  EXPECT_EQ(Itens->DMCad()->NomeClasse(), QStringLiteral("TnKivDMReqItemEstAlmox"));
  TnMensagensModais mensagens;
  Itens->Incluir();
  for (const char *c : {"CODIGOESCRIT", "CODIGOSERVICOESCRIT", "CODIGOCLIENTE", "VALORUNITSERVVARIAVEL"})
    EXPECT_FALSE(Habilitado(c)) << c;
  Digitar("CODIGOMATLESCRIT", "3");
  for (const char *c : {"CODIGOESCRIT", "CODIGOSERVICOESCRIT", "CODIGOCLIENTE", "VALORUNITSERVVARIAVEL"})
    EXPECT_TRUE(Habilitado(c)) << c;
  EXPECT_EQ(Edit("CODIGOESCRIT")->text(), QStringLiteral("1"));
  EXPECT_EQ(Edit("CODIGOSERVICOESCRIT")->text(), QStringLiteral("5"));
  EXPECT_EQ(TnBCD::DeTexto(Edit("VALORUNITSERVVARIAVEL")->text()), TnBCD::DeTexto(QStringLiteral("12.5")));
  Digitar("QTDEMATL", "3");

  // The office left empty: saved without billing, the next item started
  // with the focus on its material.
  SairDoEscritorioVazio();
  EXPECT_TRUE(mensagens.Perguntas().isEmpty());
  EXPECT_EQ(Contar(QStringLiteral("REQITEMESTALMOX"), QStringLiteral("NUMEROREQEST = 57 and CODIGOESCRIT is null")),
            1);
  EXPECT_EQ(Contar(QStringLiteral("SERVICOVARIAVEL")), 0);
  EXPECT_EQ(DSItens()->State(), dsInsert);
  EXPECT_TRUE(Edit("CODIGOMATLESCRIT")->hasFocus());

  // Material 6 has no service: the billing fields disabled.
  Digitar("CODIGOMATLESCRIT", "6");
  EXPECT_FALSE(Habilitado("CODIGOESCRIT"));
  EXPECT_FALSE(Habilitado("CODIGOCLIENTE"));
  Itens->Cancelar();
}

TEST_P(RequisicaoForm, ItemAlteradoEFaturado) {
  // A billed item, typed and saved through the form.
  {
    TnMensagensModais mensagens;
    Itens->Incluir();
    Digitar("CODIGOMATLESCRIT", "3");
    Digitar("QTDEMATL", "3");
    Digitar("CODIGOCLIENTE", "77");
    Itens->Gravar();
    EXPECT_TRUE(mensagens.Perguntas().isEmpty());
  }
  ASSERT_EQ(Contar(QStringLiteral("SERVICOVARIAVEL"), QStringLiteral("OBSERVSERVVAR = 'CR005700030001'")), 1);

  // Invoiced meanwhile: changing the item tells the user, after the save.
  Con().Executar(QStringLiteral("update SERVICOVARIAVEL set NUMERONS = 10, SERIENS = 'A'"));
  {
    TnMensagensModais mensagens;
    Itens->Alterar();
    Digitar("QTDEMATL", "4");
    Itens->Gravar();
    ASSERT_EQ(mensagens.Perguntas().size(), 1);
    EXPECT_EQ(mensagens.Perguntas()[0].Texto, nMsg(QStringLiteral("nKivSServicoVariavelFaturado")));
  }
  EXPECT_EQ(Contar(QStringLiteral("SERVICOVARIAVEL")), 1);

  // Editing, the office left empty: saved, no new item.
  Con().Executar(QStringLiteral("update SERVICOVARIAVEL set NUMERONS = null, SERIENS = null"));
  Itens->Alterar();
  SairDoEscritorioVazio();
  EXPECT_EQ(DSItens()->State(), dsBrowse);
  EXPECT_EQ(Contar(QStringLiteral("REQITEMESTALMOX")), 1);
  EXPECT_EQ(Contar(QStringLiteral("SERVICOVARIAVEL")), 0);
}

// The form closed while the focus is in the office field just emptied: the
// office's exit does not reach the form being destroyed, nothing is saved.
TEST_P(RequisicaoForm, FormFechadoComOEscritorioVazio) {
  TnMensagensModais mensagens;
  Itens->Incluir();
  Digitar("CODIGOMATLESCRIT", "3");
  Digitar("QTDEMATL", "3");
  QLineEdit *ed = Edit("CODIGOESCRIT");
  ed->setFocus();
  QCoreApplication::processEvents();
  ed->clear();
  nLiberarForm(std::exchange(Form, nullptr));
  QCoreApplication::processEvents();
  EXPECT_EQ(Contar(QStringLiteral("REQITEMESTALMOX")), 0);
}

// Each delete asks its own confirmation; the requisition's takes its items.
TEST_P(RequisicaoForm, ExclusoesConfirmadas) {
  Con().Executar(QStringLiteral("insert into REQITEMESTALMOX (NUMEROREQEST, CODIGOMATLESCRIT, SEQREQITEM, QTDEMATL) "
                                "values (57, 6, 1, 1), (57, 6, 2, 1)"));
  Visual->Atualizar();
  ASSERT_TRUE(Visual->DataSet()->Locate(QStringLiteral("NUMEROREQEST"), 57));
  Visual->Sincronizar();
  ASSERT_EQ(DSItens()->RecordCount(), 2);
  QStringList perguntas;
  const TnRespondedor anterior = nDefinirRespondedor([&perguntas](const TnPerguntaDialogo &p) {
    perguntas << p.Texto;
    return 0; // "Sim"
  });
  Itens->Excluir();
  EXPECT_EQ(Contar(QStringLiteral("REQITEMESTALMOX")), 1);
  Visual->Excluir();
  nDefinirRespondedor(anterior);
  EXPECT_EQ(perguntas, (QStringList{nMsg(QStringLiteral("nKivSExclusaoReqItemEstAlmox")),
                                    nMsg(QStringLiteral("nKivSExclusaoReqEstAlmox"))}));
  EXPECT_EQ(Contar(QStringLiteral("REQESTALMOX")), 0);
  EXPECT_EQ(Contar(QStringLiteral("REQITEMESTALMOX")), 0);
}

} // namespace

KIV_TESTE_BANCOS(RequisicaoForm);

} // namespace test_requisicao_form
