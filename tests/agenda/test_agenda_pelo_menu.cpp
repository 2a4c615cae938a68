// The agenda register and the user selection opened in the real program
// (the program binary on the offscreen platform, driven by the window driver
// of the tests): from their menu actions and, the agenda, from the main
// menu's "Agenda" tool button; on SQLite and PostgreSQL, the agenda table
// created by the program's conversion.
#include "nTestePeloMenu.h"

namespace {

class AgendaPeloMenu : public TnTestePeloMenu {};

TEST_P(AgendaPeloMenu, AgendaESelecaoDeUsuarioAbrem) {
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from AGENDAUSUARIO")), QStringList{QStringLiteral("0")});
  const struct {
    const char *Classe;
    bool Botao;
  } casos[] = {{"TnKivDMAgendaUsuario", false}, {"TnKivDMAgendaUsuario", true}, {"TnKivDPUsuario", false}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(std::string(caso.Classe) + (caso.Botao ? " (botão)" : ""));
    const QStringList linhas = Abrir(caso.Classe, caso.Botao);
    const QString esperado = QStringLiteral("abriu\t") + QString::fromLatin1(caso.Classe) + QLatin1Char(' ');
    bool abriu = false;
    for (const QString &l : linhas)
      abriu = abriu || l.startsWith(esperado);
    EXPECT_TRUE(abriu) << linhas.join(QLatin1Char('\n')).toStdString();
  }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Bancos, AgendaPeloMenu, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);
