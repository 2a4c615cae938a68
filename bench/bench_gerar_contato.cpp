// The contact generation for a large office, as a job runs it (no form):
// establishments with phone and fax, "Filial" marked, into empty contact
// tables: a contact with two phones per establishment. Against the
// database's own fastest path for the same rows: the sqlite3 C API with one
// prepared insert per table in one transaction, or COPY of both tables in
// one transaction on PostgreSQL. Measured at N and 4N establishments (the
// office holds 4N; the run at N selects the first companies), each time the
// best of KIV_BENCH_VEZES runs (3 unless set), program and reference taking
// turns; the rows of both are compared. Then a second run of the program,
// which finds every contact and phone and writes nothing.
//   bench_gerar_contato [N=5000] [database]
// Works in a fresh SQLite file in a temporary folder, or in the database
// given (a connection text naming an empty PostgreSQL schema).
#include "nBench_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMPowerParam_U.h"
#include "nEsquema_U.h"
#include "npqPowerParam_U.h"
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

constexpr int FILIAIS = 100; // per company

TnExecucaoBench gerar(int empresas) {
  return nExecutarProcessoBench(QStringLiteral("TnKivDPGerarContato"), [empresas](TnDMPowerParam &p) {
    p.npqPowerParam()->SetValues(QStringLiteral("pTipoGeracao"), QStringLiteral("0"));
    p.npqPowerParam()->SetValues(QStringLiteral("pCodigoEmpresa"), QStringLiteral("1..%1").arg(empresas));
  });
}

qint64 contar(TnConexaoBD &con, const QString &tabela) {
  return con.Consultar(QStringLiteral("select count(*) from ") + tabela).Linhas.value(0).value(0).toLongLong();
}

void limpar(TnConexaoBD &con) {
  TnTransacao tr(con);
  con.Executar(QStringLiteral("delete from CONTATOFONE"));
  con.Executar(QStringLiteral("delete from CONTATO"));
  tr.Commit();
}

QString conferencia(TnConexaoBD &con) {
  return nSomaConferencia(con, QStringLiteral("select CODIGOCONTATO, NOMECONTATO, CODIGOEMPRESA, CODIGOESTAB, "
                                              "CODIGOSOCIO, CODIGOCLIENTE, CODIGOPESSOA, EMAIL, OBSERVCONTATO, "
                                              "MSGINSTANTANEA, MSGINSTANTANEAEND, VOZIP, VOZIPEND from CONTATO "
                                              "order by CODIGOCONTATO")) +
         nSomaConferencia(con, QStringLiteral("select CODIGOCONTATO, DDD, FONE, RAMAL, OBSERVFONECONTATO from "
                                              "CONTATOFONE order by CODIGOCONTATO, DDD, FONE, RAMAL"));
}

// The rows the generation makes for establishment s of company e (contact
// code (e-1)*100+s, as the establishments are read in key order).
struct TnLinhaContato {
  qint64 Codigo, Empresa, Estab, Fone, Fax;
  QByteArray Nome;
};

QList<TnLinhaContato> linhas(int empresas) {
  QList<TnLinhaContato> l;
  for (int e = 1; e <= empresas; ++e)
    for (int s = 1; s <= FILIAIS; ++s)
      l.append({qint64(e - 1) * FILIAIS + s, e, s, 30000000 + e * 1000 + s, 40000000 + e * 1000 + s,
                QStringLiteral("Filial %1").arg(s).toUtf8()});
  return l;
}

const QByteArray EMAIL = QByteArrayLiteral("filial@empresa");
const QByteArray FAX = QByteArrayLiteral("Fax");

sqlite3_stmt *preparar(sqlite3 *db, const char *sql) {
  sqlite3_stmt *st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
    nFalharBench(QString::fromUtf8(sqlite3_errmsg(db)));
  return st;
}

void passo(sqlite3 *db, sqlite3_stmt *st) {
  if (sqlite3_step(st) != SQLITE_DONE)
    nFalharBench(QString::fromUtf8(sqlite3_errmsg(db)));
  sqlite3_reset(st);
}

// The same rows through the sqlite3 C API: one prepared insert per table,
// one transaction, timed from BEGIN to COMMIT.
double inserirSQLite(const TnConfigConexao &cfg, const QList<TnLinhaContato> &l) {
  sqlite3 *db = nAbrirSQLite(cfg);
  QElapsedTimer relogio;
  relogio.start();
  nExecutarSQLite(db, "BEGIN");
  sqlite3_stmt *contato = preparar(db, "insert into CONTATO (CODIGOCONTATO, NOMECONTATO, CODIGOEMPRESA, CODIGOESTAB, "
                                       "EMAIL, MSGINSTANTANEA, VOZIP) values (?1, ?2, ?3, ?4, ?5, 0, 0)");
  for (const TnLinhaContato &c : l) {
    sqlite3_bind_int64(contato, 1, c.Codigo);
    sqlite3_bind_text(contato, 2, c.Nome.constData(), int(c.Nome.size()), SQLITE_STATIC);
    sqlite3_bind_int64(contato, 3, c.Empresa);
    sqlite3_bind_int64(contato, 4, c.Estab);
    sqlite3_bind_text(contato, 5, EMAIL.constData(), int(EMAIL.size()), SQLITE_STATIC);
    passo(db, contato);
  }
  sqlite3_finalize(contato);
  sqlite3_stmt *fone = preparar(db, "insert into CONTATOFONE (CODIGOCONTATO, DDD, FONE, RAMAL, OBSERVFONECONTATO) "
                                    "values (?1, 11, ?2, 0, ?3)");
  for (const TnLinhaContato &c : l) {
    sqlite3_bind_int64(fone, 1, c.Codigo);
    sqlite3_bind_int64(fone, 2, c.Fone);
    sqlite3_bind_null(fone, 3);
    passo(db, fone);
    sqlite3_bind_int64(fone, 2, c.Fax);
    sqlite3_bind_text(fone, 3, FAX.constData(), int(FAX.size()), SQLITE_STATIC);
    passo(db, fone);
  }
  sqlite3_finalize(fone);
  nExecutarSQLite(db, "COMMIT");
  const double ms = relogio.nsecsElapsed() / 1e6;
  sqlite3_close(db);
  return ms;
}

// The same rows by COPY, both tables in one transaction, timed from BEGIN to
// COMMIT (the text built before).
double copiarPostgreSQL(const TnConfigConexao &cfg, const QList<TnLinhaContato> &l) {
  QByteArray contatos, fones;
  for (const TnLinhaContato &c : l) {
    const QByteArray codigo = QByteArray::number(c.Codigo);
    contatos += codigo + '\t' + c.Nome + '\t' + QByteArray::number(c.Empresa) + '\t' + QByteArray::number(c.Estab) +
                '\t' + EMAIL + "\t0\t0\n";
    fones += codigo + "\t11\t" + QByteArray::number(c.Fone) + "\t0\t\\N\n";
    fones += codigo + "\t11\t" + QByteArray::number(c.Fax) + "\t0\t" + FAX + '\n';
  }
  PGconn *pg = nAbrirPostgreSQL(cfg);
  QElapsedTimer relogio;
  relogio.start();
  nExecutarPg(pg, "BEGIN");
  nEnviarCopyPg(pg, "COPY CONTATO (CODIGOCONTATO, NOMECONTATO, CODIGOEMPRESA, CODIGOESTAB, EMAIL, MSGINSTANTANEA, VOZIP) "
             "FROM STDIN",
         contatos);
  nEnviarCopyPg(pg, "COPY CONTATOFONE (CODIGOCONTATO, DDD, FONE, RAMAL, OBSERVFONECONTATO) FROM STDIN", fones);
  nExecutarPg(pg, "COMMIT");
  const double ms = relogio.nsecsElapsed() / 1e6;
  PQfinish(pg);
  return ms;
}

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int n = std::max(FILIAIS, argc > 1 ? std::atoi(argv[1]) : 5000) / FILIAIS * FILIAIS;
  const int vezes = qEnvironmentVariableIsSet("KIV_BENCH_VEZES") ? qMax(1, qEnvironmentVariableIntValue("KIV_BENCH_VEZES")) : 3;
  QTemporaryDir dir;
  const TnConfigConexao cfg = nBancoBench(argc > 2 ? argv[2] : nullptr, dir);
  const bool sqlite = cfg.Tipo == SQLite;
  const char *banco = sqlite ? "SQLite" : "PostgreSQL";
  nDMConexao().Conectar(cfg);
  nConverterBanco();
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  nMontarEscritorio(con, 4 * n / FILIAIS, FILIAIS, 0);
  con.Executar(QStringLiteral("update ESTAB set DDDFONE = 11, NUMEROFONE = 30000000 + CODIGOEMPRESA * 1000 + "
                              "CODIGOESTAB, DDDFAX = 11, NUMEROFAX = 40000000 + CODIGOEMPRESA * 1000 + CODIGOESTAB, "
                              "EMAIL = 'filial@empresa'"));
  con.Executar(QStringLiteral("analyze"));

  for (const int estabs : {n, 4 * n}) {
    const int empresas = estabs / FILIAIS;
    const QList<TnLinhaContato> referencia = linhas(empresas);
    qint64 msPrograma = -1;
    double msReferencia = -1;
    TnExecucaoBench primeira;
    for (int v = 0; v < vezes; ++v) {
      limpar(con);
      primeira = gerar(empresas);
      if (msPrograma < 0 || primeira.Ms < msPrograma)
        msPrograma = primeira.Ms;
      const qint64 contatos = contar(con, QStringLiteral("CONTATO"));
      const qint64 fones = contar(con, QStringLiteral("CONTATOFONE"));
      if (contatos != estabs || fones != 2 * qint64(estabs))
        nFalharBench(QStringLiteral("a geração gravou %1 contatos e %2 telefones").arg(contatos).arg(fones));
      const QString doPrograma = v == 0 ? conferencia(con) : QString();
      limpar(con);
      const double ms = sqlite ? inserirSQLite(cfg, referencia) : copiarPostgreSQL(cfg, referencia);
      if (msReferencia < 0 || ms < msReferencia)
        msReferencia = ms;
      if (v == 0 && conferencia(con) != doPrograma)
        nFalharBench(QStringLiteral("as linhas da referência diferem das do programa"));
    }
    limpar(con);
    gerar(empresas);
    const TnExecucaoBench segunda = gerar(empresas);
    if (contar(con, QStringLiteral("CONTATO")) != estabs || contar(con, QStringLiteral("CONTATOFONE")) != 2 * estabs)
      nFalharBench(QStringLiteral("a segunda execução mudou as linhas"));
    std::printf("%s: %d filiais com fone e fax, \"Filial\" marcada\n", banco, estabs);
    std::printf("  geração %lld ms; referência %.1f ms; comandos %lld (%.2f por contato novo com dois telefones); %s\n",
                (long long)msPrograma, msReferencia, (long long)primeira.Comandos,
                double(primeira.Comandos) / estabs, qUtf8Printable(primeira.Linhas.join(QStringLiteral(" | "))));
    std::printf("  segunda execução: %lld ms; comandos %lld; %s\n", (long long)segunda.Ms, (long long)segunda.Comandos,
                qUtf8Printable(segunda.Linhas.join(QStringLiteral(" | "))));
    std::printf("RESULTADO|Geração de contatos|%s|%d|%.1f|%.1f|%s\n", banco, estabs, double(msPrograma),
                msReferencia, sqlite ? "sqlite3 prepared insert" : "COPY");
    std::fflush(stdout);
  }
  nDMConexao().Desconectar();
  return 0;
}
