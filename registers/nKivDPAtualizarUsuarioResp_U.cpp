/*
 * Changes the responsible user of task-by-establishment rows (TAREFAESTAB.CODIGOUSUARIORESP) with
 * a single update, optionally limited to chosen companies and establishments. LerParametros reads
 * and checks both user codes and builds the filter condition. ValidarDado calls it so bad codes
 * are refused at validation, and Executar calls it again before running. Executar picks one of
 * four statements depending on which users were given and binds the codes as parameters. It then
 * asks the task-establishment registers to refresh when any row changed.
 */
#include "nKivDPAtualizarUsuarioResp_U.h"

#include "nAction_U.h"
#include "nExcecoes_U.h"
#include "nFiltroParametro_U.h"
#include "nFormat_U.h"
#include "nFraListaMensagem_U.h"
#include "nFuncoes_U.h"
#include "nMensagens_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "npqPowerParam_U.h"

#include <QRegularExpression>

namespace {

const QString CLASSE_DPATUALIZARUSUARIORESP = QStringLiteral("TnKivDPAtualizarUsuarioResp");
const QString CAPTION_DPATUALIZARUSUARIORESP = QStringLiteral("Atualizar Usuário Reponsável das Tarefas");

const QString P_ORIGEM = QStringLiteral("pCodigoUsuarioOrigem");
const QString P_DESTINO = QStringLiteral("pCodigoUsuarioDestino");
const QString P_EMPRESA_DPATUALIZARUSUARIORESP = QStringLiteral("pCodigoEmpresa");
const QString P_ESTAB_DPATUALIZARUSUARIORESP = QStringLiteral("pCodigoEstab");

// USUARIO.CODIGOUSUARIO and TAREFAESTAB.CODIGOUSUARIORESP are small integers.
constexpr qint64 USUARIO_MINIMO = -32768;
// Both bounds are inclusive and are checked after the text has been parsed.
constexpr qint64 USUARIO_MAXIMO = 32767;

} // namespace

// FUpdate is owned by this process and reused on every run; its SQL is replaced each time.
TnKivDPAtualizarUsuarioResp::TnKivDPAtualizarUsuarioResp(QObject *owner)
    : TnDMPowerParam(owner), FUpdate(std::make_unique<TnQuery>()) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(CAPTION_DPATUALIZARUSUARIORESP);
  p->Add(P_ORIGEM)
      .SetCaption(QStringLiteral("Usuário Origem"))
      .SetPosicao(1)
      .SetLink(QStringLiteral("nQevDCUsuario"), QStringLiteral("CODIGOUSUARIO"))
      .SetDicionario(QStringLiteral("CodigoUsuario"));
  p->Add(P_DESTINO)
      .SetCaption(QStringLiteral("Usuário Destino"))
      .SetPosicao(2)
      .SetLink(QStringLiteral("nQevDCUsuario"), QStringLiteral("CODIGOUSUARIO"))
      .SetDicionario(QStringLiteral("CodigoUsuario"));
  p->Add(P_EMPRESA_DPATUALIZARUSUARIORESP)
      .SetCaption(QStringLiteral("Empresa"))
      .SetPosicao(3)
      .SetMultiplaSelecao(true)
      .SetDicionario(QStringLiteral("CodigoEmpresa"));
  p->Add(P_ESTAB_DPATUALIZARUSUARIORESP)
      .SetCaption(QStringLiteral("Matriz / Filial"))
      .SetPosicao(4)
      .SetLink(QStringLiteral("nQevDCEstab"), QStringLiteral("CodigoEstab"))
      .SetMultiplaSelecao(true)
      .SetDicionario(QStringLiteral("CodigoEstab"));
}

TnKivDPAtualizarUsuarioResp::~TnKivDPAtualizarUsuarioResp() = default;

QList<TnMenuEntrada> TnKivDPAtualizarUsuarioResp::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = CAPTION_DPATUALIZARUSUARIORESP,
           .Categoria = QStringLiteral("10 Cadastros\\10 Tarefas"),
           .Indice = 50}};
}

void TnKivDPAtualizarUsuarioResp::DepoisConfigurar(QWidget *form) {
  TnDMPowerParam::DepoisConfigurar(form);
  // The message list is created once and kept; Executar creates it too if configuration did not
  // run first.
  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
}

// A user code as typed: blank (none), or a whole number that fits the
// column. Anything else is refused on the parameter; the text never reaches
// the statement.
std::optional<int> TnKivDPAtualizarUsuarioResp::LerUsuario(const QString &alias) const {
  TnpqParamItem *item = npqPowerParam()->Param(alias);
  const QString texto = item->GetAsString().trimmed();
  if (texto.isEmpty())
    return std::nullopt;
  // The pattern accepts an optional sign and one to six digits only, so the conversion cannot
  // overflow before the range check. For example, "40000" matches but exceeds 32767 and is
  // refused, while "1.5" or "12a" fail the pattern.
  static const QRegularExpression inteiro(QStringLiteral("^[+-]?\\d{1,6}$"));
  bool ok = inteiro.match(texto).hasMatch();
  // toLongLong resets ok; it is only called once the pattern has matched.
  const qint64 codigo = ok ? texto.toLongLong(&ok) : 0;
  if (!ok || codigo < USUARIO_MINIMO || codigo > USUARIO_MAXIMO)
    throw EnParam(item, nFormat(nMsg(QStringLiteral("nKivSUsuarioRespInvalido")), {texto}));
  return int(codigo);
}

// Both users are read before the filters are built, so an invalid code throws before any condition
// text exists. The company and establishment clauses are added to Condicao by nAcrescentarFiltro.
TnKivDPAtualizarUsuarioResp::TnFiltro TnKivDPAtualizarUsuarioResp::LerParametros() const {
  TnFiltro f;
  f.Origem = LerUsuario(P_ORIGEM);
  f.Destino = LerUsuario(P_DESTINO);
  nAcrescentarFiltro(f.Condicao, npqPowerParam(), P_EMPRESA_DPATUALIZARUSUARIORESP, QStringLiteral("CODIGOEMPRESA"));
  nAcrescentarFiltro(f.Condicao, npqPowerParam(), P_ESTAB_DPATUALIZARUSUARIORESP, QStringLiteral("CODIGOESTAB"));
  return f;
}

void TnKivDPAtualizarUsuarioResp::ValidarDado() {
  TnDMPowerParam::ValidarDado();
  // The result is discarded; the call is made only for the exceptions it raises.
  LerParametros();
}

void TnKivDPAtualizarUsuarioResp::Executar() {
  TnDMPowerParam::Executar();
  TnCronometro cronometro;
  TempoInicio(cronometro);
  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
  FMensagem->Limpar();

  const TnFiltro f = LerParametros();
  QString sql;
  // Origin and destination: the origin's rows move to the destination. Origin only: its rows lose
  // their user. Destination only: rows with no user get it. Neither: rows with no user are set to
  // NULL again.
  if (f.Origem && f.Destino)
    sql = QStringLiteral(" update TAREFAESTAB set CODIGOUSUARIORESP = :pDestino where CODIGOUSUARIORESP = :pOrigem");
  else if (f.Origem)
    sql = QStringLiteral(" update TAREFAESTAB set CODIGOUSUARIORESP = NULL where CODIGOUSUARIORESP = :pOrigem");
  else if (f.Destino)
    sql = QStringLiteral(" update TAREFAESTAB set CODIGOUSUARIORESP = :pDestino where CODIGOUSUARIORESP is NULL ");
  else
    sql = QStringLiteral(" update TAREFAESTAB set CODIGOUSUARIORESP = NULL where CODIGOUSUARIORESP is NULL ");
  // The company and establishment condition follows the chosen where clause.
  sql += f.Condicao;

  FUpdate->SetSQL(sql);
  // Only the placeholders present in the chosen statement are bound.
  if (f.Origem)
    FUpdate->ParamByName(QStringLiteral("pOrigem")).SetAsInteger(*f.Origem);
  if (f.Destino)
    FUpdate->ParamByName(QStringLiteral("pDestino")).SetAsInteger(*f.Destino);
  const int linhas = FUpdate->ExecSQL();
  // The registers are refreshed only when at least one row was updated.
  if (linhas > 0) {
    AtualizarAoConcluir(QStringLiteral("TnKivDMTarefaEstab"));
    AtualizarAoConcluir(QStringLiteral("TnKivDCTarefaEstab"));
  }

  // The count is reported even when it is zero.
  FMensagem->AddMensagem(ntMsgAviso, QStringLiteral("Registros Atualizados: ") + QString::number(linhas));
  FMensagem->AddConcluida(cronometro);
}

namespace {
TnRegistroUnidade RegistroKivDPAtualizarUsuarioResp{nClasse<TnKivDPAtualizarUsuarioResp>(CLASSE_DPATUALIZARUSUARIORESP)};
} // namespace
