// Import of a module appointments file into an empty table, timed as a job
// runs it (the process, no form), against writing the same rows with the
// database's own fastest path and no framework in between: the SQLite
// library's prepared insert in one transaction, or COPY on PostgreSQL.
//   bench_importar_apontamentos [companies=2000] [modules=30] [database]
// One line per company and module, one month. Works in a fresh SQLite file
// in a temporary folder, or in the database given (a connection text naming
// an empty PostgreSQL schema). Each time is the best of KIV_BENCH_VEZES runs
// (3 unless set), each on an emptied table. Prints the import's time and the
// reference's, their ratio, the statements the import sent (per 1,000 rows)
// and the table's checksum.
#include "nBench_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMPowerParam_U.h"
#include "nDialogos_U.h"
#include "nEsquema_U.h"
#include "npqPowerParam_U.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

const QString SQL_CONFERIR = QStringLiteral("select COMPETCONTROLE, CODIGOEMPRESA, CODIGOMODULO, QTDADEDIGIT, "
                                            "QTDADEIMPORT, QTDADEAUTOM from CONTROLEMODULO order by 1, 2, 3");

struct TnLinha {
  int Empresa, Modulo, Digit, Import;
};

QList<TnLinha> montarLinhas(int empresas, int modulos) {
  QList<TnLinha> l;
  l.reserve(qsizetype(empresas) * modulos);
  for (int e = 1; e <= empresas; ++e)
    for (int m = 1; m <= modulos; ++m)
      l.append({e, m, (e * 7 + m) % 100000, (e + m * 13) % 100000});
  return l;
}

void escreverArquivo(const QString &caminho, const QList<TnLinha> &linhas) {
  QByteArray dados;
  for (const TnLinha &x : linhas)
    dados += QStringLiteral("X01/03/2024%1%2%3%4\n")
                 .arg(x.Empresa, 5, 10, QLatin1Char('0'))
                 .arg(x.Modulo, 5, 10, QLatin1Char('0'))
                 .arg(x.Digit, 10, 10, QLatin1Char('0'))
                 .arg(x.Import, 10, 10, QLatin1Char('0'))
                 .toLatin1();
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size())
    nFalharBench(QStringLiteral("não foi possível escrever %1").arg(caminho));
}

TnExecucaoBench importar(const QString &arquivo) {
  TnRespostasRoteiro roteiro(TnRespostasRoteiro::TnSemResposta::UsarPadrao);
  return nExecutarProcessoBench(QStringLiteral("TnKivDPImportarControleModulo"), [&arquivo](TnDMPowerParam &p) {
    p.npqPowerParam()->SetValues(QStringLiteral("pArquivo"), arquivo);
  });
}

qint64 inserirSQLite(const TnConfigConexao &cfg, const QList<TnLinha> &linhas) {
  return nInserirSQLite(cfg,
                        "insert into CONTROLEMODULO (COMPETCONTROLE, CODIGOEMPRESA, CODIGOMODULO, QTDADEDIGIT, "
                        "QTDADEIMPORT, QTDADEAUTOM) values ('2024-03-01', ?1, ?2, ?3, ?4, 0)",
                        int(linhas.size()), [&](sqlite3_stmt *st, int i) {
                          const TnLinha &x = linhas[i];
                          sqlite3_bind_int64(st, 1, x.Empresa);
                          sqlite3_bind_int64(st, 2, x.Modulo);
                          sqlite3_bind_int64(st, 3, x.Digit);
                          sqlite3_bind_int64(st, 4, x.Import);
                        });
}

qint64 copiarPostgreSQL(const TnConfigConexao &cfg, const QList<TnLinha> &linhas) {
  QByteArray dados;
  for (const TnLinha &x : linhas)
    dados += "2024-03-01\t" + QByteArray::number(x.Empresa) + '\t' + QByteArray::number(x.Modulo) + '\t' +
             QByteArray::number(x.Digit) + '\t' + QByteArray::number(x.Import) + "\t0\n";
  return nCopiarPostgreSQL(cfg,
                           "COPY CONTROLEMODULO (COMPETCONTROLE, CODIGOEMPRESA, CODIGOMODULO, QTDADEDIGIT, "
                           "QTDADEIMPORT, QTDADEAUTOM) FROM STDIN",
                           dados);
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int empresas = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int modulos = argc > 2 ? std::atoi(argv[2]) : 30;
  QTemporaryDir dir;
  const TnConfigConexao cfg = nBancoBench(argc > 3 ? argv[3] : nullptr, dir);
  const bool sqlite = cfg.Tipo == SQLite;
  nDMConexao().Conectar(cfg);
  nConverterBanco();
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  const QList<TnLinha> linhas = montarLinhas(empresas, modulos);
  const QString arquivo = dir.filePath(QStringLiteral("apontamentos.txt"));
  escreverArquivo(arquivo, linhas);

  auto esvaziar = [&] {
    con.Executar(sqlite ? QStringLiteral("delete from CONTROLEMODULO") : QStringLiteral("truncate table CONTROLEMODULO"));
    if (sqlite)
      con.Executar(QStringLiteral("vacuum"));
  };
  const int vezes = nVezesBench();
  qint64 msReferencia = -1;
  TnExecucaoBench melhor;
  QString soma;
  for (int v = 0; v < vezes; ++v) {
    esvaziar();
    const qint64 ms = sqlite ? inserirSQLite(cfg, linhas) : copiarPostgreSQL(cfg, linhas);
    const QString somaRef = nSomaConferencia(con, SQL_CONFERIR);
    if (msReferencia < 0 || ms < msReferencia)
      msReferencia = ms;
    esvaziar();
    const TnExecucaoBench e = importar(arquivo);
    soma = nSomaConferencia(con, SQL_CONFERIR);
    if (soma != somaRef || e.Erros != 0)
      nFalharBench(QStringLiteral("a importação não gravou as mesmas linhas que a referência"));
    if (qEnvironmentVariableIsSet("KIV_BENCH_DETALHE"))
      std::fprintf(stderr, "  vez %d: referência %lld ms, importação %lld ms\n", v + 1, (long long)ms,
                   (long long)e.Ms);
    if (v == 0 || e.Ms < melhor.Ms)
      melhor = e;
  }
  const double razao = msReferencia > 0 ? double(melhor.Ms) / double(msReferencia) : 0.0;
  std::printf("%s: importação %lld ms; %s %lld ms; razão %.2f; comandos %lld (%.2f por 1.000 linhas); %lld linhas\n",
              sqlite ? "SQLite" : "PostgreSQL", (long long)melhor.Ms,
              sqlite ? "inserção preparada da API C numa transação" : "COPY numa transação",
              (long long)msReferencia, razao, (long long)melhor.Comandos,
              double(melhor.Comandos) * 1000.0 / double(linhas.size()), (long long)linhas.size());
  std::printf("  %d empresas x %d módulos, 03/2024, tabela vazia; melhor de %d vezes; soma de conferência %s\n",
              empresas, modulos, vezes, qUtf8Printable(soma));
  nResultadoBench("Importação de apontamentos de módulos", cfg, linhas.size(), double(melhor.Ms),
                  double(msReferencia), nReferenciaInsercaoBench(cfg));
  nDMConexao().Desconectar();
  return 0;
}
