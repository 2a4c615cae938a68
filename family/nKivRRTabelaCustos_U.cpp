/*
 * Builds the monthly per-company cost table: runs the cost analysis, gathers its fixed and
 * variable sets by company and department, and adds each company's time of use and page count.
 * Complexity factors from CFGEMPRESAKIV are read only when the option asks for them. With closing,
 * the factors are rescaled so the month's totals stay as they were. Companies then print in code
 * order, filtered by the selection and the four-digit rule. The summary follows, then the
 * undistributed fixed cost warning when the month has no appointments.
 */
#include "nKivRRTabelaCustos_U.h"

#include "nDataSet_U.h"
#include "nField_U.h"
#include "nFuncoes_U.h"
#include "nHandle_U.h"
#include "nParams_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "npqPowerParam_U.h"
#include <QHash>
#include <QMap>

namespace {

const QString P_COMPLEXIDADE = QStringLiteral("PCOMPLEXIDADE");
// The first column is the company code and the second its factor; the query runs only when
// PCOMPLEXIDADE is "2" or "3".
const QString SQL_COMPLEXIDADE = QStringLiteral("select CODIGOEMPRESA, COMPLEXIDADE from CFGEMPRESAKIV");

// Amounts start at zero cents, so a department found in only one of the two sets still adds
// cleanly.
struct TnDptoCusto {
  QString Descr;
  TnBCD Fixo{0, 2};
  TnBCD Variavel{0, 2};
};
struct TnEmpresaCusto {
  QString Nome;
  QMap<int, TnDptoCusto> Dptos;
  TnBCD Fixo{0, 2};
  TnBCD Variavel{0, 2};
};

// The month's companies out of the analysis's two company sets: the fixed
// share of a department is its ValorLancamento, the variable cost its
// ValorCustoDpto.
void Somar(TnDataSet *ds, bool fixo, QMap<int, TnEmpresaCusto> &empresas) {
  // A missing set adds nothing and leaves the map as the other set built it.
  if (!ds)
    return;
  for (ds->First(); !ds->Eof(); ds->Next()) {
    // operator[] creates the company, and the department below it, on first sight. Only the first
    // row's name and description are kept; later rows add to the amounts, each value going to both
    // the department and the company.
    TnEmpresaCusto &e = empresas[TnKivRRTabelaCustos::Codigo(ds->FieldByName(QStringLiteral("CodigoEmpresa")))];
    if (e.Nome.isEmpty())
      e.Nome = ds->FieldByName(QStringLiteral("NomeEmpresa"))->AsString();
    TnDptoCusto &d = e.Dptos[TnKivRRTabelaCustos::Codigo(ds->FieldByName(QStringLiteral("CodigoDptoEscrit")))];
    if (d.Descr.isEmpty())
      d.Descr = ds->FieldByName(QStringLiteral("DescrDptoEscrit"))->AsString();
    const TnBCD valor = TnKivRRTabelaCustos::Decimal(
        ds->FieldByName(fixo ? QStringLiteral("ValorLancamento") : QStringLiteral("ValorCustoDpto")));
    (fixo ? d.Fixo : d.Variavel) += valor;
    (fixo ? e.Fixo : e.Variavel) += valor;
  }
}

// A value per company of a handed-over set (the set's first column the
// company, `coluna` the value).
QHash<int, qint64> PorEmpresa(const QString &handle, const QString &coluna) {
  QHash<int, qint64> valores;
  TnDataSet *ds = nResolverHandle<TnDataSet>(handle);
  if (!ds)
    return valores;
  for (ds->First(); !ds->Eof(); ds->Next())
    valores[TnKivRRTabelaCustos::Codigo(ds->Fields(0))] += ds->FieldByName(coluna)->AsLargeInt();
  return valores;
}

} // namespace

TnKivRRTabelaCustos::TnKivRRTabelaCustos(QObject *owner) : TnKivRRCusto(owner) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(QStringLiteral("Custos por Apontamentos"));
  DeclararEmpresaECompetencia();
  p->Add(QStringLiteral("PDIGITIMPORT"))
      .SetCaption(QStringLiteral("Calcular"))
      .SetPosicao(2)
      .SetTipoControle(ntcCheckListBox)
      .SetListaValores(QStringLiteral("Automáticos=1;Digitados=2;Importados=3"));
  p->Add(P_COMPLEXIDADE)
      .SetCaption(QStringLiteral("Complexidade"))
      .SetPosicao(3)
      .SetTipoControle(ntcComboBox)
      .SetListaValores(QStringLiteral("Não=1;Fechar Total Custo=2;Acrescer Total Custo=3"));
  // These parameters are only passed on or stored; PFIXOSEMAPONTAMENTO is written at the end of
  // each run.
  for (const char *alias : {"REPORTFOR", "PTIPO", "PQUEBRATOTDPTO", "PQUEBRA", "PDEMONSTRAR", "PQUEBRARLINHATITULO",
                            "PORDENAR", "PFIXOSEMAPONTAMENTO"})
    Oculto(QString::fromLatin1(alias));
}

TnKivRRTabelaCustos::~TnKivRRTabelaCustos() = default;

void TnKivRRTabelaCustos::Executar() {
  TnKivRRCusto::Executar();
  // The month must be read before RodarAnalise, which sends FInicio as pCompet.
  LerCompetencia();
  // No company selection reaches the analysis: the amounts never depend on
  // it.
  TnPtrDM<TnDMPowerParam> analise =
      RodarAnalise({{QStringLiteral("pQuebra"), QStringLiteral("1")},
                    {QStringLiteral("pQuebraTotDpto"), ParamOu(QStringLiteral("PQUEBRATOTDPTO"), QStringLiteral("1"))},
                    {QStringLiteral("pDemonstrar"), QStringLiteral("1")},
                    {QStringLiteral("pTipo"), Param(QStringLiteral("PTIPO"))},
                    {QStringLiteral("pDigitImport"), Param(QStringLiteral("PDIGITIMPORT"))},
                    {QStringLiteral("pComplexidade"), Param(P_COMPLEXIDADE)},
                    {QStringLiteral("pOrdenar"), Param(QStringLiteral("PORDENAR"))}});
  QMap<int, TnEmpresaCusto> empresas;
  // The fixed set fills Fixo and the variable set Variavel; a company may appear in both sets or
  // in only one.
  Somar(analise->Resultado(QStringLiteral("cdsCustoDptoConModFixoEmp")), true, empresas);
  Somar(analise->Resultado(QStringLiteral("cdsCustoDptoConModVariavelEmp")), false, empresas);
  const QHash<int, qint64> tempo =
      PorEmpresa(analise->Param(QStringLiteral("cdsTempoUso")), QStringLiteral("TEMPOUSO"));
  const QHash<int, qint64> paginas =
      PorEmpresa(analise->Param(QStringLiteral("cdsImpressaoRelat")), QStringLiteral("QTDEPAGINA"));

  // The complexity factor of each company (1 without configuration).
  const QString opcao = ParamOu(P_COMPLEXIDADE, QStringLiteral("1"));
  // "2" closes, "3" only weights; any other value, the default "1" included, prints plain amounts.
  const bool fechar = opcao == QLatin1String("2");
  const bool complexidade = fechar || opcao == QLatin1String("3");
  QHash<int, TnBCD> fatores;
  if (complexidade) {
    TnResultadoSQL r = AbrirSQL(SQL_COMPLEXIDADE);
    for (r->First(); !r->Eof(); r->Next())
      fatores.insert(Codigo(r->Fields(0)), Decimal(r->Fields(1)));
  }
  const TnBCD um = TnBCD::DeInteiro(1);
  // "Fechar": the plain and the weighted totals of the month.
  TnBCD fixoSimples(0, 2), fixoPonderado(0, 2), variavelSimples(0, 2), variavelPonderado(0, 2);
  // The totals cover every company of the month, selected or not, so closing never depends on the
  // selection.
  for (auto it = empresas.cbegin(); it != empresas.cend(); ++it) {
    const TnBCD k = fatores.value(it.key(), um);
    fixoSimples += it->Fixo;
    fixoPonderado += it->Fixo * k;
    variavelSimples += it->Variavel;
    variavelPonderado += it->Variavel * k;
  }
  const auto ajustar = [&](const TnBCD &valor, const TnBCD &k, bool fixo) {
    if (!complexidade)
      return valor;
    if (!fechar)
      return valor * k;
    // Example of closing: fixed 100 with factor 2 and 300 without one (factor 1) give simple 400
    // and weighted 500. They print 100*2*400/500 = 160 and 300*400/500 = 240, again 400.
    // Multiplying before the single division keeps ESCALA places until Valor rounds.
    return (valor * k * (fixo ? fixoSimples : variavelSimples))
        .Dividir(fixo ? fixoPonderado : variavelPonderado, ESCALA);
  };

  const QString titulo =
      QStringLiteral("Custos por Apontamentos - Período: ") + Inicio().toString(QStringLiteral("MM/yyyy"));
  // Each call prints one line of the given type with its named texts.
  const auto objetos = [this](int tipo, const QList<QPair<QString, QString>> &textos) { Imprimir({tipo, {}, textos}); };
  int impressas = 0;
  for (auto it = empresas.cbegin(); it != empresas.cend(); ++it) {
    const int codigo = it.key();
    // Skipped companies are not counted in impressas, but their amounts stay in the totals above.
    if (!Escolhida(codigo) || !CabeNaLinha(codigo))
      continue;
    ++impressas;
    const TnBCD k = fatores.value(codigo, um);
    objetos(8, {{QStringLiteral("fixovariavel"),
                 QStringLiteral("Empresa: ") + Codigo4(codigo) + QStringLiteral(" - ") + it->Nome}});
    objetos(17, {{QStringLiteral("título"), titulo},
                 {QStringLiteral("D91"), QStringLiteral("Tempo de Uso")},
                 {QStringLiteral("D92"), HorasSegundos(tempo.value(codigo))}});
    objetos(17, {{QStringLiteral("título"), titulo},
                 {QStringLiteral("D91"), QStringLiteral("Impressão Relatório - Quantidade Páginas")},
                 {QStringLiteral("D92"), QString::number(paginas.value(codigo))}});
    // Departments print in code order because Dptos is a QMap. Each department's fixed and
    // variable parts are adjusted separately, then added and rounded once.
    for (const TnDptoCusto &d : it->Dptos)
      objetos(22, {{QStringLiteral("Departamento"), d.Descr},
                   {QStringLiteral("CustoDpto"), Valor(ajustar(d.Fixo, k, true) + ajustar(d.Variavel, k, false))}});
    // The company's fixed total is adjusted from its own sum, not from the rounded department
    // lines.
    const TnBCD fixo = ajustar(it->Fixo, k, true);
    objetos(23, {{QStringLiteral("Departamento"), QStringLiteral("Total Custos Fixos da Empresa")},
                 {QStringLiteral("CustoDpto"), Valor(fixo)}});
    objetos(23, {{QStringLiteral("Departamento"), QStringLiteral("Total Custos Fixos/Variáveis")},
                 {QStringLiteral("CustoDpto"), Valor(fixo + ajustar(it->Variavel, k, false))}});
  }
  const TnBCD custoFixo = CustoFixoMes(analise.get());
  Resumo(impressas, custoFixo, analise.get());
  // Fixed costs are shared by the month's module appointments: without any,
  // none of the fixed cost reaches a company.
  const QString lancamentos = analise->Param(QStringLiteral("pTotalLancamento")).trimmed();
  // A blank or zero pTotalLancamento means the month has no module appointments.
  const bool semLancamentos = lancamentos.isEmpty() || nStrToFloat(lancamentos).IsZero();
  // The parameter is set on every run and emptied when there is nothing to report, so a previous
  // run's amount does not remain.
  const QString semApontamento = semLancamentos && !custoFixo.IsZero() ? Valor(custoFixo) : QString();
  npqPowerParam()->SetValues(QStringLiteral("PFIXOSEMAPONTAMENTO"), semApontamento);
  if (!semApontamento.isEmpty())
    Msg(ntMsgAviso, TextoSemApontamento(Inicio(), semApontamento));
}

// The month prints as MM/yyyy; the amount arrives already formatted by Valor.
QString TnKivRRTabelaCustos::TextoSemApontamento(const QDate &mes, const QString &custoFixo) {
  return QStringLiteral("Nenhum apontamento de módulos em %1: custo fixo de %2 não distribuído")
      .arg(mes.toString(QStringLiteral("MM/yyyy")), custoFixo);
}

namespace {
// Registers the report under the name the family calls it by.
TnRegistroUnidade RegistroKivRRTabelaCustos{nClasse<TnKivRRTabelaCustos>(QStringLiteral("nKivRRTabelaCustos"))};
} // namespace
