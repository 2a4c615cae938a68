/*
 * Loads a grid of monthly values over a period for both family loaders. CarregaDados first clears
 * every result, checks the listing choice and moves the dates to whole months. It then runs three
 * queries: the subclass's rows summed into a per-company list of months, the company names, and
 * the fees of the end month. Only companies with at least one row in the period are listed; each
 * gets its rounded months, their average and its fees, and the month totals and the fee total add
 * these up.
 */
#include "nFamiliaCustoMensal_U.h"

#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFilterInterval_U.h"
#include "nFuncoes_U.h"
#include "nQuery_U.h"
#include <QMap>
#include <algorithm>

namespace {

// Month values are amounts of two places; minutes keep their fraction.
constexpr int EscalaValor = 2;
// Six places, so that minutes divided by 60 keep their fraction after rounding.
constexpr int EscalaMinutos = 6;

} // namespace

TnFamiliaCustoMensal::TnFamiliaCustoMensal(QObject *owner) : TnCarregadorCustoTempo(owner) {}

TnBCD TnFamiliaCustoMensal::Campo(const TnDataSet &linha, const QString &nome) {
  const TnField *f = linha.FieldByName(nome);
  // A null column gives a default TnBCD, so a missing cost or margin adds nothing.
  return f->IsNull() ? TnBCD() : f->AsBCD();
}

TnBCD TnFamiliaCustoMensal::ComMargem(const TnBCD &valor, const TnBCD &margem) {
  // valor × (1 + margem / 100), exact: the product's places grow by two.
  const TnBCD produto = valor * (TnBCD::DeInteiro(100) + margem);
  // Raising the scale by 2 divides by 100 without rounding: 200.00 × 110 is 22000.00, which read
  // two places further is 220.0000.
  return TnBCD(produto.Unidades(), produto.Escala() + 2);
}

void TnFamiliaCustoMensal::CarregaDados() {
  // Results are cleared first, so an invalid choice, an empty period or a load with no rows leaves
  // no figures from an earlier load.
  FEmpresas.clear();
  FTotaisMes.clear();
  FTotalHonorarios = TnBCD();
  FNumMeses = 0;

  // Everything given is checked before anything is read.
  if (!ListarValido(Listar()))
    throw EnErro(QStringLiteral("Opção \"Listar\" inválida: %1.").arg(Listar()));
  QString condicao;
  // Turns the company text into a condition on t.CODIGOEMPRESA that all three queries reuse. It
  // may come back empty, and then no company filter is added.
  FilterInterval(condicao, QStringLiteral("t.CODIGOEMPRESA"), CodigoEmpresa(), true);
  // Both dates move to the first of their month. A missing date or an end before the start stops
  // the load with nothing listed.
  const QDate inicio = DataInicial().isValid() ? QDate(DataInicial().year(), DataInicial().month(), 1) : QDate();
  const QDate fimMes = DataFinal().isValid() ? QDate(DataFinal().year(), DataFinal().month(), 1) : QDate();
  if (!inicio.isValid() || !fimMes.isValid() || fimMes < inicio)
    return;
  FNumMeses = MonthsBetween(inicio, fimMes);
  const QDate fim = fimMes.addMonths(1).addDays(-1);
  const QString filtro = condicao.isEmpty() ? QString() : QStringLiteral(" and ") + condicao;
  // Values keep six places only when the hours listing is chosen and the loader reports that it
  // lists hours.
  const bool minutos = Listar() == nlcHoras && ListaHoras();

  // The values, summed per company and month.
  QMap<int, QList<TnBCD>> meses;
  {
    const auto linhas = AbrirSQL(SelectValores() + QStringLiteral(" where t.DATAUSO >= :pInicio and t.DATAUSO <= :pFim") +
                                     filtro,
                                 TnParams{{QStringLiteral("pInicio"), inicio}, {QStringLiteral("pFim"), fim}});
    for (linhas->First(); !linhas->Eof(); linhas->Next()) {
      const int empresa = static_cast<int>(linhas->Fields(0)->AsInteger());
      const QDate data = linhas->Fields(1)->AsDate();
      // The row month's offset from the start month: a start in month 11 and a row in month 2 of
      // the next year give 12 + 2 − 11 = 3.
      const int i = (data.year() - inicio.year()) * 12 + data.month() - inicio.month();
      QList<TnBCD> &valores = meses[empresa];
      // A company's month list is made at its first row with every month at zero, so months
      // without rows stay 0.
      if (valores.isEmpty())
        valores.resize(FNumMeses);
      if (i >= 0 && i < FNumMeses)
        valores[i] += Valor(*linhas);
    }
  }
  // When no company has a row, names and fees are not queried and FTotaisMes stays empty.
  if (meses.isEmpty())
    return;

  QMap<int, QString> nomes;
  {
    const auto linhas = AbrirSQL(QStringLiteral("select t.CODIGOEMPRESA, t.NOMEEMPRESA from EMPRESA t") +
                                 (condicao.isEmpty() ? QString() : QStringLiteral(" where ") + condicao));
    for (linhas->First(); !linhas->Eof(); linhas->Next())
      nomes.insert(static_cast<int>(linhas->Fields(0)->AsInteger()), linhas->Fields(1)->AsString());
  }

  // Fees: the invoices issued in the end month, from its first moment to
  // before the next month's.
  QMap<int, TnBCD> honorarios;
  {
    // Fees use a half-open interval on issue time, from the end month's first moment up to but not
    // including the next month's.
    const auto linhas = AbrirSQL(
        QStringLiteral("select t.CODIGOEMPRESA, sum(n.VALORLIQUIDO) from PESSOAFINANCEIRO t "
                       "join SERVICONOTA n on n.CODIGOCLIENTE = t.CODIGOPESSOAFIN "
                       "where n.DATAEMISSAONS >= :pDe and n.DATAEMISSAONS < :pAte") +
            filtro + QStringLiteral(" group by t.CODIGOEMPRESA"),
        TnParams{{QStringLiteral("pDe"), fimMes.startOfDay()}, {QStringLiteral("pAte"), fimMes.addMonths(1).startOfDay()}});
    for (linhas->First(); !linhas->Eof(); linhas->Next())
      if (!linhas->Fields(0)->IsNull() && !linhas->Fields(1)->IsNull())
        honorarios.insert(static_cast<int>(linhas->Fields(0)->AsInteger()), linhas->Fields(1)->AsBCD());
  }

  FTotaisMes.resize(FNumMeses);
  const TnBCD numMeses = TnBCD::DeInteiro(FNumMeses);
  // QMap walks companies in ascending code order, which is the listing order unless the listing is
  // sorted by name.
  for (auto it = meses.cbegin(); it != meses.cend(); ++it) {
    TnCustoTempoEmpresa e;
    e.CodigoEmpresa = it.key();
    e.NomeEmpresa = nomes.value(it.key());
    e.Honorarios = honorarios.value(it.key());
    TnBCD soma;
    for (int i = 0; i < FNumMeses; ++i) {
      // Each month is rounded before it is summed, so the company sum and the month totals add up
      // from the shown values.
      const TnBCD v = it.value()[i].Arredondado(minutos ? EscalaMinutos : EscalaValor);
      e.Meses.append({IncMonth(inicio, i), v});
      soma += v;
      FTotaisMes[i] += v;
    }
    // The average spreads the sum over every month of the period, months at 0 included: 30.00 over
    // 3 months gives 10.00.
    e.Media = soma.Dividir(numMeses, minutos ? EscalaMinutos : EscalaValor);
    FTotalHonorarios += e.Honorarios;
    FEmpresas.append(std::move(e));
  }
  // stable_sort keeps code order among companies whose names are equal when case is ignored.
  if (Ordenar() == nocNome)
    std::stable_sort(FEmpresas.begin(), FEmpresas.end(), [](const TnCustoTempoEmpresa &a, const TnCustoTempoEmpresa &b) {
      return a.NomeEmpresa.compare(b.NomeEmpresa, Qt::CaseInsensitive) < 0;
    });
}
