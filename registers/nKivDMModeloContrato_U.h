#pragma once
// Contract models (table MODELOCONTRATO): reusable contract texts, kept as
// rich text.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDMModeloContrato : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMModeloContrato(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
  // Each time the form appears, an insert or edit still pending is dropped.
  void DepoisConfigurar(QWidget *form) override;
};

// The columns of the models, declared alike by the register and its
// consultation (which leaves the text out).
void nKivCamposModeloContrato(TnDMClientDataSet *dm, bool comTexto);
