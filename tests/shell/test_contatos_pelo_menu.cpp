// The contacts, forms and types of contact opened from the real program's
// menu, and the contacts from the main menu's "Contatos" tool button: the
// program binary started on the offscreen platform with the window driver
// of the tests loaded, which triggers the class's menu action or clicks the
// button and tells which form opened; on SQLite and PostgreSQL.
#include "nTesteBanco.h"
#include "nTesteJob.h"

#include <QFile>

namespace {

class ContatosPeloMenu : public TnTesteJob {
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

  // Starts the program as Admin, the class opened from its menu action (or
  // its tool button); returns the driver's lines "kind\tvalue".
  QStringList Abrir(const QByteArray &classe, bool botao = false) const {
    const QString saida = FDir.filePath(QStringLiteral("roteiro.txt"));
    QFile::remove(saida);
    TnAmbientePrograma ambiente{
        {"QT_QPA_PLATFORM", "offscreen"},
        {"KIV_USUARIO", "Admin"},
        {"KIV_SENHA", SENHA},
        {"XDG_CONFIG_HOME", FDir.filePath(QStringLiteral("config")).toUtf8()},
        {"XDG_DATA_HOME", FDir.filePath(QStringLiteral("dados")).toUtf8()},
        {"LD_PRELOAD", nPrecarregar(QStringLiteral("libnKivTesteRoteiro.so"))},
        {"KIV_ROTEIRO_SAIDA", saida.toUtf8()},
        {"KIV_ROTEIRO_CLASSE", classe},
        {"KIV_ROTEIRO_SO_ABRIR", "1"}};
    if (botao)
      ambiente.append(qMakePair(QByteArray("KIV_ROTEIRO_BOTAO"), QByteArray("1")));
    const TnSaidaPrograma p = nRodarPrograma(Com({}), ambiente);
    EXPECT_EQ(p.Codigo, 0) << p.Erro.toStdString();
    QFile arquivo(saida);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
      return {};
    return QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  static constexpr const char *SENHA = "senha dos contatos";
};

TEST_P(ContatosPeloMenu, CadastrosAbrem) {
  const struct {
    const char *Classe;
    bool Botao;
  } casos[] = {{"TnKivDMContato", false},
               {"TnKivDMContato", true},
               {"TnKivDMContatoForma", false},
               {"TnKivDMContatoTipo", false}};
  for (const auto &caso : casos) {
    SCOPED_TRACE(std::string(caso.Classe) + (caso.Botao ? " (botão)" : " (menu)"));
    const QStringList linhas = Abrir(caso.Classe, caso.Botao);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(linhas.contains(QStringLiteral("abriu\t") + QString::fromLatin1(caso.Classe) +
                                QStringLiteral(" TnFrmVisDataSet")))
        << linhas.join(QLatin1Char('\n')).toStdString();
  }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Bancos, ContatosPeloMenu, ::testing::Values(SQLite, PostgreSQL), nNomeBancoTeste);
