#pragma once
#include "nDataSet_U.h"
#include "nParams_U.h"
#include "nRecusaGravacao_U.h"
#include <QStringList>
#include <functional>
#include <memory>

class EnErro;
class TnConexaoBD;
class TnDataSetProvider;
struct TnTabelaDef;

enum TnUpdateKind { ukModify = 0, ukInsert = 1, ukDelete = 2 };
enum TnReconcileAction { raSkip = 0, raAbort = 1, raMerge = 2, raCorrect = 3, raCancel = 4, raRefresh = 5 };

// One change of the client dataset's log as the provider applies it: the
// row's old values (as read from the database; Null for an insert) and new
// values (Null for a delete), per field.
struct TnDelta {
  TnUpdateKind Tipo = ukModify;
  QStringList Campos;           // upper case
  QVector<TnTipoCampo> Tipos;
  QVector<int> Escalas;
  QVector<bool> Atualizar;      // written by the provider
  QVector<bool> Chave;          // part of the key
  QVector<int> Tamanhos;        // characters of a text column (0: any length)
  QStringList Rotulos;          // captions, for messages
  TnRegistro Antigos;
  TnRegistro Novos;

  int Indice(const QString &campo) const; // -1 when missing
  QVariant OldValue(const QString &campo) const;
  QVariant NewValue(const QString &campo) const;
  // Whether the change sets the field (every field of an insert; the fields
  // whose value differs in a modification; none of a delete).
  bool Alterado(const QString &campo) const;
};

// The row of a change as "NAME=value" joined by "; ": its new values, the
// old ones for a delete (a null value is empty).
QString GetFieldValues(const TnDelta &delta);

// The value a change leaves in a field: the new value when the change sets
// it, else the old one.
QVariant PegarValorDelta(const TnDelta &delta, const QString &campo);

using TnBeforeUpdateRecord =
    std::function<void(TnDataSetProvider *sender, TnDelta &delta, TnUpdateKind tipo, bool &aplicado)>;
using TnAfterUpdateRecord = std::function<void(TnDataSetProvider *sender, TnDelta &delta, TnUpdateKind tipo)>;
// Called for each refused change: the error as the database gave it.
using TnReconciliar = std::function<TnReconcileAction(int indice, const EnErro &erro, TnUpdateKind tipo)>;

struct TnResultadoAplicacao {
  int Erros = 0;
  bool Desfeito = false;    // the whole apply was rolled back
  QList<int> Aplicados;     // indices of the changes written
  QString UltimoErro;
  // The last refusal when it was a key or foreign key (read after the apply
  // was undone or written).
  TnRecusaGravacao Recusa;
};

// Reads the rows of a SELECT for a client dataset and writes its changes back
// to the table, on the program's connection (or one given).
//
// Writing: every change is located by the key's old values (the key comes
// from the register; without one the apply is refused); INSERT, UPDATE (only
// the columns that changed; none changed writes nothing) and DELETE carry
// their values as bound parameters. The whole apply runs in one transaction
// (a savepoint when a transaction is already open, so a process decides); a
// change the database refuses goes to the reconcile callback, and with more
// errors than allowed the apply is rolled back. Consecutive inserts into a
// table the schema declares are written in blocks through the bulk writer
// (nGravadorLote_U.h); a block the database refuses is written again row by
// row, so each refused row reaches the callback with the database's message
// and the others are kept. A key or foreign-key refusal
// is told in the result in the register's terms (nRecusaGravacao_U). A text
// longer than its column is refused (EnField) before any SQL runs: neither
// the database nor the driver ever cuts it.
//
// No lost update: an UPDATE also names, in its WHERE, the old values of the
// columns it changes, and a DELETE those of every column written, compared
// null-safely and bound with the columns' types. A change that so finds no
// row is refused as changed (or deleted) by another user since it was read,
// and that user's change stays.
class TnDataSetProvider {
public:
  explicit TnDataSetProvider(TnConexaoBD *conexao = nullptr);
  ~TnDataSetProvider();
  TnDataSetProvider(const TnDataSetProvider &) = delete;
  TnDataSetProvider &operator=(const TnDataSetProvider &) = delete;

  TnConexaoBD &Conexao() const;
  // Reads and writes on `conexao` (null: the program's connection).
  void SetConexao(TnConexaoBD *conexao) { FConexao = conexao; }

  // The SELECT the next open runs, with its parameters.
  void SetSQL(const QString &sql, const TnParams &params = {});
  const QString &SQL() const { return FSQL; }
  const TnParams &Params() const { return FParams; }
  std::unique_ptr<TnDataSet> Abrir();

  // Table written; when empty, the first table of the SELECT's FROM.
  void SetTabelaAtualizacao(const QString &t) { FTabela = t; }
  QString TabelaAtualizacao() const;

  TnResultadoAplicacao Aplicar(QList<TnDelta> &alteracoes, int maxErros, const TnReconciliar &reconciliar);

  TnBeforeUpdateRecord BeforeUpdateRecord;
  TnAfterUpdateRecord AfterUpdateRecord;

private:
  struct TnComandoDelta;
  struct TnCacheComandos;
  void AplicarUm(TnDelta &d, const QString &tabela, bool chamarAntes = true);
  TnComandoDelta MontarComando(const TnDelta &d, const QString &tabela, const QByteArray &forma) const;
  // The inserts alteracoes[inicio, fim) through the bulk writer (see
  // Aplicar).
  void AplicarInsercoes(QList<TnDelta> &alteracoes, int inicio, int fim, const QString &tabela,
                        const TnTabelaDef &definicao, const std::function<void(int, bool)> &aplicarLinha,
                        const std::function<void(int, const EnErro &)> &falhou, QList<int> &aplicados,
                        bool &abortar);
  TnConexaoBD *FConexao;
  QString FSQL;
  TnParams FParams;
  QString FTabela;
  // The statements of the changes applied, by their shape.
  std::unique_ptr<TnCacheComandos> FCache;
};

// SQL text helpers (tokens, so literals, comments and parentheses are
// respected).
// The first table named after the top-level FROM ("TAREFA" in
// "select ... from TAREFA t_t order by ...").
QString nTabelaDoSelect(const QString &sql);
// The alias of that table ("t_t"), or empty.
QString nAliasDoSelect(const QString &sql);
// Adds a condition to a SELECT: " WHERE (cond)" or " AND (cond)" after the
// top-level WHERE's conditions, before a top-level GROUP BY / HAVING /
// ORDER BY (or at the end).
QString nAdicionarCondicaoSQL(const QString &sql, const QString &condicao);
