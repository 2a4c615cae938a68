#pragma once
// The partners of each contract document (table CONTRSOCIALSOCIO): for a
// company's contract date, each partner with the operation (entering,
// changing, leaving) and the quotas. The contract date is picked among the
// company's contract documents.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnFraControleCampo;

class TnKivDMContrSocialSocio : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMContrSocialSocio(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  // With a form: the button of the contract date runs the picker below.
  void DepoisConfigurar(QWidget *form) override;

  // The button of DATACONTRATO: the picker over the form of its control.
  void nClientDataSetDATACONTRATODefIntButtonClick(TnFraControleCampo *sender);
  // Picks a contract document in its consultation: the row's company's
  // documents when the row has a company, else every one. On a pick the row
  // goes into insert (when it has no date yet) or edit and takes the
  // document's date; on a stored row a different date is refused as a change
  // of the key (EnField), the row as it was. Giving up changes nothing.
  // Returns whether a document was picked.
  bool EscolherDataContrato(QWidget *pai);
};

// The columns of the partners, declared alike by the register and its
// consultation.
QString nKivSelectContrSocialSocio();
void nKivCamposContrSocialSocio(TnDMClientDataSet *dm);
