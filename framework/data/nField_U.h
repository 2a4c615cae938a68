#pragma once
#include "nBCD_U.h"
#include "nConverterValor_U.h"
#include "nExcecoes_U.h"
#include "nTipos_U.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class TnDataSet;
class TnField;
class TnFieldDefinicao;

// Kind of a field: a column of the rows, or a value computed per row by the
// dataset's OnCalcFields.
enum TnFieldKind { fkData = 0, fkCalculated = 1 };

using TnFieldNotify = std::function<void(TnField *campo)>;
// Display text (exibicao true) or edit text of a field.
using TnFieldGetText = std::function<void(TnField *campo, QString &texto, bool exibicao)>;
using TnFieldSetText = std::function<void(TnField *campo, const QString &texto)>;

// A field refused by a validation: carries the field and the message.
class EnField : public EnErro {
public:
  EnField(TnField *campo, const QString &mensagem);
  EnField(TnField *campo, const QString &formato, const QVariantList &argumentos);
  // A field known by its name only (the provider's changes carry no field).
  EnField(const QString &nomeCampo, const QString &mensagem);
  TnField *Campo() const { return FCampo; }
  const QString &NomeCampo() const { return FNomeCampo; }

private:
  TnField *FCampo;
  QString FNomeCampo;
};

// A column of a dataset. The value lives in the dataset's current row (or in
// its edit buffer); the field converts it to and from its type, formats it for
// the user (pt-BR) and reads what the user typed.
class TnField {
public:
  TnField(TnDataSet *dataSet, const QString &nome, TnTipoCampo tipo, int tamanho = 0,
          int escala = 0);
  virtual ~TnField();
  TnField(const TnField &) = delete;
  TnField &operator=(const TnField &) = delete;

  TnDataSet *DataSet() const { return FDataSet; }
  const QString &FieldName() const { return FNome; } // always upper case
  TnTipoCampo Tipo() const { return FTipo; }
  TnTipoCampo DataType() const { return FTipo; }
  int Size() const { return FTamanho; }
  int Precision() const { return FTamanho; }
  int Scale() const { return FEscala; }
  int Index() const { return FIndice; }
  void SetIndex(int i) { FIndice = i; }
  TnFieldKind FieldKind() const { return FKind; }
  void SetFieldKind(TnFieldKind k) { FKind = k; }

  // Value of the current row, converted to the field's type (Null as an invalid
  // QVariant of no type: test with IsNull). Setting a value that differs from
  // the current one runs OnValidate (a refusal restores the value) and then
  // OnChange; setting the same value runs neither.
  QVariant Value() const;
  void SetValue(const QVariant &v);
  // The value the row had when it was read from the database (Null for a row
  // inserted since): the stored value during an edit.
  QVariant OldValue() const;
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
  void SetAsDate(const QDate &d) { SetValue(d.isValid() ? QVariant(d) : QVariant()); }
  // The wall clock of `d` (nDataHoraParede): also a local value of an hour
  // the workstation's zone skips.
  void SetAsDateTime(const QDateTime &d) {
    const QDateTime parede = nDataHoraParede(d);
    SetValue(parede.isValid() ? QVariant(parede) : QVariant());
  }

  // Text shown to the user (grids, reports): OnGetText, else the value list's
  // caption, the data kind ("h:mm", "HH:MM:SS", "MM/YYYY"), DisplayFormat or
  // the pt-BR default.
  QString DisplayText() const;
  // Text put into an edit box (OnGetText with exibicao false, else as
  // DisplayText but without DisplayFormat's grouping for numbers).
  QString Text() const;
  // Text typed by the user: OnSetText, else read by the definition (value
  // list caption or value, "h:mm", "MM/YYYY") and the pt-BR conventions
  // ("1.234,56", "dd/mm/yyyy"). Throws EnField on text that is not a value.
  void SetText(const QString &texto);

  // Presentation and checks.
  bool Visible() const { return FVisible; }
  void SetVisible(bool v) { FVisible = v; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v) { FReadOnly = v; }
  bool Required() const { return FRequired; }
  void SetRequired(bool v) { FRequired = v; }
  QString DisplayLabel() const { return FDisplayLabel.isEmpty() ? FNome : FDisplayLabel; }
  void SetDisplayLabel(const QString &s) { FDisplayLabel = s; }
  int DisplayWidth() const;
  void SetDisplayWidth(int w) { FDisplayWidth = w; }
  const QString &DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const QString &f) { FDisplayFormat = f; }
  // Text fields: fixed length (CHAR) and upper-case conversion on entry.
  bool FixedChar() const { return FFixedChar; }
  void SetFixedChar(bool v) { FFixedChar = v; }
  bool UpperCase() const { return FUpperCase; }
  void SetUpperCase(bool v) { FUpperCase = v; }
  // Whether the provider writes this column (false for columns the SELECT
  // computes or joins).
  bool Atualizar() const { return FAtualizar && FKind == fkData; }
  void SetAtualizar(bool v) { FAtualizar = v; }

  // The field's definition (dictionary entry, control kind, value list,
  // lookup, limits...). Created on first use.
  TnFieldDefinicao &Definicao();
  const TnFieldDefinicao *DefinicaoSeHouver() const { return FDefinicao.get(); }

  TnFieldNotify OnChange;
  TnFieldNotify OnValidate;
  TnFieldGetText OnGetText;
  TnFieldSetText OnSetText;

  // Converts any value to this field's storage type; Null stays Null.
  // Throws EnErro when the value cannot be converted.
  QVariant Converter(const QVariant &v) const;
  static QVariant ConverterPara(TnTipoCampo tipo, const QVariant &v, int escala);
  // Whether a text fits a text column of `tamanho` characters (0: any
  // length); characters as the databases count them (code points).
  static bool TextoCabe(const QString &texto, int tamanho);
  // Whether two stored values are the same (Null equals only Null).
  static bool MesmoValor(const QVariant &a, const QVariant &b);
  // The value in its pt-BR default text, without the field's settings.
  static QString TextoPadrao(TnTipoCampo tipo, const QVariant &v, int escala);

protected:
  QString TextoFormatado(bool exibicao) const;
  TnDataSet *FDataSet;
  QString FNome;
  TnTipoCampo FTipo;
  int FTamanho;
  int FEscala;
  int FIndice = -1;
  TnFieldKind FKind = fkData;
  bool FVisible = true;
  bool FReadOnly = false;
  bool FRequired = false;
  bool FFixedChar = false;
  bool FUpperCase = false;
  bool FAtualizar = true;
  int FDisplayWidth = 0;
  QString FDisplayLabel;
  QString FDisplayFormat;
  std::unique_ptr<TnFieldDefinicao> FDefinicao;
};
