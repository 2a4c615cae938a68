// The task movements table of the library nKivPk, created or completed by
// the schema conversion when the program connects.
#include "nEsquema_U.h"

namespace {

QList<TnTabelaDef> tabelasMovim() {
  using T = TnTipoCampo;
  QList<TnTabelaDef> t;
  // One occurrence of an analytic task at an establishment on its due date.
  // VALORMOVIM: the values of the task's extra fields, each ended by "|".
  // ORIGEMDADO: 1 calculated (generated), 2 typed, 3 imported.
  t << TnTabelaDef(QStringLiteral("TAREFAMOVIM"))
           .Descr(QStringLiteral("Movimento de Tarefas"))
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOESTAB"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOTAREFA"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("DATATAREFA"), T::Date, 0, 0, true)
           .Col(QStringLiteral("SITUACTAREFA"), T::String, 1)
           .Col(QStringLiteral("VALORMOVIM"), T::Memo)
           .Col(QStringLiteral("OBSERVMOVIM"), T::String, 50)
           .Col(QStringLiteral("CODIGOUSUARIORESP"), T::SmallInt)
           .Col(QStringLiteral("DATAMOVIM"), T::Date)
           .Col(QStringLiteral("CODIGOUSUARIO"), T::SmallInt)
           .Col(QStringLiteral("ORIGEMDADO"), T::SmallInt)
           .Chave({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB"), QStringLiteral("CODIGOTAREFA"),
                   QStringLiteral("DATATAREFA")})
           .Estrangeira({QStringLiteral("CODIGOTAREFA")}, QStringLiteral("TAREFA"), {QStringLiteral("CODIGOTAREFA")})
           .Estrangeira({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB")}, QStringLiteral("ESTAB"),
                        {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB")})
           .Indice({QStringLiteral("DATATAREFA")})
           // A run's read of the movements one establishment has in a range of dates.
           .Indice({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB"), QStringLiteral("DATATAREFA")});
  return t;
}

TnRegistroEsquema RegistroKivPkEsquemaMovim{{QStringLiteral("nKivPk.movim"), 1, tabelasMovim, {}}};

} // namespace
