#pragma once
// Registers and consultations opened in the real program: the program binary
// started on the offscreen platform, as "Admin" on a database it initialized,
// with the window driver of the tests loaded, which opens a class from its
// main-menu action (or clicks its tool button) and tells which form opened.
#include "nTesteBanco.h"
#include "nTesteJob.h"

#include <QFile>
#include <QProcess>
#include <memory>

class TnTestePeloMenu : public TnTesteJob {
protected:
  void SetUp() override {
    TnTesteJob::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    TnSaidaPrograma ini = nRodarPrograma(
        Com({QStringLiteral("--inicializar"), QStringLiteral("--usuario"), QStringLiteral("Admin")}),
        {{"KIV_SENHA", SENHA}});
    ASSERT_EQ(ini.Codigo, 0) << ini.Erro.toStdString();
    SenhaRapida(SENHA);
  }

  // Starts the program, the class opened from its menu action (`botao`: from
  // its tool button); with `params` ("alias=value" lines), a process run from
  // its form with them typed; with `png`, a picture of the form that opened
  // saved there. Returns the driver's lines "kind\tvalue".
  QStringList Abrir(const QByteArray &classe, bool botao = false, const QByteArray &params = {},
                    const QString &png = QString()) const {
    const QString saida = FDir.filePath(QStringLiteral("roteiro.txt"));
    QFile::remove(saida);
    TnAmbientePrograma ambiente{{"QT_QPA_PLATFORM", "offscreen"},
                                {"KIV_USUARIO", "Admin"},
                                {"KIV_SENHA", SENHA},
                                {"XDG_CONFIG_HOME", FDir.filePath(QStringLiteral("config")).toUtf8()},
                                {"XDG_DATA_HOME", FDir.filePath(QStringLiteral("dados")).toUtf8()},
                                {"LD_PRELOAD", nPrecarregar(QStringLiteral("libnKivTesteRoteiro.so"))},
                                {"KIV_ROTEIRO_SAIDA", saida.toUtf8()},
                                {"KIV_ROTEIRO_CLASSE", classe}};
    if (params.isEmpty())
      ambiente.append(qMakePair(QByteArray("KIV_ROTEIRO_SO_ABRIR"), QByteArray("1")));
    else
      ambiente.append(qMakePair(QByteArray("KIV_ROTEIRO_PARAMS"), params));
    if (botao)
      ambiente.append(qMakePair(QByteArray("KIV_ROTEIRO_BOTAO"), QByteArray("1")));
    if (!png.isEmpty())
      ambiente.append(qMakePair(QByteArray("KIV_ROTEIRO_PNG"), png.toUtf8()));
    ambiente += FAmbienteRoteiro;
    const std::unique_ptr<QProcess> programa = nIniciarPrograma(Com({}), ambiente);
    const TnSaidaPrograma p = nEsperarPrograma(*programa, FLimiteMs);
    EXPECT_EQ(p.Codigo, 0) << p.Erro.toStdString();
    QFile arquivo(saida);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
      return {};
    return QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  // Opens the class as Abrir does and checks that its register form opened.
  void ConferirAbreForm(const char *classe, bool botao = false) const {
    SCOPED_TRACE(std::string(classe) + (botao ? " (botão)" : " (menu)"));
    const QStringList linhas = Abrir(classe, botao);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(linhas.contains(QStringLiteral("abriu\t") + QString::fromLatin1(classe) +
                                QStringLiteral(" TnFrmVisDataSet")))
        << linhas.join(QLatin1Char('\n')).toStdString();
  }

  static constexpr const char *SENHA = "senha do menu";
  // More of the driver's variables for Abrir, and how long it waits for the
  // program to end.
  TnAmbientePrograma FAmbienteRoteiro;
  int FLimiteMs = 120000;
};
