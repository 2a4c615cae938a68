/*
 * Serves the agenda register of AGENDAUSUARIO through a client dataset: it declares the fields,
 * narrows the select to the chosen user and period, and writes its own changes after each post and
 * delete. A post with further destination users (gInclusionCodigoUsuarioDest) appends one copy per
 * user, all sharing the group key MULTIPLA; BeforePost keeps the dataset state in FStateDataSet
 * for AfterPost, and FCopiando silences the hooks meanwhile. When updates reach the provider,
 * changes and deletes of a group's main row spread to its other main rows, and outdated series
 * exceptions are deleted. Exceptions can also be written in batch, and InicioAvisavel serves the
 * reminders.
 */
#include "nKivDMAgendaUsuario_U.h"
#include "nKivAgendaComum_U.h"

#include "nAction_U.h"
#include "nAgendaAvisos_U.h"
#include "nClock_U.h"
#include "nConexaoBD_U.h"
#include "nConverterValor_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDataSet_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nFieldDefinicao_U.h"
#include "nFilterInterval_U.h"
#include "nFuncoes_U.h"
#include "nGravadorLote_U.h"
#include "nMensagens_U.h"
#include "nModulo_U.h"
#include "nQuery_U.h"
#include "nResultadoBD_U.h"
#include "nProvider_U.h"
#include "nSchedulerDBStorage_U.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

const QString GCaption = QStringLiteral("Agenda Compromissos");
const QString GTabela = QStringLiteral("AGENDAUSUARIO");
// A row is listed when it is addressed to :Origem1, or when :Origem2 created it for :Destino.
// CfgParamSQL gives real codes to only one of the two branches and -1 to the other.
const QString GSelect = QStringLiteral(
    "select CODIGOUSUARIOORIG, SEQAGENDA, CODIGOUSUARIODEST, SEQAGENDAPAI, TIPOTAREFA, DATAHORAINICIO, "
    "DATAHORAFIM, OPCAOTAREFA, TITULOTAREFA, INDICERECORRENCIATAREFA, INFORECORRENCIATAREFA, IDRECURSO, "
    "LOCALIZACAOTAREFA, MENSAGEMTAREFA, RELEMBRAR, ESTADOTAREFA, LABELCOR, CONCLUIDA, CODIGOCONTATO, MULTIPLA "
    "from AGENDAUSUARIO  where ((CODIGOUSUARIODEST = :Origem1) or (CODIGOUSUARIOORIG = :Origem2 and "
    "CODIGOUSUARIODEST = :Destino)) ORDER BY 1,2");
// These columns are put in place of CODIGOCONTATO in the select list when the product variant is
// not 0.
const QString GColunasProduto = QStringLiteral("TIPOGRUPOPESSOA,CODIGOPESSOAFIN,CODIGOESCRIT,CODIGOIMOVEL");
// The period parameters are kept on the dataset's own params under these names, so they outlast
// each rebuild of the SQL.
const QString GPeriodoInicial = QStringLiteral("PeriodoKivInicial");
const QString GPeriodoFinal = QStringLiteral("PeriodoKivFinal");

// Invalid, null or blank text counts as empty; a number, even 0, does not. So " " is empty and 0
// is not.
bool vazio(const QVariant &v) {
  return !v.isValid() || v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// The dictionary's entry when the library that declares it is open; the
// field keeps its own label otherwise.
void entrada(TnField *campo, const QString &nome) {
  if (nEntradaDicionario(nome))
    PegarDefinicao(campo, nome);
}

// The pieces of a users text: codes and ranges "a..b" of codes. False when a
// piece is neither. A range whose start is after its end names nobody and is
// left out.
bool pecasUsuarios(const QString &texto, QStringList &pecas) {
  // At most nine digits are allowed, so every code and range bound fits in an int.
  static const QRegularExpression numero(QStringLiteral("^\\d{1,9}$"));
  pecas.clear();
  // Blank pieces, as from ";;" or a trailing ";", are skipped. "5; 9;4..6; 8..3" gives "5", "9"
  // and "4..6" and returns true, while "5;x" returns false.
  for (const QString &bruta : texto.split(QLatin1Char(';'))) {
    const QString peca = bruta.trimmed();
    if (peca.isEmpty())
      continue;
    const int p = peca.indexOf(QStringLiteral(".."));
    if (p < 0) {
      if (!numero.match(peca).hasMatch())
        return false;
      pecas << peca;
      continue;
    }
    const QString de = peca.left(p).trimmed(), ate = peca.mid(p + 2).trimmed();
    if (!numero.match(de).hasMatch() || !numero.match(ate).hasMatch())
      return false;
    // The bounds are compared as numbers, so "9..10" is kept although "9" sorts after "10" as
    // text.
    if (de.toLongLong() <= ate.toLongLong())
      pecas << de + QStringLiteral("..") + ate;
  }
  return true;
}

} // namespace

TnKivDMAgendaUsuario::TnKivDMAgendaUsuario(QObject *owner) : TnDMClientDataSet(owner) {
  TnClientDataSet *ds = nClientDataSet();
  // The dataset starts with GSelect; PrepararCamposSql rewrites this command text, and PrepararSQL
  // rewrites the SQL built from it.
  ds->SetCommandText(GSelect);
  ds->SetCaption(GCaption);
  ds->PodeAlterarChave = false;
  ds->TipoForm = ntfCadPersonalizado;
  for (const QString &nome : {QStringLiteral("Origem1"), QStringLiteral("Origem2"), QStringLiteral("Destino")})
    ds->Params().Add(nome).SetAsInteger(1);
  DefAdic().Ordem = QStringLiteral("CodigoUsuarioOrig, SeqAgenda");
  DefAdic().Atributos = GSelect;
  DefAdic().Pacote = QStringLiteral("PbAge");
  SetReconfigurarPor({QStringLiteral("CodigoUsuario")});

  // An empty label leaves the field's own. The field is returned so calls can be chained.
  auto oculto = [](TnField *f, const QString &label) {
    TnFieldDefinicao &d = f->Definicao();
    if (!label.isEmpty())
      d.Label = label;
    d.Oculto = true;
    return f;
  };
  // Digits and size are set to the same width.
  auto digitos = [](TnField *f, int n) {
    f->Definicao().Digitos = n;
    f->Definicao().Tamanho = n;
    return f;
  };

  nClientDataSetCODIGOUSUARIOORIG = Campo<TnSmallIntField>(QStringLiteral("CODIGOUSUARIOORIG"));
  // The dictionary's entry is taken first; the width, hidden flag and requirement below are set
  // after it.
  entrada(nClientDataSetCODIGOUSUARIOORIG, QStringLiteral("CODIGOUSUARIO"));
  oculto(digitos(nClientDataSetCODIGOUSUARIOORIG, 4), {})->Definicao().Requerido = true;

  nClientDataSetSEQAGENDA = Campo<TnIntegerField>(QStringLiteral("SEQAGENDA"));
  {
    // The number is marked as auto-incremented and required; the value itself is assigned in
    // nClientDataSetAfterInsert.
    TnFieldDefinicao &d = oculto(digitos(nClientDataSetSEQAGENDA, 9), QStringLiteral("Sequencia Agenda"))->Definicao();
    d.Requerido = true;
    d.AutoIncrementar = true;
  }

  nClientDataSetCODIGOUSUARIODEST = Campo<TnSmallIntField>(QStringLiteral("CODIGOUSUARIODEST"));
  entrada(nClientDataSetCODIGOUSUARIODEST, QStringLiteral("CODIGOUSUARIO"));
  digitos(nClientDataSetCODIGOUSUARIODEST, 4);
  nClientDataSetCODIGOUSUARIODEST->Definicao().Label = QStringLiteral("Usuário &Destino: ");
  nClientDataSetCODIGOUSUARIODEST->Definicao().TipoControle = ntcLinkEdit;

  // Kept as a member because EhExcecao reads it to tell a series exception from a main row.
  nClientDataSetSEQAGENDAPAI = oculto(digitos(Campo<TnIntegerField>(QStringLiteral("SEQAGENDAPAI")), 9),
                                      QStringLiteral("Sequencia Agenda Pai"));
  oculto(Campo<TnSmallIntField>(QStringLiteral("TIPOTAREFA")), QStringLiteral("Tipo"));

  nClientDataSetDATAHORAINICIO = Campo<TnSQLTimeStampField>(QStringLiteral("DATAHORAINICIO"));
  nClientDataSetDATAHORAINICIO->Definicao().Label = QStringLiteral("Data Início:");
  nClientDataSetDATAHORAINICIO->Definicao().Hint = QStringLiteral("Data Hora Início");
  nClientDataSetDATAHORAINICIO->Definicao().TipoControle = ntcDataHora;
  nClientDataSetDATAHORAFIM = Campo<TnSQLTimeStampField>(QStringLiteral("DATAHORAFIM"));
  nClientDataSetDATAHORAFIM->Definicao().Label = QStringLiteral("Data Final:");
  nClientDataSetDATAHORAFIM->Definicao().Hint = QStringLiteral("Data Hora Final");
  nClientDataSetDATAHORAFIM->Definicao().TipoControle = ntcDataHora;

  oculto(Campo<TnSmallIntField>(QStringLiteral("OPCAOTAREFA")), QStringLiteral("Opcao"));
  Campo<TnStringField>(QStringLiteral("TITULOTAREFA"), 100)->Definicao().Label = QStringLiteral("Título");
  nClientDataSetINDICERECORRENCIATAREFA =
      oculto(digitos(Campo<TnIntegerField>(QStringLiteral("INDICERECORRENCIATAREFA")), 9),
             QStringLiteral("Indice Recorrencia Tarefa"));
  // Required, but ConfigurarAutoValor fills -1 while it is null, so a new row passes.
  nClientDataSetINDICERECORRENCIATAREFA->Definicao().Requerido = true;
  oculto(Campo<TnStringField>(QStringLiteral("INFORECORRENCIATAREFA"), 60), QStringLiteral("Info Recorrencia Tarefa"));
  oculto(digitos(Campo<TnIntegerField>(QStringLiteral("IDRECURSO")), 9), QStringLiteral("ID Recurso"));
  oculto(Campo<TnStringField>(QStringLiteral("LOCALIZACAOTAREFA"), 100), QStringLiteral("Localizacao Tarefa"));
  oculto(Campo<TnStringField>(QStringLiteral("MENSAGEMTAREFA"), 2000), QStringLiteral("Mensagem"));
  oculto(digitos(Campo<TnIntegerField>(QStringLiteral("RELEMBRAR")), 9), {})->Definicao().Hint =
      QStringLiteral("Relembrar");
  oculto(Campo<TnSmallIntField>(QStringLiteral("ESTADOTAREFA")), QStringLiteral("Estado Tarefa"));
  oculto(digitos(Campo<TnIntegerField>(QStringLiteral("LABELCOR")), 9), QStringLiteral("Label Cor"));
  // Kept as a member because ConfigurarAutoValor fills "0" into it and CriarCopias reads it.
  nClientDataSetCONCLUIDA =
      oculto(Campo<TnStringField>(QStringLiteral("CONCLUIDA"), 1, true), QStringLiteral("Concluída"));
  // The contact exists in product variant 0 only: the other variants select
  // their product columns in its place (CriarFieldsKorvaneImobiliario).
  if (PegarProduto() == 0) {
    TnField *contato = Campo<TnIntegerField>(QStringLiteral("CODIGOCONTATO"));
    entrada(contato, QStringLiteral("CODIGOCONTATO"));
    digitos(contato, 6);
    contato->Definicao().Label = QStringLiteral("Con&tato: ");
    contato->Definicao().TipoControle = ntcLink;
  }
  // Fifteen characters, the length of a key from ChaveGrupo (5 + 10 digits).
  nClientDataSetMULTIPLA = oculto(Campo<TnStringField>(QStringLiteral("MULTIPLA"), 15), {});
}

TnKivDMAgendaUsuario::~TnKivDMAgendaUsuario() {
  // Only the register that currently answers the reminders' question hands it on; any other is
  // destroyed without changing it.
  if (DonoOnPodeAvisarAgenda() != this)
    return;
  LimparOnPodeAvisarAgenda(this);
  // The reminders are answered while any agenda register lives: the last
  // one created that stays takes the question over.
  const QList<TnDM *> outros = TnDM::InstanciasDe(NomeClasse().isEmpty() ? QStringLiteral("TnKivDMAgendaUsuario")
                                                                           : NomeClasse());
  for (auto it = outros.crbegin(); it != outros.crend(); ++it)
    if (auto *outro = qobject_cast<TnKivDMAgendaUsuario *>(*it); outro && outro != this) {
      // The lambda holds the other register by pointer; when that register is destroyed, its own
      // destructor moves the question on again.
      SetOnPodeAvisarAgenda(outro, [outro] { return outro->PodeAvisarAgenda(); });
      break;
    }
}

QList<TnMenuEntrada> TnKivDMAgendaUsuario::EntradasMenu() {
  // Shift+Ctrl+A, shared by the three entries.
  const int atalho = scShift + scCtrl + 'A';
  return {{.Modulo = npmnVug,
           .OuPara = {npmnHix, npmnJov, npmnJup},
           .Caption = GCaption,
           .Categoria = QStringLiteral("02 Movimentos"),
           .Indice = 50,
           .ShortCut = atalho,
           .Imagem = 173,
           .Separador = true,
           .MenuForm = true},
          {.Modulo = npmnKiv,
           .SoSemAnterior = true,
           .Caption = GCaption,
           .Categoria = QStringLiteral("20 Movimentos"),
           .Indice = 70,
           .ShortCut = atalho,
           .Imagem = 173,
           .Separador = true,
           .MenuForm = true,
           .CategoriaForm = QStringLiteral("02 Movimentos"),
           .IndiceForm = 50},
          {.Modulo = npmnZuv,
           .SoSemAnterior = true,
           .Caption = GCaption,
           .Categoria = QStringLiteral("03 Movimentos"),
           .Indice = 50,
           .ShortCut = atalho,
           .Imagem = 173,
           .Separador = true,
           .MenuForm = true}};
}

void TnKivDMAgendaUsuario::DataModuleCreate() {
  TnDMClientDataSet::DataModuleCreate();
  // The register writes its changes itself, after a post (with the group's
  // copies) and after a delete.
  nClientDataSet()->SetAplicarAoGravar(false);
  SetPerfCadNaoTrazNadaManual(nmfNormal);
  // The last agenda register created answers the reminders' question.
  SetOnPodeAvisarAgenda(this, [this] { return PodeAvisarAgenda(); });
}

// A row is identified by its creator and its number together.
QString TnKivDMAgendaUsuario::ChavePrimaria() { return QStringLiteral("CODIGOUSUARIOORIG;SEQAGENDA"); }

QString TnKivDMAgendaUsuario::ChaveGrupo(const QVariant &codigoUsuarioOrig, const QVariant &seqAgenda) {
  // The creator is zero-padded to 5 digits and the number to 10. Creator 12 and number 345 give
  // "000120000000345", the 15 characters MULTIPLA holds.
  return QStringLiteral("%1%2")
      .arg(codigoUsuarioOrig.toLongLong(), 5, 10, QLatin1Char('0'))
      .arg(seqAgenda.toLongLong(), 10, 10, QLatin1Char('0'));
}

// A row with a parent number is an exception of a series; a main row has SEQAGENDAPAI null.
bool TnKivDMAgendaUsuario::EhExcecao() const { return !nClientDataSetSEQAGENDAPAI->IsNull(); }

// ---------------------------------------------------------------- opening

void TnKivDMAgendaUsuario::PrepararCamposSql() {
  TnClientDataSet *ds = nClientDataSet();
  QString sql = ds->CommandText();
  // Every occurrence of CODIGOCONTATO in the command text is replaced, ignoring case; in GSelect
  // it appears once, in the column list.
  sql.replace(QStringLiteral("CODIGOCONTATO"), GColunasProduto, Qt::CaseInsensitive);
  ds->SetCommandText(sql);
}

void TnKivDMAgendaUsuario::CriarFieldsKorvaneImobiliario() {
  // Runs once per register: variant 0 keeps the contact, and a CODIGOESCRIT field already made
  // means the fields exist.
  if (PegarProduto() == 0 || nClientDataSetCODIGOESCRIT)
    return;
  TnClientDataSet *ds = nClientDataSet();
  PrepararCamposSql();
  // The contact field, if present, is dropped so the fields match the rewritten select.
  if (ds->FindField(QStringLiteral("CODIGOCONTATO")))
    ds->RemoverCampo(QStringLiteral("CODIGOCONTATO"));
  auto inteiro = [](TnField *f) {
    f->Definicao().Escala = 0;
    f->Definicao().Tamanho = 9;
    return f;
  };
  // The dictionary's own list of supplied properties starts empty: only the
  // entry named is taken.
  nClientDataSetCODIGOESCRIT = inteiro(Campo<TnIntegerField>(QStringLiteral("CODIGOESCRIT")));
  nClientDataSetCODIGOESCRIT->Definicao().Oculto = true;
  nClientDataSetCODIGOIMOVEL = inteiro(Campo<TnIntegerField>(QStringLiteral("CODIGOIMOVEL")));
  entrada(nClientDataSetCODIGOIMOVEL, QStringLiteral("CODIGOIMOVEL"));
  // inteiro is applied again after the dictionary's entry, so the field ends with scale 0 and size
  // 9.
  inteiro(nClientDataSetCODIGOIMOVEL);
  nClientDataSetTIPOGRUPOPESSOA = inteiro(Campo<TnSmallIntField>(QStringLiteral("TIPOGRUPOPESSOA")));
  nClientDataSetTIPOGRUPOPESSOA->Definicao().Label = QStringLiteral("Tipo Pessoa");
  nClientDataSetCODIGOPESSOAFIN = inteiro(Campo<TnIntegerField>(QStringLiteral("CODIGOPESSOAFIN")));
  entrada(nClientDataSetCODIGOPESSOAFIN, QStringLiteral("CODIGOPESSOAFIN"));
  inteiro(nClientDataSetCODIGOPESSOAFIN);
  // Each definition is applied to its field once all four fields are set up.
  for (TnField *f : {nClientDataSetCODIGOESCRIT, nClientDataSetCODIGOIMOVEL, nClientDataSetTIPOGRUPOPESSOA,
                     nClientDataSetCODIGOPESSOAFIN})
    f->Definicao().AplicarEm(f);
}

void TnKivDMAgendaUsuario::nClientDataSetBeforeOpen(TnClientDataSet *dataSet) {
  // The product fields are made before the base class opens the dataset, so the select and the
  // fields agree on the first opening.
  CriarFieldsKorvaneImobiliario();
  TnDMClientDataSet::nClientDataSetBeforeOpen(dataSet);
}

void TnKivDMAgendaUsuario::CfgParamSQL() {
  QString &sql = SQL();
  TnParams &params = ParamsSQL();
  if (Importacao()) {
    // Every row: the conditions compare each column with itself.
    sql.replace(QStringLiteral(":Origem1"), QStringLiteral("CODIGOUSUARIODEST"), Qt::CaseInsensitive);
    sql.replace(QStringLiteral(":Destino"), QStringLiteral("CODIGOUSUARIODEST"), Qt::CaseInsensitive);
    sql.replace(QStringLiteral(":Origem2"), QStringLiteral("CODIGOUSUARIOORIG"), Qt::CaseInsensitive);
    TnParams resto;
    // Every other parameter is copied over. The SQL keeps the parameters it still refers to and
    // loses the three it no longer names.
    for (int i = 0; i < params.Count(); ++i) {
      const QString nome = params[i].Name();
      if (nome != QLatin1String("ORIGEM1") && nome != QLatin1String("ORIGEM2") && nome != QLatin1String("DESTINO"))
        resto.Add(nome) = params[i];
    }
    params = resto;
    return;
  }
  // A code that is not a number becomes 0.
  auto numero = [](const QString &texto) {
    bool ok = false;
    const int v = texto.toInt(&ok);
    return ok ? v : 0;
  };
  const int logado = nDMConexao().CodigoUsuario();
  const QString listar = nKivGlobalAgenda(gListarCompromisso).trimmed();
  const QString destino = nKivGlobalAgenda(gCodigoUsuarioDest).trimmed();
  // Take logged-in user 7. List "1" with chosen user "12" makes origin and destination 12, so
  // every appointment addressed to 12 is shown. List "2" with "12" gives origin 7 and destination
  // 12, so what 7 sent to 12 is shown. With no chosen user both stay 7, the user's own agenda.
  int origem = logado, dest = logado;
  if (listar == QLatin1String("1"))
    origem = dest = numero(destino);
  else if (!destino.isEmpty())
    dest = numero(destino);
  // When origin and destination are equal, only :Origem1 gets a code and the second branch gets
  // -1. Otherwise :Origem1 gets -1 and the second branch gets the codes.
  const bool proprio = origem == dest;
  params.Add(QStringLiteral("Origem1")).SetAsInteger(proprio ? origem : -1);
  params.Add(QStringLiteral("Origem2")).SetAsInteger(proprio ? -1 : origem);
  params.Add(QStringLiteral("Destino")).SetAsInteger(proprio ? -1 : dest);
}

void TnKivDMAgendaUsuario::DefinirPeriodo(const QDate &inicial, const QDate &final_) {
  TnParams &p = nClientDataSet()->Params();
  // Both bounds are kept at midnight on the dataset's params; PrepararSQL copies them into the
  // SQL's parameters on each preparation.
  p.Add(GPeriodoInicial).SetAsDateTime(QDateTime(inicial, QTime(0, 0)));
  p.Add(GPeriodoFinal).SetAsDateTime(QDateTime(final_, QTime(0, 0)));
}

void TnKivDMAgendaUsuario::PrepararSQL() {
  TnDMClientDataSet::PrepararSQL();
  // The user parameters are set first. The period condition below is added only outside import
  // mode, so an import reads every row.
  CfgParamSQL();
  if (!Importacao()) {
    // The period: rows that start or end in it or span it; series and their
    // stored exceptions always. Until a period is set, 30/12/1899.
    static const QRegularExpression orderBy(QStringLiteral("ORDER\\s+BY"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString &sql = SQL();
    const QRegularExpressionMatch m = orderBy.match(sql);
    // The condition is spliced in just before ORDER BY and joined with "and" to the existing where
    // clause. Without an ORDER BY the SQL gets no period filter.
    if (m.hasMatch())
      sql.replace(m.capturedStart(), m.capturedLength(),
                  QStringLiteral("and (((DATAHORAINICIO between :PERIODOKIVINICIAL and :PERIODOKIVFINAL) or "
                                 "(DATAHORAFIM between :PERIODOKIVINICIAL and :PERIODOKIVFINAL) or "
                                 "(DATAHORAINICIO < :PERIODOKIVINICIAL and DATAHORAFIM > :PERIODOKIVFINAL)) or "
                                 "(INFORECORRENCIATAREFA is not null) or (SEQAGENDAPAI is not null)) ORDER BY"));
    TnParams &guardados = nClientDataSet()->Params();
    // A bound that is still null gets the default date, so the condition always has values to
    // compare.
    for (const QString &nome : {GPeriodoInicial, GPeriodoFinal}) {
      TnParam &p = guardados.Add(nome);
      if (p.IsNull())
        p.SetAsDateTime(QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
      // The stored value is copied to the SQL's parameters, so a DefinirPeriodo call takes effect
      // on the next preparation.
      ParamsSQL().Add(nome) = p;
    }
  }
  SetPodeRefresh(true);
  ReconfigurarDM(QStringLiteral("DataHoraInicio"), false);
}

// ---------------------------------------------------------------- insert and post

void TnKivDMAgendaUsuario::nClientDataSetAfterInsert(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterInsert(dataSet);
  // A copy keeps the values CriarCopias gives it, so none are assigned here.
  if (FCopiando)
    return;
  nClientDataSetCODIGOUSUARIOORIG->SetValue(nDMConexao().CodigoUsuario());
  // One sequence for the whole table; past the rows not yet written too.
  const qint64 proximo = nDMSQLDataSet().PegarProximoCodigo(GTabela, QStringLiteral("SEQAGENDA"));
  // The larger value is kept: if the sequence returns 100 and the field already holds 105, the row
  // gets 105.
  nClientDataSetSEQAGENDA->SetValue(std::max(proximo, nClientDataSetSEQAGENDA->AsLargeInt()));
  // The destination starts empty; nClientDataSetBeforePost sets it to the creator if it is still
  // empty.
  nClientDataSetCODIGOUSUARIODEST->Clear();
}

void TnKivDMAgendaUsuario::ConfigurarAutoValor(const TnRemetente &sender) {
  TnDMClientDataSet::ConfigurarAutoValor(sender);
  // Defaults are filled only while the dataset is in edit, and only for the fields the sender
  // covers.
  if (!nClientDataSet()->EmEdicao())
    return;
  if (sender.Cobre(nClientDataSetCONCLUIDA) && vazio(nClientDataSetCONCLUIDA->Value()))
    nClientDataSetCONCLUIDA->SetValue(QStringLiteral("0"));
  if (sender.Cobre(nClientDataSetINDICERECORRENCIATAREFA) && nClientDataSetINDICERECORRENCIATAREFA->IsNull())
    nClientDataSetINDICERECORRENCIATAREFA->SetValue(-1);
}

void TnKivDMAgendaUsuario::ValidarDado() {
  TnClientDataSet *ds = nClientDataSet();
  // An exception row of a series is its pattern's: creator, destination and
  // group stay as the storage gave them.
  if (!EhExcecao()) {
    const QString inclusao = nKivGlobalAgenda(gInclusionCodigoUsuarioDest).trimmed();
    QStringList pecas;
    // The further users are checked before the row is written. A piece that is neither a code nor
    // a range raises a field error on the destination.
    if (!inclusao.isEmpty() && !pecasUsuarios(inclusao, pecas))
      throw EnField(nClientDataSetCODIGOUSUARIODEST, nMsg(QStringLiteral("nKivSUsuarioInvalido")));
    if (ds->State() == dsInsert) {
      // On insert the creator is reset to the logged-in user. With further users, the row's group
      // key is built from its own creator and number.
      nClientDataSetCODIGOUSUARIOORIG->SetValue(nDMConexao().CodigoUsuario());
      if (!inclusao.isEmpty())
        nClientDataSetMULTIPLA->SetValue(
            ChaveGrupo(nClientDataSetCODIGOUSUARIOORIG->Value(), nClientDataSetSEQAGENDA->Value()));
    }
  }
  TnDMClientDataSet::ValidarDado();
}

void TnKivDMAgendaUsuario::nClientDataSetBeforePost(TnClientDataSet *dataSet) {
  // The group's copies are written as they are.
  if (FCopiando)
    return;
  TnDMClientDataSet::nClientDataSetBeforePost(dataSet);
  // The state is kept because after the post the dataset has left insert or edit, and
  // nClientDataSetAfterPost decides on copies by it.
  FStateDataSet = dataSet->State();
  // An appointment without a destination is addressed to its creator.
  if (nClientDataSetCODIGOUSUARIODEST->IsNull())
    nClientDataSetCODIGOUSUARIODEST->SetValue(nClientDataSetCODIGOUSUARIOORIG->Value());
  // A single appointment saved with further users becomes a group.
  if (FStateDataSet == dsEdit && !EhExcecao() &&
      !nKivGlobalAgenda(gInclusionCodigoUsuarioDest).trimmed().isEmpty() && vazio(nClientDataSetMULTIPLA->Value()))
    nClientDataSetMULTIPLA->SetValue(
        ChaveGrupo(nClientDataSetCODIGOUSUARIOORIG->Value(), nClientDataSetSEQAGENDA->Value()));
}

QList<int> TnKivDMAgendaUsuario::UsuariosDe(const QString &inclusao) const {
  QStringList pecas;
  // An invalid text raises the same field error as ValidarDado.
  if (!pecasUsuarios(inclusao, pecas))
    throw EnField(nClientDataSetCODIGOUSUARIODEST, nMsg(QStringLiteral("nKivSUsuarioInvalido")));
  QList<int> usuarios;
  // No pieces means no users, and no query is run.
  if (pecas.isEmpty())
    return usuarios;
  QString condicao;
  // FilterInterval turns the pieces into a condition on CODIGOUSUARIO. Only codes present in
  // USUARIO come back, in code order: "4..6;9" with users 4, 6 and 9 gives 4, 6, 9.
  FilterInterval(condicao, QStringLiteral("CODIGOUSUARIO"), pecas.join(QLatin1Char(';')), true);
  TnResultadoSQL linhas =
      AbrirSQL(QStringLiteral("select CODIGOUSUARIO from USUARIO where ") + condicao +
               QStringLiteral(" order by CODIGOUSUARIO"));
  for (linhas->First(); !linhas->Eof(); linhas->Next())
    usuarios << linhas->Fields(0)->AsInteger();
  return usuarios;
}

void TnKivDMAgendaUsuario::CriarCopias(const QString &inclusao, bool novo) {
  TnClientDataSet *ds = nClientDataSet();
  const QList<int> usuarios = UsuariosDe(inclusao);
  if (usuarios.isEmpty())
    return;
  // The bookmark and the field values are taken before Append moves the cursor to the new row.
  const TnBookmark atual = ds->GetBookmark();
  QVariantList valores;
  for (int i = 0; i < ds->FieldCount(); ++i)
    valores << ds->Fields(i)->Value();
  const QDateTime inicio = nClientDataSetDATAHORAINICIO->Value().toDateTime();
  const QDateTime fim = nClientDataSetDATAHORAFIM->Value().toDateTime();
  const bool concluido = nClientDataSetCONCLUIDA->AsString().trimmed() == QLatin1String("1");
  // Numbers start one past the original row's own.
  qint64 proximo = nClientDataSetSEQAGENDA->AsLargeInt() + 1;
  {
    const QScopedValueRollback<bool> copiando(FCopiando, true);
    for (int usuario : usuarios) {
      // Past what another workstation may have written meanwhile.
      proximo = std::max(proximo, nDMSQLDataSet().PegarProximoCodigo(GTabela, QStringLiteral("SEQAGENDA")));
      ds->Append();
      for (int i = 0; i < ds->FieldCount(); ++i)
        if (ds->Fields(i)->FieldKind() == fkData)
          ds->Fields(i)->SetValue(valores.value(i));
      // Each copy differs from the original only in destination and number. MULTIPLA is copied
      // too, so every copy joins the original's group.
      nClientDataSetCODIGOUSUARIODEST->SetValue(usuario);
      nClientDataSetSEQAGENDA->SetValue(proximo++);
      // Each user is asked about clashes separately; a declined copy is cancelled and the loop
      // goes on. No stored row is passed, since the copy is not yet written.
      if (VerificaEventos(usuario, inicio, fim, novo, concluido))
        ds->Post();
      else
        ds->Cancel();
    }
  }
  // The cursor returns to the original row if its bookmark is still valid.
  if (ds->BookmarkValid(atual))
    ds->GotoBookmark(atual);
}

void TnKivDMAgendaUsuario::Aplicar() {
  TnClientDataSet *ds = nClientDataSet();
  int erros = 0;
  try {
    // ApplyUpdates(0) allows no errors and returns how many rows failed.
    erros = ds->ApplyUpdates(0);
  } catch (...) {
    // Nothing was written: the dataset shows what the database holds.
    ds->CancelUpdates();
    throw;
  }
  if (erros > 0) {
    // The message comes from the last write error, or else from the dataset's last apply error.
    // Pending changes are discarded before raising, so the dataset again matches the database.
    const QString mensagem = UltimoErroGravacao().isEmpty() ? ds->UltimoErroAplicacao() : UltimoErroGravacao();
    ds->CancelUpdates();
    throw EnErro(mensagem);
  }
}

void TnKivDMAgendaUsuario::nClientDataSetAfterPost(TnClientDataSet *dataSet) {
  if (FCopiando)
    return;
  TnDMClientDataSet::nClientDataSetAfterPost(dataSet);
  // Whatever happens, a later post makes no copies.
  const auto limpar = qScopeGuard([] { nKivDefinirGlobalAgenda(gInclusionCodigoUsuarioDest, QString()); });
  const QString inclusao = nKivGlobalAgenda(gInclusionCodigoUsuarioDest).trimmed();
  // Copies are made for a new row, or for an edited row that had no group before. An edited group
  // member gets none, since its changes spread through nDataSetProviderAfterUpdateRecord, and an
  // exception row never gets copies.
  const bool estender =
      !inclusao.isEmpty() && !EhExcecao() &&
      (FStateDataSet == dsInsert || (FStateDataSet == dsEdit && vazio(nClientDataSetMULTIPLA->OldValue())));
  try {
    // The copies are confirmed before anything is written: no question is
    // asked while a transaction is open.
    if (estender)
      CriarCopias(inclusao, FStateDataSet == dsInsert);
  } catch (...) {
    // Copies already appended are discarded along with the rest of the pending changes.
    dataSet->CancelUpdates();
    throw;
  }
  // The original and its copies are applied together.
  Aplicar();
  // The refresh shows the rows as the database now holds them, including group rows updated on the
  // provider side.
  dataSet->Refresh();
}

void TnKivDMAgendaUsuario::nClientDataSetAfterCancel(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterCancel(dataSet);
  // A copy declined inside CriarCopias is cancelled too; that cancel leaves the global for the
  // guard in nClientDataSetAfterPost to clear.
  if (!FCopiando)
    nKivDefinirGlobalAgenda(gInclusionCodigoUsuarioDest, QString());
}

// ---------------------------------------------------------------- delete

void TnKivDMAgendaUsuario::nClientDataSetBeforeDelete(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetBeforeDelete(dataSet);
  // The group key is read before the row is gone. An exception row records none, so deleting it
  // touches no group.
  FMultiplaExcluida = EhExcecao() ? QVariant() : nClientDataSetMULTIPLA->Value();
}

void TnKivDMAgendaUsuario::nClientDataSetAfterDelete(TnClientDataSet *dataSet) {
  TnDMClientDataSet::nClientDataSetAfterDelete(dataSet);
  // Applying the delete is what lets the provider remove the group's other rows.
  Aplicar();
  // The group's other rows went with it.
  if (!vazio(std::exchange(FMultiplaExcluida, QVariant())))
    dataSet->Refresh();
}

// ---------------------------------------------------------------- group maintenance

void TnKivDMAgendaUsuario::nDataSetProviderAfterUpdateRecord(TnDataSetProvider *sender, TnDelta &delta,
                                                             TnUpdateKind tipo) {
  // Runs for each row as the updates are applied. Inserts need nothing here, since each copy is
  // written as its own row.
  TnDMClientDataSet::nDataSetProviderAfterUpdateRecord(sender, delta, tipo);
  if (tipo == ukInsert)
    return;
  // Only a main row speaks for its group; an exception row is its own.
  if (!vazio(PegarValorDelta(delta, QStringLiteral("SEQAGENDAPAI"))))
    return;
  // Only a modify can outdate the exceptions of a series, so they are checked before the group is
  // updated.
  if (tipo == ukModify)
    DescartarExcecoesDoGrupo(sender, delta);
  const QVariant multipla = PegarValorDelta(delta, QStringLiteral("MULTIPLA"));
  // A row outside any group needs nothing more.
  if (vazio(multipla))
    return;
  TnParams params;
  if (tipo == ukDelete) {
    params.Add(QStringLiteral("pMultipla")).SetAsString(multipla.toString());
    // Every row sharing the key is deleted, the row just deleted included.
    sender->Conexao().Executar(QStringLiteral("delete from AGENDAUSUARIO where MULTIPLA = :pMultipla"), params);
    return;
  }
  // Creator, number, destination, group key and parent are not listed, so each member keeps its
  // own.
  static const QStringList colunas = {
      QStringLiteral("TIPOTAREFA"),      QStringLiteral("DATAHORAINICIO"), QStringLiteral("DATAHORAFIM"),
      QStringLiteral("OPCAOTAREFA"),     QStringLiteral("TITULOTAREFA"),   QStringLiteral("IDRECURSO"),
      QStringLiteral("LOCALIZACAOTAREFA"), QStringLiteral("MENSAGEMTAREFA"), QStringLiteral("RELEMBRAR"),
      QStringLiteral("ESTADOTAREFA"),    QStringLiteral("LABELCOR"),       QStringLiteral("CONCLUIDA"),
      QStringLiteral("CODIGOCONTATO"),   QStringLiteral("TIPOGRUPOPESSOA"), QStringLiteral("CODIGOPESSOAFIN"),
      QStringLiteral("CODIGOESCRIT"),    QStringLiteral("CODIGOIMOVEL")};
  QStringList atribuicoes;
  // Each value is bound to a parameter named "p" plus the column and typed by the delta. An empty
  // value becomes a null of the column's type, a timestamp a date-time, text a string, and
  // anything else an integer.
  auto atribuir = [&](const QString &coluna, const QVariant &valor) {
    const int i = delta.Indice(coluna);
    TnParam &p = params.Add(QStringLiteral("p") + coluna);
    if (vazio(valor))
      p.Clear(delta.Tipos[i]);
    else if (delta.Tipos[i] == TnTipoCampo::SQLTimeStamp)
      p.SetAsDateTime(valor.toDateTime());
    else if (delta.Tipos[i] == TnTipoCampo::String)
      p.SetAsString(valor.toString());
    else
      p.SetAsInteger(valor.toLongLong());
    atribuicoes << coluna + QStringLiteral(" = :p") + coluna;
  };
  for (const QString &coluna : colunas) {
    if (delta.Indice(coluna) < 0)
      continue;
    const QVariant valor = PegarValorDelta(delta, coluna);
    // An empty value on the main row is not spread; the other members keep theirs.
    if (vazio(valor))
      continue;
    atribuir(coluna, valor);
    // Every member of a group is a series, or none is.
    if (coluna == QLatin1String("TIPOTAREFA") && delta.Indice(QStringLiteral("INFORECORRENCIATAREFA")) >= 0)
      atribuir(QStringLiteral("INFORECORRENCIATAREFA"), PegarValorDelta(delta, QStringLiteral("INFORECORRENCIATAREFA")));
  }
  if (atribuicoes.isEmpty())
    return;
  params.Add(QStringLiteral("pMultipla")).SetAsString(multipla.toString());
  // Only main rows are updated, so exceptions keep their own values. The row itself matches too
  // and is rewritten with its own values.
  sender->Conexao().Executar(QStringLiteral("update AGENDAUSUARIO set ") + atribuicoes.join(QStringLiteral(", ")) +
                                 QStringLiteral(" where MULTIPLA = :pMultipla and SEQAGENDAPAI is null"),
                             params);
}

void TnKivDMAgendaUsuario::IncluirExcecoes(const QStringList &colunas, const QList<QVariantList> &linhas) {
  if (linhas.isEmpty())
    return;
  // The dataset leaves edit mode before rows are written around it, and the refresh then shows
  // them.
  nClientDataSet()->CheckBrowseMode();
  GravarExcecoes(colunas, linhas);
  nClientDataSet()->Refresh();
}

// Rows are written straight to the table in one transaction through a batch writer, not through
// the dataset or its hooks.
void TnKivDMAgendaUsuario::GravarExcecoes(const QStringList &colunas, const QList<QVariantList> &linhas) {
  if (linhas.isEmpty())
    return;
  // The columns the register selects, written; each given value goes to its
  // column by the position worked out once.
  TnClientDataSet *ds = nClientDataSet();
  QStringList escritas;
  QList<TnTipoCampo> tipos;
  QHash<QString, int> indices;
  // Each data field gets a position in the written column list; names are matched in upper case.
  for (int i = 0; i < ds->FieldCount(); ++i)
    if (TnField *f = ds->Fields(i); f->FieldKind() == fkData) {
      indices.insert(f->FieldName().toUpper(), int(escritas.size()));
      escritas << f->FieldName();
      tipos << f->DataType();
    }
  QList<int> destinos;
  // A given column the register does not select maps to -1 and is ignored.
  for (const QString &c : colunas)
    destinos << indices.value(c.toUpper(), -1);
  const int seq = indices.value(QStringLiteral("SEQAGENDA"), -1);
  const int orig = indices.value(QStringLiteral("CODIGOUSUARIOORIG"), -1);
  const int dest = indices.value(QStringLiteral("CODIGOUSUARIODEST"), -1);
  const int concluida = indices.value(QStringLiteral("CONCLUIDA"), -1);
  const int indice = indices.value(QStringLiteral("INDICERECORRENCIATAREFA"), -1);
  // A value the register would take as none.
  auto nenhum = [&](int c, const QVariant &v) {
    // For the creator, destination, CONCLUIDA and position, blank text counts as none; elsewhere
    // only empty text does. So " " in TITULOTAREFA is written as given, while in CONCLUIDA it
    // becomes "0".
    if (nValorNulo(v))
      return true;
    if (v.metaType().id() != QMetaType::QString)
      return false;
    return (c == orig || c == dest || c == concluida || c == indice) ? v.toString().trimmed().isEmpty()
                                                                      : v.toString().isEmpty();
  };
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  const qint64 logado = nDMConexao().CodigoUsuario();
  TnTransacao transacao(con);
  // The sequence is read once and incremented per row: if it returns 200, three rows get 200, 201
  // and 202.
  qint64 proximo = nDMSQLDataSet().PegarProximoCodigo(GTabela, QStringLiteral("SEQAGENDA"));
  TnGravadorLote gravador(con, GTabela, escritas);
  QList<bool> dado(escritas.size());
  for (const QVariantList &linha : linhas) {
    dado.fill(false);
    qint64 origem = logado;
    for (qsizetype i = 0; i < linha.size() && i < destinos.size(); ++i) {
      const int c = destinos[i];
      const QVariant &v = linha[i];
      // A given number is ignored; each row gets a new one.
      if (c < 0 || c == seq || nenhum(c, v))
        continue;
      dado[c] = true;
      // A given creator also becomes the row's default destination.
      if (c == orig)
        origem = v.toLongLong();
      if (tipos[c] == TnTipoCampo::SQLTimeStamp || tipos[c] == TnTipoCampo::DateTime)
        gravador.SetAsDateTime(c, v.toDateTime());
      else if (tipos[c] == TnTipoCampo::String || tipos[c] == TnTipoCampo::Memo)
        gravador.SetAsString(c, v.toString());
      else
        gravador.SetAsInteger(c, v.toLongLong());
    }
    // What a posted row gets from the register: its number, the logged-in
    // user as its creator, the creator as its destination, open, no
    // position; Null for the rest.
    auto completar = [&](int c, auto &&definir) {
      // A default applies only to a column the register selects and that the row left without a
      // value.
      if (c >= 0 && !dado[c]) {
        definir(c);
        dado[c] = true;
      }
    };
    completar(seq, [&](int c) { gravador.SetAsInteger(c, proximo++); });
    completar(orig, [&](int c) { gravador.SetAsInteger(c, origem); });
    completar(dest, [&](int c) { gravador.SetAsInteger(c, origem); });
    completar(concluida, [&](int c) { gravador.SetAsString(c, QStringLiteral("0")); });
    completar(indice, [&](int c) { gravador.SetAsInteger(c, -1); });
    // Every column gets a value in each row, so nothing carries over from the row before.
    for (int c = 0; c < dado.size(); ++c)
      if (!dado[c])
        gravador.Clear(c);
    gravador.Acrescentar();
  }
  gravador.Gravar();
  // A refused row raises with the first refusal's message before the commit is reached.
  if (!gravador.Recusadas().isEmpty())
    throw EnErro(QStringLiteral("Não foi possível gravar as ocorrências concluídas: %1")
                     .arg(gravador.Recusadas().first().Mensagem));
  transacao.Commit();
}

// Reads the exceptions of series SEQAGENDA and, given a group key, those of every main row of that
// group. They are ordered by parent and position, and a null position becomes -1.
QList<TnKivDMAgendaUsuario::TnExcecaoSerie> TnKivDMAgendaUsuario::ExcecoesDoGrupo(TnConexaoBD &con, qint64 seqAgenda,
                                                                                const QString &multipla) {
  TnParams params;
  params.Add(QStringLiteral("pSeq")).SetAsInteger(seqAgenda);
  QString sql = QStringLiteral(
      "select e.CODIGOUSUARIOORIG, e.SEQAGENDA, e.SEQAGENDAPAI, e.INDICERECORRENCIATAREFA from AGENDAUSUARIO e "
      "where e.TIPOTAREFA in (3, 4) and (e.SEQAGENDAPAI = :pSeq");
  // A blank key means no group, so only the series' own exceptions are read.
  if (!multipla.trimmed().isEmpty()) {
    sql += QStringLiteral(" or e.SEQAGENDAPAI in (select p.SEQAGENDA from AGENDAUSUARIO p where p.MULTIPLA = "
                          ":pMultipla and p.SEQAGENDAPAI is null)");
    params.Add(QStringLiteral("pMultipla")).SetAsString(multipla);
  }
  sql += QStringLiteral(") order by e.SEQAGENDAPAI, e.INDICERECORRENCIATAREFA");
  QList<TnExcecaoSerie> excecoes;
  const std::unique_ptr<TnDataSet> linhas = nAbrir(con, sql, params);
  for (linhas->First(); !linhas->Eof(); linhas->Next())
    excecoes.append({linhas->Fields(0)->AsLargeInt(), linhas->Fields(1)->AsLargeInt(), linhas->Fields(2)->AsLargeInt(),
                     linhas->Fields(3)->IsNull() ? -1 : int(linhas->Fields(3)->AsInteger())});
  return excecoes;
}

void TnKivDMAgendaUsuario::DescartarExcecoesDoGrupo(TnDataSetProvider *sender, const TnDelta &delta) {
  // All four columns must be in the delta to compare the pattern before and after.
  for (const QString &coluna : {QStringLiteral("INFORECORRENCIATAREFA"), QStringLiteral("DATAHORAINICIO"),
                                QStringLiteral("DATAHORAFIM"), QStringLiteral("TIPOTAREFA")})
    if (delta.Indice(coluna) < 0)
      return;
  // Only a series whose rule, first date or kind changed.
  if (vazio(delta.OldValue(QStringLiteral("INFORECORRENCIATAREFA"))))
    return;
  if (!delta.Alterado(QStringLiteral("INFORECORRENCIATAREFA")) && !delta.Alterado(QStringLiteral("DATAHORAINICIO")) &&
      !delta.Alterado(QStringLiteral("TIPOTAREFA")))
    return;
  // The pattern before and after, as the scheduler holds it.
  auto relogio = [](const QVariant &v) {
    // Values become wall-clock times tagged as UTC, as the scheduler holds them; an empty value
    // stays invalid.
    const QDateTime d = vazio(v) ? QDateTime() : nDataHoraParede(v.toDateTime());
    return d.isValid() ? QDateTime(d.date(), d.time(), Qt::UTC) : QDateTime();
  };
  // Builds the pattern from the old values or from the delta's current values.
  auto padrao = [&](bool novo) {
    auto valor = [&](const QString &c) { return novo ? PegarValorDelta(delta, c) : delta.OldValue(c); };
    TnSchedulerEvent e;
    e.Tipo = valor(QStringLiteral("TIPOTAREFA")).toInt();
    e.Inicio = relogio(valor(QStringLiteral("DATAHORAINICIO")));
    e.Fim = relogio(valor(QStringLiteral("DATAHORAFIM")));
    e.InfoRecorrencia = valor(QStringLiteral("INFORECORRENCIATAREFA")).toString();
    return e;
  };
  const TnSchedulerEvent antes = padrao(false), depois = padrao(true);
  const QVariant seq = PegarValorDelta(delta, QStringLiteral("SEQAGENDA"));
  const QVariant multipla = PegarValorDelta(delta, QStringLiteral("MULTIPLA"));
  TnConexaoBD &con = sender->Conexao();
  // The group's other series take the same change through the update that follows, so their
  // exceptions are checked against the same two patterns.
  for (const TnExcecaoSerie &e : ExcecoesDoGrupo(con, seq.toLongLong(), vazio(multipla) ? QString() : multipla.toString())) {
    // nExcecaoDescartada decides, by position, whether the exception is dropped; a dropped one is
    // deleted by its own key.
    if (!nExcecaoDescartada(antes, depois, e.Indice))
      continue;
    TnParams params;
    params.Add(QStringLiteral("pOrig")).SetAsInteger(e.CodigoUsuarioOrig);
    params.Add(QStringLiteral("pSeq")).SetAsInteger(e.SeqAgenda);
    con.Executar(QStringLiteral("delete from AGENDAUSUARIO where CODIGOUSUARIOORIG = :pOrig and SEQAGENDA = :pSeq"),
                 params);
  }
}

// ---------------------------------------------------------------- reminders

bool TnKivDMAgendaUsuario::PodeAvisarAgenda() { return InicioAvisavel().isValid(); }

// Returns the start of today's latest occurrence that has begun and is still open, or an invalid
// time when there is none or no connection. At 14:30, with an open 09:00, a concluded 13:00 and a
// 15:00, the walk stops at 15:00 and returns 09:00.
QDateTime TnKivDMAgendaUsuario::InicioAvisavel() {
  if (!nDMConexao().Conectado())
    return {};
  // The scheduler's times are wall-clock values held as UTC; the table holds
  // the same wall clock.
  const QDateTime agora = Now();
  const QDateTime relogio(agora.date(), agora.time(), Qt::UTC);
  const QDateTime hoje(agora.date(), QTime(0, 0), Qt::UTC);
  // Only the rows that can show today are read (every 30 seconds, whatever
  // the size of the user's agenda).
  TnParams params;
  params.Add(QStringLiteral("pCodigoUsuario")).SetAsInteger(nDMConexao().CodigoUsuario());
  // The bounds are midnight today and midnight tomorrow, in the table's time.
  params.Add(QStringLiteral("pDe")).SetAsDateTime(nDataHoraParede(agora.date(), QTime(0, 0)));
  params.Add(QStringLiteral("pAte")).SetAsDateTime(nDataHoraParede(agora.date().addDays(1), QTime(0, 0)));
  // The rows are only read: the appointments come straight from them, and
  // each occurrence stands for itself by its pattern's row.
  const TnResultadoBD linhas = nDMConexao().nSQLConnection().Consultar(SelectAgendaUsuario(), params);
  // A storage without a form is configured like the form's, so the same columns map to the same
  // properties.
  TnSchedulerDBStorage storage;
  nKivConfigurarStorageAgenda(storage);
  const QList<TnSchedulerEvent> eventos = storage.EventosDe(linhas);
  QDateTime ultimo;
  // In order of start: the ones still to start end the walk.
  const QString concluida = QStringLiteral("CONCLUIDA");
  // Series are expanded within today only.
  for (const TnEventoExpandido &e : nExpandidos(eventos, hoje, hoje.addDays(1))) {
    if (e.Inicio > relogio)
      break;
    // The occurrence's CONCLUIDA comes from its pattern row; "0" means open.
    if (e.Linha->Campo(concluida).toString().trimmed() == QLatin1String("0"))
      ultimo = e.Inicio;
  }
  return ultimo;
}

namespace {
// Registers the class under its name, the same name the destructor falls back to.
TnRegistroUnidade GRegistroKivDMAgendaUsuario{nClasse<TnKivDMAgendaUsuario>(QStringLiteral("TnKivDMAgendaUsuario"))};
} // namespace
