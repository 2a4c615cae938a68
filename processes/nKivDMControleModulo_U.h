#pragma once
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// Register of the module appointments (CONTROLEMODULO): per month, client
// company and module of the family, the entries typed, imported and created
// automatically there. A competence is a month: the row keeps its first day
// whatever day was given. Created with the text "Importacao" (the import of
// appointments), a row may leave the counts empty; they are stored 0.
class TnKivDMControleModulo : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMControleModulo(QObject *owner = nullptr);

  // The npmnQev entry when the menu serves that module, else the npmnKiv one.
  static QList<TnMenuEntrada> EntradasMenu();
  static QString PegarVerificaSelecao();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  void DataModuleCreate() override;
  void ConfigurarAutoValor(const TnRemetente &sender) override;

  TnField *nClientDataSetCOMPETCONTROLE;
  TnField *nClientDataSetQTDADEDIGIT;
  TnField *nClientDataSetQTDADEIMPORT;
  TnField *nClientDataSetQTDADEAUTOM;
};
