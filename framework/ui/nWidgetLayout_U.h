#pragma once
// The widgets of a process's widget layout (process/nWidgetContainer_U):
// the process form builds its description in place of its usual body. Rows
// go from top to bottom, each of its fixed height or sharing the rest; the
// elements of a row stand side by side: the parameter panel, the value
// cards, a grid over a result of the process with the process's dataset
// operations (TnActDataSet) bound to that result in a tool bar above it, in
// their Ordem, after the process's open-register actions (TnActAbrirCadastro)
// on the same result, and a page control whose pages hold rows of their own.
//
// A description that names an unknown element, or a grid whose result the
// process does not declare, raises EnErro while the form is built.
#include "nWidgetContainer_U.h"
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QJsonArray;
class QJsonObject;
class QLabel;
class QTabWidget;
class QToolBar;
class TnActAbrirCadastro;
class TnActDataSet;
class TnDBGrid;
class TnDMPower;
class TnDataSet;
class TnWidgetContainerLayout;

// A value card: its title above its value, the value in the card's colour;
// it follows the card's changes and is hidden with it.
class TnCardWidget : public QFrame {
  Q_OBJECT
public:
  TnCardWidget(TnCardValor *card, QWidget *parent = nullptr);
  TnCardValor *Card() const { return FCard; }
  QString TextoValor() const;
  // The colour the value is drawn in.
  QColor CorValor() const;

private:
  void Atualizar();
  QPointer<TnCardValor> FCard;
  QLabel *FTitulo;
  QLabel *FValor;
};

// A grid with the dataset operations bound to its dataset in a tool bar
// above it, followed by the actions that open a register on its row
// (TnActAbrirCadastro), in the order given. An operation that needs a current
// row acts on the data row chosen in the grid: it is disabled while the
// grid's current row is a group row, or while the dataset's current row is
// one the grid's filter or page hides.
class TnGridAcoes : public QWidget {
  Q_OBJECT
public:
  TnGridAcoes(TnDataSet *dataSet, const QList<TnActDataSet *> &acoes, QWidget *parent = nullptr,
              const QList<TnActAbrirCadastro *> &abrir = {});
  ~TnGridAcoes() override;
  TnDBGrid *Grid() const { return FGrid; }
  QToolBar *ToolBar() const { return FToolBar; }
  // The operations shown, in their order.
  QList<TnActDataSet *> Acoes() const;
  QList<TnActAbrirCadastro *> AcoesAbrir() const;
  // The grid reads its dataset again and the operations their state.
  void Atualizar();

private:
  void AtualizarAcoes();
  TnDBGrid *FGrid;
  QToolBar *FToolBar;
  bool LinhaDeDados() const;
  QList<QPointer<TnActDataSet>> FAcoes;
  QList<QPointer<TnActAbrirCadastro>> FAbrir;
};

class TnWidgetLayout : public QWidget {
  Q_OBJECT
public:
  // Builds the description of `layout` (the desktop one) for `processo`;
  // `parametros` (the form's parameter panel) is taken in where the
  // description places it, and kept hidden otherwise.
  TnWidgetLayout(TnWidgetContainerLayout *layout, TnDMPower *processo, QWidget *parametros,
                 QWidget *parent = nullptr);
  ~TnWidgetLayout() override;

  // The rows of the top level, in order.
  const QList<QWidget *> &Linhas() const { return FLinhas; }
  // Every grid and page control built, in the order of the description.
  QList<TnGridAcoes *> Grids() const { return FGrids; }
  TnGridAcoes *Grid(const QString &dataSet) const;
  QList<QTabWidget *> Paginas() const { return FPaginas; }
  TnCardWidget *CardWidget(const QString &nome) const;
  // After a run: every grid reads its dataset again.
  void Atualizar();

private:
  QWidget *MontarLinhas(const QJsonArray &linhas, QList<QWidget *> *saida);
  QWidget *MontarElemento(const QJsonObject &elemento);
  TnWidgetContainerLayout *FDef;
  TnDMPower *FProcesso;
  QWidget *FParametros;
  QList<QWidget *> FLinhas;
  QList<TnGridAcoes *> FGrids;
  QList<QTabWidget *> FPaginas;
  QList<TnCardWidget *> FCards;
};
