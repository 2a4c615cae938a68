/*
 * Computes costs month by month. Executar turns the company choice into an SQL condition, opens
 * transaction 1 and calls Apurar; it commits on success. On any exception it clears the records
 * and progress, rolls back and rethrows. Apurar checks the period, deletes the period's rows and
 * runs the report once per month while the subclass's Imprimiu fills FRegistros through
 * Acrescentar; ValidarEmpresas then filters the records before the writer saves them.
 */
#include "nKivApurarCusto_U.h"

#include "nDMConexao_U.h"
#include "nDMRelatorio_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFiltroParametro_U.h"
#include "nFormat_U.h"
#include "nFraListaMensagem_U.h"
#include "nFraProgresso_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmPowerParam_U.h"
#include "nFuncoes_U.h"
#include "nParams_U.h"
#include "nQuery_U.h"
#include "nRelatorio_U.h"
#include "npqPowerParam_U.h"

#include <QSet>
#include <algorithm>

namespace {

const QString P_DATAINICIAL = QStringLiteral("pDataInicial");
const QString P_DATAFINAL = QStringLiteral("pDataFinal");
const QString P_EMPRESA = QStringLiteral("pCodigoEmpresa");
const QString COLUNA_EMPRESA = QStringLiteral("CODIGOEMPRESA");

// An invalid date passes through unchanged, so callers can still test isValid afterwards; a day
// such as the 17th becomes the 1st of the same month.
QDate primeiroDia(const QDate &d) { return d.isValid() ? QDate(d.year(), d.month(), 1) : d; }

} // namespace

QStringList TnKivLancamentoCusto::FieldsWhere() const { return {COLUNA_EMPRESA, QStringLiteral("DATAUSO")}; }

TnKivApurarCusto::TnKivApurarCusto(QObject *owner) : TnDMPowerParam(owner) {
  // Its own transaction however it is run (form, job, created by name).
  FNaoCriarTrans = true;
}

TnKivApurarCusto::~TnKivApurarCusto() = default;

void TnKivApurarCusto::DataModuleCreate() {
  TnDMPowerParam::DataModuleCreate();
  SetMsgExibir(true);
}

void TnKivApurarCusto::DeclararPeriodo(bool dicas) {
  TnpqPowerParam *p = npqPowerParam();
  TnpqParamItem &inicio = p->Add(P_DATAINICIAL)
                              .SetCaption(QStringLiteral("Data Inicial"))
                              .SetPosicao(1)
                              .SetDicionario(QStringLiteral("DICDATAMESANO"))
                              .SetRequerido(true);
  TnpqParamItem &fim = p->Add(P_DATAFINAL)
                           .SetCaption(QStringLiteral("Data Final"))
                           .SetPosicao(2)
                           .SetDicionario(QStringLiteral("DICDATAMESANO"))
                           .SetRequerido(true);
  if (dicas) {
    inicio.SetHint(QStringLiteral("Informe a Data Inicial"));
    fim.SetHint(QStringLiteral("Informe a Data Final"));
  }
  // Only the company parameter accepts several values; Executar turns them into one condition on
  // CODIGOEMPRESA.
  p->Add(P_EMPRESA).SetPosicao(3).SetDicionario(COLUNA_EMPRESA).SetMultiplaSelecao(true);
}

void TnKivApurarCusto::Acrescentar(std::unique_ptr<TnKivLancamentoCusto> registro) {
  FRegistros.push_back(std::move(registro));
}

int TnKivApurarCusto::Inteiro(const QString &texto) {
  // A sign and 1 to 9 ASCII digits.
  const QStringView t = QStringView(texto).trimmed();
  // For "-42", sinal is 1 and digitos is 2. Allowing at most nine digits keeps the largest value,
  // 999999999, inside int, so toInt cannot overflow.
  const qsizetype sinal = !t.isEmpty() && (t[0] == u'+' || t[0] == u'-') ? 1 : 0;
  const qsizetype digitos = t.size() - sinal;
  if (digitos < 1 || digitos > 9 ||
      !std::all_of(t.begin() + sinal, t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
    throw EnErro(QStringLiteral("\"%1\" não é um número inteiro válido.").arg(nExibirValor(texto)));
  return t.toInt();
}

std::optional<qint64> TnKivApurarCusto::Segundos(const QString &horas) {
  // "hh:mm:ss" keeps the seconds the report's shares used; "hh:mm" is whole
  // minutes.
  if (const std::optional<qint64> segundos = ConverteHoraStrEmSegundo(horas))
    return segundos;
  const std::optional<qint64> minutos = ConverteHoraStrEmMinuto(horas);
  // A text read as 90 minutes gives 5400 seconds; a text that neither reader accepts gives
  // nullopt.
  return minutos ? std::optional<qint64>(*minutos * 60) : std::nullopt;
}

QDate TnKivApurarCusto::Mes(const QString &texto) {
  QDate d = nLerData(texto);
  if (!d.isValid())
    d = nLerData(QStringLiteral("01/") + texto.trimmed());
  if (!d.isValid())
    throw EnErro(QStringLiteral("\"%1\" não é uma competência válida.").arg(nExibirValor(texto)));
  return primeiroDia(d);
}

// Pads to at least four digits: 7 gives "0007", while 12345 stays "12345".
QString TnKivApurarCusto::Codigo4(int empresa) { return QStringLiteral("%1").arg(empresa, 4, 10, QLatin1Char('0')); }

void TnKivApurarCusto::Executar() {
  TnDMPowerParam::Executar();
  TnCronometro cronometro;
  TempoInicio(cronometro);
  Mensagens()->Limpar();
  // The company choice becomes a condition before anything is touched: a
  // text that is not codes and ranges is refused here.
  const QString condicao = nFiltroDoParametro(npqPowerParam()->Param(P_EMPRESA), COLUNA_EMPRESA, true);

  TnDMConexao &con = nDMConexao();
  // Transaction 1 spans the delete, every month's report run and the writing; the report is told
  // not to create its own transaction.
  con.StartTransaction(1, true, false);
  try {
    Apurar(condicao);
  } catch (...) {
    Msg(QStringLiteral("Tudo cancelado"));
    // Clearing here leaves Registros() empty and Progresso() null after a failure, which is the
    // same state as outside a run.
    FRegistros.clear();
    FProgresso.reset();
    con.RollBack(1);
    throw;
  }
  con.Commit(1);
  Mensagens()->AddConcluida(cronometro);
}

void TnKivApurarCusto::Apurar(const QString &condicao) {
  TnpqPowerParam *p = npqPowerParam();
  // Both ends are moved to the first day of their month, so the final month is included in full
  // through pFim below.
  const QDate inicio = primeiroDia(p->Param(P_DATAINICIAL)->GetAsDate());
  const QDate fimMes = primeiroDia(p->Param(P_DATAFINAL)->GetAsDate());
  if (!inicio.isValid())
    throw EnParam(p->Param(P_DATAINICIAL), QStringLiteral("Informe a Data Inicial."));
  if (!fimMes.isValid())
    throw EnParam(p->Param(P_DATAFINAL), QStringLiteral("Informe a Data Final."));
  // When meses is 0 or less, nothing is deleted and the loop does not run, so only the company
  // check and the write of an empty list follow.
  const int meses = MonthsBetween(inicio, fimMes);

  FRegistros.clear();
  FProgresso.reset(TnFraProgresso::CriarProgresso(this));
  FProgresso->MostrarSimples(Form());

  // The report, held for the whole run; with a form only when the process
  // has one (a job, or a process created by name, runs it without).
  std::unique_ptr<TnRelatorioAberto> aberto = nAbrirRelatorio(NomeRelatorio(), ParesRelatorio(), nullptr, Form() != nullptr);
  TnDMRelatorio *relatorio = aberto->Relatorio();
  relatorio->SetOnImprimir(this, [this](TnDMRelatorio *r, int tipo) { Imprimiu(r, tipo); });
  relatorio->SetNaoCriarTrans(true);

  if (meses > 0) {
    TnParams periodo;
    periodo.Add(QStringLiteral("pInicio")).SetAsDate(inicio);
    // The last day of the final month is found as the first day of the next month minus one day; a
    // February in a leap year gives the 29th.
    periodo.Add(QStringLiteral("pFim")).SetAsDate(fimMes.addMonths(1).addDays(-1));
    QString sql = QStringLiteral("delete from ") + Tabela() + QStringLiteral(" where DATAUSO between :pInicio and :pFim");
    if (!condicao.isEmpty())
      sql += QStringLiteral(" and ") + condicao;
    nDMConexao().nSQLConnection().Executar(sql, periodo);
  }

  FProgresso->ConfigurarProgressoTotal(0, meses);
  // Before each run, FCompetencia and PCOMPET are set to the current month, so both the report and
  // Imprimiu see it.
  for (QDate atual = inicio; meses > 0 && atual <= fimMes; atual = IncMonth(atual)) {
    const QString mes = atual.toString(QStringLiteral("MM/yyyy"));
    FProgresso->SetTextoTotal(QStringLiteral("Mes: ") + mes);
    FProgresso->IncProgressoTotal();
    FCompetencia = atual;
    relatorio->SetarValor(QStringLiteral("PCOMPET"), atual);
    if (TnFrmPowerParam *form = aberto->Form())
      form->PainelParametros()->Carregar();
    // Messages are cleared for each month, so the lines read after the run belong to that month
    // only.
    relatorio->Mensagens()->Limpar();
    aberto->Executar();
    // What the twin tells of the month on its own is not repeated in the
    // report's lines.
    QStringList linhas = relatorio->Mensagens()->Textos();
    for (const QString &propria : MesApurado(relatorio))
      linhas.removeAll(propria);
    const QString texto =
        TemDados(QStringLiteral("Mes: ") + mes + QStringLiteral(" - "), linhas.join(u'\n'), QString());
    if (!texto.isEmpty())
      Msg(texto);
  }
  // The report is released before the records are checked and written.
  aberto.reset();

  FProgresso->SetTextoTotal(QStringLiteral("Validar Empresa..."));
  ValidarEmpresas(condicao);

  FProgresso->SetTextoTotal(QStringLiteral("Gravando..."));
  TGravador gravador;
  gravador.GravarLancamento(FRegistros);

  // Empties the run state after the write, matching what the accessors return outside a run.
  FRegistros.clear();
  FProgresso.reset();
}

void TnKivApurarCusto::ValidarEmpresas(const QString &condicao) {
  // A company whose month never came (no total line for it) has nothing to
  // write: the user is told which.
  std::erase_if(FRegistros, [this](const std::unique_ptr<TnKivLancamentoCusto> &r) {
    if (r->Mes.isValid())
      return false;
    Msg(ntMsgAviso, QStringLiteral("Empresa %1 sem totais na competência; não gravada.").arg(Codigo4(r->Empresa)));
    return true;
  });
  // Uses the same condition as the delete, so a record for an existing company that was not chosen
  // is also dropped.
  QString sql = QStringLiteral("select CODIGOEMPRESA from EMPRESA");
  if (!condicao.isEmpty())
    sql += QStringLiteral(" where ") + condicao;
  sql += QStringLiteral(" order by CODIGOEMPRESA");
  // Empresa is an int and is converted to qint64 for contains, so the lookup compares the numbers.
  QSet<qint64> empresas;
  const auto linhas = AbrirSQL(sql);
  for (linhas->First(); !linhas->Eof(); linhas->Next())
    empresas.insert(linhas->Fields(0)->AsInteger());
  std::erase_if(FRegistros,
                [&empresas](const std::unique_ptr<TnKivLancamentoCusto> &r) { return !empresas.contains(r->Empresa); });
}
