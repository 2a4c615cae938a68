#pragma once
// The generic register form: a grid of the rows and a record panel with one
// control per field (TnFraControleCampo), or the grid alone, by the client
// dataset's TipoForm:
//   ntfCadScrollBox  grid above, record panel below;
//   ntfCadPage       grid above, record panel in pages (the fields' Pagina);
//   ntfCadGrid       the grid alone; the record panel shows while a row is
//                    being inserted or edited;
//   ntfCadPersonalizado  the class's own form (its CriarForm), built on this.
// Actions: insert, edit, post (actDataSetPost), cancel, delete (with the
// confirmation MsgDelete, "Sim"/"Não"), refresh, first/prior/next/last,
// search, filter panel, reports (the names in Relatorios), data maintenance
// (actManutencaoDados, when the register allows it), close. Insert and
// delete follow the data module's ConfigurarActionForm: taken off, they show
// nowhere, their shortcuts do nothing and Incluir / Excluir refuse.
//
// Building (Configurar): the dataset opens, the data module's
// AntesConfigurar runs, the controls are built, DepoisConfigurar runs.
#include "nFrmVisual_U.h"
#include "nTipos_U.h"
#include <QList>
#include <QPointer>
#include <QSet>

class QLineEdit;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QMenu;
class QSplitter;
class QTabWidget;
class QTableView;
class TnClientDataSet;
class TnDataSet;
class TnDMClientDataSet;
class TnFraControle;
class TnFraControleCampo;
class TnModeloDataSet;

// A condition of the filter panel: the field's text contains the value
// (without regard to case); dates and codes compare whole.
struct TnCondicaoFiltro {
  QString Campo;
  QString Valor;
};

class TnFrmVisDataSet : public TnFrmVisual {
  Q_OBJECT
public:
  explicit TnFrmVisDataSet(TnDMClientDataSet *dm, QWidget *parent = nullptr);
  ~TnFrmVisDataSet() override;

  TnDMClientDataSet *DMCad() const { return FDMCad; }
  TnClientDataSet *DataSet() const;
  QTableView *Grid() const { return FGrid; }
  TnModeloDataSet *Modelo() const { return FModelo; }
  // The record panel (null while the form has none) and its pages.
  QWidget *PainelRegistro() const { return FPainelRegistro; }
  QTabWidget *PageControl() const { return FPaginas; }
  QWidget *PainelFiltro() const { return FPainelFiltro; }
  // The panel below the record, where free control frames and details go.
  QWidget *PainelInferior();

  // Field controls.
  const QList<TnFraControleCampo *> &Controles() const { return FControles; }
  TnFraControleCampo *EdFindFieldControl(const QString &campo) const;
  // The edit control of a field (null when it is not a line edit).
  QLineEdit *EditDoCampo(const QString &campo) const;
  // Binds a per-field control event ("OnEnter", "OnExit", "OnChange",
  // "OnButtonClick"); false when the field has no control.
  bool SetEventoCampo(const QString &campo, const QString &evento, std::function<void(TnFraControleCampo *)> h);

  // Pages: the page control of the record panel (made when missing) and a
  // new page with its own grid of controls.
  QTabWidget *CheckPageControl();
  QWidget *CriarTabSheet(const QString &caption);
  // A detail register of the current row, in a tab of the bottom panel.
  QWidget *CriarDetalhe(const QString &classe, const QString &camposMestre, const QString &camposDetalhe = {});
  // A free control frame on the bottom panel.
  TnFraControle *CriarControlsFraFields(const QString &caption, TnTipoControle tipo, TnTipoCampo tipoCampo,
                                        int tamanho);
  // A free control frame in the record panel right after the control of
  // `campo` (on its page; several follow one another), next to it in the tab
  // order. The field must have a control.
  TnFraControle *CriarControlsFraFieldsApos(TnField *campo, const QString &caption, TnTipoControle tipo,
                                            TnTipoCampo tipoCampo, int tamanho);

  // Operations of the actions (errors are raised; the actions show them).
  void Incluir();
  void Alterar();
  void Gravar();
  void Cancelar();
  void Excluir();
  void Atualizar();
  // "Manutenção de dados" (actManutencaoDados, on the form of a register
  // whose PodeManutencaoTela is set): the rows in an editable grid, written
  // together (TnFrmManutencaoDados).
  void ManutencaoDados();
  void Primeiro();
  void Anterior();
  void Proximo();
  void Ultimo();
  // Consult action (registers whose dataset names a CadCons): picks a row in
  // that consultation, stands on the row of the same key (ChavePrimaria) when
  // it is loaded, then runs the data module's DepoisConsultar while the
  // consultation stands on the pick. Giving up changes nothing.
  void Consultar();
  // Moves to the next row (from the current one, wrapping) whose shown text
  // contains `texto`; false when none does.
  bool Pesquisar(const QString &texto);
  // Filter panel. A row filter the data module set on its dataset before
  // the form first filtered (OnFilterRecord, Filtered) stays in force: the
  // form's conditions apply on top of it. Each time conditions are set, the
  // data module's DoMontarFiltro is asked for every visible field (a field
  // it answers false for is left to the data module), and its
  // nClientDataSetFilterRecord sees every row after the conditions.
  void MostrarFiltro(bool mostrar);
  void DefinirFiltro(const QList<TnCondicaoFiltro> &condicoes);
  const QList<TnCondicaoFiltro> &Filtro() const { return FFiltro; }
  // The filter of the rows; a class form overrides it and calls the base for
  // the rows its own rule does not decide.
  virtual void DoClientDataSetFilterRecord(TnDataSet *dataSet, bool &accept);
  // When set, the classes' own filter rules are switched off: every row goes
  // through the conditions.
  bool FiltrarTodos() const { return FFiltrarTodos; }
  void SetFiltrarTodos(bool valor);

  // A compact form (details inside a master): small icons without text, no
  // close button, no status bar.
  void SetCompacto(bool valor);

  // Writes what was typed and not yet written into the fields.
  void GravarControles();
  // Shows the current record; `forcar` false keeps controls with typing.
  void CarregarControles(bool forcar = true, TnFraControleCampo *exceto = nullptr);
  // Follows the dataset: grid, controls, actions, status.
  void Sincronizar();
  void AtualizarActions();

signals:
  // A row was chosen (double click or Enter) while browsing.
  void LinhaEscolhida();

protected:
  void ConfigurarForm() override;
  void MostrarErroCampo(const EnField &erro) override;
  void closeEvent(QCloseEvent *evento) override;
  void showEvent(QShowEvent *evento) override;
  void resizeEvent(QResizeEvent *evento) override;
  // Builds tool bar actions, grid and record panel; consultation forms
  // replace the parts they do not have.
  virtual void CriarActions();
  virtual void CriarCorpo();
  virtual bool TemPainelRegistro() const;
  void CriarGrid(QWidget *pai);
  void CriarPainelRegistro(QWidget *pai);
  void AplicarFiltro();
  void IniciarEdicao();
  QSplitter *Divisor() const { return FDivisor; }

  bool FFiltrarTodos = false;

private:
  void CriarControles();
  QGridLayout *LayoutPagina(const QString &pagina);
  void LinhaGridMudou(int linha);
  void MostrarRelatorio(const QString &nome);
  void AtualizarStatus();
  void AjustarColunas();
  void DistribuirDivisor();

  TnDMClientDataSet *FDMCad;
  QTableView *FGrid = nullptr;
  TnModeloDataSet *FModelo = nullptr;
  QSplitter *FDivisor = nullptr;
  QWidget *FPainelRegistro = nullptr;
  QGridLayout *FGradeRegistro = nullptr;
  QTabWidget *FPaginas = nullptr;
  QWidget *FPainelInferior = nullptr;
  QTabWidget *FDetalhes = nullptr;
  QWidget *FPainelFiltro = nullptr;
  QLineEdit *FEdPesquisa = nullptr;
  QComboBox *FCbCampoFiltro = nullptr;
  QLineEdit *FEdValorFiltro = nullptr;
  QMenu *FMenuRelatorios = nullptr;
  QList<TnFraControleCampo *> FControles;
  QList<TnCondicaoFiltro> FFiltro;
  QSet<QString> FForaDoFiltro;
  std::function<bool(TnDataSet *)> FFiltroBase;
  bool FFiltroInstalado = false;
  bool FSincronizando = false;
  bool FIniciandoEdicao = false;
  bool FDivisorMovido = false;
};
