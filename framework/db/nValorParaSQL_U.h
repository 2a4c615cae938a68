#pragma once
#include "nTipos_U.h"
#include <QString>
#include <QVariant>

class TnDialeto;

// The value as an SQL literal of the given field type, as the database kind
// expects it: quotes doubled in text, dates 'YYYY-MM-DD', timestamps
// 'YYYY-MM-DD HH:MM:SS', decimals exact, integers only from integers, Null as
// NULL. Throws EnErro on a value that is not of the type.
QString ValorParaSQL(const TnDialeto &dialeto, const QVariant &valor, TnTipoCampo tipo);
// The type taken from the value itself (nTipoDoValor).
QString ValorParaSQL(const TnDialeto &dialeto, const QVariant &valor);
// The same for the program's connection (nDMConexao); throws EnErro when there
// is none.
QString ValorParaSQL(const QVariant &valor, TnTipoCampo tipo);
QString ValorParaSQL(const QVariant &valor);

// The field type a value is written as: integers as LargeInt, TnBCD as FMTBCD,
// double as Float, QDate as Date, QDateTime as SQLTimeStamp, bool as Boolean,
// QByteArray as Blob, anything else as String.
TnTipoCampo nTipoDoValor(const QVariant &valor);
