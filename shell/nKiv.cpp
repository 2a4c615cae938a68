// Program nKiv: hands control to the framework's project runner.
#include <QApplication>
#include <QLocale>
#include <cstdio>

#include "nConfigConexao_U.h"
#include "nExcecoes_U.h"
#include "nExecutarProjeto_U.h"
#include "nKivSMenu_U.h"
#include "nKivSSplash_U.h"
#include "nPacotes_U.h"

int main(int argc, char **argv) {
  // The module libraries, in the order the framework opens them.
  nDefinirPacotes({QStringLiteral("nFamilia"), QStringLiteral("nKivPk"), QStringLiteral("nKivPkPbCfg"),
                   QStringLiteral("nKivPkPbDpE"), QStringLiteral("nKivPkPb"), QStringLiteral("nKivPkPbAge"),
                   QStringLiteral("nKivPkDevExpress")});

  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

  const QStringList args = QCoreApplication::arguments();
  const qsizetype banco = args.indexOf(QStringLiteral("--banco"));
  if (banco >= 0) {
    if (banco + 1 >= args.size()) {
      std::fprintf(stderr, "nKiv: informe o banco de dados depois de --banco.\n");
      return 2;
    }
    try {
      nDefinirConexaoProjeto(TnConfigConexao::DeTexto(args.at(banco + 1)));
    } catch (const EnErro &e) {
      std::fprintf(stderr, "nKiv: %s\n", qUtf8Printable(e.Mensagem()));
      return 2;
    }
  }
  return ExecutarProjeto(QStringLiteral("KIV - Korvane"), nClasseForm<TnKivSSplash>(), nClasseForm<TnKivSMenu>(),
                         &nKivSMenu, nullptr);
}
