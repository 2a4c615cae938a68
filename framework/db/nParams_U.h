/*
 * TnParam holds an upper-cased name, a value and, once a typed setter or Clear(tipo) runs, the
 * type the value is bound as, so a Null keeps its type. TnParams keeps the parameters in insertion
 * order in a QVector, reachable by name or by position.
 */
#pragma once
#include "nBCD_U.h"
#include "nConverterValor_U.h"
#include "nTipos_U.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

// A statement parameter: a name, a value and, optionally, the type the value
// is bound as (a Null of a type stays Null of that type).
class TnParam {
public:
  TnParam() = default;
  explicit TnParam(const QString &nome) : FNome(nome.toUpper()) {}
  const QString &Name() const { return FNome; }
  const QVariant &Value() const { return FValor; }
  bool TemTipo() const { return FTemTipo; }
  TnTipoCampo Tipo() const { return FTipo; }
  bool IsNull() const { return !FValor.isValid() || FValor.isNull(); }

  // Sets the value alone and keeps any type a typed setter set, so after SetAsDate a SetValue of
  // text is still typed Date.
  void SetValue(const QVariant &v) { FValor = v; }
  void SetAsInteger(qint64 v) { Definir(TnTipoCampo::Integer, v); }
  void SetAsSmallInt(int v) { Definir(TnTipoCampo::SmallInt, v); }
  void SetAsString(const QString &v) { Definir(TnTipoCampo::String, v); }
  void SetAsMemo(const QString &v) { Definir(TnTipoCampo::Memo, v); }
  void SetAsDate(const QDate &v) { Definir(TnTipoCampo::Date, v.isValid() ? QVariant(v) : QVariant()); }
  void SetAsDateTime(const QDateTime &v) {
    // Timestamps are stored by their wall clock as SQLTimeStamp; one whose wall clock is invalid
    // is stored as Null.
    const QDateTime parede = nDataHoraParede(v);
    Definir(TnTipoCampo::SQLTimeStamp, parede.isValid() ? QVariant(parede) : QVariant());
  }
  void SetAsBCD(const TnBCD &v) { Definir(TnTipoCampo::FMTBCD, QVariant::fromValue(v)); }
  void SetAsFloat(double v) { Definir(TnTipoCampo::Float, v); }
  // Null of a type.
  void Clear(TnTipoCampo tipo) { Definir(tipo, QVariant()); }
  // Unlike Clear(tipo), this keeps whatever type was already set.
  void Clear() { FValor = QVariant(); }

private:
  void Definir(TnTipoCampo t, const QVariant &v) {
    FTipo = t;
    FTemTipo = true;
    FValor = v;
  }
  QString FNome;
  QVariant FValor;
  // This is read as the bound type only when FTemTipo is set.
  TnTipoCampo FTipo = TnTipoCampo::String;
  bool FTemTipo = false;
};

// Parameters by name (case-insensitive).
class TnParams {
public:
  TnParams() = default;
  // Convenience: {{"pCodigo", 1}, {"pData", QDate(...)}}.
  TnParams(std::initializer_list<std::pair<QString, QVariant>> valores) {
    for (const auto &[n, v] : valores)
      Add(n).SetValue(v);
  }
  TnParam &Add(const QString &nome);
  TnParam *Find(const QString &nome);
  const TnParam *Find(const QString &nome) const;
  TnParam &ParamByName(const QString &nome); // throws EnErro when missing
  int Count() const { return FItens.size(); }
  TnParam &operator[](int i) { return FItens[i]; }
  const TnParam &operator[](int i) const { return FItens[i]; }
  void Clear() { FItens.clear(); }

private:
  QVector<TnParam> FItens;
};
