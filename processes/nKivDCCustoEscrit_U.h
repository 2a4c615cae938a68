#pragma once
// Consultation of the office cost plan, shown indented in the plan form: one
// text column with the classification, a marker ("." analytic, blank
// synthetic) and the description.
#include "nDMClientDataSet_U.h"
#include "nPlanoClassificado_U.h"
#include "nRegistro_U.h"

class TnKivDCCustoEscrit : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCCustoEscrit(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
  QWidget *CriarForm(QWidget *parent = nullptr) override;
  void AntesConfigurar(QWidget *form) override;
  void SincroCopiarDados(TnClientDataSet *origem) override;

  TnField *nClientDataSetCODIGOCUSTOESCRIT;
  TnField *nClientDataSetTIPOCUSTOESCRIT;
  TnField *nClientDataSetDESCRCUSTOESCRIT;
  TnField *nClientDataSetVALORCUSTO;
  TnField *nClientDataSetCLASSIFCUSTOESCRIT;

private:
  TnConsultaPlanoClassificado FPlano;
};
