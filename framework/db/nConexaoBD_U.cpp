/*
 * Wraps one named Qt SQL connection together with the dialect of its database kind: opening it,
 * nesting transactions as savepoints, turning named parameters into positional bound values, and
 * loading results into TnResultadoBD. Every statement goes through Montar, which translates and
 * parametrizes the text once per connection. It then goes either to the dialect's native path or
 * to Rodar with a QSqlQuery, and a refused statement becomes an ErroBanco with a Portuguese
 * explanation through LancarErro. A process-wide list of open SQLite files, guarded by a mutex,
 * lets other code refuse to write over the database or its companion files. FPilha holds the
 * transaction ids: the first opens the real transaction, and each later one opens a savepoint
 * named by its depth.
 */
#include "nConexaoBD_U.h"
#include <algorithm>
#include "nEsquema_U.h"
#include "nIdentificador_U.h"
#include "nDialeto_U.h"
#include "nDialetoSQLite_U.h"
#include "nConverterValor_U.h"
#include "nParams_U.h"
#include "nSQLParam_U.h"
#include <QFile>
#include <QHash>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {
// The SQLite files open in this process, by canonical path, once per
// connection.
QMutex gMutexArquivos;
// The constructor appends a path and the destructor removes one copy of it; a file opened by two
// connections appears twice.
QStringList gArquivosAbertos;

// The database file itself (empty suffix) and the companion files SQLite keeps beside it under
// these suffixes.
const char *const kCompanheiros[] = {"", "-wal", "-shm", "-journal"};

// True when stat succeeds; the device and inode it fills identify the file whatever path reached
// it.
bool identidade(const QString &caminho, struct stat &st) {
  return ::stat(QFile::encodeName(caminho).constData(), &st) == 0;
}
} // namespace

bool nArquivoDeBancoAberto(const QString &caminho) {
  // A blank path never names the database.
  if (caminho.trimmed().isEmpty())
    return false;
  const QFileInfo alvo(caminho);
  // The name the file has or would have, its folder's links resolved: the
  // file itself may not exist yet.
  const QString pasta = QFileInfo(alvo.absolutePath()).canonicalFilePath();
  // Example: for 'link/db.sqlite' in a linked folder the folder is resolved, so it compares as
  // '/real/db.sqlite' against the canonical paths in the list.
  const QString nome = (pasta.isEmpty() ? alvo.absolutePath() : pasta) + QLatin1Char('/') + alvo.fileName();
  struct stat stAlvo;
  // Only an existing target can be compared by identity; a file not yet created is matched by name
  // alone.
  const bool existe = identidade(alvo.absoluteFilePath(), stAlvo);
  QMutexLocker trava(&gMutexArquivos);
  for (const QString &banco : std::as_const(gArquivosAbertos)) {
    for (const char *sufixo : kCompanheiros) {
      const QString arquivo = banco + QLatin1String(sufixo);
      struct stat st;
      // A hit either by name or by the same device and inode (a hard link or another spelling of
      // the path), on the database or any companion file.
      if (arquivo == nome ||
          (existe && identidade(arquivo, st) && st.st_dev == stAlvo.st_dev && st.st_ino == stAlvo.st_ino))
        return true;
    }
  }
  return false;
}

void nRecusarArquivoDoBanco(const QString &caminho) {
  // Throws before the caller writes anything to that path.
  if (nArquivoDeBancoAberto(caminho))
    throw EnErro(QStringLiteral("O arquivo \"%1\" é o banco de dados em uso (ou um arquivo dele) e não pode "
                                "ser gravado. Escolha outro nome.")
                     .arg(QDir::toNativeSeparators(caminho)));
}

TnComandoPreparado::~TnComandoPreparado() = default;

// What the connection keeps by statement text. The texts translated are kept
// up to a bound (then forgotten all at once: they cost only their
// translation again); the prepared statements up to a bound past which new
// texts are not kept (a kind may hold them on the server, where releasing
// one is a statement of its own).
struct TnConexaoBD::TnCacheSQL {
  // When full, the translated texts are all dropped at once and the cache refills from the next
  // statements.
  static constexpr int MaxTextos = 2048;
  // Past this many, GuardarComandoPreparado refuses new statements; those already kept stay.
  static constexpr int MaxComandos = 256;
  QHash<QString, TnSQLParametrizado> Textos;
  QHash<QString, std::shared_ptr<TnComandoPreparado>> Comandos;
};

EnBancoNaoEncontrado::EnBancoNaoEncontrado(const TnConfigConexao &config)
    : EnErro(QStringLiteral("Banco de dados não encontrado: %1").arg(config.Onde())) {}

QString nMsgBancoOcupado() { return QStringLiteral("O banco está em uso por outra execução; tente de novo."); }

QString nExplicarErroBanco(TnErroBancoTipo tipo, const QString &textoBanco, const QString &tabela,
                           const QStringList &chave) {
  // Example: a located table and key ['Empresa 1', 'Estabelecimento 2'] give ' em ' plus the
  // table's description and ' (Empresa 1, Estabelecimento 2)'; both are empty when nothing was
  // located.
  const QString onde = tabela.isEmpty() ? QString() : QStringLiteral(" em %1").arg(nDescricaoTabela(tabela));
  const QString qual = chave.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(chave.join(QStringLiteral(", ")));
  QString texto;
  switch (tipo) {
  case neKeyViolation:
    texto = QStringLiteral("Já existe um registro com esta chave%1%2: o registro não foi gravado. Confira os dados "
                           "informados; se outra execução grava os mesmos dados, aguarde que ela termine.")
                .arg(onde, qual);
    break;
  case neForeignKeyViolation:
    texto = QStringLiteral("A gravação%1 foi recusada%2: o registro faz referência a um registro que não existe, ou "
                           "há registros que dependem dele. Confira os códigos informados.")
                .arg(onde, qual);
    break;
  case neBancoOcupado:
    texto = nMsgBancoOcupado();
    break;
  case neDiscoCheio:
    texto = QStringLiteral("Não há espaço em disco para gravar no banco de dados: nada foi gravado. Libere espaço no "
                           "disco do banco de dados (ou peça ao administrador do servidor) e tente de novo.");
    break;
  case neSomenteLeitura:
    texto = QStringLiteral("O banco de dados está somente para leitura: nada foi gravado. Verifique a permissão de "
                           "gravação no arquivo do banco e na sua pasta (ou peça ao administrador do servidor) e "
                           "tente de novo.");
    break;
  case neConexaoPerdida:
    texto = QStringLiteral("A conexão com o banco de dados foi perdida: a operação não foi concluída. Verifique a rede "
                           "e o servidor e tente de novo.");
    break;
  case neOutro:
    texto = QStringLiteral("O banco de dados recusou a operação: ela não foi concluída. Tente de novo; se o erro "
                           "continuar, informe o suporte com o detalhe abaixo.");
    break;
  }
  const QString detalhe = textoBanco.trimmed();
  // The database's own text, when there is any, goes below the explanation on a Detalhe line.
  if (detalhe.isEmpty())
    return texto;
  return texto + QStringLiteral("\nDetalhe: ") + detalhe;
}

TnConexaoBD::TnConexaoBD(const TnConfigConexao &config, const QString &nomeConexao, const TnModoConexao &modo)
    : FConfig(config), FModo(modo), FNome(nomeConexao), FDialeto(TnDialeto::Criar(config.Tipo)),
      FCache(std::make_unique<TnCacheSQL>()) {
  // Without CriarBanco, a database missing before opening is refused with EnBancoNaoEncontrado
  // rather than created empty by the driver.
  if (!modo.CriarBanco && !FDialeto->ExisteAntesDeAbrir(config))
    throw EnBancoNaoEncontrado(config);
  // A leftover connection of this name is dropped first, so addDatabase starts from fresh
  // settings.
  if (QSqlDatabase::contains(FNome))
    QSqlDatabase::removeDatabase(FNome);
  QSqlDatabase db = QSqlDatabase::addDatabase(FDialeto->DriverQt(), FNome);
  if (!db.isValid())
    throw EnErro(QStringLiteral("O driver de banco de dados %1 não está instalado.")
                     .arg(FDialeto->DriverQt()));
  if (config.Tipo == SQLite) {
    db.setDatabaseName(config.Arquivo);
    // SQLite waits up to ten seconds on a locked file before reporting busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
  } else {
    db.setDatabaseName(config.Banco);
    if (!config.Host.isEmpty())
      db.setHostName(config.Host);
    if (config.Porta > 0)
      db.setPort(config.Porta);
    if (!config.Usuario.isEmpty())
      db.setUserName(config.Usuario);
  }
  // Closes and forgets the connection on any failure after addDatabase; db is reset first so no
  // copy of it is still held when removeDatabase runs.
  auto fechar = [&] {
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(FNome);
  };
  if (!db.open()) {
    const QSqlError erro = db.lastError();
    fechar();
    // Classified from the saved error after closing: a read-only classification gets the
    // permission advice, any other the network advice.
    const TnErroBancoTipo tipo = FDialeto->Classificar(erro);
    const QString motivo =
        tipo == neSomenteLeitura
            ? QStringLiteral("o arquivo do banco não pôde ser aberto. Verifique se ele existe e se você tem permissão "
                             "de leitura e gravação nele e na sua pasta.")
            : QStringLiteral("verifique o endereço do banco, a rede e se o servidor está em funcionamento, e tente de "
                             "novo.");
    throw EnErro(QStringLiteral("Não foi possível conectar ao banco de dados (%1): %2\nDetalhe: %3")
                     .arg(config.Descricao(), motivo, erro.text().trimmed()));
  }
  // Any failure in the table check or the dialect's opening settings closes the connection before
  // rethrowing, so no half-open connection stays registered.
  try {
    // Looked at before the connection's own settings touch the file.
    if (!modo.CriarBanco && !FDialeto->TemTabelas(db, config.Esquema))
      throw EnBancoNaoEncontrado(config);
    FDialeto->AoAbrir(db, config.Esquema);
  } catch (...) {
    fechar();
    throw;
  }
  // The path is registered only after everything succeeded, so a failed open leaves nothing in the
  // list.
  if (config.Tipo == SQLite) {
    const QFileInfo arquivo(config.Arquivo);
    // canonicalFilePath is empty when the file does not exist, and the absolute path is used then.
    FArquivoAberto = arquivo.canonicalFilePath().isEmpty() ? arquivo.absoluteFilePath()
                                                           : arquivo.canonicalFilePath();
    QMutexLocker trava(&gMutexArquivos);
    gArquivosAbertos.append(FArquivoAberto);
  }
}

TnConexaoBD::~TnConexaoBD() {
  // The prepared statements go before the connection they belong to.
  FCache->Comandos.clear();
  {
    // Fetched without opening (false), and released at the block's end so removeDatabase finds no
    // copy in use.
    QSqlDatabase db = QSqlDatabase::database(FNome, false);
    if (db.isOpen()) {
      // A transaction still open at destruction is rolled back.
      if (!FPilha.isEmpty())
        db.rollback();
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(FNome);
  if (!FArquivoAberto.isEmpty()) {
    QMutexLocker trava(&gMutexArquivos);
    gArquivosAbertos.removeOne(FArquivoAberto);
  }
}

QSqlDatabase TnConexaoBD::Banco() const { return QSqlDatabase::database(FNome, false); }

// The id only goes on the stack; the nesting depth is its size, and only the first call starts the
// real transaction.
void TnConexaoBD::StartTransaction(int id) {
  if (FPilha.isEmpty()) {
    QSqlDatabase db = Banco();
    // With TransacaoEscrita the dialect may supply statements that start the transaction as a
    // writer; an empty list falls back to the driver's transaction().
    const QStringList comoEscritor = FModo.TransacaoEscrita ? FDialeto->SqlIniciarTransacaoEscrita() : QStringList();
    if (comoEscritor.isEmpty()) {
      ContarComandos();
      if (!db.transaction())
        LancarErro(db.lastError(), QStringLiteral("BEGIN"));
    } else {
      for (int i = 0; i < comoEscritor.size(); ++i) {
        ContarComandos();
        QSqlQuery q(db);
        if (!q.exec(comoEscritor[i])) {
          const QSqlError e = q.lastError();
          // From the second statement on a transaction is already open, and it is rolled back
          // before throwing; a failed first statement left nothing open.
          if (i > 0)
            db.rollback();
          LancarErro(e, comoEscritor[i]);
        }
      }
    }
  } else {
    // Nested calls open savepoint KIV_TR_<depth>, e.g. the second call makes KIV_TR_1; Commit and
    // RollBack rebuild the same name after popping.
    Executar(FDialeto->SqlSavepoint(QStringLiteral("KIV_TR_%1").arg(FPilha.size())));
  }
  FPilha.append(id);
}

void TnConexaoBD::Commit(int id) {
  // Committing with nothing open is an error, whereas RollBack returns quietly.
  if (FPilha.isEmpty())
    throw EnErro(QStringLiteral("Não há transação aberta para confirmar (%1).").arg(id));
  if (FPilha.size() == 1) {
    QSqlDatabase db = Banco();
    ContarComandos();
    // A failed commit is rolled back and the stack emptied before throwing, so the connection is
    // left with no transaction.
    if (!db.commit()) {
      QSqlError e = db.lastError();
      db.rollback();
      FPilha.clear();
      LancarErro(e, QStringLiteral("COMMIT"));
    }
    FPilha.clear();
  } else {
    // Pops first so the size gives this level's savepoint name: at depth 2 it releases KIV_TR_1.
    FPilha.removeLast();
    Executar(FDialeto->SqlReleaseSavepoint(QStringLiteral("KIV_TR_%1").arg(FPilha.size())));
  }
}

void TnConexaoBD::RollBack(int id) {
  // Ids are not matched: a rollback undoes the innermost level whatever id it names.
  Q_UNUSED(id);
  if (FPilha.isEmpty())
    return;
  if (FPilha.size() == 1) {
    // The stack is emptied before the rollback, so even a failing rollback leaves no transaction
    // recorded.
    FPilha.clear();
    QSqlDatabase db = Banco();
    ContarComandos();
    if (!db.rollback()) {
      // SQLite undoes the whole transaction itself on some errors (a full
      // disk, an I/O error): nothing is left to roll back, and the error that
      // did it is the one the caller must see.
      const QVariant h = db.driver()->handle();
      // The driver handle is read as a sqlite3 pointer only when its type name says so; a nonzero
      // sqlite3_get_autocommit means no transaction is open.
      if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        if (sqlite3 *s = *static_cast<sqlite3 *const *>(h.data()); s && sqlite3_get_autocommit(s) != 0)
          return;
      LancarErro(db.lastError(), QStringLiteral("ROLLBACK"));
    }
  } else {
    FPilha.removeLast();
    QString nome = QStringLiteral("KIV_TR_%1").arg(FPilha.size());
    Executar(FDialeto->SqlRollbackSavepoint(nome));
    // Rolling back to a savepoint keeps it open, so it is released as well, leaving the outer
    // transaction as it was before this level.
    Executar(FDialeto->SqlReleaseSavepoint(nome));
  }
}

bool TnConexaoBD::TentarVezExecucao(const QString &classe) {
  // An empty statement means the kind has no such lock, and every caller gets its turn.
  const QString sql = FDialeto->SqlTentarVezExecucao(InTransaction());
  if (sql.isEmpty())
    return true;
  // The class name goes upper-case so different spellings share one turn; the first column of the
  // first row says whether it was granted.
  const TnResultadoBD r = Consultar(sql, QVariantList{classe.toUpper()});
  return !r.Vazio() && r.Linhas.first().value(0).toBool();
}

void TnConexaoBD::LiberarVezExecucao(const QString &classe) {
  const QString sql = FDialeto->SqlLiberarVezExecucao();
  if (!sql.isEmpty())
    Consultar(sql, QVariantList{classe.toUpper()});
}

void TnConexaoBD::LancarErro(const QSqlError &erro, const QString &sql) const {
  const TnErroBancoTipo tipo = FDialeto->Classificar(erro);
  // A busy database gets its short message, with no refusal located and no database text.
  if (tipo == neBancoOcupado)
    throw ErroBanco(nMsgBancoOcupado(), tipo, erro.nativeErrorCode(), sql);
  QString tabela;
  QStringList chave;
  // Only key and foreign key refusals ask the dialect for the table and columns.
  if (tipo == neKeyViolation || tipo == neForeignKeyViolation)
    FDialeto->LocalizarRecusa(erro, tabela, chave);
  // The database's own text is preferred; the driver's text is the fallback.
  const QString texto = erro.databaseText().isEmpty() ? erro.text() : erro.databaseText();
  throw ErroBanco(nExplicarErroBanco(tipo, texto, tabela, chave), tipo, erro.nativeErrorCode(), sql);
}

void TnConexaoBD::Preparar(QSqlQuery &q, const QString &sqlPosicional) const {
  // Forward-only, since results are read once, in order, into TnResultadoBD.
  q.setForwardOnly(true);
  // Decimals arrive as their exact text, never through a binary double.
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  // Where the kind prepares on the server, the preparation and its release
  // (when the query ends) are statements of their own.
  if (FDialeto->PreparaNoServidor())
    ContarComandos(2);
  if (!q.prepare(sqlPosicional))
    LancarErro(q.lastError(), sqlPosicional);
}

void TnConexaoBD::ExecutarPreparado(QSqlQuery &q, const QString &sqlOriginal) const {
  ContarComandos();
  if (!q.exec())
    LancarErro(q.lastError(), sqlOriginal);
}

namespace {
QVariantList valoresComDialeto(const TnDialeto &dialeto, const QStringList &ocorrencias,
                               const QStringList &nomes, auto valorDoNome) {
  QVariantList saida;
  saida.reserve(ocorrencias.size());
  for (const QString &nome : ocorrencias) {
    // Each occurrence looks up its name's position, so a name used twice in the text gets its
    // value at both places.
    int i = nomes.indexOf(nome);
    saida.append(dialeto.ValorParaBind(valorDoNome(nome, i)));
  }
  return saida;
}
} // namespace

QVariantList nValoresPosicionais(const TnDialeto &dialeto, const QStringList &ocorrencias,
                                 const QStringList &nomes, const TnParams &params) {
  return valoresComDialeto(dialeto, ocorrencias, nomes, [&](const QString &nome, int) -> QVariant {
    const TnParam *p = params.Find(nome);
    // A named parameter missing from params is refused by name.
    if (!p)
      throw EnErro(QStringLiteral("Parâmetro '%1' sem valor.").arg(nome));
    return nValorDoParametro(*p);
  });
}

QVariant nValorDoParametro(const TnParam &p) {
  if (p.TemTipo())
    return nConverterValor(p.Tipo(), p.Value(),
                           p.Value().metaType() == QMetaType::fromType<TnBCD>() ? p.Value().value<TnBCD>().Escala() : 8);
  return p.Value();
}

QVariantList nValoresPosicionais(const TnDialeto &dialeto, const QStringList &ocorrencias,
                                 const QStringList &nomes, const QVariantList &valores) {
  // Plain values are matched to nomes by position: too few are refused, and extra ones are
  // ignored.
  if (valores.size() < nomes.size())
    throw EnErro(QStringLiteral("A instrução espera %1 parâmetro(s) e recebeu %2.")
                     .arg(nomes.size())
                     .arg(valores.size()));
  if (ocorrencias.size() == nomes.size()) {
    // Each name once: the values go in their order.
    QVariantList saida;
    saida.reserve(nomes.size());
    for (int i = 0; i < nomes.size(); ++i)
      saida.append(dialeto.ValorParaBind(valores[i]));
    return saida;
  }
  return valoresComDialeto(dialeto, ocorrencias, nomes,
                           [&](const QString &, int i) -> QVariant { return valores[i]; });
}

const TnSQLParametrizado &TnConexaoBD::Parametrizado(const QString &sql) const {
  // Keyed by the untranslated text, so translation and parameter parsing run once per text until
  // the cache is cleared.
  auto it = FCache->Textos.constFind(sql);
  if (it != FCache->Textos.constEnd())
    return *it;
  TnSQLParametrizado p = nParametrizarSQL(FDialeto->Traduzir(sql));
  // Clearing everything keeps the bound without tracking use; Montar uses the returned reference
  // at once, before any other text is cached.
  if (FCache->Textos.size() >= TnCacheSQL::MaxTextos)
    FCache->Textos.clear();
  return *FCache->Textos.insert(sql, std::move(p));
}

template <typename P>
std::pair<QString, QVariantList> TnConexaoBD::Montar(const QString &sql, const P &params) const {
  const TnSQLParametrizado &p = Parametrizado(sql);
  QVariantList valores = nValoresPosicionais(*FDialeto, p.Ocorrencias, p.Nomes, params);
  // The dialect's ComValores produces the text that is run; the values are returned as well for
  // binding.
  return {FDialeto->ComValores(p.Texto, valores), std::move(valores)};
}

TnComandoPreparado *TnConexaoBD::ComandoPreparado(const QString &texto) const {
  const auto it = FCache->Comandos.constFind(texto);
  return it == FCache->Comandos.constEnd() ? nullptr : it->get();
}

bool TnConexaoBD::CabeComandoPreparado() const { return FCache->Comandos.size() < TnCacheSQL::MaxComandos; }

// Takes the statement from comando only when there is room; otherwise comando keeps it and the
// caller still owns it.
bool TnConexaoBD::GuardarComandoPreparado(const QString &texto, std::unique_ptr<TnComandoPreparado> &comando) const {
  if (!CabeComandoPreparado())
    return false;
  FCache->Comandos.insert(texto, std::shared_ptr<TnComandoPreparado>(std::move(comando)));
  return true;
}

// Runs a translated statement: prepared and bound when it has parameters,
// sent as it is otherwise (PostgreSQL cannot prepare DDL).
void TnConexaoBD::Rodar(QSqlQuery &q, const QString &texto, const QVariantList &valores,
                        const QString &sqlOriginal) const {
  // Without values the text runs directly, with the same forward-only and precision settings
  // Preparar gives.
  if (valores.isEmpty()) {
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    ContarComandos();
    if (!q.exec(texto))
      LancarErro(q.lastError(), sqlOriginal);
    return;
  }
  Preparar(q, texto);
  // Values bind by position 0, 1, ..., in the order Montar put them.
  for (int i = 0; i < valores.size(); ++i)
    q.bindValue(i, valores[i]);
  ExecutarPreparado(q, sqlOriginal);
}

int TnConexaoBD::Executar(const QString &sql, const TnParams &params) {
  auto [texto, valores] = Montar(sql, params);
  // The native path is tried only for statements with values; when it returns no count, the
  // statement runs through Qt.
  if (!valores.isEmpty())
    if (const std::optional<int> n = FDialeto->ExecutarNativo(*this, texto, valores, sql))
      return *n;
  QSqlQuery q(Banco());
  Rodar(q, texto, valores, sql);
  return q.numRowsAffected();
}

int TnConexaoBD::Executar(const QString &sql, const QVariantList &valoresEntrada) {
  auto [texto, valores] = Montar(sql, valoresEntrada);
  if (!valores.isEmpty())
    if (const std::optional<int> n = FDialeto->ExecutarNativo(*this, texto, valores, sql))
      return *n;
  QSqlQuery q(Banco());
  Rodar(q, texto, valores, sql);
  return q.numRowsAffected();
}

void TnConexaoBD::AtualizarEstatisticas(const QStringList &tabelas) {
  for (const QString &tabela : tabelas) {
    // Each name is validated before it goes into the statement text, since a table name cannot be
    // bound.
    nValidarIdentificador(tabela);
    const QString sql = FDialeto->SqlAtualizarEstatisticas(tabela);
    // A kind with no statistics statement skips the table.
    if (!sql.isEmpty())
      Executar(sql);
  }
}

TnResultadoBD TnConexaoBD::Consultar(const QString &sql, const TnParams &params) {
  auto [texto, valores] = Montar(sql, params);
  // Unlike Executar, a query is offered to the native path whether or not it has values.
  if (auto r = FDialeto->AbrirNativo(*this, texto, valores, sql))
    return std::move(*r);
  QSqlQuery q(Banco());
  Rodar(q, texto, valores, sql);
  return CarregarResultado(q);
}

TnResultadoBD TnConexaoBD::Consultar(const QString &sql, const QVariantList &valoresEntrada) {
  auto [texto, valores] = Montar(sql, valoresEntrada);
  if (auto r = FDialeto->AbrirNativo(*this, texto, valores, sql))
    return std::move(*r);
  QSqlQuery q(Banco());
  Rodar(q, texto, valores, sql);
  return CarregarResultado(q);
}

namespace {
TnTipoCampo tipoPorMetaTipo(const QSqlField &f, int &tamanho, int &escala) {
  switch (f.metaType().id()) {
  case QMetaType::Short:
  case QMetaType::UShort:
    return TnTipoCampo::SmallInt;
  case QMetaType::Int:
  case QMetaType::UInt:
    return TnTipoCampo::Integer;
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
    return TnTipoCampo::LargeInt;
  case QMetaType::Double:
    // A double with precision and length is taken as a fixed decimal; e.g. length 12 and precision
    // 2 give an FMTBCD field of size 12 and scale 2.
    if (f.precision() > 0 && f.length() > 0) {
      // PostgreSQL NUMERIC(p,s) arrives as double metadata with precision/scale.
      tamanho = f.length();
      escala = f.precision();
      return TnTipoCampo::FMTBCD;
    }
    return TnTipoCampo::Float;
  case QMetaType::QDate:
    return TnTipoCampo::Date;
  case QMetaType::QDateTime:
    return TnTipoCampo::SQLTimeStamp;
  case QMetaType::QByteArray:
    return TnTipoCampo::Blob;
  case QMetaType::Bool:
    return TnTipoCampo::Boolean;
  default:
    // Any other type becomes a string; a driver reporting no length gives size 0.
    tamanho = f.length() > 0 ? f.length() : 0;
    return TnTipoCampo::String;
  }
}
} // namespace

TnResultadoBD TnConexaoBD::CarregarResultado(QSqlQuery &q) const {
  TnResultadoBD resultado;
  QSqlRecord rec = q.record();
  // For SQLite, each column's declared type refines the driver's type, read through the statement
  // handle when the driver exposes it.
  sqlite3_stmt *stmt = nullptr;
  if (FConfig.Tipo == SQLite && q.result()) {
    QVariant h = q.result()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
      stmt = *static_cast<sqlite3_stmt *const *>(h.data());
  }
  for (int i = 0; i < rec.count(); ++i) {
    QSqlField f = rec.field(i);
    int tamanho = 0, escala = 0;
    TnTipoCampo tipo = tipoPorMetaTipo(f, tamanho, escala);
    if (stmt) {
      const char *decl = sqlite3_column_decltype(stmt, i);
      // A column with no declared type, such as an expression, keeps the type from the metadata.
      if (decl)
        tipo = TnDialetoSQLite::TipoDeclarado(QString::fromUtf8(decl), tipo, tamanho, escala);
    }
    resultado.AdicionarColuna(f.name(), tipo, tamanho, escala);
  }
  while (q.next()) {
    // Every row is copied into memory in this single forward pass.
    TnRegistro linha(rec.count());
    for (int i = 0; i < rec.count(); ++i)
      linha[i] = q.value(i);
    resultado.Linhas.append(std::move(linha));
  }
  // A numeric of no declared scale arrives as its exact text (high
  // precision): a decimal field, as on the databases' own paths.
  for (int i = 0; i < rec.count(); ++i)
    if (resultado.Colunas[i].Tipo == TnTipoCampo::Float &&
        std::any_of(resultado.Linhas.cbegin(), resultado.Linhas.cend(),
                    [i](const TnRegistro &l) { return l.at(i).metaType().id() == QMetaType::QString; }))
      resultado.DecimalPorTexto(i);
  return resultado;
}

TnResultadoTolerante TnConexaoBD::ExecutarTolerante(const QString &sql, const TnParams &params) {
  // Outside a transaction a failed statement leaves nothing to undo, so no savepoint is opened.
  bool comSavepoint = InTransaction();
  // The counter gives each savepoint a new name, e.g. KIV_TOL_1 then KIV_TOL_2, so nested tolerant
  // calls do not collide.
  QString nome = QStringLiteral("KIV_TOL_%1").arg(++FContadorSavepoint);
  if (comSavepoint)
    Executar(FDialeto->SqlSavepoint(nome));
  try {
    Executar(sql, params);
  } catch (const ErroBanco &e) {
    if (comSavepoint) {
      // Undoing to the savepoint keeps the surrounding transaction usable after the refusal.
      Executar(FDialeto->SqlRollbackSavepoint(nome));
      Executar(FDialeto->SqlReleaseSavepoint(nome));
    }
    // Only key and foreign key refusals become results; every other error is rethrown after the
    // savepoint is undone.
    if (e.Tipo() == neKeyViolation)
      return TnResultadoTolerante::ChaveDuplicada;
    if (e.Tipo() == neForeignKeyViolation)
      return TnResultadoTolerante::ChaveEstrangeira;
    throw;
  }
  if (comSavepoint)
    Executar(FDialeto->SqlReleaseSavepoint(nome));
  return TnResultadoTolerante::Ok;
}
