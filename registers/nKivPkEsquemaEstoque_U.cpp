// The tables of the office's stock of the library nKivPk, created or
// completed by the schema conversion when the program connects: units of
// measure and the conversions between them, the office's materials, entry
// invoices with their items and stock requisitions with theirs. They are
// declared together because a change of a material's unit re-scales the
// quantities of the invoice and requisition items.
//
// The foreign keys refuse the delete of a row that another refers to;
// nothing cascades: the registers delete what goes with a row themselves.
// The office service of a material or requisition item, the requesting
// user and the department are lookups, not foreign keys. No column has a
// default: the registers' field definitions give new rows their values.
#include "nEsquema_U.h"

namespace {

QList<TnTabelaDef> tabelasEstoque() {
  using T = TnTipoCampo;
  QList<TnTabelaDef> t;
  t << TnTabelaDef(QStringLiteral("UNIDADEMEDIDA"))
           .Descr(QStringLiteral("Unidades de Medida"))
           .Col(QStringLiteral("CODIGOUNIDMED"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("SIGLAUNIDMED"), T::String, 5, 0, true)
           .Col(QStringLiteral("DESCRUNIDMED"), T::String, 50, 0, true)
           .Chave({QStringLiteral("CODIGOUNIDMED")});
  // The material's own unit is the unit of its stock quantities.
  t << TnTabelaDef(QStringLiteral("MATLESCRIT"))
           .Descr(QStringLiteral("Materiais Escritório"))
           .Col(QStringLiteral("CODIGOMATLESCRIT"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DESCRMATLESCRIT"), T::String, 50, 0, true)
           .Col(QStringLiteral("CODIGOUNIDMED"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("ESTOQUEMINIMO"), T::FMTBCD, 18, 9, true)
           .Col(QStringLiteral("ESTOQUEMAXIMO"), T::FMTBCD, 18, 9, true)
           .Col(QStringLiteral("CODIGOSERVICOESCRIT"), T::SmallInt)
           .Chave({QStringLiteral("CODIGOMATLESCRIT")})
           .Estrangeira({QStringLiteral("CODIGOUNIDMED")}, QStringLiteral("UNIDADEMEDIDA"),
                        {QStringLiteral("CODIGOUNIDMED")});
  // One unit of the origin is VALORCONVERSAO units of the destination.
  t << TnTabelaDef(QStringLiteral("UNIDMEDCONVERSAO"))
           .Descr(QStringLiteral("Unidade Medida Conversão"))
           .Col(QStringLiteral("CODIGOUNIDMEDORIG"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOUNIDMEDDEST"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("VALORCONVERSAO"), T::FMTBCD, 18, 9, true)
           .Chave({QStringLiteral("CODIGOUNIDMEDORIG"), QStringLiteral("CODIGOUNIDMEDDEST")})
           .Estrangeira({QStringLiteral("CODIGOUNIDMEDORIG")}, QStringLiteral("UNIDADEMEDIDA"),
                        {QStringLiteral("CODIGOUNIDMED")})
           .Estrangeira({QStringLiteral("CODIGOUNIDMEDDEST")}, QStringLiteral("UNIDADEMEDIDA"),
                        {QStringLiteral("CODIGOUNIDMED")});
  // A supplier's invoice of materials bought by the office.
  t << TnTabelaDef(QStringLiteral("NOTAENTRESCRIT"))
           .Descr(QStringLiteral("Notas Entrada Escritório"))
           .Col(QStringLiteral("CODIGOPESSOA"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("NUMERONE"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("SERIENE"), T::String, 3, 0, true)
           .Col(QStringLiteral("DATAEMISSAONE"), T::Date, 0, 0, true)
           .Col(QStringLiteral("DATAENTRADANE"), T::Date, 0, 0, true)
           .Col(QStringLiteral("VALORNE"), T::FMTBCD, 18, 2, true)
           .Chave({QStringLiteral("CODIGOPESSOA"), QStringLiteral("NUMERONE"), QStringLiteral("SERIENE")});
  // One item per material and invoice: QTDEMATL in the unit bought,
  // QTDEMATLCONV in the material's own unit.
  t << TnTabelaDef(QStringLiteral("ITEMNEESCRIT"))
           .Descr(QStringLiteral("Item Nota Entrada Escritório"))
           .Col(QStringLiteral("CODIGOPESSOA"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("NUMERONE"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("SERIENE"), T::String, 3, 0, true)
           .Col(QStringLiteral("CODIGOMATLESCRIT"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("CODIGOUNIDMED"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("VALORUNITMATL"), T::FMTBCD, 18, 4, true)
           .Col(QStringLiteral("QTDEMATL"), T::FMTBCD, 18, 9, true)
           .Col(QStringLiteral("TOTALMATL"), T::FMTBCD, 18, 2, true)
           .Col(QStringLiteral("QTDEMATLCONV"), T::FMTBCD, 18, 9, true)
           .Col(QStringLiteral("DATAHORALCTO"), T::SQLTimeStamp, 0, 0, true)
           .Chave({QStringLiteral("CODIGOPESSOA"), QStringLiteral("NUMERONE"), QStringLiteral("SERIENE"),
                   QStringLiteral("CODIGOMATLESCRIT")})
           .Estrangeira({QStringLiteral("CODIGOPESSOA"), QStringLiteral("NUMERONE"), QStringLiteral("SERIENE")},
                        QStringLiteral("NOTAENTRESCRIT"),
                        {QStringLiteral("CODIGOPESSOA"), QStringLiteral("NUMERONE"), QStringLiteral("SERIENE")})
           .Estrangeira({QStringLiteral("CODIGOMATLESCRIT")}, QStringLiteral("MATLESCRIT"),
                        {QStringLiteral("CODIGOMATLESCRIT")})
           .Estrangeira({QStringLiteral("CODIGOUNIDMED")}, QStringLiteral("UNIDADEMEDIDA"),
                        {QStringLiteral("CODIGOUNIDMED")});
  t << TnTabelaDef(QStringLiteral("REQESTALMOX"))
           .Descr(QStringLiteral("Requisições Almoxarifado"))
           .Col(QStringLiteral("NUMEROREQEST"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("DATAREQ"), T::Date, 0, 0, true)
           .Col(QStringLiteral("CODIGOUSUARIO"), T::SmallInt)
           .Col(QStringLiteral("CODIGODPTOESCRIT"), T::SmallInt)
           .Chave({QStringLiteral("NUMEROREQEST")});
  // QTDEMATL in the material's own unit; the last four columns bill the
  // item to a client as a variable service.
  t << TnTabelaDef(QStringLiteral("REQITEMESTALMOX"))
           .Descr(QStringLiteral("Requisição Item Estoque"))
           .Col(QStringLiteral("NUMEROREQEST"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("CODIGOMATLESCRIT"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("SEQREQITEM"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("QTDEMATL"), T::FMTBCD, 18, 9, true)
           .Col(QStringLiteral("CODIGOESCRIT"), T::SmallInt)
           .Col(QStringLiteral("CODIGOSERVICOESCRIT"), T::SmallInt)
           .Col(QStringLiteral("CODIGOCLIENTE"), T::Integer)
           .Col(QStringLiteral("VALORUNITSERVVARIAVEL"), T::FMTBCD, 18, 9)
           .Chave({QStringLiteral("NUMEROREQEST"), QStringLiteral("CODIGOMATLESCRIT"), QStringLiteral("SEQREQITEM")})
           .Estrangeira({QStringLiteral("NUMEROREQEST")}, QStringLiteral("REQESTALMOX"),
                        {QStringLiteral("NUMEROREQEST")})
           .Estrangeira({QStringLiteral("CODIGOMATLESCRIT")}, QStringLiteral("MATLESCRIT"),
                        {QStringLiteral("CODIGOMATLESCRIT")});
  return t;
}

TnRegistroEsquema RegistroKivPkEsquemaEstoque{{QStringLiteral("nKivPk.estoque"), 1, tabelasEstoque, {}}};

} // namespace
