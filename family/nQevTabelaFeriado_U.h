#pragma once
// Holiday tables (TABELAFERIADO): each names a set of holidays (FERIADO) that
// establishments (ESTAB) follow. The register creates and names a table before
// it is used; its consultation is the lookup "nQevDCTabelaFeriado" of the
// dictionary entry "CODIGOTABFERIADO".
#include "nDMClientDataSet_U.h"
#include "nRegistro_U.h"

class TnQevDMTabelaFeriado : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnQevDMTabelaFeriado(QObject *owner = nullptr);
  static QList<TnMenuEntrada> EntradasMenu();
  static TnTipoObjeto PegarTipoObjeto() { return ntoCadastro; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOTABFERIADO"); }
};

class TnQevDCTabelaFeriado : public TnDMClientDataSet {
  Q_OBJECT
public:
  explicit TnQevDCTabelaFeriado(QObject *owner = nullptr);
  static TnTipoObjeto PegarTipoObjeto() { return ntoConsulta; }
  QString ChavePrimaria() override { return QStringLiteral("CODIGOTABFERIADO"); }
};
