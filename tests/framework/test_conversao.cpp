#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDataSet_U.h"
#include "nEsquema_U.h"
#include "nQuery_U.h"
#include "nTesteBanco.h"
#include <QScopeGuard>

// This file's names, apart from those of the other test files built with it.
namespace test_conversao {

namespace {
int versaoDe(const QString &dono) {
  return nDMSQLDataSet()
      .PegarValorCampo(QStringLiteral("NVERSAOESQUEMA"), QStringLiteral("VERSAO"), QStringLiteral("DONO = :d"),
                       TnParams{{QStringLiteral("d"), dono}})
      .toInt();
}

class Conversao : public TnTesteBanco {};
} // namespace

TEST_P(Conversao, CriaAtualizaERespeitaChavesEstrangeiras) {
  int chamadasHook = 0;
  FDepoisConverter = [&](QObject *) { ++chamadasHook; };
  {
    TnRegistroEsquema pai({QStringLiteral("teste.pai"), 1, [] {
                             return QList<TnTabelaDef>{TnTabelaDef{QStringLiteral("TPAI")}
                                                           .Col(QStringLiteral("CODIGO"), TnTipoCampo::Integer, 0, 0, true)
                                                           .Col(QStringLiteral("NOME"), TnTipoCampo::String, 30)
                                                           .Chave({QStringLiteral("CODIGO")})};
                           },
                           {}});
    // The child is contributed before its parent table exists in the database.
    TnRegistroEsquema filho({QStringLiteral("teste.filho"), 1, [] {
                               return QList<TnTabelaDef>{
                                   TnTabelaDef{QStringLiteral("TFILHO")}
                                       .Col(QStringLiteral("CODIGO"), TnTipoCampo::Integer, 0, 0, true)
                                       .Col(QStringLiteral("CODIGOPAI"), TnTipoCampo::Integer, 0, 0, true)
                                       .Col(QStringLiteral("VALOR"), TnTipoCampo::FMTBCD, 15, 2)
                                       .Col(QStringLiteral("DATA"), TnTipoCampo::Date)
                                       .Col(QStringLiteral("OBS"), TnTipoCampo::Memo)
                                       .Chave({QStringLiteral("CODIGO")})
                                       .Estrangeira({QStringLiteral("CODIGOPAI")}, QStringLiteral("TPAI"),
                                                    {QStringLiteral("CODIGO")})
                                       .Indice({QStringLiteral("DATA")})};
                             },
                             [](TnConexaoBD &con) {
                               con.Executar(QStringLiteral("insert into TPAI (CODIGO, NOME) select 1, 'UM' where not exists (select 1 from TPAI)"));
                             }});
    nConverterBanco();
    nConverterBanco(); // a second run changes nothing and seeds nothing twice
    EXPECT_EQ(chamadasHook, 2);
    EXPECT_EQ(AbrirSQL(QStringLiteral("select count(*) from TPAI"))->Fields(0)->AsInteger(), 1);
    EXPECT_EQ(versaoDe(QStringLiteral("teste.filho")), 1);

    // A missing parent row is refused.
    EXPECT_THROW(nDMSQLDataSet().Executar(QStringLiteral("insert into TFILHO (CODIGO, CODIGOPAI) values (1, 99)")),
                 ErroBanco);
    nDMSQLDataSet().Executar(QStringLiteral("insert into TFILHO (CODIGO, CODIGOPAI, VALOR) values (1, 1, 2.50)"));
    // Deleting a parent that is used is refused as a foreign-key violation.
    try {
      nDMSQLDataSet().Executar(QStringLiteral("delete from TPAI"));
      ADD_FAILURE() << "exclusão do pai deveria ser recusada";
    } catch (const ErroBanco &e) {
      EXPECT_EQ(e.Tipo(), neForeignKeyViolation);
    }
  }
  // A later version adds a column to an existing table; its rows survive.
  {
    TnRegistroEsquema pai2({QStringLiteral("teste.pai"), 2, [] {
                              return QList<TnTabelaDef>{TnTabelaDef{QStringLiteral("TPAI")}
                                                            .Col(QStringLiteral("CODIGO"), TnTipoCampo::Integer, 0, 0, true)
                                                            .Col(QStringLiteral("NOME"), TnTipoCampo::String, 30)
                                                            .Col(QStringLiteral("CRIADO"), TnTipoCampo::SQLTimeStamp)
                                                            .Chave({QStringLiteral("CODIGO")})
                                                            .Indice({QStringLiteral("NOME")})};
                            },
                            {}});
    nConverterBanco();
    auto r = AbrirSQL(QStringLiteral("select CODIGO, NOME, CRIADO from TPAI"));
    ASSERT_EQ(r->RecordCount(), 1);
    EXPECT_TRUE(r->FieldByName(QStringLiteral("CRIADO"))->IsNull());
    EXPECT_EQ(versaoDe(QStringLiteral("teste.pai")), 2);
    // ... and an index, created on the table that exists.
    EXPECT_THROW(nDMSQLDataSet().Executar(QStringLiteral("create index IX_TPAI_1 on TPAI (NOME)")), ErroBanco);
  }
  FDepoisConverter = nullptr;
}

// Another workstation writing a table whose indexes are there already does
// not hold up the conversion of a program starting (creating an index, even
// one that exists, would wait on PostgreSQL for that writer's end; on SQLite
// any write would meet the database's one writer): an unchanged schema is
// only read.
TEST_P(Conversao, IndiceExistenteNaoEsperaQuemGravaNaTabela) {
  TnRegistroEsquema movim({QStringLiteral("teste.movim"), 1, [] {
                             return QList<TnTabelaDef>{TnTabelaDef{QStringLiteral("TMOV")}
                                                           .Col(QStringLiteral("CODIGO"), TnTipoCampo::Integer, 0, 0, true)
                                                           .Col(QStringLiteral("DATA"), TnTipoCampo::Date)
                                                           .Chave({QStringLiteral("CODIGO")})
                                                           .Indice({QStringLiteral("DATA")})};
                           },
                           {}});
  nConverterBanco();
  auto outra = nDMConexao().NewnSQLConnection();
  outra->StartTransaction();
  outra->Executar(QStringLiteral("insert into TMOV (CODIGO, DATA) values (1, NULL)"));
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  const int busyTimeoutAntes =
      Tipo() == PostgreSQL ? 0 : con.Consultar(QStringLiteral("PRAGMA busy_timeout")).Linhas.value(0).value(0).toInt();
  // A wait fails after a few seconds instead of holding the test.
  con.Executar(Tipo() == PostgreSQL ? QStringLiteral("set lock_timeout = '3s'") : QStringLiteral("PRAGMA busy_timeout = 3000"));
  EXPECT_NO_THROW(nConverterBanco());
  con.Executar(Tipo() == PostgreSQL ? QStringLiteral("reset lock_timeout")
                                    : QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeoutAntes));
  outra->RollBack();
  EXPECT_NO_THROW(nConverterBanco());
}

// The check before the conversion's turn sees what is missing: a table, a
// column and an index gone since the last start are made again.
TEST_P(Conversao, RefazOQueFaltaDesdeAUltimaPartida) {
  TnRegistroEsquema movim({QStringLiteral("teste.refazer"), 1, [] {
                             return QList<TnTabelaDef>{TnTabelaDef{QStringLiteral("TREFAZ")}
                                                           .Col(QStringLiteral("CODIGO"), TnTipoCampo::Integer, 0, 0, true)
                                                           .Col(QStringLiteral("DATA"), TnTipoCampo::Date)
                                                           .Chave({QStringLiteral("CODIGO")})
                                                           .Indice({QStringLiteral("DATA")}),
                                                       TnTabelaDef{QStringLiteral("TREFAZ2")}
                                                           .Col(QStringLiteral("CODIGO"), TnTipoCampo::Integer, 0, 0, true)
                                                           .Col(QStringLiteral("NOME"), TnTipoCampo::String, 20)
                                                           .Chave({QStringLiteral("CODIGO")})};
                           },
                           {}});
  nConverterBanco();
  nDMSQLDataSet().Executar(QStringLiteral("drop index IX_TREFAZ_1"));
  nConverterBanco();
  EXPECT_THROW(nDMSQLDataSet().Executar(QStringLiteral("create index IX_TREFAZ_1 on TREFAZ (DATA)")), ErroBanco);

  nDMSQLDataSet().Executar(QStringLiteral("drop table TREFAZ2"));
  nConverterBanco();
  EXPECT_NO_THROW(nDMSQLDataSet().Executar(QStringLiteral("insert into TREFAZ2 (CODIGO, NOME) values (1, 'A')")));

  nDMSQLDataSet().Executar(QStringLiteral("alter table TREFAZ2 drop column NOME"));
  nConverterBanco();
  EXPECT_NO_THROW(nDMSQLDataSet().Executar(QStringLiteral("update TREFAZ2 set NOME = 'B'")));
}

// A database the session may only read (a read-only file, a user without
// write rights) still starts when its schema is up to date; a change it
// would need is refused there, not skipped.
TEST_P(Conversao, EsquemaSemMudancaSoLe) {
  nConverterBanco();
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  const bool pg = Tipo() == PostgreSQL;
  con.Executar(pg ? QStringLiteral("set session characteristics as transaction read only")
                  : QStringLiteral("PRAGMA query_only = ON"));
  const auto restaurar = qScopeGuard([&] {
    con.Executar(pg ? QStringLiteral("set session characteristics as transaction read write")
                    : QStringLiteral("PRAGMA query_only = OFF"));
  });
  EXPECT_NO_THROW(nConverterBanco());
  TnRegistroEsquema nova({QStringLiteral("teste.leitura"), 1, [] { return QList<TnTabelaDef>{}; }, {}});
  EXPECT_THROW(nConverterBanco(), ErroBanco);
}

KIV_TESTE_BANCOS(Conversao);

} // namespace test_conversao
