#pragma once
// A plain table model over a dataset: one column per visible field, one row
// per row seen. The register and consultation forms show it in a QTableView.
// It does not follow the dataset by itself: call Recarregar() after the rows
// or the fields' visibility changed.
//
// A code with a lookup shows the looked-up name beside it ("4 - Ana Souza",
// see TnNomesLookup); the edit text stays the code. Every cell's tool tip is
// its whole text.
#include "nNomesLookup_U.h"
#include <QAbstractTableModel>
#include <QList>
#include <functional>

class QAbstractItemModel;
class QTableView;
class TnDataSet;
class TnField;

// Sizes a grid's columns to their content within the width of its viewport:
// each column as wide as its title and the widest text of its first rows;
// when they fit, the text columns share the spare width; when they do not,
// the titles wrap first (the header grows to up to three lines), then the
// widest columns are narrowed alike (their texts are cut with "…"), none
// below the longest word of its title or a dozen characters. Hidden columns
// are left alone.
void nAjustarColunasGrid(QTableView *grid);
// Sizes them again each time the grid's viewport changes width.
void nAjustarColunasAoRedimensionar(QTableView *grid);

class TnModeloDataSet : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit TnModeloDataSet(TnDataSet *dataSet, QObject *parent = nullptr);

  TnDataSet *DataSet() const { return FDataSet; }
  // Rebuilds columns and rows from the dataset.
  void Recarregar();
  // Forgets the looked-up names read (the lookups' tables changed).
  void LimparNomes() { FNomes.Limpar(); }
  TnField *CampoDaColuna(int coluna) const;
  int ColunaDoCampo(const QString &nome) const; // -1 when not shown

  // Extra roles of a cell (font, indent, colour) for variants of the grid.
  std::function<QVariant(int linha, TnField *campo, int papel)> OnDados;
  // Editable grids: writes a typed cell; false keeps the old text.
  std::function<bool(int linha, TnField *campo, const QString &texto)> OnGravarCelula;

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
  TnDataSet *FDataSet;
  QList<TnField *> FColunas;
  int FLinhas = 0;
  mutable TnNomesLookup FNomes;
};
