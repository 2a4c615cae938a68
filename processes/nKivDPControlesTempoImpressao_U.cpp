#include "nKivDPControlesTempoImpressao_U.h"

#include "nAction_U.h"
#include "nAjuda_U.h"
#include "nArvoreAcoes_U.h"
#include "nClientDataSet_U.h"
#include "nClock_U.h"
#include "nConfigConexao_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDataSet_U.h"
#include "nDialeto_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmPowerParam_U.h"
#include "nFuncoes_U.h"
#include "nGerarActionPower_U.h"
#include "nGerenteDadosTreeView_U.h"
#include "nGerenteTempo_U.h"
#include "nHash_U.h"
#include "nLogOperacao_U.h"
#include "nModulo_U.h"
#include "nQuery_U.h"
#include "nRelatorio_U.h"
#include "nServicos_U.h"
#include "npqPowerParam_U.h"
#include "nProvider_U.h"
#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeWidget>
#include <QWidget>
#include <cmath>
#include <limits>

namespace {

const QString GClasse = QStringLiteral("TnKivDPControlesTempoImpressao");
const QString GPrefixoImpressao = QStringLiteral("Problema na gravação do log de impressão\r\n");
const QString GTipoNaoEncontrado = QStringLiteral("Tipo de formulário não encontrado: ");
const QString GPrefixoTempo = QStringLiteral("Atualizando Tempo de Uso.\r\n\r\n");
// The largest number of seconds TEMPOUSO holds (32-bit signed), and what a
// counted entry above it is stored as: 8 hours.
constexpr qint64 GMaxSegundos = 2147483647;
constexpr int GOitoHoras = 28800;
// Runs of the time update before it counts as failed.
constexpr int GTentativasUpd = 6;
// Minutes of the idle time to the manager's milliseconds.
constexpr qint64 GMsPorMinuto = 60 * 1000;
// The manager stores what it counted every 10 minutes.
constexpr qint64 GIntervaloGravacao = 600000;
// Columns of the log that hold descriptions.
constexpr int GTamanhoNome = 50;

const QString GSqlImpressaoIns = QStringLiteral(
    "insert into IMPRESSAORELAT ( DATAIMPRESSAO , CODIGOEMPRESA , CODIGOUSUARIO , NOMERELAT , DESCRRELAT , "
    "CODIGOTIPOFORM , CODIGOATIVIDADE , QTDEPAGINA , NUMEROVEZIMPRESSO ) values ( :DATAIMPRESSAO , :CODIGOEMPRESA , "
    ":CODIGOUSUARIO , :NOMERELAT , :DESCRRELAT , :CODIGOTIPOFORM , :CODIGOATIVIDADE , :QTDEPAGINA , "
    ":NUMEROVEZIMPRESSO )");
const QString GSqlImpressaoUpd = QStringLiteral(
    "update IMPRESSAORELAT set QTDEPAGINA = QTDEPAGINA + :QTDEPAGINA, NUMEROVEZIMPRESSO = NUMEROVEZIMPRESSO + "
    ":NUMEROVEZIMPRESSO where DATAIMPRESSAO = :DATAIMPRESSAO and CODIGOEMPRESA = :CODIGOEMPRESA and CODIGOUSUARIO = "
    ":CODIGOUSUARIO and NOMERELAT = :NOMERELAT and CODIGOTIPOFORM = :CODIGOTIPOFORM");
// A counted row also gets its distribution ("0" the office's own time,
// "1" a client's), as the time-use register keeps it.
const QString GSqlTempoUsoIns = QStringLiteral(
    "insert into TEMPOUSO (CODIGOEMPRESA, DATAUSO, CODIGOUSUARIO, CODIGOATIVIDADE, ORIGEMDADO, TIPOREGISTRO, "
    "TEMPOUSO) values (:CODIGOEMPRESA, :DATAUSO, :CODIGOUSUARIO, :CODIGOATIVIDADE, :ORIGEMDADO, :TIPOREGISTRO, "
    ":TEMPOUSO)");
// Adds to the day's counted (1) or counted-and-edited (4) row; typed rows
// are left alone.
const QString GSqlTempoUsoUpd = QStringLiteral(
    "update TEMPOUSO set TEMPOUSO = TEMPOUSO + :TEMPOUSO where CODIGOEMPRESA = :CODIGOEMPRESA and DATAUSO = "
    ":DATAUSO and CODIGOUSUARIO = :CODIGOUSUARIO and CODIGOATIVIDADE = :CODIGOATIVIDADE and ORIGEMDADO in (1,4)");

QString TextoDoErro(const std::exception &e) {
  if (auto *erro = dynamic_cast<const EnErro *>(&e))
    return erro->Mensagem();
  return QString::fromUtf8(e.what());
}

// Prints that go to a file or to a PDF or document writer are not printed
// pages: they are not logged.
bool ImpressaoSemPapel(const QString &impressora, const QString &porta) {
  if (porta.compare(QLatin1String("FILE:"), Qt::CaseInsensitive) == 0 ||
      porta.compare(QLatin1String("XPSPort:"), Qt::CaseInsensitive) == 0)
    return true;
  const QString p = porta.toLower();
  const QString i = impressora.toLower();
  return p.contains(QLatin1String("pdf")) || i.contains(QLatin1String("pdf")) ||
         i.contains(QLatin1String("document writer"));
}

// The code of a description in a table, looked up with the description bound.
QVariant CodigoDaDescricao(const QString &tabela, const QString &colunaCodigo, const QString &colunaDescricao,
                           const QString &descricao) {
  return nDMSQLDataSet().PegarValorCampo(tabela, colunaCodigo, colunaDescricao + QStringLiteral(" = :pDescricao"),
                                         TnParams{{QStringLiteral("pDescricao"), descricao}});
}

// "code - description" per row of a two-column SELECT.
void ListarCodigoDescricao(const QString &sql, QStringList &linhas, QString &separador) {
  separador = QStringLiteral(" - ");
  TnResultadoSQL r = AbrirSQL(sql);
  for (r->First(); !r->Eof(); r->Next())
    linhas << r->Fields(0)->AsString() + separador + r->Fields(1)->AsString();
}

// Milliseconds to whole seconds, halves to even (1500 → 2, 2500 → 2).
qint64 SegundosArredondados(quint64 ms) {
  quint64 segundos = ms / 1000;
  const quint64 resto = ms % 1000;
  if (resto > 500 || (resto == 500 && segundos % 2 == 1))
    ++segundos;
  return static_cast<qint64>(qMin<quint64>(segundos, quint64(std::numeric_limits<qint64>::max())));
}

// Runs a statement of the own connection in a savepoint of its own: a
// failure undoes only that statement and leaves the run usable. Returns the
// rows affected, or -1 with the failure's text in `erro`.
int ExecutarNoPonto(TnConexaoBD &con, TnQuery &q, QString &erro) {
  TnTransacao ponto(con);
  int linhas = -1;
  try {
    linhas = qMax(q.ExecSQL(), 0);
  } catch (const EAbort &) {
    throw;
  } catch (const std::exception &e) {
    erro = TextoDoErro(e);
  }
  // The savepoint's own commands fail the run.
  if (linhas < 0)
    ponto.RollBack();
  else
    ponto.Commit();
  return linhas;
}

// Checks an element of a handed list and gives its seconds; the reason when
// it cannot be stored.
QString ConferirElemento(const QJsonValue &valor, qint64 &segundos) {
  if (!valor.isObject())
    return QStringLiteral("não é um objeto.");
  const QJsonObject o = valor.toObject();
  const QJsonValue tempo = o.value(QLatin1String("Tempo"));
  if (!tempo.isDouble() || tempo.toDouble() < 0)
    return QStringLiteral("\"Tempo\" deve ser um número não negativo.");
  const QJsonValue empresa = o.value(QLatin1String("Empresa"));
  const double e = empresa.toDouble(-1);
  if (!empresa.isDouble() || e != std::floor(e) || e < 0 || e > 32767)
    return QStringLiteral("\"Empresa\" deve ser um número inteiro de 0 a 32767.");
  const QJsonValue classe = o.value(QLatin1String("Classe"));
  if (!classe.isUndefined() && !classe.isString())
    return QStringLiteral("\"Classe\" deve ser um texto.");
  // Rounded to the nearest whole second, halves to even.
  const double s = std::nearbyint(tempo.toDouble() / 1000.0);
  if (s > double(GMaxSegundos))
    return QStringLiteral("\"Tempo\" acima do máximo de %1 segundos.").arg(GMaxSegundos);
  segundos = static_cast<qint64>(s);
  return {};
}

// The object of a module and code in an object table; Null when not mapped.
QVariant ValorDoObjeto(const QString &tabela, const QString &coluna, int modulo, quint32 codigo) {
  return nDMSQLDataSet().PegarValorCampo(
      tabela, coluna, QStringLiteral("CODIGOMODULO = :pModulo and CODIGOOBJETO = :pObjeto"),
      TnParams{{QStringLiteral("pModulo"), modulo}, {QStringLiteral("pObjeto"), qint64(codigo)}});
}

} // namespace

QPointer<TnKivDPControlesTempoImpressao> TnKivDPControlesTempoImpressao::GTitular;

TnKivDPControlesTempoImpressao::TnKivDPControlesTempoImpressao(QObject *owner)
    : TnDMPowerParam(owner), FActionList(new TnActionList(this)) {
  npqPowerParam()->SetCaption(QStringLiteral("Controles custos tempo/impressão"));
  CriarDataSetsObjetos();
  FActionList->SetOnGerarHash(
      [this](TnActionList *sender, const QString &texto) { return nActionListGerarHash(sender, texto); });
}

TnKivDPControlesTempoImpressao::~TnKivDPControlesTempoImpressao() {
  // Freed without DataModuleDestroy (deleted directly): the hooks must not
  // point to a freed instance.
  RemoverGanchos();
  DescartarConexao();
  LiberarArvore();
}

void TnKivDPControlesTempoImpressao::GerarPrincAction(TnActionList *lista, const TnOnExecute &handler,
                                                      const TnPerModulos &modulos) {
  auto *acao = new TnAction(lista);
  acao->SetName(QStringLiteral("act") + GClasse);
  acao->SetOnExecute(handler);
  acao->SetVerificaSelecao(QString());
  acao->SetControlaDireito(false);
  if (modulos.contains(npmnKiv)) {
    acao->SetModulo(npmnKiv);
    acao->SetCaption(QStringLiteral("Custos de Tempo Uso e Impressão"));
    acao->SetCategory(QStringLiteral("50 Configurações"));
    acao->SetMenuIndex(40);
    acao->SetCriarMenu(true);
  } else {
    // The running module; a set without it (the objects of another module
    // listed one module at a time) gets the action of its own module.
    TnPerModulo modulo = PegarModuloAtual();
    if (!modulos.isEmpty() && !modulos.contains(modulo))
      modulo = modulos.Lista().front();
    acao->SetModulo(modulo);
    acao->SetCaption(QStringLiteral("Controle Automático de Tempo Uso"));
    acao->SetCategory(QStringLiteral("05 Utilitários\\05 Tempo de Uso"));
    acao->SetMenuIndex(5);
    acao->SetCriarMenu(false);
  }
  if (!nConfig().ContarTempoUso())
    return;
  if (!GetGerenteTempo())
    SetGerenteTempo(new TnGerenteTempo);
  GetGerenteTempo()->VerificarActionsModulos(lista);
}

void TnKivDPControlesTempoImpressao::DataModuleCreate() {
  TnDMPowerParam::DataModuleCreate();
  if (!GTitular)
    InstalarGanchos();
}

void TnKivDPControlesTempoImpressao::DataModuleDestroy() {
  // A job never had a form to close.
  LiberarArvore();
  RemoverGanchos();
  DescartarConexao();
  TnDMPowerParam::DataModuleDestroy();
}

TnKivDPControlesTempoImpressao *TnKivDPControlesTempoImpressao::Titular() { return GTitular.data(); }

bool TnKivDPControlesTempoImpressao::EhTitular() const { return GTitular.data() == this; }

void TnKivDPControlesTempoImpressao::InstalarGanchos() {
  GTitular = this;
  TnDMDBXDataModel &modelo = nDMDBXDataModel();
  modelo.OnAfterPrint = [this](const TnImpressaoRelatorio &impressao) { npqDBXDataModelAfterPrint(impressao); };
  modelo.OnGetTipoRelatorio = [this](QStringList &linhas, QString &separador) {
    npqDBXDataModelGetTipoRelatorio(linhas, separador);
  };
  modelo.OnGetAtividade = [this](QStringList &linhas, QString &separador) {
    npqDBXDataModelGetAtividade(linhas, separador);
  };
  if (!GetGerenteTempo()) {
    FGerenteCriado = new TnGerenteTempo;
    SetGerenteTempo(FGerenteCriado);
  }
  TnGerenteTempo *gerente = GetGerenteTempo();
  gerente->SetIntervaloGravacao(GIntervaloGravacao);
  gerente->SetOnGravarTempo([this](TnGerenteTempo *sender) { DoGravarTempo(sender); });
  gerente->SetOnPegarAtividade(
      [this](TnGerenteTempo *sender, TnDM *dm, int &atividade) { DoPegarAtividade(sender, dm, atividade); });
  AplicarConfiguracao();
}

void TnKivDPControlesTempoImpressao::RemoverGanchos() {
  if (!EhTitular())
    return;
  // What was counted since the last save is not lost with the service.
  if (TnGerenteTempo *gerente = GetGerenteTempo()) {
    try {
      DoGravarTempo(gerente);
    } catch (const std::exception &e) {
      LogDB(this, true, 0, TextoDoErro(e), nloExcecao, 0);
      try {
        nMostrarExcecao(e);
      } catch (...) {
      }
    }
    gerente->SetOnGravarTempo(nullptr);
    gerente->SetOnPegarAtividade(nullptr);
  }
  TnDMDBXDataModel &modelo = nDMDBXDataModel();
  modelo.OnAfterPrint = nullptr;
  modelo.OnGetTipoRelatorio = nullptr;
  modelo.OnGetAtividade = nullptr;
  // Only the manager it made, and only while the connection still holds it
  // (a disconnection frees it, and another may be held since).
  if (FGerenteCriado && GetGerenteTempo() == FGerenteCriado)
    SetGerenteTempo(nullptr);
  FGerenteCriado = nullptr;
  GTitular = nullptr;
}

void TnKivDPControlesTempoImpressao::AplicarConfiguracao() {
  TnGerenteTempo *gerente = GetGerenteTempo();
  if (!EhTitular() || !gerente)
    return;
  QVariantList valores;
  try {
    valores = nDMSQLDataSet()
                  .PegarValorCampo(QStringLiteral("CFGCONTAGEMTEMPO"),
                                   QStringLiteral("TEMPOOCIOSIDADE,STATUS,OPCAOCONTROLETEMPO"))
                  .toList();
  } catch (const std::exception &) {
    // No configuration to read (no table yet, no connection): the manager
    // keeps what it has.
    return;
  }
  if (valores.size() != 3)
    return;
  const QVariant ociosidade = valores[0];
  if (ociosidade.isValid() && !ociosidade.isNull())
    gerente->SetTempoOcioso(ociosidade.toLongLong() * GMsPorMinuto);
  gerente->SetContagemAtiva(valores[1].toString().trimmed() == QLatin1String("1"));
  bool ok = false;
  const int opcao = valores[2].toInt(&ok);
  if (ok && opcao >= nctPausaOciosidade && opcao <= nctSempreAtiva)
    gerente->SetOpcaoControle(opcao);
}

// ---------------------------------------------------------------------------
// Own connection

TnConexaoBD &TnKivDPControlesTempoImpressao::Conexao() {
  if (!FConexao)
    FConexao = nDMConexao().NewnSQLConnection();
  return *FConexao;
}

TnQuery &TnKivDPControlesTempoImpressao::Preparada(std::unique_ptr<TnQuery> &query, const QString &sql) {
  if (!query) {
    query = std::make_unique<TnQuery>(&Conexao());
    query->SetSQL(sql);
  }
  if (!query->Prepared())
    query->Prepare();
  return *query;
}

void TnKivDPControlesTempoImpressao::DescartarConexao() {
  // The statements go before the connection they are prepared on.
  FIMPRESSAORELATIns.reset();
  FIMPRESSAORELATUpd.reset();
  FTEMPOUSOIns.reset();
  FTEMPOUSOUpd.reset();
  FConexao.reset();
}

// ---------------------------------------------------------------------------
// Print log

void TnKivDPControlesTempoImpressao::npqDBXDataModelAfterPrint(const TnImpressaoRelatorio &impressao) {
  if (ImpressaoSemPapel(impressao.Impressora, impressao.Porta))
    return;
  try {
    // Everything that reads or asks comes before the log's transaction
    // opens: no dialog waits while it holds rows.
    int tipoForm = TipoFormularioDoTexto(impressao.TipoFormulario);
    int atividade = 0;
    QString descricao;
    TnDM *dono = qobject_cast<TnDM *>(impressao.Dono);
    if (TnAction *objeto = nActionDoDM(dono)) {
      const int modulo = static_cast<int>(PegarModuloAtual());
      const quint32 codigo = objeto->Hash();
      const QVariant tipoObjeto =
          ValorDoObjeto(QStringLiteral("TIPOFORMULARIOOBJETO"), QStringLiteral("CODIGOTIPOFORM"), modulo, codigo);
      if (!tipoObjeto.isNull())
        tipoForm = tipoObjeto.toInt();
      atividade = dono->Atividade();
      if (!dono->AtivCarregada()) {
        const QVariant ativObjeto =
            ValorDoObjeto(QStringLiteral("ATIVIDADEOBJETO"), QStringLiteral("CODIGOATIVIDADE"), modulo, codigo);
        if (!ativObjeto.isNull())
          atividade = ativObjeto.toInt();
        dono->SetAtividade(atividade);
      }
      descricao = objeto->Caption().left(GTamanhoNome);
    }
    if (impressao.ModoCaracter && tipoForm == 1)
      tipoForm = 2;
    const QString nome = ExtrairPartNome(impressao.NomeComponente).mid(3).left(GTamanhoNome);
    const QList<TnLinhaImpressao> linhas = LinhasDoResumo(impressao);
    GravarImpressao(linhas, nome, descricao, tipoForm, atividade, impressao.Copias);
  } catch (const EAbort &) {
    throw;
  } catch (const std::exception &e) {
    throw EnErro(GPrefixoImpressao + TextoDoErro(e));
  }
}

int TnKivDPControlesTempoImpressao::TipoFormularioDoTexto(const QString &texto) {
  if (texto.isEmpty())
    return 1;
  bool numero = false;
  const int codigo = texto.toInt(&numero);
  return numero ? codigo : GetTipoRelatorio(texto);
}

// One line per company of the page summary, in its order; a company text
// that is no valid company code is told to the user and logged as 0.
QList<TnKivDPControlesTempoImpressao::TnLinhaImpressao>
TnKivDPControlesTempoImpressao::LinhasDoResumo(const TnImpressaoRelatorio &impressao) {
  QList<TnLinhaImpressao> linhas;
  for (auto it = impressao.PaginasPorEmpresa.cbegin(); it != impressao.PaginasPorEmpresa.cend(); ++it) {
    int empresa = 0;
    if (!it.key().isEmpty()) {
      bool numero = false;
      const int lida = it.key().toInt(&numero);
      if (numero && lida >= 0 && lida <= 32767)
        empresa = lida;
      else
        nMessageDlg(GPrefixoImpressao + QStringLiteral("Código da empresa \"") + it.key() +
                        QStringLiteral("\" inválido.\r\nO valor não é um numérico, será gravado com código de "
                                       "empresa \"0\"."),
                    mtWarning, {QStringLiteral("Ok")});
    }
    linhas.append({empresa, it.value()});
  }
  return linhas;
}

void TnKivDPControlesTempoImpressao::GravarImpressao(const QList<TnLinhaImpressao> &linhas, const QString &nomeRelat,
                                                     const QString &descrRelat, int tipoForm, int atividade,
                                                     int copias) {
  if (linhas.isEmpty())
    return;
  try {
    TnConexaoBD &con = Conexao();
    TnTransacao transacao(con);
    TnQuery &ins = Preparada(FIMPRESSAORELATIns, GSqlImpressaoIns);
    TnQuery &upd = Preparada(FIMPRESSAORELATUpd, GSqlImpressaoUpd);
    const QDate hoje = Date();
    const int usuario = nDMConexao().CodigoUsuario();
    for (TnQuery *q : {&ins, &upd}) {
      q->ParamByName(QStringLiteral("DATAIMPRESSAO")).SetAsDate(hoje);
      q->ParamByName(QStringLiteral("CODIGOUSUARIO")).SetAsSmallInt(usuario);
      q->ParamByName(QStringLiteral("NUMEROVEZIMPRESSO")).SetAsInteger(copias);
      q->ParamByName(QStringLiteral("NOMERELAT")).SetAsString(nomeRelat);
      q->ParamByName(QStringLiteral("CODIGOTIPOFORM")).SetAsSmallInt(tipoForm);
    }
    ins.ParamByName(QStringLiteral("DESCRRELAT")).SetAsString(descrRelat);
    ins.ParamByName(QStringLiteral("CODIGOATIVIDADE")).SetAsSmallInt(atividade);
    for (const TnLinhaImpressao &linha : linhas) {
      const qint64 paginas = qint64(qMax(linha.Paginas, 1)) * copias;
      for (TnQuery *q : {&ins, &upd}) {
        q->ParamByName(QStringLiteral("CODIGOEMPRESA")).SetAsSmallInt(linha.Empresa);
        q->ParamByName(QStringLiteral("QTDEPAGINA")).SetAsInteger(paginas);
      }
      // A row of the same day, company, user, report and form type adds
      // up: only the refused insert is undone, the lines before it stay.
      TnTransacao ponto(con);
      try {
        ins.ExecSQL();
        ponto.Commit();
      } catch (const ErroBanco &e) {
        if (e.Tipo() != neKeyViolation)
          throw;
        ponto.RollBack();
        upd.ExecSQL();
      }
    }
    transacao.Commit();
  } catch (...) {
    DescartarConexao();
    throw;
  }
}

// ---------------------------------------------------------------------------
// Time of use

QString TnKivDPControlesTempoImpressao::GravarTempoUso(int empresa, int atividade, qint64 segundos) {
  TnConexaoBD &con = Conexao();
  TnQuery &upd = Preparada(FTEMPOUSOUpd, GSqlTempoUsoUpd);
  upd.ParamByName(QStringLiteral("CODIGOEMPRESA")).SetAsSmallInt(empresa);
  upd.ParamByName(QStringLiteral("CODIGOATIVIDADE")).SetAsSmallInt(atividade);
  upd.ParamByName(QStringLiteral("TEMPOUSO")).SetAsInteger(segundos);
  QString erroUpd;
  QString erroIns;
  const auto atualizar = [&] {
    int linhas = -1;
    for (int i = 0; i < GTentativasUpd && linhas < 0; ++i)
      linhas = ExecutarNoPonto(con, upd, erroUpd);
    return linhas;
  };
  int linhas = atualizar();
  if (linhas < 1) {
    TnQuery &ins = Preparada(FTEMPOUSOIns, GSqlTempoUsoIns);
    for (const QString &nome : {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("DATAUSO"),
                                QStringLiteral("CODIGOUSUARIO"), QStringLiteral("CODIGOATIVIDADE"),
                                QStringLiteral("TEMPOUSO")})
      ins.ParamByName(nome) = upd.ParamByName(nome);
    ins.ParamByName(QStringLiteral("ORIGEMDADO")).SetAsSmallInt(1);
    ins.ParamByName(QStringLiteral("TIPOREGISTRO")).SetAsString(empresa == 0 ? QStringLiteral("0")
                                                                              : QStringLiteral("1"));
    linhas = ExecutarNoPonto(con, ins, erroIns);
    // Refused (another save of the same row got there first): add to it.
    if (linhas < 0)
      linhas = atualizar();
  }
  // Stored. An insert refused with no row to add to (the update after it
  // found none) stored nothing: that is a failure too.
  if (linhas >= 1)
    return {};
  return QStringLiteral("Código empresa: %1\r\nCódigo atividade: %2\r\n").arg(empresa).arg(atividade) +
         TemDados(QStringLiteral("Erro na alteração: "), erroUpd, QStringLiteral("\r\n")) +
         TemDados(QStringLiteral("Erro na inserção: "), erroIns, QStringLiteral("\r\n"));
}

void TnKivDPControlesTempoImpressao::GravarTemposNaTransacao(const std::function<void()> &passos) {
  try {
    TnConexaoBD &con = Conexao();
    TnQuery &upd = Preparada(FTEMPOUSOUpd, GSqlTempoUsoUpd);
    upd.ParamByName(QStringLiteral("DATAUSO")).SetAsDate(Date());
    upd.ParamByName(QStringLiteral("CODIGOUSUARIO")).SetAsSmallInt(nDMConexao().CodigoUsuario());
    TnTransacao transacao(con);
    passos();
    transacao.Commit();
  } catch (const EAbort &) {
    DescartarConexao();
    throw;
  } catch (const std::exception &e) {
    DescartarConexao();
    throw EnErro(GPrefixoTempo + TextoDoErro(e));
  }
}

void TnKivDPControlesTempoImpressao::DoGravarTempo(TnGerenteTempo *sender) {
  if (!sender || sender->GetTempoCount() == 0)
    return;
  // Where one writer locks the whole database, a transaction of the
  // program's connection would keep this one waiting and failing: the time
  // stays counted for the next save.
  if (nDMConexao().InTransaction() && nDMConexao().nSQLConnection().Dialeto().TransacaoBloqueiaEscrita())
    return;
  QStringList erros;
  QList<int> gravadas;
  GravarTemposNaTransacao([&] {
    for (int i = 0; i < sender->GetTempoCount(); ++i) {
      const TnTempoGerente &tempo = sender->GetTempos(i);
      qint64 segundos = SegundosArredondados(tempo.Milissegundos());
      if (segundos > GMaxSegundos) {
        LogDB(this, true, 0,
              QStringLiteral("Registro de tempo inválido encontrado, gravando com 8 horas. \r\nTempo do registro: ") +
                  QString::number(segundos) + QStringLiteral("\r\nData inicio do registro: ") +
                  tempo.Inicio().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
              nloExcecao, 0);
        segundos = GOitoHoras;
      }
      // Under half a second: it keeps adding up.
      if (segundos == 0)
        continue;
      const QString erro = GravarTempoUso(tempo.CodigoEmpresa(), tempo.CodigoAtividade(), segundos);
      if (!erro.isEmpty())
        erros << erro;
      gravadas << i;
    }
  });
  // Only what the commit kept is set back; an entry whose writes all failed
  // too, as the warning tells.
  const QDateTime agora = Now();
  for (int i : gravadas) {
    sender->GetTempos(i).SetMilissegundos(0);
    sender->GetTempos(i).SetInicio(agora);
  }
  if (!erros.isEmpty())
    nMessageDlg(QStringLiteral("Problema na atualização do tempo de uso.\r\n") + erros.join(QStringLiteral("\r\n")),
                mtWarning, {QStringLiteral("Ok")});
}

QJsonObject TnKivDPControlesTempoImpressao::RegistrarTempos(QJsonArray &entradas) {
  QStringList erros;
  if (entradas.isEmpty())
    return QJsonObject{{QStringLiteral("Result"), QStringLiteral("OK")}};
  GravarTemposNaTransacao([&] {
    for (int i = 0; i < entradas.size(); ++i) {
      qint64 segundos = 0;
      const QString motivo = ConferirElemento(entradas.at(i), segundos);
      if (!motivo.isEmpty()) {
        erros << QStringLiteral("Elemento %1: ").arg(i) + motivo;
        continue;
      }
      if (segundos == 0)
        continue;
      QJsonObject elemento = entradas.at(i).toObject();
      const int atividade = GetAtividadeObjeto(elemento.value(QLatin1String("Classe")).toString());
      elemento.insert(QStringLiteral("Atividade"), atividade);
      entradas.replace(i, elemento);
      const QString erro = GravarTempoUso(elemento.value(QLatin1String("Empresa")).toInt(), atividade, segundos);
      if (!erro.isEmpty())
        erros << erro;
    }
  });
  if (!erros.isEmpty())
    return QJsonObject{{QStringLiteral("Erro"), erros.join(QStringLiteral("\r\n"))}};
  return QJsonObject{{QStringLiteral("Result"), QStringLiteral("OK")}};
}

void TnKivDPControlesTempoImpressao::DoPegarAtividade(TnGerenteTempo *, TnDM *dm, int &atividade) {
  TnAction *objeto = dm ? nActionDoDM(dm) : nullptr;
  if (!objeto)
    return;
  const QVariant mapeada = ValorDoObjeto(QStringLiteral("ATIVIDADEOBJETO"), QStringLiteral("CODIGOATIVIDADE"),
                                         static_cast<int>(PegarModuloAtual()), objeto->Hash());
  if (!mapeada.isNull())
    atividade = mapeada.toInt();
}

int TnKivDPControlesTempoImpressao::GetAtividadeObjeto(const QString &classe) {
  TnAction *acao = FindActionByClassName(classe);
  if (!acao)
    return 0;
  // The running module's row when there is one, else the lowest module's:
  // the answer does not depend on the order rows come in.
  TnResultadoSQL r = AbrirSQL(QStringLiteral("select CODIGOMODULO, CODIGOATIVIDADE from ATIVIDADEOBJETO where "
                                             "CODIGOOBJETO = :pObjeto order by CODIGOMODULO"),
                              TnParams{{QStringLiteral("pObjeto"), qint64(acao->Hash())}});
  const int modulo = static_cast<int>(PegarModuloAtual());
  QVariant atividade;
  for (r->First(); !r->Eof(); r->Next()) {
    if (!atividade.isValid() || r->Fields(0)->AsInteger() == modulo)
      atividade = r->Fields(1)->AsInteger();
    if (r->Fields(0)->AsInteger() == modulo)
      break;
  }
  return atividade.isValid() ? atividade.toInt() : 0;
}

// ---------------------------------------------------------------------------
// Designer lists and look-ups

void TnKivDPControlesTempoImpressao::npqDBXDataModelGetTipoRelatorio(QStringList &linhas, QString &separador) {
  ListarCodigoDescricao(QStringLiteral("SELECT CODIGOTIPOFORM, DESCRTIPOFORM FROM TIPOFORMULARIO ORDER BY 2"), linhas,
                        separador);
}

void TnKivDPControlesTempoImpressao::npqDBXDataModelGetAtividade(QStringList &linhas, QString &separador) {
  ListarCodigoDescricao(QStringLiteral("select CODIGOATIVIDADE, DESCRATIVIDADE from ATIVIDADE order by 2"), linhas,
                        separador);
}

int TnKivDPControlesTempoImpressao::GetTipoRelatorio(const QString &descricao) {
  const QVariant codigo = CodigoDaDescricao(QStringLiteral("TIPOFORMULARIO"), QStringLiteral("CODIGOTIPOFORM"),
                                            QStringLiteral("DESCRTIPOFORM"), descricao);
  if (codigo.isNull())
    throw EnErro(GTipoNaoEncontrado + descricao);
  return codigo.toInt();
}

int TnKivDPControlesTempoImpressao::GetAtividadeStr(const QString &descricao) {
  const QVariant codigo = CodigoDaDescricao(QStringLiteral("ATIVIDADE"), QStringLiteral("CODIGOATIVIDADE"),
                                            QStringLiteral("DESCRATIVIDADE"), descricao);
  if (codigo.isNull())
    throw EnErro(GTipoNaoEncontrado + descricao);
  return codigo.toInt();
}

quint32 TnKivDPControlesTempoImpressao::nActionListGerarHash(TnActionList *, const QString &texto) {
  return nHash32(texto.mid(8));
}

// ---------------------------------------------------------------------------
// The object tree

namespace {

const QString GCdsAtividadeObjeto = QStringLiteral("nClientDataSetATIVIDADEOBJETO");
const QString GCdsTipoFormObjeto = QStringLiteral("nClientDataSetTIPOFORMULARIOOBJETO");
const QString GCampoAtividade = QStringLiteral("CODIGOATIVIDADE");
const QString GCampoTipoForm = QStringLiteral("CODIGOTIPOFORM");
const QString GChaveObjeto = QStringLiteral("CODIGOMODULO;CODIGOOBJETO");
// The image and shortcut of the run action, which saves the tree, and of the
// help button.
constexpr int GImagemGravar = 8;
constexpr int GImagemAjuda = 36;
// "npmnKiv_actT": the module's name, "_", "act" and the class's "T".
constexpr int GPrefixoAjuda = 12;

// The user's files listed as objects: the group (its caption is the menu
// folder), the kind of object, the INI keys of the main and the user folder
// with their defaults under the program's folder, and the two extensions.
struct TnGrupoArquivos {
  const char *Caption;
  TnTipoObjeto Tipo;
  const char *Chave;
  const char *Padrao;
  const char *ChaveUsuario;
  const char *PadraoUsuario;
  const char *Extensao1;
  const char *Extensao2;
};
const TnGrupoArquivos GGruposArquivos[] = {
    {"Relatórios", ntoRelatorio, "Relatorio", "Relatorio", "UsuRelatorio", "Usuario\\Relatorio", "nrw", "nrl"},
    {"Relatórios\\Seqüência", ntoRelatorio, "RelatorioSeq", "RelatorioSeq", "UsuRelatorioSeq",
     "Usuario\\RelatorioSeq", "nrs", "nrk"},
    {"Planilha", ntoPlanilha, "PlanilhaCTB", "PlanilhaCTB", "UsuPlanilhaCTB", "Usuario\\PlanilhaCTB", "nxs", "nxl"},
    {"Processos", ntoProcesso, "Processos", "Processos", "UsuProcessos", "Usuario\\Processos", "ndl", "nll"},
};

int TagDoTipo(int tipo) {
  return tipo >= 0 && tipo < int(std::size(TIPO_OBJETO_TO_TIPO_CTRL)) ? TIPO_OBJETO_TO_TIPO_CTRL[tipo]
                                                                      : TIPO_OBJETO_TO_TIPO_CTRL[0];
}

// The actions from `desde` on become the objects of their module: the
// module's text before their menu path and its name before theirs.
void Prefixar(TnActionList *lista, int desde, int tag, bool comTag, int modulo = -1) {
  for (int i = desde; i < lista->Count(); ++i) {
    TnAction *a = lista->Action(i);
    const int m = modulo >= 0 ? modulo : int(a->Modulo());
    if (comTag)
      a->SetTag(tag);
    a->SetCategory(STR_nPerModulo(m) + QLatin1Char('\\') + a->Category());
    a->SetName(nNomePerModulo(m) + QLatin1Char('_') + a->Name());
  }
}

quint64 ChaveObjeto(int modulo, quint32 codigo) { return (quint64(quint16(modulo)) << 32) | codigo; }

// A stored value as the tree holds it: Null (or none) is -1.
int ValorDoCampo(const TnField *campo) { return campo->IsNull() ? nValorNenhum : campo->AsInteger(); }

// The rows of an object table by (module, object).
QHash<quint64, quint64> IndexarObjetos(TnClientDataSet &ds) {
  QHash<quint64, quint64> indice;
  TnField *modulo = ds.FieldByName(QStringLiteral("CODIGOMODULO"));
  TnField *objeto = ds.FieldByName(QStringLiteral("CODIGOOBJETO"));
  for (ds.First(); !ds.Eof(); ds.Next())
    indice.insert(ChaveObjeto(modulo->AsInteger(), quint32(objeto->AsLargeInt())), ds.GetBookmark());
  return indice;
}

// Opens both tables for the walk and closes them again in every case.
class TnObjetosAbertos {
public:
  explicit TnObjetosAbertos(std::initializer_list<TnClientDataSet *> dataSets) : FDataSets(dataSets) {
    for (TnClientDataSet *ds : FDataSets) {
      ds->Close();
      ds->Open();
    }
  }
  ~TnObjetosAbertos() {
    for (TnClientDataSet *ds : FDataSets) {
      try {
        ds->CancelUpdates();
        ds->Close();
      } catch (...) {
      }
    }
  }
  TnObjetosAbertos(const TnObjetosAbertos &) = delete;
  TnObjetosAbertos &operator=(const TnObjetosAbertos &) = delete;

private:
  QList<TnClientDataSet *> FDataSets;
};

} // namespace

void TnKivDPControlesTempoImpressao::CriarDataSetsObjetos() {
  const auto criar = [this](std::unique_ptr<TnDataSetProvider> &prov, std::unique_ptr<TnClientDataSet> &ds,
                            const QString &tabela, const QString &caption, const QString &campoValor, bool nome) {
    prov = std::make_unique<TnDataSetProvider>();
    prov->SetTabelaAtualizacao(tabela);
    ds = std::make_unique<TnClientDataSet>();
    ds->SetProvider(prov.get());
    ds->SetCaption(caption);
    ds->SetCommandText(QStringLiteral("select CODIGOMODULO, CODIGOOBJETO, %1%2 from %3 order by CODIGOMODULO, "
                                      "CODIGOOBJETO")
                           .arg(campoValor, nome ? QStringLiteral(", NOMEINTERNO") : QString(), tabela));
    ds->SetCamposChave(GChaveObjeto);
    ds->AdicionarCampo<TnSmallIntField>(QStringLiteral("CODIGOMODULO"))->SetRequired(true);
    ds->AdicionarCampo<TnLargeIntField>(QStringLiteral("CODIGOOBJETO"));
    ds->AdicionarCampo<TnSmallIntField>(campoValor);
    // Read to tell the rows of the default setup; never written.
    if (nome)
      ds->AdicionarCampo<TnStringField>(QStringLiteral("NOMEINTERNO"), 200)->SetAtualizar(false);
    ds->OnReconcileError = [this](TnClientDataSet *d, const EnErro &erro, TnUpdateKind, TnReconcileAction &acao) {
      const TnDelta *recusada = d->AlteracaoRecusada();
      FReconcileErros += QStringLiteral("\r\n") + (recusada ? GetFieldValues(*recusada) : QString()) +
                         QStringLiteral("\r\n") + erro.Mensagem() + QStringLiteral("\r\n");
      acao = raCancel;
    };
  };
  criar(FProvAtividadeObjeto, FAtividadeObjeto, QStringLiteral("ATIVIDADEOBJETO"), QStringLiteral("Atividade Objeto"),
        GCampoAtividade, true);
  criar(FProvTipoFormObjeto, FTipoFormObjeto, QStringLiteral("TIPOFORMULARIOOBJETO"),
        QStringLiteral("TipoFormulario Objeto"), GCampoTipoForm, false);
}

void TnKivDPControlesTempoImpressao::DepoisConfigurar(QWidget *form) {
  TnDMPowerParam::DepoisConfigurar(form);
  auto *frm = qobject_cast<TnFrmPowerParam *>(form);
  if (frm) {
    if (QWidget *painel = frm->PainelParametros())
      painel->setFocusPolicy(Qt::NoFocus);
    TnAction *gravar = frm->actExecutar();
    gravar->SetImageIndex(GImagemGravar);
    gravar->SetHint(QStringLiteral("Gravar"));
    gravar->SetShortCut(vkF1 + 3); // F4
  }
  // A tree shown on an earlier form goes: this one takes its place.
  FnGerenteDadosTreeView.reset();
  FCarregados.clear();
  FnGerenteDadosTreeView = std::make_unique<TnGerenteDadosTreeView>();
  FnGerenteDadosTreeView->SetnActionList(FActionList);
  FnGerenteDadosTreeView->OnPegarAtividades = [this](QStringList &linhas, QString &separador) {
    npqDBXDataModelGetAtividade(linhas, separador);
  };
  FnGerenteDadosTreeView->OnPegarTiposForm = [this](QStringList &linhas, QString &separador) {
    npqDBXDataModelGetTipoRelatorio(linhas, separador);
  };
  const int tags[] = {4, 4, 4, 4, nTagDoisValores, 4};
  std::copy(std::begin(tags), std::end(tags), std::begin(TIPO_OBJETO_TO_TIPO_CTRL));
  AbrirPacotes(FPacotes);
  CriarActions();
  FnGerenteDadosTreeView->CriarControles(form, form);
  FFormArvore = form;
  // The tree takes the place of the parameters, which this process has none
  // of, above the messages.
  if (QTreeWidget *tree = FnGerenteDadosTreeView->TreeView(); frm && tree && frm->Splitter()) {
    frm->Splitter()->insertWidget(0, tree);
    frm->Splitter()->setStretchFactor(0, 4);
    if (QWidget *painel = frm->PainelParametros())
      if (auto *scroll = qobject_cast<QScrollArea *>(painel->parentWidget() ? painel->parentWidget()->parentWidget()
                                                                             : nullptr))
        scroll->hide();
  }
  AbrirNodes();
  if (frm)
    frm->CriarToolButton(QStringLiteral("AjudaItem"), QStringLiteral("Ajuda do Item selecionado"), GImagemAjuda,
                         [this](TnAction *) { AjudaItem(); }, scShift + scCtrl + vkF1);
}

void TnKivDPControlesTempoImpressao::Executar() {
  TnDMPowerParam::Executar();
  GravarNodes();
}

void TnKivDPControlesTempoImpressao::DoFormDestroy(QWidget *form) {
  TnDMPowerParam::DoFormDestroy(form);
  // Only the form the tree is on: an earlier form's tree is gone already.
  if (FnGerenteDadosTreeView && (FFormArvore.isNull() || FFormArvore == form))
    LiberarArvore();
}

void TnKivDPControlesTempoImpressao::LiberarArvore() {
  FnGerenteDadosTreeView.reset();
  FCarregados.clear();
  FFormArvore.clear();
  if (FPacotes.isEmpty())
    return;
  QStringList nomes;
  for (const TnPacoteAberto &p : std::as_const(FPacotes))
    nomes << p.Nome;
  LiberarPacotes(FPacotes);
  // A library unloaded now took the texts of its actions with it: the
  // objects are built again next time.
  for (const QString &nome : std::as_const(nomes))
    if (!nPacoteCarregado(nome)) {
      qDeleteAll(FActionList->Actions());
      break;
    }
}

void TnKivDPControlesTempoImpressao::CriarActions() {
  TnActionList *lista = FActionList;
  if (lista->Count() > 0)
    return;
  const QList<const TnClasseRegistrada *> classes = nClassList();
  // The family's modules only: a numbered place no module uses ("Módulo 10")
  // is no module the user could book time to.
  for (int m = FnPerModuloLow; m <= FnPerModuloHigh; ++m) {
    if (nPerModuloReservado(m))
      continue;
    const int inicioModulo = lista->Count();
    const TnPerModulos modulos{static_cast<TnPerModulo>(m)};
    for (const TnClasseRegistrada *classe : classes) {
      if (!classe->GerarPrincAction)
        continue;
      const int antes = lista->Count();
      classe->GerarPrincAction(lista, TnOnExecute(), modulos);
      const int tag = TagDoTipo(classe->PegarTipoObjeto ? classe->PegarTipoObjeto() : ntoDesconhecido);
      for (int i = antes; i < lista->Count(); ++i)
        lista->Action(i)->SetTag(tag);
    }
    Prefixar(lista, inicioModulo, 0, false, m);
  }
  CriarActionsArquivos();
}

void TnKivDPControlesTempoImpressao::CriarActionsArquivos() {
  // Every module of the family at once: a file belongs to the one module its name tells
  // (nModuloDoArquivo), so each folder is listed once per group.
  TnPerModulos todos;
  for (int m = FnPerModuloLow; m <= FnPerModuloHigh; ++m)
    if (!nPerModuloReservado(m))
      todos.insert(static_cast<TnPerModulo>(m));
  for (const TnGrupoArquivos &g : GGruposArquivos) {
    const QString pastas =
        TnConnectionIni::Pasta(QString::fromUtf8(g.Chave), QString::fromUtf8(g.Padrao), false) +
        QLatin1Char('|') +
        TnConnectionIni::Pasta(QString::fromUtf8(g.ChaveUsuario), QString::fromUtf8(g.PadraoUsuario), true);
    const int antes = FActionList->Count();
    GerarActionPower(pastas, FActionList, TnOnExecute(), todos, 0, QString::fromUtf8(g.Caption),
                     QString::fromUtf8(g.Extensao1), QString::fromUtf8(g.Extensao2), QString(), true);
    Prefixar(FActionList, antes, TagDoTipo(g.Tipo), true);
  }
}

void TnKivDPControlesTempoImpressao::PercorrerNos(const std::function<void(TnNoArvore *no, int modulo)> &visitar) {
  if (!FnGerenteDadosTreeView)
    return;
  TnArvoreAcoes &arvore = FnGerenteDadosTreeView->Arvore();
  for (int i = 0; i < arvore.Count(); ++i) {
    TnNoArvore *raiz = arvore.Raiz(i);
    const int modulo = STR_nPerModuloToEnum(raiz->Texto());
    if (modulo < 0)
      continue;
    // Depth first, a node after its children.
    std::vector<std::pair<TnNoArvore *, int>> pilha{{raiz, 0}};
    while (!pilha.empty()) {
      auto &[no, proximo] = pilha.back();
      if (proximo < no->Count()) {
        TnNoArvore *filho = no->Filho(proximo++);
        pilha.emplace_back(filho, 0);
        continue;
      }
      TnNoArvore *feito = no;
      pilha.pop_back();
      visitar(feito, modulo);
    }
  }
}

void TnKivDPControlesTempoImpressao::AbrirNodes() {
  if (!FnGerenteDadosTreeView)
    return;
  TnObjetosAbertos abertos{FAtividadeObjeto.get(), FTipoFormObjeto.get()};
  const TnIndiceObjetos atividades = IndexarObjetos(*FAtividadeObjeto);
  const TnIndiceObjetos tipos = IndexarObjetos(*FTipoFormObjeto);
  TnField *atividade = FAtividadeObjeto->FieldByName(GCampoAtividade);
  TnField *tipoForm = FTipoFormObjeto->FieldByName(GCampoTipoForm);
  const auto valor = [](TnClientDataSet &ds, const TnIndiceObjetos &indice, TnField *campo, quint64 chave) {
    const auto it = indice.constFind(chave);
    if (it == indice.cend() || !ds.GotoBookmark(*it))
      return nValorNenhum;
    return ValorDoCampo(campo);
  };
  FCarregados.clear();
  PercorrerNos([&](TnNoArvore *no, int modulo) {
    TnDadosDir *dados = no->Dados();
    if (!dados) {
      FnGerenteDadosTreeView->SetarPegar(no);
      return;
    }
    const quint64 chave = ChaveObjeto(modulo, dados->Action()->Hash());
    const int a = valor(*FAtividadeObjeto, atividades, atividade, chave);
    const int t = dados->DoisValores() ? valor(*FTipoFormObjeto, tipos, tipoForm, chave) : nSemTipoForm;
    FnGerenteDadosTreeView->SetarValores(no, a, t);
    FCarregados.insert(dados, {dados->Atividade(), dados->TipoForm()});
  });
  FnGerenteDadosTreeView->MudarNo();
}

void TnKivDPControlesTempoImpressao::GravarValor(TnClientDataSet &ds, TnIndiceObjetos &indice, const QString &campo,
                                                 int modulo, quint32 codigo, int valor) {
  const quint64 chave = ChaveObjeto(modulo, codigo);
  const auto it = indice.find(chave);
  if (it != indice.end() && ds.GotoBookmark(*it)) {
    if (valor == nValorNenhum) {
      // A row of the default setup keeps its descriptive columns; only its
      // activity goes.
      TnField *nome = ds.FindField(QStringLiteral("NOMEINTERNO"));
      if (nome && !nome->AsString().trimmed().isEmpty()) {
        ds.Edit();
        ds.FieldByName(campo)->Clear();
        ds.Post();
      } else {
        ds.Delete();
        indice.erase(it);
      }
      return;
    }
    ds.Edit();
    ds.FieldByName(campo)->SetAsInteger(valor);
    ds.Post();
    return;
  }
  if (valor == nValorNenhum)
    return;
  ds.Append();
  ds.FieldByName(QStringLiteral("CODIGOMODULO"))->SetAsInteger(modulo);
  ds.FieldByName(QStringLiteral("CODIGOOBJETO"))->SetAsInteger(qint64(codigo));
  ds.FieldByName(campo)->SetAsInteger(valor);
  ds.Post();
  indice.insert(chave, ds.GetBookmark());
}

void TnKivDPControlesTempoImpressao::AplicarObjetos(TnClientDataSet &ds, const QString &nome) {
  FReconcileErros.clear();
  if (ds.ChangeCount() > 0 && ds.ApplyUpdates(-1) > 0)
    nShowMessage(nome + QStringLiteral("\r\n") + FReconcileErros);
  FReconcileErros.clear();
}

void TnKivDPControlesTempoImpressao::GravarNodes() {
  if (!FnGerenteDadosTreeView)
    return;
  {
    TnObjetosAbertos abertos{FAtividadeObjeto.get(), FTipoFormObjeto.get()};
    TnIndiceObjetos atividades = IndexarObjetos(*FAtividadeObjeto);
    TnIndiceObjetos tipos = IndexarObjetos(*FTipoFormObjeto);
    PercorrerNos([&](TnNoArvore *no, int modulo) {
      const TnDadosDir *dados = no->Dados();
      if (!dados)
        return;
      const QPair<int, int> carregado = FCarregados.value(
          dados, {nValorNenhum, dados->DoisValores() ? nValorNenhum : nSemTipoForm});
      const quint32 codigo = dados->Action()->Hash();
      if (dados->Atividade() != carregado.first)
        GravarValor(*FAtividadeObjeto, atividades, GCampoAtividade, modulo, codigo, dados->Atividade());
      if (dados->TipoForm() != nSemTipoForm && dados->TipoForm() != carregado.second)
        GravarValor(*FTipoFormObjeto, tipos, GCampoTipoForm, modulo, codigo, dados->TipoForm());
    });
    AplicarObjetos(*FAtividadeObjeto, GCdsAtividadeObjeto);
    AplicarObjetos(*FTipoFormObjeto, GCdsTipoFormObjeto);
  }
  // The tree shows what is stored now (a refused change returns to the
  // stored value), and a second save writes nothing again.
  AbrirNodes();
  // The open windows' time goes to the activities now mapped.
  TnDM::EsquecerAtividades();
}

void TnKivDPControlesTempoImpressao::AjudaItem() {
  TnNoArvore *no = FnGerenteDadosTreeView ? FnGerenteDadosTreeView->NoAtual() : nullptr;
  if (!no || no->TemFilhos() || !no->Dados())
    return;
  MostrarAjuda(no->Dados()->Action()->Name().mid(GPrefixoAjuda) + QStringLiteral(".htm"));
}

namespace {
TnRegistroUnidade GRegistroKivDPControlesTempoImpressao{nClasse<TnKivDPControlesTempoImpressao>(GClasse)};
// The service after the class: unloading the library frees the running
// service (nUnRegisterServico) before its class goes.
TnUnidade GServico([] { nRegisterServico(GClasse); }, [] { nUnRegisterServico(GClasse); });
} // namespace
