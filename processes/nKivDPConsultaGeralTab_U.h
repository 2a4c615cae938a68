#pragma once
// Base of the general query's pages that show one result tab of master rows
// with a detail panel per row. The master rows are the tab's dataset
// (nClientDataSet); the detail rows of every master row are loaded at once
// into nClientDataSetDet, and the panel of a row shows those whose key
// fields hold the row's values (compared as values, so any text of a key
// works). Both datasets are results a job exports.
//
// The tab is made when the page is configured (also without a form) or at
// its first run. On a form the tab's grid sorts by title clicks in memory
// (Ctrl adds a column) and hosts the detail grid; hiding the panel shows
// every detail row again.
#include "nDMPowerParamTab_U.h"
#include "nRegistro_U.h"
#include "nTipos_U.h"
#include <initializer_list>
#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <utility>

class TnDBGrid;
class TnDataSet;

class TnKivDPConsultaGeralTab : public TnDMPowerParamTab {
  Q_OBJECT
public:
  ~TnKivDPConsultaGeralTab() override;

  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::Nenhuma; }
  // One action, no menu item of its own: the general query opens the page
  // by name (`caption`, for the modules of ordinals 0 to 13 other than 10).
  static QList<TnMenuEntrada> EntradaMenu(const QString &caption);

  void DepoisConfigurar(QWidget *form) override;

  // The master rows (null before the tab exists) and the detail rows.
  TnDataSet *nClientDataSet() const;
  TnDataSet *nClientDataSetDet() const { return FDet.get(); }
  // The tab's grid and the grid of its detail panel (null without a form).
  TnDBGrid *FDBGridEH() const;
  TnDBGrid *FDBGridEHDet() const;

  // Shows in the detail grid only the rows of the master row seen at
  // `posicao` (-1: the filter off, every row seen).
  void FiltrarDetalhe(int posicao);

protected:
  // A field of a page's dataset; one without a label is hidden.
  struct TnCampoPagina {
    const char *Nome;
    TnTipoCampo Tipo;
    int Tamanho = 0;
    const char *Rotulo = "";
    int Largura = 0;
    const char *Formato = "";
  };
  static void DeclararCampos(TnDataSet *ds, std::initializer_list<TnCampoPagina> campos);

  // `chaves`: the fields (in both datasets) that tie a detail row to its
  // master row; `somenteLeitura`: whether the grids refuse typing.
  TnKivDPConsultaGeralTab(const QString &captionTab, const QStringList &chaves, bool somenteLeitura,
                          QObject *owner);
  // Declares the master fields on the new tab's dataset.
  virtual void DeclararCamposMestre(TnDataSet *ds) = 0;
  // Called before the details are filtered for the master row seen at
  // `posicao` (a valid position): a page may title its detail grid here.
  virtual void AntesFiltrarDetalhe(int posicao) { Q_UNUSED(posicao); }
  // The start of a run: the tab made, the panel closed, both datasets
  // emptied and the grids shown empty.
  void Limpar();
  // The grids shown again (the end of a run, or a run that failed).
  void AtualizarGrades();
  // The company code of "pCodigoEmpresa" (EnParam when not a whole number).
  int CodigoEmpresa() const;
  // The parameters "pCodigoEmpresa" (position 0) and, with `comPeriodo`,
  // "pDataInicial" and "pDataFinal" (1 and 2, dates), all required, in a
  // set captioned `caption`.
  void DeclararParametros(const QString &caption, bool comPeriodo);
  // The days of "pDataInicial" and "pDataFinal"; EnParam on the final date
  // (nKivSDataInicialMaiorFinal) when it comes before the initial one.
  std::pair<QDate, QDate> Periodo() const;

private:
  void CriarTabMestre();

  QString FCaptionTab;
  QStringList FChaves;
  bool FSomenteLeitura;
  TnTabResultado *FTab = nullptr;
  std::unique_ptr<TnDataSet> FDet;
  QPointer<TnDBGrid> FGrid;
  QPointer<TnDBGrid> FGridDet;
  // The key values of the master row whose details are shown.
  QVariantList FValoresFiltro;
};
