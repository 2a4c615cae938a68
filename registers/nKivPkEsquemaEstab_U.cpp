// The tables of the tasks per establishment and of the configuration per
// establishment of the library nKivPk, created or completed by the schema
// conversion when the program connects.
#include "nEsquema_U.h"

namespace {

QList<TnTabelaDef> tabelasEstab() {
  using T = TnTipoCampo;
  QList<TnTabelaDef> t;
  // The analytic tasks each client establishment must have done: who answers
  // for them there, the day within the task's period for that establishment
  // (Null: the task's own day) and the time they are expected to take, in
  // minutes.
  t << TnTabelaDef(QStringLiteral("TAREFAESTAB"))
           .Descr(QStringLiteral("Tarefas por Filial"))
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOESTAB"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOTAREFA"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("CODIGOUSUARIORESP"), T::SmallInt)
           .Col(QStringLiteral("PERIODOTAREFADIA"), T::SmallInt)
           .Col(QStringLiteral("PREVISAOHORA"), T::Integer)
           .Chave({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB"), QStringLiteral("CODIGOTAREFA")})
           .Estrangeira({QStringLiteral("CODIGOTAREFA")}, QStringLiteral("TAREFA"), {QStringLiteral("CODIGOTAREFA")})
           .Estrangeira({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB")}, QStringLiteral("ESTAB"),
                        {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB")});
  // The responsible user of each client establishment.
  t << TnTabelaDef(QStringLiteral("CFGESTABKIV"))
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOESTAB"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOUSUARIO"), T::SmallInt)
           .Chave({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB")});
  return t;
}

TnRegistroEsquema RegistroKivPkEsquemaEstab{{QStringLiteral("nKivPk.estab"), 1, tabelasEstab, {}}};

} // namespace
