// The vertical bar of large buttons on a test window: its look (fixed
// widths, image over caption, white on the shadow colour), buttons pressed
// by a click, in code and by their mnemonic, handlers put or replaced after
// the buttons, and a handler's error shown to the user.
#include "nBarraBotoes_U.h"
#include "nDMImage_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nTesteImpressao.h"
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// This file's names, apart from those of the other test files built with it.
namespace test_barrabotoes {

namespace {

// A window with the bar on the left of an edit, as a form lays it out; the
// presses of each button counted.
struct TnJanelaTeste {
  QWidget Janela;
  TnBarraBotoes *Barra;
  QLineEdit *Edit;
  int Geral = 0;
  int AdmFin = 0;

  TnJanelaTeste() {
    auto *layout = new QHBoxLayout(&Janela);
    Barra = new TnBarraBotoes(112, 108, &Janela);
    layout->addWidget(Barra);
    Edit = new QLineEdit(&Janela);
    layout->addWidget(Edit, 1);
    Barra->AdicionarBotao(QStringLiteral("btnGeral"), QStringLiteral("&Geral"), 77, [this] { ++Geral; });
    Barra->AdicionarBotao(QStringLiteral("btnAdmFin"), QStringLiteral("&Adm / Fin"), 217, [this] { ++AdmFin; });
    Janela.resize(500, 400);
  }
  bool Mostrar() {
    Janela.show();
    Janela.activateWindow();
    return QTest::qWaitForWindowActive(&Janela);
  }
};

} // namespace

TEST(BarraBotoes, AparenciaDosBotoes) {
  TnJanelaTeste t;
  ASSERT_TRUE(t.Mostrar());
  EXPECT_EQ(t.Barra->width(), 112);
  ASSERT_EQ(t.Barra->Count(), 2);
  EXPECT_EQ(t.Barra->Botao(0)->objectName(), QStringLiteral("btnGeral"));
  EXPECT_EQ(t.Barra->Botao(1), t.Barra->Botao(QStringLiteral("btnAdmFin")));
  EXPECT_EQ(t.Barra->Botao(QStringLiteral("btnOutro")), nullptr);
  EXPECT_EQ(t.Barra->Botao(2), nullptr);
  const QColor sombra = t.Janela.palette().color(QPalette::Shadow);
  EXPECT_TRUE(t.Barra->autoFillBackground());
  EXPECT_EQ(t.Barra->palette().color(QPalette::Window), sombra);
  int topoAnterior = -1;
  for (int i = 0; i < t.Barra->Count(); ++i) {
    QToolButton *b = t.Barra->Botao(i);
    SCOPED_TRACE(b->text().toStdString());
    EXPECT_EQ(b->width(), 108);
    EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_FALSE(b->icon().isNull());
    EXPECT_EQ(b->iconSize(), QSize(TnBarraBotoes::TamanhoImagem, TnBarraBotoes::TamanhoImagem));
    EXPECT_EQ(b->palette().color(QPalette::ButtonText), QColor(Qt::white));
    // One under the other, inside the bar, from the top.
    EXPECT_GT(b->y(), topoAnterior);
    EXPECT_TRUE(t.Barra->rect().contains(b->geometry()));
    topoAnterior = b->y() + b->height() - 1;
  }
  EXPECT_LT(t.Barra->Botao(0)->y(), t.Barra->height() / 4) << "the buttons start at the top";
  // The image is the one of its index in the framework's list.
  EXPECT_EQ(t.Barra->Botao(1)->icon().cacheKey(), nDMImage()->Icone(217).cacheKey());
}

// A button held down is painted in a grey under its white caption, not in
// a light colour the caption disappears on.
TEST(BarraBotoes, BotaoPressionadoLegivel) {
  TnJanelaTeste t;
  ASSERT_TRUE(t.Mostrar());
  QToolButton *b = t.Barra->Botao(QStringLiteral("btnAdmFin"));
  b->setDown(true);
  const QImage imagem = b->grab().toImage();
  b->setDown(false);
  if (const QString pasta = qEnvironmentVariable("KIV_CAPTURAS"); !pasta.isEmpty())
    imagem.save(pasta + QStringLiteral("/barra-pressionado.png"));
  // Near-white pixels: the caption's; the rest is the pressed panel.
  qsizetype claros = 0;
  for (int y = 0; y < imagem.height(); ++y)
    for (int x = 0; x < imagem.width(); ++x)
      if (imagem.pixelColor(x, y).lightness() > 180)
        ++claros;
  EXPECT_LT(claros * 5, qsizetype(imagem.width()) * imagem.height()) << claros;
  EXPECT_LT(b->palette().color(QPalette::Button).lightness(), 128);
}

TEST(BarraBotoes, PressionadoPeloCliqueEmCodigoEPeloAtalho) {
  TnJanelaTeste t;
  ASSERT_TRUE(t.Mostrar());
  QTest::mouseClick(t.Barra->Botao(0), Qt::LeftButton);
  EXPECT_EQ(t.Geral, 1);
  EXPECT_TRUE(t.Barra->Pressionar(QStringLiteral("btnAdmFin")));
  EXPECT_EQ(t.AdmFin, 1);
  EXPECT_FALSE(t.Barra->Pressionar(QStringLiteral("btnOutro")));

  // Alt + the marked letter, typed anywhere in the window.
  t.Edit->setFocus();
  QTest::keyClick(t.Edit, Qt::Key_G, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return t.Geral == 2; }));
  QTest::keyClick(t.Edit, Qt::Key_A, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return t.AdmFin == 2; }));
  EXPECT_EQ(t.Geral, 2);
  EXPECT_TRUE(t.Edit->text().isEmpty()) << "the mnemonic is not typed into the edit";

  // A disabled button is not pressed in code either.
  t.Barra->Botao(0)->setEnabled(false);
  EXPECT_FALSE(t.Barra->Pressionar(QStringLiteral("btnGeral")));
  EXPECT_EQ(t.Geral, 2);
}

TEST(BarraBotoes, HandlerTrocadoEErroMostrado) {
  TnJanelaTeste t;
  // A button made without a handler does nothing until it gets one.
  t.Barra->AdicionarBotao(QStringLiteral("btnSem"), QStringLiteral("&Sem"), -1);
  EXPECT_TRUE(t.Barra->Botao(2)->icon().isNull());
  EXPECT_TRUE(t.Barra->Pressionar(QStringLiteral("btnSem")));
  int trocado = 0;
  EXPECT_TRUE(t.Barra->SetAoClicar(QStringLiteral("btnGeral"), [&] { ++trocado; }));
  EXPECT_FALSE(t.Barra->SetAoClicar(QStringLiteral("btnOutro"), [&] { ++trocado; }));
  t.Barra->Pressionar(QStringLiteral("btnGeral"));
  EXPECT_EQ(trocado, 1);
  EXPECT_EQ(t.Geral, 0);

  // The handler's error reaches the user as a message; an abort says nothing.
  TnRespostasRoteiro roteiro;
  t.Barra->SetAoClicar(QStringLiteral("btnAdmFin"), [] { throw EnErro(QStringLiteral("Não foi possível.")); });
  t.Barra->Pressionar(QStringLiteral("btnAdmFin"));
  t.Barra->SetAoClicar(QStringLiteral("btnSem"), [] { throw EAbort(); });
  t.Barra->Pressionar(QStringLiteral("btnSem"));
  ASSERT_EQ(roteiro.Perguntas().size(), 1);
  EXPECT_EQ(roteiro.Perguntas()[0].Texto, QStringLiteral("Não foi possível."));
}

} // namespace test_barrabotoes
