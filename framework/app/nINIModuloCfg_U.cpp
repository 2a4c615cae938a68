/*
 * Keeps a module's settings in an INI file through QSettings, with keys written as "section/name".
 * A file that exists but cannot be read or parsed is never read or written: reads give the
 * default, and GravarINI returns false. Changes stay in memory until GravarINI creates the folder
 * and syncs.
 */
#include "nINIModuloCfg_U.h"

#include "nDMConexao_U.h"
#include "nModulo_U.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
QString &pastaDefinida() {
  static QString pasta;
  return pasta;
}

QString chave(const QString &secao, const QString &nome) { return secao + QLatin1Char('/') + nome; }
} // namespace

QString nPastaINIModuloCfg() {
  if (!pastaDefinida().isEmpty())
    return pastaDefinida();
  // Where the connection settings live (the same organisation and program).
  const QSettings conexao(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Korvane"),
                          QStringLiteral("Kiv"));
  return QFileInfo(conexao.fileName()).absolutePath();
}

void nDefinirPastaINIModuloCfg(const QString &pasta) { pastaDefinida() = pasta; }

TnINIModuloCfg::TnINIModuloCfg(const QString &arquivo) : FArquivo(arquivo) {
  const QFileInfo info(arquivo);
  // A missing file counts as readable because it is created on the first save; an existing path
  // must be a readable regular file.
  FLegivel = !info.exists() || (info.isFile() && info.isReadable());
  FSettings = std::make_unique<QSettings>(arquivo, QSettings::IniFormat);
  FLegivel = FLegivel && FSettings->status() == QSettings::NoError;
}

TnINIModuloCfg::~TnINIModuloCfg() = default;

int TnINIModuloCfg::LerInteiro(const QString &secao, const QString &nome, int padrao) const {
  if (!FLegivel)
    return padrao;
  bool ok = false;
  // A missing key becomes an empty string, which fails toInt and gives padrao; trimming lets " 12
  // " read as 12.
  const int valor = FSettings->value(chave(secao, nome)).toString().trimmed().toInt(&ok);
  return ok ? valor : padrao;
}

void TnINIModuloCfg::GravarInteiro(const QString &secao, const QString &nome, int valor) {
  if (FLegivel)
    FSettings->setValue(chave(secao, nome), valor);
}

bool TnINIModuloCfg::GravarINI() {
  if (!FLegivel)
    return false;
  const QString pasta = QFileInfo(FArquivo).absolutePath();
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(pasta))
    return false;
  FSettings->sync();
  return FSettings->status() == QSettings::NoError;
}

std::unique_ptr<TnINIModuloCfg> CriarINIModuloCfg(const QString &nome) {
  // A name, never a path: the file stays in the folder.
  QString base = QFileInfo(nome.trimmed()).fileName();
  if (base.isEmpty())
    base = QStringLiteral("n") + STR_nPerModulo(PegarModuloAtual()) + QStringLiteral("Cfg");
  // "agenda" becomes "agenda.ini", while "Agenda.INI" stays as it is.
  if (!base.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
    base += QStringLiteral(".ini");
  return std::make_unique<TnINIModuloCfg>(QDir(nPastaINIModuloCfg()).filePath(base));
}

QString PegarSectionUsuario(const QString &componente) {
  return componente + QLatin1Char('_') + QString::number(nDMConexao().CodigoUsuario());
}
