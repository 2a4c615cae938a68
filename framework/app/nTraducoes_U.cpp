/*
 * Loads Qt's Brazilian Portuguese base translations once per application and keeps the installed
 * translator in a guarded pointer, so that unloading it, or the application's end, leaves the
 * pointer null and a later load starts over.
 */
#include "nTraducoes_U.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {
QPointer<QTranslator> &Tradutor() {
  static QPointer<QTranslator> tradutor;
  return tradutor;
}
} // namespace

bool nCarregarTraducoesQt(const QString &pasta) {
  QCoreApplication *app = QCoreApplication::instance();
  if (!app)
    return false;
  if (Tradutor())
    return true;
  const QString origem = pasta.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : pasta;
  // Owned by the application: it goes with it.
  auto *tradutor = new QTranslator(app);
  if (!tradutor->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                      QStringLiteral("_"), origem) ||
      !QCoreApplication::installTranslator(tradutor)) {
    delete tradutor;
    return false;
  }
  Tradutor() = tradutor;
  return true;
}

void nDescarregarTraducoesQt() {
  if (!Tradutor())
    return;
  QCoreApplication::removeTranslator(Tradutor());
  // Deleting the translator clears the guarded pointer, so the next nCarregarTraducoesQt loads the
  // files again.
  delete Tradutor().data();
}
