// "Gerar Tarefas por Filial" for a large office, as a job runs it (no form):
// every analytic task of the chart related to every establishment, with
// "Utilizar usuário configurado?" "1" (a fifth of the tasks with a user in
// the chart, every establishment with a configured user), in a fresh
// database; then the same run again over the full table, which writes
// nothing. The first run is set against the same rows written by the
// SQLite library's prepared insert or by COPY (PostgreSQL), each in one
// transaction, taking turns; the bulk writer alone is shown beside them.
//   bench_gerar_relacionamentos [establishments=2000] [tasks=50] [database]
// Works in a fresh SQLite file in a temporary folder, or in the database
// given (a connection text naming an empty PostgreSQL schema). Each time is
// the best of KIV_BENCH_VEZES runs (3 unless set), each on an emptied
// table, the first run on the fresh database. Prints the times, their
// ratio, the statements of each run (and per establishment, the bulk
// writes' own statements left out) and the run's message lines.
#include "nBench_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nEsquema_U.h"
#include "nGravadorLote_U.h"
#include "nKivDPAtualizarTarefaEstab_U.h"
#include "nResultadoBD_U.h"
#include "npqPowerParam_U.h"
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <sqlite3.h>

namespace {

const QString SQL_CONFERIR = QStringLiteral("select CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, CODIGOUSUARIORESP, "
                                            "PREVISAOHORA, PERIODOTAREFADIA from TAREFAESTAB order by 1, 2, 3");

struct TnExecucao : TnExecucaoBench {
  int Gravados = 0;
};

TnExecucao gerar() {
  TnExecucao e;
  static_cast<TnExecucaoBench &>(e) = nExecutarProcessoBench(
      QStringLiteral("TnKivDPAtualizarTarefaEstab"),
      [](TnDMPowerParam &p) {
        TnpqPowerParam *params = p.npqPowerParam();
        params->SetValues(QStringLiteral("pCodigoEmpresa"), QStringLiteral("1..32767"));
        params->SetValues(QStringLiteral("pCodigoEstab1"), QStringLiteral("1..32767"));
        params->SetValues(QStringLiteral("pUsuarioPadrao"), QStringLiteral("1"));
      },
      [&e](TnDMPowerParam &p) { e.Gravados = static_cast<TnKivDPAtualizarTarefaEstab &>(p).Gravados(); });
  return e;
}

// The rows of a run: company, establishment, task and user (0: none).
struct TnLinha {
  int Empresa, Estab, Tarefa, Usuario;
};

QList<TnLinha> lerLinhas(TnConexaoBD &con) {
  QList<TnLinha> l;
  for (const TnRegistro &r : con.Consultar(SQL_CONFERIR).Linhas)
    l.append({r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].isNull() ? 0 : r[3].toInt()});
  return l;
}

// The same rows by the bulk writer alone, in one transaction; the time and
// the statements it sent.
std::pair<qint64, qint64> gravarLote(TnConexaoBD &con, const QList<TnLinha> &linhas) {
  const qint64 antes = con.ComandosExecutados();
  QElapsedTimer relogio;
  relogio.start();
  TnTransacao tr(con);
  TnGravadorLote g(con, QStringLiteral("TAREFAESTAB"),
                   {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB"), QStringLiteral("CODIGOTAREFA"),
                    QStringLiteral("CODIGOUSUARIORESP"), QStringLiteral("PREVISAOHORA"),
                    QStringLiteral("PERIODOTAREFADIA")});
  for (const TnLinha &x : linhas) {
    g.SetAsInteger(0, x.Empresa);
    g.SetAsInteger(1, x.Estab);
    g.SetAsInteger(2, x.Tarefa);
    if (x.Usuario)
      g.SetAsInteger(3, x.Usuario);
    else
      g.Clear(3);
    g.Clear(4);
    g.Clear(5);
    g.Acrescentar();
  }
  g.Gravar();
  tr.Commit();
  return {relogio.elapsed(), con.ComandosExecutados() - antes};
}

qint64 inserirSQLite(const TnConfigConexao &cfg, const QList<TnLinha> &linhas) {
  return nInserirSQLite(cfg,
                        "insert into TAREFAESTAB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, CODIGOUSUARIORESP, "
                        "PREVISAOHORA, PERIODOTAREFADIA) values (?1, ?2, ?3, ?4, null, null)",
                        int(linhas.size()), [&](sqlite3_stmt *st, int i) {
                          const TnLinha &x = linhas[i];
                          sqlite3_bind_int64(st, 1, x.Empresa);
                          sqlite3_bind_int64(st, 2, x.Estab);
                          sqlite3_bind_int64(st, 3, x.Tarefa);
                          if (x.Usuario)
                            sqlite3_bind_int64(st, 4, x.Usuario);
                          else
                            sqlite3_bind_null(st, 4);
                        });
}

qint64 copiarPostgreSQL(const TnConfigConexao &cfg, const QList<TnLinha> &linhas) {
  QByteArray dados;
  for (const TnLinha &x : linhas)
    dados += QByteArray::number(x.Empresa) + '\t' + QByteArray::number(x.Estab) + '\t' + QByteArray::number(x.Tarefa) +
             '\t' + (x.Usuario ? QByteArray::number(x.Usuario) : "\\N") + "\t\\N\t\\N\n";
  return nCopiarPostgreSQL(cfg,
                           "COPY TAREFAESTAB (CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, CODIGOUSUARIORESP, "
                           "PREVISAOHORA, PERIODOTAREFADIA) FROM STDIN",
                           dados);
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  constexpr int FILIAIS = 100; // per company
  const int estabs = std::max(FILIAIS, argc > 1 ? std::atoi(argv[1]) : 2000) / FILIAIS * FILIAIS;
  const int tarefas = std::max(1, argc > 2 ? std::atoi(argv[2]) : 50);
  QTemporaryDir dir;
  const TnConfigConexao cfg = nBancoBench(argc > 3 ? argv[3] : nullptr, dir);
  const bool sqlite = cfg.Tipo == SQLite;
  nDMConexao().Conectar(cfg);
  nConverterBanco();
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  nMontarEscritorio(con, estabs / FILIAIS, FILIAIS, 0);
  {
    TnTransacao tr(con);
    // A title, then the analytic tasks; every fifth with a user of its own.
    const QString tarefa = QStringLiteral(
        "insert into TAREFA (CODIGOTAREFA, TIPOTAREFA, CLASSIFTAREFA, DESCRTAREFA, DESCRTAREFARESUM, PERIODOTAREFA, "
        "PERIODOTAREFADIA, VCTOSABDOMFER, CODIGOUSUARIORESP) values (:t, :tipo, :c, 'T', 'T', 4, 10, 0, :u)");
    con.Executar(tarefa, QVariantList{1000, 1, QStringLiteral("1"), QVariant(QMetaType(QMetaType::Int))});
    for (int t = 1; t <= tarefas; ++t)
      con.Executar(tarefa, QVariantList{t, 2, QStringLiteral("1.%1").arg(t, 3, 10, QLatin1Char('0')),
                                        t % 5 == 0 ? QVariant(1) : QVariant(QMetaType(QMetaType::Int))});
    TnGravadorLote cfgEstab(
        con, QStringLiteral("CFGESTABKIV"),
        {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB"), QStringLiteral("CODIGOUSUARIO")});
    for (int e = 1; e <= estabs / FILIAIS; ++e)
      for (int s = 1; s <= FILIAIS; ++s) {
        cfgEstab.SetAsInteger(0, e);
        cfgEstab.SetAsInteger(1, s);
        cfgEstab.SetAsInteger(2, 1);
        cfgEstab.Acrescentar();
      }
    cfgEstab.Gravar();
    tr.Commit();
  }
  con.Executar(QStringLiteral("analyze"));

  const auto esvaziar = [&] {
    con.Executar(sqlite ? QStringLiteral("delete from TAREFAESTAB") : QStringLiteral("truncate table TAREFAESTAB"));
  };
  const int vezes = nVezesBench();
  const qint64 pares = qint64(estabs) * tarefas;
  TnExecucao primeira = gerar();
  if (primeira.Gravados != pares)
    nFalharBench(
        QStringLiteral("a primeira execução gravou %1 relacionamentos de %2").arg(primeira.Gravados).arg(pares));
  const QString soma = nSomaConferencia(con, SQL_CONFERIR);
  const QList<TnLinha> linhas = lerLinhas(con);
  qint64 msLote = -1;
  qint64 comandosLote = 0;
  qint64 msCopy = -1;
  for (int v = 0; v < vezes; ++v) {
    if (v > 0) {
      esvaziar();
      const TnExecucao e = gerar();
      if (nSomaConferencia(con, SQL_CONFERIR) != soma)
        nFalharBench(QStringLiteral("duas execuções deram resultados diferentes"));
      if (e.Ms < primeira.Ms)
        primeira = e;
    }
    esvaziar();
    const auto [ms, comandos] = gravarLote(con, linhas);
    if (nSomaConferencia(con, SQL_CONFERIR) != soma)
      nFalharBench(QStringLiteral("o gravador em lote não gravou as mesmas linhas"));
    if (msLote < 0 || ms < msLote)
      msLote = ms;
    comandosLote = comandos;
    esvaziar();
    const qint64 ref = sqlite ? inserirSQLite(cfg, linhas) : copiarPostgreSQL(cfg, linhas);
    if (nSomaConferencia(con, SQL_CONFERIR) != soma)
      nFalharBench(QStringLiteral("a referência não gravou as mesmas linhas"));
    if (msCopy < 0 || ref < msCopy)
      msCopy = ref;
  }
  // The table full, as the last reference left it: the same run again.
  con.Executar(QStringLiteral("analyze"));
  const TnExecucao segunda = gerar();
  if (segunda.Gravados != 0 || nSomaConferencia(con, SQL_CONFERIR) != soma)
    nFalharBench(QStringLiteral("a segunda execução mudou as linhas"));

  const qint64 referencia = msCopy;
  std::printf("%s: %d filiais x %d tarefas analíticas = %lld relacionamentos, \"Utilizar usuário configurado?\" "
              "\"1\"; melhor de %d vezes\n",
              sqlite ? "SQLite" : "PostgreSQL", estabs, tarefas, (long long)pares, vezes);
  std::printf("  primeira execução: %lld ms; %s %lld ms; razão %.2f\n", (long long)primeira.Ms,
              sqlite ? "inserção preparada da API C numa transação" : "COPY numa transação", (long long)referencia,
              referencia > 0 ? double(primeira.Ms) / double(referencia) : 0.0);
  std::printf("  gravador em lote sozinho: %lld ms\n", (long long)msLote);
  std::printf("  comandos: %lld; os do gravador sozinho %lld; além deles %lld (%.4f por filial, meta 5); %s\n",
              (long long)primeira.Comandos, (long long)comandosLote, (long long)(primeira.Comandos - comandosLote),
              double(primeira.Comandos - comandosLote) / estabs,
              qUtf8Printable(primeira.Linhas.join(QStringLiteral(" | "))));
  std::printf("  segunda execução: %lld ms; comandos %lld; %s\n", (long long)segunda.Ms, (long long)segunda.Comandos,
              qUtf8Printable(segunda.Linhas.join(QStringLiteral(" | "))));
  nResultadoBench("Geração de tarefas por filial", cfg, pares, double(primeira.Ms), double(referencia),
                  nReferenciaInsercaoBench(cfg));
  nDMConexao().Desconectar();
  return 0;
}
