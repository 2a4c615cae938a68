// The contact generation for a large office, as a job runs it (no form):
// establishments with phone and fax in a fresh database, "Filial" marked.
// A first run makes a contact with two phones per establishment; a second
// run finds every contact and phone and writes nothing.
//   bench_gerar_contato [establishments=20000] [database]
// Works in a fresh SQLite file in a temporary folder, or in the database
// given (a connection text naming an empty PostgreSQL schema). Prints, for
// each run, its time, the statements it sent (and per establishment) and its
// message lines.
#include "nBench_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMPowerParam_U.h"
#include "nEsquema_U.h"
#include "npqPowerParam_U.h"
#include <QApplication>
#include <cstdio>

namespace {

TnExecucaoBench gerar() {
  return nExecutarProcessoBench(QStringLiteral("TnKivDPGerarContato"), [](TnDMPowerParam &p) {
    p.npqPowerParam()->SetValues(QStringLiteral("pTipoGeracao"), QStringLiteral("0"));
  });
}

qint64 contar(TnConexaoBD &con, const QString &tabela) {
  return con.Consultar(QStringLiteral("select count(*) from ") + tabela).Linhas.value(0).value(0).toLongLong();
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  constexpr int FILIAIS = 100; // per company
  const int estabs = std::max(FILIAIS, argc > 1 ? std::atoi(argv[1]) : 20000) / FILIAIS * FILIAIS;
  QTemporaryDir dir;
  const TnConfigConexao cfg = nBancoBench(argc > 2 ? argv[2] : nullptr, dir);
  nDMConexao().Conectar(cfg);
  nConverterBanco();
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  nMontarEscritorio(con, estabs / FILIAIS, FILIAIS, 0);
  con.Executar(QStringLiteral("update ESTAB set DDDFONE = 11, NUMEROFONE = 30000000 + CODIGOEMPRESA * 1000 + "
                              "CODIGOESTAB, DDDFAX = 11, NUMEROFAX = 40000000 + CODIGOEMPRESA * 1000 + CODIGOESTAB, "
                              "EMAIL = 'filial@empresa'"));
  con.Executar(QStringLiteral("analyze"));

  const TnExecucaoBench primeira = gerar();
  const qint64 contatos = contar(con, QStringLiteral("CONTATO"));
  const qint64 fones = contar(con, QStringLiteral("CONTATOFONE"));
  if (contatos != estabs || fones != 2 * qint64(estabs))
    nFalharBench(QStringLiteral("a primeira execução gravou %1 contatos e %2 telefones").arg(contatos).arg(fones));
  const TnExecucaoBench segunda = gerar();
  if (contar(con, QStringLiteral("CONTATO")) != contatos || contar(con, QStringLiteral("CONTATOFONE")) != fones)
    nFalharBench(QStringLiteral("a segunda execução mudou as linhas"));

  const bool sqlite = cfg.Tipo == SQLite;
  std::printf("%s: %d filiais com fone e fax, \"Filial\" marcada\n", sqlite ? "SQLite" : "PostgreSQL", estabs);
  std::printf("  primeira execução: %lld ms; comandos %lld (%.2f por contato novo com dois telefones); %s\n",
              (long long)primeira.Ms, (long long)primeira.Comandos, double(primeira.Comandos) / estabs,
              qUtf8Printable(primeira.Linhas.join(QStringLiteral(" | "))));
  std::printf("  segunda execução: %lld ms; comandos %lld; %s\n", (long long)segunda.Ms, (long long)segunda.Comandos,
              qUtf8Printable(segunda.Linhas.join(QStringLiteral(" | "))));
  nDMConexao().Desconectar();
  return 0;
}
