#pragma once
#include "nTipos_U.h"
#include <QString>

// Where the program's database is. The password is never kept here: the
// PostgreSQL driver takes it from its usual means (~/.pgpass, PGPASSWORD).
struct TnConfigConexao {
  TTipoCon Tipo = SQLite;
  QString Arquivo;  // SQLite file
  QString Host;     // PostgreSQL host name or socket folder (empty: driver default)
  int Porta = 0;    // 0: driver default
  QString Banco;
  QString Usuario;
  QString Esquema;  // PostgreSQL schema to work in (empty: the default path)

  // "arquivo.db" (SQLite) or
  // "postgresql://host[:port]/database?user=NAME[&host=/socket/dir][&schema=S]".
  // Throws EnErro on a malformed text or one carrying a password. No message
  // repeats the text's user-info ("user:password@") or a password value:
  // they are masked before anything is parsed.
  static TnConfigConexao DeTexto(const QString &texto);
  // The embedded default: a SQLite file in the user's data folder.
  static TnConfigConexao Padrao();
  // The configured connection (settings file), or the embedded default.
  static TnConfigConexao Configurada();
  void Gravar() const; // saves as the configured connection
  QString Descricao() const; // for the user: kind and place, no secrets
  QString Onde() const;      // the file, or the database and its server
};

// A connection text as it may be shown: the user-info of an address
// ("//user:password@") and the values of password options replaced by "***".
QString nMascararConexao(const QString &texto);

// The connection's own values of the keys of the product's INI file
// (nArquivoIniProduto), kept in the connection settings (group "Conexao"):
// a non-empty one wins over the INI's.
class TnConnectionIni {
public:
  // The connection's value of `chave` (case ignored); empty when none.
  static QString Valor(const QString &chave);
  // Sets (an empty value removes) the connection's value of `chave`.
  static void Gravar(const QString &chave, const QString &valor);
  // A folder of the INI's section "PowerCaminhos": the INI's value, or
  // `padrao` when the INI has none; with `daConexao`, the connection's value
  // when it is not empty. Resolved as a folder (nResolverPasta).
  static QString Pasta(const QString &chave, const QString &padrao, bool daConexao);
};
