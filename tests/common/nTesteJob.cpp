#include "nTesteJob.h"

#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nJobRunner_U.h"
#include "nTesteBanco.h"
#include "nUsuario_U.h"
#include <QTextStream>

TnSenhaJob::TnSenhaJob(const QByteArray &senha)
    : FTinha(qEnvironmentVariableIsSet("KIV_SENHA")), FAnterior(qgetenv("KIV_SENHA")) {
  if (senha.isNull())
    qunsetenv("KIV_SENHA");
  else
    qputenv("KIV_SENHA", senha);
}

TnSenhaJob::~TnSenhaJob() {
  if (FTinha)
    qputenv("KIV_SENHA", FAnterior);
  else
    qunsetenv("KIV_SENHA");
}

TnSaidaJob nRodarJob(const QStringList &args) {
  TnSaidaJob r;
  QTextStream saida(&r.Saida);
  QTextStream erro(&r.Erro);
  r.Codigo = nExecutarLinhaComando(args, r.Tratado, saida, erro);
  saida.flush();
  erro.flush();
  return r;
}

void TnTesteJob::SetUp() {
  // The fewest password-hash iterations allowed: the tests stay quick.
  nDefinirIteracoesSenha(nIteracoesSenhaMinimo);
  QString motivo;
  if (!nCriarBancoTeste(GetParam(), FConfig, motivo, &FDir)) {
    if (qEnvironmentVariableIsSet("CI"))
      FAIL() << motivo.toStdString();
    GTEST_SKIP() << motivo.toStdString();
  }
  FBanco = FConfig.Tipo == SQLite ? FConfig.Arquivo
                                  : qEnvironmentVariable("KIV_TESTE_PG") + QStringLiteral("&schema=") + FConfig.Esquema;
}

void TnTesteJob::TearDown() {
  nDMConexao().Desconectar();
  try {
    nApagarBancoTeste(FConfig);
  } catch (const EnErro &) {
  }
}

QStringList TnTesteJob::Com(const QStringList &args) const {
  return QStringList{QStringLiteral("--banco"), FBanco} + args;
}

void TnTesteJob::Escrever(const QString &sql, const QVariantList &valores) const {
  TnConexaoBD con(FConfig, QStringLiteral("kivTesteJob"));
  con.Executar(sql, valores);
}

QStringList TnTesteJob::Ler(const QString &sql, const QVariantList &valores) const {
  TnConexaoBD con(FConfig, QStringLiteral("kivTesteJob"));
  QStringList s;
  auto r = con.Abrir(sql, valores);
  for (r->First(); !r->Eof(); r->Next()) {
    QStringList c;
    for (int i = 0; i < r->FieldCount(); ++i)
      c << (r->Fields(i)->IsNull() ? QStringLiteral("-") : r->Fields(i)->AsString());
    s << c.join(QLatin1Char('/'));
  }
  return s;
}
