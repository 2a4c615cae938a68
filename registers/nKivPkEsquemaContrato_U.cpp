// The tables of the social contracts and of the minutes of partners'
// meetings of the library nKivPk, created or completed by the schema
// conversion when the program connects. Companies, partners and the kinds of
// contract are lookups, not foreign keys. The texts are rich text kept as RTF
// in memo columns: the reports and the family's other programs read them.
// No column has a default: the registers' field definitions give new rows
// their values.
#include "nEsquema_U.h"

namespace {

QList<TnTabelaDef> tabelasContrato() {
  using T = TnTipoCampo;
  QList<TnTabelaDef> t;
  // Reusable contract texts.
  t << TnTabelaDef(QStringLiteral("MODELOCONTRATO"))
           .Descr(QStringLiteral("Modelos Contratos"))
           .Col(QStringLiteral("CODIGOMODCONTR"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DESCRMODCONTR"), T::String, 50, 0, true)
           .Col(QStringLiteral("DETALHMODCONTR"), T::Memo, 0, 0, true)
           .Chave({QStringLiteral("CODIGOMODCONTR")});
  // Kinds of contract document; TIPOCONTR 1 contract, 2 amendment, 3
  // dissolution.
  t << TnTabelaDef(QStringLiteral("TIPOCONTRSOCIAL"))
           .Descr(QStringLiteral("Tipo Contratos Sociais"))
           .Col(QStringLiteral("CODIGOTIPOCONTR"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DESCRTIPOCONTR"), T::String, 50, 0, true)
           .Col(QStringLiteral("TIPOCONTR"), T::SmallInt, 0, 0, true)
           .Chave({QStringLiteral("CODIGOTIPOCONTR")});
  // A company's contract documents, one per date; TIPOREGIST 1 commercial
  // registry, 2 registry office, 3 bar.
  t << TnTabelaDef(QStringLiteral("CONTRATOSOCIAL"))
           .Descr(QStringLiteral("Contratos Sociais"))
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DATACONTRATO"), T::Date, 0, 0, true)
           .Col(QStringLiteral("CODIGOTIPOCONTR"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("VALORNOMINALCOTAS"), T::FMTBCD, 18, 2, true)
           .Col(QStringLiteral("VALORCAPITAL"), T::FMTBCD, 18, 2, true)
           .Col(QStringLiteral("OBJETIVOSOCIAL"), T::String, 100, 0, true)
           .Col(QStringLiteral("OBSERV"), T::String, 100)
           .Col(QStringLiteral("DETALHCONTRATO"), T::Memo, 0, 0, true)
           .Col(QStringLiteral("TIPOREGIST"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("NUMEROREGIST"), T::String, 15)
           .Col(QStringLiteral("DATAREGIST"), T::Date)
           .Col(QStringLiteral("OBSERVREGIST"), T::String, 100)
           .Chave({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("DATACONTRATO")});
  // The partners of a contract document; TIPOOPERSOCIO 1 entering, 2
  // changing, 3 leaving.
  t << TnTabelaDef(QStringLiteral("CONTRSOCIALSOCIO"))
           .Descr(QStringLiteral("Contratos Sociais x Sócios"))
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DATACONTRATO"), T::Date, 0, 0, true)
           .Col(QStringLiteral("CODIGOSOCIO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("TIPOOPERSOCIO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("PERCENTCOTAS"), T::FMTBCD, 18, 2, true)
           .Col(QStringLiteral("QUANTCOTAS"), T::FMTBCD, 18, 3, true)
           .Chave({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("DATACONTRATO"), QStringLiteral("CODIGOSOCIO")});
  // Minutes of the partners' meetings: a company, a month (its first day)
  // and a sequence within them.
  t << TnTabelaDef(QStringLiteral("ATASOCIO"))
           .Descr(QStringLiteral("Atas Sócios"))
           .Col(QStringLiteral("CODIGOEMPRESA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DATAATASOCIO"), T::Date, 0, 0, true)
           .Col(QStringLiteral("SEQATASOCIO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DESCRATASOCIO"), T::String, 50, 0, true)
           .Col(QStringLiteral("DETALHEATASOCIO"), T::Memo, 0, 0, true)
           .Chave({QStringLiteral("CODIGOEMPRESA"), QStringLiteral("DATAATASOCIO"), QStringLiteral("SEQATASOCIO")});
  return t;
}

TnRegistroEsquema RegistroKivPkEsquemaContrato{{QStringLiteral("nKivPk.contrato"), 1, tabelasContrato, {}}};

} // namespace
