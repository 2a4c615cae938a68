#pragma once
// Running the command-line job runner inside a test: the password it reads
// from the environment, one run with its exit code and printed output, and a
// fixture with a fresh database of each kind for --banco.
#include "nConfigConexao_U.h"
#include "nTesteAmbiente.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QList>
#include <QPair>
#include <QVariantList>
#include <initializer_list>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// Sets KIV_SENHA (a null value unsets it) and restores it afterwards.
class TnSenhaJob : public TnVariavelAmbiente {
public:
  explicit TnSenhaJob(const QByteArray &senha) : TnVariavelAmbiente("KIV_SENHA", senha) {}
};

// What one run of the command line gave.
struct TnSaidaJob {
  int Codigo = -1;
  bool Tratado = false; // whether a job option was there (false: the desktop program would start)
  QString Saida;
  QString Erro;
};

// Runs the command line (the arguments after the program's name) in-process.
TnSaidaJob nRodarJob(const QStringList &args);
// "--param alias=valor" for each pair given.
QStringList nParamsJob(std::initializer_list<const char *> pares);

// The program itself (nKiv, beside the test program) run as a separate
// process: the test's environment (KIV_SENHA as set) with the changes given,
// a null value removing the variable. Caiu: it ended by a signal. `nome`
// runs another program of the same folder instead.
struct TnSaidaPrograma : TnSaidaJob {
  bool Caiu = false;
};
using TnAmbientePrograma = QList<QPair<QByteArray, QByteArray>>;
class QProcess;
std::unique_ptr<QProcess> nIniciarPrograma(const QStringList &args, const TnAmbientePrograma &ambiente = {},
                                           const QString &nome = QStringLiteral("nKiv"));
TnSaidaPrograma nEsperarPrograma(QProcess &programa, int msLimite = 120000);
TnSaidaPrograma nRodarPrograma(const QStringList &args, const TnAmbientePrograma &ambiente = {},
                               const QString &nome = QStringLiteral("nKiv"));
// A run of the program as a failed assertion shows it: the exit code (and
// whether it ended by a signal), its output and its errors.
std::string nMostrarPrograma(const TnSaidaPrograma &saida);
// The LD_PRELOAD value that loads a library of the bin folder (its file
// name, "libX.so") into the program, after whatever the build needs loaded
// before it (the sanitizer's run-time).
QByteArray nPrecarregar(const QString &biblioteca);
// Waits up to `msLimite` ms for the running program's standard error to show
// `texto` (false when it did not, or the program ended without); what the
// program printed stays for nEsperarPrograma.
bool nAguardarErroPrograma(QProcess &programa, const QString &texto, int msLimite);

// A fresh database of the parameter's kind per test, skipped where the kind
// is not available here (failed under CI). The job reaches it through
// --banco; the test reads and writes it on a connection of its own.
class TnTesteJob : public ::testing::TestWithParam<TTipoCon> {
protected:
  void SetUp() override;
  void TearDown() override;

  // --banco with the test's database, then the arguments.
  QStringList Com(const QStringList &args) const;
  void Escrever(const QString &sql, const QVariantList &valores = {}) const;
  // The rows of a query, each as its columns joined by "/" (a null as "-").
  QStringList Ler(const QString &sql, const QVariantList &valores = {}) const;
  // After the program initialized the database: the password of its only
  // user stored again with the fewest iterations, so that every later start
  // of the program logs in without the full-strength derivation (the stored
  // row decides the count; the login itself is the program's own).
  void SenhaRapida(const QByteArray &senha) const;

  QTemporaryDir FDir;
  TnConfigConexao FConfig;
  QString FBanco;
};

// The job fixture on a database the program itself initialized, its first
// user the administrator "Admin" with the password nSenhaAdminJob. Rodar runs
// the program on it with that password, the fixture's FAmbiente and the
// changes given, in that order.
inline const QByteArray nSenhaAdminJob = "senha-do-admin";
class TnTesteJobAdmin : public TnTesteJob {
protected:
  void SetUp() override;
  TnSaidaPrograma Rodar(const QStringList &args, TnAmbientePrograma ambiente = {}) const;
  TnAmbientePrograma FAmbiente;
};
