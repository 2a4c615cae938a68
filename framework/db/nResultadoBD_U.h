#pragma once
// The rows a SELECT returned, as the database layer hands them over: the
// columns (name, type, size, scale) and the values row by row, as the
// database gave them. The data layer wraps them into a dataset (nAbrir,
// TnDataSet::DeResultado), which converts each value to its field's type.
#include "nTipos_U.h"
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

// The values of one row, a column each.
using TnRegistro = QVector<QVariant>;

struct TnColunaResultado {
  QString Nome; // upper case
  TnTipoCampo Tipo = TnTipoCampo::String;
  int Tamanho = 0;
  int Escala = 0;
};

struct TnResultadoBD {
  QList<TnColunaResultado> Colunas;
  QList<TnRegistro> Linhas;

  // Adds a column: its name in upper case; a second column of a name
  // already there (a join) is numbered ("NOME_1").
  void AdicionarColuna(const QString &nome, TnTipoCampo tipo, int tamanho, int escala);
  // The column's index (case-insensitive), -1 when there is none.
  int IndiceColuna(const QString &nome) const;
  // The value of row `linha` in the column of that name; throws EnErro when
  // the result has no such column.
  QVariant Valor(int linha, const QString &coluna) const;
  bool Vazio() const { return Linhas.isEmpty(); }
};
