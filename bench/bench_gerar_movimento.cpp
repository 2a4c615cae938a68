// Generation of task movements on a large office, against the time of
// inserting the same rows with one prepared statement in one transaction:
// a year of monthly movements generated as a job runs it (no form) on a
// fresh table, then on the emptied table as a job again and as the menu runs
// it (the process form shown, on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise, the values typed in its controls, the run
// action's handler); then the generation again over a table half filled (a
// run stopped halfway) whose statistics were taken then (ANALYZE).
//   bench_gerar_movimento [establishments=500] [tasks=20] [database]
// Builds a fresh SQLite file in a temporary folder, or works in the database
// given (a connection text naming an empty PostgreSQL schema); prints the
// times, each against the direct insert, and the menu's against the job's
// in the same state.
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMPowerParam_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nEsquema_U.h"
#include "nField_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmPowerParam_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "npqPowerParam_U.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int estabs = argc > 1 ? std::atoi(argv[1]) : 500;
  const int tarefas = argc > 2 ? std::atoi(argv[2]) : 20;
  QTemporaryDir dir;
  TnConfigConexao cfg;
  cfg.Tipo = SQLite;
  cfg.Arquivo = dir.filePath(QStringLiteral("bench.db"));
  if (argc > 3)
    cfg = TnConfigConexao::DeTexto(QString::fromLocal8Bit(argv[3]));
  nDMConexao().Conectar(cfg);
  nConverterBanco();
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  con.Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO) values (1, 'B')"));
  nDMConexao().DefinirUsuario(1, QStringLiteral("B"), true);
  {
    TnTransacao tr;
    con.Executar(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) values (1, 'E')"));
    TnQuery estab, tarefa, te;
    estab.SetSQL(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB) values (1, :s, 'F')"));
    tarefa.SetSQL(QStringLiteral(
        "insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, DESCRTAREFARESUM, PERIODOTAREFA, "
        "PERIODOTAREFAMES, PERIODOTAREFADIA, VCTOSABDOMFER) values (:t, 2, :c, 'T', 'T', 4, "
        "'1;2;3;4;5;6;7;8;9;10;11;12', :d, 2)"));
    te.SetSQL(QStringLiteral("insert into TAREFAESTAB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA) values (1, :s, :t)"));
    for (int t = 1; t <= tarefas; ++t) {
      tarefa.ParamByName(QStringLiteral("t")).SetAsInteger(t);
      tarefa.ParamByName(QStringLiteral("c")).SetAsString(QStringLiteral("1.%1").arg(t, 2, 10, QLatin1Char('0')));
      tarefa.ParamByName(QStringLiteral("d")).SetAsInteger(t);
      tarefa.ExecSQL();
    }
    for (int s = 1; s <= estabs; ++s) {
      estab.ParamByName(QStringLiteral("s")).SetAsInteger(s);
      estab.ExecSQL();
      for (int t = 1; t <= tarefas; ++t) {
        te.ParamByName(QStringLiteral("s")).SetAsInteger(s);
        te.ParamByName(QStringLiteral("t")).SetAsInteger(t);
        te.ExecSQL();
      }
    }
    tr.Commit();
  }

  // One generation of the year; its time in milliseconds (-1: no generator).
  auto gerar = []() -> qint64 {
    const TnPtrDM<TnDMPowerParam> p = nComoDM<TnDMPowerParam>(CriarDM(QStringLiteral("TnKivDPGerarTarefaMovim")));
    if (!p)
      return -1;
    p->Configurar(nullptr);
    p->npqPowerParam()->SetValues(QStringLiteral("pPeriodo"), QStringLiteral("4"));
    p->npqPowerParam()->SetValues(QStringLiteral("pDataInicial"), QStringLiteral("01/01/2025"));
    p->npqPowerParam()->SetValues(QStringLiteral("pDataFinal"), QStringLiteral("31/12/2025"));
    QElapsedTimer relogio;
    relogio.start();
    p->ExecutarProcesso();
    return relogio.elapsed();
  };
  const qint64 msGerar = gerar();
  if (msGerar < 0) {
    std::fprintf(stderr, "gerador não registrado\n");
    return 1;
  }
  const auto contar = [] {
    return AbrirSQL(QStringLiteral("select count(*) from TAREFAMOVIM"))->Fields(0)->AsInteger();
  };
  const int gerados = contar();
  // Each path starts on an empty table as the first did: on PostgreSQL the
  // deleted rows stay in the table and its indexes until VACUUM.
  const auto esvaziar = [&con] {
    con.Executar(QStringLiteral("delete from TAREFAMOVIM"));
    con.Executar(QStringLiteral("vacuum"));
  };

  // The same generation from the menu: the data module and its form as the
  // menu opens them; its time in milliseconds (-1: the run failed).
  auto gerarPeloMenu = []() -> qint64 {
    const TnPtrDM<> dm = CriarDM(QStringLiteral("TnKivDPGerarTarefaMovim"));
    dm->Inicializar();
    TnFrmPowerParam *form = nCriarFormProcesso(qobject_cast<TnDMPowerParam *>(dm.get()));
    form->resize(760, 540);
    form->show();
    QCoreApplication::processEvents();
    QListWidget *periodos = form->EdFindFieldControl(QStringLiteral("pPeriodo"))->CheckListBox();
    for (int i = 0; i < periodos->count(); ++i)
      if (periodos->item(i)->data(Qt::UserRole).toString() == QStringLiteral("4"))
        periodos->item(i)->setCheckState(Qt::Checked);
    form->EdFindFieldControl(QStringLiteral("pDataInicial"))->SetTextoEditor(QStringLiteral("01/01/2025"));
    form->EdFindFieldControl(QStringLiteral("pDataFinal"))->SetTextoEditor(QStringLiteral("31/12/2025"));
    QCoreApplication::processEvents();
    // What the form would show in a message box goes to standard error.
    TnRespostasRoteiro roteiro(TnRespostasRoteiro::TnSemResposta::UsarPadrao);
    roteiro.AoMensagem = [](const TnPerguntaDialogo &m) { std::fprintf(stderr, "%s\n", qUtf8Printable(m.Texto)); };
    QElapsedTimer relogio;
    relogio.start();
    const bool ok = form->Executar(); // what the run action's handler calls
    const qint64 ms = relogio.elapsed();
    delete form;
    return ok ? ms : -1;
  };
  // A run on a table that had rows is slower on PostgreSQL than the first
  // on a fresh one, whatever starts it: the menu is measured against a job
  // run in the same state.
  esvaziar();
  const qint64 msJob = gerar();
  esvaziar();
  const qint64 msMenu = gerarPeloMenu();
  if (msMenu < 0 || contar() != gerados) {
    std::fprintf(stderr, "a execução pelo menu falhou ou gerou outros movimentos\n");
    return 1;
  }
  QElapsedTimer relogio;

  // The same rows, read back, inserted again with one prepared statement.
  auto linhas = AbrirSQL(QStringLiteral("select CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, DATATAREFA, DATAMOVIM, "
                                        "CODIGOUSUARIO, ORIGEMDADO, SITUACTAREFA from TAREFAMOVIM"));
  esvaziar();
  relogio.start();
  {
    TnTransacao tr;
    TnQuery ins;
    ins.SetSQL(QStringLiteral("insert into TAREFAMOVIM (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, DATATAREFA, "
                              "OBSERVMOVIM, DATAMOVIM, CODIGOUSUARIO, ORIGEMDADO, VALORMOVIM, SITUACTAREFA, "
                              "CODIGOUSUARIORESP) values (:e, :s, :t, :d, :o, :dm, :u, :og, :v, :st, :r)"));
    ins.Prepare();
    for (linhas->First(); !linhas->Eof(); linhas->Next()) {
      ins.ParamByName(QStringLiteral("e")).SetAsInteger(linhas->Fields(0)->AsInteger());
      ins.ParamByName(QStringLiteral("s")).SetAsInteger(linhas->Fields(1)->AsInteger());
      ins.ParamByName(QStringLiteral("t")).SetAsInteger(linhas->Fields(2)->AsInteger());
      ins.ParamByName(QStringLiteral("d")).SetAsDate(linhas->Fields(3)->AsDate());
      ins.ParamByName(QStringLiteral("o")).SetAsString(QString());
      ins.ParamByName(QStringLiteral("dm")).SetAsDate(linhas->Fields(4)->AsDate());
      ins.ParamByName(QStringLiteral("u")).SetAsInteger(linhas->Fields(5)->AsInteger());
      ins.ParamByName(QStringLiteral("og")).SetAsString(linhas->Fields(6)->AsString());
      ins.ParamByName(QStringLiteral("v")).SetAsMemo(QString());
      ins.ParamByName(QStringLiteral("st")).SetAsString(linhas->Fields(7)->AsString());
      ins.ParamByName(QStringLiteral("r")).Clear(TnTipoCampo::SmallInt);
      ins.ExecSQL();
    }
    tr.Commit();
  }
  const qint64 msInserir = relogio.elapsed();

  con.Executar(QStringLiteral("delete from TAREFAMOVIM where CODIGOESTAB > :m"), QVariantList{estabs / 2});
  con.Executar(QStringLiteral("analyze"));
  const qint64 msMeia = gerar();

  std::printf("%s: estabelecimentos %d, tarefas %d, movimentos %d\n", cfg.Tipo == SQLite ? "SQLite" : "PostgreSQL",
              estabs, tarefas, linhas->RecordCount());
  std::printf("geração (job): %lld ms; inserção direta: %lld ms; razão: %.2f\n", (long long)msGerar,
              (long long)msInserir, msInserir > 0 ? double(msGerar) / double(msInserir) : 0.0);
  std::printf("geração pelo menu (formulário): %lld ms; razão: %.2f; job na mesma condição: %lld ms; "
              "menu/job: %.2f\n",
              (long long)msMenu, msInserir > 0 ? double(msMenu) / double(msInserir) : 0.0, (long long)msJob,
              msJob > 0 ? double(msMenu) / double(msJob) : 0.0);
  std::printf("geração após ANALYZE da tabela meio cheia: %lld ms\n", (long long)msMeia);
  nDMConexao().Desconectar();
  return 0;
}
