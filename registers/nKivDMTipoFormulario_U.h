#pragma once
// Printed form types (TIPOFORMULARIO): a kind of form the office prints on
// and the cost of one of its pages. Types 1 and 2 are the ones the printing
// log falls back on (a report of unknown form, a character-mode print).
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDMTipoFormulario : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMTipoFormulario(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;

  TnField *nClientDataSetCODIGOTIPOFORM;
  TnField *nClientDataSetDESCRTIPOFORM;
  TnField *nClientDataSetVALORCUSTO;
};
