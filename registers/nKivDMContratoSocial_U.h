#pragma once
// The contract documents of the client companies (table CONTRATOSOCIAL): for
// each company and date its social contract, an amendment or its
// dissolution, with capital and quota values, its purpose, its registration
// and its full text as rich text.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDMContratoSocial : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMContratoSocial(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  // Each time the form appears, an insert or edit still pending is dropped.
  void DepoisConfigurar(QWidget *form) override;
};

// The columns of the contract documents, declared alike by the register and
// its consultation (which leaves the text out).
void nKivCamposContratoSocial(TnDMClientDataSet *dm, bool comTexto);
