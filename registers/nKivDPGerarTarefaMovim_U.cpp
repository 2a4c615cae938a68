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
#include "nKivDatasTarefa_U.h"
#include "nMensagens_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "npqPowerParam_U.h"

#include <QScopeGuard>

using namespace nKivSelecaoTarefas;

namespace {

const QString CLASSE = QStringLiteral("TnKivDPGerarTarefaMovim");
const QString CAPTION = QStringLiteral("Gerar Movimento de Tarefas");

const QString P_PERIODO = QStringLiteral("pPeriodo");
const QString P_INDEFINIDO = QStringLiteral("pDataIndefinido");

const QString SQL_INSERT = QStringLiteral(
    "insert into TAREFAMOVIM ( CODIGOEMPRESA , CODIGOESTAB , CODIGOTAREFA , DATATAREFA , OBSERVMOVIM , DATAMOVIM , "
    "CODIGOUSUARIO , ORIGEMDADO , VALORMOVIM , SITUACTAREFA , CODIGOUSUARIORESP ) values ( :pCodEmpresa,:pCodEstab,"
    ":pCodTarefa,:pDataCompetencia,:pObservacao,:pDataCadastro,:pUserAtivo,:pTipoCadastro,:pMovimento,"
    ":pSituacTarefa,:pCodigoUsuarioResp )");
// Without a table alias: SQLite refuses one in a DELETE.
const QString SQL_DELETE = QStringLiteral(
    " delete from TAREFAMOVIM where CODIGOEMPRESA = :pCodigoEmpresa and CODIGOESTAB = :pCodigoEstab and "
    "CODIGOTAREFA = :pCodigoTarefa and DATATAREFA = :pData");
// The movements an establishment already has in the dates a run writes: one
// query per establishment instead of one per date. It reads through the
// index on company, establishment and date, which the planner prefers over
// the date index alone also when its statistics were taken while a run was
// writing the same dates (an ANALYZE of a half-filled table).
const QString SQL_EXISTENTES = QStringLiteral(
    "select CODIGOTAREFA , DATATAREFA , ORIGEMDADO from TAREFAMOVIM where CODIGOEMPRESA = :pCodigoEmpresa and "
    "CODIGOESTAB = :pCodigoEstab and DATATAREFA between :pDataInicial and :pDataFinal");
const QString SQL_FERIADO =
    QStringLiteral("select DATAFERIADO from FERIADO where CODIGOTABFERIADO = :pCodigoTabFeriado");

} // namespace

TnKivDPGerarTarefaMovim::TnKivDPGerarTarefaMovim(QObject *owner) : TnDMPowerParam(owner) {
  TnpqPowerParam *p = npqPowerParam();
  p->SetCaption(CAPTION);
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
  nKivAdicionarSelecaoTarefas(p, QString());
}

TnKivDPGerarTarefaMovim::~TnKivDPGerarTarefaMovim() = default;

const QString &TnKivDPGerarTarefaMovim::SqlExistentes() { return SQL_EXISTENTES; }

QList<TnMenuEntrada> TnKivDPGerarTarefaMovim::EntradasMenu() {
  return {{.Modulo = npmnKiv,
           .Caption = CAPTION,
           .Categoria = QStringLiteral("20 Movimentos\\10 Tarefas"),
           .Indice = 20,
           .ShortCut = scShift + scCtrl + vkF1 + 4,
           .Imagem = 167,
           .Separador = true}};
}

void TnKivDPGerarTarefaMovim::DepoisConfigurar(QWidget *form) {
  TnDMPowerParam::DepoisConfigurar(form);
  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
}

// The indefinite date is used when "Indefinido" is ticked; the range when any
// dated period is ticked.
void TnKivDPGerarTarefaMovim::npqPowerParamParamChange(TnpqParamItem *item) {
  TnDMPowerParam::npqPowerParamParamChange(item);
  if (!item || item->Alias().compare(P_PERIODO, Qt::CaseInsensitive) != 0)
    return;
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
  f.SoIndefinido = !inicial->Habilitado() && !final_->Habilitado();
  if (!f.SoIndefinido) {
    f.Inicial = inicial->GetAsDate();
    f.Final = final_->GetAsDate();
    if (f.Inicial.isValid() && f.Final.isValid() && f.Inicial > f.Final)
      throw EnParam(final_, nMsg(QStringLiteral("nBuxSValidarData")));
  }
  nAcrescentarFiltro(f.Condicao, p, P_PERIODO, QStringLiteral("TA.PERIODOTAREFA"));
  nAcrescentarFiltro(f.Condicao, p, P_TAREFA, QStringLiteral("T.CODIGOTAREFA"));
  nAcrescentarFiltro(f.Condicao, p, P_CLASSIF, QStringLiteral("TA.CLASSIFTAREFA"), false);
  nAcrescentarFiltro(f.CondicaoEstab, p, P_EMPRESA, QStringLiteral("E.CODIGOEMPRESA"));
  nAcrescentarFiltro(f.CondicaoEstab, p, P_ESTAB, QStringLiteral("E.CODIGOESTAB"));
  return f;
}

void TnKivDPGerarTarefaMovim::ValidarDado() {
  TnDMPowerParam::ValidarDado();
  LerParametros();
}

void TnKivDPGerarTarefaMovim::PrepararComandos() {
  if (!FInsert) {
    FInsert = std::make_unique<TnQuery>();
    FInsert->SetSQL(SQL_INSERT);
    FInsert->Prepare();
  }
  if (!FDelete) {
    FDelete = std::make_unique<TnQuery>();
    FDelete->SetSQL(SQL_DELETE);
    FDelete->Prepare();
  }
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
  return *FFeriados.insert(codigo, datas);
}

// The values of the task's extra fields, each followed by "|".
QString TnKivDPGerarTarefaMovim::ValoresMovim(const QString &campoTarefa) {
  if (campoTarefa.trimmed().isEmpty())
    return QString();
  auto it = FValores.constFind(campoTarefa);
  if (it != FValores.constEnd())
    return *it;
  TnpqPowerParam campos;
  campos.CriarObjeto(campoTarefa);
  QString texto;
  for (int i = 0; i < campos.Count(); ++i)
    texto += campos.Items(i)->GetAsString() + QLatin1Char('|');
  FValores.insert(campoTarefa, texto);
  return texto;
}

void TnKivDPGerarTarefaMovim::Inserir(int empresa, int estab, int tarefa, const QDate &data, const QString &valores,
                                      const QVariant &usuarioResp) {
  TnQuery &q = *FInsert;
  q.ParamByName(QStringLiteral("pCodEmpresa")).SetAsInteger(empresa);
  q.ParamByName(QStringLiteral("pCodEstab")).SetAsInteger(estab);
  q.ParamByName(QStringLiteral("pCodTarefa")).SetAsInteger(tarefa);
  q.ParamByName(QStringLiteral("pDataCompetencia")).SetAsDate(data);
  q.ParamByName(QStringLiteral("pMovimento")).SetAsMemo(valores);
  q.ParamByName(QStringLiteral("pDataCadastro")).SetAsDate(FHoje);
  q.ParamByName(QStringLiteral("pObservacao")).SetAsString(QString(""));
  q.ParamByName(QStringLiteral("pUserAtivo")).SetAsInteger(FUsuario);
  q.ParamByName(QStringLiteral("pTipoCadastro")).SetAsInteger(1);
  q.ParamByName(QStringLiteral("pSituacTarefa")).SetAsString(QStringLiteral("0"));
  if (usuarioResp.isNull() || !usuarioResp.isValid())
    q.ParamByName(QStringLiteral("pCodigoUsuarioResp")).Clear(TnTipoCampo::SmallInt);
  else
    q.ParamByName(QStringLiteral("pCodigoUsuarioResp")).SetAsInteger(usuarioResp.toInt());
  q.ExecSQL();
}

quint64 TnKivDPGerarTarefaMovim::Chave(int tarefa, const QDate &data) {
  return (quint64(quint32(tarefa)) << 32) | quint32(data.toJulianDay());
}

// Reads the origin of every movement the establishment has between the first
// and the last of the dates about to be written.
void TnKivDPGerarTarefaMovim::LerExistentes(int empresa, int estab, const QDate &primeira, const QDate &ultima) {
  FExistentesEstab.clear();
  TnQuery &q = *FExistentes;
  q.ParamByName(QStringLiteral("pCodigoEmpresa")).SetAsInteger(empresa);
  q.ParamByName(QStringLiteral("pCodigoEstab")).SetAsInteger(estab);
  q.ParamByName(QStringLiteral("pDataInicial")).SetAsDate(primeira);
  q.ParamByName(QStringLiteral("pDataFinal")).SetAsDate(ultima);
  auto r = q.Open();
  for (r->First(); !r->Eof(); r->Next())
    FExistentesEstab.insert(Chave(r->Fields(0)->AsInteger(), r->Fields(1)->AsDate()),
                            r->Fields(2)->IsNull() ? 0 : r->Fields(2)->AsInteger());
}

void TnKivDPGerarTarefaMovim::GravarMovimento(int empresa, int estab, int tarefa, const QDate &data,
                                              const QString &valores, const QVariant &usuarioResp) {
  const quint64 chave = Chave(tarefa, data);
  const auto existente = FExistentesEstab.constFind(chave);
  if (existente == FExistentesEstab.constEnd()) {
    Inserir(empresa, estab, tarefa, data, valores, usuarioResp);
    FExistentesEstab.insert(chave, 1);
    ++FGerados;
    return;
  }
  const int origem = *existente;
  if (origem == 2) // typed by a user: kept
    return;

  // Calculated or imported: replaced; a refused re-insert gives the old row back.
  TnTransacao pontoSalvo(2);
  TnQuery &d = *FDelete;
  d.ParamByName(QStringLiteral("pCodigoEmpresa")).SetAsInteger(empresa);
  d.ParamByName(QStringLiteral("pCodigoEstab")).SetAsInteger(estab);
  d.ParamByName(QStringLiteral("pCodigoTarefa")).SetAsInteger(tarefa);
  d.ParamByName(QStringLiteral("pData")).SetAsDate(data);
  d.ExecSQL();
  try {
    Inserir(empresa, estab, tarefa, data, valores, usuarioResp);
  } catch (const ErroBanco &e) {
    if (e.Tipo() != neKeyViolation)
      throw;
    pontoSalvo.RollBack();
    FMensagem->AddMensagem(ntMsgErro, nFormat(nMsg(QStringLiteral("nKivSGerarMovimChave")),
                                              {QString::number(empresa), QString::number(estab),
                                               QString::number(tarefa), data.toString(QStringLiteral("dd/MM/yyyy")),
                                               e.Mensagem()}));
    return;
  }
  pontoSalvo.Commit();
  ++FAtualizados;
}

void TnKivDPGerarTarefaMovim::Executar() {
  TnDMPowerParam::Executar();
  TnCronometro cronometro;
  TempoInicio(cronometro);
  PrepararComandos();

  const TnFaixa f = LerParametros();
  TnFaixaDatas faixa;
  faixa.Inicial = f.Inicial;
  faixa.Final = f.Final;
  faixa.SoIndefinido = f.SoIndefinido;
  faixa.DataIndefinido = npqPowerParam()->Param(P_INDEFINIDO)->GetAsDate();

  QString sqlEstab = QStringLiteral(" select E.CODIGOEMPRESA , E.CODIGOESTAB , E.CODIGOTABFERIADO from ESTAB E ");
  if (!f.CondicaoEstab.isEmpty())
    sqlEstab += QStringLiteral(" where 1 = 1") + f.CondicaoEstab;
  sqlEstab += QStringLiteral(" order by E.CODIGOEMPRESA, E.CODIGOESTAB");

  TnQuery tarefas;
  tarefas.SetSQL(QStringLiteral(
                     " select T.CODIGOTAREFA , TA.PERIODOTAREFA , TA.PERIODOTAREFAMES , TA.PERIODOTAREFADIA , "
                     "TA.VCTOSABDOMFER , TA.CAMPOTAREFA , T.PERIODOTAREFADIA as DIAESTAB , T.CODIGOUSUARIORESP "
                     "from TAREFAESTAB T join TAREFA TA on (TA.CODIGOTAREFA = T.CODIGOTAREFA) "
                     "where T.CODIGOEMPRESA = :pCodigoEmpresa and T.CODIGOESTAB = :pCodigoEstab ") +
                 f.Condicao + QStringLiteral(" order by T.CODIGOTAREFA"));
  tarefas.Prepare();

  if (!FMensagem)
    FMensagem = CriarListaMensagem(true);
  FMensagem->Limpar();
  FGerados = 0;
  FAtualizados = 0;
  // Every movement of a run carries the day it started (reading the clock
  // per row costs more than the insert) and the user who ran it.
  FHoje = Date();
  FUsuario = nDMConexao().CodigoUsuario();
  FFeriados.clear();
  FValores.clear();

  std::unique_ptr<TnDataSet> estabs;
  const auto liberar = qScopeGuard([this] { FProgresso.reset(); });
  estabs = AbrirSQL(sqlEstab);
  FProgresso.reset(TnFraProgresso::CriarProgresso(this));
  FProgresso->MostrarMultiplo(Form());
  FProgresso->ConfigurarProgressoTotal(estabs.get(), QStringLiteral("Gerando Movimento de Tarefas... "));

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
    const QSet<QDate> &feriados =
        Feriados(estabs->Fields(2)->IsNull() ? QVariant() : QVariant(estabs->Fields(2)->AsInteger()));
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
      t.Dia = !linhas->Fields(6)->IsNull() ? linhas->Fields(6)->AsInteger()
              : linhas->Fields(3)->IsNull() ? 0
                                            : linhas->Fields(3)->AsInteger();
      t.VctoSabDomFer = linhas->Fields(4)->IsNull() ? 0 : linhas->Fields(4)->AsInteger();
      const QString valores = ValoresMovim(linhas->Fields(5)->AsString());
      const QVariant usuarioResp =
          linhas->Fields(7)->IsNull() ? QVariant() : QVariant(linhas->Fields(7)->AsInteger());
      for (const QDate &data : nDatasTarefa(t, faixa, ehFeriado)) {
        candidatos.append({tarefa, data, valores, usuarioResp});
        if (!primeira.isValid() || data < primeira)
          primeira = data;
        if (!ultima.isValid() || data > ultima)
          ultima = data;
      }
    }
    if (!candidatos.isEmpty())
      LerExistentes(empresa, estab, primeira, ultima);
    FProgresso->ConfigurarProgressoParcial(0, int(candidatos.size()));
    for (const TnCandidato &c : std::as_const(candidatos)) {
      GravarMovimento(empresa, estab, c.Tarefa, c.Data, c.Valores, c.UsuarioResp);
      FProgresso->IncProgressoParcial();
    }
    FProgresso->IncProgressoTotal();
  }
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
TnRegistroUnidade Registro{nClasse<TnKivDPGerarTarefaMovim>(CLASSE)};
} // namespace
