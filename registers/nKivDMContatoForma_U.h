#pragma once
// Forms of contact (CONTATOFORMA): how a contact of the history was made.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// Gives a CONTATOFORMA column of the register or of its consultation its
// definition.
void nKivDefinirCampoContatoForma(TnField *campo);
// The SELECT shared by the register and its consultation.
QString nKivSelectContatoForma();

class TnKivDMContatoForma : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMContatoForma(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
};
