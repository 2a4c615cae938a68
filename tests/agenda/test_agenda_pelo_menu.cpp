// The agenda register and the user selection opened from the real program's
// menu: the program binary started on the offscreen platform with the window
// driver of the tests loaded, which triggers each class's menu action and
// tells which form opened; on SQLite and PostgreSQL.
#include "nTesteBanco.h"
#include "nTesteJob.h"

#include <QFile>

namespace {

class AgendaPeloMenu : public TnTesteJob {
protected:
  void SetUp() override {
    TnTesteJob::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    TnSaidaPrograma ini = nRodarPrograma(
        Com({QStringLiteral("--inicializar"), QStringLiteral("--usuario"), QStringLiteral("Admin")}),
        {{"KIV_SENHA", SENHA}});
    ASSERT_EQ(ini.Codigo, 0) << ini.Erro.toStdString();
  }

  // Starts the program as Admin, the class opened from its menu action;
  // returns the driver's lines "kind\tvalue".
  QStringList Abrir(const QByteArray &classe) const {
    const QString saida = FDir.filePath(QStringLiteral("roteiro.txt"));
    QFile::remove(saida);
    const TnSaidaPrograma p = nRodarPrograma(
        Com({}), {{"QT_QPA_PLATFORM", "offscreen"},
                  {"KIV_USUARIO", "Admin"},
                  {"KIV_SENHA", SENHA},
                  {"XDG_CONFIG_HOME", FDir.filePath(QStringLiteral("config")).toUtf8()},
                  {"XDG_DATA_HOME", FDir.filePath(QStringLiteral("dados")).toUtf8()},
                  {"LD_PRELOAD", nPrecarregar(QStringLiteral("libnKivTesteRoteiro.so"))},
                  {"KIV_ROTEIRO_SAIDA", saida.toUtf8()},
                  {"KIV_ROTEIRO_CLASSE", classe},
                  {"KIV_ROTEIRO_SO_ABRIR", "1"}});
    EXPECT_EQ(p.Codigo, 0) << p.Erro.toStdString();
    QFile arquivo(saida);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
      return {};
    return QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  static constexpr const char *SENHA = "senha da agenda";
};

TEST_P(AgendaPeloMenu, AgendaESelecaoDeUsuarioAbrem) {
  for (const char *classe : {"TnKivDMAgendaUsuario", "TnKivDPUsuario"}) {
    SCOPED_TRACE(classe);
    const QStringList linhas = Abrir(classe);
    const QString esperado = QStringLiteral("abriu\t") + QString::fromLatin1(classe) + QLatin1Char(' ');
    bool abriu = false;
    for (const QString &l : linhas)
      abriu = abriu || l.startsWith(esperado);
    EXPECT_TRUE(abriu) << linhas.join(QLatin1Char('\n')).toStdString();
  }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Bancos, AgendaPeloMenu, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);
