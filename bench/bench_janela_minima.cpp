// The minimal Qt Widgets main window bench_partida sets the program's start
// against: a main window with a menu bar and a status bar, shown maximized.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QMainWindow janela;
  janela.setWindowTitle(QStringLiteral("Janela mínima"));
  QMenu *arquivo = janela.menuBar()->addMenu(QStringLiteral("&Arquivo"));
  arquivo->addAction(QStringLiteral("&Sair"), &app, &QApplication::quit);
  janela.menuBar()->addMenu(QStringLiteral("A&juda"))->addAction(QStringLiteral("&Sobre"));
  janela.statusBar()->showMessage(QStringLiteral("Pronto"));
  janela.showMaximized();
  return app.exec();
}
