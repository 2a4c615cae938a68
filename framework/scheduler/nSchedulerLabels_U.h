#pragma once
// The appointment labels of the process: (colour, caption) pairs shared by
// the appointment editor's label combo and the views' event menu. It starts
// with a few default labels; a module adds its own at run time.
#include <QList>
#include <QString>
#include <QtGlobal>

class QIcon;

struct TnSchedulerLabel {
  qint64 Cor = 0; // as stored: 0x00BBGGRR
  QString Legenda;
};

class TnSchedulerLabels {
public:
  int Quantidade() const { return static_cast<int>(FItens.size()); }
  const TnSchedulerLabel &Item(int indice) const { return FItens.at(indice); }
  const QList<TnSchedulerLabel> &Itens() const { return FItens; }
  // The index of the label of that colour, -1 when none.
  int IndiceDaCor(qint64 cor) const;
  // Adds a label at the end and returns its index; a colour already in the
  // list keeps its label and gives that index.
  int Adicionar(qint64 cor, const QString &legenda);
  // Back to the default labels.
  void Restaurar();

private:
  friend TnSchedulerLabels &nSchedulerLabels();
  TnSchedulerLabels();
  QList<TnSchedulerLabel> FItens;
};

// The list of the process.
TnSchedulerLabels &nSchedulerLabels();

// A small square of the label's colour, for menus and combos.
QIcon nIconeDoLabel(qint64 cor);
