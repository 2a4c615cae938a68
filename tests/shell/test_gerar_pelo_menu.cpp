// The task movement generator run from the real program's menu: the program
// binary started on the offscreen platform with the window driver of the
// tests loaded (it opens the process through its menu action, types the
// values in the form and presses the run action). The run is one
// transaction (the database refusing the last movement leaves none of the
// others written) and, however many rows it writes, the progress bars are
// painted a few times a second, not once per row; on SQLite and PostgreSQL.
#include "nConexaoBD_U.h"
#include "nFraProgresso_U.h"
#include "nTesteBanco.h"
#include "nTesteGatilho.h"
#include "nTesteJob.h"
#include "nTestePeloMenu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

// This file's names, apart from those of the other test files built with it.
namespace test_gerar_pelo_menu {

namespace {

constexpr int ESTABS = 30;
constexpr int TAREFAS = 5;
constexpr int MOVIMENTOS = ESTABS * TAREFAS * 12; // monthly, a whole year

// How the program ended and what the driver wrote: kind -> values, in order.
struct TnRoteiroVisto {
  TnSaidaPrograma Programa;
  QMap<QString, QStringList> Linhas;
  QString Um(const QString &tipo) const { return Linhas.value(tipo).value(0); }
};

class GerarTarefaMovimMenu : public TnTestePeloMenu {
protected:
  void SetUp() override {
    TnTestePeloMenu::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    TnConexaoBD con(FConfig, QStringLiteral("kivTesteMenu"));
    con.Executar(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (1, 'Padaria')"));
    for (int t = 1; t <= TAREFAS; ++t)
      con.Executar(QStringLiteral("insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, "
                                  "DESCRTAREFARESUM, PERIODOTAREFA, PERIODOTAREFAMES, PERIODOTAREFADIA, "
                                  "VCTOSABDOMFER) values (:t, 2, '1', 'T', 'T', 4, "
                                  "'1;2;3;4;5;6;7;8;9;10;11;12', :d, 0)"),
                   {t, 10 + t});
    for (int e = 1; e <= ESTABS; ++e)
      con.Executar(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) values (1, :e, 'F')"),
                   {e});
    con.Executar(QStringLiteral("insert into TAREFAESTAB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA) select "
                                "E.CODIGOEMPRESA, E.CODIGOESTAB, T.CODIGOTAREFA from ESTAB E, TAREFA T"));
  }

  // The database refuses the insert of the run's last movement.
  void FalharNaUltimaLinha() const {
    for (const QString &sql :
         nSqlGatilhoRecusa(GetParam(), QStringLiteral("TMFALHA"), QStringLiteral("insert"),
                           QStringLiteral("TAREFAMOVIM"),
                           QStringLiteral("(select count(*) from TAREFAMOVIM) = %1").arg(MOVIMENTOS - 1),
                           QStringLiteral("falha forçada")))
      Escrever(sql);
  }

  void RetirarFalha() const {
    Escrever(nSqlApagarGatilho(GetParam(), QStringLiteral("TMFALHA"), QStringLiteral("TAREFAMOVIM")));
  }

  int Movimentos() const { return Ler(QStringLiteral("select count(*) from TAREFAMOVIM")).value(0).toInt(); }

  // Starts the program on the test's database as Admin, the generator
  // opened from its menu item and run over 2025.
  TnRoteiroVisto RodarPeloMenu() const {
    const QString saida = FDir.filePath(QStringLiteral("roteiro.txt"));
    QFile::remove(saida);
    TnRoteiroVisto visto;
    visto.Programa = nRodarPrograma(
        Com({}), {{"QT_QPA_PLATFORM", "offscreen"},
                  {"KIV_USUARIO", "Admin"},
                  {"KIV_SENHA", SENHA},
                  {"XDG_CONFIG_HOME", FDir.filePath(QStringLiteral("config")).toUtf8()},
                  {"XDG_DATA_HOME", FDir.filePath(QStringLiteral("dados")).toUtf8()},
                  {"LD_PRELOAD", nPrecarregar(QStringLiteral("libnKivTesteRoteiro.so"))},
                  {"KIV_ROTEIRO_SAIDA", saida.toUtf8()},
                  {"KIV_ROTEIRO_CLASSE", "TnKivDPGerarTarefaMovim"},
                  {"KIV_ROTEIRO_PARAMS", "pPeriodo=4\npDataInicial=01/01/2025\npDataFinal=31/12/2025"}});
    QFile arquivo(saida);
    if (arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
      for (const QString &l : QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        visto.Linhas[l.section(QLatin1Char('\t'), 0, 0)] << l.section(QLatin1Char('\t'), 1);
    return visto;
  }
};

TEST_P(GerarTarefaMovimMenu, UmaTransacaoEPoucasPinturas) {
  FalharNaUltimaLinha();
  TnRoteiroVisto falha = RodarPeloMenu();
  ASSERT_EQ(falha.Programa.Codigo, 0) << falha.Programa.Erro.toStdString();
  EXPECT_FALSE(falha.Linhas.contains(QStringLiteral("erro"))) << falha.Um(QStringLiteral("erro")).toStdString();
  EXPECT_EQ(falha.Um(QStringLiteral("executou")), QStringLiteral("0"));
  const QStringList mensagens = falha.Linhas.value(QStringLiteral("mensagem"));
  ASSERT_EQ(mensagens.size(), 1) << mensagens.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(mensagens[0].contains(QStringLiteral("falha forçada"))) << mensagens[0].toStdString();
  EXPECT_EQ(Movimentos(), 0);

  RetirarFalha();
  TnRoteiroVisto ok = RodarPeloMenu();
  ASSERT_EQ(ok.Programa.Codigo, 0) << ok.Programa.Erro.toStdString();
  EXPECT_EQ(ok.Um(QStringLiteral("executou")), QStringLiteral("1"))
      << ok.Linhas.value(QStringLiteral("mensagem")).join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Movimentos(), MOVIMENTOS);
  EXPECT_TRUE(ok.Linhas.value(QStringLiteral("lista"))
                  .contains(QStringLiteral("Foi(ram) gerado(s) %1 movimento(s).").arg(MOVIMENTOS)))
      << ok.Linhas.value(QStringLiteral("lista")).join(QLatin1Char('\n')).toStdString();
  // One showing at the start and at most one per interval after, each
  // painting the two bars once (twice allowed: an expose may come with it).
  const qint64 ms = ok.Um(QStringLiteral("ms")).toLongLong();
  const int pinturas = ok.Um(QStringLiteral("pinturas")).toInt();
  EXPECT_LE(pinturas, 2 * 2 * (ms / TnFraProgresso::IntervaloMs + 2))
      << pinturas << " pintura(s) em " << ms << " ms para " << MOVIMENTOS << " movimento(s)";
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Bancos, GerarTarefaMovimMenu, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_gerar_pelo_menu
