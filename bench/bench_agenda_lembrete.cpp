// The agenda's reminder list (CriarListEventos) for a user with many
// appointments: the user's started rows read (single ones only while open,
// every pattern and exception row), then each month from the first one
// walked, the occurrences of the series without end included, and the open
// ones that started put in the list.
//   bench_agenda_lembrete [appointments=5000] [series=20] [database]
// The appointments are one-hour single ones spread over the five years
// before today (every other one open), plus open weekly series without end
// that started in the first of those years. Works in a fresh SQLite file in
// a temporary folder, or in the database given (a connection text naming an
// empty PostgreSQL schema).
//
// Set against the database's own client doing the same work in plain C++:
// the same rows read by the same statement (on SQLite the time bound
// compared by the program's collation, as the program's statement compares
// it), on one connection kept open as the program's is; the series expanded
// from their rules over the same months, their exception rows applied, the
// lines ordered, kept and filtered as the program's are, and the same lines
// (subject with its tooltip, expected finish) added to a list widget. Both
// fill a list made beforehand and freed afterwards (the form's own controls
// are not timed; their cost is shown apart). The reference's lines are
// checked against the program's. The two take turns; each time is the best
// of KIV_BENCH_VEZES runs (5 unless set); KIV_BENCH_DETALHE=1 shows every
// run.
#include "nBenchAgenda_U.h"
#include "nBench_U.h"
#include "nClock_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nEsquema_U.h"
#include "nGravadorLote_U.h"
#include "nModulo_U.h"
#include "ncxSchedulerEventReminder_U.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace test_bench_agenda_lembrete {

// ---------------------------------------------------------------- the reference, in plain C++

using namespace nbench_agenda;

// "dd/MM/yyyy hh:mm[:ss]", its digits written directly.
QString textoDe(qint64 ms, bool segundos) {
  int a, m, d;
  const qint64 dia = diaDoMs(ms);
  dataDe(dia, a, m, d);
  const int seg = int((ms - dia * MS_DIA) / 1000);
  QString texto(segundos ? 19 : 16, Qt::Uninitialized);
  QChar *c = texto.data();
  auto dois = [&c](int v, char depois) {
    *c++ = QLatin1Char(char('0' + v / 10));
    *c++ = QLatin1Char(char('0' + v % 10));
    if (depois)
      *c++ = QLatin1Char(depois);
  };
  dois(d, '/');
  dois(m, '/');
  dois(a / 100, 0);
  dois(a % 100, ' ');
  dois(seg / 3600, ':');
  dois(seg / 60 % 60, segundos ? ':' : 0);
  if (segundos)
    dois(seg % 60, 0);
  return texto;
}

struct TnReferencia {
  QStringList Ids, Datas;
};

void montarLista(const std::vector<TnLinhaCrua> &linhas, QTreeWidget *lista, TnReferencia &ref) {
  if (linhas.empty())
    return;
  const qint64 agora = agoraMs(Now());
  qint64 primeiro = linhas.front().Inicio;
  for (const TnLinhaCrua &l : linhas)
    primeiro = std::min(primeiro, l.Inicio);
  const qint64 desde = inicioDoMes(primeiro);
  if (desde > agora)
    return;
  QList<QTreeWidgetItem *> itens;
  qint64 deMes = -1, ateMes = -1;
  for (const TnLinhaLista &e : expandir(linhas, desde, inicioDoMes(agora, 1))) {
    if (e.Inicio > agora)
      break;
    if (e.Inicio < deMes || e.Inicio >= ateMes) {
      deMes = inicioDoMes(e.Inicio);
      ateMes = inicioDoMes(e.Inicio, 1);
    }
    const bool diaInteiro = e.Origem->Opcoes & 1;
    const bool dentro = deMes >= desde && (diaInteiro ? e.Fim <= ateMes : e.Fim < ateMes) &&
                        (e.Fim > deMes || e.Fim == e.Inicio);
    const QByteArray &concluida = e.Origem->Concluida;
    if (!dentro || !(concluida.isEmpty() || concluida == "0"))
      continue;
    ref.Ids << QString::number(e.Id);
    ref.Datas << textoDe(e.Inicio, true);
    auto *item = new QTreeWidgetItem({e.Origem->Titulo, textoDe(e.Fim, false)});
    item->setToolTip(0, e.Origem->Titulo);
    itens << item;
  }
  lista->addTopLevelItems(itens);
}

template <class C>
double referenciaLista(C *conexao, const QByteArray &sql, const QList<QByteArray> &valores, QTreeWidget *lista,
                       TnReferencia &ref) {
  QElapsedTimer relogio;
  relogio.start();
  {
    std::vector<TnLinhaCrua> linhas;
    lerAgenda(conexao, sql, valores, linhas);
    montarLista(linhas, lista, ref);
  }
  return double(relogio.nsecsElapsed()) / 1e6;
}

QTreeWidget *novaLista() {
  auto *lista = new QTreeWidget;
  lista->setColumnCount(2);
  lista->setHeaderLabels({QStringLiteral("Assunto"), QStringLiteral("Conclusão prevista para")});
  lista->setRootIsDecorated(false);
  return lista;
}

} // namespace test_bench_agenda_lembrete

int main(int argc, char **argv) {
  using namespace test_bench_agenda_lembrete;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int compromissos = argc > 1 ? std::atoi(argv[1]) : 5000;
  const int series = argc > 2 ? std::atoi(argv[2]) : 20;
  QTemporaryDir dir;
  const TnConfigConexao cfg = nBancoBench(argc > 3 ? argv[3] : nullptr, dir);
  nDMConexao().Conectar(cfg);
  nConverterBanco();
  DefinirModuloAtual(npmnKiv);
  nMontarAgendaBench(nDMConexao().nSQLConnection(), compromissos, series, 5, true);
  const int vezes = nVezesBench(5);
  // The list and the database's client doing the same work take turns.
  const bool sqlite = cfg.Tipo == SQLite;
  const QByteArray sqlCru =
      QByteArray("select SEQAGENDA, SEQAGENDAPAI, TIPOTAREFA, DATAHORAINICIO, DATAHORAFIM, OPCAOTAREFA, TITULOTAREFA, "
                 "INDICERECORRENCIATAREFA, INFORECORRENCIATAREFA, CONCLUIDA from AGENDAUSUARIO where "
                 "(DATAHORAINICIO <= $1") +
      (sqlite ? " COLLATE KIVDATAHORA" : "") +
      " or SEQAGENDAPAI is not null) and CODIGOUSUARIODEST = $2 and (TIPOTAREFA in (1, 3, 4) or "
      "SEQAGENDAPAI is not null or CONCLUIDA is null or trim(CONCLUIDA) in ('', '0'))";
  // The end of today as the program binds it (a date-time rounded to the
  // second, as the database keeps it).
  const QByteArray fimHoje = QDateTime(Date(), QTime(23, 59, 59)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
  sqlite3 *db = sqlite ? nAbrirSQLite(cfg) : nullptr;
  pg_conn *pg = sqlite ? nullptr : nAbrirPostgreSQL(cfg);
  const QList<QByteArray> valores{fimHoje, QByteArrayLiteral("1")};
  TnReferencia ref;
  std::unique_ptr<QTreeWidget> lista;
  const auto referencia = [&] {
    ref = {};
    lista.reset(novaLista());
    return db ? referenciaLista(db, sqlCru, valores, lista.get(), ref)
              : referenciaLista(pg, sqlCru, valores, lista.get(), ref);
  };
  referencia(); // the client's caches loaded, as the program's are
  double melhor = -1, melhorReferencia = -1, melhorForm = -1;
  int linhas = 0;
  for (int v = 0; v < vezes; ++v) {
    QElapsedTimer t;
    t.start();
    TncxSchedulerEventReminder lembrete(nullptr);
    const double form = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    lembrete.CriarListEventos();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    linhas = lembrete.Count();
    const double msRef = referencia();
    if (v == 0) {
      // The reference's lines are the program's.
      if (ref.Ids != lembrete.StringList() || ref.Datas != lembrete.StringListData() ||
          lista->topLevelItemCount() != linhas)
        nFalharBench(QStringLiteral("a referência listou %1 linhas, o programa %2 (ou outras)")
                         .arg(lista->topLevelItemCount())
                         .arg(linhas));
      for (int i = 0; i < linhas; ++i) {
        const QTreeWidgetItem *item = lista->topLevelItem(i);
        const QString linha = item->text(0) + QLatin1Char('#') + item->text(1);
        if (linha != lembrete.Linha(i) || item->toolTip(0) != item->text(0))
          nFalharBench(QStringLiteral("linha %1: referência \"%2\", programa \"%3\"").arg(i).arg(linha, lembrete.Linha(i)));
      }
    }
    if (qEnvironmentVariableIntValue("KIV_BENCH_DETALHE") == 1)
      std::printf("  execução %d: %.2f ms (formulário %.2f ms), referência %.2f ms\n", v + 1, ms, form, msRef);
    if (melhor < 0 || ms < melhor)
      melhor = ms;
    if (melhorForm < 0 || form < melhorForm)
      melhorForm = form;
    if (melhorReferencia < 0 || msRef < melhorReferencia)
      melhorReferencia = msRef;
  }
  if (db)
    sqlite3_close(db);
  if (pg)
    PQfinish(pg);
  std::printf("%s: CriarListEventos com %d compromissos (%d séries semanais sem fim): %.2f ms (%d linhas; o "
              "formulário à parte, %.2f ms); a mesma lista pelo cliente do banco %.2f ms\n",
              sqlite ? "SQLite" : "PostgreSQL", compromissos, series, melhor, linhas, melhorForm, melhorReferencia);
  nResultadoBench("Lista de lembretes da agenda", cfg, compromissos, melhor, melhorReferencia,
                  sqlite ? "sqlite3 read + same list in C++" : "libpq read + same list in C++");
  return 0;
}
