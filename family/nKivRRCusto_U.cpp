/*
 * Shared groundwork of the family's cost reports: declaring the month and company parameters,
 * reading them into the month's first and last day and a company selection, running the named cost
 * analysis with the month and the caller's values, and turning amounts and codes into printed
 * texts. A subclass declares its parameters in its constructor. Its run then reads the month
 * before RodarAnalise, which sends FInicio, filters companies with Escolhida and CabeNaLinha, and
 * ends with Resumo for the message lines.
 */
#include "nKivRRCusto_U.h"

#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFiltroParametro_U.h"
#include "nFraListaMensagem_U.h"
#include "nFuncoes_U.h"
#include "npqPowerParam_U.h"

namespace {
// ANALISE is the class name RodarAnalise creates the analysis by; the other two are the parameter
// aliases both reports declare.
const QString P_EMPRESA = QStringLiteral("PCODIGOEMPRESA");
const QString P_COMPET = QStringLiteral("PCOMPET");
const QString ANALISE = QStringLiteral("TnKivDPCustoFixoCustoVariavel");
} // namespace

TnKivRRCusto::TnKivRRCusto(QObject *owner) : TnDMRelatorio(owner) {}

TnKivRRCusto::~TnKivRRCusto() = default;

void TnKivRRCusto::Oculto(const QString &alias) {
  // A hidden parameter takes its position from the count of parameters declared so far, so it
  // falls after the visible ones declared before it.
  npqPowerParam()->Add(alias).SetPosicao(npqPowerParam()->Count()).SetTipo(ntpOculto);
}

void TnKivRRCusto::DeclararEmpresaECompetencia() {
  TnpqPowerParam *p = npqPowerParam();
  p->Add(P_COMPET)
      .SetCaption(QStringLiteral("Competência"))
      .SetPosicao(0)
      .SetDicionario(QStringLiteral("DICDATAMESANO"))
      .SetRequerido(true);
  p->Add(P_EMPRESA)
      .SetCaption(QStringLiteral("Empresa"))
      .SetPosicao(1)
      .SetDicionario(QStringLiteral("CODIGOEMPRESA"))
      .SetMultiplaSelecao(true)
      .SetHint(nDicaSelecaoMultipla());
}

void TnKivRRCusto::ValidarDado() {
  TnDMRelatorio::ValidarDado();
  // The base checks run first; the parsed selection is kept in FEmpresas, which Escolhida consults
  // for each company.
  FEmpresas = nInclusaoDoParametro(npqPowerParam()->Param(P_EMPRESA));
}

void TnKivRRCusto::LerCompetencia() {
  const QDate data = npqPowerParam()->Param(P_COMPET)->GetAsDate();
  if (!data.isValid())
    throw EnParam(npqPowerParam()->Param(P_COMPET), QStringLiteral("Informe a competência."));
  // Any day of the month gives the same span: for a day in a 30-day month, FInicio is day 1 and
  // addDays(30 - 1) lands on day 30.
  FInicio = QDate(data.year(), data.month(), 1);
  FFim = FInicio.addDays(FInicio.daysInMonth() - 1);
}

// An empty selection takes every company.
bool TnKivRRCusto::Escolhida(int empresa) const { return FEmpresas.Vazia() || FEmpresas.Contem(empresa); }

bool TnKivRRCusto::CabeNaLinha(int empresa) {
  // Negative codes and codes above 9999 are both skipped, each with its own message line.
  if (empresa >= 0 && empresa <= 9999)
    return true;
  Msg(QStringLiteral("Empresa %1: o código não cabe nos quatro dígitos das linhas; não impressa.").arg(empresa));
  return false;
}

TnPtrDM<TnDMPowerParam> TnKivRRCusto::RodarAnalise(const QList<QPair<QString, QString>> &valores) {
  TnPtrDM<TnDMPowerParam> p = CriarProcesso(ANALISE);
  // The month's first day is set first; the caller's pairs are then set by alias, in the order
  // given, before Executar.
  p->npqPowerParam()->Param(QStringLiteral("pCompet"))->SetAsDate(FInicio);
  for (const auto &[alias, valor] : valores)
    p->npqPowerParam()->SetValues(alias, valor);
  p->Executar();
  return p;
}

TnBCD TnKivRRCusto::CustoFixoMes(const TnDMPowerParam *analise) {
  const QString total = analise->Param(QStringLiteral("pTotalCustoFixo")).trimmed();
  // A blank result counts as zero cents, not as an error.
  return total.isEmpty() ? TnBCD(0, 2) : nStrToFloat(total);
}

void TnKivRRCusto::Resumo(int impressas, const TnBCD &custoFixo, const TnDMPowerParam *analise) {
  for (const TnLinhaMensagem &l : analise->TodasMensagens())
    Msg(l.Tipo, l.Texto);
  QString resumo = QStringLiteral("Empresas: %1 - Custo fixo: %2").arg(impressas).arg(Valor(custoFixo));
  const QString fora = analise->Param(QStringLiteral("pCustoFixoNaoDistribuido")).trimmed();
  // The undistributed part is read the same way and joins the summary only when it is not zero.
  const TnBCD naoDistribuido = fora.isEmpty() ? TnBCD(0, 2) : nStrToFloat(fora);
  if (!naoDistribuido.IsZero())
    resumo += QStringLiteral(" - Não distribuído: %1").arg(Valor(naoDistribuido));
  Msg(resumo);
}

QString TnKivRRCusto::Codigo4(int empresa) {
  if (empresa < 0)
    return QStringLiteral("%1").arg(empresa, 4, 10, QLatin1Char('0'));
  const QString codigo = QString::number(empresa);
  // Short codes are left-padded with zeros, so 7 gives "0007"; five or more digits are kept whole.
  return codigo.size() >= 4 ? codigo : QString(4 - codigo.size(), u'0') + codigo;
}

QString TnKivRRCusto::HorasSegundos(qint64 segundos) { return ConverteSegundoEmHoraStr(segundos); }

QString TnKivRRCusto::Valor(const TnBCD &valor) {
  const TnBCD centavos = valor.Arredondado(2);
  // The limit applies to the rounded cents: 10^18 cents is 10^16 whole units, the 16 integer
  // digits the message names.
  if (centavos.Unidades() >= 1000000000000000000LL || centavos.Unidades() <= -1000000000000000000LL)
    throw EnErro(QStringLiteral("O valor %1 não cabe nos 16 dígitos inteiros de um valor monetário.")
                     .arg(FormatFloat(QStringLiteral("#,##0.00"), centavos)));
  // "#,##0.00" written directly (one line per company and month): "-" when
  // not zero, the integer part in groups of three with ".", "," and the
  // cents.
  const qint64 u = centavos.Unidades();
  // The magnitude is taken as unsigned so that negating cannot overflow; the sign is added back at
  // the end.
  quint64 a = u < 0 ? 0 - quint64(u) : quint64(u);
  char d[40];
  int n = 0;
  // Characters are written backwards into d: the two cents digits, the comma, then integer digits
  // with a dot after every three; the last loop reverses them. Example: -1234567.891 rounds to
  // -123456789 cents, written "98,765.432.1-" and reversed to "-1.234.567,89".
  d[n++] = char('0' + a % 10);
  a /= 10;
  d[n++] = char('0' + a % 10);
  a /= 10;
  d[n++] = ',';
  int grupo = 0;
  // The do-while writes at least one integer digit, so zero prints "0,00" and is never signed.
  do {
    if (grupo == 3) {
      d[n++] = '.';
      grupo = 0;
    }
    d[n++] = char('0' + a % 10);
    a /= 10;
    ++grupo;
  } while (a != 0);
  if (u < 0)
    d[n++] = '-';
  QString texto(n, Qt::Uninitialized);
  for (int k = 0; k < n; ++k)
    texto[k] = QLatin1Char(d[n - 1 - k]);
  return texto;
}

// A Null code reads as 0.
int TnKivRRCusto::Codigo(const TnField *campo) { return campo->IsNull() ? 0 : campo->AsInteger(); }

TnBCD TnKivRRCusto::Decimal(const TnField *campo) {
  // A Null amount reads as zero at two places.
  return campo->IsNull() ? TnBCD(0, 2) : TnBCD::DeVariant(campo->Value(), 2);
}

QString TnKivRRCusto::ParamOu(const QString &alias, const QString &padrao) const {
  const QString valor = Param(alias).trimmed();
  // A value that is blank after trimming, whitespace included, gives padrao.
  return valor.isEmpty() ? padrao : valor;
}
