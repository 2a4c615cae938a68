#include "nDialogoArquivo_U.h"
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QStandardPaths>

namespace {

// Types and icons from the file's name. Qt's own provider reads a file's
// first bytes when its name matches no known type (a ".db", a "-wal"); this
// one never opens the files it is asked about.
class TnIconesPorNome : public QFileIconProvider {
public:
  using QFileIconProvider::icon;

  QIcon icon(const QFileInfo &info) const override {
    if (info.isRoot())
      return icon(Drive);
    if (info.isDir())
      return icon(Folder);
    const QList<QMimeType> tipos = FMime.mimeTypesForFileName(info.fileName());
    if (!tipos.isEmpty()) {
      QIcon i = QIcon::fromTheme(tipos.first().iconName());
      if (i.isNull())
        i = QIcon::fromTheme(tipos.first().genericIconName());
      if (!i.isNull())
        return i;
    }
    return icon(File);
  }

  QString type(const QFileInfo &info) const override {
    if (info.isRoot())
      return QStringLiteral("Unidade");
    if (info.isDir())
      return QStringLiteral("Pasta");
    if (info.isFile()) {
      const QList<QMimeType> tipos = FMime.mimeTypesForFileName(info.fileName());
      if (!tipos.isEmpty() && !tipos.first().comment().isEmpty())
        return tipos.first().comment();
      return info.suffix().isEmpty() ? QStringLiteral("Arquivo")
                                     : QStringLiteral("Arquivo %1").arg(info.suffix().toUpper());
    }
    if (info.isSymLink())
      return QStringLiteral("Atalho");
    return QStringLiteral("Desconhecido");
  }

private:
  QMimeDatabase FMime;
};

// One provider for every dialog; it keeps no state of a dialog. Never
// destroyed: dialogs may outlive any owner chosen for it.
QFileIconProvider *provedor() {
  static auto *p = new TnIconesPorNome;
  return p;
}

void usarIconesPorNome(QFileDialog *d) {
  if (d->iconProvider() != provedor())
    d->setIconProvider(provedor());
}

// Gives the name-only provider to every file dialog when it is first shown,
// before its event loop lists a folder.
class TnFiltroDialogos : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject *o, QEvent *e) override {
    if (e->type() == QEvent::Polish)
      if (auto *d = qobject_cast<QFileDialog *>(o))
        usarIconesPorNome(d);
    return false;
  }
};

} // namespace

QString nPastaInicialDialogos() {
  const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documentos.isEmpty() && QFileInfo(documentos).isDir())
    return documentos;
  return QDir::homePath();
}

QFileDialog *nCriarDialogoArquivo(QWidget *parent, const QString &titulo, TnModoDialogoArquivo modo,
                                  const QString &filtro, const QString &nomeSugerido) {
  auto *d = new QFileDialog(parent, titulo, nPastaInicialDialogos(), filtro);
  d->setOption(QFileDialog::DontUseNativeDialog);
  usarIconesPorNome(d);
  if (modo == TnModoDialogoArquivo::Salvar) {
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setFileMode(QFileDialog::AnyFile);
    // A name, never a path: a title with a slash does not pick a folder.
    QString nome = nomeSugerido;
    nome.replace(QLatin1Char('/'), QLatin1Char('-'));
    if (!nome.isEmpty())
      d->selectFile(nome);
  } else {
    d->setAcceptMode(QFileDialog::AcceptOpen);
    d->setFileMode(QFileDialog::ExistingFile);
  }
  return d;
}

QString nEscolherArquivo(QWidget *parent, const QString &titulo, TnModoDialogoArquivo modo,
                         const QString &filtro, const QString &nomeSugerido) {
  QPointer<QFileDialog> d = nCriarDialogoArquivo(parent, titulo, modo, filtro, nomeSugerido);
  const bool aceito = d->exec() == QDialog::Accepted;
  if (!d)
    return QString();
  const QString escolhido = aceito ? d->selectedFiles().value(0) : QString();
  delete d;
  return escolhido;
}

void nProtegerDialogosArquivo() {
  // Platform dialogs (GTK's among them) may read the files they list inside
  // this process; Qt's own dialog is used everywhere.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  static QPointer<TnFiltroDialogos> filtro;
  if (filtro || !qApp)
    return;
  filtro = new TnFiltroDialogos(qApp);
  qApp->installEventFilter(filtro);
}
