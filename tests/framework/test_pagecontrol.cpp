// Pages a process lays out by itself: tabs made and freed, moving over the
// visible ones cyclically, a scroll box's wheel step; a parameter set kept
// off the process form's own panel.
#include "nFrmDlgScrollBox_U.h"
#include "nPageControl_U.h"
#include "npqPowerParam_U.h"
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

// This file's names, apart from those of the other test files built with it.
namespace test_pagecontrol {

TEST(PageControl, TabsCriadasLiberadasEPercorridas) {
  TnPageControl pc;
  EXPECT_EQ(pc.tabBar()->focusPolicy(), Qt::NoFocus);
  for (const char *c : {"Um", "Dois", "Três", "Quatro"}) {
    QWidget *aba = CriarTabSheet(&pc, QString::fromUtf8(c));
    aba->setObjectName(QString::fromUtf8(c));
    ASSERT_TRUE(aba->layout());
  }
  EXPECT_EQ(pc.count(), 4);
  EXPECT_EQ(pc.Tab(QStringLiteral("Dois")), pc.widget(1));
  EXPECT_EQ(pc.Tab(QStringLiteral("Cinco")), nullptr);

  // A tab and what it holds go at once.
  QPointer<QWidget> aba = pc.widget(3);
  QPointer<QLabel> dentro = new QLabel(aba);
  pc.LiberarTab(3);
  EXPECT_TRUE(aba.isNull());
  EXPECT_TRUE(dentro.isNull());
  EXPECT_EQ(pc.count(), 3);

  // "Dois" hidden: Um -> Três -> Um, and back.
  pc.setTabVisible(1, false);
  pc.setCurrentIndex(0);
  const struct {
    bool Avancar;
    int Depois;
  } passos[] = {{true, 2}, {true, 0}, {false, 2}, {false, 0}};
  for (const auto &p : passos) {
    pc.SelecionarProximaTab(p.Avancar);
    EXPECT_EQ(pc.currentIndex(), p.Depois);
  }
}

namespace {
// A box of 100 pixels over 1000 of content, shown.
TnScrollBox *CaixaAlta(QWidget &pai) {
  pai.resize(200, 100);
  auto *caixa = new TnScrollBox(&pai);
  auto *conteudo = new QWidget;
  conteudo->setMinimumHeight(1000);
  caixa->setWidget(conteudo);
  pai.show();
  return QTest::qWaitForWindowExposed(&pai) ? caixa : nullptr;
}
} // namespace

TEST(PageControl, ScrollBoxUmPassoPorEntalhe) {
  QWidget pai;
  TnScrollBox *caixa = CaixaAlta(pai);
  ASSERT_TRUE(caixa);
  EXPECT_EQ(caixa->geometry(), pai.rect()) << "it fills its parent";
  QScrollBar *barra = caixa->verticalScrollBar();
  EXPECT_EQ(barra->singleStep(), 15);
  auto roda = [caixa](int delta) {
    QWheelEvent e(QPointF(10, 10), caixa->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(caixa->viewport(), &e);
  };
  roda(-120);
  EXPECT_EQ(barra->value(), 15);
  roda(-240);
  EXPECT_EQ(barra->value(), 45);
  roda(120);
  EXPECT_EQ(barra->value(), 30);
}

TEST(PageControl, ConjuntoForaDoPainelDoForm) {
  TnpqPowerParam geral, exibido;
  geral.Add(QStringLiteral("pCodigo"));
  exibido.Add(QStringLiteral("tNome"));
  TnPainelParam form, proprio;
  form.SetSoExibidosNoForm(true);
  form.Montar({&geral, &exibido});
  proprio.Montar(&exibido, true);
  ASSERT_TRUE(form.Controle(QStringLiteral("tNome")));
  exibido.SetExibirNoForm(false);
  EXPECT_TRUE(form.Controle(QStringLiteral("pCodigo")));
  EXPECT_FALSE(form.Controle(QStringLiteral("tNome")));
  EXPECT_TRUE(proprio.Controle(QStringLiteral("tNome"))) << "a panel of the process's own shows it";
}

TEST(PageControl, ScrollBoxNaoRolaComTeclas) {
  QWidget pai;
  TnScrollBox *caixa = CaixaAlta(pai);
  ASSERT_TRUE(caixa);
  for (Qt::Key k : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End})
    QTest::keyClick(caixa, k);
  EXPECT_EQ(caixa->verticalScrollBar()->value(), 0);
}

} // namespace test_pagecontrol
