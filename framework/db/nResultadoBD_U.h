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
#include <cstring>

// The values of one row, a column each.
using TnRegistro = QVector<QVariant>;

struct TnColunaResultado {
  QString Nome; // upper case
  TnTipoCampo Tipo = TnTipoCampo::String;
  int Tamanho = 0;
  int Escala = 0;
};

// The last short text read in a column and the value it gave: a value that
// repeats row after row (a code, a date, a name) is converted once and then
// shared. Used by the databases' own readers.
class TnValorAnterior {
public:
  // The text of `n` bytes converted by `converter` (QVariant(const char *, int)),
  // or the value the same text gave just before.
  template <class F>
  QVariant Valor(const char *texto, int n, F &&converter) {
    if (FTamanho == n && std::memcmp(FTexto, texto, size_t(n)) == 0)
      return FValor;
    QVariant v = converter(texto, n);
    FTamanho = n <= int(sizeof FTexto) ? n : -1;
    if (FTamanho >= 0) {
      std::memcpy(FTexto, texto, size_t(n));
      FValor = v;
    }
    return v;
  }
  // A Null or a value not read from a text came in between.
  void Esquecer() { FTamanho = -1; }

private:
  int FTamanho = -1; // -1: none
  char FTexto[32];
  QVariant FValor;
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
  // Makes column `coluna`, whose values the database gave as the text of
  // exact decimals (a sum, a numeric of no declared scale), a decimal field:
  // its scale the most decimals among the values, as far as the 64-bit
  // count of a decimal field holds every value at it, so that its values
  // are read exactly and never through a binary double.
  void DecimalPorTexto(int coluna);
};
