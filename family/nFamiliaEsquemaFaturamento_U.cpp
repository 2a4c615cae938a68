// Tables of the family's billing and financial modules that the general
// query reads: the office's service invoices with their items and taxes, the
// taxes, and the receivables with their receipts. Only the columns read are
// declared; a database the family already filled gets what is missing and
// keeps the rest.
#include "nEsquema_U.h"

namespace {

// Builds the table list of the billing registration below. An invoice is keyed by office, series
// and number. Its items and taxes repeat those three columns with only an index, so one invoice
// can have any number of each.
QList<TnTabelaDef> tabelasFaturamento() {
  using T = TnTipoCampo;
  // One name for each invoice column, so that SERVICONOTA, its items and its taxes all use the
  // same spelling.
  const QString escrit = QStringLiteral("CODIGOESCRIT");
  const QString serie = QStringLiteral("SERIENS");
  const QString numero = QStringLiteral("NUMERONS");
  QList<TnTabelaDef> t;
  // Series is a string of up to 4 characters. Office 1, series "A" and number 10 is one invoice;
  // series "B" with the same office and number is another.
  t << TnTabelaDef(QStringLiteral("SERVICONOTA"))
           .Col(escrit, T::SmallInt, 0, 0, true)
           .Col(serie, T::String, 4, 0, true)
           .Col(numero, T::Integer, 0, 0, true)
           .Col(QStringLiteral("CODIGOCLIENTE"), T::Integer)
           .Col(QStringLiteral("DATAEMISSAONS"), T::SQLTimeStamp)
           .Col(QStringLiteral("VALORLIQUIDO"), T::FMTBCD, 18, 2)
           .Chave({escrit, serie, numero})
           .Descr(QStringLiteral("Notas Fiscais de Serviço"));
  // Has no key, so identical item rows may repeat. The index on the invoice columns finds all
  // items of one invoice.
  t << TnTabelaDef(QStringLiteral("SERVICONOTAITEM"))
           .Col(escrit, T::SmallInt)
           .Col(serie, T::String, 4)
           .Col(numero, T::Integer)
           .Col(QStringLiteral("CODIGOSERVICOESCRIT"), T::SmallInt)
           .Col(QStringLiteral("OBSSERVNOTAITEM"), T::String, 50)
           .Col(QStringLiteral("QTDADESERVNOTAITEM"), T::FMTBCD, 18, 4)
           .Col(QStringLiteral("VALORUNITSERVNOTAITEM"), T::FMTBCD, 18, 4)
           .Col(QStringLiteral("VALORTOTALSERVNOTAITEM"), T::FMTBCD, 18, 2)
           .Indice({escrit, serie, numero})
           .Descr(QStringLiteral("Itens das Notas Fiscais de Serviço"));
  // One tax can have several variations, each its own row under the same code.
  t << TnTabelaDef(QStringLiteral("IMPOSTO"))
           .Col(QStringLiteral("CODIGOIMPOSTO"), T::Integer, 0, 0, true)
           .Col(QStringLiteral("VARIACAOIMPOSTO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DESCRIMPOSTO"), T::String, 80)
           .Chave({QStringLiteral("CODIGOIMPOSTO"), QStringLiteral("VARIACAOIMPOSTO")})
           .Descr(QStringLiteral("Impostos"));
  // CODIGOIMPOSTO and VARIACAOIMPOSTO together name the IMPOSTO row that this invoice tax applies.
  t << TnTabelaDef(QStringLiteral("SERVICONOTAIMPOSTO"))
           .Col(escrit, T::SmallInt)
           .Col(serie, T::String, 4)
           .Col(numero, T::Integer)
           .Col(QStringLiteral("CODIGOIMPOSTO"), T::Integer)
           .Col(QStringLiteral("VARIACAOIMPOSTO"), T::SmallInt)
           .Col(QStringLiteral("VALORIMPOSTO"), T::FMTBCD, 18, 2)
           .Indice({escrit, serie, numero})
           .Descr(QStringLiteral("Impostos das Notas Fiscais de Serviço"));
  // Keyed by office and document number. CONTARECEBIDA repeats that pair and adds SEQRECEBIDA, one
  // row per receipt.
  t << TnTabelaDef(QStringLiteral("CONTARECEBER"))
           .Col(escrit, T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("NUMERODCTOCR"), T::String, 15, 0, true)
           .Col(QStringLiteral("CODIGOCLIENTE"), T::Integer)
           .Col(QStringLiteral("DATAVCTOCR"), T::Date)
           .Col(QStringLiteral("VALORCR"), T::FMTBCD, 18, 2)
           .Chave({escrit, QStringLiteral("NUMERODCTOCR")})
           .Descr(QStringLiteral("Contas a Receber"));
  // A document may be received in several receipts.
  t << TnTabelaDef(QStringLiteral("CONTARECEBIDA"))
           .Col(escrit, T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("NUMERODCTOCR"), T::String, 15, 0, true)
           .Col(QStringLiteral("SEQRECEBIDA"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("DATARCTOCR"), T::Date)
           .Chave({escrit, QStringLiteral("NUMERODCTOCR"), QStringLiteral("SEQRECEBIDA")})
           .Descr(QStringLiteral("Contas Recebidas"));
  return t;
}

// Registers the tables as "nFamilia.faturamento" at 1, with empty braces where nFamilia's
// registration passes semearFamilia.
TnRegistroEsquema RegistroFamiliaEsquemaFaturamento{{QStringLiteral("nFamilia.faturamento"), 1, tabelasFaturamento, {}}};

} // namespace
