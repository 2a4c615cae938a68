#pragma once
#include "nBCD_U.h"
#include "nTipos_U.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

class TnDataSet;

// A column of a dataset. The value lives in the dataset's current row (or in
// its edit buffer); the field converts it to and from its type.
class TnField {
public:
  TnField(TnDataSet *dataSet, const QString &nome, TnTipoCampo tipo, int tamanho = 0,
          int escala = 0);
  virtual ~TnField();

  TnDataSet *DataSet() const { return FDataSet; }
  const QString &FieldName() const { return FNome; } // always upper case
  TnTipoCampo Tipo() const { return FTipo; }
  int Size() const { return FTamanho; }
  int Scale() const { return FEscala; }
  int Index() const { return FIndice; }
  void SetIndex(int i) { FIndice = i; }

  // Value of the current row, converted to the field's type (Null as an invalid
  // QVariant of no type: test with IsNull).
  QVariant Value() const;
  void SetValue(const QVariant &v);
  bool IsNull() const;
  void Clear() { SetValue(QVariant()); }

  QString AsString() const;
  qint64 AsLargeInt() const;
  int AsInteger() const { return static_cast<int>(AsLargeInt()); }
  double AsFloat() const;
  TnBCD AsBCD() const;
  QDate AsDate() const;
  QDateTime AsDateTime() const;
  bool AsBoolean() const;
  void SetAsString(const QString &s) { SetValue(s); }
  void SetAsInteger(qint64 v) { SetValue(v); }
  void SetAsFloat(double v) { SetValue(v); }
  void SetAsBCD(const TnBCD &v) { SetValue(QVariant::fromValue(v)); }
  void SetAsDate(const QDate &d) { SetValue(d); }
  void SetAsDateTime(const QDateTime &d) { SetValue(d); }

  // Converts any value to this field's storage type; Null stays Null.
  // Throws EnErro when the value cannot be converted.
  QVariant Converter(const QVariant &v) const;
  static QVariant ConverterPara(TnTipoCampo tipo, const QVariant &v, int escala);

protected:
  TnDataSet *FDataSet;
  QString FNome;
  TnTipoCampo FTipo;
  int FTamanho;
  int FEscala;
  int FIndice = -1;
};
