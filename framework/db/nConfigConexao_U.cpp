#include "nConfigConexao_U.h"
#include "nDialetoPostgreSQL_U.h"
#include "nExcecoes_U.h"
#include "nFormat_U.h"
#include "nIni_U.h"
#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace {
const QString kMsgSenha = QStringLiteral(
    "A configuração da conexão não pode conter senha. Informe a senha do PostgreSQL no arquivo "
    "~/.pgpass ou na variável de ambiente PGPASSWORD.");

// "postgresql:" or "postgres:", with or without the slashes: a text meant as
// a server address is never taken for a file name.
bool ehUrlPostgreSQL(const QString &t) {
  return t.startsWith(QLatin1String("postgresql:"), Qt::CaseInsensitive) ||
         t.startsWith(QLatin1String("postgres:"), Qt::CaseInsensitive);
}

// Where the pieces of an address are, found by hand so that no parser (and
// none of its messages) ever sees a secret: the user-info ends at the last
// "@" of the part between the scheme and the first "/", "?" or "#"; the
// query runs from the "?" after it to "#".
struct TnPartesEndereco {
  int InicioAutoridade = -1; // -1: not an address
  int FimAutoridade = -1;
  int Arroba = -1; // -1: no user-info
  int InicioConsulta = -1;
  int FimConsulta = -1;
};

TnPartesEndereco partes(const QString &t) {
  TnPartesEndereco p;
  static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
  const QRegularExpressionMatch m = esquema.match(t);
  if (!m.hasMatch())
    return p;
  int i = int(m.capturedLength());
  while (i < t.size() && t[i] == QLatin1Char('/'))
    ++i;
  p.InicioAutoridade = i;
  while (i < t.size() && t[i] != QLatin1Char('/') && t[i] != QLatin1Char('?') && t[i] != QLatin1Char('#'))
    ++i;
  p.FimAutoridade = i;
  p.Arroba = t.lastIndexOf(QLatin1Char('@'), p.FimAutoridade - 1);
  if (p.Arroba < p.InicioAutoridade)
    p.Arroba = -1;
  const int interrogacao = t.indexOf(QLatin1Char('?'), p.FimAutoridade);
  if (interrogacao >= 0) {
    p.InicioConsulta = interrogacao + 1;
    const int cerquilha = t.indexOf(QLatin1Char('#'), p.InicioConsulta);
    p.FimConsulta = cerquilha < 0 ? int(t.size()) : cerquilha;
  }
  return p;
}

bool ehChaveSenha(const QString &chave) {
  const QString c = QUrl::fromPercentEncoding(chave.trimmed().toUtf8()).toLower();
  return c == QLatin1String("password") || c == QLatin1String("senha");
}

// Whether the text carries a password: after ":" in the user-info, or as an
// option of the query.
bool temSenha(const QString &t) {
  const TnPartesEndereco p = partes(t);
  if (p.InicioAutoridade < 0)
    return false;
  if (p.Arroba >= 0) {
    const int doisPontos = t.indexOf(QLatin1Char(':'), p.InicioAutoridade);
    if (doisPontos >= 0 && doisPontos < p.Arroba - 1)
      return true;
  }
  if (p.InicioConsulta >= 0)
    for (const QString &item : t.mid(p.InicioConsulta, p.FimConsulta - p.InicioConsulta).split(QLatin1Char('&')))
      if (ehChaveSenha(item.section(QLatin1Char('='), 0, 0)))
        return true;
  return false;
}

int porta(const QString &texto) {
  bool ok = false;
  int p = texto.trimmed().toInt(&ok);
  if (!ok || p < 1 || p > 65535)
    throw EnErro(QStringLiteral("Porta inválida na configuração da conexão: \"%1\".").arg(nExibirValor(texto)));
  return p;
}

// The port typed after the host, checked before the parser sees it.
void checarPortaEndereco(const QString &t) {
  const TnPartesEndereco p = partes(t);
  if (p.InicioAutoridade < 0)
    return;
  const int inicioHost = p.Arroba >= 0 ? p.Arroba + 1 : p.InicioAutoridade;
  const QString hostPorta = t.mid(inicioHost, p.FimAutoridade - inicioHost);
  const int fimColchete = hostPorta.startsWith(QLatin1Char('[')) ? int(hostPorta.indexOf(QLatin1Char(']'))) : -1;
  const int doisPontos = hostPorta.indexOf(QLatin1Char(':'), fimColchete < 0 ? 0 : fimColchete);
  if (doisPontos >= 0 && doisPontos + 1 < hostPorta.size())
    porta(hostPorta.mid(doisPontos + 1));
}

const QString kFormaPostgreSQL = QStringLiteral("postgresql://servidor[:porta]/banco?user=NOME");

TnConfigConexao dePostgreSQL(const QString &texto) {
  if (temSenha(texto))
    throw EnErro(kMsgSenha);
  checarPortaEndereco(texto);
  QUrl url(texto, QUrl::StrictMode);
  // The parser's own message repeats the whole text: never shown. The
  // address has its "//" (a host, or none before the database's "/").
  const bool comBarras = texto.mid(texto.indexOf(QLatin1Char(':')), 3) == QLatin1String("://");
  if (!url.isValid() || !comBarras)
    throw EnErro(QStringLiteral("Endereço de conexão PostgreSQL inválido: %1. Use %2.")
                     .arg(nExibirValor(nMascararConexao(texto)), kFormaPostgreSQL));
  TnConfigConexao c;
  c.Tipo = PostgreSQL;
  c.Usuario = url.userName(QUrl::FullyDecoded);
  c.Host = url.host(QUrl::FullyDecoded);
  if (url.port() > 0)
    c.Porta = url.port();
  QString caminho = url.path(QUrl::FullyDecoded);
  if (caminho.startsWith(QLatin1Char('/')))
    caminho.remove(0, 1);
  c.Banco = caminho;
  if (c.Banco.isEmpty() || c.Banco.contains(QLatin1Char('/')))
    throw EnErro(QStringLiteral("Informe o nome do banco PostgreSQL: %1.").arg(kFormaPostgreSQL));
  const QUrlQuery q(url);
  for (const auto &[chaveOriginal, valor] : q.queryItems(QUrl::FullyDecoded)) {
    const QString chave = chaveOriginal.toLower();
    if (chave == QLatin1String("user"))
      c.Usuario = valor;
    else if (chave == QLatin1String("host"))
      c.Host = valor;
    else if (chave == QLatin1String("port"))
      c.Porta = porta(valor);
    else if (chave == QLatin1String("schema"))
      c.Esquema = valor.isEmpty() ? QString() : nEsquemaPostgreSQL(valor);
    else
      throw EnErro(QStringLiteral("Opção desconhecida na configuração da conexão: \"%1\". Use "
                                  "user, host, port ou schema.")
                       .arg(nExibirValor(chaveOriginal)));
  }
  return c;
}

} // namespace

QString nMascararConexao(const QString &texto) {
  const TnPartesEndereco p = partes(texto);
  if (p.InicioAutoridade < 0)
    return texto;
  QString saida = texto.left(p.InicioAutoridade);
  if (p.Arroba >= 0)
    saida += QLatin1String("***") + texto.mid(p.Arroba, p.FimAutoridade - p.Arroba);
  else
    saida += texto.mid(p.InicioAutoridade, p.FimAutoridade - p.InicioAutoridade);
  if (p.InicioConsulta < 0)
    return saida + texto.mid(p.FimAutoridade);
  saida += texto.mid(p.FimAutoridade, p.InicioConsulta - p.FimAutoridade);
  QStringList itens;
  for (const QString &item : texto.mid(p.InicioConsulta, p.FimConsulta - p.InicioConsulta).split(QLatin1Char('&'))) {
    const int igual = item.indexOf(QLatin1Char('='));
    itens << (ehChaveSenha(igual < 0 ? item : item.left(igual)) ? (igual < 0 ? item : item.left(igual)) + QLatin1String("=***")
                                                                : item);
  }
  return saida + itens.join(QLatin1Char('&')) + texto.mid(p.FimConsulta);
}

namespace {
QSettings configuracoes() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Korvane"),
                   QStringLiteral("Kiv"));
}
} // namespace

TnConfigConexao TnConfigConexao::DeTexto(const QString &textoEntrada) {
  const QString texto = textoEntrada.trimmed();
  if (texto.isEmpty())
    throw EnErro(QStringLiteral("Informe o banco de dados: o caminho de um arquivo SQLite ou "
                                "postgresql://servidor[:porta]/banco?user=NOME."));
  if (ehUrlPostgreSQL(texto))
    return dePostgreSQL(texto);
  int esquema = texto.indexOf(QLatin1String("://"));
  if (esquema > 0)
    throw EnErro(QStringLiteral("Tipo de banco de dados não suportado: \"%1\". Use um arquivo "
                                "SQLite ou postgresql://.")
                     .arg(nExibirValor(texto.left(esquema))));
  TnConfigConexao c;
  c.Tipo = SQLite;
  c.Arquivo = texto;
  return c;
}

TnConfigConexao TnConfigConexao::Padrao() {
  QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (pasta.isEmpty())
    throw EnErro(QStringLiteral("Não foi possível determinar a pasta de dados do usuário."));
  if (!QDir().mkpath(pasta))
    throw EnErro(QStringLiteral("Não foi possível criar a pasta de dados \"%1\".").arg(pasta));
  TnConfigConexao c;
  c.Tipo = SQLite;
  c.Arquivo = QDir(pasta).filePath(QStringLiteral("kiv.db"));
  return c;
}

TnConfigConexao TnConfigConexao::Configurada() {
  QSettings s = configuracoes();
  s.beginGroup(QStringLiteral("Conexao"));
  const QString tipo = s.value(QStringLiteral("Tipo")).toString().trimmed();
  if (tipo.isEmpty())
    return Padrao();
  TnConfigConexao c;
  if (tipo.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0) {
    c.Tipo = SQLite;
    c.Arquivo = s.value(QStringLiteral("Arquivo")).toString().trimmed();
    if (c.Arquivo.isEmpty())
      throw EnErro(QStringLiteral("A configuração da conexão SQLite não informa o arquivo (%1).")
                       .arg(s.fileName()));
  } else if (tipo.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0) {
    c.Tipo = PostgreSQL;
    c.Host = s.value(QStringLiteral("Host")).toString().trimmed();
    const QString p = s.value(QStringLiteral("Porta")).toString().trimmed();
    c.Porta = p.isEmpty() || p == QLatin1String("0") ? 0 : porta(p);
    c.Banco = s.value(QStringLiteral("Banco")).toString().trimmed();
    c.Usuario = s.value(QStringLiteral("Usuario")).toString().trimmed();
    const QString e = s.value(QStringLiteral("Esquema")).toString().trimmed();
    c.Esquema = e.isEmpty() ? QString() : nEsquemaPostgreSQL(e);
    if (c.Banco.isEmpty())
      throw EnErro(QStringLiteral("A configuração da conexão PostgreSQL não informa o banco (%1).")
                       .arg(s.fileName()));
  } else {
    throw EnErro(QStringLiteral("Tipo de banco de dados não suportado na configuração: \"%1\" (%2).")
                     .arg(tipo, s.fileName()));
  }
  return c;
}

void TnConfigConexao::Gravar() const {
  if (Tipo != SQLite && Tipo != PostgreSQL)
    throw EnErro(QStringLiteral("Tipo de banco de dados não suportado (%1).").arg(int(Tipo)));
  if (Tipo == PostgreSQL && !Esquema.isEmpty())
    nEsquemaPostgreSQL(Esquema); // refuses a bad name before anything is written
  QSettings s = configuracoes();
  s.beginGroup(QStringLiteral("Conexao"));
  // Only the connection's own keys: the INI values kept with it stay.
  for (const char *k : {"Tipo", "Arquivo", "Host", "Porta", "Banco", "Usuario", "Esquema"})
    s.remove(QLatin1String(k));
  if (Tipo == SQLite) {
    s.setValue(QStringLiteral("Tipo"), QStringLiteral("SQLite"));
    s.setValue(QStringLiteral("Arquivo"), Arquivo);
  } else {
    s.setValue(QStringLiteral("Tipo"), QStringLiteral("PostgreSQL"));
    s.setValue(QStringLiteral("Host"), Host);
    s.setValue(QStringLiteral("Porta"), Porta);
    s.setValue(QStringLiteral("Banco"), Banco);
    s.setValue(QStringLiteral("Usuario"), Usuario);
    s.setValue(QStringLiteral("Esquema"), Esquema);
  }
  s.endGroup();
  s.sync();
  if (s.status() != QSettings::NoError)
    throw EnErro(QStringLiteral("Não foi possível gravar a configuração da conexão em \"%1\".")
                     .arg(s.fileName()));
}

QString TnConfigConexao::Onde() const {
  if (Tipo == SQLite)
    return Arquivo;
  QString servidor = Host.isEmpty() ? QStringLiteral("servidor local") : Host;
  if (Porta > 0)
    servidor += QStringLiteral(":%1").arg(Porta);
  QString onde = QStringLiteral("banco %1 em %2").arg(Banco, servidor);
  if (!Esquema.isEmpty())
    onde += QStringLiteral(", esquema %1").arg(Esquema);
  return onde;
}

QString TnConfigConexao::Descricao() const {
  if (Tipo == SQLite)
    return QStringLiteral("SQLite: %1").arg(Arquivo);
  if (Tipo == PostgreSQL)
    return QStringLiteral("PostgreSQL: %1").arg(Onde()) +
           (Usuario.isEmpty() ? QString() : QStringLiteral(", usuário %1").arg(Usuario));
  return QStringLiteral("Banco de dados do tipo %1").arg(int(Tipo));
}

namespace {
// The stored name of a connection key, found ignoring case; `chave` itself
// when there is none yet.
QString nomeConexaoIni(QSettings &s, const QString &chave) {
  const QStringList chaves = s.childKeys();
  for (const QString &k : chaves)
    if (k.compare(chave, Qt::CaseInsensitive) == 0)
      return k;
  return chave;
}
} // namespace

QString TnConnectionIni::Valor(const QString &chave) {
  QSettings s = configuracoes();
  s.beginGroup(QStringLiteral("Conexao"));
  return s.value(nomeConexaoIni(s, chave)).toString().trimmed();
}

void TnConnectionIni::Gravar(const QString &chave, const QString &valor) {
  QSettings s = configuracoes();
  s.beginGroup(QStringLiteral("Conexao"));
  const QString nome = nomeConexaoIni(s, chave);
  if (valor.trimmed().isEmpty())
    s.remove(nome);
  else
    s.setValue(nome, valor.trimmed());
  s.endGroup();
  s.sync();
  if (s.status() != QSettings::NoError)
    throw EnErro(QStringLiteral("Não foi possível gravar a configuração da conexão em \"%1\".")
                     .arg(s.fileName()));
}

QString TnConnectionIni::Pasta(const QString &chave, const QString &padrao, bool daConexao) {
  const QString ini = TnIni(nArquivoIniProduto()).Ler(QStringLiteral("PowerCaminhos"), chave);
  QString valor = daConexao ? Valor(chave) : QString();
  if (valor.isEmpty())
    valor = ini.isEmpty() ? padrao : ini;
  return nResolverPasta(valor);
}
