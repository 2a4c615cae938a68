#pragma once
// A plain table model over a dataset: one column per visible field, one row
// per row seen. The register and consultation forms show it in a QTableView.
// It does not follow the dataset by itself: call Recarregar() after the rows
// or the fields' visibility changed.
#include <QAbstractTableModel>
#include <QList>
#include <functional>

class TnDataSet;
class TnField;

class TnModeloDataSet : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit TnModeloDataSet(TnDataSet *dataSet, QObject *parent = nullptr);

  TnDataSet *DataSet() const { return FDataSet; }
  // Rebuilds columns and rows from the dataset.
  void Recarregar();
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
};
