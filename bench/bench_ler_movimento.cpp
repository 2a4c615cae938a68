// The read path of the task movements register over a large table: opening
// the register (TnKivDMTarefaMovim) with a one-month selection, against
// reading the same rows with the database's own client (every value
// copied); then the register's provider applying edited rows against
// the same updates through the database's own client (one prepared
// statement in one transaction), at 10,000 and 40,000 rows (N and 4N; the
// month holds 400 per company).
//   bench_ler_movimento [companies=100] [database]
// The table holds companies x 20 establishments x 20 tasks x 25 months of
// movements (1,000,000 for 100 companies, 40,000 a month). Works in a fresh
// SQLite file in a temporary folder, or in the database given (a connection
// text naming an empty PostgreSQL schema). Each time of the edits is the
// best of KIV_BENCH_VEZES runs (5 unless set), each of the month's opening
// the best of four times as many; the reference reads on a fresh
// connection after one read untimed.
#include "nBench_U.h"
#include "nClientDataSet_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nEsquema_U.h"
#include "nField_U.h"
#include "nGravadorLote_U.h"
#include "nKivDMTarefaMovim_U.h"
#include "nModulo_U.h"
#include "nRegistro_U.h"
#include "nCriarDM_U.h"
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

constexpr int FILIAIS = 20;
constexpr int TAREFAS = 20;
constexpr int MESES = 25;
constexpr int EDITADAS = 10000;
const QDate MES(2025, 1, 1); // the month read: the 13th of the 25

// Movements of every task of every establishment on day t of each month from
// January 2024.
void montarMovimentos(TnConexaoBD &con, int empresas) {
  TnTransacao tr(con);
  TnGravadorLote g(con, QStringLiteral("TAREFAMOVIM"),
                   {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB"), QStringLiteral("CODIGOTAREFA"),
                    QStringLiteral("DATATAREFA"), QStringLiteral("SITUACTAREFA"), QStringLiteral("VALORMOVIM"),
                    QStringLiteral("OBSERVMOVIM"), QStringLiteral("CODIGOUSUARIORESP"), QStringLiteral("DATAMOVIM"),
                    QStringLiteral("CODIGOUSUARIO"), QStringLiteral("ORIGEMDADO")});
  for (int m = 0; m < MESES; ++m) {
    const QDate inicio = QDate(2024, 1, 1).addMonths(m);
    for (int e = 1; e <= empresas; ++e)
      for (int s = 1; s <= FILIAIS; ++s)
        for (int t = 1; t <= TAREFAS; ++t) {
          g.SetAsInteger(0, e);
          g.SetAsInteger(1, s);
          g.SetAsInteger(2, t);
          g.SetAsDate(3, inicio.addDays(t - 1));
          g.SetAsString(4, t % 3 ? QStringLiteral("0") : QStringLiteral("1"));
          g.SetAsString(5, t % 4 ? QString() : QStringLiteral("12|abc|"));
          g.SetAsString(6, QString(""));
          g.SetAsInteger(7, 1);
          g.SetAsDate(8, inicio);
          g.SetAsInteger(9, 1);
          g.SetAsInteger(10, 1);
          g.Acrescentar();
        }
  }
  g.Gravar();
  tr.Commit();
  con.Executar(QStringLiteral("analyze"));
}

// The register's SELECT with its selection, as the register runs it.
const char *SQL_MES =
    "Select t_t.CODIGOEMPRESA,t_t.CODIGOESTAB,t_t.CODIGOTAREFA,t_t.DATATAREFA,t_t.SITUACTAREFA,t_t.VALORMOVIM,"
    "t_t.OBSERVMOVIM,t_t.CODIGOUSUARIORESP,t_t.DATAMOVIM,t_t.CODIGOUSUARIO,t_t.ORIGEMDADO from TAREFAMOVIM t_t "
    "where t_t.DATATAREFA >= %1 AND t_t.DATATAREFA <= %2 ORDER BY t_t.CODIGOEMPRESA,t_t. CODIGOESTAB,t_t. "
    "CODIGOTAREFA,t_t. DATATAREFA";

const QByteArray INICIO = MES.toString(Qt::ISODate).toLatin1();
const QByteArray FIM = QDate(MES.year(), MES.month(), MES.daysInMonth()).toString(Qt::ISODate).toLatin1();

// The rows as the client gives them, every value copied.
struct TnLido {
  std::vector<std::string> Valores;
  int Linhas = 0;
};

double lerSQLite(sqlite3 *db, TnLido &lido) {
  const QByteArray sql = QString::fromLatin1(SQL_MES).arg(QStringLiteral("?1"), QStringLiteral("?2")).toUtf8();
  QElapsedTimer relogio;
  relogio.start();
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
    nFalharBench(QString::fromUtf8(sqlite3_errmsg(db)));
  sqlite3_bind_text(st, 1, INICIO.constData(), int(INICIO.size()), SQLITE_STATIC);
  sqlite3_bind_text(st, 2, FIM.constData(), int(FIM.size()), SQLITE_STATIC);
  lido = TnLido();
  while (sqlite3_step(st) == SQLITE_ROW) {
    for (int c = 0; c < 11; ++c) {
      const unsigned char *t = sqlite3_column_text(st, c);
      lido.Valores.emplace_back(t ? reinterpret_cast<const char *>(t) : "", size_t(sqlite3_column_bytes(st, c)));
    }
    ++lido.Linhas;
  }
  sqlite3_finalize(st);
  return relogio.nsecsElapsed() / 1e6;
}

double lerPostgreSQL(PGconn *pg, TnLido &lido) {
  const QByteArray sql = QString::fromLatin1(SQL_MES).arg(QStringLiteral("$1::date"), QStringLiteral("$2::date")).toUtf8();
  const char *valores[] = {INICIO.constData(), FIM.constData()};
  QElapsedTimer relogio;
  relogio.start();
  PGresult *r = PQexecParams(pg, sql.constData(), 2, nullptr, valores, nullptr, nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK)
    nFalharBench(QString::fromUtf8(PQerrorMessage(pg)));
  lido = TnLido();
  lido.Linhas = PQntuples(r);
  lido.Valores.reserve(size_t(lido.Linhas) * 11);
  for (int i = 0; i < lido.Linhas; ++i)
    for (int c = 0; c < 11; ++c)
      lido.Valores.emplace_back(PQgetvalue(r, i, c), size_t(PQgetlength(r, i, c)));
  PQclear(r);
  return relogio.nsecsElapsed() / 1e6;
}

// The reference read on a connection of its own, after one read untimed:
// the server's caches of the table warm, as the program's long-lived
// connection has them.
double lerCru(const TnConfigConexao &cfg, TnLido &lido) {
  if (cfg.Tipo == SQLite) {
    sqlite3 *db = nAbrirSQLite(cfg);
    lerSQLite(db, lido);
    const double ms = lerSQLite(db, lido);
    sqlite3_close(db);
    return ms;
  }
  PGconn *pg = nAbrirPostgreSQL(cfg);
  lerPostgreSQL(pg, lido);
  const double ms = lerPostgreSQL(pg, lido);
  PQfinish(pg);
  return ms;
}

// The register on the month; its time in milliseconds, from creating it to
// its rows loaded.
TnPtrDM<TnDMClientDataSet> abrirRegistro(double &ms) {
  nDMConexao().DefinirSelecao(QStringLiteral("DataTarefa_MAIORIGUAL"), MES);
  nDMConexao().DefinirSelecao(QStringLiteral("DataTarefa_MENORIGUAL"), QDate(MES.year(), MES.month(), MES.daysInMonth()));
  QElapsedTimer relogio;
  relogio.start();
  TnPtrDM<TnDMClientDataSet> dm = nComoDM<TnDMClientDataSet>(CriarDM(QStringLiteral("TnKivDMTarefaMovim")));
  if (!dm)
    nFalharBench(QStringLiteral("cadastro de movimentos não registrado"));
  const qint64 criado = relogio.nsecsElapsed();
  dm->nClientDataSet()->Open();
  ms = relogio.nsecsElapsed() / 1e6;
  if (qEnvironmentVariableIsSet("KIV_BENCH_DETALHE"))
    std::fprintf(stderr, "  criação %.1f ms, abertura %.1f ms\n", criado / 1e6, ms);
  return dm;
}

// The updates the register's save of the edited rows makes, through the
// database's own client: one prepared statement, in one transaction.
struct TnEdicao {
  qint64 Empresa, Estab, Tarefa;
  QByteArray Data, Observacao, DataMovim;
};
const char *SQL_EDICAO = "update TAREFAMOVIM set OBSERVMOVIM = %1, DATAMOVIM = %2, CODIGOUSUARIO = 1, ORIGEMDADO = 2 "
                         "where CODIGOEMPRESA = %3 and CODIGOESTAB = %4 and CODIGOTAREFA = %5 and DATATAREFA = %6";

double editarSQLite(const TnConfigConexao &cfg, const QList<TnEdicao> &edicoes) {
  sqlite3 *db = nAbrirSQLite(cfg);
  const QByteArray sql = QString::fromLatin1(SQL_EDICAO)
                             .arg(QStringLiteral("?1"), QStringLiteral("?2"), QStringLiteral("?3"),
                                  QStringLiteral("?4"), QStringLiteral("?5"), QStringLiteral("?6"))
                             .toUtf8();
  QElapsedTimer relogio;
  relogio.start();
  nExecutarSQLite(db, "BEGIN");
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
    nFalharBench(QString::fromUtf8(sqlite3_errmsg(db)));
  for (const TnEdicao &e : edicoes) {
    sqlite3_bind_text(st, 1, e.Observacao.constData(), int(e.Observacao.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 2, e.DataMovim.constData(), int(e.DataMovim.size()), SQLITE_STATIC);
    sqlite3_bind_int64(st, 3, e.Empresa);
    sqlite3_bind_int64(st, 4, e.Estab);
    sqlite3_bind_int64(st, 5, e.Tarefa);
    sqlite3_bind_text(st, 6, e.Data.constData(), int(e.Data.size()), SQLITE_STATIC);
    if (sqlite3_step(st) != SQLITE_DONE || sqlite3_changes(db) != 1)
      nFalharBench(QStringLiteral("atualização direta falhou: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  nExecutarSQLite(db, "COMMIT");
  const double ms = relogio.nsecsElapsed() / 1e6;
  sqlite3_close(db);
  return ms;
}

double editarPostgreSQL(const TnConfigConexao &cfg, const QList<TnEdicao> &edicoes) {
  PGconn *pg = nAbrirPostgreSQL(cfg);
  const QByteArray sql = QString::fromLatin1(SQL_EDICAO)
                             .arg(QStringLiteral("$1"), QStringLiteral("$2::date"), QStringLiteral("$3::smallint"),
                                  QStringLiteral("$4::smallint"), QStringLiteral("$5::integer"), QStringLiteral("$6::date"))
                             .toUtf8();
  QElapsedTimer relogio;
  relogio.start();
  nExecutarPg(pg, "BEGIN");
  PGresult *r = PQprepare(pg, "edicao", sql.constData(), 6, nullptr);
  if (PQresultStatus(r) != PGRES_COMMAND_OK)
    nFalharBench(QString::fromUtf8(PQerrorMessage(pg)));
  PQclear(r);
  for (const TnEdicao &e : edicoes) {
    const QByteArray empresa = QByteArray::number(e.Empresa), estab = QByteArray::number(e.Estab),
                     tarefa = QByteArray::number(e.Tarefa);
    const char *valores[] = {e.Observacao.constData(), e.DataMovim.constData(), empresa.constData(),
                             estab.constData(), tarefa.constData(), e.Data.constData()};
    r = PQexecPrepared(pg, "edicao", 6, valores, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_COMMAND_OK || QByteArray(PQcmdTuples(r)) != "1")
      nFalharBench(QStringLiteral("atualização direta falhou: %1").arg(QString::fromUtf8(PQerrorMessage(pg))));
    PQclear(r);
  }
  nExecutarPg(pg, "COMMIT");
  const double ms = relogio.nsecsElapsed() / 1e6;
  PQfinish(pg);
  return ms;
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const int empresas = argc > 1 ? std::atoi(argv[1]) : 100;
  QTemporaryDir dir;
  const TnConfigConexao cfg = nBancoBench(argc > 2 ? argv[2] : nullptr, dir);
  const bool sqlite = cfg.Tipo == SQLite;
  nDMConexao().Conectar(cfg);
  nConverterBanco();
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  nMontarEscritorio(con, empresas, FILIAIS, TAREFAS);
  montarMovimentos(con, empresas);
  DefinirModuloAtual(npmnKiv);
  const int vezes = qEnvironmentVariableIsSet("KIV_BENCH_VEZES") ? qMax(1, qEnvironmentVariableIntValue("KIV_BENCH_VEZES")) : 5;

  // Opening the register and the raw read take turns, four times as many
  // runs as the edits: a read of a few milliseconds is easily stretched by
  // the machine's other work, and the best of few runs would not show it.
  double msRegistro = -1, msLeitura = -1;
  int linhasRegistro = 0;
  TnLido lido;
  for (int v = 0; v < 4 * vezes; ++v) {
    double ms = 0;
    linhasRegistro = abrirRegistro(ms)->nClientDataSet()->RecordCount();
    if (msRegistro < 0 || ms < msRegistro)
      msRegistro = ms;
    ms = lerCru(cfg, lido);
    if (msLeitura < 0 || ms < msLeitura)
      msLeitura = ms;
  }
  if (lido.Linhas != linhasRegistro)
    nFalharBench(QStringLiteral("o cadastro leu %1 linhas e a leitura direta %2").arg(linhasRegistro).arg(lido.Linhas));
  nResultadoBench("Abertura do cadastro de movimentos num mês", cfg, qint64(empresas) * FILIAIS * TAREFAS * MESES,
                  msRegistro, msLeitura, sqlite ? "sqlite3 read" : "libpq read");

  // Editing: the register's provider saves N (10,000) and 4N edited rows at
  // once; then the same updates (with a new remark) through the database's
  // client, taking turns.
  struct TnEdicaoMedida {
    int Linhas = 0;
    qint64 Provedor = -1;
    double Direto = -1;
  };
  QList<TnEdicaoMedida> medidas;
  for (const int editadas : {EDITADAS, 4 * EDITADAS}) {
    TnEdicaoMedida m;
    for (int v = 0; v < vezes; ++v) {
      double aberto = 0;
      const TnPtrDM<TnDMClientDataSet> dm = abrirRegistro(aberto);
      TnClientDataSet *ds = dm->nClientDataSet();
      ds->SetAplicarAoGravar(false);
      QList<TnEdicao> edicoes;
      ds->First();
      for (int i = 0; i < editadas && !ds->Eof(); ++i, ds->Next()) {
        ds->Edit();
        ds->FieldByName(QStringLiteral("OBSERVMOVIM"))->SetAsString(QStringLiteral("editado %1.%2").arg(v).arg(i));
        ds->Post();
        edicoes.append({ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger(),
                        ds->FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger(),
                        ds->FieldByName(QStringLiteral("CODIGOTAREFA"))->AsInteger(),
                        ds->FieldByName(QStringLiteral("DATATAREFA"))->AsDate().toString(Qt::ISODate).toLatin1(),
                        QStringLiteral("direto %1.%2").arg(v).arg(i).toUtf8(),
                        ds->FieldByName(QStringLiteral("DATAMOVIM"))->AsDate().toString(Qt::ISODate).toLatin1()});
      }
      m.Linhas = int(edicoes.size());
      QElapsedTimer relogio;
      relogio.start();
      const int erros = ds->ApplyUpdates(0);
      const qint64 ms = relogio.elapsed();
      if (erros != 0 || ds->ChangeCount() != 0)
        nFalharBench(QStringLiteral("o provedor não gravou as alterações"));
      if (m.Provedor < 0 || ms < m.Provedor)
        m.Provedor = ms;
      const double direto = sqlite ? editarSQLite(cfg, edicoes) : editarPostgreSQL(cfg, edicoes);
      if (m.Direto < 0 || direto < m.Direto)
        m.Direto = direto;
    }
    medidas.append(m);
  }

  std::printf("%s: abertura do cadastro no mês %.1f ms; leitura direta %.1f ms; razão %.2f; %d de %d movimentos\n",
              sqlite ? "SQLite" : "PostgreSQL", msRegistro, msLeitura,
              msLeitura > 0 ? msRegistro / msLeitura : 0.0, linhasRegistro,
              empresas * FILIAIS * TAREFAS * MESES);
  for (const TnEdicaoMedida &m : std::as_const(medidas)) {
    std::printf("  provedor gravando %d linhas editadas %lld ms; as mesmas atualizações diretas %.1f ms; razão %.2f; "
                "melhor de %d vezes\n",
                m.Linhas, (long long)m.Provedor, m.Direto, m.Direto > 0 ? double(m.Provedor) / m.Direto : 0.0, vezes);
    std::printf("RESULTADO|Gravação de linhas editadas|%s|%d|%.1f|%.1f|%s\n", sqlite ? "SQLite" : "PostgreSQL",
                m.Linhas, double(m.Provedor), m.Direto,
                sqlite ? "sqlite3 prepared update" : "PostgreSQL prepared update");
  }
  nDMConexao().Desconectar();
  return 0;
}
