#pragma once
// The agenda's references in plain C++ (bench_agenda_lembrete and
// bench_agenda_avisos): the rows the database's own client read, kept as
// plain values, and a series' occurrences computed from its rule, with no
// class of the program.
#include "nBench_U.h"
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace nbench_agenda {

// Days since 1970-01-01 of a civil date, and back.
inline qint64 diasDe(int a, int m, int d) {
  a -= m <= 2;
  const qint64 era = (a >= 0 ? a : a - 399) / 400;
  const qint64 anoEra = a - era * 400;
  const qint64 diaAno = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const qint64 diaEra = anoEra * 365 + anoEra / 4 - anoEra / 100 + diaAno;
  return era * 146097 + diaEra - 719468;
}
inline void dataDe(qint64 dias, int &a, int &m, int &d) {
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
inline qint64 diaDoMs(qint64 ms) { return ms >= 0 ? ms / MS_DIA : (ms - MS_DIA + 1) / MS_DIA; }
// The first of the month of a moment, and the first of the next month.
inline qint64 inicioDoMes(qint64 ms, int somarMeses = 0) {
  int a, m, d;
  dataDe(diaDoMs(ms), a, m, d);
  m += somarMeses;
  a += (m - 1) / 12;
  m = (m - 1) % 12 + 1;
  return diasDe(a, m, 1) * MS_DIA;
}

// "yyyy-MM-dd hh:mm[:ss[.zzz]]" (or with a T) as wall-clock milliseconds.
inline bool lerDataHora(const char *t, int n, qint64 &ms) {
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
  // Whole seconds, as the program keeps them.
  ms = diasDe(a, m, d) * MS_DIA + ((h * 60 + mi) * 60 + s) * 1000;
  return true;
}

// A row of AGENDAUSUARIO as the references keep it (times as wall-clock
// milliseconds).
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
  QByteArray Concluida; // trimmed of blanks; empty for Null
};

// An appointment in a window: a row, or an occurrence of a pattern.
struct TnLinhaLista {
  qint64 Inicio, Fim, Id;
  int Indice;
  const TnLinhaCrua *Origem;
};

// The occurrences of a daily, weekday or weekly rule ("R1|F|I|WWWWWWW|0|0|0|E")
// that overlap [de, ate), walked from the first; the benchmarks' agendas
// have no other kind.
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

// The appointments that overlap [de, ate), by start, ID and index: single
// ones, the occurrences of each pattern not deleted or changed by a row of
// their position, and the changed ones (the lowest ID of a position).
inline std::vector<TnLinhaLista> expandir(const std::vector<TnLinhaCrua> &linhas, qint64 de, qint64 ate) {
  QHash<QPair<qint64, int>, const TnLinhaCrua *> excecoes;
  for (const TnLinhaCrua &l : linhas)
    if ((l.Tipo == 3 || l.Tipo == 4) && l.TemPai) {
      auto it = excecoes.find({l.Pai, l.Indice});
      if (it == excecoes.end())
        excecoes.insert({l.Pai, l.Indice}, &l);
      else if (l.Id < (*it)->Id)
        *it = &l;
    }
  auto sobrepoe = [&](qint64 i, qint64 f) { return f == i ? i >= de && i < ate : i < ate && f > de; };
  std::vector<TnLinhaLista> saida;
  saida.reserve(linhas.size() * 2);
  for (const TnLinhaCrua &l : linhas) {
    switch (l.Tipo) {
    case 0:
      if (sobrepoe(l.Inicio, l.Fim))
        saida.push_back({l.Inicio, l.Fim, l.Id, l.Indice, &l});
      break;
    case 1:
      ocorrencias(l, de, ate, [&](int indice, qint64 i, qint64 f) {
        if (excecoes.isEmpty() || !excecoes.contains({l.Id, indice}))
          saida.push_back({i, f, l.Id, indice, &l});
      });
      break;
    case 4:
      if (excecoes.value({l.Pai, l.Indice}) == &l && sobrepoe(l.Inicio, l.Fim))
        saida.push_back({l.Inicio, l.Fim, l.Id, l.Indice, &l});
      break;
    default:
      break;
    }
  }
  std::sort(saida.begin(), saida.end(), [](const TnLinhaLista &a, const TnLinhaLista &b) {
    if (a.Inicio != b.Inicio)
      return a.Inicio < b.Inicio;
    if (a.Id != b.Id)
      return a.Id < b.Id;
    return a.Indice < b.Indice;
  });
  return saida;
}

inline QByteArray aparado(const char *t, int n) {
  while (n > 0 && *t == ' ')
    ++t, --n;
  while (n > 0 && t[n - 1] == ' ')
    --n;
  return QByteArray(t, n);
}

// The columns a reference reads, by name, in a result of any column order.
struct TnColunasAgenda {
  int Id, Pai, Tipo, Inicio, Fim, Opcoes, Titulo, Indice, Regra, Concluida;
  template <class F>
  explicit TnColunasAgenda(F &&indice)
      : Id(indice("SEQAGENDA")), Pai(indice("SEQAGENDAPAI")), Tipo(indice("TIPOTAREFA")),
        Inicio(indice("DATAHORAINICIO")), Fim(indice("DATAHORAFIM")), Opcoes(indice("OPCAOTAREFA")),
        Titulo(indice("TITULOTAREFA")), Indice(indice("INDICERECORRENCIATAREFA")),
        Regra(indice("INFORECORRENCIATAREFA")), Concluida(indice("CONCLUIDA")) {}
};

// The rows of a statement stepped on SQLite.
inline void lerLinhas(sqlite3_stmt *st, std::vector<TnLinhaCrua> &linhas) {
  const TnColunasAgenda c([st](const char *nome) {
    for (int i = 0, n = sqlite3_column_count(st); i < n; ++i)
      if (qstricmp(sqlite3_column_name(st, i), nome) == 0)
        return i;
    nFalharBench(QStringLiteral("coluna %1 ausente").arg(QLatin1String(nome)));
  });
  auto txt = [st](int i) { return reinterpret_cast<const char *>(sqlite3_column_text(st, i)); };
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    TnLinhaCrua l;
    l.Id = sqlite3_column_int64(st, c.Id);
    l.TemPai = sqlite3_column_type(st, c.Pai) != SQLITE_NULL;
    l.Pai = sqlite3_column_int64(st, c.Pai);
    l.Tipo = sqlite3_column_int(st, c.Tipo);
    if (!lerDataHora(txt(c.Inicio), sqlite3_column_bytes(st, c.Inicio), l.Inicio) ||
        !lerDataHora(txt(c.Fim), sqlite3_column_bytes(st, c.Fim), l.Fim))
      nFalharBench(QStringLiteral("data que a referência não lê"));
    l.Opcoes = sqlite3_column_int(st, c.Opcoes);
    l.Titulo = QString::fromUtf8(txt(c.Titulo), sqlite3_column_bytes(st, c.Titulo));
    l.Indice = sqlite3_column_type(st, c.Indice) == SQLITE_NULL ? -1 : sqlite3_column_int(st, c.Indice);
    if (l.Tipo == 1)
      l.Regra = QByteArray(txt(c.Regra), sqlite3_column_bytes(st, c.Regra));
    if (sqlite3_column_type(st, c.Concluida) != SQLITE_NULL)
      l.Concluida = aparado(txt(c.Concluida), sqlite3_column_bytes(st, c.Concluida));
    linhas.push_back(std::move(l));
  }
  if (rc != SQLITE_DONE)
    nFalharBench(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st))));
}

// The rows of a PostgreSQL result (text format).
inline void lerLinhas(const PGresult *r, std::vector<TnLinhaCrua> &linhas) {
  const TnColunasAgenda c([r](const char *nome) {
    const int i = PQfnumber(r, QByteArray(nome).toLower().constData());
    if (i < 0)
      nFalharBench(QStringLiteral("coluna %1 ausente").arg(QLatin1String(nome)));
    return i;
  });
  const int n = PQntuples(r);
  linhas.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    TnLinhaCrua l;
    auto nulo = [&](int col) { return PQgetisnull(r, i, col) != 0; };
    l.Id = std::strtoll(PQgetvalue(r, i, c.Id), nullptr, 10);
    l.TemPai = !nulo(c.Pai);
    l.Pai = std::strtoll(PQgetvalue(r, i, c.Pai), nullptr, 10);
    l.Tipo = std::atoi(PQgetvalue(r, i, c.Tipo));
    if (!lerDataHora(PQgetvalue(r, i, c.Inicio), PQgetlength(r, i, c.Inicio), l.Inicio) ||
        !lerDataHora(PQgetvalue(r, i, c.Fim), PQgetlength(r, i, c.Fim), l.Fim))
      nFalharBench(QStringLiteral("data que a referência não lê"));
    l.Opcoes = std::atoi(PQgetvalue(r, i, c.Opcoes));
    l.Titulo = QString::fromUtf8(PQgetvalue(r, i, c.Titulo), PQgetlength(r, i, c.Titulo));
    l.Indice = nulo(c.Indice) ? -1 : std::atoi(PQgetvalue(r, i, c.Indice));
    if (l.Tipo == 1)
      l.Regra = QByteArray(PQgetvalue(r, i, c.Regra), PQgetlength(r, i, c.Regra));
    if (!nulo(c.Concluida))
      l.Concluida = aparado(PQgetvalue(r, i, c.Concluida), PQgetlength(r, i, c.Concluida));
    linhas.push_back(std::move(l));
  }
}

// Runs `sql` ($1, $2... given as text) and keeps its rows; the time from
// the statement's preparation to the last row kept is the caller's.
inline void lerAgenda(sqlite3 *db, const QByteArray &sql, const QList<QByteArray> &valores,
                      std::vector<TnLinhaCrua> &linhas) {
  QByteArray texto = sql;
  texto.replace('$', '?');
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(db, texto.constData(), -1, &st, nullptr) != SQLITE_OK)
    nFalharBench(QString::fromUtf8(sqlite3_errmsg(db)));
  for (qsizetype i = 0; i < valores.size(); ++i)
    sqlite3_bind_text(st, int(i + 1), valores[i].constData(), int(valores[i].size()), SQLITE_STATIC);
  lerLinhas(st, linhas);
  sqlite3_finalize(st);
}
inline void lerAgenda(PGconn *pg, const QByteArray &sql, const QList<QByteArray> &valores,
                      std::vector<TnLinhaCrua> &linhas) {
  QList<const char *> v;
  for (const QByteArray &x : valores)
    v << x.constData();
  PGresult *r = PQexecParams(pg, sql.constData(), int(v.size()), nullptr, v.constData(), nullptr, nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK)
    nFalharBench(QString::fromUtf8(PQerrorMessage(pg)));
  lerLinhas(r, linhas);
  PQclear(r);
}

// The wall clock now, as the references count it.
inline qint64 agoraMs(const QDateTime &agora) {
  return diasDe(agora.date().year(), agora.date().month(), agora.date().day()) * MS_DIA +
         agora.time().msecsSinceStartOfDay() / 1000 * 1000;
}

} // namespace nbench_agenda
