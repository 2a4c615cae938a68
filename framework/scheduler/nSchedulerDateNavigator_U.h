#pragma once
// The scheduler's date navigator: rows x columns of month blocks, each of six
// weeks from Monday, days with appointments in bold, selected days
// highlighted, today framed; and the control box, the scheduler's side panel
// that holds the navigator and, under it, one widget of the owner's.
#include <QDate>
#include <QPointer>
#include <QSet>
#include <QWidget>

class TnSchedulerViewModel;
class QVBoxLayout;

class TnSchedulerDateNavigator : public QWidget {
  Q_OBJECT
public:
  explicit TnSchedulerDateNavigator(QWidget *parent = nullptr);
  ~TnSchedulerDateNavigator() override;

  // The selection it shows and changes. The navigator follows it: when the
  // first selected day leaves the months shown, its month becomes the first.
  void DefinirModelo(TnSchedulerViewModel *modelo);
  TnSchedulerViewModel *Modelo() const { return FModelo; }

  int Linhas() const { return FLinhas; }
  int Colunas() const { return FColunas; }
  // At least one of each (fewer are taken as one).
  void DefinirLinhasColunas(int linhas, int colunas);

  // The month of the first block (its 1st day) and of block `indice`,
  // counted along the rows.
  QDate PrimeiroMes() const { return FPrimeiroMes; }
  void DefinirPrimeiroMes(const QDate &data);
  QDate MesDoBloco(int indice) const { return FPrimeiroMes.addMonths(indice); }
  int QuantidadeBlocos() const { return FLinhas * FColunas; }
  // Scrolls the months shown by `meses` (back when negative).
  void Rolar(int meses);

  // The Monday of the week that holds the 1st of the first month, and the
  // Sunday that ends the six weeks of the last block.
  QDate PrimeiraDataExibida() const;
  QDate UltimaDataExibida() const;

  // Days that hold an appointment in the period shown (bold).
  bool DiaComEventos(const QDate &dia) const { return FComEventos.contains(dia); }

  // Geometry, for the mouse and for tests: the cell of a day of the month of
  // a block (invalid when not shown), the day under a point, and the arrows.
  QRect RetanguloDoDia(const QDate &dia) const;
  QDate DataEm(const QPoint &ponto) const;
  QRect SetaAnterior() const;
  QRect SetaProxima() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

signals:
  void PeriodoAlterado();
  void SelecaoAlterada();

protected:
  void paintEvent(QPaintEvent *) override;
  void mousePressEvent(QMouseEvent *evento) override;
  void mouseMoveEvent(QMouseEvent *evento) override;
  void mouseReleaseEvent(QMouseEvent *evento) override;
  void changeEvent(QEvent *evento) override;

private:
  QSize TamanhoCelula() const;
  QSize TamanhoBloco() const;
  int AlturaCabecalho() const;
  QRect RetanguloDoBloco(int indice) const;
  void LerDiasComEventos();
  void Acompanhar(); // follows the model's selection
  void Selecionar(const QDate &dia, bool estender);

  QPointer<TnSchedulerViewModel> FModelo;
  QList<QMetaObject::Connection> FConexoes;
  int FLinhas = 1;
  int FColunas = 1;
  QDate FPrimeiroMes;
  QSet<QDate> FComEventos;
  QDate FAncora; // where a range being selected began
  bool FArrastando = false;
};

class TnSchedulerControlBox : public QWidget {
  Q_OBJECT
public:
  explicit TnSchedulerControlBox(QWidget *parent = nullptr);
  TnSchedulerDateNavigator *Navegador() const { return FNavegador; }
  // The owner's widget under the navigator (it becomes a child of the box;
  // the one placed before goes back to having no parent and is hidden).
  void DefinirControle(QWidget *controle);
  QWidget *Controle() const { return FControle; }

private:
  TnSchedulerDateNavigator *FNavegador;
  QVBoxLayout *FLayout;
  QPointer<QWidget> FControle;
};
