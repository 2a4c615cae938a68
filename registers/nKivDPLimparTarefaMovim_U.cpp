/*
 * Deletes the TAREFAMOVIM rows of a date range after the user confirms. Condicao checks the dates
 * and turns the period, task, classification, company, establishment and cleaning-type parameters
 * into SQL text. ValidarDado runs it so bad input fails before anything is asked. Executar runs it
 * again, lists the matching keys, and deletes them through a batch writer keyed by company,
 * establishment, task and date. The result goes to the message list that DepoisConfigurar or
 * Executar creates once and keeps.
 */
#include "nKivDPLimparTarefaMovim_U.h"
#include "nKivSelecaoTarefas_U.h"

#include "nAction_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFiltroParametro_U.h"
#include "nFraListaMensagem_U.h"
#include "nFuncoes_U.h"
#include "nGravadorLote_U.h"
#include "nMensagens_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "npqPowerParam_U.h"

using namespace nKivSelecaoTarefas;

namespace {

const QString CLASSE = QStringLiteral("TnKivDPLimparTarefaMovim");
const QString CAPTION = QStringLiteral("Limpar Movimento de Tarefas");

const QString P_TIPO = QStringLiteral("pTipoLimpeza");

// A static instance registers the three message texts under one group when the library loads, and
// its destructor removes the group when it unloads.
struct TnKivMensagensLimparMovim {
  TnKivMensagensLimparMovim() {
    nRegistrarMensagens(
        QStringLiteral("nKivPk.limparmovim"),
        {
            {QStringLiteral("nKivSAtencaoLimpaMovimento"),
             QStringLiteral("Atenção: os movimentos de tarefas do período informado serão excluídos.")},
            {QStringLiteral("nKivSDesejaExcluirMovimento"), QStringLiteral("Deseja excluir os movimentos?")},
            {QStringLiteral("nKivSNenhumMovimentoExcluir"),
             QStringLiteral("Não houve registros para exclusão! Informe os parâmetros de forma menos restritiva.")},
        });
  }
  ~TnKivMensagensLimparMovim() { nRemoverMensagens(QStringLiteral("nKivPk.limparmovim")); }
} GKivMensagensLimparMovim;

} // namespace

TnKivDPLimparTarefaMovim::TnKivDPLimparTarefaMovim(QObject *owner) : TnDMPowerParam(owner) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(CAPTION);
  nKivAdicionarPeriodo(p);
  // The combo's values are "1" (all movements) and "2" (only those with origin 1); Condicao
  // compares the trimmed text with "2", so any other value deletes all of them.
  p->Add(P_TIPO)
      .SetCaption(QStringLiteral("Tipo Limpeza"))
      .SetPosicao(3)
      .SetTipoControle(ntcComboBox)
      .SetListaValores(QStringLiteral("Limpar Todas=1;Limpar Tarefas não Movimentadas=2"))
      .SetRequerido(true)
      .SetPadrao(QStringLiteral("1"))
      .SetHint(QStringLiteral("Informe quais movimentos serão excluídos"));
  nKivAdicionarSelecaoTarefas(p, QStringLiteral("Tarefa"));
}

TnKivDPLimparTarefaMovim::~TnKivDPLimparTarefaMovim() = default;

QList<TnMenuEntrada> TnKivDPLimparTarefaMovim::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = CAPTION,
           .Categoria = QStringLiteral("20 Movimentos\\10 Tarefas"),
           .Indice = 40,
           .ShortCut = scShift + scCtrl + vkF1 + 2,
           .Imagem = 168}};
}

void TnKivDPLimparTarefaMovim::DepoisConfigurar(QWidget *form) {
  TnDMPowerParam::DepoisConfigurar(form);
  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
}

// The dates are checked and every typed selection turned into a condition
// before anything is asked or deleted.
QString TnKivDPLimparTarefaMovim::Condicao() const {
  TnpqPowerParam *p = npqPowerParam();
  TnpqParamItem *final_ = p->Param(P_FINAL);
  if (p->Param(P_INICIAL)->GetAsDate() > final_->GetAsDate())
    throw EnParam(final_, nMsg(QStringLiteral("nBuxSValidarData")));
  QString condicao;
  // Each call appends to `condicao`, which starts empty. The whole text is appended after the
  // date-range where clause in Executar, so every piece must read as a continuation of that
  // clause.
  nAcrescentarFiltro(condicao, p, P_TAREFA, QStringLiteral("T.CODIGOTAREFA"));
  nAcrescentarFiltro(condicao, p, P_CLASSIF, QStringLiteral("TA.CLASSIFTAREFA"), false);
  nAcrescentarFiltro(condicao, p, P_EMPRESA, QStringLiteral("T.CODIGOEMPRESA"));
  nAcrescentarFiltro(condicao, p, P_ESTAB, QStringLiteral("T.CODIGOESTAB"));
  if (p->Param(P_TIPO)->GetAsString().trimmed() == QLatin1String("2"))
    condicao += QStringLiteral(" and ORIGEMDADO = 1");
  return condicao;
}

void TnKivDPLimparTarefaMovim::ValidarDado() {
  TnDMPowerParam::ValidarDado();
  // Only the checks matter here: the condition text is thrown away, and an invalid date range
  // raises EnParam before execution.
  Condicao();
}

void TnKivDPLimparTarefaMovim::Executar() {
  TnDMPowerParam::Executar();
  // Only button 0 ("Sim") goes on; any other answer, including closing the dialog, returns before
  // any query runs.
  const int resposta = nMessageDlg(nMsg(QStringLiteral("nKivSAtencaoLimpaMovimento")) + QLatin1Char('\n') +
                                       nMsg(QStringLiteral("nKivSDesejaExcluirMovimento")),
                                   mtConfirmation, {QStringLiteral("Sim"), QStringLiteral("Não")}, 1, 0);
  if (resposta != 0)
    return;

  TnCronometro cronometro;
  TempoInicio(cronometro);
  TnpqPowerParam *p = npqPowerParam();
  // The condition is rebuilt at execution, so the dates are checked again against the values in
  // effect now.
  const QString condicao = Condicao();
  const QDate inicial = p->Param(P_INICIAL)->GetAsDate();
  const QDate final_ = p->Param(P_FINAL)->GetAsDate();

  TnParams faixa;
  faixa.Add(QStringLiteral("pDataInicial")).SetAsDate(inicial);
  faixa.Add(QStringLiteral("pDataFinal")).SetAsDate(final_);
  // The condition comes after the range, so its filters can use both aliases: T for TAREFAMOVIM
  // and TA for TAREFA.
  auto linhas = AbrirSQL(QStringLiteral(" select T.CODIGOEMPRESA ,T.CODIGOESTAB ,T.CODIGOTAREFA ,T.DATATAREFA "
                                        "from TAREFAMOVIM T join TAREFA TA on (TA.CODIGOTAREFA = T.CODIGOTAREFA) "
                                        "where T.DATATAREFA between :pDataInicial and :pDataFinal") +
                             condicao,
                         faixa);

  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
  // Clearing the list and the counter keeps the early returns below from showing the messages or
  // the Excluidos() count of an earlier run.
  FMensagem->Limpar();
  FExcluidos = 0;
  if (linhas->IsEmpty()) {
    FMensagem->AddMensagem(ntMsgAviso, nMsg(QStringLiteral("nKivSNenhumMovimentoExcluir")));
    return;
  }
  // The movements listed are deleted in batches; the count is what the
  // deletes removed (another run may have deleted some of them meanwhile).
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  // The column order here fixes the indices 0 to 3 that the loop sets for each key.
  TnGravadorLote excluir(con, QStringLiteral("TAREFAMOVIM"),
                         {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB"),
                          QStringLiteral("CODIGOTAREFA"), QStringLiteral("DATATAREFA")});
  for (linhas->First(); !linhas->Eof(); linhas->Next()) {
    excluir.SetAsInteger(0, linhas->Fields(0)->AsInteger());
    excluir.SetAsInteger(1, linhas->Fields(1)->AsInteger());
    excluir.SetAsInteger(2, linhas->Fields(2)->AsInteger());
    excluir.SetAsDate(3, linhas->Fields(3)->AsDate());
    // Excluir only queues the delete for the key just set; nothing reaches the table until Gravar.
    excluir.Excluir();
  }
  excluir.Gravar();
  // A delete refused by the database stops the run, as any error does.
  if (!excluir.Recusadas().isEmpty()) {
    throw nErroDaRecusa(excluir.Recusadas().first());
  }
  FExcluidos = int(excluir.Excluidos());
  // If every listed row is already gone, the user gets the same warning as for an empty listing,
  // and no register is refreshed.
  if (FExcluidos == 0) {
    FMensagem->AddMensagem(ntMsgAviso, nMsg(QStringLiteral("nKivSNenhumMovimentoExcluir")));
    return;
  }
  // Dependent registers are refreshed only when at least one row was deleted.
  AtualizarAoConcluir(QStringLiteral("TnKivDMTarefaMovim"));
  AtualizarAoConcluir(QStringLiteral("TnKivDCTarefaMovim"));
  FMensagem->AddMensagem(ntMsgInformacao, QString::number(FExcluidos) +
                                              QStringLiteral(" Movimento(s) excluído(s) do período ") +
                                              p->Param(P_INICIAL)->GetAsString() + QStringLiteral(" - ") +
                                              p->Param(P_FINAL)->GetAsString() + QLatin1Char('.'));
  FMensagem->AddConcluida(cronometro);
}

namespace {
// Registers the class under the CLASSE name when the library loads.
TnRegistroUnidade RegistroKivDPLimparTarefaMovim{nClasse<TnKivDPLimparTarefaMovim>(CLASSE)};
} // namespace
