/*
 * Copies the module appointments of one month to another month. The parameters are the origin and
 * target months and a module inclusion text. Leaving the origin proposes the next month as the
 * target. ValidarDado refuses equal months and a bad module text before the run. Executar deletes
 * the target month's rows of those modules, once the user confirms, and then inserts copies of the
 * origin's rows dated the target's first day. It lists how many rows were generated.
 */
#include "nKivDPDuplicarApontamentosModulos_U.h"

#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nFiltroParametro_U.h"
#include "nFraListaMensagem_U.h"
#include "nFuncoes_U.h"
#include "nMensagens_U.h"
#include "nParams_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "npqPowerParam_U.h"

#include <QDate>

namespace {

const QString CLASSE_DPDUPLICARAPONTAMENTOSMODULOS = QStringLiteral("TnKivDPDuplicarApontamentosModulos");
const QString CAPTION_DPDUPLICARAPONTAMENTOSMODULOS = QStringLiteral("Duplicar Apontamentos Módulos");
const QString P_ORIGEM_DPDUPLICARAPONTAMENTOSMODULOS = QStringLiteral("pCompetOrig");
const QString P_DESTINO_DPDUPLICARAPONTAMENTOSMODULOS = QStringLiteral("pCompetDest");
const QString P_MODULO = QStringLiteral("pModulo");

// The message is registered under its group when the program starts and removed when it ends, so
// nMsg can resolve nKivSCompetDestIgualOrig during a run.
struct TnKivMensagensDuplicarApont {
  TnKivMensagensDuplicarApont() {
    nRegistrarMensagens(QStringLiteral("nKivPk.duplicarapont"),
                        {
                            {QStringLiteral("nKivSCompetDestIgualOrig"),
                             QStringLiteral("Competência destino deve ser diferente da competência origem.")},
                        });
  }
  ~TnKivMensagensDuplicarApont() { nRemoverMensagens(QStringLiteral("nKivPk.duplicarapont")); }
} GKivMensagensDuplicarApont;

// Moves any day of a month to day 1 of the same month, so comparisons and ranges work by month;
// for example, day 17 becomes day 1. An invalid date is returned unchanged.
QDate primeiroDia(const QDate &d) { return d.isValid() ? QDate(d.year(), d.month(), 1) : d; }

} // namespace

TnKivDPDuplicarApontamentosModulos::TnKivDPDuplicarApontamentosModulos(QObject *owner) : TnDMPowerParam(owner) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(CAPTION_DPDUPLICARAPONTAMENTOSMODULOS);
  p->Add(P_ORIGEM_DPDUPLICARAPONTAMENTOSMODULOS)
      .SetCaption(QStringLiteral("Competência Origem"))
      .SetPosicao(1)
      .SetDicionario(QStringLiteral("DICDATAMESANO"))
      .SetRequerido(true)
      .SetHint(QStringLiteral("Informe a competência origem"));
  p->Add(P_DESTINO_DPDUPLICARAPONTAMENTOSMODULOS)
      .SetCaption(QStringLiteral("Competência Destino"))
      .SetPosicao(2)
      .SetDicionario(QStringLiteral("DICDATAMESANO"))
      .SetRequerido(true)
      .SetHint(QStringLiteral("Informe a competência destino"));
  // Module codes and ranges typed as an inclusion text ("2;6;7", "1..192"),
  // not a pick from the module combo of the entry.
  p->Add(P_MODULO)
      .SetCaption(QStringLiteral("Módulo"))
      .SetPosicao(3)
      .SetDicionario(QStringLiteral("CODIGOMODULO"))
      .SetTipoControle(ntcEdit)
      .SetListaValores(QString())
      .SetMultiplaSelecao(true)
      .SetRequerido(true)
      .SetHint(QStringLiteral("Informe os módulos"));
}

TnKivDPDuplicarApontamentosModulos::~TnKivDPDuplicarApontamentosModulos() = default;

QList<TnMenuEntrada> TnKivDPDuplicarApontamentosModulos::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = CAPTION_DPDUPLICARAPONTAMENTOSMODULOS,
           .Categoria = QStringLiteral("20 Movimentos\\50 Custos e Produtividade"),
           .Indice = 70}};
}

void TnKivDPDuplicarApontamentosModulos::DepoisConfigurar(QWidget *form) {
  TnDMPowerParam::DepoisConfigurar(form);
  // The message list is created once, the first time the form is configured; Executar creates it
  // as well when the run had no form.
  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
}

void TnKivDPDuplicarApontamentosModulos::npqPowerParamParamExit(TnpqParamItem *item, int tecla) {
  TnDMPowerParam::npqPowerParamParamExit(item, tecla);
  // Only the origin reacts, and only when it has a typed value; a blank origin leaves the target
  // as it is.
  if (item->Alias().compare(P_ORIGEM_DPDUPLICARAPONTAMENTOSMODULOS, Qt::CaseInsensitive) != 0 || item->GetAsString().trimmed().isEmpty())
    return;
  const QDate origem = item->GetAsDate();
  if (origem.isValid())
    npqPowerParam()->Param(P_DESTINO_DPDUPLICARAPONTAMENTOSMODULOS)->SetAsDate(primeiroDia(origem).addMonths(1));
}

QString TnKivDPDuplicarApontamentosModulos::CondicaoModulo() const {
  QString condicao;
  nAcrescentarFiltro(condicao, npqPowerParam(), P_MODULO, QStringLiteral("CODIGOMODULO"));
  return condicao;
}

void TnKivDPDuplicarApontamentosModulos::ValidarDado() {
  TnDMPowerParam::ValidarDado();
  TnpqPowerParam *p = npqPowerParam();
  // Both sides are moved to day 1, so two different days of the same month count as the same month
  // and are refused.
  if (primeiroDia(p->Param(P_ORIGEM_DPDUPLICARAPONTAMENTOSMODULOS)->GetAsDate()) == primeiroDia(p->Param(P_DESTINO_DPDUPLICARAPONTAMENTOSMODULOS)->GetAsDate()))
    throw EnParam(p->Param(P_DESTINO_DPDUPLICARAPONTAMENTOSMODULOS), nMsg(QStringLiteral("nKivSCompetDestIgualOrig")));
  // The result is discarded: the call is made so that a module text that is not codes and ranges
  // is refused here, before any row is touched.
  CondicaoModulo();
}

void TnKivDPDuplicarApontamentosModulos::Executar() {
  TnDMPowerParam::Executar();
  TnCronometro cronometro;
  // Starts the timer whose elapsed time AddConcluida reports at the end.
  TempoInicio(cronometro);
  TnpqPowerParam *p = npqPowerParam();
  const QString condicao = CondicaoModulo();
  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
  FMensagem->Limpar();

  const QDate destino = primeiroDia(p->Param(P_DESTINO_DPDUPLICARAPONTAMENTOSMODULOS)->GetAsDate());
  const QDate origem = primeiroDia(p->Param(P_ORIGEM_DPDUPLICARAPONTAMENTOSMODULOS)->GetAsDate());
  TnParams faixaDestino;
  faixaDestino.Add(QStringLiteral("pInicio")).SetAsDate(destino);
  // The range runs from the target's first day to the last day of that month, inclusive; a 30-day
  // month gives days 1 to 30.
  faixaDestino.Add(QStringLiteral("pFim")).SetAsDate(destino.addMonths(1).addDays(-1));
  // The existence check and the delete share this clause, module condition included, so the delete
  // removes exactly the rows the check found.
  const QString noDestino =
      QStringLiteral(" from CONTROLEMODULO where COMPETCONTROLE between :pInicio and :pFim") + condicao;

  TnConexaoBD &con = nDMConexao().nSQLConnection();
  if (!AbrirSQL(QStringLiteral(" select CODIGOEMPRESA") + noDestino, faixaDestino)->IsEmpty()) {
    const int resposta =
        nMessageDlg(QStringLiteral("Existem registros na competência destino, Apagar registros e continuar processo?"),
                    mtConfirmation, {QStringLiteral("Sim"), QStringLiteral("Não")}, -1, 1);
    // Only answer 0 (Sim) goes on; any other answer aborts before the delete.
    if (resposta != 0)
      Abort();
    // Only the chosen modules are deleted; the target month's rows of other modules stay.
    con.Executar(QStringLiteral(" delete") + noDestino, faixaDestino);
  }

  TnParams copia;
  copia.Add(QStringLiteral("pCompetDest")).SetAsDate(destino);
  copia.Add(QStringLiteral("pInicio")).SetAsDate(origem);
  copia.Add(QStringLiteral("pFim")).SetAsDate(origem.addMonths(1).addDays(-1));
  // Each origin row of the chosen modules is copied with COMPETCONTROLE set to the target's first
  // day; the count returned by Executar is reported as the number generated.
  const int gerados = con.Executar(
      QStringLiteral(" insert into CONTROLEMODULO ( COMPETCONTROLE ,CODIGOEMPRESA ,CODIGOMODULO ,QTDADEAUTOM "
                     ",QTDADEDIGIT ,QTDADEIMPORT )  select CAST(:pCompetDest AS DATE) COMPETCUSTO ,CODIGOEMPRESA "
                     ",CODIGOMODULO ,QTDADEAUTOM ,QTDADEDIGIT ,QTDADEIMPORT from CONTROLEMODULO where "
                     "COMPETCONTROLE between :pInicio and :pFim") +
          condicao,
      copia);
  FMensagem->AddMensagem(ntMsgInformacao, QStringLiteral("Quantidade de apontamentos gerados: ") +
                                              QString::number(gerados));
  // Registers open on this class read their rows again once the run has ended.
  AtualizarAoConcluir(QStringLiteral("TnKivDMControleModulo"));
  FMensagem->AddConcluida(cronometro);
}

namespace {
TnRegistroUnidade RegistroKivDPDuplicarApontamentosModulos{nClasse<TnKivDPDuplicarApontamentosModulos>(CLASSE_DPDUPLICARAPONTAMENTOSMODULOS)};
} // namespace
