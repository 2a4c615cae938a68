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
// held the database (or the rows) longer than this one would wait.
enum TnErroBancoTipo { neOutro = 0, neKeyViolation = 1, neForeignKeyViolation = 2, neBancoOcupado = 3 };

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

class TnField;
// A field refused by a validation: carries the field and the message.
class EnField : public EnErro {
public:
  EnField(TnField *campo, const QString &mensagem);
  EnField(TnField *campo, const QString &formato, const QVariantList &argumentos);
  // A field known by its name only (the provider's changes carry no field).
  EnField(const QString &nomeCampo, const QString &mensagem);
  TnField *Campo() const { return FCampo; }
  const QString &NomeCampo() const { return FNomeCampo; }

private:
  TnField *FCampo;
  QString FNomeCampo;
};

class TnpqParamItem;
// A process parameter refused by a validation.
class EnParam : public EnErro {
public:
  EnParam(TnpqParamItem *item, const QString &mensagem);
  TnpqParamItem *Item() const { return FItem; }
  const QString &Alias() const { return FAlias; }

private:
  TnpqParamItem *FItem;
  QString FAlias;
};
