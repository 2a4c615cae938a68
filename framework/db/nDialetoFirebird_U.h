#pragma once
#include "nDialeto_U.h"

// Firebird: known for its literals, column types and error classification
// (configurations and error reports that name it); the program does not
// connect to it.
class TnDialetoFirebird : public TnDialeto {
public:
  TTipoCon Tipo() const override { return FireBird; }
  QString DriverQt() const override { return QStringLiteral("QIBASE"); }
  TnErroBancoTipo Classificar(const QSqlError &erro) const override;
  QString TipoColuna(TnTipoCampo tipo, int tamanho, int escala) const override;
};
