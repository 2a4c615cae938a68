/*
 * Parses an INI file once into a hash keyed by lower-cased section and key, and resolves the
 * program's folder, which a file-level static can override.
 */
#include "nIni_U.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {
QString Chave(const QString &secao, const QString &chave) {
  // A newline joins the two parts because no line read can contain one, so section "a" with key "b
  // c" and section "a b" with key "c" stay distinct. Trimming and lower-casing make lookups ignore
  // case and surrounding spaces.
  return secao.trimmed().toLower() + QLatin1Char('\n') + chave.trimmed().toLower();
}

QString &PastaDefinida() {
  static QString pasta;
  return pasta;
}
} // namespace

TnIni::TnIni(const QString &arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
    return;
  FExiste = true;
  QTextStream in(&f);
  QString secao;
  while (!in.atEnd()) {
    const QString linha = in.readLine().trimmed();
    if (linha.isEmpty() || linha.startsWith(QLatin1Char(';')) || linha.startsWith(QLatin1Char('#')))
      continue;
    if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
      // Section names keep their inner spaces, and a key before any section goes under the empty
      // section.
      secao = linha.mid(1, linha.size() - 2);
      continue;
    }
    const int igual = linha.indexOf(QLatin1Char('='));
    // igual <= 0 skips lines without "=" and lines that start with it, which would give an empty
    // key.
    if (igual <= 0)
      continue;
    const QString k = Chave(secao, linha.left(igual));
    // The first occurrence of a key in a section counts.
    if (!FValores.contains(k))
      FValores.insert(k, linha.mid(igual + 1).trimmed());
  }
}

QString TnIni::Ler(const QString &secao, const QString &chave, const QString &padrao) const {
  return FValores.value(Chave(secao, chave), padrao);
}

bool TnIni::TemChave(const QString &secao, const QString &chave) const {
  return FValores.contains(Chave(secao, chave));
}

QString nPastaPrograma() {
  if (!PastaDefinida().isEmpty())
    return PastaDefinida();
  // Without a QCoreApplication the executable's folder can't be asked for, so the working folder
  // is used.
  return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

void nDefinirPastaPrograma(const QString &pasta) { PastaDefinida() = pasta; }

QString nResolverPasta(const QString &valor) {
  QString pasta = valor.trimmed();
  if (pasta.isEmpty())
    return pasta;
  pasta.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (QDir::isRelativePath(pasta))
    pasta = nPastaPrograma() + QLatin1Char('/') + pasta;
  return QDir::cleanPath(pasta);
}

QString PegarVersionInfo(const QString &chave) {
  if (chave.compare(QLatin1String("ProductName"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Korvane");
  return QString();
}

QString nArquivoIniProduto() {
  return QDir(nPastaPrograma()).filePath(PegarVersionInfo(QStringLiteral("ProductName")) + QLatin1String(".ini"));
}
