#include "nAjuda_U.h"
#include "nDialogos_U.h"
#include "nIni_U.h"
#include "nPaginaInternet_U.h"
#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString nPastaAjuda() { return QDir(nPastaPrograma()).filePath(QStringLiteral("ajuda")); }

namespace {
// The page's file inside the help folder, or empty when there is none.
QString arquivoDaPagina(const QString &pagina) {
  QString nome = pagina.trimmed();
  nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
  nome = nome.mid(nome.lastIndexOf(QLatin1Char('/')) + 1);
  if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
    return QString();
  const QString pasta = QFileInfo(nPastaAjuda()).canonicalFilePath();
  if (pasta.isEmpty())
    return QString();
  const QFileInfo arquivo(QDir(pasta).filePath(nome));
  const QString caminho = arquivo.canonicalFilePath();
  // A link may point elsewhere: only what really lies in the folder opens.
  if (caminho.isEmpty() || !arquivo.isFile() || !caminho.startsWith(pasta + QLatin1Char('/')))
    return QString();
  return caminho;
}
} // namespace

bool MostrarAjuda(const QString &pagina) {
  const QString arquivo = arquivoDaPagina(pagina);
  if (arquivo.isEmpty()) {
    nShowMessage(QStringLiteral("Página de ajuda não encontrada: ") + pagina.trimmed());
    return false;
  }
  if (!nAbrirUrlNoNavegador(QUrl::fromLocalFile(arquivo))) {
    nShowMessage(QStringLiteral("Não foi possível abrir a página de ajuda %1 no navegador.").arg(pagina.trimmed()));
    return false;
  }
  return true;
}
