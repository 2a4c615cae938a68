/*
 * Registers a parameter-driven process that copies every CUSTOESCRITFIXO row of an origin month
 * into a destination month. The origin and destination parameters interact in two places. Leaving
 * the origin fills in the destination as the following month, and ValidarDado rejects a
 * destination in the same month as the origin. Executar may clear the destination month after a
 * confirmation, then copies with one INSERT ... SELECT whose affected-row count is reported.
 */
#include "nKivDPGerarCustosFixos_U.h"

#include "nDMSQLDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nFraListaMensagem_U.h"
#include "nFuncoes_U.h"
#include "nMensagens_U.h"
#include "npqPowerParam_U.h"

namespace {

const QString GCaptionDPGerarCustosFixos = QStringLiteral("Duplicar Custos Fixos");
const QString P_ORIGEM = QStringLiteral("CompetOrig");
const QString P_DESTINO = QStringLiteral("CompetDest");

// The month of a competence parameter, first to last day, as bound values.
TnParams FaixaDoMes(const QDate &mes) {
  TnParams faixa;
  faixa.Add(QStringLiteral("pIni")).SetAsDate(mes);
  // Adding daysInMonth - 1 reaches the month's last day only when mes is the first day. For
  // example, day 1 of a 30-day month gives day 30.
  faixa.Add(QStringLiteral("pFim")).SetAsDate(mes.addDays(mes.daysInMonth() - 1));
  return faixa;
}

} // namespace

TnKivDPGerarCustosFixos::TnKivDPGerarCustosFixos(QObject *owner) : TnDMPowerParam(owner) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(GCaptionDPGerarCustosFixos);
  p->Add(P_ORIGEM)
      .SetCaption(QStringLiteral("Competência Origem"))
      .SetPosicao(1)
      .SetDicionario(QStringLiteral("DICDATAMESANO"))
      .SetRequerido(true)
      .SetHint(QStringLiteral("Informe a competência origem"));
  p->Add(P_DESTINO)
      .SetCaption(QStringLiteral("Competência Destino"))
      .SetPosicao(2)
      .SetDicionario(QStringLiteral("DICDATAMESANO"))
      .SetRequerido(true)
      .SetHint(QStringLiteral("Informe a competência destino"));
}

QList<TnMenuEntrada> TnKivDPGerarCustosFixos::EntradasMenu() {
  return {{.Modulo = npmnQev,
           .Caption = GCaptionDPGerarCustosFixos,
           .Categoria = QStringLiteral("10 Movimentos\\25 Custos e Produtividade"),
           .Indice = 4,
           .CriarMenu = false,
           .CriarHTTP = true,
           .IgnorarAbreFecha = true},
          {.Modulo = npmnKiv,
           .SenaoCom = {npmnQev},
           .Caption = GCaptionDPGerarCustosFixos,
           .Categoria = QStringLiteral("20 Movimentos\\50 Custos e Produtividade"),
           .Indice = 20,
           .CriarHTTP = false}};
}

// Creates the message list once; Executar repeats the same check so it also works without a
// configured form.
void TnKivDPGerarCustosFixos::DepoisConfigurar(QWidget *form) {
  TnDMPowerParam::DepoisConfigurar(form);
  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
}

void TnKivDPGerarCustosFixos::npqPowerParamParamExit(TnpqParamItem *item, int tecla) {
  TnDMPowerParam::npqPowerParamParamExit(item, tecla);
  if (item->Alias().compare(P_ORIGEM, Qt::CaseInsensitive) != 0 || item->Vazio())
    return;
  // The proposal overwrites whatever destination was already typed. For example, an origin in
  // month 12 yields month 1 of the next year. Nothing happens when the origin is left empty or
  // another parameter is exited.
  npqPowerParam()->Param(P_DESTINO)->SetAsDate(IncMonth(item->GetAsDate(), 1));
}

// Copying a month onto itself would first delete the very rows it copies.
void TnKivDPGerarCustosFixos::ValidarDado() {
  TnDMPowerParam::ValidarDado();
  TnpqParamItem *origem = npqPowerParam()->Param(P_ORIGEM);
  TnpqParamItem *destino = npqPowerParam()->Param(P_DESTINO);
  // When either month is empty, this check is skipped.
  if (origem->Vazio() || destino->Vazio())
    return;
  const QDate o = origem->GetAsDate(), d = destino->GetAsDate();
  // Only the year and month are compared, so two different days of the same month still count as
  // the same competence.
  if (o.year() == d.year() && o.month() == d.month())
    throw EnParam(destino, nMsg(QStringLiteral("nKivSCompetDestIgualOrig")));
}

void TnKivDPGerarCustosFixos::Executar() {
  TnDMPowerParam::Executar();
  TnCronometro cronometro;
  TempoInicio(cronometro);
  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
  FMensagem->Limpar();

  const QDate destino = npqPowerParam()->Param(P_DESTINO)->GetAsDate();
  const QDate origem = npqPowerParam()->Param(P_ORIGEM)->GetAsDate();
  const TnParams faixaDestino = FaixaDoMes(destino);
  const QString condicao = QStringLiteral("COMPETCUSTO between :pIni and :pFim");
  // The delete runs only when a destination row exists, and only after the confirmation. Any
  // answer other than index 0 ("Sim") aborts before anything is deleted.
  if (nDMSQLDataSet().PegarTemRegistro(QStringLiteral("CUSTOESCRITFIXO"), QStringLiteral("CODIGOCUSTOESCRIT"),
                                       condicao, faixaDestino)) {
    const int resposta =
        nMessageDlg(QStringLiteral("Existem registros na competência destino, Apagar registros e continuar processo?"),
                    mtConfirmation, {QStringLiteral("Sim"), QStringLiteral("Não")}, 1, 1);
    if (resposta != 0)
      Abort();
    nDMSQLDataSet().Executar(QStringLiteral("delete from CUSTOESCRITFIXO where ") + condicao, faixaDestino);
  }

  // The copy selects origin rows by the origin month's range and stamps each one with the
  // destination date exactly as given, cast to DATE in the SQL. The range check uses the same
  // condition string as the delete.
  TnParams copia = FaixaDoMes(origem);
  copia.Add(QStringLiteral("pCompetDest")).SetAsDate(destino);
  const int gerados = nDMSQLDataSet().Executar(
      QStringLiteral("insert into CUSTOESCRITFIXO (COMPETCUSTO, CODIGOCUSTOESCRIT, SEQCUSTO, CODIGODPTOESCRIT, "
                     "VALORCUSTO) select CAST(:pCompetDest AS DATE), CODIGOCUSTOESCRIT, SEQCUSTO, CODIGODPTOESCRIT, "
                     "VALORCUSTO from CUSTOESCRITFIXO where ") +
          condicao,
      copia);
  // Both named objects are refreshed so any open view of the fixed costs reloads.
  AtualizarAoConcluir(QStringLiteral("TnKivDMCustoEscritFixo"));
  AtualizarAoConcluir(QStringLiteral("TnKivDCCustoEscritFixo"));
  FMensagem->AddMensagem(ntMsgInformacao,
                         QStringLiteral("Quantidade de custos fixos gerados: ") + QString::number(gerados));
  FMensagem->AddConcluida(cronometro);
}

namespace {
TnRegistroUnidade GRegistroKivDPGerarCustosFixos{nClasse<TnKivDPGerarCustosFixos>(QStringLiteral("TnKivDPGerarCustosFixos"))};
} // namespace
