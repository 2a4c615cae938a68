// The task movement generator run as a job from the command line: the same
// movements and lines as from the menu, on SQLite and PostgreSQL; a job that
// waits too long for another run's turn.
#include "nConexaoBD_U.h"
#include "nDMPower_U.h"
#include "nTesteBanco.h"
#include "nTesteJob.h"

#include <QDate>
#include <QProcess>

// This file's names, apart from those of the other test files built with it.
namespace test_gerartarefamovim_job {

namespace {
class GerarTarefaMovimJob : public TnTesteJob {
protected:
  // Company 1, establishment 1, a monthly task (day 31 in January, February
  // and April).
  void Semear() const {
    Escrever(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (1, 'Padaria')"));
    Escrever(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) values (1, 1, 'M')"));
    Escrever(QStringLiteral("insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, "
                            "DESCRTAREFARESUM, PERIODOTAREFA, PERIODOTAREFAMES, PERIODOTAREFADIA, VCTOSABDOMFER) "
                            "values (10, 2, '1', 'T', 'T', 4, '1;2;4', 31, 0)"));
    Escrever(
        QStringLiteral("insert into TAREFAESTAB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA) values (1, 1, 10)"));
  }
};

const QStringList KGerar2025{QStringLiteral("--usuario"), QStringLiteral("Admin"), QStringLiteral("--executar"),
                             QStringLiteral("TnKivDPGerarTarefaMovim"), QStringLiteral("--param"),
                             QStringLiteral("pPeriodo=4"), QStringLiteral("--param"),
                             QStringLiteral("pDataInicial=01/01/2025"), QStringLiteral("--param"),
                             QStringLiteral("pDataFinal=31/12/2025")};
} // namespace

TEST_P(GerarTarefaMovimJob, GeraComoPeloMenu) {
  TnSenhaJob senha("senha-do-job");
  TnSaidaJob ini =
      nRodarJob(Com({QStringLiteral("--inicializar"), QStringLiteral("--usuario"), QStringLiteral("Admin")}));
  ASSERT_EQ(ini.Codigo, 0) << ini.Erro.toStdString();
  Semear();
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

// On PostgreSQL the generation's runs take turns by the class's advisory
// lock: a job whose wait for the other run's turn runs out stops with exit 1
// and the Portuguese message, having done nothing, and the other run goes
// on. The other run is the program in a process of its own, held at the
// first movement it writes by a transaction of the test; the job that stops
// runs here, with a wait of one second. (On SQLite the database's write lock
// is what a second run waits for: a job there stops with exit 3 and the busy
// message, tested with the program's jobs.)
class GerarTarefaMovimJobPostgreSQL : public GerarTarefaMovimJob {};

TEST_P(GerarTarefaMovimJobPostgreSQL, EsperaPelaVezEsgotadaParaSemFazerNada) {
  TnSenhaJob senha("senha-do-job");
  ASSERT_EQ(nRodarJob(Com({QStringLiteral("--inicializar"), QStringLiteral("--usuario"), QStringLiteral("Admin")}))
                .Codigo,
            0);
  Semear();
  TnConexaoBD segura(FConfig, QStringLiteral("kivTesteSegura"));
  segura.StartTransaction();
  segura.Executar(QStringLiteral("insert into TAREFAMOVIM (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, DATATAREFA, "
                                 "SITUACTAREFA, ORIGEMDADO) values (1, 1, 10, :d, '0', 2)"),
                  {QDate(2025, 1, 31)});
  auto outro = nIniciarPrograma(Com(KGerar2025));
  const bool comecou = nAguardarErroPrograma(*outro, QStringLiteral("Gerando Movimento de Tarefas"), 60000);
  TnSaidaJob r;
  if (comecou) {
    const int espera = TnDMPower::EsperaVez();
    TnDMPower::DefinirEsperaVez(1000);
    r = nRodarJob(Com(KGerar2025));
    TnDMPower::DefinirEsperaVez(espera);
  }
  segura.RollBack();
  const TnSaidaPrograma ro = nEsperarPrograma(*outro);
  ASSERT_TRUE(comecou) << ro.Erro.toStdString();
  EXPECT_EQ(r.Codigo, 1) << r.Erro.toStdString();
  EXPECT_EQ(r.Erro.trimmed().section(QLatin1Char('\n'), -1),
            QStringLiteral("Outra execução de Gerar Movimento de Tarefas continua em andamento depois de 1 s de "
                           "espera: nada foi feito. Tente de novo quando ela terminar."))
      << r.Erro.toStdString();
  EXPECT_TRUE(r.Saida.isEmpty()) << r.Saida.toStdString();
  EXPECT_EQ(ro.Codigo, 0) << ro.Erro.toStdString();
  EXPECT_TRUE(ro.Saida.contains(QStringLiteral("4\tFoi(ram) gerado(s) 3 movimento(s)."))) << ro.Saida.toStdString();
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from TAREFAMOVIM")), QStringList{QStringLiteral("3")});
}

INSTANTIATE_TEST_SUITE_P(Bancos, GerarTarefaMovimJobPostgreSQL, ::testing::Values(PostgreSQL), nNomeBancoTeste);

} // namespace test_gerartarefamovim_job
