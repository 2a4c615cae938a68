/*
 * Implements a batch process without parameters that ensures the financial data has a cash
 * account. When the check on HIXCAIXA finds one, it only reports that. Otherwise it inserts code
 * 1, "Caixa Geral", and reports the insert. Messages go to a list made at form configuration or,
 * without a form, at the first run; each run clears it and ends with the elapsed time.
 */
#include "nWixDPConverterFinanceiro_U.h"
#include "nDMSQLDataSet_U.h"
#include "nFraListaMensagem_U.h"
#include "nFuncoes_U.h"
#include "npqPowerParam_U.h"

namespace {
constexpr int CodigoCaixa = 1;
const QString DescrCaixa = QStringLiteral("Caixa Geral");
} // namespace

TnWixDPConverterFinanceiro::TnWixDPConverterFinanceiro(QObject *owner) : TnDMPowerParam(owner) {
  npqPowerParam()->SetCaption(QStringLiteral("Conversão do Financeiro"));
}

void TnWixDPConverterFinanceiro::DepoisConfigurar(QWidget *form) {
  TnDMPowerParam::DepoisConfigurar(form);
  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
}

void TnWixDPConverterFinanceiro::Executar() {
  TnDMPowerParam::Executar();
  TnCronometro cronometro;
  TempoInicio(cronometro);
  // Made here too when no form was configured, so the process also runs without one.
  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
  // Each run starts with an empty list, so only this run's messages remain.
  FMensagem->Limpar();
  if (nDMSQLDataSet().PegarTemRegistro(QStringLiteral("HIXCAIXA"), QStringLiteral("CODIGOCAIXA"))) {
    FMensagem->AddMensagem(ntMsgInformacao,
                           QStringLiteral("O financeiro já tem caixa cadastrado: nenhum caixa foi incluído."));
  } else {
    nDMSQLDataSet().Executar(
        QStringLiteral("insert into HIXCAIXA (CODIGOCAIXA, DESCRCAIXA) values (:pCodigo, :pDescr)"),
        TnParams{{QStringLiteral("pCodigo"), CodigoCaixa}, {QStringLiteral("pDescr"), DescrCaixa}});
    FMensagem->AddMensagem(ntMsgInformacao,
                           QStringLiteral("Incluído o caixa %1 - %2.").arg(CodigoCaixa).arg(DescrCaixa));
  }
  FMensagem->AddConcluida(cronometro);
}

namespace {
TnRegistroUnidade RegistroWixDPConverterFinanceiro{nClasse<TnWixDPConverterFinanceiro>(QStringLiteral("TnWixDPConverterFinanceiro"))};
} // namespace
