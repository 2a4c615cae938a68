#include "nKivDPControlesTempoImpressao_U.h"

#include "nAction_U.h"
#include "nClock_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nExcecoes_U.h"
#include "nFuncoes_U.h"
#include "nGerenteTempo_U.h"
#include "nHash_U.h"
#include "nModulo_U.h"
#include "nQuery_U.h"
#include "nRelatorio_U.h"
#include "nServicos_U.h"
#include "npqPowerParam_U.h"

namespace {

const QString GClasse = QStringLiteral("TnKivDPControlesTempoImpressao");
const QString GPrefixoImpressao = QStringLiteral("Problema na gravação do log de impressão\r\n");
const QString GTipoNaoEncontrado = QStringLiteral("Tipo de formulário não encontrado: ");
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
  FActionList->SetOnGerarHash(
      [this](TnActionList *sender, const QString &texto) { return nActionListGerarHash(sender, texto); });
}

TnKivDPControlesTempoImpressao::~TnKivDPControlesTempoImpressao() {
  // Freed without DataModuleDestroy (deleted directly): the hooks must not
  // point to a freed instance.
  RemoverGanchos();
  DescartarConexao();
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
  GetGerenteTempo()->SetIntervaloGravacao(GIntervaloGravacao);
  AplicarConfiguracao();
}

void TnKivDPControlesTempoImpressao::RemoverGanchos() {
  if (!EhTitular())
    return;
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

namespace {
TnRegistroUnidade GRegistro{nClasse<TnKivDPControlesTempoImpressao>(GClasse)};
// The service after the class: unloading the library frees the running
// service (nUnRegisterServico) before its class goes.
TnUnidade GServico([] { nRegisterServico(GClasse); }, [] { nUnRegisterServico(GClasse); });
} // namespace
