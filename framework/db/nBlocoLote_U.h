#pragma once
// What a bulk writer (TnGravadorLote) hands to the database kind: the table
// and columns it writes, a block of rows, and the channel through which a
// kind writes blocks natively. Only the writer and the dialect classes
// include this header.
#include "nGravadorLote_U.h"
#include "nTipos_U.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A table and the columns a writer fills, with their types as the schema
// declares them.
struct TnDefinicaoLote {
  QString Tabela;
  QStringList Colunas;
  QList<TnTipoCampo> Tipos;
  QList<int> Tamanhos;
  QList<int> Escalas;
  // Positions (in Colunas) of the table's key columns, in the key's order;
  // empty when the columns do not hold the whole key.
  QList<int> Chave;
};

// One value of a row: Null, an integer, or text (UTF-8 bytes in the block's
// text: dates as "yyyy-MM-dd", timestamps as "yyyy-MM-dd HH:mm:ss" in local
// time, decimals as their exact text).
struct TnCelulaLote {
  enum TnEstado : quint8 { Vazia, Nula, Inteiro, Texto };
  qint64 Valor = 0;    // the integer; for text, where it starts in the block's text
  qint32 Tamanho = 0;  // bytes of text
  TnEstado Estado = Vazia;
};

// Rows of one writer, kept in the order they were given.
struct TnBlocoLote {
  int Colunas = 0;
  QList<TnCelulaLote> Celulas; // row after row
  QList<TnOperacaoLote> Operacoes;
  QByteArray Texto;

  int Linhas() const { return int(Operacoes.size()); }
  const TnCelulaLote &Celula(int linha, int coluna) const { return Celulas[qsizetype(linha) * Colunas + coluna]; }
  const char *Bytes(const TnCelulaLote &c) const { return Texto.constData() + c.Valor; }
  void Limpar() {
    Celulas.clear();
    Operacoes.clear();
    Texto.clear();
  }
};

// Writes rows of a block on the connection, in the transaction or savepoint
// open there. A refused statement throws ErroBanco (classified by the
// dialect); what the statement wrote before failing is for the caller to
// roll back.
class TnCanalLote {
public:
  virtual ~TnCanalLote();
  // Deletes the rows of the keys of the listed rows; returns how many rows
  // were deleted.
  virtual qint64 Excluir(const TnBlocoLote &bloco, const QList<int> &linhas) = 0;
  // Inserts the listed rows.
  virtual void Inserir(const TnBlocoLote &bloco, const QList<int> &linhas) = 0;
};
