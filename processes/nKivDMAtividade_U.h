#pragma once
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// Register of the office's activities (ATIVIDADE): the time of use and the
// printed pages are charged to them. Each activity belongs to an office
// department; codes run from 1 to 9999, a new one taking the next free code.
class TnKivDMAtividade : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMAtividade(QObject *owner = nullptr);

  // One entry at most: the npmnQev entry when the menu serves that module,
  // else the npmnKiv one.
  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;

  TnField *nClientDataSetCODIGOATIVIDADE;
  TnField *nClientDataSetDESCRATIVIDADE;
  TnField *nClientDataSetCODIGODPTOESCRIT;
};
