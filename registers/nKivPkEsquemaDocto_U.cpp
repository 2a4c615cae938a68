// The tables of the documents per establishment of the library nKivPk,
// created or completed by the schema conversion when the program connects.
// The documents an establishment needs refer to the establishment and to the
// document type by foreign keys, so a type or establishment that does not
// exist is refused; requests and issued documents carry the same three codes
// without foreign keys of their own.
#include "nEsquema_U.h"

namespace {

QList<TnTabelaDef> tabelasDocto() {
  using T = TnTipoCampo;
  const QString empresa = QStringLiteral("CODIGOEMPRESA");
  const QString estab = QStringLiteral("CODIGOESTAB");
  const QString tipo = QStringLiteral("CODIGOTIPODOCTO");
  QList<TnTabelaDef> t;
  // Kinds of document a public office issues: the days it takes to issue
  // one, the days it is valid and the office's web page.
  t << TnTabelaDef(QStringLiteral("TIPODOCTO"))
           .Descr(QStringLiteral("Tipos Documentos"))
           .Col(tipo, T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DESCRTIPODOCTO"), T::String, 50, 0, true)
           .Col(QStringLiteral("DIASEMISSAODOCTO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DIASVALIDADE"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("PAGINAINTERNET"), T::String, 100)
           .Chave({tipo});
  // The document types each client establishment needs.
  t << TnTabelaDef(QStringLiteral("DOCTOESTAB"))
           .Descr(QStringLiteral("Documentos por Filial"))
           .Col(empresa, T::SmallInt, 0, 0, true)
           .Col(estab, T::SmallInt, 0, 0, true)
           .Col(tipo, T::SmallInt, 0, 0, true)
           .Chave({empresa, estab, tipo})
           .Estrangeira({empresa, estab}, QStringLiteral("ESTAB"), {empresa, estab})
           .Estrangeira({tipo}, QStringLiteral("TIPODOCTO"), {tipo});
  // Requests of an establishment's document; SOLICITADO "1": the request was
  // placed with the office, "0": only planned.
  t << TnTabelaDef(QStringLiteral("DOCTOSOLIC"))
           .Descr(QStringLiteral("Solicitações Documentos"))
           .Col(empresa, T::SmallInt, 0, 0, true)
           .Col(estab, T::SmallInt, 0, 0, true)
           .Col(tipo, T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DATASOLICDOCTO"), T::Date, 0, 0, true)
           .Col(QStringLiteral("SOLICITADO"), T::String, 1, 0, true)
           .Col(QStringLiteral("OBSERVSOLIC"), T::String, 100)
           .Chave({empresa, estab, tipo, QStringLiteral("DATASOLICDOCTO")});
  // Documents issued: the request they answer, when they fall due and the
  // protocol number.
  t << TnTabelaDef(QStringLiteral("DOCTOEMIT"))
           .Descr(QStringLiteral("Documentos Emitidos"))
           .Col(empresa, T::SmallInt, 0, 0, true)
           .Col(estab, T::SmallInt, 0, 0, true)
           .Col(tipo, T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DATAEMISSAODOCTO"), T::Date, 0, 0, true)
           .Col(QStringLiteral("DATASOLICDOCTO"), T::Date)
           .Col(QStringLiteral("DATAVCTODOCTO"), T::Date, 0, 0, true)
           .Col(QStringLiteral("NUMERODOCTO"), T::String, 30)
           .Chave({empresa, estab, tipo, QStringLiteral("DATAEMISSAODOCTO")});
  return t;
}

TnRegistroEsquema RegistroKivPkEsquemaDocto{{QStringLiteral("nKivPk.docto"), 1, tabelasDocto, {}}};

} // namespace
