// The task movement generator run as a job from the command line: the same
// movements and lines as from the menu, on SQLite and PostgreSQL.
#include "nTesteBanco.h"
#include "nTesteJob.h"

#include <QDate>

namespace {
class GerarTarefaMovimJob : public TnTesteJob {};
} // namespace

TEST_P(GerarTarefaMovimJob, GeraComoPeloMenu) {
  TnSenhaJob senha("senha-do-job");
  TnSaidaJob ini =
      nRodarJob(Com({QStringLiteral("--inicializar"), QStringLiteral("--usuario"), QStringLiteral("Admin")}));
  ASSERT_EQ(ini.Codigo, 0) << ini.Erro.toStdString();
  Escrever(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (1, 'Padaria')"));
  Escrever(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) values (1, 1, 'M')"));
  Escrever(QStringLiteral("insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, "
                          "DESCRTAREFARESUM, PERIODOTAREFA, PERIODOTAREFAMES, PERIODOTAREFADIA, VCTOSABDOMFER) "
                          "values (10, 2, '1', 'T', 'T', 4, '1;2;4', 31, 0)"));
  Escrever(QStringLiteral("insert into TAREFAESTAB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA) values (1, 1, 10)"));
  const QStringList admin = Ler(QStringLiteral("select CODIGOUSUARIO from USUARIO where NOMEUSUARIO = 'Admin'"));
  ASSERT_EQ(admin.size(), 1);

  TnSaidaJob r = nRodarJob(
      Com({QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
           QStringLiteral("TnKivDPGerarTarefaMovim"), QStringLiteral("--param"), QStringLiteral("pPeriodo=4"),
           QStringLiteral("--param"), QStringLiteral("pDataInicial=01/01/2025"), QStringLiteral("--param"),
           QStringLiteral("pDataFinal=31122025")})); // a date typed with or without slashes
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
