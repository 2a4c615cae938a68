#pragma once
// Establishments of the client companies (ESTAB) with the holidays of their
// holiday table as a detail, and the consultation other libraries name as
// the lookup "nQevDCEstab".
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnQevDMEstab : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnQevDMEstab(QObject *owner = nullptr);
  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOEMPRESA;CODIGOESTAB"); }
  void DataModuleCreate() override;
};

class TnQevDCEstab : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnQevDCEstab(QObject *owner = nullptr);
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOEMPRESA;CODIGOESTAB"); }
};
