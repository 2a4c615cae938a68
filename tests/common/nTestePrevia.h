#pragma once
// A report's preview closed without printing as soon as it shows, for a
// scope: the title of the last one closed is kept.
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QString>
#include <QTimer>

class TnFecharPrevia {
public:
  TnFecharPrevia() {
    FRelogio.setInterval(20);
    QObject::connect(&FRelogio, &QTimer::timeout, [this] {
      if (auto *dlg = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget())) {
        FTitulo = dlg->windowTitle();
        dlg->reject();
      }
    });
    FRelogio.start();
  }
  TnFecharPrevia(const TnFecharPrevia &) = delete;
  TnFecharPrevia &operator=(const TnFecharPrevia &) = delete;
  const QString &Titulo() const { return FTitulo; }

private:
  QTimer FRelogio;
  QString FTitulo;
};
