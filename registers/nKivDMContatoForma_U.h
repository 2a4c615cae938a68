#pragma once
// Forms of contact (CONTATOFORMA): how a contact of the history was made.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// Declares the CONTATOFORMA columns on the register or on its consultation, each
// with its definition.
void nKivCamposContatoForma(TnDMClientDataSet *dm);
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
