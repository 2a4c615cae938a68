#include "nExcecoes_U.h"
#include "nKivDatasTarefa_U.h"
#include <QSet>
#include <gtest/gtest.h>

// This file's names, apart from those of the other test files built with it.
namespace test_datastarefa {

namespace {
QDate d(const char *iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

struct Caso {
  const char *nome;
  int periodo;
  const char *meses;
  int dia;
  int regra;
  const char *inicial;
  const char *final;
  std::vector<const char *> feriados;
  std::vector<const char *> esperadas;
};

std::vector<Caso> casos() {
  return {
      {"MensalDia31MesesCurtos", 4, "1;2;4", 31, 0, "2025-01-01", "2025-12-31", {},
       {"2025-01-31", "2025-02-28", "2025-04-30"}},
      {"MensalDia31SabadoVoltaParaSexta", 4, "5", 31, 1, "2025-01-01", "2025-12-31", {}, {"2025-05-30"}},
      {"MensalDia0UltimoDiaAnoBissexto", 4, "1;2;3", 0, 0, "2024-01-01", "2024-03-31", {},
       {"2024-01-31", "2024-02-29", "2024-03-31"}},
      {"MensalEntradaVaziaIgnorada", 4, "1;;2;", 10, 0, "2025-01-01", "2025-03-31", {}, {"2025-01-10", "2025-02-10"}},
      {"DecendialDia0", 2, "", 0, 0, "2025-04-01", "2025-04-30", {}, {"2025-04-10", "2025-04-20", "2025-04-30"}},
      {"DecendialDia5", 2, "", 5, 0, "2025-04-01", "2025-04-30", {}, {"2025-04-05", "2025-04-15", "2025-04-25"}},
      {"DecendialComecandoDia12", 2, "", 5, 0, "2025-04-12", "2025-04-30", {}, {"2025-04-15", "2025-04-25"}},
      {"QuinzenalDia0", 3, "", 0, 0, "2025-04-01", "2025-05-31", {},
       {"2025-04-15", "2025-04-30", "2025-05-15", "2025-05-31"}},
      {"QuinzenalDia10", 3, "", 10, 0, "2025-04-01", "2025-05-31", {},
       {"2025-04-10", "2025-04-25", "2025-05-10", "2025-05-25"}},
      {"SemanalSegundas", 1, "", 2, 0, "2025-03-05", "2025-03-25", {}, {"2025-03-10", "2025-03-17", "2025-03-24"}},
      {"SemanalDia0Sabados", 1, "", 0, 0, "2025-03-01", "2025-03-16", {}, {"2025-03-01", "2025-03-08", "2025-03-15"}},
      // Sunday 1 June 2025 with rule 1 would go to Saturday 31 May: it leaves the month and stays on the 1st.
      {"DomingoDia1NaoSaiDoMes", 4, "6", 1, 1, "2025-06-01", "2025-06-30", {}, {"2025-06-01"}},
      // Saturday 7 June 2025, rule 2, Monday 9 a holiday: Tuesday 10.
      {"SabadoSeguidoDeFeriadoNaSegunda", 4, "6", 7, 2, "2025-06-01", "2025-06-30", {"2025-06-09"}, {"2025-06-10"}},
      // A holiday with rule 0 does not move.
      {"FeriadoSemRegraFica", 4, "6", 9, 0, "2025-06-01", "2025-06-30", {"2025-06-09"}, {"2025-06-09"}},
      // Monthly day 28 with the range ending on the 20th: outside the range.
      {"ForaDaFaixaFinal", 4, "6", 28, 0, "2025-06-01", "2025-06-20", {}, {}},
      // Day 31 of May 2025 is a Saturday; rule 2 would leave May, so it stays on the 31st
      // although the range ends on the 30th? No: requested day 31 > 30 is out of range.
      {"DeslocadoParaForaMasRequisitadoDentro", 4, "5", 30, 2, "2025-05-01", "2025-05-30", {"2025-05-30"},
       {"2025-05-30"}},
  };
}

class DatasTarefa : public ::testing::TestWithParam<Caso> {};
} // namespace

TEST_P(DatasTarefa, GeraAsDatasDaRegra) {
  const Caso &c = GetParam();
  TnTarefaDatas t{c.periodo, QString::fromLatin1(c.meses), c.dia, c.regra};
  TnFaixaDatas f{d(c.inicial), d(c.final), QDate(), false};
  QSet<QDate> feriados;
  for (const char *x : c.feriados)
    feriados.insert(d(x));
  QList<QDate> obtidas = nDatasTarefa(t, f, [&](const QDate &x) { return feriados.contains(x); });
  QStringList texto;
  for (const QDate &x : obtidas)
    texto << x.toString(Qt::ISODate);
  QStringList esperado;
  for (const char *x : c.esperadas)
    esperado << QString::fromLatin1(x);
  EXPECT_EQ(texto.join(' ').toStdString(), esperado.join(' ').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Casos, DatasTarefa, ::testing::ValuesIn(casos()),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(DatasTarefaIndefinida, UmaDataQualquerQueSejaAFaixa) {
  TnTarefaDatas t{0, QString(), 0, 2};
  // 2025-03-08 is a Saturday: rule 2 moves it to Monday the 10th.
  TnFaixaDatas soIndefinidas{QDate(), QDate(), QDate(2025, 3, 8), true};
  EXPECT_EQ(nDatasTarefa(t, soIndefinidas), QList<QDate>{QDate(2025, 3, 10)});
  TnFaixaDatas comFaixa{QDate(2025, 1, 1), QDate(2025, 12, 31), QDate(2025, 3, 8), false};
  EXPECT_EQ(nDatasTarefa(t, comFaixa), QList<QDate>{QDate(2025, 3, 10)});
}

TEST(DatasTarefaMeses, EntradaQueNaoEhNumeroParaAGeracao) {
  TnTarefaDatas t{4, QStringLiteral("1;x"), 5, 0};
  TnFaixaDatas f{QDate(2025, 2, 1), QDate(2025, 2, 28), QDate(), false};
  EXPECT_THROW(nDatasTarefa(t, f), EnErro);
}

} // namespace test_datastarefa
