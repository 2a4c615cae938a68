#pragma once
// Consultation of the fixed office costs: the register's rows and fields
// in a grid, for the same selection period of competences.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnKivDCCustoEscritFixo : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnKivDCCustoEscritFixo(QObject *owner = nullptr);

  static QList<TnMenuEntrada> EntradasMenu();
  static QString PegarVerificaSelecao();
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }

  QString ChavePrimaria() override;
};
