// The task movement generator run as a job from the command line: the same
// movements and lines as from the menu, on SQLite and PostgreSQL.
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nJobRunner_U.h"
#include "nTesteBanco.h"
#include "nUsuario_U.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

class TnSenhaGerarJob {
public:
  explicit TnSenhaGerarJob(const QByteArray &senha)
      : FTinha(qEnvironmentVariableIsSet("KIV_SENHA")), FAnterior(qgetenv("KIV_SENHA")) {
    qputenv("KIV_SENHA", senha);
  }
  ~TnSenhaGerarJob() {
    if (FTinha)
      qputenv("KIV_SENHA", FAnterior);
    else
      qunsetenv("KIV_SENHA");
  }

private:
  bool FTinha;
  QByteArray FAnterior;
};

struct TnSaidaGerarJob {
  int Codigo = -1;
  QString Saida, Erro;
};

TnSaidaGerarJob RodarGerarJob(const QStringList &args) {
  TnSaidaGerarJob r;
  QTextStream saida(&r.Saida);
  QTextStream erro(&r.Erro);
  bool tratado = false;
  r.Codigo = nExecutarLinhaComando(args, tratado, saida, erro);
  saida.flush();
  erro.flush();
  return r;
}

class GerarTarefaMovimJob : public ::testing::TestWithParam<TTipoCon> {
protected:
  void SetUp() override {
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
  void TearDown() override {
    nDMConexao().Desconectar();
    try {
      nApagarBancoTeste(FConfig);
    } catch (const EnErro &) {
    }
  }
  QStringList Com(const QStringList &args) const { return QStringList{QStringLiteral("--banco"), FBanco} + args; }
  void Escrever(const QString &sql, const QVariantList &valores = {}) const {
    TnConexaoBD con(FConfig, QStringLiteral("kivTesteGerarJob"));
    con.Executar(sql, valores);
  }
  QStringList Ler(const QString &sql, const QVariantList &valores = {}) const {
    TnConexaoBD con(FConfig, QStringLiteral("kivTesteGerarJob"));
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

  QTemporaryDir FDir;
  TnConfigConexao FConfig;
  QString FBanco;
};

} // namespace

TEST_P(GerarTarefaMovimJob, GeraComoPeloMenu) {
  TnSenhaGerarJob senha("senha-do-job");
  TnSaidaGerarJob ini =
      RodarGerarJob(Com({QStringLiteral("--inicializar"), QStringLiteral("--usuario"), QStringLiteral("Admin")}));
  ASSERT_EQ(ini.Codigo, 0) << ini.Erro.toStdString();
  Escrever(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (1, 'Padaria')"));
  Escrever(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) values (1, 1, 'M')"));
  Escrever(QStringLiteral("insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, "
                          "DESCRTAREFARESUM, PERIODOTAREFA, PERIODOTAREFAMES, PERIODOTAREFADIA, VCTOSABDOMFER) "
                          "values (10, 2, '1', 'T', 'T', 4, '1;2;4', 31, 0)"));
  Escrever(QStringLiteral("insert into TAREFAESTAB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA) values (1, 1, 10)"));
  const QStringList admin = Ler(QStringLiteral("select CODIGOUSUARIO from USUARIO where NOMEUSUARIO = 'Admin'"));
  ASSERT_EQ(admin.size(), 1);

  TnSaidaGerarJob r = RodarGerarJob(
      Com({QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
           QStringLiteral("TnKivDPGerarTarefaMovim"), QStringLiteral("--param"), QStringLiteral("pPeriodo=4"),
           QStringLiteral("--param"), QStringLiteral("pDataInicial=01/01/2025"), QStringLiteral("--param"),
           QStringLiteral("pDataFinal=31/12/2025")}));
  ASSERT_EQ(r.Codigo, 0) << r.Erro.toStdString();
  const QStringList linhas = r.Saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  EXPECT_TRUE(linhas.contains(QStringLiteral("4\tFoi(ram) gerado(s) 3 movimento(s)."))) << r.Saida.toStdString();
  EXPECT_TRUE(linhas.contains(QStringLiteral("4\tFoi(ram) atualizado(s) 0 movimento(s)."))) << r.Saida.toStdString();
  const QString sql = QStringLiteral("select CODIGOUSUARIO, ORIGEMDADO, SITUACTAREFA from TAREFAMOVIM "
                                     "order by DATATAREFA");
  EXPECT_EQ(Ler(sql), QStringList(3, admin[0] + QStringLiteral("/1/0")));
  // 31 January, the last day of February and 30 April.
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from TAREFAMOVIM where DATATAREFA in (:a, :b, :c)"),
                {QDate(2025, 1, 31), QDate(2025, 2, 28), QDate(2025, 4, 30)}),
            QStringList{QStringLiteral("3")});
}

INSTANTIATE_TEST_SUITE_P(Bancos, GerarTarefaMovimJob, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);
