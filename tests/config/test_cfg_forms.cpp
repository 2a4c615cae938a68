// The configuration registers on their forms (offscreen): the company page
// with the appointment-configuration tab in the sibling module, and the
// subdivision check list clicked by the user.
#include "nFraControle_U.h"
#include "nFrmVisDataSet_U.h"
#include "nKivDMCfgApontModulo_U.h"
#include "nKivDMCfgEmpresaKiv_U.h"
#include "nNomesLookup_U.h"
#include "nTesteCfg.h"
#include "nTnControle_U.h"
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <memory>

// This file's names, apart from those of the other test files built with it.
namespace test_cfg_forms {

namespace {

class CfgForms : public TnTesteCfg {
protected:
  void SetUp() override {
    TnTesteCfg::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    Executar(QStringLiteral("insert into CFGEMPRESAKIV (CODIGOEMPRESA, MARGEMLUCRO, COMPLEXIDADE) values (3, 1, 1)"));
    Executar(QStringLiteral("insert into CFGAPONTMODULO (CODIGOCFGAPONT, DESCRCFGAPONT, MODULOSUBDIVISAO, "
                            "CONTARPARTDOBRADA, CONTARLCTOGER, CONSOLIDCONTACAIXA, DETALHARESTAB) "
                            "values (1, 'Folha', '60;67', '1', '0', '0', '1')"));
    Executar(QStringLiteral("insert into CFGAPONTMODULODATA (CODIGOCFGAPONT, CODIGOMODULO, AVALIARDATA) "
                            "values (1, 3, 1)"));
  }
  static std::unique_ptr<TnFrmVisDataSet> Form(const QString &classe) {
    auto *form = qobject_cast<TnFrmVisDataSet *>(CriarForm(classe, nullptr));
    if (form)
      form->Configurar();
    return std::unique_ptr<TnFrmVisDataSet>(form);
  }
  static QWidget *Aba(QTabWidget *abas, const QString &caption) {
    for (int i = 0; abas && i < abas->count(); ++i)
      if (abas->tabText(i) == caption)
        return abas->widget(i);
    return nullptr;
  }
};

TEST_P(CfgForms, EmpresaPaginadaNoModuloIrmaoComAbaDeApontamentos) {
  struct TnCaso {
    TnPerModulo Modulo;
    bool Paginado;
  };
  for (const TnCaso &c : {TnCaso{npmnQev, true}, TnCaso{npmnKiv, false}}) {
    SCOPED_TRACE(nNomePerModulo(c.Modulo).toStdString());
    DefinirModuloAtual(c.Modulo);
    auto form = Form(QStringLiteral("TnKivDMCfgEmpresaKiv"));
    ASSERT_TRUE(form);
    form->show();
    TnFraControleCampo *empresa = form->EdFindFieldControl(QStringLiteral("CODIGOEMPRESA"));
    ASSERT_TRUE(empresa);
    EXPECT_EQ(empresa->isHidden(), c.Paginado);
    QWidget *aba = Aba(form->PageControl(), QStringLiteral("Configuração Apontamentos (&2)"));
    if (!c.Paginado) {
      EXPECT_FALSE(aba);
      continue;
    }
    ASSERT_TRUE(aba);
    auto *apont = aba->findChild<TnFrmVisDataSet *>();
    ASSERT_TRUE(apont);
    EXPECT_EQ(apont->DMCad()->NomeClasse(), QStringLiteral("TnKivDMCfgApontModulo"));
    EXPECT_EQ(apont->DataSet()->RecordCount(), 1);
    // The data modules made for the page and for its tab (with the tab's
    // details) go with the page.
    QPointer<TnDM> dmAba = apont->DMCad();
    form.reset();
    EXPECT_FALSE(dmAba);
    EXPECT_TRUE(TnDM::Instancias().isEmpty());
  }
}

TEST_P(CfgForms, CliqueNoCheckListEDetalhes) {
  auto form = Form(QStringLiteral("TnKivDMCfgApontModulo"));
  ASSERT_TRUE(form);
  form->resize(1024, 700);
  form->show();
  QApplication::setActiveWindow(form.get());
  auto *dm = qobject_cast<TnKivDMCfgApontModulo *>(form->DMCad());
  ASSERT_TRUE(dm);
  TnFraControleCampo *controle = form->EdFindFieldControl(QStringLiteral("MODULOSUBDIVISAO"));
  ASSERT_TRUE(controle);
  auto *lista = qobject_cast<QListWidget *>(controle->Editor());
  ASSERT_TRUE(lista);
  ASSERT_EQ(lista->count(), 30);
  // Tall enough for every item, fitted to what the panel shows: whole in
  // the panel, it scrolls itself to the last subdivision.
  EXPECT_EQ(controle->AlturaLista(), lista->sizeHintForRow(0) * 30 + 9);
  EXPECT_EQ(lista->visibleRegion().boundingRect(), lista->rect());
  lista->setFocus();
  QTest::keyClick(lista, Qt::Key_End);
  ASSERT_EQ(lista->currentRow(), 29);
  EXPECT_TRUE(lista->viewport()->rect().contains(lista->visualItemRect(lista->item(29))));
  // The user ticks 61: 60 and 67 are unticked, in the field and on screen.
  const int item61 = dm->CheckList()->IndiceDoValor(QStringLiteral("61"));
  lista->setCurrentRow(item61);
  lista->item(item61)->setCheckState(Qt::Checked);
  EXPECT_EQ(dm->nClientDataSet()->FieldByName(QStringLiteral("MODULOSUBDIVISAO"))->AsString(), QStringLiteral("61"));
  EXPECT_EQ(controle->Texto(), QStringLiteral("61"));
  const int item67 = dm->CheckList()->IndiceDoValor(QStringLiteral("67"));
  lista->setCurrentRow(item67);
  lista->item(item67)->setCheckState(Qt::Checked);
  EXPECT_EQ(controle->Texto(), QStringLiteral("67"));
  // The details, filtered by the configuration.
  ASSERT_TRUE(dm->DetalheData());
  ASSERT_TRUE(dm->DetalheDet());
  EXPECT_EQ(dm->DetalheData()->nClientDataSet()->RecordCount(), 1);
  EXPECT_TRUE(nFrmVisualDe(form.get()));
  EXPECT_EQ(form->findChildren<TnFrmVisDataSet *>().size(), 2);
  // The form's data module and its details go with the form.
  QPointer<TnDM> data = dm->DetalheData();
  form.reset();
  EXPECT_FALSE(data);
  EXPECT_TRUE(TnDM::Instancias().isEmpty());
}

// The services of the detail are the billing module's: each shown with its
// description, in the field and in the list.
TEST_P(CfgForms, DetalheMostraADescricaoDoServico) {
  Executar(QStringLiteral("insert into SERVICOESCRIT (CODIGOSERVICOESCRIT, DESCRSERVICOESCRIT) "
                          "values (7, 'Folha de Pagamento')"));
  Executar(QStringLiteral("insert into CFGAPONTMODULODET (CODIGOCFGAPONT, MODULOSUBDIVISAO, CODIGOSERVICOESCRIT) "
                          "values (1, 60, 7)"));
  auto form = Form(QStringLiteral("TnKivDMCfgApontModulo"));
  ASSERT_TRUE(form);
  form->resize(1024, 700);
  form->show();
  auto *dm = qobject_cast<TnKivDMCfgApontModulo *>(form->DMCad());
  ASSERT_TRUE(dm);
  ASSERT_TRUE(dm->DetalheDet());
  TnFrmVisDataSet *det = nullptr;
  for (TnFrmVisDataSet *f : form->findChildren<TnFrmVisDataSet *>())
    if (f->DMCad() == dm->DetalheDet())
      det = f;
  ASSERT_TRUE(det);
  ASSERT_EQ(det->DataSet()->RecordCount(), 1);
  TnFraControleCampo *servico = det->EdFindFieldControl(QStringLiteral("CODIGOSERVICOESCRIT"));
  ASSERT_TRUE(servico);
  EXPECT_EQ(servico->Texto(), QStringLiteral("7"));
  ASSERT_TRUE(servico->DescricaoLink());
  EXPECT_EQ(servico->DescricaoLink()->text(), QStringLiteral("Folha de Pagamento"));
  TnNomesLookup nomes;
  EXPECT_EQ(nomes.Texto(det->DataSet()->FieldByName(QStringLiteral("CODIGOSERVICOESCRIT")), 0),
            QStringLiteral("7 - Folha de Pagamento"));
}

KIV_TESTE_BANCOS(CfgForms);

} // namespace

} // namespace test_cfg_forms
