#pragma once
// Variable office costs (table CUSTOESCRITAPONT): one entry per company, day
// and analytic cost of the plan, numbered within them (SEQAPONT), with its
// department and activity, a unit value, a quantity and their product,
// TOTALCUSTO, rounded half away from zero to cents. Loaded for the selection
// period of dates the user picks.
//
// Leaving the cost field brings the plan's department and, when the entry
// has no unit value above 0, the plan's value; a code the plan lacks changes
// nothing there and is refused at post, as is a synthetic cost.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// What the register and its consultation share: the SELECT, the caption,
// the key, the selection period and the fields with their definitions and
// display formats.
void nKivPrepararCustoEscritApont(TnDMClientDataSet *dm);
QString nKivChaveCustoEscritApont();
QString nKivSelecaoCustoEscritApont();

class TnKivDMCustoEscritApont : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMCustoEscritApont(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static QString PegarVerificaSelecao();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  void DepoisConfigurar(QWidget *form) override;
  void ConfigurarAutoValor(const TnRemetente &sender) override;
  void ValidarDado() override;

  // Leaving the fields (bound to their controls on the form); nothing
  // happens while the row is not being inserted or edited.
  void nClientDataSetCODIGOCUSTOESCRITDefIntExit();
  void nClientDataSetVALORUNITCUSTODefIntExit();
  void nClientDataSetQTDECUSTODefIntExit();

  TnField *nClientDataSetDATACUSTO;
  TnField *nClientDataSetCODIGOEMPRESA;
  TnField *nClientDataSetCODIGOCUSTOESCRIT;
  TnField *nClientDataSetSEQAPONT;
  TnField *nClientDataSetCODIGODPTOESCRIT;
  TnField *nClientDataSetCODIGOATIVIDADE;
  TnField *nClientDataSetVALORUNITCUSTO;
  TnField *nClientDataSetQTDECUSTO;
  TnField *nClientDataSetTOTALCUSTO;
  TnField *nClientDataSetOBSERVCUSTO;

private:
  // TOTALCUSTO := QTDECUSTO x VALORUNITCUSTO when both are filled.
  void Totalizar();
};
