#pragma once
#include "nConfigConexao_U.h"
#include "nExcecoes_U.h"
#include "nResultadoBD_U.h"
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>
#include <memory>

class TnDialeto;
class TnParams;
class QSqlQuery;
struct TnSQLParametrizado;

// A statement a database kind keeps prepared on a connection
// (TnConexaoBD::GuardarComandoPreparado); its destructor releases what the
// kind holds for it.
class TnComandoPreparado {
public:
  virtual ~TnComandoPreparado();
};

// Result of a statement run tolerantly (inside a savepoint).
enum class TnResultadoTolerante { Ok, ChaveDuplicada, ChaveEstrangeira };

// How a connection opens and begins its transactions.
struct TnModoConexao {
  // Whether opening may create a database that is not there (a SQLite file
  // opened for the first time). Off, a missing database, an empty file and a
  // database without any table are refused with EnBancoNaoEncontrado and
  // nothing is created.
  bool CriarBanco = true;
  // Whether every transaction begins as a writer (the dialect's
  // SqlIniciarTransacaoEscrita): for runs that write and have nobody to wait
  // for, so that a wait for another writer happens at BEGIN, under the busy
  // timeout. Off, a transaction takes no lock before its first statement (a
  // question asked before writing holds nothing).
  bool TransacaoEscrita = false;
};

// The database to open is not there (and was not to be created).
class EnBancoNaoEncontrado : public EnErro {
public:
  explicit EnBancoNaoEncontrado(const TnConfigConexao &config);
};

// The message of a database that another connection held longer than the
// busy timeout (ErroBanco of kind neBancoOcupado).
QString nMsgBancoOcupado();

// A database error as every path shows it (a statement, a bulk write, an
// import, a register's save that cannot tell the field, the connection):
// what happened in Portuguese (for a key, the table's description and the
// key's columns when the database's text names them) and what to do, then
// the database's own text only in a last line "Detalhe: ...". `tabela`
// and `chave` as TnDialeto::LocalizarRecusa gives them.
QString nExplicarErroBanco(TnErroBancoTipo tipo, const QString &textoBanco, const QString &tabela = {},
                           const QStringList &chave = {});

// The SQLite file belongs to its connections. SQLite holds its locks on the
// database file as POSIX advisory locks, which belong to the process: when
// the process closes ANY descriptor of that file (a QFile, a copy, a type or
// icon detection reading its first bytes) all of them are released at once.
// Another copy of the program then takes itself for the file's last user; on
// closing it checkpoints and deletes the write-ahead log this process is
// still writing to, and what this process saves afterwards is lost.
// The rule: nothing in the program opens the database file or its "-wal",
// "-shm" and "-journal" companions except these connections.
//  - File dialogs are made by nCriarDialogoArquivo (types and icons by name,
//    never by content; nDialogoArquivo_U.h).
//  - A file written for the user (report, export) is checked first with
//    nRecusarArquivoDoBanco.
// What the connection guards by itself: each SQLite connection keeps its
// write-ahead log on closing (emptied, never deleted), so a copy that
// wrongly believes it is the last cannot delete the log from under another;
// and it records its file for nArquivoDeBancoAberto.
//
// One physical connection to the database, with its dialect and its own
// transaction. Transactions nest: the outermost StartTransaction begins the
// real transaction; inner ones are savepoints, so a register created by a
// process writes inside the process's transaction and one place decides.
class TnConexaoBD {
public:
  TnConexaoBD(const TnConfigConexao &config, const QString &nomeConexao, const TnModoConexao &modo = {});
  ~TnConexaoBD();
  TnConexaoBD(const TnConexaoBD &) = delete;
  TnConexaoBD &operator=(const TnConexaoBD &) = delete;

  const TnConfigConexao &Config() const { return FConfig; }
  const TnModoConexao &Modo() const { return FModo; }
  TTipoCon PegarTipoCon() const { return FConfig.Tipo; }
  const TnDialeto &Dialeto() const { return *FDialeto; }
  QSqlDatabase Banco() const;
  const QString &NomeConexao() const { return FNome; }

  // Transactions (id as the callers pass it, 1 for processes).
  void StartTransaction(int id = 1);
  void Commit(int id = 1);
  void RollBack(int id = 1);
  bool InTransaction() const { return !FPilha.isEmpty(); }
  int NivelTransacao() const { return FPilha.size(); }

  // The turn of a process whose runs take turns on the database (see
  // TnDialeto::SqlTentarVezExecucao), for the class `classe`: tries to take it
  // without waiting and says whether it did (false: another connection holds
  // it). Taken while a transaction is open it is held until that transaction
  // ends; otherwise until LiberarVezExecucao. True at once on a kind without
  // such a lock.
  bool TentarVezExecucao(const QString &classe);
  // Releases the turn taken outside a transaction.
  void LiberarVezExecucao(const QString &classe);

  // Runs a statement that returns no rows; named parameters bound by name or,
  // given as a list, in the order of the names' first appearance. Returns the
  // rows affected. Throws ErroBanco.
  int Executar(const QString &sql, const TnParams &params);
  int Executar(const QString &sql, const QVariantList &valores = {});
  // Has the database refresh its statistics of these tables (names checked
  // as identifiers): a long run that fills a nearly empty table calls it as
  // the table grows, so the plans kept since it was empty are made again.
  // Nothing is sent where the kind keeps no statistics.
  void AtualizarEstatisticas(const QStringList &tabelas);
  // Runs a SELECT and returns its columns and every row (the data layer's
  // nAbrir wraps them into a dataset).
  TnResultadoBD Consultar(const QString &sql, const TnParams &params);
  TnResultadoBD Consultar(const QString &sql, const QVariantList &valores = {});
  // Runs one statement inside a savepoint: a key or foreign-key violation is
  // reported and leaves the transaction usable; every other error propagates.
  TnResultadoTolerante ExecutarTolerante(const QString &sql, const TnParams &params);

  // Low level, for the statement component: prepares a translated, rewritten
  // statement. Throws ErroBanco.
  void Preparar(QSqlQuery &q, const QString &sqlPosicional) const;
  void ExecutarPreparado(QSqlQuery &q, const QString &sqlOriginal) const;
  void Rodar(QSqlQuery &q, const QString &texto, const QVariantList &valores,
             const QString &sqlOriginal) const;
  [[noreturn]] void LancarErro(const QSqlError &erro, const QString &sql) const;
  // Reads the columns and rows of an executed query.
  TnResultadoBD CarregarResultado(QSqlQuery &q) const;

  // Statements this connection has sent to the database since it opened:
  // every statement run, a preparation and its release where the kind
  // prepares on the server, transaction control (BEGIN, COMMIT, savepoints)
  // and what the bulk writer sends. Read by benchmarks and tests.
  qint64 ComandosExecutados() const { return FComandos; }
  // For the code that talks to the database below the driver (bulk writes).
  void ContarComandos(qint64 n = 1) const { FComandos += n; }

  // The statements a kind keeps prepared on this connection, by their text
  // as the kind runs them (the same text runs again without a new
  // preparation; its values are bound anew each time): the one kept for
  // `texto`, or null. Keeping one takes it from `comando`; when the
  // connection already keeps as many as it may, it is left there (the
  // caller releases it after use) and false is returned. All are released
  // before the connection closes.
  TnComandoPreparado *ComandoPreparado(const QString &texto) const;
  bool CabeComandoPreparado() const;
  bool GuardarComandoPreparado(const QString &texto, std::unique_ptr<TnComandoPreparado> &comando) const;

private:
  // A statement's text translated to the kind and its named parameters made
  // positional, kept by the text given.
  const TnSQLParametrizado &Parametrizado(const QString &sql) const;
  template <typename P>
  std::pair<QString, QVariantList> Montar(const QString &sql, const P &params) const;

  TnConfigConexao FConfig;
  TnModoConexao FModo;
  QString FNome;
  std::unique_ptr<TnDialeto> FDialeto;
  QList<int> FPilha;
  int FContadorSavepoint = 0;
  QString FArquivoAberto; // SQLite: the file as recorded for nArquivoDeBancoAberto
  mutable qint64 FComandos = 0;
  struct TnCacheSQL;
  std::unique_ptr<TnCacheSQL> FCache;
};

// The value a parameter is bound with (converted to its type when it has
// one), before the kind's ValorParaBind.
class TnParam;
QVariant nValorDoParametro(const TnParam &param);

// Values for a statement's "?" placeholders from parameters given by name or
// by position (order of the names' first appearance).
QVariantList nValoresPosicionais(const TnDialeto &dialeto, const QStringList &ocorrencias,
                                 const QStringList &nomes, const TnParams &params);
QVariantList nValoresPosicionais(const TnDialeto &dialeto, const QStringList &ocorrencias,
                                 const QStringList &nomes, const QVariantList &valores);

// Whether `caminho` names an SQLite database open in this process or one of
// its companion files ("-wal", "-shm", "-journal"), through any name (links
// included). Looks at names and file identities only; opens nothing.
bool nArquivoDeBancoAberto(const QString &caminho);
// Throws EnErro when it does: a file the program writes must never be the
// database.
void nRecusarArquivoDoBanco(const QString &caminho);
