// The generation of module appointments run from its form in the real
// program: the program binary started on the offscreen platform with the
// window driver of the tests loaded, which triggers the class's menu action,
// types the month and the configuration and runs it; the main menu's
// "Custos" drop-down offers it. On SQLite and PostgreSQL.
#include "nConexaoBD_U.h"
#include "nTestePeloMenu.h"

#include <QDate>
#include <QDateTime>

// This file's names, apart from those of the other test files built with it.
namespace test_apontamentos_pelo_menu {

namespace {

class ApontamentosPeloMenu : public TnTestePeloMenu {};

TEST_P(ApontamentosPeloMenu, GerarPeloMenu) {
  {
    TnConexaoBD con(FConfig, QStringLiteral("kivTesteApont"));
    con.Executar(QStringLiteral("insert into CFGAPONTMODULO (CODIGOCFGAPONT, DESCRCFGAPONT, MODULOSUBDIVISAO, "
                                "CONTARPARTDOBRADA, CONTARLCTOGER, CONSOLIDCONTACAIXA, DETALHARESTAB) values "
                                "(1, 'Configuração 1', '1;40;41;120', '0', '0', '0', '0')"));
    for (int modulo : {2, 5})
      con.Executar(QStringLiteral("insert into DEPARTAMENTOESCRIT (CODIGODPTOESCRIT, DESCRDPTOESCRIT, CODIGOMODULO) "
                                  "values (:c, 'Departamento', :m)"),
                   {modulo, modulo});
    const QString lcto = QStringLiteral("insert into LCTOMODULOFAMILIA (CODIGOEMPRESA, CODIGOESTAB, CODIGOUSUARIO, "
                                        "MODULOSUBDIVISAO, ORIGEMLCTO, DATALCTO, DATAHORADIGIT, PARTIDADOBRADA, "
                                        "LCTOGERENCIAL, CONSOLIDACAIXA) values (:e, 1, 1, :m, :o, :d, :h, '0', '0', '0')");
    const QDate dia(2024, 3, 10);
    for (const auto &[subdivisao, origem] : {std::pair{40, 1}, {41, 2}, {1, 1}})
      con.Executar(lcto, {10, subdivisao, origem, dia, QDateTime(dia, QTime(9, 0))});
  }
  {
    // Opened from its menu action: its form, and the "Custos" drop-down
    // offering it.
    const QStringList linhas = Abrir("TnKivDPGerarApontamentosModulos", false, {}, qEnvironmentVariable("KIV_TESTE_PNG_APONT"));
    EXPECT_TRUE(linhas.contains(QStringLiteral("abriu\tTnKivDPGerarApontamentosModulos TnFrmPowerParam")))
        << linhas.join(QLatin1Char('\n')).toStdString();
    bool custos = false;
    for (const QString &l : linhas)
      custos = custos || (l.startsWith(QStringLiteral("suspenso\tCustos: ")) &&
                          l.contains(QStringLiteral("Gerar Apontamentos Módulos")));
    EXPECT_TRUE(custos) << linhas.join(QLatin1Char('\n')).toStdString();
  }
  const QStringList linhas = Abrir("TnKivDPGerarApontamentosModulos", false, "pCompet=03/2024\npCodigoCfgApont=1");
  const std::string todas = linhas.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(linhas.contains(QStringLiteral("executou\t1"))) << todas;
  EXPECT_TRUE(linhas.contains(QStringLiteral("lista\t2 Apontamentos gerados"))) << todas;
  EXPECT_EQ(Ler(QStringLiteral("select CODIGOEMPRESA, CODIGOMODULO, QTDADEDIGIT, QTDADEIMPORT, QTDADEAUTOM from "
                               "CONTROLEMODULO where COMPETCONTROLE = :c order by 1, 2"),
                {QDate(2024, 3, 1)}),
            (QStringList{QStringLiteral("10/2/1/0/0"), QStringLiteral("10/5/1/1/0")}));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Bancos, ApontamentosPeloMenu, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_apontamentos_pelo_menu
