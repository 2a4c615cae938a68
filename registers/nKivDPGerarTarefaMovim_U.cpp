/*
 * Generates the task movements (rows of TAREFAMOVIM) of the establishments and tasks the
 * parameters select, for the dates each task's period rule yields in the chosen range or on the
 * indefinite date. Executar walks the establishments in company and establishment order. For each
 * one it reads its tasks and works out every task's dates, cached per rule and holiday table. It
 * then reads the establishment's existing movements over the span of those dates in one query and
 * hands each date to GravarMovimento, which queues an insert or a replacement in one bulk writer,
 * or skips a typed movement. The writer is flushed once after the last establishment; refused rows
 * are taken off the counts and listed, and the counts end the message list.
 */
#include "nKivDPGerarTarefaMovim_U.h"
#include "nKivSelecaoTarefas_U.h"

#include "nAction_U.h"
#include "nClock_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nFiltroParametro_U.h"
#include "nFormat_U.h"
#include "nFraListaMensagem_U.h"
#include "nFraProgresso_U.h"
#include "nFuncoes_U.h"
#include "nGravadorLote_U.h"
#include "nKivDatasTarefa_U.h"
#include "nMensagens_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "npqPowerParam_U.h"

#include <QScopeGuard>

using namespace nKivSelecaoTarefas;

namespace {

// The name the class is registered under at the end of the file.
const QString CLASSE_DPGERARTAREFAMOVIM = QStringLiteral("TnKivDPGerarTarefaMovim");
// Used both as the parameter form's caption and as the menu entry's caption.
const QString CAPTION_DPGERARTAREFAMOVIM = QStringLiteral("Gerar Movimento de Tarefas");

const QString P_PERIODO = QStringLiteral("pPeriodo");
const QString P_INDEFINIDO = QStringLiteral("pDataIndefinido");

// The columns the run writes, in the order of their positions below.
const QStringList COLUNAS{QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB"),
                          QStringLiteral("CODIGOTAREFA"),  QStringLiteral("DATATAREFA"),
                          QStringLiteral("OBSERVMOVIM"),   QStringLiteral("DATAMOVIM"),
                          QStringLiteral("CODIGOUSUARIO"), QStringLiteral("ORIGEMDADO"),
                          QStringLiteral("VALORMOVIM"),    QStringLiteral("SITUACTAREFA"),
                          QStringLiteral("CODIGOUSUARIORESP")};
// Each enumerator is the position of the column at the same place in COLUNAS, and the bulk
// writer's setters take these positions: a column added to one list must be added to the other at
// the same place.
enum TnColuna {
  cEmpresa,
  cEstab,
  cTarefa,
  cData,
  cObservacao,
  cDataMovim,
  cUsuario,
  cOrigem,
  cValores,
  cSituacao,
  cUsuarioResp
};
// The movements an establishment already has in the dates a run writes: one
// query per establishment instead of one per date. The date range is given
// together with the company and establishment, as one range of the index on
// the three, so that the index on the date alone cannot serve it: with
// statistics taken while a run was writing into a cleared table (the rows
// being written not counted, the table taken for empty) the planner would
// otherwise read the whole range of dates of every establishment each time.
const QString SQL_EXISTENTES = QStringLiteral(
    "select CODIGOTAREFA , DATATAREFA , ORIGEMDADO from TAREFAMOVIM where CODIGOEMPRESA = :pCodigoEmpresa and "
    "CODIGOESTAB = :pCodigoEstab and (CODIGOEMPRESA, CODIGOESTAB, DATATAREFA) between (:pCodigoEmpresa, "
    ":pCodigoEstab, :pDataInicial) and (:pCodigoEmpresa, :pCodigoEstab, :pDataFinal)");
// Every date of one holiday table; Feriados runs it at most once per table per run.
const QString SQL_FERIADO =
    QStringLiteral("select DATAFERIADO from FERIADO where CODIGOTABFERIADO = :pCodigoTabFeriado");

} // namespace

TnKivDPGerarTarefaMovim::TnKivDPGerarTarefaMovim(QObject *owner) : TnDMPowerParam(owner) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(CAPTION_DPGERARTAREFAMOVIM);
  // The ticked values come back as a ';'-joined list of the numbers in the value list;
  // npqPowerParamParamChange reads them and LerParametros turns them into the filter on
  // TA.PERIODOTAREFA.
  p->Add(P_PERIODO)
      .SetCaption(QStringLiteral("Período"))
      .SetPosicao(0)
      .SetTipoControle(ntcCheckListBox)
      .SetListaValores(QStringLiteral("Indefinido=0;Semanal=1;Decendial=2;Quinzenal=3;Mensal=4"))
      .SetRequerido(true)
      .SetHint(QStringLiteral("Informe o período da tarefa"));
  nKivAdicionarPeriodo(p);
  p->Add(P_INDEFINIDO)
      .SetCaption(QStringLiteral("Data Tarefas Indefinidas"))
      .SetPosicao(3)
      .SetDicionario(QStringLiteral("DICDATA"))
      .SetRequerido(true)
      .SetHint(QStringLiteral("Informe a data para as tarefas indefinidas"));
  nKivAdicionarSelecaoTarefas(p, QStringLiteral("Tarefa"));
}

TnKivDPGerarTarefaMovim::~TnKivDPGerarTarefaMovim() = default;

// Gives the text of the existing-movements query to code outside the class.
const QString &TnKivDPGerarTarefaMovim::SqlExistentes() { return SQL_EXISTENTES; }

QList<TnMenuEntrada> TnKivDPGerarTarefaMovim::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = CAPTION_DPGERARTAREFAMOVIM,
           .Categoria = QStringLiteral("20 Movimentos\\10 Tarefas"),
           .Indice = 20,
           .ShortCut = scShift + scCtrl + vkF1 + 4,
           .Imagem = 167,
           .Separador = true}};
}

void TnKivDPGerarTarefaMovim::DepoisConfigurar(QWidget *form) {
  TnDMPowerParam::DepoisConfigurar(form);
  // The message list is made once per object; Executar makes it too if configuring did not run.
  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
}

// The indefinite date is used when "Indefinido" is ticked; the range when any
// dated period is ticked.
void TnKivDPGerarTarefaMovim::npqPowerParamParamChange(TnpqParamItem *item) {
  TnDMPowerParam::npqPowerParamParamChange(item);
  if (!item || item->Alias().compare(P_PERIODO, Qt::CaseInsensitive) != 0)
    return;
  // Example: ticking Indefinido and Mensal gives "0;4", so both the indefinite date and the range
  // are enabled and required; ticking only Indefinido disables the range, which LerParametros then
  // reads as SoIndefinido.
  const QStringList marcados = item->GetAsString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
  const bool indefinido = marcados.contains(QStringLiteral("0"));
  bool datado = false;
  for (const QString &m : marcados)
    if (m != QLatin1String("0"))
      datado = true;
  TnpqPowerParam *p = npqPowerParam();
  p->EdEnabledField(P_INDEFINIDO, indefinido);
  p->EdRequiredField(P_INDEFINIDO, indefinido);
  for (const QString &alias : {P_INICIAL, P_FINAL}) {
    p->EdEnabledField(alias, datado);
    p->EdRequiredField(alias, datado);
  }
}

TnKivDPGerarTarefaMovim::TnFaixa TnKivDPGerarTarefaMovim::LerParametros() const {
  TnpqPowerParam *p = npqPowerParam();
  TnFaixa f;
  TnpqParamItem *inicial = p->Param(P_INICIAL);
  TnpqParamItem *final_ = p->Param(P_FINAL);
  // Both range items are disabled only when no dated period is ticked (see
  // npqPowerParamParamChange); then no range is read or checked.
  f.SoIndefinido = !inicial->Habilitado() && !final_->Habilitado();
  if (!f.SoIndefinido) {
    f.Inicial = inicial->GetAsDate();
    f.Final = final_->GetAsDate();
    // An open end (an invalid date) skips the check; a start after the end throws on the final
    // item, which stops ValidarDado, and Executar before anything is queued.
    if (f.Inicial.isValid() && f.Final.isValid() && f.Inicial > f.Final)
      throw EnParam(final_, nMsg(QStringLiteral("nBuxSValidarData")));
  }
  // Condicao filters the tasks query and CondicaoEstab the establishments query; Executar appends
  // each as it stands to its query's text.
  nAcrescentarFiltro(f.Condicao, p, P_PERIODO, QStringLiteral("TA.PERIODOTAREFA"));
  nAcrescentarFiltro(f.Condicao, p, P_TAREFA, QStringLiteral("T.CODIGOTAREFA"));
  nAcrescentarFiltro(f.Condicao, p, P_CLASSIF, QStringLiteral("TA.CLASSIFTAREFA"), false);
  nAcrescentarFiltro(f.CondicaoEstab, p, P_EMPRESA, QStringLiteral("E.CODIGOEMPRESA"));
  nAcrescentarFiltro(f.CondicaoEstab, p, P_ESTAB, QStringLiteral("E.CODIGOESTAB"));
  return f;
}

void TnKivDPGerarTarefaMovim::ValidarDado() {
  TnDMPowerParam::ValidarDado();
  // Called only for its checks: a reversed range throws here, and Executar reads the range and
  // filters again.
  LerParametros();
}

void TnKivDPGerarTarefaMovim::PrepararComandos() {
  // The prepared queries are kept by the object and reused by every later run; only their
  // parameters change.
  if (!FExistentes) {
    FExistentes = std::make_unique<TnQuery>();
    FExistentes->SetSQL(SQL_EXISTENTES);
    FExistentes->Prepare();
  }
  if (!FFeriado) {
    FFeriado = std::make_unique<TnQuery>();
    FFeriado->SetSQL(SQL_FERIADO);
    FFeriado->Prepare();
  }
}

// The holidays of a holiday table, read once per run; no table, no holidays.
const QSet<QDate> &TnKivDPGerarTarefaMovim::Feriados(const QVariant &tabela) {
  static const QSet<QDate> nenhum;
  // Establishments with no holiday table share one empty set.
  if (!tabela.isValid() || tabela.isNull())
    return nenhum;
  const int codigo = tabela.toInt();
  auto it = FFeriados.constFind(codigo);
  if (it != FFeriados.constEnd())
    return *it;
  QSet<QDate> datas;
  FFeriado->ParamByName(QStringLiteral("pCodigoTabFeriado")).SetAsInteger(codigo);
  auto r = FFeriado->Open();
  for (r->First(); !r->Eof(); r->Next())
    datas.insert(r->Fields(0)->AsDate());
  // QHash::insert returns an iterator to the stored set, so the caller gets a reference to the
  // cached copy.
  return *FFeriados.insert(codigo, datas);
}

// The values of the task's extra fields, each followed by "|".
QString TnKivDPGerarTarefaMovim::ValoresMovim(const QString &campoTarefa) {
  // A blank field text gives a null string, which GravarMovimento writes as Null.
  if (campoTarefa.trimmed().isEmpty())
    return QString();
  auto it = FValores.constFind(campoTarefa);
  if (it != FValores.constEnd())
    return *it;
  // The text is parsed into a parameter object; e.g. two items with values A and B give "A|B|".
  // The result is cached per text for the run.
  TnpqPowerParam campos;
  campos.CriarObjeto(campoTarefa);
  QString texto;
  for (int i = 0; i < campos.Count(); ++i)
    texto += campos.Items(i)->GetAsString() + QLatin1Char('|');
  FValores.insert(campoTarefa, texto);
  return texto;
}

quint64 TnKivDPGerarTarefaMovim::Chave(int tarefa, const QDate &data) {
  // Task in the high 32 bits and the date's Julian day in the low 32, so each (task, date) pair
  // maps to one key; e.g. task 7 on 2000-01-01 (Julian day 2451545) gives 7 << 32 | 2451545.
  return (quint64(quint32(tarefa)) << 32) | quint32(data.toJulianDay());
}

// Reads the origin of every movement the establishment has between the first
// and the last of the dates about to be written.
void TnKivDPGerarTarefaMovim::LerExistentes(int empresa, int estab, const QDate &primeira, const QDate &ultima) {
  // The previous establishment's entries are dropped, because the keys carry no company or
  // establishment.
  FExistentesEstab.clear();
  TnQuery &q = *FExistentes;
  q.ParamByName(QStringLiteral("pCodigoEmpresa")).SetAsInteger(empresa);
  q.ParamByName(QStringLiteral("pCodigoEstab")).SetAsInteger(estab);
  q.ParamByName(QStringLiteral("pDataInicial")).SetAsDate(primeira);
  q.ParamByName(QStringLiteral("pDataFinal")).SetAsDate(ultima);
  auto r = q.Open();
  // A Null origin is stored as 0, so such a movement counts as existing but not typed and gets
  // replaced.
  for (r->First(); !r->Eof(); r->Next())
    FExistentesEstab.insert(Chave(r->Fields(0)->AsInteger(), r->Fields(1)->AsDate()),
                            r->Fields(2)->IsNull() ? 0 : r->Fields(2)->AsInteger());
}

// A movement without one on its key is inserted; a calculated or imported
// one is replaced; a typed one is kept.
void TnKivDPGerarTarefaMovim::GravarMovimento(TnGravadorLote &gravador, int empresa, int estab, int tarefa,
                                              const QDate &data, const QString &valores,
                                              const QVariant &usuarioResp) {
  const quint64 chave = Chave(tarefa, data);
  const auto existente = FExistentesEstab.constFind(chave);
  const bool novo = existente == FExistentesEstab.constEnd();
  if (!novo && *existente == 2) // typed by a user: kept
    return;
  gravador.SetAsInteger(cEmpresa, empresa);
  gravador.SetAsInteger(cEstab, estab);
  gravador.SetAsInteger(cTarefa, tarefa);
  gravador.SetAsDate(cData, data);
  gravador.SetAsString(cObservacao, QString(""));
  // Every row of a run carries the FHoje and FUsuario values set once in Executar.
  gravador.SetAsDate(cDataMovim, FHoje);
  gravador.SetAsInteger(cUsuario, FUsuario);
  // The origin the run writes is not 2, so a later run replaces these rows instead of keeping
  // them.
  gravador.SetAsInteger(cOrigem, 1);
  // No extra fields: Null.
  gravador.SetAsString(cValores, valores.isEmpty() ? QString() : valores);
  gravador.SetAsString(cSituacao, QStringLiteral("0"));
  // A task with no responsible user writes Null in that column.
  if (usuarioResp.isNull() || !usuarioResp.isValid())
    gravador.Clear(cUsuarioResp);
  else
    gravador.SetAsInteger(cUsuarioResp, usuarioResp.toInt());
  if (novo) {
    gravador.Acrescentar();
    // The key is recorded as written by this run, so a second candidate for the same task and date
    // in this establishment is queued as a replacement, not a second insert.
    FExistentesEstab.insert(chave, 1);
    ++FGerados;
  } else {
    // Reached for an existing row whose origin is anything but 2, Null origin (0) included.
    gravador.Substituir();
    ++FAtualizados;
  }
}

// The movements the database refused are not counted and are listed by key;
// a replaced one stays as it was.
void TnKivDPGerarTarefaMovim::ListarRecusados(const TnGravadorLote &gravador) {
  // Runs after Gravar, once the writer knows which queued rows failed; each refusal undoes the
  // count its operation added in GravarMovimento.
  for (const TnRecusaLote &r : gravador.Recusadas()) {
    if (r.Operacao == TnOperacaoLote::Substituir)
      --FAtualizados;
    else
      --FGerados;
    // Lists company, establishment, task, the date as dd/MM/yyyy and the database's message.
    FMensagem->AddMensagem(ntMsgErro, nFormat(nMsg(QStringLiteral("nKivSGerarMovimChave")),
                                              {r.Valores[cEmpresa].toString(), r.Valores[cEstab].toString(),
                                               r.Valores[cTarefa].toString(),
                                               r.Valores[cData].toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                               r.Mensagem}));
  }
}

void TnKivDPGerarTarefaMovim::Executar() {
  TnDMPowerParam::Executar();
  TnCronometro cronometro;
  TempoInicio(cronometro);
  PrepararComandos();

  // A reversed range throws here, before the scope guard and the writer exist, so nothing is
  // queued.
  const TnFaixa f = LerParametros();
  TnFaixaDatas faixa;
  faixa.Inicial = f.Inicial;
  faixa.Final = f.Final;
  faixa.SoIndefinido = f.SoIndefinido;
  faixa.DataIndefinido = npqPowerParam()->Param(P_INDEFINIDO)->GetAsDate();

  QString sqlEstab = QStringLiteral(" select E.CODIGOEMPRESA , E.CODIGOESTAB , E.CODIGOTABFERIADO from ESTAB E ");
  // Without filters no where clause is added and every establishment is read.
  if (!f.CondicaoEstab.isEmpty())
    sqlEstab += QStringLiteral(" where 1 = 1") + f.CondicaoEstab;
  sqlEstab += QStringLiteral(" order by E.CODIGOEMPRESA, E.CODIGOESTAB");

  TnQuery tarefas;
  // One prepared query serves every establishment; its company and establishment parameters are
  // set per row of estabs.
  tarefas.SetSQL(QStringLiteral(
                     " select T.CODIGOTAREFA , TA.PERIODOTAREFA , TA.PERIODOTAREFAMES , TA.PERIODOTAREFADIA , "
                     "TA.VCTOSABDOMFER , TA.CAMPOTAREFA , T.PERIODOTAREFADIA as DIAESTAB , T.CODIGOUSUARIORESP "
                     "from TAREFAESTAB T join TAREFA TA on (TA.CODIGOTAREFA = T.CODIGOTAREFA) "
                     "where T.CODIGOEMPRESA = :pCodigoEmpresa and T.CODIGOESTAB = :pCodigoEstab ") +
                 f.Condicao + QStringLiteral(" order by T.CODIGOTAREFA"));
  tarefas.Prepare();

  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
  // Counts and messages restart at each run; the caches below are also cleared, so holidays, dates
  // and extra-field values edited between runs are read again.
  FMensagem->Limpar();
  FGerados = 0;
  FAtualizados = 0;
  // Every movement of a run carries the day it started (reading the clock
  // per row costs more than the insert) and the user who ran it.
  FHoje = Date();
  FUsuario = nDMConexao().CodigoUsuario();
  FFeriados.clear();
  FDatas.clear();
  FValores.clear();

  std::unique_ptr<TnDataSet> estabs;
  // The progress frame is dropped however the run ends, an exception included, so no progress
  // frame outlives the run.
  const auto liberar = qScopeGuard([this] { FProgresso.reset(); });
  estabs = AbrirSQL(sqlEstab);
  // One bulk writer for the whole run: GravarMovimento queues the rows, and they are sent only by
  // Gravar after the last establishment.
  TnGravadorLote gravador(nDMConexao().nSQLConnection(), QStringLiteral("TAREFAMOVIM"), COLUNAS);
  FProgresso.reset(TnFraProgresso::CriarProgresso(this));
  FProgresso->MostrarMultiplo(Form());
  FProgresso->ConfigurarProgressoTotal(estabs.get(), QStringLiteral("Gerando Movimento de Tarefas... "));

  // A date to write for one task, with the task's extra-field values and responsible user.
  struct TnCandidato {
    int Tarefa;
    QDate Data;
    QString Valores;
    QVariant UsuarioResp;
  };
  QList<TnCandidato> candidatos;
  for (estabs->First(); !estabs->Eof(); estabs->Next()) {
    const int empresa = estabs->Fields(0)->AsInteger();
    const int estab = estabs->Fields(1)->AsInteger();
    const QVariant tabelaFeriado =
        estabs->Fields(2)->IsNull() ? QVariant() : QVariant(estabs->Fields(2)->AsInteger());
    const QSet<QDate> &feriados = Feriados(tabelaFeriado);
    // nDatasTarefa asks this predicate whether a date is a holiday of the establishment's table.
    const TnEhFeriado ehFeriado = [&feriados](const QDate &d) { return feriados.contains(d); };

    tarefas.ParamByName(QStringLiteral("pCodigoEmpresa")).SetAsInteger(empresa);
    tarefas.ParamByName(QStringLiteral("pCodigoEstab")).SetAsInteger(estab);
    auto linhas = tarefas.Open();
    // The dates of every task first, then the establishment's movements in
    // those dates are read at once, then the dates are written.
    candidatos.clear();
    QDate primeira;
    QDate ultima;
    for (linhas->First(); !linhas->Eof(); linhas->Next()) {
      const int tarefa = linhas->Fields(0)->AsInteger();
      TnTarefaDatas t;
      t.Periodo = linhas->Fields(1)->IsNull() ? -1 : linhas->Fields(1)->AsInteger();
      t.Meses = linhas->Fields(2)->AsString();
      // The establishment's own day for the task wins over the task's day; if both are Null the
      // day is 0.
      t.Dia = !linhas->Fields(6)->IsNull() ? linhas->Fields(6)->AsInteger()
              : linhas->Fields(3)->IsNull() ? 0
                                            : linhas->Fields(3)->AsInteger();
      t.VctoSabDomFer = linhas->Fields(4)->IsNull() ? 0 : linhas->Fields(4)->AsInteger();
      const QString valores = ValoresMovim(linhas->Fields(5)->AsString());
      const QVariant usuarioResp =
          linhas->Fields(7)->IsNull() ? QVariant() : QVariant(linhas->Fields(7)->AsInteger());
      // The dates depend only on the task's rule and the holidays: worked
      // out once per run for each rule and holiday table.
      const QString regra = QStringLiteral("%1|%2|%3|%4|%5")
                                .arg(t.Periodo)
                                .arg(t.Dia)
                                .arg(t.VctoSabDomFer)
                                .arg(tabelaFeriado.isNull() ? -1 : tabelaFeriado.toInt())
                                .arg(t.Meses);
      auto datas = FDatas.constFind(regra);
      if (datas == FDatas.constEnd())
        datas = FDatas.insert(regra, nDatasTarefa(t, faixa, ehFeriado));
      for (const QDate &data : *datas) {
        candidatos.append({tarefa, data, valores, usuarioResp});
        if (!primeira.isValid() || data < primeira)
          primeira = data;
        if (!ultima.isValid() || data > ultima)
          ultima = data;
      }
    }
    // An establishment whose tasks yield no dates skips the query, and nothing is written for it.
    if (!candidatos.isEmpty())
      LerExistentes(empresa, estab, primeira, ultima);
    FProgresso->ConfigurarProgressoParcial(0, int(candidatos.size()));
    // Candidates go in task order and, within a task, in the order nDatasTarefa gave the dates.
    for (const TnCandidato &c : std::as_const(candidatos)) {
      GravarMovimento(gravador, empresa, estab, c.Tarefa, c.Data, c.Valores, c.UsuarioResp);
      FProgresso->IncProgressoParcial();
    }
    FProgresso->IncProgressoTotal();
  }
  // Sends every queued row; ListarRecusados then reads back the ones the database refused.
  gravador.Gravar();
  ListarRecusados(gravador);
  // Dependent views are refreshed only when at least one row was written once the refusals are
  // taken off.
  if (FGerados + FAtualizados > 0) {
    AtualizarAoConcluir(QStringLiteral("TnKivDMTarefaMovim"));
    AtualizarAoConcluir(QStringLiteral("TnKivDCTarefaMovim"));
  }

  FMensagem->AddMensagem(ntMsgInformacao,
                         nFormat(QStringLiteral("Foi(ram) gerado(s) %d movimento(s)."), {FGerados}));
  FMensagem->AddMensagem(ntMsgInformacao,
                         nFormat(QStringLiteral("Foi(ram) atualizado(s) %d movimento(s)."), {FAtualizados}));
  FMensagem->AddConcluida(cronometro);
}

namespace {
// Registers the class under CLASSE_DPGERARTAREFAMOVIM during static initialization.
TnRegistroUnidade RegistroKivDPGerarTarefaMovim{nClasse<TnKivDPGerarTarefaMovim>(CLASSE_DPGERARTAREFAMOVIM)};
} // namespace
