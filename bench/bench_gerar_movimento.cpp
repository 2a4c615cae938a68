// Generation of task movements for a large office (one year of monthly
// tasks), timed as the menu runs it (the process form shown, on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise, the values typed
// in its controls, the run action's handler) and as a job runs it (no form),
// against writing the same rows with the database's own fastest path and no
// framework in between: the SQLite library's prepared insert in one
// transaction, or COPY on PostgreSQL. Then the generation again over the
// full table (every movement replaced), against the database's client
// replacing the same rows in one transaction: on SQLite each row deleted by
// its key (unless typed) and inserted again, two prepared statements; on
// PostgreSQL the year's rows deleted and the rows written again by COPY.
//   bench_gerar_movimento [companies=100] [establishments per company=20] [tasks=20] [database]
// Works in a fresh SQLite file in a temporary folder, or in the database
// given (a connection text naming an empty PostgreSQL schema). Each time is
// the best of KIV_BENCH_VEZES runs (3 unless set), each run on an emptied
// table, the reference and the generations taking turns. Prints one line
// with the menu's time and the reference's, their ratio and the statements
// the generation sent, then the table's checksum and the run's message
// lines, and a result line (RESULTADO) for each of the two cases, the job's
// time as the program's.
#include "nBench_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMPowerParam_U.h"
#include "nDataSet_U.h"
#include "nDialogos_U.h"
#include "nEsquema_U.h"
#include "nField_U.h"
#include "nFrmDlgScrollBox_U.h"
#include "nFrmPowerParam_U.h"
#include "nFraListaMensagem_U.h"
#include "nGravadorLote_U.h"
#include "nKivDPGerarTarefaMovim_U.h"
#include "nQuery_U.h"
#include "nRegistro_U.h"
#include "npqPowerParam_U.h"
#include "nCriarDM_U.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

const char *COLUNAS = "CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, DATATAREFA, OBSERVMOVIM, DATAMOVIM, CODIGOUSUARIO, "
                      "ORIGEMDADO, VALORMOVIM, SITUACTAREFA, CODIGOUSUARIORESP";

const QString SQL_CONFERIR = QStringLiteral("select ") + QString::fromLatin1(COLUNAS) +
                             QStringLiteral(" from TAREFAMOVIM order by CODIGOEMPRESA, CODIGOESTAB, CODIGOTAREFA, "
                                            "DATATAREFA");

using TnExecucao = TnExecucaoBench;

// One generation of the year as a job runs it (the process, no form).
TnExecucao gerar() {
  return nExecutarProcessoBench(QStringLiteral("TnKivDPGerarTarefaMovim"), [](TnDMPowerParam &p) {
    p.npqPowerParam()->SetValues(QStringLiteral("pPeriodo"), QStringLiteral("4"));
    p.npqPowerParam()->SetValues(QStringLiteral("pDataInicial"), QStringLiteral("01/01/2025"));
    p.npqPowerParam()->SetValues(QStringLiteral("pDataFinal"), QStringLiteral("31/12/2025"));
  });
}

// The same generation as the menu runs it: the data module and its process
// form as the menu opens them, the values typed in its controls, the run
// action's handler.
TnExecucao gerarPeloMenu() {
  TnExecucao e;
  const TnPtrDM<> dm = CriarDM(QStringLiteral("TnKivDPGerarTarefaMovim"));
  auto *p = qobject_cast<TnKivDPGerarTarefaMovim *>(dm.get());
  if (!p)
    nFalharBench(QStringLiteral("gerador não registrado"));
  dm->Inicializar();
  TnFrmPowerParam *form = nCriarFormProcesso(p);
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
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  const qint64 antes = con.ComandosExecutados();
  QElapsedTimer relogio;
  relogio.start();
  const bool ok = form->Executar();
  e.Ms = relogio.elapsed();
  e.Comandos = con.ComandosExecutados() - antes;
  e.Linhas = nLinhasMensagemBench(*p);
  delete form;
  if (!ok)
    nFalharBench(QStringLiteral("a geração pelo menu falhou"));
  return e;
}

// The rows as the database's client writes them (text, Null as a null
// pointer), read back from the table.
struct TnLinhasNativas {
  int Colunas = 11;
  QList<QByteArray> Valores; // row after row; a null array is Null
  int Linhas() const { return int(Valores.size() / Colunas); }
};

TnLinhasNativas lerLinhas(TnConexaoBD &con) {
  TnLinhasNativas l;
  auto r = nAbrir(con, SQL_CONFERIR);
  l.Valores.reserve(qsizetype(r->RecordCount()) * l.Colunas);
  for (r->First(); !r->Eof(); r->Next())
    for (int i = 0; i < l.Colunas; ++i) {
      TnField *f = r->Fields(i);
      l.Valores << (f->IsNull()                         ? QByteArray()
                    : f->Tipo() == TnTipoCampo::Date ? f->AsDate().toString(Qt::ISODate).toUtf8()
                                                     : f->AsString().toUtf8());
    }
  return l;
}

// Integer columns bound as integers, the others as text; the integers
// read from the text before the clock starts.
const bool INTEIRA[] = {true, true, true, false, false, false, true, true, false, false, true};

QList<qint64> inteirosDe(const TnLinhasNativas &l) {
  QList<qint64> inteiros(l.Valores.size());
  for (qsizetype i = 0; i < l.Valores.size(); ++i)
    if (INTEIRA[i % l.Colunas] && !l.Valores[i].isNull())
      inteiros[i] = l.Valores[i].toLongLong();
  return inteiros;
}

// Binds row i's values to a statement whose first parameters are the
// table's columns in COLUNAS order (`colunas` of them).
void ligarLinha(sqlite3_stmt *st, const TnLinhasNativas &l, const QList<qint64> &inteiros, int i, int colunas) {
  for (int c = 0; c < colunas; ++c) {
    const qsizetype k = qsizetype(i) * l.Colunas + c;
    const QByteArray &v = l.Valores[k];
    if (v.isNull())
      sqlite3_bind_null(st, c + 1);
    else if (INTEIRA[c])
      sqlite3_bind_int64(st, c + 1, inteiros[k]);
    else
      sqlite3_bind_text(st, c + 1, v.constData(), int(v.size()), SQLITE_STATIC);
  }
}

const QByteArray SQL_INSERIR_SQLITE = QByteArrayLiteral("insert into TAREFAMOVIM (") + COLUNAS +
                                      ") values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)";

qint64 inserirSQLite(const TnConfigConexao &cfg, const TnLinhasNativas &l) {
  const QList<qint64> inteiros = inteirosDe(l);
  return nInserirSQLite(cfg, SQL_INSERIR_SQLITE.constData(), l.Linhas(),
                        [&](sqlite3_stmt *st, int i) { ligarLinha(st, l, inteiros, i, l.Colunas); });
}

// The rows written again over the full table as the database's client does
// the same work the generation must do: the row of each generated key
// deleted by its key unless typed by a user (the table holds none), then
// the new rows inserted (a little faster than each delete followed by its
// insert); two prepared statements in one transaction. A delete of the
// whole year's range would also take rows the generation must leave as they
// are (typed movements, movements of other tasks in the same dates) and
// spares the search by key the generation cannot do without.
qint64 substituirSQLite(const TnConfigConexao &cfg, const TnLinhasNativas &l) {
  const QList<qint64> inteiros = inteirosDe(l);
  sqlite3 *db = nAbrirSQLite(cfg);
  sqlite3_stmt *apagar = nullptr;
  sqlite3_stmt *inserir = nullptr;
  QElapsedTimer relogio;
  relogio.start();
  nExecutarSQLite(db, "BEGIN");
  if (sqlite3_prepare_v2(db,
                         "delete from TAREFAMOVIM where CODIGOEMPRESA = ?1 and CODIGOESTAB = ?2 and "
                         "CODIGOTAREFA = ?3 and DATATAREFA = ?4 and ORIGEMDADO is not 2",
                         -1, &apagar, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, SQL_INSERIR_SQLITE.constData(), -1, &inserir, nullptr) != SQLITE_OK)
    nFalharBench(QString::fromUtf8(sqlite3_errmsg(db)));
  for (int i = 0; i < l.Linhas(); ++i) {
    ligarLinha(apagar, l, inteiros, i, 4);
    if (sqlite3_step(apagar) != SQLITE_DONE)
      nFalharBench(QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_reset(apagar);
  }
  for (int i = 0; i < l.Linhas(); ++i) {
    ligarLinha(inserir, l, inteiros, i, l.Colunas);
    if (sqlite3_step(inserir) != SQLITE_DONE)
      nFalharBench(QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_reset(inserir);
  }
  sqlite3_finalize(apagar);
  sqlite3_finalize(inserir);
  nExecutarSQLite(db, "COMMIT");
  const qint64 ms = relogio.elapsed();
  sqlite3_close(db);
  return ms;
}

qint64 copiarPostgreSQL(const TnConfigConexao &cfg, const TnLinhasNativas &l, const char *antes = nullptr) {
  // The rows in COPY's text format, made before the clock starts (the
  // generated values hold no character to escape).
  QByteArray dados;
  for (int i = 0; i < l.Linhas(); ++i) {
    for (int c = 0; c < l.Colunas; ++c) {
      const QByteArray &v = l.Valores[qsizetype(i) * l.Colunas + c];
      if (c > 0)
        dados.append('\t');
      dados.append(v.isNull() ? QByteArrayLiteral("\\N") : v);
    }
    dados.append('\n');
  }
  return nCopiarPostgreSQL(cfg, QByteArrayLiteral("COPY TAREFAMOVIM (") + COLUNAS + ") FROM STDIN", dados, antes);
}

// The same rows written by the bulk writer alone, in one transaction: what
// the framework adds to the database's own path, without the generator.
qint64 gravarLote(TnConexaoBD &con, const TnLinhasNativas &l) {
  struct TnLinha {
    qint64 Inteiros[5];
    QDate Data, DataMovim;
    QString Observacao, Valores, Situacao;
    bool SemResp;
  };
  QList<TnLinha> linhas;
  linhas.reserve(l.Linhas());
  for (int i = 0; i < l.Linhas(); ++i) {
    const QByteArray *v = &l.Valores[qsizetype(i) * l.Colunas];
    linhas.append({{v[0].toLongLong(), v[1].toLongLong(), v[2].toLongLong(), v[6].toLongLong(), v[7].toLongLong()},
                   QDate::fromString(QString::fromLatin1(v[3]), Qt::ISODate),
                   QDate::fromString(QString::fromLatin1(v[5]), Qt::ISODate),
                   v[4].isNull() ? QString() : QString::fromUtf8(v[4]),
                   v[8].isNull() ? QString() : QString::fromUtf8(v[8]), QString::fromUtf8(v[9]), v[10].isNull()});
  }
  QElapsedTimer relogio;
  relogio.start();
  TnTransacao tr(con);
  TnGravadorLote g(con, QStringLiteral("TAREFAMOVIM"), QString::fromLatin1(COLUNAS).split(QStringLiteral(", ")));
  for (const TnLinha &x : std::as_const(linhas)) {
    g.SetAsInteger(0, x.Inteiros[0]);
    g.SetAsInteger(1, x.Inteiros[1]);
    g.SetAsInteger(2, x.Inteiros[2]);
    g.SetAsDate(3, x.Data);
    g.SetAsString(4, x.Observacao);
    g.SetAsDate(5, x.DataMovim);
    g.SetAsInteger(6, x.Inteiros[3]);
    g.SetAsInteger(7, x.Inteiros[4]);
    g.SetAsString(8, x.Valores);
    g.SetAsString(9, x.Situacao);
    g.Clear(10);
    g.Acrescentar();
  }
  g.Gravar();
  tr.Commit();
  return relogio.elapsed();
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int empresas = argc > 1 ? std::atoi(argv[1]) : 100;
  const int filiais = argc > 2 ? std::atoi(argv[2]) : 20;
  const int tarefas = argc > 3 ? std::atoi(argv[3]) : 20;
  QTemporaryDir dir;
  const TnConfigConexao cfg = nBancoBench(argc > 4 ? argv[4] : nullptr, dir);
  const bool sqlite = cfg.Tipo == SQLite;
  nDMConexao().Conectar(cfg);
  nConverterBanco();
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  nMontarEscritorio(con, empresas, filiais, tarefas);
  const int estabs = empresas * filiais;

  // A first run gives the rows; then the reference and the generation take
  // turns, each on an emptied table, and the best time of each counts.
  const TnExecucao inicial = gerar();

  const QString soma = nSomaConferencia(con, SQL_CONFERIR);
  const TnLinhasNativas linhas = lerLinhas(con);
  auto esvaziar = [&] {
    if (sqlite) {
      con.Executar(QStringLiteral("delete from TAREFAMOVIM"));
      con.Executar(QStringLiteral("vacuum"));
    } else {
      con.Executar(QStringLiteral("truncate table TAREFAMOVIM"));
    }
  };
  const int vezes = nVezesBench();
  qint64 msReferencia = -1;
  qint64 msLote = -1;
  TnExecucao menu;
  TnExecucao job;
  auto conferir = [&](const TnExecucao &e) {
    if (nSomaConferencia(con, SQL_CONFERIR) != soma || e.Linhas != inicial.Linhas)
      nFalharBench(QStringLiteral("duas gerações do mesmo escritório deram resultados diferentes"));
  };
  for (int v = 0; v < vezes; ++v) {
    esvaziar();
    const qint64 ms = sqlite ? inserirSQLite(cfg, linhas) : copiarPostgreSQL(cfg, linhas);
    if (nSomaConferencia(con, SQL_CONFERIR) != soma)
      nFalharBench(QStringLiteral("a referência não gravou as mesmas linhas que a geração"));
    if (msReferencia < 0 || ms < msReferencia)
      msReferencia = ms;
    esvaziar();
    const qint64 lote = gravarLote(con, linhas);
    if (nSomaConferencia(con, SQL_CONFERIR) != soma)
      nFalharBench(QStringLiteral("o gravador em lote não gravou as mesmas linhas que a geração"));
    if (msLote < 0 || lote < msLote)
      msLote = lote;
    esvaziar();
    const TnExecucao m = gerarPeloMenu();
    conferir(m);
    esvaziar();
    const TnExecucao j = gerar();
    conferir(j);
    if (qEnvironmentVariableIsSet("KIV_BENCH_DETALHE"))
      std::fprintf(stderr, "  vez %d: referência %lld ms, gravador %lld ms, menu %lld ms, job %lld ms\n", v + 1,
                   (long long)ms, (long long)lote, (long long)m.Ms, (long long)j.Ms);
    if (v == 0 || m.Ms < menu.Ms)
      menu = m;
    if (v == 0 || j.Ms < job.Ms)
      job = j;
  }
  con.Executar(QStringLiteral("analyze"));
  // The generation again over the full table (every movement of the year
  // replaced), against the database's client replacing the same rows in one
  // transaction (substituirSQLite; on PostgreSQL the year's rows deleted and
  // written again by COPY); both start from the full table. With
  // KIV_BENCH_DETALHE each run's times go to standard error.
  qint64 msRefCheia = -1;
  TnExecucao segunda;
  for (int v = 0; v < vezes; ++v) {
    const char *apagar = "delete from TAREFAMOVIM where DATATAREFA between '2025-01-01' and '2025-12-31'";
    const qint64 ms = sqlite ? substituirSQLite(cfg, linhas) : copiarPostgreSQL(cfg, linhas, apagar);
    if (nSomaConferencia(con, SQL_CONFERIR) != soma)
      nFalharBench(QStringLiteral("a referência da tabela cheia não gravou as mesmas linhas"));
    if (msRefCheia < 0 || ms < msRefCheia)
      msRefCheia = ms;
    const TnExecucao e = gerar();
    if (nSomaConferencia(con, SQL_CONFERIR) != soma || e.Erros != 0)
      nFalharBench(QStringLiteral("a nova geração sobre a tabela cheia deu outro resultado"));
    if (qEnvironmentVariableIsSet("KIV_BENCH_DETALHE"))
      std::fprintf(stderr, "  tabela cheia, vez %d: referência %lld ms, geração %lld ms\n", v + 1, (long long)ms,
                   (long long)e.Ms);
    if (v == 0 || e.Ms < segunda.Ms)
      segunda = e;
  }

  const auto razao = [&](qint64 ms) { return msReferencia > 0 ? double(ms) / double(msReferencia) : 0.0; };
  std::printf("%s: geração pelo menu %lld ms; %s %lld ms; razão %.2f; comandos %lld (%.2f por filial); "
              "%d movimentos\n",
              sqlite ? "SQLite" : "PostgreSQL", (long long)menu.Ms,
              sqlite ? "inserção preparada da API C numa transação" : "COPY numa transação",
              (long long)msReferencia, razao(menu.Ms), (long long)menu.Comandos, double(menu.Comandos) / estabs,
              linhas.Linhas());
  std::printf("  %d empresas x %d filiais x %d tarefas mensais, 2025; melhor de %d vezes; soma de conferência da "
              "tabela %s\n",
              empresas, filiais, tarefas, vezes, qUtf8Printable(soma));
  std::printf("  a mesma geração como job (sem formulário): %lld ms (razão %.2f); as mesmas linhas pelo gravador "
              "em lote, sem o gerador: %lld ms (razão %.2f)\n",
              (long long)job.Ms, razao(job.Ms), (long long)msLote, razao(msLote));
  std::printf("  mensagens: %s\n", qUtf8Printable(menu.Linhas.join(QStringLiteral(" | "))));
  std::printf("  nova geração sobre a tabela cheia: %lld ms; comandos %lld (%.2f por filial); mensagens: %s\n",
              (long long)segunda.Ms, (long long)segunda.Comandos, double(segunda.Comandos) / estabs,
              qUtf8Printable(segunda.Linhas.join(QStringLiteral(" | "))));
  nResultadoBench("Geração de movimentos", cfg, linhas.Linhas(), double(job.Ms), double(msReferencia),
                  nReferenciaInsercaoBench(cfg));
  nResultadoBench("Geração de movimentos sobre a tabela cheia", cfg, linhas.Linhas(), double(segunda.Ms),
                  double(msRefCheia), sqlite ? "keyed delete + sqlite3 prepared insert" : "delete + COPY");
  nDMConexao().Desconectar();
  return 0;
}
