#pragma once
// Consultation of the variable office costs: the register's rows and fields
// in a grid, for the same selection period of dates.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCCustoEscritApont : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCCustoEscritApont(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static QString PegarVerificaSelecao();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
