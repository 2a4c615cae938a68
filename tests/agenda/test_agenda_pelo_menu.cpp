// The agenda register and the user selection opened in the real program
// (the program binary on the offscreen platform, driven by the window driver
// of the tests): from their menu actions and, the agenda, from the main
// menu's "Agenda" tool button; on SQLite and PostgreSQL, the agenda table
// created by the program's conversion.
#include "nTestePeloMenu.h"

#include <QImage>
#include <QSet>

// This file's names, apart from those of the other test files built with it.
namespace test_agenda_pelo_menu {

namespace {

class AgendaPeloMenu : public TnTestePeloMenu {};

TEST_P(AgendaPeloMenu, AgendaESelecaoDeUsuarioAbrem) {
  EXPECT_EQ(Ler(QStringLiteral("select count(*) from AGENDAUSUARIO")), QStringList{QStringLiteral("0")});
  const struct {
    const char *Classe;
    bool Botao;
    const char *Form; // the form's class; empty: any
  } casos[] = {{"TnKivDMAgendaUsuario", false, "TnKivFMAgendaUsuario"},
               {"TnKivDMAgendaUsuario", true, "TnKivFMAgendaUsuario"},
               {"TnKivDPUsuario", false, ""}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(std::string(caso.Classe) + (caso.Botao ? " (botão)" : ""));
    const QString png = FDir.filePath(QStringLiteral("%1%2.png").arg(QString::fromLatin1(caso.Classe)).arg(caso.Botao));
    const QStringList linhas = Abrir(caso.Classe, caso.Botao, {}, png);
    const QString esperado = QStringLiteral("abriu\t") + QString::fromLatin1(caso.Classe) + QLatin1Char(' ') +
                             QString::fromLatin1(caso.Form);
    bool abriu = false;
    for (const QString &l : linhas)
      abriu = abriu || (*caso.Form ? l == esperado : l.startsWith(esperado));
    EXPECT_TRUE(abriu) << linhas.join(QLatin1Char('\n')).toStdString();
    if (!*caso.Form)
      continue;
    // The picture of the agenda: the scheduler with the navigator and the
    // list of users beside it, not an empty window.
    const QImage imagem(png);
    ASSERT_FALSE(imagem.isNull()) << png.toStdString();
    EXPECT_GE(imagem.width(), 600);
    EXPECT_GE(imagem.height(), 400);
    QSet<QRgb> cores;
    for (int y = 0; y < imagem.height(); y += 7)
      for (int x = 0; x < imagem.width(); x += 7)
        cores.insert(imagem.pixel(x, y));
    EXPECT_GT(cores.size(), 8);
  }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Bancos, AgendaPeloMenu, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);

} // namespace test_agenda_pelo_menu
