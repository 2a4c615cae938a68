#pragma once
// The data grid: shows the rows of a dataset (TnDataSet or TnClientDataSet),
// read-only or editable. A title click sorts the rows in memory (Ctrl+click
// adds the column to the order; clicking the only sorted column again
// reverses it); rows can be selected several at a time; the first columns
// can be frozen; even rows can take another colour; a footer sums columns;
// a draw hook sets a row's style (bold totals); and a row can open a detail
// panel below it that hosts a second grid.
//
// The grid does not own its dataset. After the dataset's rows or fields
// change (a process filled it), call Atualizar().
#include <QColor>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>

class QTableView;
class TnDataSet;
class TnField;
class TnDBGrid;
class TnModeloGrid;
class TnRodapeGrid;

// What a draw hook may change in a cell.
struct TnEstiloCelula {
  bool Negrito = false;
  QColor Fundo; // invalid: the grid's own
  QColor Texto; // invalid: the grid's own
};

// A cell as the draw hook sees it: the row (position among the rows seen)
// and its column's field. Valor reads any field of the same row.
struct TnCelulaGrid {
  TnDBGrid *Grid = nullptr;
  int Linha = -1;
  TnField *Campo = nullptr;
  QVariant Valor(const QString &campo) const;
  bool Nulo(const QString &campo) const;
};

class TnDBGrid : public QWidget {
  Q_OBJECT
public:
  explicit TnDBGrid(QWidget *parent = nullptr);
  ~TnDBGrid() override;

  TnDataSet *DataSet() const { return FDataSet; }
  void SetDataSet(TnDataSet *dataSet);
  // Rebuilds columns, rows and the footer from the dataset.
  void Atualizar();

  // Editable grids write a typed cell into its field (a client dataset goes
  // into edit and posts; a refusal is shown and the cell keeps its value).
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool valor);

  // Columns: the dataset's visible fields, in order.
  int ColunaCount() const;
  TnField *CampoDaColuna(int coluna) const;
  int ColunaDoCampo(const QString &campo) const; // -1 when not shown

  // Sorting: what a click on a column title does (adicionar: Ctrl held).
  void OrdenarPor(int coluna, bool adicionar = false);
  // The fields of the order ("A;B") and whether it is reversed.
  QString Ordem() const;
  bool Decrescente() const { return FDecrescente; }

  // Rows: positions among the rows seen, in the order the grid shows them.
  int RowCount() const;
  // Position of the dataset row shown at grid row `linha` (and back).
  int PosicaoDaLinha(int linha) const;
  int LinhaDaPosicao(int posicao) const;
  QString Texto(int linha, int coluna) const;
  int LinhaAtual() const;
  void SetLinhaAtual(int linha);

  // Selection of several rows (Ctrl/Shift+click); off by default.
  bool SelecaoMultipla() const { return FSelecaoMultipla; }
  void SetSelecaoMultipla(bool valor);
  void SelecionarLinha(int linha, bool adicionar = false);
  void LimparSelecao();
  // Grid rows selected, ascending; the dataset positions of those rows.
  QList<int> LinhasSelecionadas() const;
  QList<int> PosicoesSelecionadas() const;

  // The first `n` columns stay in place while the others scroll.
  int FrozenCols() const { return FFrozen; }
  void SetFrozenCols(int n);

  // Colour of the even rows (second, fourth...); invalid: none.
  QColor CorLinhaAlternada() const { return FCorAlternada; }
  void SetCorLinhaAlternada(const QColor &cor);

  // Footer with the sums of these fields (empty: no footer).
  const QStringList &CamposSoma() const { return FCamposSoma; }
  void SetCamposSoma(const QStringList &campos);
  // The footer's text for a field ("" when it is not summed).
  QString TextoRodape(const QString &campo) const;

  // Draw hook: runs for every cell painted.
  std::function<void(const TnCelulaGrid &celula, TnEstiloCelula &estilo)> OnDesenharCelula;

  // Detail panel: a row opens a panel below it (click on its row header or
  // ExpandirDetalhe) that hosts the second grid; one row at a time.
  bool DetalheHabilitado() const { return FDetalhe; }
  void SetDetalheHabilitado(bool valor, int altura = 180);
  TnDBGrid *GridDetalhe() const { return FGridDetalhe; }
  void ExpandirDetalhe(int linha);
  void RecolherDetalhe();
  // Grid row whose panel is open, -1 when none.
  int LinhaDetalhe() const { return FLinhaDetalhe; }
  // Run after the panel opened (fill the detail grid here) and after it
  // closed; `linha` is the grid row of the master.
  std::function<void(TnDBGrid *grid, int linha, TnDBGrid *detalhe)> OnDetalheExibido;
  std::function<void(TnDBGrid *grid, int linha, TnDBGrid *detalhe)> OnDetalheOculto;

  // The scrolling view and the view of the frozen columns.
  QTableView *View() const { return FView; }
  QTableView *ViewFixa() const { return FFixa; }

  // The style of a cell after the alternate colour and the hook.
  TnEstiloCelula EstiloCelula(int linha, int coluna) const;

signals:
  void LinhaAtualAlterada(int linha);
  void OrdemAlterada();
  void SelecaoAlterada();
  void CelulaEditada(int linha, TnField *campo);

protected:
  bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
  friend class TnModeloGrid;
  friend class TnRodapeGrid;
  void AplicarColunas();
  void AplicarOrdem();
  void AjustarRodape();
  void SincronizarAlturas();
  void CliqueTitulo(int coluna);
  void CliqueLinha(int secao);
  bool GravarCelula(int linha, int coluna, const QString &texto);

  TnDataSet *FDataSet = nullptr;
  TnModeloGrid *FModelo = nullptr;
  QTableView *FView = nullptr;
  QTableView *FFixa = nullptr;
  TnRodapeGrid *FRodape = nullptr;
  QWidget *FPainelDetalhe = nullptr;
  TnDBGrid *FGridDetalhe = nullptr;
  bool FReadOnly = true;
  bool FSelecaoMultipla = false;
  bool FDecrescente = false;
  int FFrozen = 0;
  QColor FCorAlternada;
  QStringList FCamposSoma;
  QStringList FOrdem;
  bool FDetalhe = false;
  int FAlturaDetalhe = 180;
  int FLinhaDetalhe = -1;
  Qt::KeyboardModifiers FModificadores;
};
