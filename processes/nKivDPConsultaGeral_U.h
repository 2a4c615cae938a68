#pragma once
// "Consulta Geral": one client company's data gathered on one form. A bar of
// two buttons on the left fills the tabs on the right with pages that are
// processes of their own, created by class name and embedded with their
// forms:
//   "&Geral"     the company page;
//   "&Adm / Fin" billing, financial, costs and contact history, each handed
//                the company code typed on the company page at the press.
// Each press builds the tabs again from nothing. The user runs each page
// from its own tool bar; the container reads no table.
//
// A tab owns its page: freeing a tab frees the page's form and data module
// at once, and the members below of that page read null from then on.
#include "nDMPowerParam_U.h"
#include "nRegistro_U.h"
#include <QList>
#include <QPointer>
#include <QString>

class TnKivFPConsultaGeral;

class TnKivDPConsultaGeral : public TnDMPowerParam {
  Q_OBJECT
public:
  explicit TnKivDPConsultaGeral(QObject *owner = nullptr);
  // Frees every page still open.
  ~TnKivDPConsultaGeral() override;

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoProcesso; }
  static TnEscritaProcesso EscritaProcesso() { return TnEscritaProcesso::Nenhuma; }
  // The query is what a person does on its form: there is nothing to run
  // without it.
  static bool PodeExecutarEmJob() { return false; }

  QString GetFormClass() const override;
  // The inherited run, then every page freed.
  void Executar() override;
  // Binds the form's two buttons and disables the form's own actions.
  void DepoisConfigurar(QWidget *form) override;
  // The pages go before the form does.
  void DoFormDestroy(QWidget *form) override;

  TnKivFPConsultaGeral *FormView() const { return FFormView; }

  // Creates the process `classe` by name with its form and embeds the form
  // in the tab "tab" + the class name without its first letter (the tab of
  // that name when there is one, whose page is freed first; a new one
  // otherwise), captioned after the form's title past its first ":". The tab
  // becomes the current one. `dm` receives the page's data module. Raises
  // EnErro when the class is not a registered process or there is no form.
  QWidget *CriarPaginaConsulta(const QString &classe, QPointer<TnDM> &dm);
  // "&Geral": every tab freed, then the company page, the focus in its
  // first edit.
  void AbrirGeral();
  // "&Adm / Fin": the company page's code read, every tab freed, then the
  // pages of PaginasAdmFin in order, each with that code and the focus in
  // its first edit; a page that refuses the code or the focus is left out
  // silently. The first tab is the current one at the end.
  void AbrirAdmFin();
  // Frees every tab, from the last.
  void FecharPaginas();

  // A page of "&Adm / Fin": its class and the members that hold its form
  // and data module.
  struct TnPaginaAdmFin {
    QString Classe;
    QPointer<QWidget> TnKivDPConsultaGeral::*Form;
    QPointer<TnDM> TnKivDPConsultaGeral::*DM;
  };
  // Billing, financial, costs and contact history, in that order.
  QList<TnPaginaAdmFin> PaginasAdmFin;

  QPointer<QWidget> FFormGeral;
  QPointer<QWidget> FFormHistCont;
  QPointer<QWidget> FFormFaturamento;
  QPointer<QWidget> FFormFinanceiro;
  QPointer<QWidget> FFormCustos;
  QPointer<TnDM> FGeral;
  QPointer<TnDM> FHistCont;
  QPointer<TnDM> FFaturamento;
  QPointer<TnDM> FFinanceiro;
  QPointer<TnDM> FCustos;

private:
  // The page's form and data module freed with its tab.
  void LiberarPagina(QWidget *form);

  QPointer<TnKivFPConsultaGeral> FFormView;
};
