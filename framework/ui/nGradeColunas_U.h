#pragma once
// The column layout of the record and parameter panels: controls with their
// captions above them flow left to right over six columns of a grid and wrap
// when the next one does not fit; a control that sets no width takes a whole
// row. A separator caption is a titled line across the grid, above its
// control, which starts a new row.
#include <QString>

class QGridLayout;
class QWidget;

// A titled line: a bold caption followed by a horizontal rule.
QWidget *nCriarSeparador(const QString &titulo, const QString &nome);

class TnFluxoColunas {
public:
  static constexpr int Total = 6;
  // Gives the grid's six columns the same share of its width.
  explicit TnFluxoColunas(QGridLayout *grade);

  // Places the caption above the control in a cell `colunas` wide (0 or
  // more than six: a whole row), after the separator line when `separador`
  // is not empty. `nome` names the cell ("Celula" + nome) and the line
  // ("Separador" + nome). Returns the cell.
  QWidget *Adicionar(QWidget *rotulo, QWidget *controle, int colunas, const QString &separador, const QString &nome);
  // The first row below everything placed.
  int ProximaLinha() const { return FUsadas > 0 ? FLinha + 1 : FLinha; }

private:
  void NovaLinha();
  QGridLayout *FGrade;
  int FLinha = 0;
  int FUsadas = 0;
};
