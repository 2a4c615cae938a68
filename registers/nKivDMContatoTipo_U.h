#pragma once
// Types of contact (CONTATOTIPO): what a contact of the history was about,
// and whether a history entry of the type opens a variable-cost entry.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// Declares the CONTATOTIPO columns on the register or on its consultation, each
// with its definition.
void nKivCamposContatoTipo(TnDMClientDataSet *dm);
// The SELECT shared by the register and its consultation.
QString nKivSelectContatoTipo();

class TnKivDMContatoTipo : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMContatoTipo(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
};
