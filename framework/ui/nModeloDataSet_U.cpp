#include "nModeloDataSet_U.h"
#include "nDataSet_U.h"
#include "nFieldDefinicao_U.h"

TnModeloDataSet::TnModeloDataSet(TnDataSet *dataSet, QObject *parent)
    : QAbstractTableModel(parent), FDataSet(dataSet) {
  Recarregar();
}

void TnModeloDataSet::Recarregar() {
  QList<TnField *> colunas;
  if (FDataSet)
    for (int i = 0; i < FDataSet->FieldCount(); ++i) {
      TnField *f = FDataSet->Fields(i);
      const TnFieldDefinicao *d = f->DefinicaoSeHouver();
      if (f->Visible() && !(d && d->Oculto))
        colunas << f;
    }
  const int linhas = FDataSet && FDataSet->Active() ? FDataSet->RecordCount() : 0;
  if (colunas != FColunas) {
    beginResetModel();
    FColunas = colunas;
    FLinhas = linhas;
    endResetModel();
    return;
  }
  // Same columns: rows added or removed at the end, the others repainted,
  // so that the view keeps its column widths and scroll position.
  if (linhas > FLinhas) {
    beginInsertRows(QModelIndex(), FLinhas, linhas - 1);
    FLinhas = linhas;
    endInsertRows();
  } else if (linhas < FLinhas) {
    beginRemoveRows(QModelIndex(), linhas, FLinhas - 1);
    FLinhas = linhas;
    endRemoveRows();
  }
  if (FLinhas > 0 && !FColunas.isEmpty())
    emit dataChanged(index(0, 0), index(FLinhas - 1, static_cast<int>(FColunas.size()) - 1));
}

TnField *TnModeloDataSet::CampoDaColuna(int coluna) const {
  return coluna >= 0 && coluna < FColunas.size() ? FColunas[coluna] : nullptr;
}

int TnModeloDataSet::ColunaDoCampo(const QString &nome) const {
  for (int i = 0; i < FColunas.size(); ++i)
    if (FColunas[i]->FieldName().compare(nome, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

int TnModeloDataSet::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : FLinhas; }
int TnModeloDataSet::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FColunas.size());
}

QVariant TnModeloDataSet::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= FLinhas || index.row() >= FDataSet->RecordCount())
    return QVariant();
  TnField *f = FColunas.value(index.column());
  if (!f)
    return QVariant();
  if (OnDados) {
    QVariant v = OnDados(index.row(), f, role);
    if (v.isValid())
      return v;
  }
  switch (role) {
  case Qt::DisplayRole:
  case Qt::EditRole:
    return FDataSet->TextoNaLinha(index.row(), f);
  case Qt::TextAlignmentRole: {
    const bool numero = f->Tipo() == TnTipoCampo::SmallInt || f->Tipo() == TnTipoCampo::Integer ||
                        f->Tipo() == TnTipoCampo::LargeInt || f->Tipo() == TnTipoCampo::FMTBCD ||
                        f->Tipo() == TnTipoCampo::Float;
    const TnFieldDefinicao *d = f->DefinicaoSeHouver();
    const bool lista = d && !d->ListaValores.isEmpty();
    return QVariant::fromValue(Qt::AlignVCenter | (numero && !lista ? Qt::AlignRight : Qt::AlignLeft));
  }
  default:
    return QVariant();
  }
}

QVariant TnModeloDataSet::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole)
    return QVariant();
  if (orientation == Qt::Vertical)
    return section + 1;
  TnField *f = FColunas.value(section);
  return f ? f->DisplayLabel() : QVariant();
}

Qt::ItemFlags TnModeloDataSet::flags(const QModelIndex &index) const {
  Qt::ItemFlags fl = QAbstractTableModel::flags(index);
  TnField *f = FColunas.value(index.column());
  if (OnGravarCelula && f && !f->ReadOnly() && f->FieldKind() == fkData)
    fl |= Qt::ItemIsEditable;
  return fl;
}

bool TnModeloDataSet::setData(const QModelIndex &index, const QVariant &value, int role) {
  if (role != Qt::EditRole || !OnGravarCelula)
    return false;
  TnField *f = FColunas.value(index.column());
  if (!f || !OnGravarCelula(index.row(), f, value.toString()))
    return false;
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  return true;
}
