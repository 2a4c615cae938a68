#pragma once
// Schema as code. Each library contributes the tables it owns (portable
// types); the conversion creates missing tables and columns on connecting,
// records each contributor's version, runs the contributors' seeds and then
// the FDepoisConverter hook. Several contributors may describe one table:
// their columns are merged (a library adds the columns it reads to a table
// another library owns). Nothing is ever dropped.
#include "nTipos_U.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <functional>

class TnConexaoBD;
class QObject;

struct TnColunaDef {
  QString Nome;
  TnTipoCampo Tipo = TnTipoCampo::Integer;
  int Tamanho = 0; // text length; precision of a decimal
  int Escala = 0;  // decimal places
  bool NotNull = false;
};

struct TnChaveEstrangeiraDef {
  QStringList Colunas;
  QString TabelaRef;
  QStringList ColunasRef;
};

struct TnTabelaDef {
  TnTabelaDef() = default;
  explicit TnTabelaDef(const QString &nome) : Nome(nome) {}
  QString Nome;
  QString Descricao; // what the rows are, for messages ("Estabelecimentos")
  QList<TnColunaDef> Colunas;
  QStringList ChavePrimaria;
  QList<TnChaveEstrangeiraDef> ChavesEstrangeiras;
  QList<QStringList> Indices; // plain (non-unique) indexes

  // Builders, for terse declarations.
  TnTabelaDef &Col(const QString &nome, TnTipoCampo tipo, int tamanho = 0, int escala = 0,
                   bool notNull = false);
  TnTabelaDef &Chave(const QStringList &colunas);
  TnTabelaDef &Estrangeira(const QStringList &colunas, const QString &tabela,
                           const QStringList &colunasRef);
  TnTabelaDef &Indice(const QStringList &colunas);
  TnTabelaDef &Descr(const QString &descricao);
};

struct TnContribuicaoEsquema {
  QString Dono;  // "brelo", "nFamilia", "nKivPk", ...
  int Versao = 1;
  std::function<QList<TnTabelaDef>()> Tabelas;
  std::function<void(TnConexaoBD &)> Semear; // rows the system cannot create itself (optional)
};

// Registers a contribution while the owning library is loaded.
class TnRegistroEsquema {
public:
  explicit TnRegistroEsquema(TnContribuicaoEsquema contribuicao);
  ~TnRegistroEsquema();
  TnRegistroEsquema(const TnRegistroEsquema &) = delete;
  TnRegistroEsquema &operator=(const TnRegistroEsquema &) = delete;

private:
  QString FDono;
};

QList<TnContribuicaoEsquema> nContribuicoesEsquema();

// How messages name a table's rows: the description a contributor gave it,
// else its name.
QString nDescricaoTabela(const QString &tabela);
// The table as the libraries loaded declare it (their contributions
// merged); false when none declares it.
bool nDefinicaoTabela(const QString &tabela, TnTabelaDef &saida);

// A foreign key as the database has it (names in upper case).
struct TnChaveEstrangeiraBanco {
  QString Tabela;
  QString Nome;
  QStringList Colunas;
  QString TabelaRef;
  QStringList ColunasRef;
};
// The foreign keys of the connection's schema.
QList<TnChaveEstrangeiraBanco> nLerChavesEstrangeiras(TnConexaoBD &conexao);

// A unique index (or key) as the database has it (names in upper case).
struct TnChaveUnicaBanco {
  QString Tabela;
  QString Nome;
  QStringList Colunas;
};
// The unique indexes of the connection's schema, as far as its kind tells.
QList<TnChaveUnicaBanco> nLerChavesUnicas(TnConexaoBD &conexao);

// Creates or upgrades the schema on the program's connection (or `conexao`),
// all in one transaction, then runs FDepoisConverter. Throws on failure
// (nothing is left half done on PostgreSQL; SQLite DDL is transactional too).
void nConverterBanco();
void nConverterBanco(TnConexaoBD &conexao);
// What a check read of the database before its turn (tables and columns,
// indexes, foreign keys).
struct TnLeituraEsquema;
// The same, for checks that follow one another on a connection (the start
// checks the framework's tables, then those of the module libraries): a
// check that found nothing missing keeps what it read in `leitura`, and the
// next check given it reads nothing again before its turn (another
// workstation can only have added since; what it then finds missing is
// read again in its turn). `leitura` is emptied otherwise.
void nConverterBanco(TnConexaoBD &conexao, std::shared_ptr<TnLeituraEsquema> &leitura);
// What a check reads of the database before its turn, read ahead (the start
// reads it on the thread that opens the connection). Throws EnErro.
std::shared_ptr<TnLeituraEsquema> nLerEsquema(TnConexaoBD &conexao);
// Inside a transaction of `conexao`, waits for the turn of the database's
// set-up (the conversion takes it too) and holds it until that transaction
// ends: two programs setting up the same database take turns, the second
// then finding what the first wrote. Nothing on a kind whose writer
// transactions already exclude each other.
void nAguardarVezConversao(TnConexaoBD &conexao);

// Runs after every conversion (the program stores its job hook here).
extern std::function<void(QObject *sender)> FDepoisConverter;
