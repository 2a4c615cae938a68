#pragma once
// Holidays (FERIADO): the dates of each holiday table, kept in a grid.
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnQevDMFeriado : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnQevDMFeriado(QObject *owner = nullptr);
  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOTABFERIADO;DATAFERIADO"); }
};
