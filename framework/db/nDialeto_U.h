#pragma once
#include "nResultadoBD_U.h"
#include "nExcecoes_U.h"
#include "nTipos_U.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

class QSqlDatabase;
class QSqlError;
struct TnConfigConexao;
class TnConexaoBD;
class TnCanalLote;
struct TnDefinicaoLote;

// Everything that differs between database kinds lives in one class per kind.
// The SQL texts of the registers and processes are written for a server
// database; Traduzir adapts them to the kind at hand.
class TnDialeto {
public:
  virtual ~TnDialeto();
  static std::unique_ptr<TnDialeto> Criar(TTipoCon tipo);

  virtual TTipoCon Tipo() const = 0;
  virtual QString DriverQt() const = 0;

  // Adapts a statement to this kind. Brace escapes "{EXTRACT(MONTH, x)}" and
  // "{EXTRACT(YEAR, x)}" are translated on every kind.
  virtual QString Traduzir(const QString &sql) const;
  // Runs on every physical connection right after it opens (pragmas, SQL
  // functions registered on the handle, search path).
  virtual void AoAbrir(QSqlDatabase &db, const QString &esquema) const;

  // Classifies a driver error (by SQLSTATE where the driver gives one, else by
  // the message text).
  virtual TnErroBancoTipo Classificar(const QSqlError &erro) const;
  // What a key or foreign-key refusal names in the database's own text: the
  // table (upper case, empty when the text does not tell) and the key's
  // columns, with their values where the text gives them ("COLUNA=valor").
  virtual void LocalizarRecusa(const QSqlError &erro, QString &tabela, QStringList &chave) const;

  // Portable column type for DDL.
  virtual QString TipoColuna(TnTipoCampo tipo, int tamanho, int escala) const;

  // The value as this kind stores it when bound to a statement (SQLite keeps
  // dates as 'YYYY-MM-DD' and timestamps as 'YYYY-MM-DD HH:MM:SS' text;
  // decimals go as their exact text).
  virtual QVariant ValorParaBind(const QVariant &valor) const;
  // The statement (with "?" for its parameters) adapted to the values bound
  // to it, as ValorParaBind gave them; by default unchanged.
  virtual QString ComValores(const QString &texto, const QVariantList &valores) const {
    (void)valores;
    return texto;
  }
  // The value as an SQL literal of the given type (integers only from
  // integers; quotes doubled in text; dates as this kind expects them).
  virtual QString Literal(const QVariant &valor, TnTipoCampo tipo) const;

  // The statements that begin a transaction which will write, taking the
  // write lock at once so that a wait for another writer happens there
  // (under the connection's busy timeout) rather than failing at a later
  // write. Empty: the ordinary BEGIN.
  virtual QStringList SqlIniciarTransacaoEscrita() const { return {}; }

  // The turn of a process whose runs take turns on a database (one that
  // rewrites the same rows in bulk), keyed by the class name bound as
  // :pClasse. The first statement tries to take it without waiting and
  // returns one row whose first column tells whether it was taken; taken with
  // `ateFimTransacao` inside a transaction it is held until that transaction
  // ends, otherwise until the second statement releases it. Empty: the kind
  // has no such lock, and its write lock already keeps two writing runs
  // apart.
  virtual QString SqlTentarVezExecucao(bool ateFimTransacao) const {
    Q_UNUSED(ateFimTransacao);
    return QString();
  }
  virtual QString SqlLiberarVezExecucao() const { return QString(); }

  // A statement run first in the schema conversion's transaction so that two
  // programs converting the same database take turns (the second then finds
  // what the first created). Empty: a transaction that writes already
  // excludes another one.
  virtual QString SqlSerializarConversao() const { return QString(); }

  // Whether the database is there to be opened without creating it, checked
  // before opening (a kind whose opening creates what is missing says no for
  // it). And, once open, whether it holds any table: one without tables is
  // not a database of the program yet.
  virtual bool ExisteAntesDeAbrir(const TnConfigConexao &config) const;
  virtual bool TemTabelas(QSqlDatabase &db, const QString &esquema) const;

  virtual QString SqlSavepoint(const QString &nome) const;
  virtual QString SqlReleaseSavepoint(const QString &nome) const;
  virtual QString SqlRollbackSavepoint(const QString &nome) const;
  // Whether a failed statement aborts the rest of the transaction (PostgreSQL).
  virtual bool FalhaAbortaTransacao() const { return false; }
  // Whether preparing a statement is a statement sent to the server (and
  // releasing it another).
  virtual bool PreparaNoServidor() const { return false; }
  // Whether a connection's open transaction can keep every other connection
  // of the database from writing (one writer at a time for the whole file):
  // a second connection of the same program would wait for the first.
  virtual bool TransacaoBloqueiaEscrita() const { return false; }

  // Runs a statement that returns rows (its "?" placeholders bound to
  // `valores`, as ValorParaBind gives them) through this kind's own client
  // and reads the rows, with the columns and values the driver's path would
  // give; nothing where the kind reads through the driver. `sqlOriginal` names
  // the statement in errors (ErroBanco).
  virtual std::optional<TnResultadoBD> AbrirNativo(TnConexaoBD &con, const QString &sql, const QVariantList &valores,
                                                 const QString &sqlOriginal) const;
  // Runs a statement with parameters that returns no rows the same way, in
  // one exchange with the server instead of a preparation, an execution and
  // a release; the rows it affected, or nothing where the kind runs it
  // through the driver.
  virtual std::optional<int> ExecutarNativo(TnConexaoBD &con, const QString &sql, const QVariantList &valores,
                                            const QString &sqlOriginal) const;

  // The channel through which a bulk writer (TnGravadorLote) writes blocks
  // of rows of one table on the connection: this kind's fastest path. The
  // base prepares the framework's own statements and binds them by position.
  virtual std::unique_ptr<TnCanalLote> CriarCanalLote(TnConexaoBD &con, const TnDefinicaoLote &def) const;

  // The foreign keys of the current schema, one row per column: TABELA, NOME
  // (the constraint), SEQ (position), COLUNA, TABELAREF, COLUNAREF, in that
  // order. The base reads the standard information schema.
  virtual QString SqlChavesEstrangeiras() const;
  // What ends a SELECT of rows the transaction is about to rewrite, so that
  // another writer waits for it instead of changing them in between. Empty
  // where reading inside the transaction already guards them.
  virtual QString SqlLerParaAtualizar() const { return QStringLiteral(" for update"); }
  // The columns of the current schema's tables (not views), one row per
  // column: TABELA, COLUNA, names as the database keeps them. With
  // `umaTabela`, only the columns of the table bound as :pTabela, its name
  // compared without regard to case. The base reads the standard
  // information schema.
  virtual QString SqlColunas(bool umaTabela) const;
  // The unique indexes of the current schema (primary keys included where
  // the kind keeps them as indexes), one row per column: TABELA, NOME (the
  // index), SEQ, COLUNA, in that order. Empty when the kind does not tell.
  virtual QString SqlChavesUnicas() const { return QString(); }
  // The names of the indexes of the current schema, one row each (NOME).
  // Empty when the kind does not tell.
  virtual QString SqlIndices() const { return QString(); }
  // Refreshes the planner's statistics of a table (an identifier already
  // checked), so that plans made while it was nearly empty are made again.
  // Empty where the kind keeps no statistics worth refreshing.
  virtual QString SqlAtualizarEstatisticas(const QString &tabela) const {
    Q_UNUSED(tabela);
    return QString();
  }
  // A table (an identifier already checked) as a FROM names it for a query
  // whose condition holds for most of its rows, so that the table is read
  // whole, in the order it is stored, instead of row by row through an
  // index on the condition's column. The base leaves the choice to the
  // planner (a kind that keeps a histogram of the column's values judges
  // the share itself).
  virtual QString SqlTabelaLidaInteira(const QString &tabela) const { return tabela; }
  // Adds a foreign key ("CONSTRAINT ... FOREIGN KEY ...") to an existing
  // table; the rows it holds must already satisfy it. The base alters the
  // table.
  virtual void AdicionarChaveEstrangeira(TnConexaoBD &con, const QString &tabela,
                                         const QString &restricao) const;
  // Switches the connection's foreign-key checks off (or back on) for a
  // conversion that rebuilds tables; only kinds that need it do anything.
  // Returns whether the checks are off.
  virtual bool DesligarChavesEstrangeiras(TnConexaoBD &con, bool desligar) const;

protected:
  // The pieces of Traduzir a kind adapts. Arguments arrive already translated;
  // the base versions write the server form ("EXTRACT(MONTH FROM x)").
  friend class TnTradutorSQL;
  // parte: "YEAR", "MONTH" or "DAY"; the result is an integer.
  virtual QString SqlExtrair(const QString &parte, const QString &expr) const;
  // LPAD(texto, tamanho[, preenchimento]); `texto` may be a number.
  virtual QString SqlLpad(const QString &texto, const QString &tamanho,
                          const QString &preenchimento) const;
  // CAST(expr AS tipo); `tipo` in upper case with single blanks.
  virtual QString SqlCast(const QString &expr, const QString &tipo) const;
  // SUM(argumentos), the arguments as written between the parentheses
  // (DISTINCT included); empty: the call stays as written.
  virtual QString SqlSoma(const QString &argumentos) const {
    Q_UNUSED(argumentos);
    return QString();
  }
  // DATEDIFF(DAY, inicio, fim): whole days from `inicio` to `fim`.
  virtual QString SqlDiasEntre(const QString &inicio, const QString &fim) const;
  virtual QString SqlDataAtual() const;     // CURRENT_DATE
  virtual QString SqlDataHoraAtual() const; // CURRENT_TIMESTAMP
  // Whether "delete from T x" / "update T x set" need "AS" before the alias.
  virtual bool AliasDmlExigeAs() const { return false; }
};
