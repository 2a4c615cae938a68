#pragma once
// "Consulta Geral de Empresas": one client company as the family's registry
// keeps it. A run for the code in "pCodigoEmpresa" reads five datasets:
// the company's registry configuration (its responsible accountant and
// partner, shown in the items of npqPowerParamEmpresa), its establishments
// and its partners (each row's details shown in one item per detail field,
// "t" + the field's name, of npqPowerParamEstab and npqPowerParamSocio), the
// contacts of this system that belong to it with their phones, and the
// history of its status. Nothing is written.
//
// Each run first empties the datasets and the items, so the page never
// shows rows of two companies: a code that is not a whole number is refused
// (EnParam) and a database error reaches the caller, the page left empty.
#include "nDMPowerParam_U.h"
#include "nRegistro_U.h"
#include <QPointer>
#include <QStringList>
#include <memory>

class TnClientDataSet;
class TnDBGrid;
class TnDataSet;
class TnFrmPowerParam;
class TnPageControl;
class TnPainelParam;
class TnDataSetProvider;
class TnpqPowerParam;

class TnKivDPConsultaGeralEmpresa : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnKivDPConsultaGeralEmpresa(QObject *owner = nullptr);
  ~TnKivDPConsultaGeralEmpresa() override;

  // One action, no menu item of its own: the main menu's tool button and
  // the general query open the class by name.
  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::Nenhuma; }

  void Executar() override;
  // Makes the detail items of the establishments and partners (also without
  // a form: a job or a test reads them). With a form, lays the page out:
  // the company code on top, below it the tabs "Empresa" (the company
  // items), "Matriz/Filiais" and "Sócios" (a grid above the row's detail
  // items), "Contatos" and "Situação" (a grid each).
  void DepoisConfigurar(QWidget *form) override;

  // The partner items that only a person has are enabled for a person
  // (TIPOINSCR 1); those of the legal representative for a minor person
  // (MAIORMENORIDADE 2).
  void SetarEnabledCamposPorTipoInscr();

  // Opens, for the items "tEMAIL" and "tPAGINAINTERNET", a new e-mail to the
  // address or the web page: a page with no scheme is read as http; only
  // http and https go to the browser, any other scheme is refused with a
  // message. Returns whether it was opened.
  bool AbrirEmail(const QString &endereco);
  bool AbrirPaginaInternet(const QString &endereco);

  // "(41) 1234-5678 R.12": the area code in parentheses when given, the
  // number with "-" before its last four digits, and the extension when it
  // is a whole number above 0.
  static QString FormatarTelefone(const QString &ddd, const QString &numero, const QString &ramal);

  TnpqPowerParam *npqPowerParamEmpresa() const { return FEmpresa; }
  TnpqPowerParam *npqPowerParamEstab() const { return FEstab; }
  TnpqPowerParam *npqPowerParamSocio() const { return FSocio; }

  TnClientDataSet *nClientDataSetEmpresa() const { return FDataSets[0].get(); }
  TnClientDataSet *nClientDataSetEstab() const { return FDataSets[1].get(); }
  TnClientDataSet *nClientDataSetSocio() const { return FDataSets[2].get(); }
  TnClientDataSet *nClientDataSetContato() const { return FDataSets[3].get(); }
  TnClientDataSet *nClientDataSetSituacao() const { return FDataSets[4].get(); }

  // The page's widgets (null without a form).
  TnPageControl *nPageControlConsulta() const;
  TnDBGrid *GridEstab() const { return Grid(0); }
  TnDBGrid *GridSocio() const { return Grid(1); }
  TnDBGrid *GridContato() const { return Grid(2); }
  TnDBGrid *GridSituacao() const { return Grid(3); }
  TnPainelParam *PainelEmpresa() const { return Painel(0); }
  TnPainelParam *PainelEstab() const { return Painel(1); }
  TnPainelParam *PainelSocio() const { return Painel(2); }
  TnDBGrid *Grid(int indice) const;
  TnPainelParam *Painel(int indice) const;

  // The detail fields of the establishments and of the partners, in field
  // order (each has the item "t" + its name).
  static const QStringList &CamposDetalheEstab();
  static const QStringList &CamposDetalheSocio();

private:
  void CriarCamposEstab();
  void CriarCamposSocio();
  void CriarCamposContato();
  void CriarCamposSituacao();
  void nClientDataSetEstabCalcFields(TnDataSet *ds);
  void nClientDataSetSocioCalcFields(TnDataSet *ds);
  void nClientDataSetContatoCalcFields(TnDataSet *ds);
  // The detail items of a dataset made again from its fields.
  void CriarItensDetalhe(TnClientDataSet *ds, TnpqPowerParam *set, const QStringList &campos);
  // The detail items of a dataset from its current row (formatted or empty
  // without one).
  void CarregarItensDetalhe(TnClientDataSet *ds, TnpqPowerParam *set, const QStringList &campos);
  void CarregarItensEmpresa();
  void MontarPagina(TnFrmPowerParam *form);
  // The grids and displays shown again after a run.
  void AtualizarPagina();
  void RecarregarPainel(int indice);
  // Every dataset emptied and every display item cleared.
  void Limpar();
  int CodigoEmpresa() const;

  TnpqPowerParam *FEmpresa;
  TnpqPowerParam *FEstab;
  TnpqPowerParam *FSocio;
  std::unique_ptr<TnDataSetProvider> FProviders[5];
  std::unique_ptr<TnClientDataSet> FDataSets[5];
  QPointer<TnPageControl> FPageControl;
  QPointer<TnDBGrid> FGrids[4];
  QPointer<TnPainelParam> FPaineis[3];
  // The contact of the last contact row computed.
  QString FCodigoContato;
};
