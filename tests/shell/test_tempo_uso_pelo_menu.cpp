// The time-of-use register and consultation opened from the real program's
// menu: the program binary started on the offscreen platform with the
// window driver of the tests loaded, which triggers each class's menu
// action, accepts the period asked and tells which form opened, the messages
// shown and the items of the main menu's drop-down buttons; on SQLite and
// PostgreSQL. Time counting is not configured in a new database: the
// register tells where to configure it and opens all the same.
#include "nTestePeloMenu.h"

// This file's names, apart from those of the other test files built with it.
namespace test_tempo_uso_pelo_menu {

namespace {

class TempoUsoPeloMenu : public TnTestePeloMenu {};

const QString KConfigurar = QStringLiteral(
    "Para acessar esta rotina é necessário configurar a contagem de tempo de uso. "
    "Para tal basta acessar a tela de configuração disponível na jornada da produtividade");

TEST_P(TempoUsoPeloMenu, CadastroEConsultaAbrem) {
  const struct {
    const char *Classe;
    const char *Form;
    bool Mensagem;
  } casos[] = {{"TnKivDMTempoUso", "TnFrmVisDataSet", true}, {"TnKivDCTempoUso", "", false}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.Classe);
    const QStringList linhas = Abrir(caso.Classe);
    const std::string todas = linhas.join(QLatin1Char('\n')).toStdString();
    const QString esperado = QStringLiteral("abriu\t") + QString::fromLatin1(caso.Classe) + QLatin1Char(' ');
    const QStringList abriu = linhas.filter(esperado);
    ASSERT_EQ(abriu.size(), 1) << todas;
    if (*caso.Form)
      EXPECT_EQ(abriu[0].mid(esperado.size()), QString::fromLatin1(caso.Form));
    EXPECT_TRUE(linhas.contains(QStringLiteral("selecao\tSelecionar Período"))) << todas;
    EXPECT_EQ(linhas.contains(QStringLiteral("mensagem\t") + KConfigurar), caso.Mensagem) << todas;
    // The "Custos" drop-down lists the register.
    const QStringList custos = linhas.filter(QStringLiteral("suspenso\tCustos: "));
    ASSERT_EQ(custos.size(), 1) << todas;
    EXPECT_TRUE(custos[0].split(QStringLiteral(": ")).value(1).split(QStringLiteral("; ")).contains(
        QStringLiteral("Tempo Uso")))
        << todas;
  }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Bancos, TempoUsoPeloMenu, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_tempo_uso_pelo_menu
