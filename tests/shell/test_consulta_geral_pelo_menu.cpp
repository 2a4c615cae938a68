// "Consulta Geral" opened from the real program's menu on the offscreen
// platform, on SQLite and PostgreSQL: its own form opens in the main menu's
// tab, from the menu entry and from the tool bar's "Consulta" alike (the
// "Geral" / "Adm / Fin" bar included).
#include "nTestePeloMenu.h"

// This file's names, apart from those of the other test files built with it.
namespace test_consulta_geral_pelo_menu {

namespace {

class ConsultaGeralPeloMenu : public TnTestePeloMenu {};

TEST_P(ConsultaGeralPeloMenu, AbreSeuFormulario) {
  const QString png = FDir.filePath(QStringLiteral("consulta.png"));
  const QStringList linhas = Abrir("TnKivDPConsultaGeral", false, {}, png);
  EXPECT_TRUE(linhas.contains(QStringLiteral("abriu\tTnKivDPConsultaGeral TnKivFPConsultaGeral")))
      << linhas.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(linhas.filter(QStringLiteral("erro")).isEmpty()) << linhas.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(QFile::exists(png));
  // The tool bar's "Consulta" button opens the same form.
  const QStringList botao = Abrir("TnKivDPConsultaGeral", true);
  EXPECT_TRUE(botao.contains(QStringLiteral("abriu\tTnKivDPConsultaGeral TnKivFPConsultaGeral")))
      << botao.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(botao.filter(QStringLiteral("erro")).isEmpty()) << botao.join(QLatin1Char('\n')).toStdString();
}

} // namespace

KIV_TESTE_BANCOS(ConsultaGeralPeloMenu);

} // namespace test_consulta_geral_pelo_menu
