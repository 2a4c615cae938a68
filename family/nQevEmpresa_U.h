#pragma once
// Client companies (EMPRESA): the register and its consultation, which
// other libraries name as the lookup "nQevDCEmpresa".
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnQevDMEmpresa : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnQevDMEmpresa(QObject *owner = nullptr);
  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOEMPRESA"); }
};

class TnQevDCEmpresa : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnQevDCEmpresa(QObject *owner = nullptr);
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOEMPRESA"); }
};
