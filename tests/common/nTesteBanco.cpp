/*
 * Creates and drops the throwaway database each test runs on: a file named teste.db in a temporary
 * folder for SQLite, or a new schema on the cluster named by KIV_TESTE_PG for PostgreSQL.
 * TnTesteBanco::SetUp builds the config, then connects the program's shared connection and
 * converts the schema only when the fixture's overrides ask for it. TearDown disconnects before
 * dropping the schema and swallows framework errors from the drop.
 */
#include "nTesteBanco.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nEsquema_U.h"
#include "nExcecoes_U.h"
#include <QCoreApplication>
#include <QRandomGenerator>

std::string nNomeBancoTeste(const ::testing::TestParamInfo<TTipoCon> &info) {
  return info.param == PostgreSQL ? "PostgreSQL" : "SQLite";
}

bool nCriarBancoTeste(TTipoCon tipo, TnConfigConexao &config, QString &motivo,
                      QTemporaryDir *dirSqlite) {
  // SQLite needs no server: the config is reset and points at a file in `dirSqlite`, which must
  // not be null here; PostgreSQL never touches it.
  if (tipo == SQLite) {
    config = TnConfigConexao();
    config.Tipo = SQLite;
    config.Arquivo = dirSqlite->filePath(QStringLiteral("teste.db"));
    return true;
  }
  QString url = qEnvironmentVariable("KIV_TESTE_PG");
  if (url.isEmpty()) {
    motivo = QStringLiteral("KIV_TESTE_PG não definido");
    return false;
  }
  config = TnConfigConexao::DeTexto(url);
  // A per-run name, e.g. pid 4242 and random 0x1a2b give "t_4242_00001a2b", so test processes
  // running at once get different schemas.
  QString esquema = QStringLiteral("t_%1_%2")
                        .arg(QCoreApplication::applicationPid())
                        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
  {
    // The schema does not exist yet, so the admin connection goes without it; the block closes
    // that connection before the config is used.
    TnConfigConexao semEsquema = config;
    semEsquema.Esquema.clear();
    TnConexaoBD con(semEsquema, QStringLiteral("kivTesteAdmin"));
    con.Executar(QStringLiteral("create schema ") + esquema);
  }
  config.Esquema = esquema;
  return true;
}

void nApagarBancoTeste(const TnConfigConexao &config) {
  // SQLite leaves nothing to drop, since its file goes with the temporary folder; cascade also
  // removes the tables the test made.
  if (config.Tipo != PostgreSQL || config.Esquema.isEmpty())
    return;
  TnConfigConexao semEsquema = config;
  semEsquema.Esquema.clear();
  TnConexaoBD con(semEsquema, QStringLiteral("kivTesteAdmin"));
  con.Executar(QStringLiteral("drop schema ") + config.Esquema + QStringLiteral(" cascade"));
}

void TnTesteBanco::SetUp() {
  FDir = std::make_unique<QTemporaryDir>();
  QString motivo;
  if (!nCriarBancoTeste(Tipo(), FConfig, motivo, FDir.get())) {
    // FAIL returns from SetUp, so under CI the skip below is not reached.
    if (qEnvironmentVariableIsSet("CI"))
      FAIL() << "PostgreSQL exigido em CI: " << motivo.toStdString();
    GTEST_SKIP() << motivo.toStdString();
  }
  // The config is still built even when the fixture connects nothing itself.
  if (!Conectar())
    return;
  nDMConexao().Conectar(FConfig);
  if (ConverterEsquema())
    nConverterBanco();
}

// Runs after a skip as well; on SQLite the drop returns at once.
void TnTesteBanco::TearDown() {
  nDMConexao().Desconectar();
  try {
    nApagarBancoTeste(FConfig);
  } catch (const EnErro &) {
  }
}
