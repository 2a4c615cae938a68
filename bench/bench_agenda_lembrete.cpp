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

// Days since 1970-01-01 of a civil date, and back.
qint64 diasDe(int a, int m, int d) {
  a -= m <= 2;
  const qint64 era = (a >= 0 ? a : a - 399) / 400;
  const qint64 anoEra = a - era * 400;
  const qint64 diaAno = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const qint64 diaEra = anoEra * 365 + anoEra / 4 - anoEra / 100 + diaAno;
  return era * 146097 + diaEra - 719468;
}
void dataDe(qint64 dias, int &a, int &m, int &d) {
  dias += 719468;
  const qint64 era = (dias >= 0 ? dias : dias - 146096) / 146097;
  const qint64 diaEra = dias - era * 146097;
  const qint64 anoEra = (diaEra - diaEra / 1460 + diaEra / 36524 - diaEra / 146096) / 365;
  const qint64 diaAno = diaEra - (365 * anoEra + anoEra / 4 - anoEra / 100);
  const qint64 mp = (5 * diaAno + 2) / 153;
  d = int(diaAno - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  a = int(anoEra + era * 400 + (m <= 2));
}
constexpr qint64 MS_DIA = 86400000;
qint64 diaDoMs(qint64 ms) { return ms >= 0 ? ms / MS_DIA : (ms - MS_DIA + 1) / MS_DIA; }
// The first of the month of a moment, and the first of the next month.
qint64 inicioDoMes(qint64 ms, int somarMeses = 0) {
  int a, m, d;
  dataDe(diaDoMs(ms), a, m, d);
  m += somarMeses;
  a += (m - 1) / 12;
  m = (m - 1) % 12 + 1;
  return diasDe(a, m, 1) * MS_DIA;
}

// "yyyy-MM-dd hh:mm[:ss[.zzz]]" (or with a T) as wall-clock milliseconds.
bool lerDataHora(const char *t, int n, qint64 &ms) {
  auto num = [&](int de, int quantos, int &v) {
    if (de + quantos > n)
      return false;
    v = 0;
    for (int i = de; i < de + quantos; ++i) {
      if (t[i] < '0' || t[i] > '9')
        return false;
      v = v * 10 + (t[i] - '0');
    }
    return true;
  };
  int a, m, d, h = 0, mi = 0, s = 0, z = 0;
  if (!num(0, 4, a) || !num(5, 2, m) || !num(8, 2, d))
    return false;
  if (n >= 16 && (!num(11, 2, h) || !num(14, 2, mi)))
    return false;
  if (n >= 19 && !num(17, 2, s))
    return false;
  if (n >= 23 && t[19] == '.' && !num(20, 3, z))
    return false;
  ms = diasDe(a, m, d) * MS_DIA + ((h * 60 + mi) * 60 + s) * 1000 + z;
  return true;
}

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

struct TnLinhaCrua {
  qint64 Id = 0;
  bool TemPai = false;
  qint64 Pai = 0;
  int Tipo = 0;
  qint64 Inicio = 0, Fim = 0;
  int Opcoes = 0;
  QString Titulo;
  int Indice = -1;
  QByteArray Regra;
  bool Aberto = false;
};

struct TnLinhaLista {
  qint64 Inicio, Fim, Id;
  int Indice;
  const TnLinhaCrua *Origem;
};

// The occurrences of a daily, weekday or weekly rule ("R1|F|I|WWWWWWW|0|0|0|E")
// that overlap [de, ate); the benchmark's agenda has no other kind.
template <class F>
void ocorrencias(const TnLinhaCrua &p, qint64 de, qint64 ate, F &&visitar) {
  const QList<QByteArray> partes = p.Regra.split('|');
  if (partes.size() != 8 || partes[0] != "R1" || partes[3].size() != 7)
    nFalharBench(QStringLiteral("regra que a referência não lê: %1").arg(QString::fromLatin1(p.Regra)));
  const char freq = partes[1].isEmpty() ? '?' : partes[1][0];
  if (freq != 'D' && freq != 'B' && freq != 'W')
    nFalharBench(QStringLiteral("regra que a referência não expande: %1").arg(QString::fromLatin1(p.Regra)));
  const int intervalo = partes[2].toInt();
  int limite = INT_MAX;
  qint64 ultimoDia = LLONG_MAX;
  const QByteArray &fim = partes[7];
  if (fim.startsWith('C'))
    limite = fim.mid(1).toInt();
  else if (fim.startsWith('U'))
    ultimoDia = diasDe(fim.mid(1, 4).toInt(), fim.mid(5, 2).toInt(), fim.mid(7, 2).toInt());
  const qint64 primeiroDia = diaDoMs(p.Inicio);
  const qint64 hora = p.Inicio - primeiroDia * MS_DIA, duracao = p.Fim - p.Inicio;
  const qint64 segunda = primeiroDia - (primeiroDia + 3) % 7; // 1970-01-01 was a Thursday
  int indice = 0;
  auto data = [&](qint64 dia) {
    if (dia < primeiroDia)
      return true;
    if (dia > ultimoDia || indice >= limite)
      return false;
    const qint64 inicio = dia * MS_DIA + hora, termino = inicio + duracao;
    if (inicio >= ate)
      return false;
    if (duracao == 0 ? inicio >= de : termino > de)
      visitar(indice, inicio, termino);
    ++indice;
    return true;
  };
  for (qint64 periodo = 0;; ++periodo) {
    if (freq == 'D') {
      if (!data(primeiroDia + periodo * intervalo))
        return;
      continue;
    }
    for (int d = 0; d < 7; ++d)
      if (partes[3][d] == '1' && !data(segunda + periodo * 7 * intervalo + d))
        return;
  }
}

struct TnReferencia {
  QStringList Ids, Datas;
};

// The rows the statement gave, kept by the reader.
using TnLerLinha = std::function<bool(TnLinhaCrua &)>;

void montarLista(std::vector<TnLinhaCrua> &linhas, QTreeWidget *lista, TnReferencia &ref) {
  if (linhas.empty())
    return;
  const QDateTime agoraQt = Now();
  const qint64 agora = diasDe(agoraQt.date().year(), agoraQt.date().month(), agoraQt.date().day()) * MS_DIA +
                       agoraQt.time().msecsSinceStartOfDay();
  qint64 primeiro = linhas.front().Inicio;
  for (const TnLinhaCrua &l : linhas)
    primeiro = std::min(primeiro, l.Inicio);
  const qint64 desde = inicioDoMes(primeiro);
  if (desde > agora)
    return;
  const qint64 ate = inicioDoMes(agora, 1);
  // The exception rows by pattern and index (the lowest ID).
  QHash<QPair<qint64, int>, const TnLinhaCrua *> excecoes;
  for (const TnLinhaCrua &l : linhas)
    if ((l.Tipo == 3 || l.Tipo == 4) && l.TemPai) {
      auto it = excecoes.find({l.Pai, l.Indice});
      if (it == excecoes.end())
        excecoes.insert({l.Pai, l.Indice}, &l);
      else if (l.Id < (*it)->Id)
        *it = &l;
    }
  auto sobrepoe = [&](qint64 i, qint64 f) { return f == i ? i >= desde && i < ate : i < ate && f > desde; };
  std::vector<TnLinhaLista> lista0;
  lista0.reserve(linhas.size() * 2);
  for (const TnLinhaCrua &l : linhas) {
    switch (l.Tipo) {
    case 0:
      if (sobrepoe(l.Inicio, l.Fim))
        lista0.push_back({l.Inicio, l.Fim, l.Id, l.Indice, &l});
      break;
    case 1:
      ocorrencias(l, desde, ate, [&](int indice, qint64 i, qint64 f) {
        if (!excecoes.contains({l.Id, indice}))
          lista0.push_back({i, f, l.Id, indice, &l});
      });
      break;
    case 4:
      if (excecoes.value({l.Pai, l.Indice}) == &l && sobrepoe(l.Inicio, l.Fim))
        lista0.push_back({l.Inicio, l.Fim, l.Id, l.Indice, &l});
      break;
    default:
      break;
    }
  }
  std::sort(lista0.begin(), lista0.end(), [](const TnLinhaLista &a, const TnLinhaLista &b) {
    if (a.Inicio != b.Inicio)
      return a.Inicio < b.Inicio;
    if (a.Id != b.Id)
      return a.Id < b.Id;
    return a.Indice < b.Indice;
  });
  QList<QTreeWidgetItem *> itens;
  qint64 deMes = -1, ateMes = -1;
  for (const TnLinhaLista &e : lista0) {
    if (e.Inicio > agora)
      break;
    if (e.Inicio < deMes || e.Inicio >= ateMes) {
      deMes = inicioDoMes(e.Inicio);
      ateMes = inicioDoMes(e.Inicio, 1);
    }
    const bool diaInteiro = e.Origem->Opcoes & 1;
    const bool dentro = deMes >= desde && (diaInteiro ? e.Fim <= ateMes : e.Fim < ateMes) &&
                        (e.Fim > deMes || e.Fim == e.Inicio);
    if (!dentro || !e.Origem->Aberto)
      continue;
    ref.Ids << QString::number(e.Id);
    ref.Datas << textoDe(e.Inicio, true);
    auto *item = new QTreeWidgetItem({e.Origem->Titulo, textoDe(e.Fim, false)});
    item->setToolTip(0, e.Origem->Titulo);
    itens << item;
  }
  lista->addTopLevelItems(itens);
}

// The statement's columns: SEQAGENDA, SEQAGENDAPAI, TIPOTAREFA,
// DATAHORAINICIO, DATAHORAFIM, OPCAOTAREFA, TITULOTAREFA,
// INDICERECORRENCIATAREFA, INFORECORRENCIATAREFA, CONCLUIDA.
bool concluidaAberta(const char *t, int n) {
  while (n > 0 && *t == ' ')
    ++t, --n;
  while (n > 0 && t[n - 1] == ' ')
    --n;
  return n == 0 || (n == 1 && *t == '0');
}

double listaSQLite(sqlite3 *db, const QByteArray &sql, const QList<QByteArray> &valores, QTreeWidget *lista,
                   TnReferencia &ref) {
  QByteArray texto = sql;
  texto.replace('$', '?');
  QElapsedTimer relogio;
  relogio.start();
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(db, texto.constData(), -1, &st, nullptr) != SQLITE_OK)
    nFalharBench(QString::fromUtf8(sqlite3_errmsg(db)));
  for (qsizetype i = 0; i < valores.size(); ++i)
    sqlite3_bind_text(st, int(i + 1), valores[i].constData(), int(valores[i].size()), SQLITE_STATIC);
  std::vector<TnLinhaCrua> linhas;
  int rc;
  auto txt = [st](int c) { return reinterpret_cast<const char *>(sqlite3_column_text(st, c)); };
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    TnLinhaCrua l;
    l.Id = sqlite3_column_int64(st, 0);
    l.TemPai = sqlite3_column_type(st, 1) != SQLITE_NULL;
    l.Pai = sqlite3_column_int64(st, 1);
    l.Tipo = sqlite3_column_int(st, 2);
    if (!lerDataHora(txt(3), sqlite3_column_bytes(st, 3), l.Inicio) ||
        !lerDataHora(txt(4), sqlite3_column_bytes(st, 4), l.Fim))
      nFalharBench(QStringLiteral("data que a referência não lê"));
    l.Opcoes = sqlite3_column_int(st, 5);
    l.Titulo = QString::fromUtf8(txt(6), sqlite3_column_bytes(st, 6));
    l.Indice = sqlite3_column_type(st, 7) == SQLITE_NULL ? -1 : sqlite3_column_int(st, 7);
    if (l.Tipo == 1)
      l.Regra = QByteArray(txt(8), sqlite3_column_bytes(st, 8));
    l.Aberto = sqlite3_column_type(st, 9) == SQLITE_NULL || concluidaAberta(txt(9), sqlite3_column_bytes(st, 9));
    linhas.push_back(std::move(l));
  }
  if (rc != SQLITE_DONE)
    nFalharBench(QString::fromUtf8(sqlite3_errmsg(db)));
  sqlite3_finalize(st);
  montarLista(linhas, lista, ref);
  return double(relogio.nsecsElapsed()) / 1e6;
}

double listaPostgreSQL(PGconn *pg, const QByteArray &sql, const QList<QByteArray> &valores, QTreeWidget *lista,
                       TnReferencia &ref) {
  QList<const char *> v;
  for (const QByteArray &x : valores)
    v << x.constData();
  QElapsedTimer relogio;
  relogio.start();
  PGresult *r = PQexecParams(pg, sql.constData(), int(v.size()), nullptr, v.constData(), nullptr, nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK)
    nFalharBench(QString::fromUtf8(PQerrorMessage(pg)));
  std::vector<TnLinhaCrua> linhas;
  const int n = PQntuples(r);
  linhas.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    TnLinhaCrua l;
    auto nulo = [&](int c) { return PQgetisnull(r, i, c) != 0; };
    l.Id = std::strtoll(PQgetvalue(r, i, 0), nullptr, 10);
    l.TemPai = !nulo(1);
    l.Pai = std::strtoll(PQgetvalue(r, i, 1), nullptr, 10);
    l.Tipo = std::atoi(PQgetvalue(r, i, 2));
    if (!lerDataHora(PQgetvalue(r, i, 3), PQgetlength(r, i, 3), l.Inicio) ||
        !lerDataHora(PQgetvalue(r, i, 4), PQgetlength(r, i, 4), l.Fim))
      nFalharBench(QStringLiteral("data que a referência não lê"));
    l.Opcoes = std::atoi(PQgetvalue(r, i, 5));
    l.Titulo = QString::fromUtf8(PQgetvalue(r, i, 6), PQgetlength(r, i, 6));
    l.Indice = nulo(7) ? -1 : std::atoi(PQgetvalue(r, i, 7));
    if (l.Tipo == 1)
      l.Regra = QByteArray(PQgetvalue(r, i, 8), PQgetlength(r, i, 8));
    l.Aberto = nulo(9) || concluidaAberta(PQgetvalue(r, i, 9), PQgetlength(r, i, 9));
    linhas.push_back(std::move(l));
  }
  PQclear(r);
  montarLista(linhas, lista, ref);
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
    return db ? listaSQLite(db, sqlCru, valores, lista.get(), ref)
              : listaPostgreSQL(pg, sqlCru, valores, lista.get(), ref);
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
