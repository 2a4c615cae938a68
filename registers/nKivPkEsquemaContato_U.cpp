// The tables of the contacts of the library nKivPk, created or completed by
// the schema conversion when the program connects. The links of a contact to
// a company, establishment, partner, client or person are lookups, not
// foreign keys; a contact's phones are deleted by the contact register in the
// same save, and the foreign key refuses a phone without its contact. A
// contact with history entries is not deleted: the register refuses it and
// the history's foreign key backs that up. The history's type and form of
// contact are lookups only: a type deleted reads as Null.
#include "nEsquema_U.h"

namespace {

QList<TnTabelaDef> tabelasContato() {
  using T = TnTipoCampo;
  QList<TnTabelaDef> t;
  // The people the office deals with.
  t << TnTabelaDef(QStringLiteral("CONTATO"))
           .Descr(QStringLiteral("Contatos"))
           .Col(QStringLiteral("CODIGOCONTATO"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("NOMECONTATO"), T::String, 50, 0, true)
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt)
           .Col(QStringLiteral("CODIGOESTAB"), T::SmallInt)
           .Col(QStringLiteral("CODIGOSOCIO"), T::SmallInt)
           .Col(QStringLiteral("CODIGOCLIENTE"), T::Integer)
           .Col(QStringLiteral("CODIGOPESSOA"), T::Integer)
           .Col(QStringLiteral("EMAIL"), T::String, 1000)
           .Col(QStringLiteral("OBSERVCONTATO"), T::Memo)
           .Col(QStringLiteral("MSGINSTANTANEA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("MSGINSTANTANEAEND"), T::String, 100)
           .Col(QStringLiteral("VOZIP"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("VOZIPEND"), T::String, 100)
           .Chave({QStringLiteral("CODIGOCONTATO")});
  // A contact's phones; an extension of 0 is none.
  t << TnTabelaDef(QStringLiteral("CONTATOFONE"))
           .Descr(QStringLiteral("Telefones dos Contatos"))
           .Col(QStringLiteral("CODIGOCONTATO"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("DDD"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("FONE"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("RAMAL"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("OBSERVFONECONTATO"), T::String, 50)
           .Chave({QStringLiteral("CODIGOCONTATO"), QStringLiteral("DDD"), QStringLiteral("FONE"),
                   QStringLiteral("RAMAL")})
           .Estrangeira({QStringLiteral("CODIGOCONTATO")}, QStringLiteral("CONTATO"), {QStringLiteral("CODIGOCONTATO")});
  // How a contact was made (telephone, visit, ...).
  t << TnTabelaDef(QStringLiteral("CONTATOFORMA"))
           .Descr(QStringLiteral("Formas Contatos"))
           .Col(QStringLiteral("CODIGOFORMACONTATO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DESCRFORMACONTATO"), T::String, 50, 0, true)
           .Chave({QStringLiteral("CODIGOFORMACONTATO")});
  // What a contact was about; GERARAPONTCUSTO "1": a history entry of the
  // type opens a variable-cost entry.
  t << TnTabelaDef(QStringLiteral("CONTATOTIPO"))
           .Descr(QStringLiteral("Tipos Contatos"))
           .Col(QStringLiteral("CODIGOTIPOCONTATO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DESCRTIPOCONTATO"), T::String, 50, 0, true)
           .Col(QStringLiteral("GERARAPONTCUSTO"), T::String, 1, 0, true)
           .Chave({QStringLiteral("CODIGOTIPOCONTATO")});
  // Each contact with a contact: when, how long (minutes), how, what about,
  // by which user, and its detail as RTF.
  t << TnTabelaDef(QStringLiteral("CONTATOHISTORICO"))
           .Descr(QStringLiteral("Históricos Contatos"))
           .Col(QStringLiteral("CODIGOCONTATO"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("DATAHORACONTATO"), T::SQLTimeStamp, 0, 0, true)
           .Col(QStringLiteral("DURACAOCONTATO"), T::Integer)
           .Col(QStringLiteral("CODIGOFORMACONTATO"), T::SmallInt)
           .Col(QStringLiteral("CODIGOTIPOCONTATO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOUSUARIO"), T::SmallInt)
           .Col(QStringLiteral("DETALHCONTATO"), T::Memo, 0, 0, true)
           .Chave({QStringLiteral("CODIGOCONTATO"), QStringLiteral("DATAHORACONTATO")})
           .Estrangeira({QStringLiteral("CODIGOCONTATO")}, QStringLiteral("CONTATO"), {QStringLiteral("CODIGOCONTATO")});
  return t;
}

TnRegistroEsquema RegistroKivPkEsquemaContato{{QStringLiteral("nKivPk.contato"), 1, tabelasContato, {}}};

} // namespace
