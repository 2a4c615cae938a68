#pragma once
// Database fixture: every database test runs once on SQLite (a fresh file)
// and once on PostgreSQL (a fresh schema of the test cluster named by
// KIV_TESTE_PG, e.g. "postgresql:///kivteste?host=/tmp/x&port=54329&user=kiv").
// Without KIV_TESTE_PG the PostgreSQL runs are skipped, except under CI,
// where they fail.
#include "nConfigConexao_U.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class TnTesteBanco : public ::testing::TestWithParam<TTipoCon> {
protected:
  void SetUp() override;
  void TearDown() override;
  // Connects the program's connection to a fresh database of the kind under
  // test. Override to skip or adjust.
  TTipoCon Tipo() const { return GetParam(); }
  const TnConfigConexao &Config() const { return FConfig; }
  // Runs the schema conversion (tables of the framework and of every library
  // loaded so far) when the fixture is asked to; off by default.
  virtual bool ConverterEsquema() const { return false; }
  // Whether SetUp connects the program's connection at all: the tests of the
  // project runner, which connects it itself, answer false.
  virtual bool Conectar() const { return true; }

  TnConfigConexao FConfig;
  std::unique_ptr<QTemporaryDir> FDir;
  QString FEsquemaPg;
};

// Config of a fresh database of a kind, outside the fixture (e.g. job tests).
// Returns false (and sets `motivo`) when the kind is not available here.
bool nCriarBancoTeste(TTipoCon tipo, TnConfigConexao &config, QString &motivo,
                      QTemporaryDir *dirSqlite);
void nApagarBancoTeste(const TnConfigConexao &config);

std::string nNomeBancoTeste(const ::testing::TestParamInfo<TTipoCon> &info);

#define KIV_TESTE_BANCOS(Suite)                                                                    \
  INSTANTIATE_TEST_SUITE_P(Bancos, Suite, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste)
