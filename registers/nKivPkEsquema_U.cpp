// The tables of the library nKivPk, created or completed by the schema
// conversion when the program connects.
#include "nEsquema_U.h"

namespace {

QList<TnTabelaDef> tabelasKivPk() {
  using T = TnTipoCampo;
  QList<TnTabelaDef> t;
  // The task chart. The tables that refer to a task (tasks per
  // establishment, task movements) declare their foreign key to it, so a
  // task in use cannot be deleted.
  t << TnTabelaDef(QStringLiteral("TAREFA"))
           .Descr(QStringLiteral("Tarefas"))
           .Col(QStringLiteral("CODIGOTAREFA"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("TIPOTAREFA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CLASSIFTAREFA"), T::String, 30, 0, true)
           .Col(QStringLiteral("DESCRTAREFA"), T::String, 70, 0, true)
           .Col(QStringLiteral("DESCRTAREFARESUM"), T::String, 30, 0, true)
           .Col(QStringLiteral("PERIODOTAREFA"), T::SmallInt)
           .Col(QStringLiteral("PERIODOTAREFAMES"), T::String, 27)
           .Col(QStringLiteral("PERIODOTAREFADIA"), T::SmallInt)
           .Col(QStringLiteral("VCTOSABDOMFER"), T::SmallInt)
           .Col(QStringLiteral("CODIGOUSUARIORESP"), T::SmallInt)
           .Col(QStringLiteral("CAMPOTAREFA"), T::Memo)
           .Chave({QStringLiteral("CODIGOTAREFA")});
  return t;
}

TnRegistroEsquema RegistroKivPkEsquema{{QStringLiteral("nKivPk"), 1, tabelasKivPk, {}}};

} // namespace
