#pragma once
// The office cost plan (table CUSTOESCRIT): synthetic titles (type 1) that
// group analytic costs (type 2), classified by the office cost mask
// (OPCAOSISTEMA.MASCCLASSIFCUSTOESCRIT). A title carries no department and
// the value 0. A cost named by an allocation, an entry or a fixed cost cannot
// be deleted.
#include "nDMClientDataSet_U.h"
#include "nPlanoClassificado_U.h"
#include "nRegistro_U.h"

// Gives a CUSTOESCRIT column of the cost classes its definition.
void nKivDefinirCampoCustoEscrit(TnField *campo);

// The office cost mask; raises EnErro with nKivSCustoEscritSemMascara when it
// is Null.
QString nKivMascaraCustoEscrit();

class TnKivDMCustoEscrit : public TnDMClientDataSet {
  Q_OBJECT
  TnPlanoClassificado FPlano;

public:
  explicit TnKivDMCustoEscrit(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  void DepoisConfigurar(QWidget *form) override;
  void ConfigurarCampo(const TnRemetente &sender) override;
  void ConfigurarAutoValor(const TnRemetente &sender) override;

  void nClientDataSetAfterOpen(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterClose(TnClientDataSet *dataSet) override;
  void nClientDataSetBeforePost(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterPost(TnClientDataSet *dataSet) override;
  void nClientDataSetBeforeDelete(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterDelete(TnClientDataSet *dataSet) override;
  void nClientDataSetAfterRefresh(TnClientDataSet *dataSet) override;

  // Key-up of the classification edit: lays the typed text out by the mask.
  void ClassifContaDoKeyUp(QObject *sender, int &key, Qt::KeyboardModifiers shift);
  // The handler the classification edit had before ClassifContaDoKeyUp.
  TnKeyUpEvent &FClassifOnKeyUp;
  TnClassification &Classificacao() { return FPlano.Checker(); }

  TnField *nClientDataSetCODIGOCUSTOESCRIT;
  TnField *nClientDataSetTIPOCUSTOESCRIT;
  TnField *nClientDataSetCLASSIFCUSTOESCRIT;
  TnField *nClientDataSetDESCRCUSTOESCRIT;
  TnField *nClientDataSetCODIGODPTOESCRIT;
  TnField *nClientDataSetVALORCUSTO;
  TnField *nClientDataSetCODIGOEMPRESA;
  TnField *nClientDataSetCONTACTB;
};
