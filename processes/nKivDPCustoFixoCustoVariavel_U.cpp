/*
 * Computes a month's office costs and fills the result datasets a report reads: fixed costs
 * (CUSTOESCRITFIXO) and variable costs (CUSTOESCRITAPONT) are split over departments by each
 * cost's own department, its allocation rows or the departments' percentages, and, unless the
 * break parameter is "0", also over companies by their entry counts (CONTROLEMODULO). Executar
 * runs the steps in a fixed order, each filling members the later ones read: LerFontes (plan,
 * departments, allocations, companies), CustosFixos, ContarLancamentos, the cost per entry, the
 * classified view, the variable costs, then the time and pages sets of Entregar and the company
 * filter. Totals go back as text into hidden parameters (Numero), amounts into fields of 18,2
 * (Valor, which refuses what does not fit). Limpar empties every dataset, member and output
 * parameter at the start of each run.
 */
#include "nKivDPCustoFixoCustoVariavel_U.h"

#include "nDMRelatorio_U.h"
#include "nExcecoes_U.h"
#include "nFiltroParametro_U.h"
#include "nFuncoes_U.h"
#include "nHandle_U.h"
#include "nParams_U.h"
#include "nQuery_U.h"
#include "nRateio_U.h"
#include "npqPowerParam_U.h"
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <tuple>
#include <vector>
#include <QStringList>

namespace {

// Used both as the parameter screen's caption and as the caption of each menu entry.
const QString GCaption = QStringLiteral("Custos Fixos Custos Variáveis");
// Parameter aliases; the ones from pReport on are hidden and written by the run with SetValues,
// except pReport, which carries the report's handle in.
const QString P_COMPET = QStringLiteral("pCompet");
const QString P_EMPRESA = QStringLiteral("pCodigoEmpresa");
const QString P_QUEBRA = QStringLiteral("pQuebra");
const QString P_QUEBRA_TOT_DPTO = QStringLiteral("pQuebraTotDpto");
const QString P_DEMONSTRAR = QStringLiteral("pDemonstrar");
const QString P_DIGIT_IMPORT = QStringLiteral("pDigitImport");
const QString P_COMPLEXIDADE = QStringLiteral("pComplexidade");
const QString P_ORDENAR = QStringLiteral("pOrdenar");
const QString P_REPORT = QStringLiteral("pReport");
const QString P_TOTAL_LANCAMENTO = QStringLiteral("pTotalLancamento");
const QString P_TOTAL_FIXO = QStringLiteral("pTotalCustoFixo");
const QString P_TOTAL_VARIAVEL = QStringLiteral("pTotalCustoVariavel");
const QString P_TOTAL_COMPLEX_FIXO = QStringLiteral("pTotalValorComplexidadeFixo");
const QString P_TOTAL_COMPLEX_VARIAVEL = QStringLiteral("pTotalValorComplexidadeVariavel");
// Both a result name and a parameter alias: the parameter receives the handle registered for the
// dataset of that name.
const QString R_TEMPO = QStringLiteral("cdsTempoUso");
const QString R_IMPRESSAO = QStringLiteral("cdsImpressaoRelat");

// Fixed costs of the month summed per cost and department; :pCompet is always the month's first
// day (Executar sets it). A Null department reads as 0 through Codigo, which sends the row to the
// allocation rules of Ratear.
const QString SQL_FIXO = QStringLiteral(
    " select CF.CODIGOCUSTOESCRIT ,CF.CODIGODPTOESCRIT ,Sum(CF.VALORCUSTO) VALORCUSTO from CUSTOESCRITFIXO CF join "
    "CUSTOESCRIT CU on CF.CODIGOCUSTOESCRIT = CU.CODIGOCUSTOESCRIT where COMPETCUSTO = :pCompet group by "
    "CF.CODIGOCUSTOESCRIT ,CF.CODIGODPTOESCRIT order by CF.CODIGOCUSTOESCRIT ,CF.CODIGODPTOESCRIT ");
// The order by code matters: Ratear gives the remainder to the last department above 0 %.
const QString SQL_DEPARTAMENTOS = QStringLiteral(
    " select CODIGODPTOESCRIT ,DESCRDPTOESCRIT ,PERCENTUALRATEIO from DEPARTAMENTOESCRIT order by CODIGODPTOESCRIT ");
// Allocation rows of each cost in department order; the last row of a cost takes the remainder of
// the split.
const QString SQL_RATEIOS = QStringLiteral(
    " select C.CODIGOCUSTOESCRIT ,CE.DESCRCUSTOESCRIT ,C.CODIGODPTOESCRIT ,C.PERCENTUALRATEIO from CUSTOESCRITDEPART C "
    "join CUSTOESCRIT CE on (C.CODIGOCUSTOESCRIT = CE.CODIGOCUSTOESCRIT) order by C.CODIGOCUSTOESCRIT "
    ",C.CODIGODPTOESCRIT");
// The code order read here becomes FOrdemPlano, the order in which AcrescentarTitulos adds title
// rows.
const QString SQL_PLANO = QStringLiteral(
    " select CODIGOCUSTOESCRIT ,DESCRCUSTOESCRIT ,TIPOCUSTOESCRIT ,CLASSIFCUSTOESCRIT ,CODIGODPTOESCRIT ,VALORCUSTO "
    "from CUSTOESCRIT order by CODIGOCUSTOESCRIT ");
const QString SQL_EMPRESAS =
    QStringLiteral(" select CODIGOEMPRESA ,NOMEEMPRESA from EMPRESA order by CODIGOEMPRESA ");
// Variable costs from the entries dated within the month (first to last day, both included), per
// cost and department.
const QString SQL_VARIAVEL_DPTO = QStringLiteral(
    " select C.CODIGOCUSTOESCRIT ,C.CODIGODPTOESCRIT ,SUM(TOTALCUSTO) TOTALCUSTO from CUSTOESCRITAPONT C where "
    "C.DATACUSTO  between :pDataIni and :pDataFim group by C.CODIGOCUSTOESCRIT ,C.CODIGODPTOESCRIT ");
// As the department query, per company; the inner join leaves out entries whose company has no
// EMPRESA row.
const QString SQL_VARIAVEL_EMPRESA = QStringLiteral(
    " select C.CODIGOEMPRESA ,E.NOMEEMPRESA ,C.CODIGOCUSTOESCRIT ,C.CODIGODPTOESCRIT ,SUM(TOTALCUSTO) TOTALCUSTO from "
    "CUSTOESCRITAPONT C join EMPRESA E on (C.CODIGOEMPRESA = E.CODIGOEMPRESA) where C.DATACUSTO  between :pDataIni "
    "and :pDataFim group by C.CODIGOEMPRESA ,C.CODIGOCUSTOESCRIT ,E.NOMEEMPRESA ,C.CODIGODPTOESCRIT ");
// Complexity factor of each company, read by LerComplexidade.
const QString SQL_COMPLEXIDADE =
    QStringLiteral(" select CODIGOEMPRESA ,COMPLEXIDADE from CFGEMPRESAKIV order by CODIGOEMPRESA");
// Starts at "from": ContarLancamentos puts the select list and the quantity expression
// (ExpressaoQuantidade) in front. Grouped, so the quantities there are SUMs.
const QString SQL_LANCAMENTOS_DPTO = QStringLiteral(
    "from CONTROLEMODULO CM join DEPARTAMENTOESCRIT DM on (CM.CODIGOMODULO = DM.CODIGOMODULO) where "
    "CM.COMPETCONTROLE = :pCompet group by DM.CODIGODPTOESCRIT order by DM.CODIGODPTOESCRIT ");
// Not grouped: one row per module control row, in department then company order, so the quantities
// are the row's own columns.
const QString SQL_LANCAMENTOS_EMPRESA = QStringLiteral(
    "from CONTROLEMODULO CM join DEPARTAMENTOESCRIT DM on (CM.CODIGOMODULO = DM.CODIGOMODULO) where "
    "CM.COMPETCONTROLE = :pCompet order by DM.CODIGODPTOESCRIT, CM.CODIGOEMPRESA ");
// Time used per company and activity with the activity's department; the left joins keep rows
// whose activity or company has no row. Ordered by company code, then department code.
const QString SQL_TEMPO_DETALHE = QStringLiteral(
    " select T.CODIGOEMPRESA ,E.NOMEEMPRESA ,T.CODIGOATIVIDADE ,A.DESCRATIVIDADE ,A.CODIGODPTOESCRIT "
    ",D.DESCRDPTOESCRIT ,sum(T.TEMPOUSO)TEMPOUSO from TEMPOUSO T  left join ATIVIDADE A on T.CODIGOATIVIDADE = "
    "A.CODIGOATIVIDADE  left join EMPRESA E on T.CODIGOEMPRESA = E.CODIGOEMPRESA  left join DEPARTAMENTOESCRIT D on "
    "A.CODIGODPTOESCRIT = D.CODIGODPTOESCRIT where T.DATAUSO between :pDataIni and :pDataFim group by "
    "T.CODIGOEMPRESA ,E.NOMEEMPRESA ,T.CODIGOATIVIDADE ,A.DESCRATIVIDADE ,A.CODIGODPTOESCRIT ,D.DESCRDPTOESCRIT "
    "order by 1,5 ");
// Printed pages per company and department of the printing activity, within the month.
const QString SQL_PAGINAS_DETALHE = QStringLiteral(
    " select I.CODIGOEMPRESA ,E.NOMEEMPRESA ,A.CODIGODPTOESCRIT ,D.DESCRDPTOESCRIT ,sum(I.QTDEPAGINA)QTDEPAGINA from "
    "IMPRESSAORELAT I  left join ATIVIDADE A on I.CODIGOATIVIDADE = A.CODIGOATIVIDADE  left join EMPRESA E on "
    "I.CODIGOEMPRESA = E.CODIGOEMPRESA  left join DEPARTAMENTOESCRIT D on A.CODIGODPTOESCRIT = D.CODIGODPTOESCRIT "
    "where I.DATAIMPRESSAO between :pDataIni and :pDataFim group by I.CODIGOEMPRESA ,E.NOMEEMPRESA "
    ",A.CODIGODPTOESCRIT ,D.DESCRDPTOESCRIT order by 1,5 ");
// Time used per company for the whole month, for the total break.
const QString SQL_TEMPO_TOTAL = QStringLiteral(
    " select T.CODIGOEMPRESA ,E.NOMEEMPRESA ,sum(T.TEMPOUSO)TEMPOUSO from TEMPOUSO T  left join EMPRESA E on "
    "T.CODIGOEMPRESA = E.CODIGOEMPRESA where T.DATAUSO between :pDataIni and :pDataFim group by T.CODIGOEMPRESA "
    ",E.NOMEEMPRESA order by 1 ");
// Printed pages per company for the whole month, for the total break.
const QString SQL_PAGINAS_TOTAL = QStringLiteral(
    " select I.CODIGOEMPRESA ,E.NOMEEMPRESA ,sum(I.QTDEPAGINA)QTDEPAGINA from IMPRESSAORELAT I left join EMPRESA E on "
    "I.CODIGOEMPRESA = E.CODIGOEMPRESA where I.DATAIMPRESSAO between :pDataIni and :pDataFim  group by "
    "I.CODIGOEMPRESA ,E.NOMEEMPRESA  order by 1 ");

// Field kinds of the result datasets: S small integer, T text of 50, D
// decimal (18, 2), C decimal (5, 2).
struct TnCampoResultado {
  const char *Nome;
  char Tipo;
};
using TnCampos = std::initializer_list<TnCampoResultado>;

// Layout of the rows GravarCustos appends: cost, its description, department, its description,
// amount.
const TnCampos KCustoDpto{{"CodigoCustoEscrit", 'S'}, {"DescrCustoEscrit", 'T'}, {"CodigoDptoEscrit", 'S'},
                          {"DescrDptoEscrit", 'T'},   {"ValorCusto", 'D'}};
// Same as KCustoDpto with the amount named TotalCusto (the variable cost by cost and department).
const TnCampos KCustoDptoTotal{{"CodigoCustoEscrit", 'S'}, {"DescrCustoEscrit", 'T'}, {"CodigoDptoEscrit", 'S'},
                               {"DescrDptoEscrit", 'T'},   {"TotalCusto", 'D'}};
const TnCampos KDpto{{"CodigoDptoEscrit", 'S'}, {"DescrDptoEscrit", 'T'}, {"ValorCusto", 'D'}};
const TnCampos KCusto{{"CodigoCustoEscrit", 'S'}, {"DescrCustoEscrit", 'T'}, {"ValorCusto", 'D'}};
// Layout of the classified rows: code, description, type (1 title, 2 analytic as Totalizar treats
// them), classification, department, amount.
const TnCampos KClassif{{"CodigoCustoEscrit", 'S'},  {"DescrCustoEscrit", 'T'}, {"TipoCustoEscrit", 'S'},
                        {"ClassifCustoEscrit", 'T'}, {"CodigoDptoEscrit", 'S'}, {"ValorCusto", 'D'}};
// Layout Totalizar writes: the classified row plus the department's description.
const TnCampos KClassifTotal{{"CodigoCustoEscrit", 'S'},  {"DescrCustoEscrit", 'T'}, {"TipoCustoEscrit", 'S'},
                             {"ClassifCustoEscrit", 'T'}, {"CodigoDptoEscrit", 'S'}, {"DescrDptoEscrit", 'T'},
                             {"ValorCusto", 'D'}};
// Layout CustoPorLancamento writes: department's cost, its entries and the cost per entry.
const TnCampos KConMod{{"CodigoDptoEscrit", 'S'},
                       {"DescrDptoEscrit", 'T'},
                       {"ValorCustoDpto", 'D'},
                       {"ValorControleModulo", 'D'},
                       {"ValorLancamento", 'D'}};
// Per company and department: cost share, entries and a cost per entry that stays Null.
const TnCampos KConModEmp{{"CodigoEmpresa", 'S'},       {"NomeEmpresa", 'T'},         {"CodigoDptoEscrit", 'S'},
                          {"DescrDptoEscrit", 'T'},     {"ValorCustoDpto", 'D'},      {"ValorControleModulo", 'D'},
                          {"ValorLancamento", 'D'}};

// Defines the fields of a result dataset in the given order and creates it empty; AppendRow calls
// elsewhere give values in that same order.
void Definir(TnClientDataSet &ds, const TnCampos &campos) {
  ds.SetLogChanges(false);
  for (const TnCampoResultado &c : campos) {
    const QString nome = QString::fromLatin1(c.Nome);
    switch (c.Tipo) {
    case 'S':
      ds.AddFieldDef(nome, TnTipoCampo::SmallInt);
      break;
    case 'T':
      ds.AddFieldDef(nome, TnTipoCampo::String, 50);
      break;
    case 'C':
      ds.AddFieldDef(nome, TnTipoCampo::FMTBCD, 5, 2);
      break;
    // 'D' and any letter not listed become decimal (18, 2).
    default:
      ds.AddFieldDef(nome, TnTipoCampo::FMTBCD, 18, 2);
    }
  }
  ds.CreateDataSet();
}

// An amount as a result field keeps it: two decimals, half away from zero.
// The fields hold 16 integer digits: a larger amount is refused, named,
// never cut.
QVariant Valor(const TnBCD &v) {
  // Unidades counts cents after rounding, so 10^18 cents is the first amount with 17 integer
  // digits. Example: 12 345.675 becomes 12 345.68, 1 234 568 cents, kept.
  const TnBCD centavos = v.Arredondado(2);
  if (centavos.Unidades() >= 1000000000000000000LL || centavos.Unidades() <= -1000000000000000000LL)
    throw EnErro(QStringLiteral("O valor %1 não cabe nos 16 dígitos inteiros de um valor do resultado.")
                     .arg(FormatFloat(QStringLiteral("#,##0.00"), centavos)));
  return QVariant::fromValue(centavos);
}

// Reads any numeric column as an amount of two decimals; used for percentages and factors as well.
TnBCD Dinheiro(const TnField *f) { return TnBCD::DeVariant(f->Value(), 2); }
// A code column: 0 for Null (no department, no company).
int Codigo(const TnField *f) { return f->IsNull() ? 0 : static_cast<int>(f->AsInteger()); }

// share(V, p): V × p / 100, half away from zero to cents.
TnBCD Parte(const TnBCD &valor, const TnBCD &percentual) {
  // Example: 1 000.00 at 33.33 % gives 333.30.
  return nMultiplicarDividir(valor, percentual, TnBCD::DeInteiro(100), 2);
}

// A result number as text in the user's format, exact (as FloatToStr writes
// it, without going through a double nor an exponent).
// Millionths counted in 128 bits as cents, half away from zero; beyond
// what a result field holds, refused and named.
TnBCD Centavos(__int128 milionesimos) {
  // Input is value × percentage in millionths of a unit (cents × hundredths of a percent) or cents
  // × 10 000. Example: 12 345 675 000 millionths: /10 000 gives 1 234 567, the rest 5 000 rounds
  // the size up to 1 234 568, that is 12 345.68; the sign is put back after, so halves go away
  // from zero.
  const bool negativo = milionesimos < 0;
  const unsigned __int128 a =
      negativo ? (unsigned __int128)0 - (unsigned __int128)milionesimos : (unsigned __int128)milionesimos;
  unsigned __int128 c = a / 10000 + (a % 10000 >= 5000 ? 1 : 0);
  // Same limit as Valor: 10^18 cents is more than 16 integer digits.
  if (c >= (unsigned __int128)1000000000000000000ULL) {
    // Named as the user writes amounts: "#,##0.00".
    QString inteiro;
    // Builds the integer digits right to left, a dot before every group of three: 1234567 becomes
    // "1.234.567" (the dot goes in when the text holds 3 or 7 characters).
    for (unsigned __int128 x = c / 100; x != 0; x /= 10) {
      if (inteiro.size() % 4 == 3)
        inteiro.prepend(u'.');
      inteiro.prepend(QChar(u'0' + int(x % 10)));
    }
    throw EnErro(QStringLiteral("O valor %1%2,%3 não cabe nos 16 dígitos inteiros de um valor do resultado.")
                     .arg(negativo ? QStringLiteral("-") : QString(), inteiro)
                     .arg(int(c % 100), 2, 10, QLatin1Char('0')));
  }
  // Fits a qint64, being below 10^18.
  const qint64 u = static_cast<qint64>(c);
  return TnBCD(negativo ? -u : u, 2);
}

// Trailing zeros go only when there is a decimal point, so "100" stays "100" while "1234.50"
// becomes "1234,5"; "-0.00" ends as "0" after the point and the sign are handled.
QString Numero(const TnBCD &v) {
  QString t = v.ToString();
  if (t.contains(QLatin1Char('.'))) {
    while (t.endsWith(QLatin1Char('0')))
      t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
      t.chop(1);
  }
  if (t == QLatin1String("-0"))
    t = QStringLiteral("0");
  return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Output parameter with the sum of fixed costs no department took (set by CustosFixos, emptied by
// Limpar).
const QString R_FIXO_NAO_DISTRIBUIDO = QStringLiteral("pCustoFixoNaoDistribuido");

} // namespace

// Declares the parameters in screen position order and each result dataset with its layout,
// registered under its name.
TnKivDPCustoFixoCustoVariavel::TnKivDPCustoFixoCustoVariavel(QObject *owner) : TnDMPowerParam(owner) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(GCaption);
  p->Add(P_COMPET)
      .SetCaption(QStringLiteral("Competência"))
      .SetPosicao(0)
      .SetDicionario(QStringLiteral("DICDATAMESANO"))
      .SetRequerido(true);
  // Multiple selection: ValidarDado turns it into FEmpresas, which only filters the two company
  // datasets shown.
  p->Add(P_EMPRESA)
      .SetCaption(QStringLiteral("Empresa"))
      .SetPosicao(0)
      .SetDicionario(QStringLiteral("CODIGOEMPRESA"))
      .SetMultiplaSelecao(true)
      .SetHint(nDicaSelecaoMultipla());
  // "0" runs the department mode; any other value the company mode (FPorEmpresa). "1" and "2" also
  // choose the total or the detailed time and pages sets in Entregar.
  p->Add(P_QUEBRA)
      .SetCaption(QStringLiteral("Demonstrar Custo p/ Cliente"))
      .SetPosicao(1)
      .SetTipoControle(ntcComboBox)
      .SetListaValores(QStringLiteral("Não=0;Total=1;Departamento=2"))
      .SetRequerido(true);
  // Read by Totalizar: "2" writes one walk of the classified rows per department, otherwise one
  // walk for the whole office.
  p->Add(P_QUEBRA_TOT_DPTO)
      .SetCaption(QStringLiteral("Total/Departamento"))
      .SetPosicao(2)
      .SetTipoControle(ntcComboBox)
      .SetListaValores(QStringLiteral("Total=1;Departamento=2"))
      .SetRequerido(true);
  // Only "1" lets Entregar open the time and pages sets.
  p->Add(P_DEMONSTRAR)
      .SetCaption(QStringLiteral("Demonstrar Impressões/Tempo"))
      .SetPosicao(3)
      .SetDicionario(QStringLiteral("DICSIMNAO"));
  p->Add(QStringLiteral("pTipo"))
      .SetCaption(QStringLiteral("Tipo Relatório"))
      .SetPosicao(4)
      .SetTipoControle(ntcComboBox)
      .SetListaValores(QStringLiteral("Analítico=1;Sintético=2"));
  // Ticked kinds choose the quantity columns added up as entries; nothing ticked counts all three.
  p->Add(P_DIGIT_IMPORT)
      .SetCaption(QStringLiteral("Listar"))
      .SetPosicao(5)
      .SetTipoControle(ntcCheckListBox)
      .SetListaValores(QStringLiteral("Automático=1;Digitados=2;Importados=3"))
      .SetHint(QStringLiteral("Seleciona se deseja calcular os lançamentos Digitados/Importados/Todos"));
  // Both "2" and "3" turn the per-company complexity weighting on in this code; "1" or anything
  // else leaves it off.
  p->Add(P_COMPLEXIDADE)
      .SetCaption(QStringLiteral("Complexidade"))
      .SetPosicao(6)
      .SetTipoControle(ntcComboBox)
      .SetListaValores(QStringLiteral("Não=1;Fechar Total Custo=2;Acrescer Total Custo=3"))
      .SetHint(QStringLiteral("Informe a forma de totalização da complexidade"));
  // Only "3" fills the classified datasets (ClassificadoFixo, ClassificadoVariavel).
  p->Add(P_ORDENAR)
      .SetCaption(QStringLiteral("Ordenar"))
      .SetPosicao(7)
      .SetTipoControle(ntcComboBox)
      .SetListaValores(QStringLiteral("Custo=1;Descrição=2;Classificação=3"));
  // Hidden parameters take positions 8 onward, after the visible ones.
  int posicao = 8;
  for (const QString &oculto : {P_REPORT, P_TOTAL_LANCAMENTO, P_TOTAL_FIXO, P_TOTAL_VARIAVEL, P_TOTAL_COMPLEX_FIXO,
                                P_TOTAL_COMPLEX_VARIAVEL})
    p->Add(oculto).SetPosicao(posicao++).SetTipo(ntpOculto);

  // Datasets paired with their layout; the ones with nullptr are registered here and get fields
  // from the inline layouts right after the loop.
  const std::initializer_list<std::pair<TnClientDataSet *, const TnCampos *>> resultados{
      {&cdsCustoFixo, &KCustoDpto},
      {&cdsDptoFixo, &KDpto},
      {&cdsCustoVariavel, &KCustoDptoTotal},
      {&cdsDptoVariavel, &KDpto},
      {&cdsCustoVariavelEmp, nullptr},
      {&cdsCustoEscritFixo, &KCusto},
      {&cdsCustoEscritVariavel, &KCusto},
      {&cdsCustoFixoClassif, &KClassif},
      {&cdsCustoDptoTotalFixo, &KClassifTotal},
      {&cdsCustoVariavelClassif, &KClassif},
      {&cdsCustoDptoTotalVariavel, &KClassifTotal},
      {&cdsModulo, nullptr},
      {&cdsCustoDptoConModFixo, &KConMod},
      {&cdsCustoDptoConModVariavel, &KConMod},
      {&cdsCustoDptoConModVariavelEmp, &KConModEmp},
      {&cdsCustoDptoConModFixoEmp, &KConModEmp},
      {&cdsModuloEmp, nullptr},
      {&cdsEmpresaDptoFixo, nullptr},
      {&cdsEmpresaDptoVariavel, nullptr}};
  // Result names in the order of resultados: the running index i pairs each name with its dataset.
  const QStringList nomes{
      QStringLiteral("cdsCustoFixo"),          QStringLiteral("cdsDptoFixo"),
      QStringLiteral("cdsCustoVariavel"),      QStringLiteral("cdsDptoVariavel"),
      QStringLiteral("cdsCustoVariavelEmp"),   QStringLiteral("cdsCustoEscritFixo"),
      QStringLiteral("cdsCustoEscritVariavel"), QStringLiteral("cdsCustoFixoClassif"),
      QStringLiteral("cdsCustoDptoTotalFixo"), QStringLiteral("cdsCustoVariavelClassif"),
      QStringLiteral("cdsCustoDptoTotalVariavel"), QStringLiteral("cdsModulo"),
      QStringLiteral("cdsCustoDptoConModFixo"), QStringLiteral("cdsCustoDptoConModVariavel"),
      QStringLiteral("cdsCustoDptoConModVariavelEmp"), QStringLiteral("cdsCustoDptoConModFixoEmp"),
      QStringLiteral("cdsModuloEmp"),          QStringLiteral("cdsEmpresaDptoFixo"),
      QStringLiteral("cdsEmpresaDptoVariavel")};
  int i = 0;
  for (const auto &[ds, campos] : resultados) {
    if (campos)
      Definir(*ds, *campos);
    AdicionarResultado(nomes.at(i++), ds);
  }
  Definir(cdsCustoVariavelEmp, {{"CodigoEmpresa", 'S'},
                                {"NomeEmpresa", 'T'},
                                {"CodigoCustoEscrit", 'S'},
                                {"DescrCustoEscrit", 'T'},
                                {"CodigoDptoEscrit", 'S'},
                                {"DescrDptoEscrit", 'T'},
                                {"TotalCusto", 'D'}});
  Definir(cdsModulo, {{"CodigoDptoEscrit", 'S'}, {"Qtdade", 'D'}});
  Definir(cdsModuloEmp, {{"CodigoEmpresa", 'S'}, {"Qtdade", 'D'}});
  // Companies' fixed-cost rows that AplicarComplexidade fills with the weighted cost and the
  // factor; kept in company order.
  Definir(cdsEmpresaDptoFixo,
          {{"CodigoEmpresa", 'S'}, {"CustoFixoDpto", 'D'}, {"CustoFixoDptoComplexidade", 'D'}, {"Complexidade", 'C'}});
  cdsEmpresaDptoFixo.SetIndexFieldNames(QStringLiteral("CodigoEmpresa"));
  Definir(cdsEmpresaDptoVariavel, {{"CodigoEmpresa", 'S'},
                                   {"CustoVariavelDpto", 'D'},
                                   {"CustoVariavelDptoComplexidade", 'D'},
                                   {"Complexidade", 'C'}});
  cdsEmpresaDptoVariavel.SetIndexFieldNames(QStringLiteral("CodigoEmpresa"));
  // The filters keep only the selected companies; they act once FiltrarEmpresas turns filtering on
  // and Limpar turns it off.
  for (TnClientDataSet *ds : {&cdsCustoDptoConModFixoEmp, &cdsCustoDptoConModVariavelEmp})
    ds->OnFilterRecord = [this](TnDataSet *d) {
      return FEmpresas.Contem(Codigo(d->FieldByName(QStringLiteral("CodigoEmpresa"))));
    };
}

// Releases the handles and the time and pages sets still held from the last run.
TnKivDPCustoFixoCustoVariavel::~TnKivDPCustoFixoCustoVariavel() { LiberarEntrega(); }

// Two entries, same caption, category and index: one for npmnQev, one for npmnKiv with npmnQev in
// SenaoCom; neither controls rights, and only the first ignores open/close.
QList<TnMenuEntrada> TnKivDPCustoFixoCustoVariavel::EntradasMenu() {
  return {{.Modulo = npmnQev,
           .Caption = GCaption,
           .Categoria = QStringLiteral("Processos"),
           .Indice = 10,
           .Separador = true,
           .CriarMenu = false,
           .IgnorarAbreFecha = true,
           .ControlaDireito = false},
          {.Modulo = npmnKiv,
           .SenaoCom = {npmnQev},
           .Caption = GCaption,
           .Categoria = QStringLiteral("Processos"),
           .Indice = 10,
           .Separador = true,
           .CriarMenu = false,
           .ControlaDireito = false}};
}

// Levels of a classification as dots plus one: "1.2.03" gives 3, "" gives 1.
int TnKivDPCustoFixoCustoVariavel::CountLevels(const QString &classificacao) {
  return 1 + static_cast<int>(classificacao.count(QLatin1Char('.')));
}

// The base class goes first; then the handles and the sets Entregar opened are released.
void TnKivDPCustoFixoCustoVariavel::DataModuleDestroy() {
  TnDMPowerParam::DataModuleDestroy();
  LiberarEntrega();
}

// The selection is taken once the parameters are valid; an empty one leaves FiltrarEmpresas doing
// nothing.
void TnKivDPCustoFixoCustoVariavel::ValidarDado() {
  TnDMPowerParam::ValidarDado();
  FEmpresas = nInclusaoDoParametro(npqPowerParam()->Param(P_EMPRESA));
}

// Starts a progress phase of `total` items; Avancar reports each step only while a report handle
// is set.
void TnKivDPCustoFixoCustoVariavel::IniciarFase(int total) {
  AItemAtual = 0;
  ATotalItem = total;
}

void TnKivDPCustoFixoCustoVariavel::Avancar() {
  ++AItemAtual;
  if (AReport)
    AReport->CSLShowProgress(AItemAtual, ATotalItem);
}

// Handles go before the datasets they point to are freed, and the results are removed so no name
// is left on a freed set.
void TnKivDPCustoFixoCustoVariavel::LiberarEntrega() {
  for (const QString &h : {FHandleTempo, FHandleImpressao})
    if (!h.isEmpty())
      nLiberarHandle(h);
  FHandleTempo.clear();
  FHandleImpressao.clear();
  RemoverResultado(R_TEMPO);
  RemoverResultado(R_IMPRESSAO);
  FTempoUso.reset();
  FImpressaoRelat.reset();
}

// Each run starts from nothing: filters off (FiltrarEmpresas may have set them), every result
// emptied, output parameters blanked so an earlier run's totals or handles do not remain, and
// every member collection cleared.
void TnKivDPCustoFixoCustoVariavel::Limpar() {
  LiberarEntrega();
  for (const auto &r : Resultados()) {
    auto *ds = dynamic_cast<TnClientDataSet *>(r.second);
    if (!ds)
      continue;
    ds->SetFiltered(false);
    ds->EmptyDataSet();
  }
  TnpqPowerParam *p = npqPowerParam();
  for (const QString &alias : {P_TOTAL_LANCAMENTO, P_TOTAL_FIXO, P_TOTAL_VARIAVEL, P_TOTAL_COMPLEX_FIXO,
                               P_TOTAL_COMPLEX_VARIAVEL, R_TEMPO, R_IMPRESSAO, R_FIXO_NAO_DISTRIBUIDO})
    p->SetValues(alias, QString());
  FPlano.clear();
  FOrdemPlano.clear();
  FDepartamentos.clear();
  FDescrDpto.clear();
  FRateios.clear();
  FNomeEmpresa.clear();
  FLancamentos.clear();
  FLancamentosEmpresa.clear();
  FTotalLancamento = TnBCD(0, 2);
  FModuloEmpresa.clear();
  FFatorComplexidade.clear();
  FFixosFonte.clear();
  FSomaFixo.clear();
}

void TnKivDPCustoFixoCustoVariavel::LerFontes() {
  // Departments, allocations, plan and companies are kept by key; the
  // result sets go as soon as they are read.
  {
    TnResultadoSQL r = AbrirSQL(SQL_DEPARTAMENTOS);
    for (r->First(); !r->Eof(); r->Next()) {
      // Departments keep the query's code order, which Ratear and ClassificadoFixo walk.
      const TnDepartamento d{Codigo(r->Fields(0)), r->Fields(1)->AsString(), Dinheiro(r->Fields(2))};
      FDepartamentos.append(d);
      FDescrDpto.insert(d.Codigo, d.Descr);
    }
  }
  {
    TnResultadoSQL r = AbrirSQL(SQL_RATEIOS);
    for (r->First(); !r->Eof(); r->Next())
      FRateios[Codigo(r->Fields(0))].append({Codigo(r->Fields(2)), Dinheiro(r->Fields(3))});
  }
  {
    TnResultadoSQL r = AbrirSQL(SQL_PLANO);
    for (r->First(); !r->Eof(); r->Next()) {
      const int codigo = Codigo(r->Fields(0));
      // Description, type and classification per cost; FOrdemPlano keeps the code order since
      // FPlano is looked up by key.
      FPlano.insert(codigo, {r->Fields(1)->AsString(), Codigo(r->Fields(2)), r->Fields(3)->AsString()});
      FOrdemPlano.append(codigo);
    }
  }
  // The companies' names only the company mode shows.
  if (FPorEmpresa) {
    TnResultadoSQL r = AbrirSQL(SQL_EMPRESAS);
    for (r->First(); !r->Eof(); r->Next())
      FNomeEmpresa.insert(Codigo(r->Fields(0)), r->Fields(1)->AsString());
  }
}

// Adds a cost's value into soma under (department, cost). Three rules, in order: its own
// department takes it whole; else its allocation rows; else the departments' percentages. Returns
// false only when none applies, and then soma is left unchanged.
bool TnKivDPCustoFixoCustoVariavel::Ratear(int custo, int dpto, const TnBCD &valor, TnSomaDptoCusto &soma) const {
  const auto somar = [&](int d, const TnBCD &v) {
    // The same (department, cost) met again accumulates.
    TnBCD &s = soma[{d, custo}];
    s = s + v;
  };
  if (dpto != 0) {
    somar(dpto, valor);
    return true;
  }
  const auto rateios = FRateios.constFind(custo);
  if (rateios != FRateios.constEnd() && !rateios->isEmpty()) {
    // Every row takes part; the last one closes the split.
    TnBCD acumulado(0, 2);
    for (int i = 0; i < rateios->size(); ++i) {
      const TnRateio &r = rateios->at(i);
      // Every row but the last takes value × percentage; the last takes what remains, whatever its
      // own percentage. Example: 1 000.00 at 50/30/10 gives 500.00, 300.00 and 200.00.
      const TnBCD parte = i + 1 == rateios->size() ? valor - acumulado : Parte(valor, r.Percentual);
      somar(r.Departamento, parte);
      acumulado += parte;
    }
    return true;
  }
  // By the departments' percentages: the last department above 0 % closes
  // the split, so the shares always add up to the cost.
  int ultimo = -1;
  for (int i = 0; i < FDepartamentos.size(); ++i)
    if (FDepartamentos.at(i).Percentual > TnBCD(0, 0))
      ultimo = i;
  TnBCD acumulado(0, 2);
  for (int i = 0; i <= ultimo; ++i) {
    const TnDepartamento &d = FDepartamentos.at(i);
    if (!(d.Percentual > TnBCD(0, 0)))
      continue;
    const TnBCD parte = i == ultimo ? valor - acumulado : Parte(valor, d.Percentual);
    somar(d.Codigo, parte);
    acumulado += parte;
  }
  // No department above 0 %: the cost is not split at all.
  return ultimo >= 0;
}

// A warning naming the cost, its description and the amount left out.
void TnKivDPCustoFixoCustoVariavel::NaoDistribuido(int custo, const TnBCD &valor) {
  Msg(ntMsgAviso, QStringLiteral("Custo %1 - %2 (%3) sem rateio para departamentos: não distribuído")
                      .arg(custo)
                      .arg(DescrCusto(custo), FormatFloat(QStringLiteral("#,##0.00"), valor)));
}

// One row per (department, cost) in soma's iteration order, then the sums per cost and per
// department in code order (QMap); returns the grand total of soma.
TnBCD TnKivDPCustoFixoCustoVariavel::GravarCustos(const TnSomaDptoCusto &soma, TnClientDataSet &porCustoDpto,
                                                  TnClientDataSet &porCusto, TnClientDataSet &porDpto) {
  QMap<int, TnBCD> custos, dptos;
  TnBCD total(0, 2);
  for (auto it = soma.cbegin(); it != soma.cend(); ++it) {
    const auto [dpto, custo] = it.key();
    porCustoDpto.AppendRow({custo, DescrCusto(custo), dpto, DescrDpto(dpto), Valor(it.value())});
    custos[custo] += it.value();
    dptos[dpto] += it.value();
    total += it.value();
  }
  // Rows read in department, then cost order.
  porCustoDpto.SetIndexFieldNames(QStringLiteral("CodigoDptoEscrit;CodigoCustoEscrit"));
  // A group is written when the next one starts; the last one only when its
  // sum is not 0.
  for (auto it = custos.cbegin(); it != custos.cend(); ++it)
    if (std::next(it) != custos.cend() || !it.value().IsZero())
      porCusto.AppendRow({it.key(), DescrCusto(it.key()), Valor(it.value())});
  for (auto it = dptos.cbegin(); it != dptos.cend(); ++it)
    if (std::next(it) != dptos.cend() || !it.value().IsZero())
      porDpto.AppendRow({it.key(), DescrDpto(it.key()), Valor(it.value())});
  return total;
}

// Fills the fixed-cost datasets; FFixosFonte (each row's cost and department, in query order) and
// FSomaFixo are kept for ClassificadoFixo.
void TnKivDPCustoFixoCustoVariavel::CustosFixos() {
  TnParams params;
  params.Add(QStringLiteral("pCompet")).SetAsDate(FCompet);
  TnResultadoSQL r = AbrirSQL(SQL_FIXO, params);
  TnSomaDptoCusto soma;
  // Costs that no department takes: named, and their sum handed over
  // beside the total, so that the total and the month's costs reconcile.
  TnBCD naoDistribuido(0, 2);
  IniciarFase(r->RecordCount());
  for (r->First(); !r->Eof(); r->Next()) {
    const int custo = Codigo(r->Fields(0));
    const TnBCD valor = Dinheiro(r->Fields(2));
    FFixosFonte.append({custo, Codigo(r->Fields(1))});
    if (!Ratear(custo, Codigo(r->Fields(1)), valor, soma)) {
      NaoDistribuido(custo, valor);
      naoDistribuido += valor;
    }
    Avancar();
  }
  FSomaFixo = soma;
  const TnBCD total = GravarCustos(soma, cdsCustoFixo, cdsCustoEscritFixo, cdsDptoFixo);
  // The total holds only what was split. Example: 1 000.00 split and 200.00 not give a total of
  // "1000" and "200" undistributed.
  npqPowerParam()->SetValues(P_TOTAL_FIXO, Numero(total));
  npqPowerParam()->SetValues(R_FIXO_NAO_DISTRIBUIDO, Numero(naoDistribuido));
}

// Example: "1,3" in the department mode gives " , (SUM(QTDADEAUTOM) + SUM(QTDADEIMPORT)) QTDADE ";
// the company mode uses "CM." columns since its query is not grouped.
QString TnKivDPCustoFixoCustoVariavel::ExpressaoQuantidade(bool porEmpresa) const {
  // Only the fixed column names of the kinds ticked reach the SQL.
  const QString valor = npqPowerParam()->Param(P_DIGIT_IMPORT)->GetAsString().trimmed();
  const QStringList colunas{QStringLiteral("QTDADEAUTOM"), QStringLiteral("QTDADEDIGIT"),
                            QStringLiteral("QTDADEIMPORT")};
  QStringList partes;
  for (int i = 0; i < colunas.size(); ++i)
    if (valor.isEmpty() || valor.contains(QString::number(i + 1)))
      partes << (porEmpresa ? QStringLiteral("CM.") + colunas.at(i) : QStringLiteral("SUM(%1)").arg(colunas.at(i)));
  return QStringLiteral(" , (") + partes.join(QStringLiteral(" + ")) + QStringLiteral(") QTDADE ");
}

// Department mode: sums per department into FLancamentos and the total. Company mode: keeps each
// row for the per-company steps, and writes per-department sums to cdsModulo and FLancamentos, the
// last department skipped when its sum is 0; the total adds every row.
void TnKivDPCustoFixoCustoVariavel::ContarLancamentos() {
  TnParams params;
  params.Add(QStringLiteral("pCompet")).SetAsDate(FCompet);
  if (!FPorEmpresa) {
    TnResultadoSQL r = AbrirSQL(QStringLiteral(" select DM.CODIGODPTOESCRIT ") + ExpressaoQuantidade(false) +
                                    QLatin1Char(' ') + SQL_LANCAMENTOS_DPTO,
                                params);
    IniciarFase(r->RecordCount());
    for (r->First(); !r->Eof(); r->Next()) {
      const TnBCD q = TnBCD::DeVariant(r->Fields(1)->Value(), 2);
      FLancamentos[Codigo(r->Fields(0))] += q;
      FTotalLancamento += q;
      Avancar();
    }
  } else {
    TnResultadoSQL r =
        AbrirSQL(QStringLiteral(" select CM.CODIGOEMPRESA ,DM.CODIGODPTOESCRIT ") + ExpressaoQuantidade(true) +
                     QLatin1Char(' ') + SQL_LANCAMENTOS_EMPRESA,
                 params);
    IniciarFase(r->RecordCount());
    QMap<int, TnBCD> porDpto;
    for (r->First(); !r->Eof(); r->Next()) {
      const TnLancamentoEmpresa l{Codigo(r->Fields(0)), Codigo(r->Fields(1)),
                                  TnBCD::DeVariant(r->Fields(2)->Value(), 2)};
      FLancamentosEmpresa.append(l);
      porDpto[l.Departamento] += l.Quantidade;
      FTotalLancamento += l.Quantidade;
      Avancar();
    }
    for (auto it = porDpto.cbegin(); it != porDpto.cend(); ++it)
      if (std::next(it) != porDpto.cend() || !it.value().IsZero()) {
        cdsModulo.AppendRow({it.key(), Valor(it.value())});
        FLancamentos.insert(it.key(), it.value());
      }
  }
  npqPowerParam()->SetValues(P_TOTAL_LANCAMENTO, Numero(FTotalLancamento));
}

// One row per department row of porDpto (field 0 its code, field 2 its amount): cost, entries and
// cost ÷ entries to cents; a department without entries gets 0 for both. Example: 1 000.00 over
// 300 entries gives 3.33.
void TnKivDPCustoFixoCustoVariavel::CustoPorLancamento(TnClientDataSet &porDpto, TnClientDataSet &destino) {
  const TnBCD zero(0, 2);
  for (int i = 0; i < porDpto.RecordCount(); ++i) {
    const TnRegistro &linha = porDpto.Linha(i);
    const int dpto = linha.at(0).toInt();
    const TnBCD custo = TnBCD::DeVariant(linha.at(2), 2);
    const auto q = FLancamentos.constFind(dpto);
    const bool tem = q != FLancamentos.constEnd();
    destino.AppendRow({dpto, DescrDpto(dpto), Valor(custo), Valor(tem ? *q : zero),
                       Valor(tem ? custo.Dividir(*q, 2) : zero)});
  }
}

// As CustosFixos for the month's entries; costs left out are only warned, with no output of their
// sum.
void TnKivDPCustoFixoCustoVariavel::CustosVariaveisDepartamento() {
  TnParams params;
  params.Add(QStringLiteral("pDataIni")).SetAsDate(FCompet);
  params.Add(QStringLiteral("pDataFim")).SetAsDate(FFimMes);
  TnResultadoSQL r = AbrirSQL(SQL_VARIAVEL_DPTO, params);
  TnSomaDptoCusto soma;
  IniciarFase(r->RecordCount());
  for (r->First(); !r->Eof(); r->Next()) {
    const int custo = Codigo(r->Fields(0));
    const TnBCD valor = Dinheiro(r->Fields(2));
    if (!Ratear(custo, Codigo(r->Fields(1)), valor, soma))
      NaoDistribuido(custo, valor);
    Avancar();
  }
  const TnBCD total = GravarCustos(soma, cdsCustoVariavel, cdsCustoEscritVariavel, cdsDptoVariavel);
  npqPowerParam()->SetValues(P_TOTAL_VARIAVEL, Numero(total));
  CustoPorLancamento(cdsDptoVariavel, cdsCustoDptoConModVariavel);
  ClassificadoVariavel();
}

// The order is needed: FixoPorEmpresa weights by the FModuloEmpresa that ModuloPorEmpresa fills,
// and reads the FComplexidade that VariaveisPorEmpresa sets through LerComplexidade.
void TnKivDPCustoFixoCustoVariavel::CustosVariaveisEmpresa() {
  VariaveisPorEmpresa();
  ModuloPorEmpresa();
  FixoPorEmpresa();
}

void TnKivDPCustoFixoCustoVariavel::VariaveisPorEmpresa() {
  TnParams params;
  params.Add(QStringLiteral("pDataIni")).SetAsDate(FCompet);
  params.Add(QStringLiteral("pDataFim")).SetAsDate(FFimMes);
  // (company, department, cost) → exact amount: every share is kept as
  // read, then put in key order once and the shares of a key added. The
  // amounts are counts of millionths in 128 bits: V × p / 100 of any amount
  // a money column holds is exact there, and so is any sum of them.
  using TnChave = std::tuple<int, int, int>;
  std::vector<std::pair<TnChave, __int128>> soma;
  QHash<int, QString> nomes;
  QMap<int, TnBCD> semRateio;
  {
    TnResultadoSQL r = AbrirSQL(SQL_VARIAVEL_EMPRESA, params);
    IniciarFase(r->RecordCount());
    soma.reserve(size_t(r->RecordCount()) * 2);
    for (r->First(); !r->Eof(); r->Next()) {
      const int empresa = Codigo(r->Fields(0));
      if (!nomes.contains(empresa))
        nomes.insert(empresa, r->Fields(1)->AsString());
      const int custo = Codigo(r->Fields(2));
      const int dpto = Codigo(r->Fields(3));
      const TnBCD valor = Dinheiro(r->Fields(4));
      const auto rateios = FRateios.constFind(custo);
      // Exact shares in millionths: cents × hundredths of a percent. Example: 100.00 at 33.33 %
      // three times gives 33 330 000 each, 33.33, adding up to 99.99.
      if (dpto == 0 && rateios != FRateios.constEnd() && !rateios->isEmpty()) {
        // Per company the allocation rows take their exact share and
        // nothing closes the split.
        for (const TnRateio &rt : *rateios)
          soma.push_back({{empresa, rt.Departamento, custo},
                          __int128(valor.Unidades()) * rt.Percentual.Arredondado(2).Unidades()});
      } else if (dpto != 0) {
        // Its own department takes it whole.
        soma.push_back({{empresa, dpto, custo}, __int128(valor.Arredondado(2).Unidades()) * 10000});
      } else {
        TnSomaDptoCusto partes;
        if (!Ratear(custo, dpto, valor, partes))
          semRateio[custo] += valor;
        for (auto it = partes.cbegin(); it != partes.cend(); ++it)
          soma.push_back({{empresa, it.key().first, custo}, __int128(it.value().Arredondado(2).Unidades()) * 10000});
      }
      Avancar();
    }
  }
  for (auto it = semRateio.cbegin(); it != semRateio.cend(); ++it)
    NaoDistribuido(it.key(), it.value());
  // Sorted by (company, department, cost); stable, so equal keys stay in reading order.
  std::stable_sort(soma.begin(), soma.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
  if (!soma.empty()) {
    // Adds equal neighbours into one entry and moves the next key up. Example: (1,2,5) 10, (1,2,5)
    // 20, (1,3,5) 7 leave (1,2,5) 30, (1,3,5) 7.
    auto destino = soma.begin();
    for (auto it = std::next(soma.begin()); it != soma.end(); ++it)
      if (it->first == destino->first)
        destino->second += it->second;
      else
        *++destino = std::move(*it);
    soma.erase(std::next(destino), soma.end());
  }
  // Each (company, department, cost) as the dataset keeps it; every sum
  // below adds those values.
  // (department, cost) sums added up by key first (few keys, many rows),
  // then put in key order.
  QHash<QPair<int, int>, TnBCD> porCustoDptoHash;
  QList<std::pair<QPair<int, int>, TnBCD>> porEmpresaDpto;
  // Each key is rounded to cents once; the dataset row and every sum below use that same rounded
  // value, so they reconcile.
  for (const auto &[chave, exato] : soma) {
    const auto [empresa, dpto, custo] = chave;
    const TnBCD valor = Centavos(exato);
    cdsCustoVariavelEmp.AppendRow(
        {empresa, nomes.value(empresa), custo, DescrCusto(custo), dpto, DescrDpto(dpto), Valor(valor)});
    porCustoDptoHash[{dpto, custo}] += valor;
    // Soma is in company, department order, so each (company, department) is one run and a new
    // group starts when the pair changes.
    if (porEmpresaDpto.isEmpty() || porEmpresaDpto.last().first != QPair<int, int>{empresa, dpto})
      porEmpresaDpto.append({{empresa, dpto}, TnBCD(0, 2)});
    porEmpresaDpto.last().second += valor;
  }
  TnSomaDptoCusto porCustoDpto;
  // Into a TnSomaDptoCusto for GravarCustos.
  for (auto it = porCustoDptoHash.cbegin(); it != porCustoDptoHash.cend(); ++it)
    porCustoDpto.insert(it.key(), it.value());
  cdsCustoVariavelEmp.SetIndexFieldNames(QStringLiteral("CodigoEmpresa;CodigoDptoEscrit;CodigoCustoEscrit"));
  const TnBCD total = GravarCustos(porCustoDpto, cdsCustoVariavel, cdsCustoEscritVariavel, cdsDptoVariavel);
  npqPowerParam()->SetValues(P_TOTAL_VARIAVEL, Numero(total));
  CustoPorLancamento(cdsDptoVariavel, cdsCustoDptoConModVariavel);
  ClassificadoVariavel();

  // Needed before the loop below: it sets FComplexidade, which that loop reads.
  LerComplexidade();
  // Entries of each company and department.
  QMap<QPair<int, int>, TnBCD> lancamentos;
  for (const TnLancamentoEmpresa &l : FLancamentosEmpresa)
    lancamentos[{l.Empresa, l.Departamento}] += l.Quantidade;
  QMap<int, TnBCD> porEmpresa;
  for (int i = 0; i < porEmpresaDpto.size(); ++i) {
    const auto &[chave, valor] = porEmpresaDpto.at(i);
    // The last group only when its sum is above 0.
    if (i + 1 == porEmpresaDpto.size() && !(valor > TnBCD(0, 0)))
      break;
    // The cost per entry stays Null in the company rows.
    const QVariant semValor(QMetaType::fromType<TnBCD>());
    cdsCustoDptoConModVariavelEmp.AppendRow({chave.first, nomes.value(chave.first), chave.second,
                                             DescrDpto(chave.second), Valor(valor),
                                             Valor(lancamentos.value(chave, TnBCD(0, 2))), semValor});
    if (FComplexidade)
      porEmpresa[chave.first] += valor;
  }
  // Weighted cost and factor start at 0; AplicarComplexidade fills them. With the weighting off
  // porEmpresa is empty and the total comes out 0.
  for (auto it = porEmpresa.cbegin(); it != porEmpresa.cend(); ++it)
    cdsEmpresaDptoVariavel.AppendRow({it.key(), Valor(it.value()), Valor(TnBCD(0, 2)), Valor(TnBCD(0, 2))});
  npqPowerParam()->SetValues(P_TOTAL_COMPLEX_VARIAVEL, Numero(AplicarComplexidade(cdsEmpresaDptoVariavel)));
}

// Factors are read whichever option is chosen; FComplexidade alone decides whether they are used.
void TnKivDPCustoFixoCustoVariavel::LerComplexidade() {
  const QString opcao = Param(P_COMPLEXIDADE).trimmed();
  FComplexidade = opcao == QLatin1String("2") || opcao == QLatin1String("3");
  TnResultadoSQL r = AbrirSQL(SQL_COMPLEXIDADE);
  for (r->First(); !r->Eof(); r->Next())
    FFatorComplexidade.insert(Codigo(r->Fields(0)), Dinheiro(r->Fields(1)));
}

// Fields: 0 company, 1 cost, 2 weighted cost, 3 factor. The factor is rounded to two decimals and
// the weighted cost is cost × factor to cents. Example: 200.00 at 1.5 gives 300.00. Returns the
// sum of weighted costs.
TnBCD TnKivDPCustoFixoCustoVariavel::AplicarComplexidade(TnClientDataSet &ds) {
  // Companies without configuration keep 0 and add nothing.
  TnBCD total(0, 2);
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const auto fator = FFatorComplexidade.constFind(Codigo(ds.Fields(0)));
    if (fator == FFatorComplexidade.constEnd())
      continue;
    // The product kept whole before it is rounded: exact for any amount.
    const TnBCD ponderado = nMultiplicar(fator->Arredondado(2), ds.Fields(1)->AsBCD(), 2);
    ds.Edit();
    ds.Fields(2)->SetAsBCD(ponderado);
    ds.Fields(3)->SetAsBCD(fator->Arredondado(2));
    ds.Post();
    total += ponderado;
  }
  return total;
}

// Entries per company over every count row, companies with 0 included; these are the weights of
// the fixed departments without entries.
void TnKivDPCustoFixoCustoVariavel::ModuloPorEmpresa() {
  for (const TnLancamentoEmpresa &l : FLancamentosEmpresa)
    FModuloEmpresa[l.Empresa] += l.Quantidade;
  for (auto it = FModuloEmpresa.cbegin(); it != FModuloEmpresa.cend(); ++it)
    cdsModuloEmp.AppendRow({it.key(), Valor(it.value())});
}

// Splits each department's fixed cost over the companies with entries in it, by their quantities,
// into cdsCustoDptoConModFixoEmp; departments without entry rows are done after, over every
// company's share of the month's entries.
void TnKivDPCustoFixoCustoVariavel::FixoPorEmpresa() {
  // The count rows of each department, in the order of the count query.
  QMap<int, QList<const TnLancamentoEmpresa *>> porDpto;
  for (const TnLancamentoEmpresa &l : FLancamentosEmpresa)
    porDpto[l.Departamento].append(&l);
  QList<int> empresas;
  QSet<int> vistas;
  QMap<int, TnBCD> fixoEmpresa;
  QList<std::pair<int, TnBCD>> semLancamento;
  const auto acrescentar = [&](int dpto, int empresa, const TnBCD &custo, const TnBCD &q, const QVariant &parte) {
    cdsCustoDptoConModFixoEmp.AppendRow(
        {empresa, FNomeEmpresa.value(empresa), dpto, DescrDpto(dpto), Valor(custo), Valor(q), parte});
    if (FComplexidade && !parte.isNull())
      fixoEmpresa[empresa] += parte.value<TnBCD>();
  };
  IniciarFase(cdsDptoFixo.RecordCount());
  for (int i = 0; i < cdsDptoFixo.RecordCount(); ++i) {
    const int dpto = cdsDptoFixo.Linha(i).at(0).toInt();
    const TnBCD custo = TnBCD::DeVariant(cdsDptoFixo.Linha(i).at(2), 2);
    const auto linhas = porDpto.value(dpto);
    if (linhas.isEmpty())
      semLancamento.append({dpto, custo});
    const auto total = FLancamentos.constFind(dpto);
    // q / Q of the department's fixed cost; the shares close on it (Q is
    // the sum of the department's q).
    QList<TnBCD> partes;
    // A department missing from FLancamentos (the skipped last one with sum 0) gets no shares: its
    // rows keep a Null share.
    if (total != FLancamentos.constEnd()) {
      QList<TnPesoRateio> pesos;
      for (const TnLancamentoEmpresa *l : linhas)
        pesos.append({l->Quantidade, l->Empresa});
      // The shares are read by index, one per weight, in the order of linhas.
      partes = nRatear(custo, pesos);
    }
    for (int j = 0; j < linhas.size(); ++j) {
      const TnLancamentoEmpresa *l = linhas.at(j);
      if (!vistas.contains(l->Empresa)) {
        vistas.insert(l->Empresa);
        empresas.append(l->Empresa);
      }
      // A Null share adds nothing to the company's complexity sum.
      const QVariant parte = partes.isEmpty() ? QVariant(QMetaType::fromType<TnBCD>()) : Valor(partes.at(j));
      acrescentar(dpto, l->Empresa, custo, l->Quantidade, parte);
    }
    Avancar();
  }
  // A department without entries spreads its cost over the companies met,
  // in proportion to their share of all the month's entries: the split
  // runs over every company with entries (their entries add up to the
  // month's), so the shares close on the cost when every such company was
  // met.
  QList<TnPesoRateio> pesos;
  // Same QMap as the loop below, so shares and companies pair by position.
  for (auto it = FModuloEmpresa.cbegin(); it != FModuloEmpresa.cend(); ++it)
    pesos.append({it.value(), it.key()});
  for (const auto &[dpto, custo] : semLancamento) {
    const QList<TnBCD> partes = nRatear(custo, pesos);
    QHash<int, TnBCD> porEmpresa;
    int i = 0;
    for (auto it = FModuloEmpresa.cbegin(); it != FModuloEmpresa.cend(); ++it)
      porEmpresa.insert(it.key(), partes.at(i++));
    for (int empresa : empresas) {
      const auto q = porEmpresa.constFind(empresa);
      const QVariant parte = q == porEmpresa.constEnd() ? QVariant(QMetaType::fromType<TnBCD>()) : Valor(*q);
      acrescentar(dpto, empresa, custo, TnBCD(0, 2), parte);
    }
  }
  // Without the weighting nothing more is written and P_TOTAL_COMPLEX_FIXO stays blank.
  if (!FComplexidade)
    return;
  for (auto it = fixoEmpresa.cbegin(); it != fixoEmpresa.cend(); ++it)
    cdsEmpresaDptoFixo.AppendRow({it.key(), Valor(it.value()), Valor(TnBCD(0, 2)), Valor(TnBCD(0, 2))});
  npqPowerParam()->SetValues(P_TOTAL_COMPLEX_FIXO, Numero(AplicarComplexidade(cdsEmpresaDptoFixo)));
}

// Appends a row for each title (type 1) of the plan, in code order, with Null department and 0.00;
// Totalizar gives titles their sums.
void TnKivDPCustoFixoCustoVariavel::AcrescentarTitulos(TnClientDataSet &fonte) {
  const QVariant semDpto(QMetaType::fromType<int>());
  for (int custo : FOrdemPlano) {
    const TnCusto &c = FPlano[custo];
    if (c.Tipo == 1)
      fonte.AppendRow({custo, c.Descr, 1, c.Classif, semDpto, Valor(TnBCD(0, 2))});
  }
}

// Must follow CustosFixos (FFixosFonte, FSomaFixo). Costs not in the plan are skipped;
// non-analytic ones get one row of 0.00 without department; analytic ones one row per department
// the split gave, with its amount, or Null when FSomaFixo has none.
void TnKivDPCustoFixoCustoVariavel::ClassificadoFixo() {
  const QVariant semDpto(QMetaType::fromType<int>());
  const QVariant semValor(QMetaType::fromType<TnBCD>());
  QSet<QPair<int, int>> escritos;
  for (const auto &[custo, dpto] : FFixosFonte) {
    const auto c = FPlano.constFind(custo);
    if (c == FPlano.constEnd())
      continue;
    if (c->Tipo != 2) {
      cdsCustoFixoClassif.AppendRow({custo, c->Descr, c->Tipo, c->Classif, semDpto, Valor(TnBCD(0, 2))});
      continue;
    }
    // The departments the split gave the cost.
    QList<int> dptos;
    if (dpto != 0) {
      dptos << dpto;
    } else if (const auto r = FRateios.constFind(custo); r != FRateios.constEnd() && !r->isEmpty()) {
      for (const TnRateio &rt : *r)
        dptos << rt.Departamento;
    } else {
      for (const TnDepartamento &d : FDepartamentos)
        if (d.Percentual > TnBCD(0, 0))
          dptos << d.Codigo;
    }
    for (int d : dptos) {
      // A cost met on several source rows writes each department once.
      if (escritos.contains({custo, d}))
        continue;
      escritos.insert({custo, d});
      const auto v = FSomaFixo.constFind({d, custo});
      cdsCustoFixoClassif.AppendRow(
          {custo, c->Descr, 2, c->Classif, d, v == FSomaFixo.constEnd() ? semValor : Valor(*v)});
    }
  }
  AcrescentarTitulos(cdsCustoFixoClassif);
  cdsCustoFixoClassif.SetIndexFieldNames(QStringLiteral("CodigoDptoEscrit;CodigoCustoEscrit"));
  Totalizar(cdsCustoFixoClassif, cdsCustoDptoTotalFixo, cdsDptoFixo);
}

// Only for order "3"; keeps the analytic costs of cdsCustoVariavel in cost, then department order,
// adds the titles and totals them.
void TnKivDPCustoFixoCustoVariavel::ClassificadoVariavel() {
  if (Param(P_ORDENAR).trimmed() != QLatin1String("3"))
    return;
  // cdsCustoVariavel is in department order; the rows go in cost order.
  QList<int> linhas;
  for (int i = 0; i < cdsCustoVariavel.RecordCount(); ++i)
    linhas << i;
  std::stable_sort(linhas.begin(), linhas.end(), [this](int a, int b) {
    const TnRegistro &x = cdsCustoVariavel.Linha(a), &y = cdsCustoVariavel.Linha(b);
    return std::pair(x.at(0).toInt(), x.at(2).toInt()) < std::pair(y.at(0).toInt(), y.at(2).toInt());
  });
  for (int i : linhas) {
    const TnRegistro &l = cdsCustoVariavel.Linha(i);
    const auto c = FPlano.constFind(l.at(0).toInt());
    if (c == FPlano.constEnd() || c->Tipo != 2)
      continue;
    cdsCustoVariavelClassif.AppendRow({l.at(0), c->Descr, 2, c->Classif, l.at(2), l.at(4)});
  }
  AcrescentarTitulos(cdsCustoVariavelClassif);
  Totalizar(cdsCustoVariavelClassif, cdsCustoDptoTotalVariavel, cdsDptoVariavel);
}

// Orders the classified rows (S), then writes to destino one walk per department or one for the
// whole office. Titles take the sum of every analytic value under their classification.
void TnKivDPCustoFixoCustoVariavel::Totalizar(TnClientDataSet &fonte, TnClientDataSet &destino,
                                              TnClientDataSet &dptos) {
  struct TnLinhaClassif {
    TnBookmark Marca;
    int Custo;
    QString Descr;
    int Tipo;
    QString Classif;
    QVariant Dpto;
    TnBCD Valor;
  };
  // S in classification, type, description and code order, texts without
  // regard to case.
  QList<TnLinhaClassif> s;
  for (int i = 0; i < fonte.RecordCount(); ++i) {
    const TnRegistro &l = fonte.Linha(i);
    s.append({fonte.BookmarkDaLinha(i), l.at(0).toInt(), l.at(1).toString(), l.at(2).toInt(), l.at(3).toString(),
              l.at(4), TnBCD::DeVariant(l.at(5), 2)});
  }
  std::stable_sort(s.begin(), s.end(), [](const TnLinhaClassif &a, const TnLinhaClassif &b) {
    // A non-zero compare decides; equal texts fall through to the next key.
    if (const int c = QString::compare(a.Classif, b.Classif, Qt::CaseInsensitive))
      return c < 0;
    if (a.Tipo != b.Tipo)
      return a.Tipo < b.Tipo;
    if (const int c = QString::compare(a.Descr, b.Descr, Qt::CaseInsensitive))
      return c < 0;
    if (a.Custo != b.Custo)
      return a.Custo < b.Custo;
    // Rows of one cost in department order.
    return a.Dpto.toInt() < b.Dpto.toInt();
  });
  fonte.SetIndexFieldNames(QStringLiteral("ClassifCustoEscrit;TipoCustoEscrit;DescrCustoEscrit;CodigoCustoEscrit"));
  const bool porDpto = Param(P_QUEBRA_TOT_DPTO).trimmed() == QLatin1String("2");
  // When not per department, the titles at the end of S are deleted from fonte too, found by their
  // bookmarks.
  if (!porDpto) {
    // Trailing titles leave S.
    while (!s.isEmpty() && s.last().Tipo == 1) {
      if (fonte.GotoBookmark(s.last().Marca))
        fonte.Delete();
      s.removeLast();
    }
  }
  const QVariant nuloInt(QMetaType::fromType<int>());
  const QVariant nuloTexto(QMetaType::fromType<QString>());
  // One walk of S for a department (0: the whole office).
  const auto percorrer = [&](bool todos, int dpto, const QString &descr) {
    QList<const TnLinhaClassif *> vista;
    for (const TnLinhaClassif &l : s)
      if (todos || l.Tipo == 1 || (!l.Dpto.isNull() && l.Dpto.toInt() == dpto))
        vista.append(&l);
    while (!vista.isEmpty() && vista.last()->Tipo == 1)
      vista.removeLast();
    if (vista.isEmpty())
      return;
    // The subtree sums: each analytic value added to every title prefix of
    // its classification.
    QHash<QString, TnBCD> subarvore;
    // Example: "1.2.03" 50.00 and "1.3.01" 20.00 give "1" 70.00, "1.2" 50.00 and "1.3" 20.00; a
    // title with nothing under it gets 0.00.
    for (const TnLinhaClassif *l : vista) {
      if (l->Tipo == 1)
        continue;
      const QString classif = l->Classif.trimmed();
      for (int ponto = classif.indexOf(QLatin1Char('.')); ponto >= 0;
           ponto = classif.indexOf(QLatin1Char('.'), ponto + 1))
        subarvore[classif.left(ponto)] += l->Valor;
    }
    IniciarFase(vista.size());
    QSet<int> titulos;
    for (int i = vista.size() - 1; i >= 0; --i) {
      const TnLinhaClassif &l = *vista.at(i);
      // Whole office: analytic rows get department 0 and an empty description, titles Null; per
      // department every row gets that department.
      const QVariant codigoDpto = todos ? (l.Tipo == 1 ? nuloInt : QVariant(0)) : QVariant(dpto);
      const QVariant descrDpto = todos ? (l.Tipo == 1 ? nuloTexto : QVariant(QString())) : QVariant(descr);
      if (l.Tipo != 1) {
        destino.AppendRow({l.Custo, l.Descr, l.Tipo, l.Classif, codigoDpto, descrDpto, Valor(l.Valor)});
        continue;
      }
      // A title appears once among the totals.
      if (titulos.contains(l.Custo))
        continue;
      titulos.insert(l.Custo);
      destino.AppendRow({l.Custo, l.Descr, l.Tipo, l.Classif, codigoDpto, descrDpto,
                         Valor(subarvore.value(l.Classif.trimmed(), TnBCD(0, 2)))});
      Avancar();
    }
  };
  if (!porDpto) {
    percorrer(true, 0, QString());
    return;
  }
  // One walk per row of the department dataset given (cdsDptoFixo or cdsDptoVariavel).
  for (int i = 0; i < dptos.RecordCount(); ++i) {
    const int dpto = dptos.Linha(i).at(0).toInt();
    percorrer(false, dpto, DescrDpto(dpto));
  }
}

// Only with P_DEMONSTRAR "1" and break "1" or "2": "2" opens the detailed time and pages sets, "1"
// the company totals. The sets stay open in members, their handles go into the parameters and they
// join the results; LiberarEntrega frees them at the next run or on destroy.
void TnKivDPCustoFixoCustoVariavel::Entregar() {
  const QString quebra = Param(P_QUEBRA).trimmed();
  if (Param(P_DEMONSTRAR).trimmed() != QLatin1String("1") ||
      (quebra != QLatin1String("1") && quebra != QLatin1String("2")))
    return;
  const bool detalhe = quebra == QLatin1String("2");
  TnParams params;
  params.Add(QStringLiteral("pDataIni")).SetAsDate(FCompet);
  params.Add(QStringLiteral("pDataFim")).SetAsDate(FFimMes);
  FTempoUso = AbrirSQL(detalhe ? SQL_TEMPO_DETALHE : SQL_TEMPO_TOTAL, params);
  FImpressaoRelat = AbrirSQL(detalhe ? SQL_PAGINAS_DETALHE : SQL_PAGINAS_TOTAL, params);
  FHandleTempo = nRegistrarHandle<TnDataSet>(FTempoUso.get(), this);
  FHandleImpressao = nRegistrarHandle<TnDataSet>(FImpressaoRelat.get(), this);
  npqPowerParam()->SetValues(R_TEMPO, FHandleTempo);
  npqPowerParam()->SetValues(R_IMPRESSAO, FHandleImpressao);
  AdicionarResultado(R_TEMPO, FTempoUso.get());
  AdicionarResultado(R_IMPRESSAO, FImpressaoRelat.get());
}

void TnKivDPCustoFixoCustoVariavel::FiltrarEmpresas() {
  // The selection narrows what the two company datasets show; every sum
  // covers all companies.
  if (FEmpresas.Vazia())
    return;
  cdsCustoDptoConModFixoEmp.SetFiltered(true);
  cdsCustoDptoConModVariavelEmp.SetFiltered(true);
}

// Runs the steps in the order the shared members need; the scope guard clears the report handle on
// every exit, raised errors included.
void TnKivDPCustoFixoCustoVariavel::Executar() {
  TnDMPowerParam::Executar();
  AReport = TnDMRelatorio::DoHandle(Param(P_REPORT).trimmed());
  const auto soltar = qScopeGuard([this] { AReport = nullptr; });
  Limpar();
  FCompet = npqPowerParam()->Param(P_COMPET)->GetAsDate();
  // Any day becomes the first of its month; the end is the last day (a month of 30 days: first day
  // + 29).
  FCompet = QDate(FCompet.year(), FCompet.month(), 1);
  FFimMes = FCompet.addDays(FCompet.daysInMonth() - 1);
  // Anything other than "0" is the company mode.
  FPorEmpresa = Param(P_QUEBRA).trimmed() != QLatin1String("0");

  LerFontes();
  CustosFixos();
  ContarLancamentos();
  // Needs FLancamentos, which ContarLancamentos has just filled.
  CustoPorLancamento(cdsDptoFixo, cdsCustoDptoConModFixo);
  if (Param(P_ORDENAR).trimmed() == QLatin1String("3"))
    ClassificadoFixo();
  if (FPorEmpresa)
    CustosVariaveisEmpresa();
  else
    CustosVariaveisDepartamento();
  Entregar();
  FiltrarEmpresas();
}

namespace {
// Registers the class under its name with the framework.
TnRegistroUnidade GRegistroKivDPCustoFixoCustoVariavel{nClasse<TnKivDPCustoFixoCustoVariavel>(QStringLiteral("TnKivDPCustoFixoCustoVariavel"))};
} // namespace
