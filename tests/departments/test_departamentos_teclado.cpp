// The departments' form worked by keyboard (offscreen, SQLite and
// PostgreSQL): a department being added survives Escape in the open
// "Módulo" list and is saved as typed.
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nExecutarProjeto_U.h"
#include "nFraControle_U.h"
#include "nFrmVisDataSet_U.h"
#include "nModulo_U.h"
#include "nTesteBanco.h"
#include "nTesteDM.h"
#include "nTnControle_U.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

class DepartamentosTeclado : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
};

TEST_P(DepartamentosTeclado, EscapeNaListaDeModuloMantemAInclusao) {
  DefinirModuloAtual(npmnKiv);
  auto form = nAbrirFormTeste<TnFrmVisDataSet>(QStringLiteral("TnKivDMDepartamentoEscrit"));
  ASSERT_TRUE(form);
  form->resize(900, 640);
  form->show();
  // setFocus only moves keyboard focus inside the active window, so the offscreen form is made
  // active before any key is typed.
  QApplication::setActiveWindow(form.get());
  TnClientDataSet *ds = form->DataSet();

  // Puts the dataset into insert mode; every step up to Gravar must leave it there, as the check
  // after Escape shows.
  form->Incluir();
  QLineEdit *descricao = form->EditDoCampo(QStringLiteral("DESCRDPTOESCRIT"));
  QLineEdit *percentual = form->EditDoCampo(QStringLiteral("PERCENTUALRATEIO"));
  ASSERT_TRUE(descricao && percentual);
  descricao->setFocus();
  QTest::keyClicks(descricao, QStringLiteral("TESTE ESC"));
  percentual->setFocus();
  QTest::keyClicks(percentual, QStringLiteral("10"));

  // The control for CODIGOMODULO is used without a null check; only its editor is checked to be a
  // combo box.
  auto *modulo = qobject_cast<QComboBox *>(form->EdFindFieldControl(QStringLiteral("CODIGOMODULO"))->Editor());
  ASSERT_TRUE(modulo);
  modulo->setFocus();
  QTest::keyClick(modulo, Qt::Key_Down, Qt::AltModifier); // drops the list down
  QWidget *lista = QApplication::activePopupWidget();
  ASSERT_TRUE(lista);
  // While the list is open, focus normally sits in the popup's view; the popup itself is the
  // fallback target for the Escape.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : lista, Qt::Key_Escape);
  EXPECT_FALSE(QApplication::activePopupWidget());
  // Escape must only close the list: if it reached the form, the insert could be cancelled and the
  // typed texts lost.
  EXPECT_EQ(ds->State(), dsInsert);
  EXPECT_EQ(descricao->text(), QStringLiteral("TESTE ESC"));
  EXPECT_EQ(percentual->text(), QStringLiteral("10"));

  form->Gravar();
  EXPECT_EQ(ds->State(), dsBrowse);
  // Read back through the connection, not the form's dataset, so the check sees what was written;
  // exactly one row means the table starts empty.
  auto r = nDMConexao().nSQLConnection().Abrir(
      QStringLiteral("select DESCRDPTOESCRIT, PERCENTUALRATEIO from DEPARTAMENTOESCRIT"));
  ASSERT_EQ(r->RecordCount(), 1);
  EXPECT_EQ(r->Fields(0)->AsString(), QStringLiteral("TESTE ESC"));
  EXPECT_EQ(r->Fields(1)->AsFloat(), 10.0);
}

KIV_TESTE_BANCOS(DepartamentosTeclado);

} // namespace
