// Generation of task movements on a large office, against the time of
// inserting the same rows with one prepared statement in one transaction;
// then the generation again over a table half filled (a run stopped halfway)
// whose statistics were taken then (ANALYZE).
//   bench_gerar_movimento [establishments=2000] [tasks=20] [database]
// Builds a fresh SQLite file in a temporary folder, or works in the database
// given (a connection text naming an empty PostgreSQL schema); prints the
// times and the ratio.
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMPowerParam_U.h"
#include "nDataSet_U.h"
#include "nEsquema_U.h"
#include "nField_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "npqPowerParam_U.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const int estabs = argc > 1 ? std::atoi(argv[1]) : 2000;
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
    TnDM *dm = CriarDM(QStringLiteral("TnKivDPGerarTarefaMovim"));
    auto *p = qobject_cast<TnDMPowerParam *>(dm);
    if (!p)
      return -1;
    p->Configurar(nullptr);
    p->npqPowerParam()->SetValues(QStringLiteral("pPeriodo"), QStringLiteral("4"));
    p->npqPowerParam()->SetValues(QStringLiteral("pDataInicial"), QStringLiteral("01/01/2025"));
    p->npqPowerParam()->SetValues(QStringLiteral("pDataFinal"), QStringLiteral("31/12/2025"));
    QElapsedTimer relogio;
    relogio.start();
    p->ExecutarProcesso();
    const qint64 ms = relogio.elapsed();
    dm->Free();
    return ms;
  };
  const qint64 msGerar = gerar();
  if (msGerar < 0) {
    std::fprintf(stderr, "gerador não registrado\n");
    return 1;
  }
  QElapsedTimer relogio;

  // The same rows, read back, inserted again with one prepared statement.
  auto linhas = AbrirSQL(QStringLiteral("select CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, DATATAREFA, DATAMOVIM, "
                                        "CODIGOUSUARIO, ORIGEMDADO, SITUACTAREFA from TAREFAMOVIM"));
  con.Executar(QStringLiteral("delete from TAREFAMOVIM"));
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
  std::printf("geração: %lld ms; inserção direta: %lld ms; razão: %.2f\n", (long long)msGerar,
              (long long)msInserir, msInserir > 0 ? double(msGerar) / double(msInserir) : 0.0);
  std::printf("geração após ANALYZE da tabela meio cheia: %lld ms\n", (long long)msMeia);
  nDMConexao().Desconectar();
  return 0;
}
