// The task chart's form worked by keyboard (offscreen, SQLite and
// PostgreSQL): Escape in the open "Vencimento em Sáb./Dom./Feriado" list
// keeps the edit; every month of "Mês Ocorrência", November and December
// included, is reached and ticked by keys and saved.
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nExecutarProjeto_U.h"
#include "nFraControle_U.h"
#include "nFrmVisDataSet_U.h"
#include "nModulo_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTesteRoda.h"
#include "nTnControle_U.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

class TarefaTeclado : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    DefinirModuloAtual(npmnKiv);
    nDMConexao().DefinirUsuario(1, QStringLiteral("Administrador"), true);
    const QString sql = QStringLiteral(
        "insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, DESCRTAREFARESUM, "
        "PERIODOTAREFA, PERIODOTAREFAMES, PERIODOTAREFADIA, VCTOSABDOMFER) values (:c, :t, :cl, :d, :d, :p, :m, 0, 0)");
    Con().Executar(sql, QVariantList{1, 1, QStringLiteral("1"), QStringLiteral("Pessoal"), 0, QVariant()});
    Con().Executar(sql, QVariantList{2, 2, QStringLiteral("1.01"), QStringLiteral("Folha"), 4, QStringLiteral("1")});
  }
  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
  static QString Ler(const char *coluna) {
    auto r = Con().Abrir(QStringLiteral("select %1 from TAREFA where CODIGOTAREFA = 2").arg(QLatin1String(coluna)));
    return r->Fields(0)->AsString();
  }
  // The register's form on the analytic task, shown and active.
  static TnPtrForm<TnFrmVisDataSet> Abrir(int altura) {
    auto form = nAbrirFormTeste<TnFrmVisDataSet>(QStringLiteral("TnKivDMTarefa"));
    if (!form)
      return form;
    form->resize(1024, altura);
    form->show();
    QApplication::setActiveWindow(form.get());
    form->Proximo();
    return form;
  }
};

TEST_P(TarefaTeclado, EscapeNaListaDeVencimentoMantemAEdicao) {
  auto form = Abrir(700);
  ASSERT_TRUE(form);
  TnClientDataSet *ds = form->DataSet();
  QLineEdit *descr = form->EditDoCampo(QStringLiteral("DESCRTAREFA"));
  descr->setFocus();
  descr->selectAll();
  QTest::keyClicks(descr, QStringLiteral("Folha de pagamento"));
  ASSERT_EQ(ds->State(), dsEdit);

  auto *vcto = qobject_cast<QComboBox *>(form->EdFindFieldControl(QStringLiteral("VCTOSABDOMFER"))->Editor());
  ASSERT_TRUE(vcto);
  vcto->setFocus();
  QTest::keyClick(vcto, Qt::Key_F4); // drops the list down
  QWidget *lista = QApplication::activePopupWidget();
  ASSERT_TRUE(lista);
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : lista, Qt::Key_Escape);
  EXPECT_FALSE(QApplication::activePopupWidget());
  EXPECT_EQ(ds->State(), dsEdit);
  EXPECT_EQ(descr->text(), QStringLiteral("Folha de pagamento"));
  form->Gravar();
  EXPECT_EQ(Ler("DESCRTAREFA"), QStringLiteral("Folha de pagamento"));
}

TEST_P(TarefaTeclado, TodosOsMesesPeloTeclado) {
  // A tall window shows the twelve months; a short one fits the list to its
  // panel and the list scrolls: either way the keys reach December.
  for (const int altura : {700, 380}) {
    SCOPED_TRACE(altura);
    Con().Executar(QStringLiteral("update TAREFA set PERIODOTAREFAMES = '1' where CODIGOTAREFA = 2"));
    auto form = Abrir(altura);
    ASSERT_TRUE(form);
    TnFraControleCampo *meses = form->EdFindFieldControl(QStringLiteral("PERIODOTAREFAMES"));
    auto *lista = qobject_cast<QListWidget *>(meses->Editor());
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->count(), 12);
    EXPECT_EQ(meses->AlturaLista(), lista->sizeHintForRow(0) * 12 + 9);
    if (altura == 700)
      EXPECT_EQ(lista->verticalScrollBar()->maximum(), 0) << "os doze meses sem rolar";

    // Reached with Tab from the period, the list is whole in the panel.
    QWidget *periodo = form->EdFindFieldControl(QStringLiteral("PERIODOTAREFA"))->Editor();
    periodo->setFocus();
    QTest::keyClick(periodo, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), lista);
    EXPECT_EQ(lista->visibleRegion().boundingRect(), lista->rect()) << "a lista inteira aparece no painel";
    // Cut to the short window's panel, the list scrolls under the wheel; the
    // panel stays.
    if (altura < 700) {
      ASSERT_GT(lista->verticalScrollBar()->maximum(), 0);
      QScrollBar *painel = form->findChild<QScrollArea *>(QStringLiteral("nScrollBox"))->verticalScrollBar();
      const int painelAntes = painel->value();
      ASSERT_LT(painelAntes, painel->maximum()) << "o painel também rola: a roda tem onde errar";
      nRodarMouse(lista->viewport(), -2);
      EXPECT_GT(lista->verticalScrollBar()->value(), 0);
      EXPECT_EQ(painel->value(), painelAntes);
    }

    // January is ticked already; Down and Space tick the eleven others.
    QTest::keyClick(lista, Qt::Key_Home);
    for (int mes = 2; mes <= 12; ++mes) {
      QTest::keyClick(lista, Qt::Key_Down);
      QTest::keyClick(lista, Qt::Key_Space);
    }
    ASSERT_EQ(lista->currentRow(), 11);
    EXPECT_EQ(lista->currentItem()->text(), QStringLiteral("Dezembro"));
    EXPECT_TRUE(lista->viewport()->rect().contains(lista->visualItemRect(lista->currentItem())));
    form->Gravar();
    EXPECT_EQ(form->DataSet()->State(), dsBrowse);
    EXPECT_EQ(Ler("PERIODOTAREFAMES"), QStringLiteral("1;2;3;4;5;6;7;8;9;10;11;12"));
  }
}

KIV_TESTE_BANCOS(TarefaTeclado);

} // namespace
