#pragma once
// Kinds of contract document (table TIPOCONTRSOCIAL), each a contract, an
// amendment or a dissolution.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDMTipoContrSocial : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMTipoContrSocial(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
};

// The SELECT and the columns of the kinds, the same for the register and its
// consultation.
QString nKivSelectTipoContrSocial();
void nKivCamposTipoContrSocial(TnDMClientDataSet *dm);
