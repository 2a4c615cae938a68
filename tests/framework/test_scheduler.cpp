// The scheduler's appointment model: recurrence rules, their stored text,
// the occurrence calculator and the expansion of stored rows into what a
// view shows.
#include "nSchedulerEvent_U.h"
#include "nSchedulerRecurrence_U.h"
#include "nTesteTempo.h"

#include <gtest/gtest.h>

// This file's names, apart from those of the other test files built with it.
namespace test_scheduler {

namespace {

// Wall-clock times, as the storage gives them to the scheduler.
QDateTime dh(const char *texto) {
  QDateTime t = QDateTime::fromString(QString::fromLatin1(texto), QStringLiteral("dd/MM/yyyy HH:mm"));
  return QDateTime(t.date(), t.time(), Qt::UTC);
}

TnSchedulerEvent padrao(qint64 id, const char *inicio, const char *fim, const QString &regra) {
  TnSchedulerEvent e;
  e.Id = id;
  e.Tipo = ntePadraoSerie;
  e.Inicio = dh(inicio);
  e.Fim = dh(fim);
  e.InfoRecorrencia = regra;
  e.Titulo = QStringLiteral("Reunião");
  e.DefinirCampo(QStringLiteral("CONCLUIDA"), 0);
  return e;
}

TnSchedulerEvent excecao(qint64 id, qint64 pai, int indice, int tipo, const char *inicio = nullptr,
                         const char *fim = nullptr) {
  TnSchedulerEvent e;
  e.Id = id;
  e.IdPai = pai;
  e.Tipo = tipo;
  e.IndiceRecorrencia = indice;
  if (inicio) {
    e.Inicio = dh(inicio);
    e.Fim = dh(fim);
  }
  return e;
}

QStringList inicios(const QList<TnSchedulerEvent> &eventos) {
  QStringList s;
  for (const TnSchedulerEvent &e : eventos)
    s << e.Inicio.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
  return s;
}

QStringList datasDaSerie(const char *inicio, const char *fim, const char *regra, int maximo = 20) {
  TnCalculadoraOcorrencias c(dh(inicio), dh(fim), TnSchedulerRecurrence::Ler(QString::fromLatin1(regra)));
  QStringList s;
  QDateTime i, f;
  for (int n = 0; n < maximo && c.Ocorrencia(n, i, f); ++n)
    s << i.toString(QStringLiteral("dd/MM/yyyy"));
  return s;
}

const QString SEMANAL = QStringLiteral("R1|W|1|1000000|0|0|0|C4");

} // namespace

TEST(SchedulerSerie, SemanalTemQuatroOcorrenciasComOIdEOIndiceDoPadrao) {
  const TnSchedulerEvent p = padrao(7, "03/03/2025 09:00", "03/03/2025 10:00", SEMANAL);
  EXPECT_EQ(p.Calculadora().Quantidade(), std::optional<int>(4));
  const auto eventos = Expandir({p}, dh("01/03/2025 00:00"), dh("01/04/2025 00:00"));
  ASSERT_EQ(inicios(eventos),
            QStringList({"03/03/2025 09:00", "10/03/2025 09:00", "17/03/2025 09:00", "24/03/2025 09:00"}));
  for (int i = 0; i < eventos.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(eventos[i].Tipo, nteOcorrencia);
    EXPECT_EQ(eventos[i].Id.toLongLong(), 7);
    EXPECT_EQ(eventos[i].IdPadrao().toLongLong(), 7);
    EXPECT_EQ(eventos[i].IndiceRecorrencia, i);
    EXPECT_EQ(eventos[i].Fim, eventos[i].Inicio.addSecs(3600));
    EXPECT_FALSE(eventos[i].TemEventoArmazenado());
    EXPECT_EQ(eventos[i].Campo(QStringLiteral("concluida")).toInt(), 0); // the pattern's, any case
    EXPECT_TRUE(eventos[i].Campo(QStringLiteral("OUTRO")).isNull());
  }
  // Nothing past the end, and the index of a start.
  QDateTime i, f;
  EXPECT_FALSE(p.Calculadora().Ocorrencia(4, i, f));
  EXPECT_EQ(p.Calculadora().IndiceEm(dh("17/03/2025 09:00")), 2);
  EXPECT_EQ(p.Calculadora().IndiceEm(dh("17/03/2025 10:00")), -1);
  EXPECT_EQ(p.Calculadora().IndiceEm(dh("18/03/2025 09:00")), -1);
}

TEST(SchedulerSerie, OcorrenciaAlteradaAparecePorSiEExcluidaSome) {
  const TnSchedulerEvent p = padrao(7, "03/03/2025 09:00", "03/03/2025 10:00", SEMANAL);
  const QDateTime de = dh("01/03/2025 00:00"), ate = dh("01/04/2025 00:00");

  const auto alterada = Expandir({p, excecao(20, 7, 2, nteOcorrenciaAlterada, "18/03/2025 14:00", "18/03/2025 15:00")},
                                 de, ate);
  ASSERT_EQ(inicios(alterada),
            QStringList({"03/03/2025 09:00", "10/03/2025 09:00", "18/03/2025 14:00", "24/03/2025 09:00"}));
  EXPECT_EQ(alterada[2].Id.toLongLong(), 20);
  EXPECT_EQ(alterada[2].Tipo, nteOcorrenciaAlterada);
  EXPECT_TRUE(alterada[2].TemEventoArmazenado());

  // A deleted occurrence keeps its place in the series: the next ones are
  // not renumbered and the count stays.
  const auto excluida = Expandir({p, excecao(21, 7, 1, nteOcorrenciaExcluida)}, de, ate);
  EXPECT_EQ(inicios(excluida), QStringList({"03/03/2025 09:00", "17/03/2025 09:00", "24/03/2025 09:00"}));
  EXPECT_EQ(excluida[1].IndiceRecorrencia, 2);
  EXPECT_EQ(p.Calculadora().Quantidade(), std::optional<int>(4));

  // Moved outside the window: the occurrence is gone from March, and shown
  // once where it went.
  const QList<TnSchedulerEvent> movida{p, excecao(22, 7, 3, nteOcorrenciaAlterada, "02/04/2025 08:00", "02/04/2025 09:00")};
  EXPECT_EQ(Expandir(movida, de, ate).size(), 3);
  EXPECT_EQ(inicios(Expandir(movida, ate, dh("01/05/2025 00:00"))), QStringList({"02/04/2025 08:00"}));
}

TEST(SchedulerSerie, VariasExcecoesDoMesmoIndiceValeADeMenorId) {
  const TnSchedulerEvent p = padrao(7, "03/03/2025 09:00", "03/03/2025 10:00", SEMANAL);
  const QList<TnSchedulerEvent> linhas{
      p, excecao(31, 7, 0, nteOcorrenciaAlterada, "04/03/2025 09:00", "04/03/2025 10:00"),
      excecao(30, 7, 0, nteOcorrenciaAlterada, "05/03/2025 09:00", "05/03/2025 10:00"),
      // Without their pattern: the changed one is shown, the deleted one ignored.
      excecao(40, 99, 0, nteOcorrenciaAlterada, "06/03/2025 09:00", "06/03/2025 10:00"),
      excecao(41, 99, 1, nteOcorrenciaExcluida)};
  ASSERT_NE(nExcecaoDe(linhas, 7, 0), nullptr);
  EXPECT_EQ(nExcecaoDe(linhas, 7, 0)->Id.toLongLong(), 30);
  EXPECT_EQ(nExcecaoDe(linhas, 7, 1), nullptr);
  const auto eventos = Expandir(linhas, dh("01/03/2025 00:00"), dh("08/03/2025 00:00"));
  ASSERT_EQ(inicios(eventos), QStringList({"05/03/2025 09:00", "06/03/2025 09:00"}));
  EXPECT_EQ(eventos[0].Id.toLongLong(), 30);
  EXPECT_EQ(eventos[1].Id.toLongLong(), 40);
}

TEST(SchedulerSerie, DatasDasRegrasConferidasAMao) {
  struct Caso {
    const char *Regra;
    const char *Inicio;
    QStringList Datas;
  };
  const Caso casos[] = {
      // Months without a 31st are skipped.
      {"R1|M|1|0000000|31|0|0|C4", "31/01/2025 09:00", {"31/01/2025", "31/03/2025", "31/05/2025", "31/07/2025"}},
      // The last day of the month.
      {"R1|M|1|1111111|0|5|0|C4", "31/01/2025 09:00", {"31/01/2025", "28/02/2025", "31/03/2025", "30/04/2025"}},
      // The last Friday.
      {"R1|M|1|0000100|0|5|0|C3", "31/01/2025 09:00", {"31/01/2025", "28/02/2025", "28/03/2025"}},
      // Weekdays up to and including 10/03.
      {"R1|B|1|1111100|0|0|0|U20250310", "07/03/2025 09:00", {"07/03/2025", "10/03/2025"}},
      // Every second week on Tuesday and Thursday, counted from the start's week.
      {"R1|W|2|0101000|0|0|0|C5", "05/03/2025 09:00", {"06/03/2025", "18/03/2025", "20/03/2025", "01/04/2025", "03/04/2025"}},
      // Every three days.
      {"R1|D|3|0000000|0|0|0|C3", "30/12/2024 09:00", {"30/12/2024", "02/01/2025", "05/01/2025"}},
      // The second weekday of every other month.
      {"R1|M|2|1111100|0|2|0|C3", "01/03/2025 09:00", {"04/03/2025", "02/05/2025", "02/07/2025"}},
      // 29 February: leap years only.
      {"R1|Y|1|0000000|29|0|2|C3", "29/02/2024 09:00", {"29/02/2024", "29/02/2028", "29/02/2032"}},
      // The first weekend day of June every two years.
      {"R1|Y|2|0000011|0|1|6|C2", "01/01/2025 09:00", {"01/06/2025", "05/06/2027"}},
      // Day 31 every 12 months from April never comes: no occurrence at all.
      {"R1|M|12|0000000|31|0|0|N", "01/04/2025 09:00", {}},
      // 30 February never comes: a count series ends with fewer.
      {"R1|Y|1|0000000|30|0|2|C3", "01/01/2025 09:00", {}},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.Regra);
    ASSERT_TRUE(TnSchedulerRecurrence::Ler(QString::fromLatin1(c.Regra)).Conhecida());
    EXPECT_EQ(datasDaSerie(c.Inicio, c.Inicio, c.Regra), c.Datas);
  }
  // Counts: as many as there are, and "no end" only where a date recurs.
  auto quantidade = [](const char *regra, const char *inicio) {
    return TnCalculadoraOcorrencias(dh(inicio), dh(inicio), TnSchedulerRecurrence::Ler(QString::fromLatin1(regra)))
        .Quantidade();
  };
  EXPECT_EQ(quantidade("R1|B|1|1111100|0|0|0|U20250310", "07/03/2025 09:00"), std::optional<int>(2));
  EXPECT_EQ(quantidade("R1|Y|1|0000000|30|0|2|C3", "01/01/2025 09:00"), std::optional<int>(0));
  EXPECT_EQ(quantidade("R1|M|12|0000000|31|0|0|N", "01/04/2025 09:00"), std::optional<int>(0));
  EXPECT_EQ(quantidade("R1|Y|1|0000000|29|0|2|N", "01/03/2025 09:00"), std::nullopt);
}

TEST(SchedulerSerie, PadraoQueNaoCasaComARegraNaoEOcorrencia) {
  // Starts on a Wednesday, the rule names Mondays: the first occurrence is
  // the next Monday, at the pattern's time and with its duration.
  TnCalculadoraOcorrencias c(dh("05/03/2025 09:30"), dh("05/03/2025 11:00"), TnSchedulerRecurrence::Ler(SEMANAL));
  QDateTime i, f;
  ASSERT_TRUE(c.Ocorrencia(0, i, f));
  EXPECT_EQ(i, dh("10/03/2025 09:30"));
  EXPECT_EQ(f, dh("10/03/2025 11:00"));
  // An occurrence that runs past midnight keeps its length.
  TnCalculadoraOcorrencias noite(dh("03/03/2025 22:00"), dh("04/03/2025 02:00"), TnSchedulerRecurrence::Ler(SEMANAL));
  ASSERT_TRUE(noite.Ocorrencia(1, i, f));
  EXPECT_EQ(f, dh("11/03/2025 02:00"));
  // It overlaps a window that begins after its start.
  EXPECT_EQ(inicios(Expandir({padrao(1, "03/03/2025 22:00", "04/03/2025 02:00", SEMANAL)}, dh("11/03/2025 00:00"),
                             dh("12/03/2025 00:00"))),
            QStringList({"10/03/2025 22:00"}));
}

TEST(SchedulerSerie, SobreposicaoNaJanela) {
  TnSchedulerEvent unico;
  unico.Id = 1;
  unico.Inicio = dh("10/03/2025 09:00");
  unico.Fim = dh("10/03/2025 10:00");
  TnSchedulerEvent instante = unico;
  instante.Id = 2;
  instante.Fim = instante.Inicio;
  struct Caso {
    const char *De, *Ate;
    int Unico, Instante;
  };
  const Caso casos[] = {
      {"10/03/2025 10:00", "11/03/2025 00:00", 0, 0}, // ends when the window begins
      {"10/03/2025 00:00", "10/03/2025 09:00", 0, 0}, // starts when the window ends
      {"10/03/2025 09:00", "10/03/2025 09:01", 1, 1}, // starts when the window begins
      {"10/03/2025 09:59", "10/03/2025 12:00", 1, 0},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.De);
    const auto eventos = Expandir({unico, instante}, dh(c.De), dh(c.Ate));
    int u = 0, i = 0;
    for (const auto &e : eventos)
      (e.Id.toInt() == 1 ? u : i)++;
    EXPECT_EQ(u, c.Unico);
    EXPECT_EQ(i, c.Instante);
  }
}

TEST(SchedulerRegra, TextoGravadoIdaEVolta) {
  const char *validas[] = {
      "R1|D|1|0000000|0|0|0|N",           "R1|D|999|0000000|0|0|0|C9999",   "R1|B|1|1111100|0|0|0|U20251231",
      "R1|W|999|1111111|0|0|0|N",         "R1|W|1|0000001|0|0|0|C1",        "R1|M|1|0000000|31|0|0|N",
      "R1|M|3|0010000|0|4|0|C12",         "R1|M|1|1111111|0|5|0|N",         "R1|M|1|0000011|0|1|0|N",
      "R1|Y|1|0000000|29|0|2|U20300101",  "R1|Y|5|1111100|0|5|12|C3",
  };
  for (const char *t : validas) {
    SCOPED_TRACE(t);
    const QString texto = QString::fromLatin1(t);
    const TnSchedulerRecurrence r = TnSchedulerRecurrence::Ler(texto);
    EXPECT_TRUE(r.Conhecida());
    EXPECT_EQ(r.Texto(), texto);
    EXPECT_LE(r.Texto().size(), 60);
    EXPECT_EQ(TnSchedulerRecurrence::Ler(r.Texto()), r);
  }
  // A rule built in code writes a text that reads back to it.
  TnSchedulerRecurrence r;
  r.Frequencia = TnFrequenciaRecorrencia::Anual;
  r.Intervalo = 999;
  r.Ordinal = 5;
  r.Dias = {true, true, true, true, true, true, true};
  r.Mes = 12;
  r.Fim = TnFimRecorrencia::Data;
  r.Ate = QDate(2025, 12, 31);
  ASSERT_TRUE(r.Valida());
  EXPECT_EQ(r.Texto(), QStringLiteral("R1|Y|999|1111111|0|5|12|U20251231"));
  EXPECT_EQ(TnSchedulerRecurrence::Ler(r.Texto()), r);
}

TEST(SchedulerRegra, TextoDesconhecidoLidoSemErroEGuardadoComoVeio) {
  const QString desconhecidos[] = {
      QStringLiteral("ABC\x01\x02\x1f"),
      QStringLiteral("R1|W|0|1000000|0|0|0|N"),   // interval 0
      QStringLiteral("R1|W|1|100000|0|0|0|N"),    // mask of six days
      QStringLiteral("R1|M|1|0000000|32|0|0|N"),  // day 32
      QStringLiteral("R1|M|1|0000100|3|2|0|N"),   // a day and an ordinal
      QStringLiteral("R1|B|1|1111110|0|0|0|N"),   // weekdays with another mask
      QStringLiteral("R1|W|01|1000000|0|0|0|N"),  // a number written otherwise
      QStringLiteral("R1|D|1|0000000|0|0|0|U20250230"),
      QStringLiteral("R1|D|1|0000000|0|0|0|C0"),
      QStringLiteral("R1|Y|1|0000000|10|0|0|N"),  // yearly without a month
      QString(),
  };
  for (const QString &texto : desconhecidos) {
    SCOPED_TRACE(texto.toStdString());
    const TnSchedulerRecurrence r = TnSchedulerRecurrence::Ler(texto);
    EXPECT_FALSE(r.Conhecida());
    EXPECT_EQ(r.Texto(), texto);
    const TnSchedulerEvent p = padrao(3, "03/03/2025 09:00", "03/03/2025 10:00", texto);
    EXPECT_EQ(p.Calculadora().Quantidade(), std::optional<int>(1));
    const auto eventos = Expandir({p}, dh("01/01/2025 00:00"), dh("01/01/2026 00:00"));
    ASSERT_EQ(eventos.size(), 1);
    EXPECT_EQ(eventos[0].Inicio, p.Inicio);
    EXPECT_EQ(eventos[0].Fim, p.Fim);
    EXPECT_EQ(eventos[0].IndiceRecorrencia, 0);
    EXPECT_EQ(eventos[0].InfoRecorrencia, texto);
  }
}

TEST(SchedulerEvento, DiaInteiroDaMeiaNoiteAoDiaSeguinteAoUltimo) {
  TnSchedulerEvent e;
  e.Inicio = dh("10/03/2025 09:00");
  e.Fim = dh("12/03/2025 17:00");
  e.Opcoes = 0x40; // a bit of another program, kept
  e.DefinirDiaInteiro(true);
  EXPECT_EQ(e.Inicio, dh("10/03/2025 00:00"));
  EXPECT_EQ(e.Fim, dh("13/03/2025 00:00"));
  EXPECT_EQ(e.Opcoes, 0x41);
  EXPECT_TRUE(e.DiaInteiro());
  EXPECT_EQ(TnSchedulerEvent().Estado, nesOcupado);
}

TEST(SchedulerEvento, CoresDoLabel) {
  EXPECT_EQ(nCorDoLabel(65535), QColor(255, 255, 0));
  EXPECT_EQ(nCorDoLabel(255), QColor(255, 0, 0));
  EXPECT_EQ(nCorDoLabel(0x00BAED94), QColor(148, 237, 186));
  EXPECT_FALSE(nCorDoLabel(536870912).isValid());
  for (qint64 v : {qint64(65535), qint64(255), qint64(0x00BAED94), qint64(536870912)})
    EXPECT_EQ(nLabelDaCor(nCorDoLabel(v)), v);
  EXPECT_EQ(getColor(0), 0x20000000);
  EXPECT_EQ(getColor(1), 0x0000FFFF);
}

TEST(SchedulerDesempenho, SeriesLongasExpandidasDePressa) {
  // Each frequency without end from 01/01/2000, over one month of 2030.
  const char *regras[] = {"R1|D|1|0000000|0|0|0|N", "R1|B|1|1111100|0|0|0|N", "R1|W|1|1010100|0|0|0|N",
                          "R1|M|1|0000000|15|0|0|N", "R1|Y|1|0000000|10|0|3|N"};
  const QDateTime de = dh("01/03/2030 00:00"), ate = dh("01/04/2030 00:00");
  for (const char *regra : regras) {
    SCOPED_TRACE(regra);
    const qint64 inicio = nMsDoProcessador();
    const auto eventos = Expandir({padrao(1, "01/01/2000 09:00", "01/01/2000 10:00", QString::fromLatin1(regra))}, de, ate);
    const qint64 ms = nMsDoProcessador() - inicio;
    EXPECT_FALSE(eventos.isEmpty());
    EXPECT_LT(ms, 200);
    std::printf("[ medida  ] %s: %d ocorrências em %lld ms\n", regra, int(eventos.size()), ms);
  }
  // A daily series from 2024 over the year 2030.
  const auto ano = Expandir({padrao(1, "01/01/2024 09:00", "01/01/2024 10:00", QStringLiteral("R1|D|1|0000000|0|0|0|N"))},
                            dh("01/01/2030 00:00"), dh("01/01/2031 00:00"));
  EXPECT_EQ(ano.size(), 365);
  // A thousand weekly series over one year.
  QList<TnSchedulerEvent> mil;
  for (int i = 0; i < 1000; ++i)
    mil << padrao(i + 1, "06/01/2025 08:00", "06/01/2025 09:00", QStringLiteral("R1|W|1|0010000|0|0|0|N"));
  const qint64 inicio = nMsDoProcessador();
  const auto eventos = Expandir(mil, dh("01/01/2026 00:00"), dh("01/01/2027 00:00"));
  const qint64 ms = nMsDoProcessador() - inicio;
  EXPECT_EQ(eventos.size(), 1000 * 52);
  EXPECT_LT(ms, 2000);
  std::printf("[ medida  ] 1000 séries semanais num ano: %d ocorrências em %lld ms\n", int(eventos.size()), ms);
}

} // namespace test_scheduler
