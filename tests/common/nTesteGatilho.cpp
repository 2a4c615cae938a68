/*
 * Writes the SQL that installs and removes a refusing trigger, in each database's own dialect.
 */
#include "nTesteGatilho.h"

QStringList nSqlGatilhoRecusa(TTipoCon tipo, const QString &nome, const QString &operacao, const QString &tabela,
                              const QString &condicao, const QString &mensagem) {
  // SQLite takes the condition in the trigger's when clause and aborts with the message in one
  // statement.
  if (tipo == SQLite)
    return {QStringLiteral("create trigger %1 before %2 on %3 when %4 begin select raise(abort, '%5'); end")
                .arg(nome, operacao, tabela, condicao, mensagem)};
  // PostgreSQL needs a function and a trigger, both named `nome`; rows that fail the condition are
  // returned unchanged.
  return {QStringLiteral("create function %1() returns trigger language plpgsql as $$ begin if %2 then "
                         "raise exception '%3'; end if; return NEW; end $$")
              .arg(nome, condicao, mensagem),
          QStringLiteral("create trigger %1 before %2 on %3 for each row execute function %1()")
              .arg(nome, operacao, tabela)};
}

QString nSqlApagarGatilho(TTipoCon tipo, const QString &nome, const QString &tabela) {
  // PostgreSQL names the trigger's table in the drop; SQLite does not.
  return QStringLiteral("drop trigger %1").arg(nome) + (tipo == SQLite ? QString() : QStringLiteral(" on ") + tabela);
}
