#pragma once
// Consultation of the task chart, shown in the code-plan form: one text
// column with the classification, a marker ("." analytic, blank synthetic)
// and the description.
#include "nDMClientDataSet_U.h"
#include "nPlanoClassificado_U.h"
#include "nRegistro_U.h"

class TnActionList;

class TnKivDCTarefa : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCTarefa(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  // The text the SELECT builds: classification, two blanks, the marker, two
  // blanks, the description.
  static QString TextoDescricao(const QString &classificacao, int tipo, const QString &descricao);

  QString ChavePrimaria() override;
  void DataModuleCreate() override;
  QWidget *CriarForm(QWidget *parent = nullptr) override;
  void AntesConfigurar(QWidget *form) override;
  void SincroCopiarDados(TnClientDataSet *origem) override;
  void nClientDataSetDESCRTAREFAGetText(TnField *campo, QString &texto, bool exibicao);

  TnField *nClientDataSetCODIGOTAREFA;
  TnField *nClientDataSetTIPOTAREFA;
  TnField *nClientDataSetDESCRTAREFA;
  TnField *nClientDataSetPERIODOTAREFA;
  TnField *nClientDataSetCLASSIFTAREFA;

private:
  TnConsultaPlanoClassificado FPlano;
};
