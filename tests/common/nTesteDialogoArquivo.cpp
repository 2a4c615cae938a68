/*
 * Two Linux-only helpers: one waits for a file dialog's model to report the wanted folder loaded,
 * the other counts this process's POSIX locks on a file by reading /proc/locks.
 */
#include "nTesteDialogoArquivo.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

bool nListarPastaNoDialogo(QFileDialog *dialogo, const QString &pasta) {
  auto *modelo = dialogo->findChild<QFileSystemModel *>();
  if (!modelo)
    return false;
  // The spy exists before show and setDirectory, so a load reported during them is still recorded.
  QSignalSpy carregada(modelo, &QFileSystemModel::directoryLoaded);
  dialogo->show();
  dialogo->setDirectory(pasta);
  // Both sides are made canonical because the model may report the folder under another spelling
  // of the same path.
  const QString alvo = QDir(pasta).canonicalPath();
  auto carregou = [&] {
    for (const QList<QVariant> &sinal : std::as_const(carregada))
      if (QDir(sinal.value(0).toString()).canonicalPath() == alvo)
        return true;
    return false;
  };
  // Polls in waits of 100 ms until the folder is seen or 10 s pass.
  QDeadlineTimer prazo(10000);
  while (!carregou() && !prazo.hasExpired())
    carregada.wait(100);
  // The files' types and icons arrive with the folder's last update.
  QCoreApplication::processEvents();
  return carregou();
}

int nTravasDoProcesso(const QString &arquivo) {
  struct stat st;
  // A file that cannot be stat'ed counts as holding no locks.
  if (::stat(QFile::encodeName(arquivo).constData(), &st) != 0)
    return 0;
  // "1: POSIX  ADVISORY  READ 1234 fe:00:10969415 1073741826 1073742335"
  const QString id = QStringLiteral("%1:%2:%3")
                         .arg(major(st.st_dev), 2, 16, QLatin1Char('0'))
                         .arg(minor(st.st_dev), 2, 16, QLatin1Char('0'))
                         .arg(qulonglong(st.st_ino));
  // Each line is matched against the id built above: device major and minor as two hex digits each
  // and the inode in decimal.
  QFile travas(QStringLiteral("/proc/locks"));
  if (!travas.open(QIODevice::ReadOnly))
    return 0;
  int n = 0;
  const QString pid = QString::number(::getpid());
  for (const QByteArray &linha : travas.readAll().split('\n')) {
    const QStringList campos = QString::fromLatin1(linha).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Field 1 is the lock kind, field 4 the holder's pid, field 5 the file id; only POSIX locks of
    // this pid count.
    if (campos.size() >= 6 && campos[1] == QLatin1String("POSIX") && campos[4] == pid && campos[5] == id)
      ++n;
  }
  return n;
}
