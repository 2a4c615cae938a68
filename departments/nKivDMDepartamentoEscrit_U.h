#pragma once
#include "nBCD_U.h"
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"
#include <QPointer>

class TnFraControle;

// Register of the office departments (DEPARTAMENTOESCRIT): each department
// bears a share of the office's costs (PERCENTUALRATEIO); the shares of all
// departments together may not pass 100.
//
// A share lies between 0 and 100. The check of a post reads the other
// departments' shares as stored. With its form the register keeps the total
// of all stored shares (Total) and shows it in the read-only control
// "Percentual Cadastrado" (Percent) under the grid; the total follows every
// post and delete.
class TnKivDMDepartamentoEscrit : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMDepartamentoEscrit(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  void ValidarDado() override;
  void DepoisConfigurar(QWidget *form) override;
  void DoFormDestroy(QWidget *form) override;
  void nClientDataSetAfterPost(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterDelete(TnClientDataSet *dataSet) override;

  // The sum of every department's share as last computed (with the form).
  const TnBCD &Total() const { return FTotal; }
  // The total as the control shows it ("100,00").
  QString TextoTotal() const;
  // The control "Percentual Cadastrado"; null while there is no form.
  TnFraControle *Percent() const;

  TnField *nClientDataSetCODIGODPTOESCRIT;
  TnField *nClientDataSetDESCRDPTOESCRIT;
  TnField *nClientDataSetPERCENTUALRATEIO;
  TnField *nClientDataSetCODIGOEMPRESA;
  TnField *nClientDataSetCODIGOCENTROCUSTO;
  TnField *nClientDataSetCODIGOMODULO;

signals:
  // The total was computed again; `texto` is what the control shows.
  void TotalAlterado(const QString &texto);

private:
  void CalcularTotal();
  // The shares stored for every department but the one of `chave` (all of
  // them for a Null key).
  TnBCD TotalOutrosDepartamentos(const QVariant &chave) const;

  QPointer<TnFraControle> FPercent;
  TnBCD FTotal;
};
