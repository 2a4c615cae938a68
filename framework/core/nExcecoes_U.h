#pragma once
#include <QString>
#include <stdexcept>

// Base of every exception of the framework: carries a Portuguese message.
class EnErro : public std::runtime_error {
public:
  explicit EnErro(const QString &mensagem)
      : std::runtime_error(mensagem.toStdString()), FMensagem(mensagem) {}
  const QString &Mensagem() const { return FMensagem; }

private:
  QString FMensagem;
};

// The silent exception: ends an operation without a message.
class EAbort : public EnErro {
public:
  EAbort() : EnErro(QString()) {}
};
[[noreturn]] inline void Abort() { throw EAbort(); }

// How a database error is classified. neBancoOcupado: another connection
// held the database (or the rows) longer than this one would wait;
// neDiscoCheio: no room left to write; neSomenteLeitura: the database (or
// its folder) cannot be written; neConexaoPerdida: the server or the file
// went away.
enum TnErroBancoTipo {
  neOutro = 0,
  neKeyViolation = 1,
  neForeignKeyViolation = 2,
  neBancoOcupado = 3,
  neDiscoCheio = 4,
  neSomenteLeitura = 5,
  neConexaoPerdida = 6
};

// An error reported by the database driver.
class ErroBanco : public EnErro {
public:
  ErroBanco(const QString &mensagem, TnErroBancoTipo tipo, const QString &sqlState = {},
            const QString &sql = {})
      : EnErro(mensagem), FTipo(tipo), FSqlState(sqlState), FSql(sql) {}
  TnErroBancoTipo Tipo() const { return FTipo; }
  const QString &SqlState() const { return FSqlState; }
  const QString &Sql() const { return FSql; }

private:
  TnErroBancoTipo FTipo;
  QString FSqlState;
  QString FSql;
};
