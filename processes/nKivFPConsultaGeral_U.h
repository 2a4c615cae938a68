#pragma once
// The form of "Consulta Geral": the process form without its tool bar nor
// parameters, holding the bar of the buttons "&Geral" and "&Adm / Fin" on
// the left and the page control of the query's pages filling the rest. The
// first time it is shown it presses "&Geral".
#include "nFrmPowerParam_U.h"

class TnBarraBotoes;
class TnPageControl;

class TnKivFPConsultaGeral : public TnFrmPowerParam {
  Q_OBJECT
public:
  TnKivFPConsultaGeral(TnDMPowerParam *dm, QWidget *parent = nullptr);
  // Frees every tab with its page.
  ~TnKivFPConsultaGeral() override;

  QSize sizeHint() const override { return {971, 431}; }

  TnBarraBotoes *jvxprsMenuBarAtalhos() const { return FBarra; }
  TnPageControl *pgConsultaGeral() const { return FPaginas; }

  // Frees the tab at `indice` with the page it holds: the page's form is
  // freed as the main menu frees a form (its data module with it), then the
  // tab, both at once.
  void LiberarTab(int indice);

protected:
  void showEvent(QShowEvent *evento) override;

private:
  TnBarraBotoes *FBarra;
  TnPageControl *FPaginas;
  bool FMostrado = false;
};
