#pragma once
// The data grid: shows the rows of a dataset (TnDataSet or TnClientDataSet),
// read-only or editable. A title click sorts the rows in memory (Ctrl+click
// adds the column to the order; clicking the only sorted column again
// reverses it); rows can be selected several at a time; the first columns
// can be frozen; even rows can take another colour; a footer sums columns;
// a draw hook sets a row's style (bold totals); and a row can open a detail
// panel below it that hosts a second grid.
//
// View options, each switched on per grid (all off by default): a filter per
// column, grouping by columns, paging and hiding columns. They work on the
// grid's own view: the dataset keeps its rows, order and fields, so the
// process and its actions see the rows as they are (a data row chosen in the
// grid still becomes the dataset's current row). Grid rows are then the rows
// the view shows (group rows included); PosicaoDaLinha gives -1 for a group
// row and LinhaDaPosicao -1 for a dataset row the view does not show.
//
// The grid does not own its dataset. After the dataset's rows or fields
// change (a process filled it), call Atualizar().
#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class QMenu;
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

  // Title clicks: when set, OnCliqueTitulo runs instead of the grid's own
  // sorting (with the keyboard modifiers held); with SetOrdenarPorTitulo
  // (false) a click does nothing at all.
  std::function<void(TnDBGrid *grid, int coluna, Qt::KeyboardModifiers modificadores)> OnCliqueTitulo;
  bool OrdenarPorTitulo() const { return FOrdenarPorTitulo; }
  void SetOrdenarPorTitulo(bool valor) { FOrdenarPorTitulo = valor; }
  // The background of one column's title (kept by its field); an invalid
  // colour gives the style's button face back. CorTitulo answers the colour
  // shown.
  void SetCorTitulo(int coluna, const QColor &cor);
  QColor CorTitulo(int coluna) const;
  // A bold title for one column (kept by its field, as the colour).
  void SetNegritoTitulo(int coluna, bool negrito);
  bool NegritoTitulo(int coluna) const;
  // A double click on a data row (a group row opens or closes instead);
  // `linha` is the grid row.
  std::function<void(TnDBGrid *grid, int linha)> OnDblClickLinha;
  // A key pressed in the grid, before the grid's own handling, which runs
  // only when the hook leaves `key` as it was given (set it to 0 when the
  // key was handled).
  std::function<void(TnDBGrid *grid, int &key, Qt::KeyboardModifiers modificadores)> OnKeyDown;
  // Sizes the columns to the grid's width (nAjustarColunasGrid).
  void AjustarLarguras();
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

  // Filter: an editor under each column title. A row is shown when every
  // column with a filter text holds it: texts, and fields shown by a name or
  // a value list, contain it (case ignored); numbers and dates equal the
  // value typed (a text that is no number or date matches no row).
  bool PermiteFiltro() const;
  void SetPermiteFiltro(bool valor);
  void SetFiltro(const QString &campo, const QString &texto);
  QString Filtro(const QString &campo) const;
  void LimparFiltros();

  // Grouping by one or more columns (the header's menu, or here): rows are
  // gathered under a group row per value ("Title: value (count)"), groups
  // in ascending order, rows within a group in the dataset's order; a group
  // row's header click or a double click expands or collapses it (groups
  // start expanded). The count covers every row the filter leaves.
  bool PermiteAgrupar() const;
  void SetPermiteAgrupar(bool valor);
  QStringList Agrupamento() const;
  void SetAgrupamento(const QStringList &campos);
  void AgruparPor(const QString &campo);
  void Desagrupar(const QString &campo);
  bool EhLinhaGrupo(int linha) const;
  bool LinhaAtualEhGrupo() const { return EhLinhaGrupo(LinhaAtual()); }
  int ContagemGrupo(int linha) const;   // -1 for a data row
  QString TextoGrupo(int linha) const;  // "" for a data row
  bool GrupoExpandido(int linha) const;
  void SetGrupoExpandido(int linha, bool expandido);

  // Paging: at most `tamanho` data rows a page (0: no paging) and a bar to
  // move between pages. The footer and the counts cover every row the
  // filter leaves, not only the page.
  int TamanhoPagina() const;
  void SetTamanhoPagina(int tamanho);
  int Pagina() const; // 0 the first
  int PaginaCount() const;
  void SetPagina(int pagina);
  // Dataset rows the filter leaves (every page).
  int RegistrosFiltrados() const;

  // Hiding columns from the header's menu; a column shown again returns to
  // its place.
  bool PermiteOcultarColunas() const;
  void SetPermiteOcultarColunas(bool valor);
  void SetColunaOculta(const QString &campo, bool oculta);
  bool ColunaOculta(const QString &campo) const;

  // The menu a right click on a column title opens (null when no option of
  // the menu is on); the caller owns it.
  QMenu *CriarMenuCabecalho(int coluna, QWidget *parent = nullptr);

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
  // The rows shown changed by a view option (filter, groups, page, columns).
  void VisaoAlterada();

protected:
  bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
  friend class TnModeloGrid;
  friend class TnRodapeGrid;
  friend class TnCabecalhoGrid;
  struct TnVisaoGrid;
  void ConstruirVisao();
  void AplicarVisao();
  void AplicarSpans();
  void AtualizarPaginador();
  bool AlternarGrupo(int linha);
  QList<int> PosicoesFiltradas() const;
  int PrimeiraColunaMostrada() const;
  void FiltroDigitado(int coluna, const QString &texto);
  void SincronizarFiltros();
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
  bool FOrdenarPorTitulo = true;
  QHash<QString, QColor> FCoresTitulo; // by field name, upper case
  QHash<QString, bool> FTitulosNegrito; // likewise
  std::unique_ptr<TnVisaoGrid> FV;
};
