/*
 * Reads the service invoices that clients of one company issued in a period into the master
 * dataset, and those invoices' service items and taxes into the detail dataset. The three fields
 * CODIGOESCRIT, SERIENS and NUMERONS sit in both datasets, so each detail row carries its
 * invoice's key. Executar runs the base step, empties everything, binds the company code and the
 * period to both queries and copies each result row by row. Only then does it refresh the grids. A
 * failure empties the datasets again.
 */
#include "nKivDPConsultaGeralFaturamento_U.h"

#include "nDataSet_U.h"
#include "nFieldDefinicao_U.h"
#include "nQuery_U.h"
#include "npqPowerParam_U.h"
#include <QDateTime>

namespace {

// These names must match the ":" parameters of both statements, because one TnParams is bound to
// each.
const QString P_EMPRESA_DPCONSULTAGERALFATURAMENTO = QStringLiteral("pCodigoEmpresa");
const QString P_DATA_INICIAL = QStringLiteral("pDataInicial");
const QString P_DATA_FINAL = QStringLiteral("pDataFinal");

// These are the invoices whose client's financial person belongs to the company and whose issue
// falls in the period, ordered by office, series and issue date.
const QString GSQLNotas = QStringLiteral(
    "SELECT SN.CODIGOESCRIT ,SN.CODIGOCLIENTE ,CL.RAZAOSOCIALCLIENTE ,SN.SERIENS ,SN.NUMERONS ,SN.DATAEMISSAONS "
    ",SN.VALORLIQUIDO FROM SERVICONOTA SN JOIN CLIENTE CL ON CL.CODIGOCLIENTE = SN.CODIGOCLIENTE join "
    "PessoaFinanceiro pf on pf.CodigoPessoaFin = cl.CodigoCliente WHERE pf.CodigoEmpresa = :pCodigoEmpresa AND "
    "SN.DATAEMISSAONS BETWEEN :pDataInicial AND :pDataFinal ORDER BY SN.CODIGOESCRIT, SN.SERIENS, "
    "SN.DATAEMISSAONS ");

// The service items of the period's invoices, then their taxes, each group
// by code.
const QString GSQLItens = QStringLiteral(
    "SELECT 'SRV' TIPO ,SI.CODIGOSERVICOESCRIT ,SE.DESCRSERVICOESCRIT ,SI.OBSSERVNOTAITEM ,SI.QTDADESERVNOTAITEM "
    ",SI.VALORUNITSERVNOTAITEM ,SI.VALORTOTALSERVNOTAITEM ,SN.CODIGOESCRIT ,SN.SERIENS ,SN.NUMERONS FROM "
    "SERVICONOTAITEM SI JOIN SERVICONOTA SN ON SN.CODIGOESCRIT = SI.CODIGOESCRIT AND SN.SERIENS = SI.SERIENS AND "
    "SN.NUMERONS = SI.NUMERONS JOIN SERVICOESCRIT SE ON SE.CODIGOSERVICOESCRIT = SI.CODIGOSERVICOESCRIT join "
    "PessoaFinanceiro pf on pf.CodigoPessoaFin = SN.CodigoCliente WHERE pf.CodigoEmpresa = :pCodigoEmpresa AND "
    "SN.DATAEMISSAONS BETWEEN :pDataInicial AND :pDataFinal UNION ALL SELECT 'IMP' TIPO ,SR.CODIGOIMPOSTO "
    "V,IM.DESCRIMPOSTO ,cast('' as varchar(50)) ,NULL ,NULL ,SR.VALORIMPOSTO ,SN.CODIGOESCRIT ,SN.SERIENS "
    ",SN.NUMERONS FROM SERVICONOTAIMPOSTO SR JOIN SERVICONOTA SN ON SN.CODIGOESCRIT = SR.CODIGOESCRIT AND "
    "SN.SERIENS = SR.SERIENS AND SN.NUMERONS = SR.NUMERONS JOIN IMPOSTO IM ON IM.CODIGOIMPOSTO = SR.CODIGOIMPOSTO "
    "AND IM.VARIACAOIMPOSTO = SR.VARIACAOIMPOSTO join PessoaFinanceiro pf on pf.CodigoPessoaFin = SN.CodigoCliente "
    "WHERE pf.CodigoEmpresa = :pCodigoEmpresa AND SN.DATAEMISSAONS BETWEEN :pDataInicial AND :pDataFinal ORDER BY "
    "1 DESC, 2 ");

// One row of `destino` per row of `origem`, each field taking the value of
// the column of its name; the fields named in `zeroSeNulo` take 0 for a
// null.
void Copiar(TnDataSet *origem, TnDataSet *destino, const QStringList &zeroSeNulo = {}) {
  // The source columns are looked up once by name, in the destination's field order, so the row
  // loop reads them by position.
  QList<TnField *> colunas;
  for (int i = 0; i < destino->FieldCount(); ++i)
    colunas << origem->FieldByName(destino->Fields(i)->FieldName());
  // These are field indexes of the destination, compared with the loop position below.
  QList<int> zerar;
  for (const QString &nome : zeroSeNulo)
    zerar << destino->FieldByName(nome)->Index();
  for (origem->First(); !origem->Eof(); origem->Next()) {
    TnRegistro linha(destino->FieldCount());
    for (int i = 0; i < destino->FieldCount(); ++i) {
      linha[i] = colunas[i]->Value();
      // Only a null in a listed field becomes 0. A tax row's NULL quantity becomes 0, while a null
      // in any other field stays null.
      if (colunas[i]->IsNull() && zerar.contains(i))
        linha[i] = 0;
    }
    destino->AppendRow(std::move(linha));
  }
}

} // namespace

TnKivDPConsultaGeralFaturamento::TnKivDPConsultaGeralFaturamento(QObject *owner)
    : TnKivDPConsultaGeralTab(QStringLiteral("Faturamento"),
                              {QStringLiteral("CODIGOESCRIT"), QStringLiteral("SERIENS"), QStringLiteral("NUMERONS")},
                              false, owner) {
  DeclararParametros(QStringLiteral("Faturamento"), true);

  using T = TnTipoCampo;
  // The TIPO value is 'SRV' or 'IMP', taken from the union. The last three fields have no caption
  // and hold the invoice key of the row.
  DeclararCampos(nClientDataSetDet(), {{"TIPO", T::String, 20, "Tipo", 10},
                                       {"CODIGOSERVICOESCRIT", T::Integer, 0, "Serviço"},
                                       {"DESCRSERVICOESCRIT", T::String, 80, "Descrição", 50},
                                       {"OBSSERVNOTAITEM", T::String, 50, "Observação"},
                                       {"QTDADESERVNOTAITEM", T::Float, 0, "Quantidade", 20, "#,##0.00"},
                                       {"VALORUNITSERVNOTAITEM", T::Float, 0, "Valor Unitário", 20, "#,##0.00"},
                                       {"VALORTOTALSERVNOTAITEM", T::Float, 0, "Total", 20, "#,##0.00"},
                                       {"CODIGOESCRIT", T::Integer},
                                       {"SERIENS", T::String, 4},
                                       {"NUMERONS", T::Integer}});
}

void TnKivDPConsultaGeralFaturamento::DeclararCamposMestre(TnDataSet *ds) {
  using T = TnTipoCampo;
  DeclararCampos(ds, {{"CODIGOESCRIT", T::Integer, 0, "Escritório", 15},
                      {"CODIGOCLIENTE", T::Integer, 0, "Cliente", 10},
                      {"RAZAOSOCIALCLIENTE", T::String, 100, "Nome", 70},
                      {"NUMERONS", T::Integer, 0, "Nº NF", 10},
                      {"SERIENS", T::String, 4, "Série", 10},
                      {"DATAEMISSAONS", T::DateTime, 0, "Data Emissão", 18},
                      {"VALORLIQUIDO", T::Float, 0, "Valor Líquido", 20, "#,##0.00"}});
  // The issue date is centred in its column, unlike the other master fields.
  ds->FieldByName(QStringLiteral("DATAEMISSAONS"))->Definicao().Alinhamento = Qt::AlignHCenter;
}

void TnKivDPConsultaGeralFaturamento::Executar() {
  TnKivDPConsultaGeralTab::Executar();
  // The datasets are emptied before reading, so rows of an earlier run never mix with this one.
  Limpar();
  const int empresa = CodigoEmpresa();
  const auto [inicio, fim] = Periodo();
  // The issue holds a date and a time: the period runs from the first
  // moment of its first day to the last moment of its last.
  TnParams params;
  params.Add(P_EMPRESA_DPCONSULTAGERALFATURAMENTO).SetAsInteger(empresa);
  params.Add(P_DATA_INICIAL).SetAsDateTime(QDateTime(inicio, QTime(0, 0)));
  // For a period from the 1st to the 31st, the bounds run from 00:00:00 on the 1st to 23:59:59 on
  // the 31st.
  params.Add(P_DATA_FINAL).SetAsDateTime(QDateTime(fim, QTime(23, 59, 59)));
  try {
    Copiar(AbrirSQL(GSQLNotas, params).get(), nClientDataSet());
    // The tax half of GSQLItens selects NULL for quantity and unit price. These two are zeroed so
    // that tax rows show 0.00 rather than blanks.
    Copiar(AbrirSQL(GSQLItens, params).get(), nClientDataSetDet(),
           {QStringLiteral("QTDADESERVNOTAITEM"), QStringLiteral("VALORUNITSERVNOTAITEM")});
  } catch (...) {
    // Nothing of a run that failed halfway is shown.
    Limpar();
    // The original exception goes on to the caller after the datasets are emptied.
    throw;
  }
  // The grids are redrawn only after both copies succeed.
  AtualizarGrades();
}

namespace {
// The class is registered under its own name, so it can be created from that name alone.
TnRegistroUnidade GRegistroKivDPConsultaGeralFaturamento{
    nClasse<TnKivDPConsultaGeralFaturamento>(QStringLiteral("TnKivDPConsultaGeralFaturamento"))};
} // namespace
