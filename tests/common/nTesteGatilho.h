#pragma once
// A database error that is neither a refused key nor a foreign key, made on
// purpose: a trigger that refuses some writes of a table.
#include "nTipos_U.h"
#include <QString>
#include <QStringList>

// The statements, in order, that create on `tipo` the trigger `nome`
// refusing with `mensagem` each `operacao` ("insert" or "update") on
// `tabela` of a row for which `condicao` holds. The condition is SQL both
// kinds read alike; NEW.COLUNA is the row's new value.
QStringList nSqlGatilhoRecusa(TTipoCon tipo, const QString &nome, const QString &operacao, const QString &tabela,
                              const QString &condicao, const QString &mensagem);
// The statement that drops it.
QString nSqlApagarGatilho(TTipoCon tipo, const QString &nome, const QString &tabela);
