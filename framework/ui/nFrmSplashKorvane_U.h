#pragma once
// The splash of the desktop program: shown while the program starts, with
// the program's title, the list of the family's modules the program names
// (GetListaSplashItens) and a line telling what is being done.
#include <QStringList>
#include <QWidget>

class TnFrmSplashKorvane : public QWidget {
  Q_OBJECT
public:
  explicit TnFrmSplashKorvane(QWidget *parent = nullptr);

  // The names the splash lists; the program's splash supplies them.
  virtual QStringList GetListaSplashItens();

  // Shows the splash with that title (once the list is read) and paints it.
  void Mostrar(const QString &titulo);
  // The line telling what is being done; repaints at once.
  void SetMensagem(const QString &mensagem);
  const QString &Titulo() const { return FTitulo; }
  const QString &Mensagem() const { return FMensagem; }
  const QStringList &Itens() const { return FItens; }

protected:
  void paintEvent(QPaintEvent *evento) override;

private:
  QString FTitulo;
  QString FMensagem;
  QStringList FItens;
  bool FItensLidos = false;
};
