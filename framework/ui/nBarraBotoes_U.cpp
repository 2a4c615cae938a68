#include "nBarraBotoes_U.h"
#include "nDMImage_U.h"
#include "nDialogos_U.h"
#include <QPalette>
#include <QToolButton>
#include <QVBoxLayout>

TnBarraBotoes::TnBarraBotoes(int largura, int larguraBotoes, QWidget *parent)
    : QWidget(parent), FLarguraBotoes(larguraBotoes) {
  setFixedWidth(largura);
  QPalette cores = palette();
  cores.setColor(QPalette::Window, cores.color(QPalette::Shadow));
  for (QPalette::ColorRole papel : {QPalette::ButtonText, QPalette::WindowText, QPalette::HighlightedText})
    cores.setColor(papel, Qt::white);
  // A pressed or hovered button is painted in the button colour: a grey a
  // step lighter than the bar, so that its white caption stays readable.
  const QColor fundo = cores.color(QPalette::Window);
  cores.setColor(QPalette::Button, fundo.lightness() < 48 ? QColor(72, 72, 72) : fundo.darker(140));
  setPalette(cores);
  setAutoFillBackground(true);
  FLayout = new QVBoxLayout(this);
  FLayout->setContentsMargins((largura - larguraBotoes) / 2, 4, 0, 4);
  FLayout->setSpacing(4);
  FLayout->addStretch(1);
}

QToolButton *TnBarraBotoes::AdicionarBotao(const QString &nome, const QString &caption, int imagem,
                                           std::function<void()> aoClicar) {
  auto *botao = new QToolButton(this);
  botao->setObjectName(nome);
  botao->setText(caption);
  botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  botao->setAutoRaise(true);
  botao->setFixedWidth(FLarguraBotoes);
  botao->setIconSize(QSize(TamanhoImagem, TamanhoImagem));
  if (imagem >= 0)
    botao->setIcon(nDMImage()->Icone(imagem));
  // The setText above gave the button its mnemonic (Alt + the marked
  // letter), which presses it through a click.
  connect(botao, &QToolButton::clicked, this, [this, botao] { Clicou(botao); });
  FLayout->insertWidget(FLayout->count() - 1, botao);
  FBotoes.append(botao);
  if (aoClicar)
    FAoClicar.insert(botao, std::move(aoClicar));
  return botao;
}

bool TnBarraBotoes::SetAoClicar(const QString &nome, std::function<void()> aoClicar) {
  QToolButton *botao = Botao(nome);
  if (!botao)
    return false;
  FAoClicar.insert(botao, std::move(aoClicar));
  return true;
}

QToolButton *TnBarraBotoes::Botao(const QString &nome) const {
  for (QToolButton *b : FBotoes)
    if (b->objectName() == nome)
      return b;
  return nullptr;
}

bool TnBarraBotoes::Pressionar(const QString &nome) {
  QToolButton *botao = Botao(nome);
  if (!botao || !botao->isEnabled())
    return false;
  botao->click();
  return true;
}

void TnBarraBotoes::Clicou(QToolButton *botao) {
  // A copy: the handler may put another one in its place.
  const std::function<void()> aoClicar = FAoClicar.value(botao);
  if (!aoClicar)
    return;
  try {
    aoClicar();
  } catch (const std::exception &e) {
    nMostrarExcecao(e);
  }
}
