// The agenda library's table: one row per appointment and destination user.
// The key is the creator and the appointment number; the rows of one
// appointment sent to several users share their group key (MULTIPLA). The
// recurrence columns hold the scheduler's own data: the kind of row, the
// occurrence index (-1 on rows that are not occurrences) and the rule text.
// The four product columns exist in every product variant: the family shares
// the database.
#include "nEsquema_U.h"

namespace {

QList<TnTabelaDef> tabelasAgenda() {
  using T = TnTipoCampo;
  QList<TnTabelaDef> t;
  t << TnTabelaDef(QStringLiteral("AGENDAUSUARIO"))
           .Col(QStringLiteral("CODIGOUSUARIOORIG"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("SEQAGENDA"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("CODIGOUSUARIODEST"), T::SmallInt)
           .Col(QStringLiteral("SEQAGENDAPAI"), T::Integer)
           .Col(QStringLiteral("TIPOTAREFA"), T::SmallInt)
           .Col(QStringLiteral("DATAHORAINICIO"), T::SQLTimeStamp)
           .Col(QStringLiteral("DATAHORAFIM"), T::SQLTimeStamp)
           .Col(QStringLiteral("OPCAOTAREFA"), T::SmallInt)
           .Col(QStringLiteral("TITULOTAREFA"), T::String, 100)
           .Col(QStringLiteral("INDICERECORRENCIATAREFA"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("INFORECORRENCIATAREFA"), T::String, 60)
           .Col(QStringLiteral("IDRECURSO"), T::Integer)
           .Col(QStringLiteral("LOCALIZACAOTAREFA"), T::String, 100)
           .Col(QStringLiteral("MENSAGEMTAREFA"), T::String, 2000)
           .Col(QStringLiteral("RELEMBRAR"), T::Integer)
           .Col(QStringLiteral("ESTADOTAREFA"), T::SmallInt)
           .Col(QStringLiteral("LABELCOR"), T::Integer)
           .Col(QStringLiteral("CONCLUIDA"), T::String, 1)
           .Col(QStringLiteral("CODIGOCONTATO"), T::Integer)
           .Col(QStringLiteral("MULTIPLA"), T::String, 15)
           .Col(QStringLiteral("TIPOGRUPOPESSOA"), T::SmallInt)
           .Col(QStringLiteral("CODIGOPESSOAFIN"), T::Integer)
           .Col(QStringLiteral("CODIGOESCRIT"), T::Integer)
           .Col(QStringLiteral("CODIGOIMOVEL"), T::Integer)
           .Chave({QStringLiteral("CODIGOUSUARIOORIG"), QStringLiteral("SEQAGENDA")})
           .Indice({QStringLiteral("CODIGOUSUARIODEST"), QStringLiteral("DATAHORAINICIO")})
           .Indice({QStringLiteral("MULTIPLA")})
           .Indice({QStringLiteral("SEQAGENDAPAI")})
           .Descr(QStringLiteral("Agenda de Compromissos"));
  return t;
}

TnRegistroEsquema RegistroKivPkPbAgeEsquema{{QStringLiteral("nKivPkPbAge"), 1, tabelasAgenda, {}}};

} // namespace
