#pragma once
// The allocation of the office costs to the office departments
// (CUSTOESCRITDEPART): one share per cost and department; the shares of one
// cost add up to at most 100.
//
// The check of a post reads the other shares of the posted row's own cost as
// stored, with or without the form. With its form the register shows, under
// the grid, the total stored for the cost in hand ("Percentual Custo", read
// only), following the cost field, inserts, posts and deletes.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"
#include <QPointer>

class TnFraControle;

class TnKivDMCustoEscritDepart : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMCustoEscritDepart(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  void DepoisConfigurar(QWidget *form) override;
  void DoFormDestroy(QWidget *form) override;
  void ConfigurarCampo(const TnRemetente &sender) override;
  void ValidarDado() override;

  void nClientDataSetBeforeInsert(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterPost(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterDelete(TnClientDataSet *dataSet) override;

  // The frame of the total; null while there is no form.
  TnFraControle *Percent() const;
  // Whether the frame's panel is shown.
  bool PercentVisivel() const;

  TnField *nClientDataSetCODIGOCUSTOESCRIT;
  TnField *nClientDataSetCODIGODPTOESCRIT;
  TnField *nClientDataSetPERCENTUALRATEIO;

private:
  void AtualizarTotalPercentual();
  void MostrarPercent(bool visivel);

  QPointer<TnFraControle> FPercent;
  QPointer<QWidget> FPainel;
  int FCodigoCusto = 0;
};
