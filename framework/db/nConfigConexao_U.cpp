#include "nConfigConexao_U.h"
#include "nDialetoPostgreSQL_U.h"
#include "nExcecoes_U.h"
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace {
const QString kMsgSenha = QStringLiteral(
    "A configuração da conexão não pode conter senha. Informe a senha do PostgreSQL no arquivo "
    "~/.pgpass ou na variável de ambiente PGPASSWORD.");

bool ehUrlPostgreSQL(const QString &t) {
  return t.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
         t.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

int porta(const QString &texto) {
  bool ok = false;
  int p = texto.trimmed().toInt(&ok);
  if (!ok || p < 1 || p > 65535)
    throw EnErro(QStringLiteral("Porta inválida na configuração da conexão: \"%1\".").arg(texto));
  return p;
}

TnConfigConexao dePostgreSQL(const QString &texto) {
  QUrl url(texto, QUrl::StrictMode);
  if (!url.isValid())
    throw EnErro(QStringLiteral("Endereço de conexão PostgreSQL inválido: %1").arg(url.errorString()));
  if (!url.password().isEmpty())
    throw EnErro(kMsgSenha);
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
    throw EnErro(QStringLiteral("Informe o nome do banco PostgreSQL: "
                                "postgresql://servidor[:porta]/banco?user=NOME."));
  const QUrlQuery q(url);
  for (const auto &[chaveOriginal, valor] : q.queryItems(QUrl::FullyDecoded)) {
    const QString chave = chaveOriginal.toLower();
    if (chave == QLatin1String("password") || chave == QLatin1String("senha"))
      throw EnErro(kMsgSenha);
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
                       .arg(chaveOriginal));
  }
  return c;
}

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
                     .arg(texto.left(esquema)));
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
  s.remove(QStringLiteral("Conexao"));
  s.beginGroup(QStringLiteral("Conexao"));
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

QString TnConfigConexao::Descricao() const {
  if (Tipo == SQLite)
    return QStringLiteral("SQLite: %1").arg(Arquivo);
  if (Tipo == PostgreSQL) {
    QString onde = Host.isEmpty() ? QStringLiteral("servidor local") : Host;
    if (Porta > 0)
      onde += QStringLiteral(":%1").arg(Porta);
    QString d = QStringLiteral("PostgreSQL: banco %1 em %2").arg(Banco, onde);
    if (!Usuario.isEmpty())
      d += QStringLiteral(", usuário %1").arg(Usuario);
    if (!Esquema.isEmpty())
      d += QStringLiteral(", esquema %1").arg(Esquema);
    return d;
  }
  return QStringLiteral("Banco de dados do tipo %1").arg(int(Tipo));
}
