/*
 * Loads the default time-counting setup from a JSON resource and writes it to the database:
 * departments, then the activities under them, then the activity of each menu action of this
 * module. LerPadrao validates the whole file into a TnPadrao before anything is written. The three
 * Gravar steps then run in that order inside one TnTransacao, each passing its map of description
 * key to code on to the next. GCriados and GVivos count the instances created and alive, and
 * AplicarPadrao deletes TEMPOUSO first, in the same transaction as the import.
 */
#include "nKivImportarCustoProdPadrao_U.h"

#include "nAction_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nHash_U.h"
#include "nModulo_U.h"
#include "nPacotes_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// Raised by each constructor and never lowered.
int GCriados = 0;
// Raised by the constructor and lowered by the destructor.
int GVivos = 0;

// The leading ':' makes this a Qt resource path, so the file is read from the resources built into
// the library.
const QString GArquivo = QStringLiteral(":/nKivPkPb/nKivCustoProdPadrao.json");
// The most an activity code may be (the activity register's range).
constexpr qint64 GMaiorCodigoAtividade = 9999;

// One activity of the file, with its description and the description of its department, both
// trimmed.
struct TnAtividadePadrao {
  QString Descricao;
  QString Departamento;
};

// The validated file, with departments and activities kept in file order.
struct TnPadrao {
  QStringList Departamentos;
  QList<TnAtividadePadrao> Atividades;
  // Action name -> activity description.
  QHash<QString, QString> Vinculos;
};

// How descriptions are compared: trimmed, case ignored.
QString Chave(const QString &descricao) { return descricao.trimmed().toCaseFolded(); }

// Never returns, so the callers need nothing after it.
[[noreturn]] void ArquivoInvalido(const QString &motivo) {
  throw EnErro(QStringLiteral("O arquivo da configuração padrão é inválido: %1.").arg(motivo));
}

// Any failure throws EnErro before a write. A missing top-level array reads as empty, so a file
// without "vinculos" simply links nothing.
TnPadrao LerPadrao() {
  QFile arquivo(GArquivo);
  if (!arquivo.open(QIODevice::ReadOnly))
    throw EnErro(QStringLiteral("O arquivo da configuração padrão não foi encontrado."));
  QJsonParseError erro;
  const QJsonDocument doc = QJsonDocument::fromJson(arquivo.readAll(), &erro);
  // A syntax error and a top level that is not an object both reject the file.
  if (erro.error != QJsonParseError::NoError || !doc.isObject())
    ArquivoInvalido(erro.errorString());
  const QJsonObject raiz = doc.object();
  TnPadrao p;
  QSet<QString> departamentos;
  for (const QJsonValue &v : raiz.value(QStringLiteral("departamentos")).toArray()) {
    const QString d = v.toString().trimmed();
    // A non-string entry reads as an empty string and is rejected here as well.
    if (d.isEmpty())
      ArquivoInvalido(QStringLiteral("departamento sem descrição"));
    p.Departamentos << d;
    // Keys made by Chave, so an activity names its department regardless of case and surrounding
    // spaces.
    departamentos.insert(Chave(d));
  }
  QSet<QString> atividades;
  for (const QJsonValue &v : raiz.value(QStringLiteral("atividades")).toArray()) {
    const QJsonObject o = v.toObject();
    TnAtividadePadrao a{o.value(QStringLiteral("descricao")).toString().trimmed(),
                        o.value(QStringLiteral("departamento")).toString().trimmed()};
    if (a.Descricao.isEmpty())
      ArquivoInvalido(QStringLiteral("atividade sem descrição"));
    // An empty department fails here too, because no empty key is ever stored.
    if (!departamentos.contains(Chave(a.Departamento)))
      ArquivoInvalido(QStringLiteral("a atividade \"%1\" é de um departamento que o arquivo não tem").arg(a.Descricao));
    p.Atividades << a;
    atividades.insert(Chave(a.Descricao));
  }
  for (const QJsonValue &v : raiz.value(QStringLiteral("vinculos")).toArray()) {
    const QJsonObject o = v.toObject();
    const QString atividade = o.value(QStringLiteral("atividade")).toString().trimmed();
    // The activity text is kept as written; Chave is applied again when GravarVinculos looks up
    // the code.
    if (!atividades.contains(Chave(atividade)))
      ArquivoInvalido(QStringLiteral("vínculo com a atividade \"%1\", que o arquivo não tem").arg(atividade));
    for (const QJsonValue &acao : o.value(QStringLiteral("acoes")).toArray())
      p.Vinculos.insert(acao.toString().trimmed().toLower(), atividade);
  }
  return p;
}

// Codes of the rows of a table by their description's key.
QHash<QString, qint64> CodigosPorDescricao(const QString &sql) {
  QHash<QString, qint64> codigos;
  TnResultadoSQL r = AbrirSQL(sql);
  for (r->First(); !r->Eof(); r->Next()) {
    const QString chave = Chave(r->Fields(1)->AsString());
    // Column 0 is the code and column 1 the description. With the query ordered by code, a
    // description held by several rows maps to the lowest code, because only the first row is
    // kept.
    if (!codigos.contains(chave))
      codigos.insert(chave, r->Fields(0)->AsLargeInt());
  }
  return codigos;
}

// Departments: description -> code, those missing inserted.
QHash<QString, qint64> GravarDepartamentos(const TnPadrao &p) {
  // Starts from the departments already in the table, so they are reused rather than inserted.
  QHash<QString, qint64> codigos =
      CodigosPorDescricao(QStringLiteral("select CODIGODPTOESCRIT, DESCRDPTOESCRIT from DEPARTAMENTOESCRIT "
                                         "order by CODIGODPTOESCRIT"));
  // Prepared once and bound again for each department.
  TnQuery inserir;
  inserir.SetSQL(QStringLiteral("insert into DEPARTAMENTOESCRIT (CODIGODPTOESCRIT, DESCRDPTOESCRIT, "
                                "PERCENTUALRATEIO, CODIGOMODULO) values (:pCodigo, :pDescricao, :pPercentual, "
                                ":pModulo)"));
  for (const QString &d : p.Departamentos) {
    // Also skips a later entry of the file with the same key, because each inserted department is
    // added to the map.
    if (codigos.contains(Chave(d)))
      continue;
    const qint64 codigo =
        nDMSQLDataSet().PegarProximoCodigo(QStringLiteral("DEPARTAMENTOESCRIT"), QStringLiteral("CODIGODPTOESCRIT"));
    inserir.ParamByName(QStringLiteral("pCodigo")).SetAsSmallInt(int(codigo));
    inserir.ParamByName(QStringLiteral("pDescricao")).SetAsString(d);
    // No share: the departments' shares never pass 100, whatever the office
    // has given the others.
    inserir.ParamByName(QStringLiteral("pPercentual")).SetAsBCD(TnBCD(0, 2));
    inserir.ParamByName(QStringLiteral("pModulo")).SetAsSmallInt(-1);
    inserir.ExecSQL();
    // Recorded so that GravarAtividades finds the code of the new department.
    codigos.insert(Chave(d), codigo);
  }
  return codigos;
}

// Activities: description -> code, those missing inserted under their
// department.
QHash<QString, qint64> GravarAtividades(const TnPadrao &p, const QHash<QString, qint64> &departamentos) {
  // Starts from the existing activities, matched by key as for departments.
  QHash<QString, qint64> codigos = CodigosPorDescricao(
      QStringLiteral("select CODIGOATIVIDADE, DESCRATIVIDADE from ATIVIDADE order by CODIGOATIVIDADE"));
  TnQuery inserir;
  inserir.SetSQL(QStringLiteral("insert into ATIVIDADE (CODIGOATIVIDADE, DESCRATIVIDADE, CODIGODPTOESCRIT) "
                                "values (:pCodigo, :pDescricao, :pDepartamento)"));
  for (const TnAtividadePadrao &a : p.Atividades) {
    if (codigos.contains(Chave(a.Descricao)))
      continue;
    const qint64 codigo =
        nDMSQLDataSet().PegarProximoCodigo(QStringLiteral("ATIVIDADE"), QStringLiteral("CODIGOATIVIDADE"));
    // Checked before the insert, so no code above 9999 reaches the table; the throw leaves the
    // transaction uncommitted.
    if (codigo > GMaiorCodigoAtividade)
      throw EnErro(QStringLiteral("Não há código livre para a atividade \"%1\": os códigos vão até %2.")
                       .arg(a.Descricao)
                       .arg(GMaiorCodigoAtividade));
    inserir.ParamByName(QStringLiteral("pCodigo")).SetAsSmallInt(int(codigo));
    inserir.ParamByName(QStringLiteral("pDescricao")).SetAsString(a.Descricao);
    // LerPadrao made each activity's department one of the file's departments, and
    // GravarDepartamentos has a code for each of them, so the lookup finds a code.
    inserir.ParamByName(QStringLiteral("pDepartamento")).SetAsSmallInt(int(departamentos.value(Chave(a.Departamento))));
    inserir.ExecSQL();
    codigos.insert(Chave(a.Descricao), codigo);
  }
  return codigos;
}

// The module libraries opened for as long as the links are written.
struct TnPacotesAbertos {
  QList<TnPacoteAberto> Lista;
  TnPacotesAbertos() { AbrirPacotes(Lista); }
  ~TnPacotesAbertos() { LiberarPacotes(Lista); }
  TnPacotesAbertos(const TnPacotesAbertos &) = delete;
  TnPacotesAbertos &operator=(const TnPacotesAbertos &) = delete;
};

void GravarVinculos(const TnPadrao &p, const QHash<QString, qint64> &atividades) {
  const TnPacotesAbertos pacotes;
  // Declared after the libraries: the actions go before the libraries are
  // released.
  TnActionList lista;
  // Each registered class named "TnKiv..." that has a GerarPrincAction adds its actions to the
  // list, with an empty execute handler and permission for module npmnKiv only.
  for (const TnClasseRegistrada *classe : nClassList())
    if (classe->Nome.startsWith(QLatin1String("TnKiv")) && classe->GerarPrincAction)
      classe->GerarPrincAction(&lista, TnOnExecute(), TnPerModulos{npmnKiv});

  // The rows of this module that exist, by object code.
  QSet<qint64> existentes;
  {
    // Read once before the loop, so the choice between insert and update is made in memory.
    TnResultadoSQL r = AbrirSQL(QStringLiteral("select CODIGOOBJETO from ATIVIDADEOBJETO where CODIGOMODULO = :pModulo"),
                                TnParams{{QStringLiteral("pModulo"), int(npmnKiv)}});
    for (r->First(); !r->Eof(); r->Next())
      existentes.insert(r->Fields(0)->AsLargeInt());
  }

  // Cut to 12 characters, the width of VERSAO.
  const QString versao = QCoreApplication::applicationVersion().left(12);
  TnQuery inserir;
  inserir.SetSQL(QStringLiteral("insert into ATIVIDADEOBJETO (CODIGOMODULO, CODIGOOBJETO, CODIGOATIVIDADE, NOMEINTERNO, "
                                "CAPTION, CAPTIONMEGAMENU, MENUDESKTOP, VERSAO) values (:pModulo, :pObjeto, "
                                ":pAtividade, :pNome, :pCaption, :pCaptionMega, :pMenu, :pVersao)"));
  TnQuery alterar;
  alterar.SetSQL(QStringLiteral("update ATIVIDADEOBJETO set NOMEINTERNO = :pNome, CAPTION = :pCaption, "
                                "CAPTIONMEGAMENU = :pCaptionMega, MENUDESKTOP = :pMenu, VERSAO = :pVersao "
                                "where CODIGOMODULO = :pModulo and CODIGOOBJETO = :pObjeto"));
  TnQuery alterarAtividade;
  alterarAtividade.SetSQL(QStringLiteral("update ATIVIDADEOBJETO set CODIGOATIVIDADE = :pAtividade "
                                         "where CODIGOMODULO = :pModulo and CODIGOOBJETO = :pObjeto"));

  // Lowercased names already written: an action listed twice is written once, and the first one
  // wins.
  QSet<QString> feitas;
  for (const TnAction *acao : lista) {
    // Only actions that have a menu entry and belong to this module.
    if (!acao->CriarMenu() || acao->Modulo() != npmnKiv)
      continue;
    const QString nome = acao->Name();
    if (feitas.contains(nome.toLower()))
      continue;
    feitas.insert(nome.toLower());
    // The object code is nHash32 of the action's name as it stands, the second part of
    // ATIVIDADEOBJETO's key.
    const qint64 objeto = nHash32(nome);
    const auto vinculo = p.Vinculos.constFind(nome.toLower());
    const bool mapeada = vinculo != p.Vinculos.constEnd();
    // Every activity of the file has a code from GravarAtividades. The 0 given to an unmapped
    // action is never written.
    const qint64 atividade = mapeada ? atividades.value(Chave(*vinculo)) : 0;

    // Rows present before the loop are updated and the others inserted. The update statement
    // leaves CODIGOATIVIDADE alone.
    TnQuery &q = existentes.contains(objeto) ? alterar : inserir;
    q.ParamByName(QStringLiteral("pModulo")).SetAsSmallInt(npmnKiv);
    q.ParamByName(QStringLiteral("pObjeto")).SetAsInteger(objeto);
    q.ParamByName(QStringLiteral("pNome")).SetAsString(nome);
    q.ParamByName(QStringLiteral("pCaption")).SetAsString(acao->Caption());
    q.ParamByName(QStringLiteral("pCaptionMega")).SetAsString(QString(""));
    // For example, the category "Cadastros" and the caption "Atividades" give
    // "Cadastros\Atividades".
    q.ParamByName(QStringLiteral("pMenu")).SetAsString(acao->Category() + QLatin1Char('\\') + acao->Caption());
    // A null version is written as an empty string.
    q.ParamByName(QStringLiteral("pVersao")).SetAsString(versao.isNull() ? QString("") : versao);
    // Only the insert statement has pAtividade. A new unmapped row gets a null activity of type
    // SmallInt.
    if (&q == &inserir) {
      if (mapeada)
        q.ParamByName(QStringLiteral("pAtividade")).SetAsSmallInt(int(atividade));
      else
        q.ParamByName(QStringLiteral("pAtividade")).Clear(TnTipoCampo::SmallInt);
    }
    q.ExecSQL();
    // An existing row gets the file's activity through a second statement, so an unmapped action
    // keeps its current activity.
    if (&q == &alterar && mapeada) {
      alterarAtividade.ParamByName(QStringLiteral("pModulo")).SetAsSmallInt(npmnKiv);
      alterarAtividade.ParamByName(QStringLiteral("pObjeto")).SetAsInteger(objeto);
      alterarAtividade.ParamByName(QStringLiteral("pAtividade")).SetAsSmallInt(int(atividade));
      alterarAtividade.ExecSQL();
    }
  }
}

} // namespace

TnKivImportarCustoProdPadrao::TnKivImportarCustoProdPadrao() {
  ++GCriados;
  ++GVivos;
}

TnKivImportarCustoProdPadrao::~TnKivImportarCustoProdPadrao() { --GVivos; }

int TnKivImportarCustoProdPadrao::Criados() { return GCriados; }
int TnKivImportarCustoProdPadrao::Vivos() { return GVivos; }

void TnKivImportarCustoProdPadrao::LimparCustoPadraoAtual() {
  // Deletes every row of TEMPOUSO with no transaction of its own; AplicarPadrao places the
  // deletion inside its transaction.
  nDMSQLDataSet().Executar(QStringLiteral("delete from TEMPOUSO"));
}

void TnKivImportarCustoProdPadrao::ImportarCustoPadrao() {
  // The file is read before anything is written.
  const TnPadrao padrao = LerPadrao();
  // Checked before TnTransacao starts: it is true only when no outer transaction is open, so this
  // call owns the commit.
  const bool propria = !nDMConexao().nSQLConnection().InTransaction();
  TnTransacao tr;
  const QHash<QString, qint64> departamentos = GravarDepartamentos(padrao);
  const QHash<QString, qint64> atividades = GravarAtividades(padrao, departamentos);
  GravarVinculos(padrao, atividades);
  tr.Commit();
  // The open windows' time goes to the activities now mapped.
  TnDM::EsquecerAtividades();
  // Inside a caller's transaction the refresh is left to the caller.
  if (propria)
    AtualizarInstancias();
}

void TnKivImportarCustoProdPadrao::AplicarPadrao() {
  // ImportarCustoPadrao then finds the transaction opened here, so it skips its own refresh, and
  // the refresh below runs once after both steps.
  const bool propria = !nDMConexao().nSQLConnection().InTransaction();
  TnTransacao tr;
  // Deleted inside the same transaction as the import, so the history goes only when the import
  // also commits.
  LimparCustoPadraoAtual();
  ImportarCustoPadrao();
  tr.Commit();
  if (propria)
    AtualizarInstancias();
}

// Refreshes the open data modules of seven classes, named as strings and passed to AtualizarDM one
// by one.
void TnKivImportarCustoProdPadrao::AtualizarInstancias() const {
  for (const char *classe : {"TnKivDMAtividade", "TnKivDCAtividade", "TnKivDMDepartamentoEscrit",
                             "TnKivDCDepartamentoEscrit", "TnKivDMAtividadeObjeto", "TnKivDMTempoUso",
                             "TnKivDCTempoUso"})
    AtualizarDM(QString::fromLatin1(classe));
}

QString TnKivImportarCustoProdPadrao::PerguntaPadrao() {
  // The lines are joined with CR LF.
  return QStringLiteral(
      "Deseja utilizar as configurações padrão para contagem de tempo?\r\n"
      "Ao optar pela configuração padrão, o sistema irá apagar o histórico de tempo anterior.\r\n"
      "Caso não opte pelo padrão, utilize a rotina \"Atividades por Departamento e Rotina\" e configure as rotinas.");
}
