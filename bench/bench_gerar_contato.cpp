// The contact generation for a large office, as a job runs it (no form):
// establishments with phone and fax, "Filial" marked, into empty contact
// tables: a contact with two phones per establishment. Against the
// database's own fastest path for the same work: the establishments read
// with the process's query and the same rows written, through the sqlite3
// C API with one prepared insert per table in one transaction, or by COPY
// of both tables in one transaction on PostgreSQL. Measured at N and 4N
// establishments (the office holds 4N; the run at N selects the first
// companies), each time the best of KIV_BENCH_VEZES runs (3 unless set),
// program and reference taking turns; the rows of both are compared. Then
// a second run of the program, which finds every contact and phone and
// writes nothing.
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
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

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

// The establishments of companies 1..N as the process reads them (its
// query, its order): company, establishment, name, phone and fax, e-mail.
const char *SQL_ESTAB = "select S.CODIGOEMPRESA ,E.CODIGOESTAB ,E.NOMEESTAB ,E.DDDFONE ,E.NUMEROFONE ,E.DDDFAX "
                        ",E.NUMEROFAX ,E.EMAIL from ESTAB E join EMPRESA S on (E.CODIGOEMPRESA = S.CODIGOEMPRESA) "
                        "where S.CODIGOEMPRESA BETWEEN %1 AND %2 order by E.CODIGOEMPRESA, E.CODIGOESTAB";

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

// An establishment as the reference reads it: company, establishment, DDD
// and number of phone and fax (bit i of Nulos: value i is Null), name and
// e-mail (Null: nullopt).
struct TnEstabLido {
  qint64 Valores[6];
  quint8 Nulos = 0;
  std::string Nome;
  std::optional<std::string> Email;
};

void ligarInteiro(sqlite3_stmt *st, int posicao, const TnEstabLido &e, int i) {
  if (e.Nulos & (1 << i))
    sqlite3_bind_null(st, posicao);
  else
    sqlite3_bind_int64(st, posicao, e.Valores[i]);
}

// The same work through the sqlite3 C API, timed from BEGIN to COMMIT: the
// establishments read with the process's query (every value copied), then
// their contacts and phones written by one prepared insert per table, in
// one transaction (the tables empty: the codes from 1).
double inserirSQLite(const TnConfigConexao &cfg, int empresas) {
  sqlite3 *db = nAbrirSQLite(cfg);
  const QByteArray sql = QString::fromLatin1(SQL_ESTAB).arg(QStringLiteral("?1"), QStringLiteral("?2")).toUtf8();
  QElapsedTimer relogio;
  relogio.start();
  nExecutarSQLite(db, "BEGIN");
  sqlite3_stmt *estab = preparar(db, sql.constData());
  sqlite3_bind_int64(estab, 1, 1);
  sqlite3_bind_int64(estab, 2, empresas);
  std::vector<TnEstabLido> lidos;
  int rc;
  while ((rc = sqlite3_step(estab)) == SQLITE_ROW) {
    TnEstabLido &e = lidos.emplace_back();
    int i = 0;
    for (int c : {0, 1, 3, 4, 5, 6}) {
      if (sqlite3_column_type(estab, c) == SQLITE_NULL)
        e.Nulos |= quint8(1 << i);
      else
        e.Valores[i] = sqlite3_column_int64(estab, c);
      ++i;
    }
    const auto texto = [estab](int c) {
      return std::string(reinterpret_cast<const char *>(sqlite3_column_text(estab, c)),
                         size_t(sqlite3_column_bytes(estab, c)));
    };
    e.Nome = texto(2);
    if (sqlite3_column_type(estab, 7) != SQLITE_NULL)
      e.Email = texto(7);
  }
  if (rc != SQLITE_DONE)
    nFalharBench(QString::fromUtf8(sqlite3_errmsg(db)));
  sqlite3_finalize(estab);
  sqlite3_stmt *contato = preparar(db, "insert into CONTATO (CODIGOCONTATO, NOMECONTATO, CODIGOEMPRESA, CODIGOESTAB, "
                                       "EMAIL, MSGINSTANTANEA, VOZIP) values (?1, ?2, ?3, ?4, ?5, 0, 0)");
  qint64 codigo = 1;
  for (const TnEstabLido &e : lidos) {
    sqlite3_bind_int64(contato, 1, codigo++);
    sqlite3_bind_text(contato, 2, e.Nome.data(), int(e.Nome.size()), SQLITE_STATIC);
    ligarInteiro(contato, 3, e, 0);
    ligarInteiro(contato, 4, e, 1);
    if (e.Email)
      sqlite3_bind_text(contato, 5, e.Email->data(), int(e.Email->size()), SQLITE_STATIC);
    else
      sqlite3_bind_null(contato, 5);
    passo(db, contato);
  }
  sqlite3_finalize(contato);
  sqlite3_stmt *fone = preparar(db, "insert into CONTATOFONE (CODIGOCONTATO, DDD, FONE, RAMAL, OBSERVFONECONTATO) "
                                    "values (?1, ?2, ?3, 0, ?4)");
  codigo = 1;
  for (const TnEstabLido &e : lidos) {
    sqlite3_bind_int64(fone, 1, codigo++);
    ligarInteiro(fone, 2, e, 2);
    ligarInteiro(fone, 3, e, 3);
    sqlite3_bind_null(fone, 4);
    passo(db, fone);
    ligarInteiro(fone, 2, e, 4);
    ligarInteiro(fone, 3, e, 5);
    sqlite3_bind_text(fone, 4, FAX.constData(), int(FAX.size()), SQLITE_STATIC);
    passo(db, fone);
  }
  sqlite3_finalize(fone);
  nExecutarSQLite(db, "COMMIT");
  const double ms = relogio.nsecsElapsed() / 1e6;
  sqlite3_close(db);
  return ms;
}

// A value of a row read by libpq in COPY's text format (Null as \N).
void valorCopia(QByteArray &saida, const PGresult *r, int linha, int coluna) {
  if (PQgetisnull(r, linha, coluna)) {
    saida += "\\N";
    return;
  }
  const char *v = PQgetvalue(r, linha, coluna);
  for (const char *p = v, *fim = v + PQgetlength(r, linha, coluna); p < fim; ++p) {
    switch (*p) {
    case '\\':
      saida += "\\\\";
      break;
    case '\t':
      saida += "\\t";
      break;
    case '\n':
      saida += "\\n";
      break;
    case '\r':
      saida += "\\r";
      break;
    default:
      saida += *p;
    }
  }
}

// The same work through libpq, timed from BEGIN to COMMIT: the
// establishments read with the process's query, the contacts and phones
// made of them written by COPY of both tables, in one transaction (the
// tables empty: the codes from 1).
double copiarPostgreSQL(const TnConfigConexao &cfg, int empresas) {
  PGconn *pg = nAbrirPostgreSQL(cfg);
  const QByteArray sql =
      QString::fromLatin1(SQL_ESTAB).arg(QStringLiteral("$1::integer"), QStringLiteral("$2::integer")).toUtf8();
  const QByteArray ate = QByteArray::number(empresas);
  const char *valores[] = {"1", ate.constData()};
  QElapsedTimer relogio;
  relogio.start();
  nExecutarPg(pg, "BEGIN");
  PGresult *r = PQexecParams(pg, sql.constData(), 2, nullptr, valores, nullptr, nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK)
    nFalharBench(QString::fromUtf8(PQerrorMessage(pg)));
  QByteArray contatos, fones;
  const int n = PQntuples(r);
  contatos.reserve(qsizetype(n) * 48);
  fones.reserve(qsizetype(n) * 64);
  for (int i = 0; i < n; ++i) {
    const QByteArray codigo = QByteArray::number(i + 1);
    contatos += codigo;
    for (int c : {2, 0, 1, 7}) {
      contatos += '\t';
      valorCopia(contatos, r, i, c);
    }
    contatos += "\t0\t0\n";
    for (int c : {3, 5}) {
      fones += codigo;
      fones += '\t';
      valorCopia(fones, r, i, c);
      fones += '\t';
      valorCopia(fones, r, i, c + 1);
      fones += c == 3 ? QByteArrayLiteral("\t0\t\\N\n") : "\t0\t" + FAX + '\n';
    }
  }
  PQclear(r);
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
      const double ms = sqlite ? inserirSQLite(cfg, empresas) : copiarPostgreSQL(cfg, empresas);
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
                msReferencia, sqlite ? "raw read + sqlite3 prepared insert" : "raw read + COPY");
    std::fflush(stdout);
  }
  nDMConexao().Desconectar();
  return 0;
}
