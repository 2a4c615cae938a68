#pragma once
// Configuration per client establishment (CFGESTABKIV): the user who
// answers for the establishment's tasks. The generators of tasks per
// establishment take it as the responsible user of a new row.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnActionList;

// Gives a CFGESTABKIV column of the register or of the consultation its
// definition (label, lookup, limits).
void nKivDefinirCampoCfgEstabKiv(TnField *campo);
// The SELECT shared by the register and its consultation.
QString nKivSelectCfgEstabKiv();

class TnKivDMCfgEstabKiv : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDMCfgEstabKiv(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }

  QString ChavePrimaria() override;
};
