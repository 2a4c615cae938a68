/*
 * Reads the receivables of the billing client linked to the company in two statements, one for
 * received instalments and one for open ones, and turns them into six indicator rows in the master
 * dataset. Each indicator's instalments go into the detail dataset under the same TIPOINFO. Ler
 * copies every row of a statement into a TnParcela. Executar then runs each list through the local
 * lambda indicador, once per indicator with its own filter and text, in the order 1 to 6. Received
 * instalments are read once and filtered four times. A failure anywhere empties both datasets and
 * is rethrown, and the grids are refreshed only after a full run.
 */
#include "nKivDPConsultaGeralFinanceiro_U.h"

#include "nBCD_U.h"
#include "nDataSet_U.h"
#include "nFuncoes_U.h"
#include "nQuery_U.h"
#include "npqPowerParam_U.h"
#include <functional>

namespace {

// The parameter name bound in both statements; it must match ":pCodigoEmpresa" in the SQL text.
const QString P_EMPRESA_DPCONSULTAGERALFINANCEIRO = QStringLiteral("pCodigoEmpresa");

// The instalments received, one row per receipt; equal delays by due date
// and then by document.
const QString GSQLRecebidas = QStringLiteral(
    "select CRC.CODIGOESCRIT, CLI.CODIGOCLIENTE, CLI.RAZAOSOCIALCLIENTE, CRC.NUMERODCTOCR, CRC.DATAVCTOCR, "
    "CRR.DATARCTOCR, CRC.VALORCR, DATEDIFF(DAY, CRC.DATAVCTOCR, CRR.DATARCTOCR) as DIASATRASO "
    "from CONTARECEBER CRC join CLIENTE CLI on CLI.CODIGOCLIENTE = CRC.CODIGOCLIENTE "
    "join CONTARECEBIDA CRR on CRR.CODIGOESCRIT = CRC.CODIGOESCRIT and CRR.NUMERODCTOCR = CRC.NUMERODCTOCR "
    "join PessoaFinanceiro PF on PF.CodigoPessoaFin = CLI.CodigoCliente "
    "where PF.CodigoEmpresa = :pCodigoEmpresa and CRR.DATARCTOCR is not null "
    "order by DIASATRASO desc, CRC.DATAVCTOCR, CRC.CODIGOESCRIT, CRC.NUMERODCTOCR, CRR.DATARCTOCR");

// The instalments without a receipt date, their delay counted to today.
const QString GSQLAbertas = QStringLiteral(
    "select CRC.CODIGOESCRIT, CLI.CODIGOCLIENTE, CLI.RAZAOSOCIALCLIENTE, CRC.NUMERODCTOCR, CRC.DATAVCTOCR, "
    "CRC.VALORCR, DATEDIFF(DAY, CRC.DATAVCTOCR, CURRENT_DATE) as DIASATRASO "
    "from CONTARECEBER CRC join CLIENTE CLI on CLI.CODIGOCLIENTE = CRC.CODIGOCLIENTE "
    "join PessoaFinanceiro PF on PF.CodigoPessoaFin = CLI.CodigoCliente "
    "left join CONTARECEBIDA CRR on CRR.CODIGOESCRIT = CRC.CODIGOESCRIT and CRR.NUMERODCTOCR = CRC.NUMERODCTOCR "
    "where PF.CodigoEmpresa = :pCodigoEmpresa and CRR.DATARCTOCR is null "
    "order by DIASATRASO desc, CRC.DATAVCTOCR, CRC.CODIGOESCRIT, CRC.NUMERODCTOCR");

// An instalment as a statement gives it (the receipt date null for an open
// one).
struct TnParcela {
  // Quitacao stays null when the statement has no DATARCTOCR column, as in GSQLAbertas.
  QVariant Escrit, Cliente, Nome, Documento, Vencimento, Quitacao;
  TnBCD Valor;
  // DIASATRASO as read: positive is late, while zero (due that day) or negative counts as on time.
  qint64 Dias = 0;
};

// Runs the statement with the company code and returns its rows in the order the SQL gives, which
// indicator 1 depends on.
QList<TnParcela> Ler(const QString &sql, int empresa) {
  TnParams params;
  params.Add(P_EMPRESA_DPCONSULTAGERALFINANCEIRO).SetAsInteger(empresa);
  const TnResultadoSQL r = AbrirSQL(sql, params);
  TnField *quitacao = r->FindField(QStringLiteral("DATARCTOCR"));
  auto valor = [&r](const char *campo) { return r->FieldByName(QString::fromLatin1(campo))->Value(); };
  QList<TnParcela> parcelas;
  for (r->First(); !r->Eof(); r->Next())
    parcelas.append({valor("CODIGOESCRIT"), valor("CODIGOCLIENTE"), valor("RAZAOSOCIALCLIENTE"),
                     valor("NUMERODCTOCR"), valor("DATAVCTOCR"), quitacao ? quitacao->Value() : QVariant(),
                     r->FieldByName(QStringLiteral("VALORCR"))->AsBCD(),
                     r->FieldByName(QStringLiteral("DIASATRASO"))->AsLargeInt()});
  return parcelas;
}

// For example "Dias Maior Atraso: 12" becomes "Dias Maior Atraso: 12 dia(s).".
QString Dias(const QString &texto) { return texto + QStringLiteral(" dia(s)."); }

} // namespace

// TIPOINFO is declared without a caption in both datasets and holds the indicator number 1 to 6,
// which ties each instalment row to its indicator row.
TnKivDPConsultaGeralFinanceiro::TnKivDPConsultaGeralFinanceiro(QObject *owner)
    : TnKivDPConsultaGeralTab(QStringLiteral("Financeiro"), {QStringLiteral("TIPOINFO")}, true, owner) {
  DeclararParametros(QStringLiteral("Financeiro"), false);
  using T = TnTipoCampo;
  DeclararCampos(nClientDataSetDet(), {{"TIPOINFO", T::Integer},
                                       {"CODIGOESCRIT", T::Integer, 0, "Escritório"},
                                       {"CODIGOCLIENTE", T::Integer, 0, "Cliente"},
                                       {"RAZAOSOCIALCLIENTE", T::String, 100, "Nome"},
                                       {"DOCUMENTO", T::String, 15, "Documento"},
                                       {"VENCIMENTO", T::Date, 0, "Vencimento"},
                                       {"QUITACAO", T::Date, 0, "Quitação"},
                                       {"VALOR", T::Float, 0, "Valor", 0, "#,##0.00"}});
}

void TnKivDPConsultaGeralFinanceiro::DeclararCamposMestre(TnDataSet *ds) {
  using T = TnTipoCampo;
  DeclararCampos(ds, {{"TIPOINFO", T::Integer},
                      {"INFO", T::String, 100, "Informações Financeiras"},
                      {"QUANTIDADE", T::Integer, 0, "Quantidade"},
                      {"VALOR", T::Float, 0, "Valor", 0, "#,##0.00"}});
}

void TnKivDPConsultaGeralFinanceiro::Executar() {
  TnKivDPConsultaGeralTab::Executar();
  Limpar();
  const int empresa = CodigoEmpresa();
  TnDataSet *indicadores = nClientDataSet();
  TnDataSet *parcelas = nClientDataSetDet();
  // Appends the instalments that pass, then the indicator row with their
  // count and sum; the text is made from the count and the sum of days.
  auto indicador = [&](int tipo, const QList<TnParcela> &lista, const std::function<bool(const TnParcela &)> &passa,
                       const std::function<QString(int, qint64)> &texto) {
    // Every indicator gets a master row even when no instalment passes, with quantity 0 and value
    // 0.
    int quantidade = 0;
    qint64 dias = 0;
    TnBCD soma;
    for (const TnParcela &p : lista) {
      if (!passa(p))
        continue;
      parcelas->AppendRow(
          {tipo, p.Escrit, p.Cliente, p.Nome, p.Documento, p.Vencimento, p.Quitacao, p.Valor.ToDouble()});
      ++quantidade;
      dias += p.Dias;
      // The sum is kept in TnBCD and converted to double only once for the master row, so the
      // total does not pick up per-row double rounding.
      soma += p.Valor;
    }
    indicadores->AppendRow({tipo, texto(quantidade, dias), quantidade, soma.ToDouble()});
  };
  auto fixo = [](const char *texto) {
    return [t = QString::fromUtf8(texto)](int, qint64) { return t; };
  };
  auto atrasada = [](const TnParcela &p) { return p.Dias > 0; };
  try {
    const QList<TnParcela> recebidas = Ler(GSQLRecebidas, empresa);
    // GSQLRecebidas sorts by DIASATRASO descending, so the first row has the largest delay. For
    // example, delays 12, 12, 3 and -2 give maior 12, and indicator 1 lists the two instalments at
    // 12. An empty list gives 0 and no rows.
    const qint64 maior = recebidas.isEmpty() ? 0 : recebidas.first().Dias;
    indicador(1, recebidas, [maior](const TnParcela &p) { return p.Dias == maior; },
              [maior](int, qint64) { return Dias(QStringLiteral("Dias Maior Atraso: ") + QString::number(maior)); });
    indicador(2, recebidas, atrasada, [](int quantidade, qint64 dias) {
      // Indicators 2 and 4 use the same filter, so they list the same rows. For example, late
      // delays 5 and 2 give 7 days over 2 instalments, so the average is 3.5. The zero check keeps
      // an empty set from dividing by zero.
      const double media = quantidade == 0 || dias == 0 ? 0 : RoundValor(double(dias) / quantidade, 2);
      return Dias(QStringLiteral("Média de Atraso em Dias: ") + FloatToStr(media));
    });
    indicador(3, recebidas, [](const TnParcela &p) { return p.Dias <= 0; }, fixo("Parcelas Recebidas em Dia"));
    indicador(4, recebidas, atrasada, fixo("Parcelas Recebidas em Atraso"));
    // The open instalments' delay is counted to the database's current date, so the same data can
    // give other numbers on another day.
    const QList<TnParcela> abertas = Ler(GSQLAbertas, empresa);
    indicador(5, abertas, atrasada, fixo("Parcelas Atualmente em Atraso"));
    // Every open instalment is counted, including those not yet due.
    indicador(6, abertas, [](const TnParcela &) { return true; }, fixo("Total Parcelas em Aberto"));
  } catch (...) {
    // Nothing of a run that failed halfway is shown.
    Limpar();
    throw;
  }
  AtualizarGrades();
}

namespace {
TnRegistroUnidade GRegistroKivDPConsultaGeralFinanceiro{
    nClasse<TnKivDPConsultaGeralFinanceiro>(QStringLiteral("TnKivDPConsultaGeralFinanceiro"))};
} // namespace
