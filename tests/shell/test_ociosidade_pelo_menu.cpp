// Idle time in the real program (nKiv on the offscreen platform, driven by
// the tests' window driver), on SQLite and PostgreSQL: time counting on,
// paused after one idle minute. A register is opened, given one key press
// and left without input for well over a minute, the pointer resting on it
// (the window system's own moves, enter and hover events every second).
// What is stored at the exit is the time up to the end of the idle minute,
// not the whole stay.
#include "nTestePeloMenu.h"

// This file's names, apart from those of the other test files built with it.
namespace test_ociosidade_pelo_menu {

namespace {

class OciosidadePeloMenu : public TnTestePeloMenu {};

TEST_P(OciosidadePeloMenu, TempoOciosoNaoEGravado) {
  Escrever(QStringLiteral("update CFGCONTAGEMTEMPO set STATUS = '1', OPCAOCONTROLETEMPO = 1, TEMPOOCIOSIDADE = 1"));
  // Far enough past the minute that a count of the idle time could not be
  // taken for the minute, whatever the time from the opening to the key.
  constexpr qint64 EsperaMs = 90000;
  FAmbienteRoteiro = {{"KIV_ROTEIRO_OCIOSO_MS", QByteArray::number(EsperaMs)}};
  // The stay itself, and a start and an end as slow as they may be.
  FLimiteMs = int(EsperaMs) + 180000;
  const QStringList linhas = Abrir("TnKivDMCustoEscrit");
  const std::string todas = linhas.join(QLatin1Char('\n')).toStdString();
  const QStringList ocioso = linhas.filter(QStringLiteral("ocioso\t"));
  ASSERT_EQ(ocioso.size(), 1) << todas;
  const qint64 ociosoMs = ocioso[0].section(QLatin1Char('\t'), 1).toLongLong();
  ASSERT_GE(ociosoMs, EsperaMs) << todas;
  EXPECT_TRUE(linhas.contains(QStringLiteral("abriu\tTnKivDMCustoEscrit TnFrmVisDataSet"))) << todas;

  // Counted: from the opening up to a minute after the key press; the
  // idle stay after that minute, at least half a minute, is not.
  const QStringList tempo = Ler(QStringLiteral("select count(*), sum(TEMPOUSO) from TEMPOUSO"));
  ASSERT_EQ(tempo.size(), 1);
  ASSERT_EQ(tempo[0].section(QLatin1Char('/'), 0, 0), QStringLiteral("1")) << tempo[0].toStdString();
  const qint64 segundos = tempo[0].section(QLatin1Char('/'), 1).toLongLong();
  EXPECT_GE(segundos, 60);
  EXPECT_LT(segundos, ociosoMs / 1000) << "o tempo ocioso foi gravado";
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Bancos, OciosidadePeloMenu, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_ociosidade_pelo_menu
