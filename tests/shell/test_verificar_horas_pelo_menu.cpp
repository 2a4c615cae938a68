// "Verificar Total Horas" opened from the real program's menu and run from
// its form on the offscreen platform, on SQLite and PostgreSQL: the cards
// the form shows after the run.
#include "nTestePeloMenu.h"

#include <QDate>

// This file's names, apart from those of the other test files built with it.
namespace test_verificar_horas_pelo_menu {

namespace {

class VerificarHorasPeloMenu : public TnTestePeloMenu {};

TEST_P(VerificarHorasPeloMenu, CardsDoPeriodo) {
  const QString usuario =
      Ler(QStringLiteral("select CODIGOUSUARIO from USUARIO where NOMEUSUARIO = 'Admin'")).value(0);
  ASSERT_FALSE(usuario.isEmpty());
  Escrever(QStringLiteral("update USUARIO set HORADIARIA = 480 where CODIGOUSUARIO = :u"), {usuario.toInt()});
  const struct {
    int Dia, Empresa, Atividade, Origem, Tempo;
  } linhas[] = {{1, 10, 3, 1, 18000}, {1, 0, 2, 2, 10800}, {4, 10, 3, 4, 27000}};
  for (const auto &l : linhas)
    Escrever(QStringLiteral("insert into TEMPOUSO (DATAUSO, CODIGOUSUARIO, CODIGOEMPRESA, CODIGOATIVIDADE, "
                            "ORIGEMDADO, TIPOREGISTRO, TEMPOUSO) values (:d, :u, :e, :a, :o, '1', :t)"),
             {QDate(2024, 3, l.Dia), usuario.toInt(), l.Empresa, l.Atividade, l.Origem, l.Tempo});
  const QStringList saida =
      Abrir("TnKivDPVerificarTotalHoras", false,
            QByteArray("pDataInicial=01/03/2024\npDataFim=31/03/2024\npCodigoUsuario=") + usuario.toUtf8());
  const std::string tudo = saida.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(saida.contains(QStringLiteral("executou\t1"))) << tudo;
  for (const char *card : {"MetaDiaria=08:00:00", "TotalDias=2", "MetaTotal=16:00:00", "HorasTrabalhadas=15:30:00",
                           "SaldoHoras=-00:30:00"})
    EXPECT_TRUE(saida.contains(QStringLiteral("card\t") + QString::fromLatin1(card))) << card << "\n" << tudo;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Bancos, VerificarHorasPeloMenu, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_verificar_horas_pelo_menu
