#pragma once
// Reasons of users' balances (MOTIVOSALDOUSUARIO): one free text per user and
// month on why the user's hours differ from the daily goal. The month is
// typed as "MM/YYYY" and stored as its first day.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

// Declares the columns, their definitions and what the register and its
// consultation share (SELECT, caption, order).
void nKivCamposMotivoSaldoUsuario(TnDMClientDataSet *dm);

class TnKivDMMotivoSaldoUsuario : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMMotivoSaldoUsuario(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
};
