#pragma once
// A vertical bar of large buttons, one under the other from the top: each
// button shows an image of the framework's image list with its caption
// under it, in white on the style's shadow colour. A caption's "&" marks
// its mnemonic (Alt + the letter presses the button). Each button runs its
// own click handler; an error the handler raises is shown to the user.
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QToolButton;
class QVBoxLayout;

class TnBarraBotoes : public QWidget {
  Q_OBJECT
public:
  // `largura`: the bar's fixed width; `larguraBotoes`: each button's.
  explicit TnBarraBotoes(int largura, int larguraBotoes, QWidget *parent = nullptr);

  // A button named `nome` at the end of the bar, with its caption and the
  // image of index `imagem` (none when negative) and, when given, its click
  // handler.
  QToolButton *AdicionarBotao(const QString &nome, const QString &caption, int imagem,
                              std::function<void()> aoClicar = {});
  // Puts the click handler of the button of that name; false when there is
  // no such button.
  bool SetAoClicar(const QString &nome, std::function<void()> aoClicar);

  int Count() const { return static_cast<int>(FBotoes.size()); }
  QToolButton *Botao(int indice) const { return FBotoes.value(indice); }
  // The button of that name (null when none).
  QToolButton *Botao(const QString &nome) const;
  // Presses the button of that name in code, as a click does (its handler
  // runs now); false when there is no such button or it is disabled.
  bool Pressionar(const QString &nome);

  static constexpr int TamanhoImagem = 32;

private:
  void Clicou(QToolButton *botao);

  QVBoxLayout *FLayout;
  int FLarguraBotoes;
  QList<QToolButton *> FBotoes;
  QHash<QToolButton *, std::function<void()>> FAoClicar;
};
