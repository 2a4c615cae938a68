/*
 * Builds a per-company report of monthly values in a dataset. Its fields are redefined on each
 * call: a code and a name, one column per month for FNumMeses months from the first day of
 * FDataInicial's month, then an average and the fees of FDataFinal's month. One row follows for
 * each entry of FEmpresas, plus a TOTAL row. When ListaHoras is set, the month and average columns
 * hold minutes as text in hours and minutes instead of BCD values rounded to 2 places.
 */
#include "nCustoTempo_U.h"

#include "nDataSet_U.h"
#include "nFieldDefinicao_U.h"
#include "nFuncoes_U.h"

namespace {

// Places kept of the averages of minutes: only their whole part is shown.
constexpr int EscalaMinutos = 6;

} // namespace

TnCarregadorCustoTempo::TnCarregadorCustoTempo(QObject *owner) : TnDM(owner) {}
TnCarregadorCustoTempo::~TnCarregadorCustoTempo() = default;

QString TnCarregadorCustoTempo::TextoHoras(const TnBCD &minutos) {
  // Fractions of a minute are dropped before converting, e.g. 90.7 becomes 90; anything under one
  // minute, zero and negatives included, shows as 00:00.
  const qint64 inteiros = minutos.Truncado();
  return inteiros < 1 ? QStringLiteral("00:00") : ConverteMinutoEmHoraStr(inteiros, QStringLiteral("%hh:%mm"));
}

QString TnCarregadorCustoTempo::NomeColunaMes(const QDate &mes) { return FormatDateTime(QStringLiteral("mmyyyy"), mes); }

QString TnCarregadorCustoTempo::RotuloMes(const QDate &mes) { return FormatDateTime(QStringLiteral("mm/yyyy"), mes); }

void TnCarregadorCustoTempo::MontarDemonstrativo(TnDataSet *ds) const {
  // The dataset is emptied and closed before ClearFields because its fields are replaced.
  if (ds->Active()) {
    ds->EmptyDataSet();
    ds->Close();
  }
  ds->ClearFields();

  const bool horas = ListaHoras();
  ds->AddField(QStringLiteral("CODIGOEMPRESA"), TnTipoCampo::Integer)->SetDisplayLabel(QStringLiteral("Empresa"));
  ds->AddField(QStringLiteral("NOMEEMPRESA"), TnTipoCampo::String, 50)->SetDisplayLabel(QStringLiteral("Nome"));
  auto valor = [ds](const QString &nome, const QString &rotulo, bool texto) {
    TnField *f = texto ? ds->AddField(nome, TnTipoCampo::String, 10) : ds->AddField(nome, TnTipoCampo::FMTBCD, 18, 2);
    f->SetDisplayLabel(rotulo);
    if (texto)
      f->Definicao().Alinhamento = Qt::AlignRight;
    else
      f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
  };
  const QDate inicio = FDataInicial.isValid() ? QDate(FDataInicial.year(), FDataInicial.month(), 1) : QDate();
  for (int i = 0; i < FNumMeses; ++i) {
    const QDate mes = IncMonth(inicio, i);
    valor(NomeColunaMes(mes), RotuloMes(mes), horas);
  }
  valor(QStringLiteral("MEDIA"), QStringLiteral("Média"), horas);
  valor(QStringLiteral("HONORARIOS"), QStringLiteral("Hon. ") + RotuloMes(FDataFinal), false);
  ds->Open();

  auto mes = [horas](const TnBCD &v) {
    return horas ? QVariant(TextoHoras(v)) : QVariant::fromValue(v.Arredondado(2));
  };
  for (const TnCustoTempoEmpresa &e : FEmpresas) {
    TnRegistro linha{e.CodigoEmpresa, e.NomeEmpresa};
    for (int i = 0; i < FNumMeses; ++i)
      linha << mes(i < e.Meses.size() ? e.Meses[i].Valor : TnBCD());
    linha << mes(e.Media) << QVariant::fromValue(e.Honorarios.Arredondado(2));
    ds->AppendRow(std::move(linha));
  }
  // The total row is added only when there are companies, and its code is left Null.
  if (!FEmpresas.isEmpty()) {
    TnRegistro total{QVariant(), QStringLiteral("TOTAL")};
    TnBCD soma;
    for (int i = 0; i < FNumMeses; ++i) {
      const TnBCD t = FTotaisMes.value(i);
      soma += t;
      total << mes(t);
    }
    // The average of the totals keeps EscalaMinutos places in hours mode, so that TextoHoras
    // truncates an exact quotient: a sum of 125 over 3 months gives 41.666666, shown as 41
    // minutes.
    total << mes(soma.Dividir(TnBCD::DeInteiro(FNumMeses), horas ? EscalaMinutos : 2))
          << QVariant::fromValue(FTotalHonorarios.Arredondado(2));
    ds->AppendRow(std::move(total));
  }
  // The dataset is left positioned on its first row.
  ds->First();
}
