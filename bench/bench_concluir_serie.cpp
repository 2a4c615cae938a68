// "Série até essa Ocorrência" in the agenda form (offscreen): the occurrences
// of a daily series from its first up to the chosen one concluded, each a
// new exception row written at once by the register through the bulk
// writer; set against the database's own insert of the same rows (SQLite:
// one prepared statement stepped per row; PostgreSQL: COPY), each in one
// transaction. The program's time is the register's writing of the rows'
// values as the form takes them from the storage (limits: 1.3 times the
// SQLite insert, 1.5 times COPY); the whole action (the rows read again and
// the view rebuilt too) is shown beside it.
//   bench_concluir_serie [occurrences=365] [database]
// Measures N and 4N occurrences. Works in a fresh SQLite file in a temporary
// folder, or in the database given (a connection text naming an empty
// PostgreSQL schema). Each time is the best of KIV_BENCH_VEZES runs (7
// unless set), the program's and the reference's runs taken in turn, each on
// the series without exceptions; KIV_BENCH_DETALHE=1 shows every run. Prints
// one RESULTADO line per size (whether the limits hold is for the reader of
// those lines); exits 1 only when it could not measure.
#include "nBench_U.h"
#include "nClock_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nEsquema_U.h"
#include "nKivDMAgendaUsuario_U.h"
#include "nKivFMAgendaUsuario_U.h"
#include "nModulo_U.h"
#include "nRegistro_U.h"
#include "nResultadoBD_U.h"
#include "nScheduler_U.h"
#include "nSchedulerDBStorage_U.h"
#include "nSchedulerViewModel_U.h"
#include "nVinculoFormDM_U.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

const QStringList COLUNAS = {
    QStringLiteral("CODIGOUSUARIOORIG"), QStringLiteral("SEQAGENDA"),        QStringLiteral("CODIGOUSUARIODEST"),
    QStringLiteral("SEQAGENDAPAI"),      QStringLiteral("TIPOTAREFA"),       QStringLiteral("DATAHORAINICIO"),
    QStringLiteral("DATAHORAFIM"),       QStringLiteral("OPCAOTAREFA"),      QStringLiteral("TITULOTAREFA"),
    QStringLiteral("INDICERECORRENCIATAREFA"), QStringLiteral("INFORECORRENCIATAREFA"), QStringLiteral("IDRECURSO"),
    QStringLiteral("LOCALIZACAOTAREFA"), QStringLiteral("MENSAGEMTAREFA"),   QStringLiteral("RELEMBRAR"),
    QStringLiteral("ESTADOTAREFA"),      QStringLiteral("LABELCOR"),         QStringLiteral("CONCLUIDA"),
    QStringLiteral("CODIGOCONTATO"),     QStringLiteral("MULTIPLA")};

double ms(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

// A value as the database's text: timestamps "yyyy-MM-dd HH:mm:ss"; Null
// as a null QByteArray.
QByteArray texto(const QVariant &v) {
  if (!v.isValid() || v.isNull())
    return {};
  if (v.metaType().id() == QMetaType::QDateTime)
    return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
  return v.toString().toUtf8();
}

// The exception rows of the series, as text by column.
QList<QList<QByteArray>> lerExcecoes(TnConexaoBD &con) {
  QList<QList<QByteArray>> linhas;
  const TnResultadoBD r = con.Consultar(QStringLiteral("select %1 from AGENDAUSUARIO where SEQAGENDAPAI = 1 order by "
                                                       "SEQAGENDA")
                                            .arg(COLUNAS.join(QStringLiteral(", "))));
  for (const TnRegistro &l : r.Linhas) {
    QList<QByteArray> valores;
    for (const QVariant &v : l)
      valores << texto(v);
    linhas << valores;
  }
  return linhas;
}

// The same rows by the database's own client, on its connection kept open
// between runs as the program's is (a fresh server process would first load
// the table's definitions and plan its key checks, work the program's
// connection did once), timed from the first statement to the commit.
double referencia(sqlite3 *db, pg_conn *pg, const QList<QList<QByteArray>> &linhas) {
  const QByteArray colunas = COLUNAS.join(QStringLiteral(", ")).toUtf8();
  if (db) {
    const QByteArray sql =
        "insert into AGENDAUSUARIO (" + colunas + ") values (" + QByteArray("?, ").repeated(COLUNAS.size() - 1) + "?)";
    QElapsedTimer t;
    t.start();
    nExecutarSQLite(db, "BEGIN");
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
      nFalharBench(QString::fromUtf8(sqlite3_errmsg(db)));
    for (const QList<QByteArray> &l : linhas) {
      for (int c = 0; c < l.size(); ++c)
        if (l[c].isNull())
          sqlite3_bind_null(st, c + 1);
        else
          sqlite3_bind_text(st, c + 1, l[c].constData(), int(l[c].size()), SQLITE_STATIC);
      if (sqlite3_step(st) != SQLITE_DONE)
        nFalharBench(QString::fromUtf8(sqlite3_errmsg(db)));
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    nExecutarSQLite(db, "COMMIT");
    return ms(t);
  }
  QByteArray dados;
  for (const QList<QByteArray> &l : linhas) {
    for (int c = 0; c < l.size(); ++c) {
      if (c)
        dados += '\t';
      dados += l[c].isNull() ? QByteArray("\\N") : l[c];
    }
    dados += '\n';
  }
  QElapsedTimer t;
  t.start();
  nExecutarPg(pg, "BEGIN");
  PGresult *r = PQexec(pg, ("COPY AGENDAUSUARIO (" + colunas + ") FROM STDIN").constData());
  if (PQresultStatus(r) != PGRES_COPY_IN)
    nFalharBench(QString::fromUtf8(PQerrorMessage(pg)));
  PQclear(r);
  if (PQputCopyData(pg, dados.constData(), int(dados.size())) != 1 || PQputCopyEnd(pg, nullptr) != 1)
    nFalharBench(QString::fromUtf8(PQerrorMessage(pg)));
  while ((r = PQgetResult(pg))) {
    if (PQresultStatus(r) != PGRES_COMMAND_OK)
      nFalharBench(QString::fromUtf8(PQerrorMessage(pg)));
    PQclear(r);
  }
  nExecutarPg(pg, "COMMIT");
  return ms(t);
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int n = std::max(2, argc > 1 ? std::atoi(argv[1]) : 365);
  QTemporaryDir dir;
  const TnConfigConexao cfg = nBancoBench(argc > 2 ? argv[2] : nullptr, dir);
  const bool sqlite = cfg.Tipo == SQLite;
  const QString banco = sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
  nDMConexao().Conectar(cfg);
  nConverterBanco();
  DefinirModuloAtual(npmnKiv);
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  con.Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, NOMEUSUARIOCOMPL) values (1, 'B', 'B')"));
  nDMConexao().DefinirUsuario(1, QStringLiteral("B"), true);
  // User 1's daily series without end, from 4N days ago at 09:00.
  const QDate primeiro = Date().addDays(-4 * n);
  con.Executar(QStringLiteral("insert into AGENDAUSUARIO (CODIGOUSUARIOORIG, SEQAGENDA, CODIGOUSUARIODEST, TIPOTAREFA, "
                              "DATAHORAINICIO, DATAHORAFIM, OPCAOTAREFA, TITULOTAREFA, INDICERECORRENCIATAREFA, "
                              "INFORECORRENCIATAREFA, ESTADOTAREFA, LABELCOR, CONCLUIDA) values (1, 1, 1, 1, :i, :f, 0, "
                              "'Conferência diária', -1, 'R1|D|1|0000000|0|0|0|N', 2, 536870912, '0')"),
               QVariantList{QDateTime(primeiro, QTime(9, 0)), QDateTime(primeiro, QTime(10, 0))});

  QWidget *w = nAbrirClasse()(QStringLiteral("TnKivDMAgendaUsuario"), nullptr);
  auto *form = qobject_cast<TnKivFMAgendaUsuario *>(w);
  if (!form)
    nFalharBench(QStringLiteral("A agenda não abriu."));
  TnSchedulerDBStorage &storage = *form->cxSchedulerDBStorage();

  const int vezes =
      qEnvironmentVariableIsSet("KIV_BENCH_VEZES") ? qMax(1, qEnvironmentVariableIntValue("KIV_BENCH_VEZES")) : 7;
  const bool detalhe = qEnvironmentVariableIntValue("KIV_BENCH_DETALHE") == 1;
  auto limpar = [&] {
    con.Executar(QStringLiteral("delete from AGENDAUSUARIO where SEQAGENDAPAI = 1"));
    form->DMAgenda()->nClientDataSet()->Refresh();
  };
  auto padrao = [&]() -> const TnSchedulerEvent & {
    for (const TnSchedulerEvent &e : storage.Eventos())
      if (e.Tipo == ntePadraoSerie)
        return e;
    nFalharBench(QStringLiteral("A série não está na agenda."));
  };
  sqlite3 *db = sqlite ? nAbrirSQLite(cfg) : nullptr;
  pg_conn *pg = sqlite ? nullptr : nAbrirPostgreSQL(cfg);
  for (const int k : {n, 4 * n}) {
    // The whole action, as the user runs it on the k-th occurrence.
    double acao = -1;
    QList<QList<QByteArray>> escritas;
    for (int v = 0; v < vezes; ++v) {
      limpar();
      const TnSchedulerEvent &p = padrao();
      TnSchedulerEvent alvo = p;
      alvo.Tipo = nteOcorrencia;
      alvo.IdPai = p.Id;
      alvo.IndiceRecorrencia = k - 1;
      alvo.Linha = 0;
      if (!p.Calculadora().Ocorrencia(k - 1, alvo.Inicio, alvo.Fim))
        nFalharBench(QStringLiteral("A série não tem a ocorrência %1.").arg(k));
      form->cxScheduler()->Modelo().SelecionarDia(alvo.Inicio.date());
      form->cxScheduler()->Modelo().SelecionarEvento(alvo);
      TnRespostasRoteiro respostas;
      respostas.Responder(QStringLiteral("Série até essa Ocorrência"));
      QElapsedTimer t;
      t.start();
      form->ConcluirCompromisso();
      const double d = ms(t);
      escritas = lerExcecoes(con);
      if (escritas.size() != k)
        nFalharBench(QStringLiteral("Foram gravadas %1 exceções, e não %2.").arg(escritas.size()).arg(k));
      if (acao < 0 || d < acao)
        acao = d;
    }
    // The writing alone: the same rows, their values as the form takes
    // them from the storage, written by the register; and the reference,
    // in turn.
    limpar();
    const QStringList colunas = storage.ColunasNovaExcecao();
    QList<QVariantList> valores;
    {
      const TnSchedulerEvent &p = padrao();
      const TnCalculadoraOcorrencias calc = p.Calculadora();
      for (int i = 0; i < k; ++i) {
        TnSchedulerEvent e = p;
        e.Tipo = nteOcorrencia;
        e.IdPai = p.Id;
        e.IndiceRecorrencia = i;
        e.Linha = 0;
        calc.Ocorrencia(i, e.Inicio, e.Fim);
        e.LabelCor = getColor(1);
        e.DefinirCampo(QStringLiteral("CONCLUIDA"), QStringLiteral("1"));
        valores << storage.ValoresNovaExcecao(e);
      }
    }
    double programa = -1, base = -1;
    for (int v = 0; v < vezes; ++v) {
      con.Executar(QStringLiteral("delete from AGENDAUSUARIO where SEQAGENDAPAI = 1"));
      QElapsedTimer t;
      t.start();
      form->DMAgenda()->GravarExcecoes(colunas, valores);
      const double d = ms(t);
      if (v == 0 && lerExcecoes(con) != escritas)
        nFalharBench(QStringLiteral("A gravação sozinha não gravou as mesmas linhas da ação."));
      con.Executar(QStringLiteral("delete from AGENDAUSUARIO where SEQAGENDAPAI = 1"));
      const double r = referencia(db, pg, escritas);
      if (detalhe)
        std::printf("  %s %d: gravação %.2f ms, referência %.2f ms\n", qUtf8Printable(banco), k, d, r);
      if (programa < 0 || d < programa)
        programa = d;
      if (base < 0 || r < base)
        base = r;
    }
    if (lerExcecoes(con) != escritas)
      nFalharBench(QStringLiteral("A referência não gravou as mesmas linhas."));
    const double limite = sqlite ? 1.3 : 1.5;
    const double razao = programa / std::max(base, 0.001);
    std::printf("%s: Série até essa Ocorrência de %d ocorrências: gravação %.2f ms, %s %.2f ms (razão %.2f, limite "
                "%.1f); a ação inteira %.2f ms\n",
                qUtf8Printable(banco), k, programa, sqlite ? "insert preparado" : "COPY", base, razao, limite, acao);
    std::printf("RESULTADO|Série até essa Ocorrência|%s|%d|%.2f|%.2f|%s\n", qUtf8Printable(banco), k, programa, base,
                sqlite ? "sqlite3 prepared insert" : "COPY");
    std::fflush(stdout);
  }
  if (db)
    sqlite3_close(db);
  if (pg)
    PQfinish(pg);
  limpar();
  nLiberarForm(form);
  return 0;
}
