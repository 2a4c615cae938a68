// Another program on a SQLite database, for the tests of several programs
// sharing one file: runs each statement given, in order, through the
// framework's connection, and prints the rows of each SELECT, one a line,
// columns joined by "/" (a null as "-").
//   nKivTesteSQL ARQUIVO "INSERT ..." "SELECT ..."
// Exit code 0; 1 with the error on standard error; 2 on wrong usage.
#include "nConexaoBD_U.h"
#include "nDataSet_U.h"
#include "nField_U.h"
#include "nQuery_U.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) {
    std::fputs("uso: nKivTesteSQL ARQUIVO INSTRUCAO...\n", stderr);
    return 2;
  }
  try {
    TnConfigConexao config;
    config.Tipo = SQLite;
    config.Arquivo = QString::fromLocal8Bit(argv[1]);
    TnConexaoBD con(config, QStringLiteral("nKivTesteSQL"));
    for (int i = 2; i < argc; ++i) {
      const QString sql = QString::fromUtf8(argv[i]);
      if (!sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
        con.Executar(sql);
        continue;
      }
      auto r = nAbrir(con, sql);
      for (r->First(); !r->Eof(); r->Next()) {
        QStringList colunas;
        for (int c = 0; c < r->FieldCount(); ++c)
          colunas << (r->Fields(c)->IsNull() ? QStringLiteral("-") : r->Fields(c)->AsString());
        std::printf("%s\n", qUtf8Printable(colunas.join(QLatin1Char('/'))));
      }
    }
  } catch (const EnErro &e) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(e.Mensagem()));
    return 1;
  }
  return 0;
}
