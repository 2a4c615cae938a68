#pragma once
#include "nField_U.h"
#include <QList>
#include <QVector>
#include <memory>
#include <vector>

using TnRegistro = QVector<QVariant>;

// An in-memory dataset: fields and rows, a current row. Results of SQL
// queries are loaded into it whole; the client dataset builds its editing
// states, events and change log on top.
class TnDataSet {
public:
  TnDataSet();
  virtual ~TnDataSet();
  TnDataSet(const TnDataSet &) = delete;
  TnDataSet &operator=(const TnDataSet &) = delete;

  // Field definitions.
  TnField *AddField(const QString &nome, TnTipoCampo tipo, int tamanho = 0, int escala = 0);
  int FieldCount() const { return static_cast<int>(FCampos.size()); }
  TnField *Fields(int i) const { return FCampos[i].get(); }
  TnField *FindField(const QString &nome) const; // case-insensitive, null when missing
  TnField *FieldByName(const QString &nome) const; // throws EnErro when missing
  void ClearFields();

  // Rows.
  virtual bool Active() const { return FAtivo; }
  virtual void Open();
  virtual void Close();
  void EmptyDataSet();
  void AppendRow(const TnRegistro &linha); // raw append (values converted per field)
  int RecordCount() const { return static_cast<int>(FLinhas.size()); }
  bool IsEmpty() const { return FLinhas.isEmpty(); }
  int RecNo() const { return FAtual; } // 0-based; -1 when empty
  virtual void SetRecNo(int i);
  void First();
  void Next();
  void Prior();
  void Last();
  bool Eof() const { return FEof; }
  bool Bof() const { return FBof; }

  // Value of a field in the current row (or edit buffer).
  virtual QVariant ValorCampo(int indiceCampo) const;
  virtual void AtribuirValorCampo(int indiceCampo, const QVariant &valor);
  const TnRegistro &Linha(int i) const { return FLinhas[i]; }

protected:
  virtual void AoRolar() {}
  std::vector<std::unique_ptr<TnField>> FCampos;
  QList<TnRegistro> FLinhas;
  int FAtual = -1;
  bool FAtivo = false;
  bool FEof = true;
  bool FBof = true;
};
