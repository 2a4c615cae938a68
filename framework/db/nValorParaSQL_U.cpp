/*
 * Picks a value's field type from its Qt meta-type and hands the value and the type to a dialect's
 * Literal. The overloads without a dialect use the dialect of the program's connection, taken from
 * nDMConexao.
 */
#include "nValorParaSQL_U.h"
#include "nBCD_U.h"
#include "nDMConexao_U.h"
#include "nDialeto_U.h"

TnTipoCampo nTipoDoValor(const QVariant &valor) {
  // TnBCD's meta-type id is assigned at run time, so it cannot be a case label and is tested
  // before the switch.
  if (valor.metaType() == QMetaType::fromType<TnBCD>())
    return TnTipoCampo::FMTBCD;
  switch (valor.metaType().id()) {
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::Long:
  case QMetaType::ULong:
  case QMetaType::SChar:
  case QMetaType::UChar:
    return TnTipoCampo::LargeInt;
  case QMetaType::Double:
  case QMetaType::Float:
    return TnTipoCampo::Float;
  case QMetaType::QDate:
    return TnTipoCampo::Date;
  case QMetaType::QDateTime:
    return TnTipoCampo::SQLTimeStamp;
  case QMetaType::Bool:
    return TnTipoCampo::Boolean;
  case QMetaType::QByteArray:
    return TnTipoCampo::Blob;
  // Any type not listed, QString and an invalid QVariant included, is written as String.
  default:
    return TnTipoCampo::String;
  }
}

QString ValorParaSQL(const TnDialeto &dialeto, const QVariant &valor, TnTipoCampo tipo) {
  return dialeto.Literal(valor, tipo);
}

QString ValorParaSQL(const TnDialeto &dialeto, const QVariant &valor) {
  return dialeto.Literal(valor, nTipoDoValor(valor));
}

QString ValorParaSQL(const QVariant &valor, TnTipoCampo tipo) {
  return ValorParaSQL(nDMConexao().Dialeto(), valor, tipo);
}

QString ValorParaSQL(const QVariant &valor) { return ValorParaSQL(nDMConexao().Dialeto(), valor); }
