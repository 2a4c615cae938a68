// Program nKiv: runs a job when the command line asks for one; otherwise
// hands control to the framework's project runner.
#include <QApplication>
#include <QLocale>

#include "nExecutarProjeto_U.h"
#include "nJobRunner_U.h"
#include "nKivSMenu_U.h"
#include "nKivSSplash_U.h"
#include "nPacotes_U.h"

int main(int argc, char **argv) {
  // The module libraries, in the order the framework opens them.
  nDefinirPacotes({QStringLiteral("nFamilia"), QStringLiteral("nKivPk"), QStringLiteral("nKivPkPbCfg"),
                   QStringLiteral("nKivPkPbDpE"), QStringLiteral("nKivPkPb"), QStringLiteral("nKivPkPbAge"),
                   QStringLiteral("nKivPkDevExpress")});

  // --inicializar, --executar, --listar, --help: a job, without a screen.
  // --banco alone chooses the database of the desktop program.
  bool tratado = false;
  const int codigo = nExecutarLinhaComando(argc, argv, tratado);
  if (tratado)
    return codigo;

  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  return ExecutarProjeto(QStringLiteral("KIV - Korvane"), nClasseForm<TnKivSSplash>(), nClasseForm<TnKivSMenu>(),
                         &nKivSMenu, nullptr);
}
