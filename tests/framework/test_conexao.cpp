#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDataSet_U.h"
#include "nQuery_U.h"
#include "nTesteBanco.h"

// This file's names, apart from those of the other test files built with it.
namespace test_conexao {

namespace {
class Conexao : public TnTesteBanco {
protected:
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    nDMSQLDataSet().Executar(QStringLiteral(
        "create table TESTE (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), "
        "DATA DATE, VALOR NUMERIC(15,2), MOMENTO TIMESTAMP)"));
  }
};
} // namespace

TEST_P(Conexao, ParametrosNomeadosRepetidosEmQualquerCaixa) {
  TnQuery q;
  q.SetSQL(QStringLiteral("insert into TESTE (CODIGO, NOME) values (:pCodigo, :PNOME)"));
  q.ParamByName(QStringLiteral("PCODIGO")).SetAsInteger(1);
  q.ParamByName(QStringLiteral("pNome")).SetAsString(QStringLiteral("ALFA"));
  EXPECT_EQ(q.ExecSQL(), 1);
  q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(2);
  q.ParamByName(QStringLiteral("pNome")).SetAsString(QStringLiteral("BETA"));
  EXPECT_EQ(q.ExecSQL(), 1);

  // One name twice, values given by name and positionally.
  auto r = AbrirSQL(QStringLiteral("select count(*) from TESTE where CODIGO >= :pMin and NOME <> '' "
                                   "and (CODIGO = :pmin or CODIGO > :PMIN)"),
                    TnParams{{QStringLiteral("pMIN"), 2}});
  EXPECT_EQ(r->Fields(0)->AsInteger(), 1);
  auto p = AbrirSQL(QStringLiteral("select NOME from TESTE where CODIGO = :a or CODIGO = :b order by CODIGO"),
                    QVariantList{1, 2});
  ASSERT_EQ(p->RecordCount(), 2);
  EXPECT_EQ(p->FieldByName(QStringLiteral("nome"))->AsString(), QStringLiteral("ALFA"));
}

TEST_P(Conexao, DataGravadaPorDoisCaminhosEhUmaChave) {
  const QDate d(2024, 2, 29);
  TnQuery q;
  q.SetSQL(QStringLiteral("insert into TESTE (CODIGO, DATA) values (1, :pData)"));
  q.ParamByName(QStringLiteral("pData")).SetAsDate(d);
  q.ExecSQL();
  // A second writer binds the same date as a plain QDate.
  nDMConexao().nSQLConnection().Executar(QStringLiteral("insert into TESTE (CODIGO, DATA) values (2, :d)"),
                                        QVariantList{d});
  auto r = AbrirSQL(QStringLiteral("select count(*) from TESTE where DATA = :d"), QVariantList{d});
  EXPECT_EQ(r->Fields(0)->AsInteger(), 2);
  auto v = AbrirSQL(QStringLiteral("select DATA from TESTE where CODIGO = 1"));
  EXPECT_EQ(v->Fields(0)->Tipo(), TnTipoCampo::Date);
  EXPECT_EQ(v->Fields(0)->AsDate(), d);
}

TEST_P(Conexao, DecimaisExatos) {
  TnQuery q;
  q.SetSQL(QStringLiteral("insert into TESTE (CODIGO, VALOR) values (:c, :v)"));
  const char *valores[] = {"0.01", "65.40", "34.59"};
  for (int i = 0; i < 3; ++i) {
    q.ParamByName(QStringLiteral("c")).SetAsInteger(i + 1);
    q.ParamByName(QStringLiteral("v")).SetAsBCD(TnBCD::DeTexto(QString::fromLatin1(valores[i])));
    q.ExecSQL();
  }
  auto r = AbrirSQL(QStringLiteral("select VALOR from TESTE order by CODIGO"));
  TnBCD soma;
  for (r->First(); !r->Eof(); r->Next())
    soma += r->FieldByName(QStringLiteral("VALOR"))->AsBCD();
  EXPECT_EQ(soma, TnBCD::DeTexto(QStringLiteral("100")));
  EXPECT_EQ(soma.ToString(), QStringLiteral("100.00"));
}

// A sum per group whose first group is whole keeps the fractions of the
// groups after it.
TEST_P(Conexao, SomaPorGrupoComFracaoDepoisDeUmInteiro) {
  TnQuery q;
  q.SetSQL(QStringLiteral("insert into TESTE (CODIGO, NOME, VALOR) values (:c, :n, :v)"));
  const struct {
    int Codigo;
    const char *Nome, *Valor;
  } linhas[] = {{1, "A", "5.00"}, {2, "A", "-5.00"}, {3, "B", "7.25"}, {4, "C", "2.50"}, {5, "C", "0.50"}};
  for (const auto &l : linhas) {
    q.ParamByName(QStringLiteral("c")).SetAsInteger(l.Codigo);
    q.ParamByName(QStringLiteral("n")).SetAsString(QString::fromLatin1(l.Nome));
    q.ParamByName(QStringLiteral("v")).SetAsBCD(TnBCD::DeTexto(QString::fromLatin1(l.Valor)));
    q.ExecSQL();
  }
  auto r = AbrirSQL(QStringLiteral("select NOME, sum(VALOR) TOTAL from TESTE group by NOME order by NOME"));
  QStringList somas;
  for (r->First(); !r->Eof(); r->Next())
    somas << TnBCD::DeVariant(r->FieldByName(QStringLiteral("TOTAL"))->Value(), 2).ToString();
  EXPECT_EQ(somas, (QStringList{QStringLiteral("0.00"), QStringLiteral("7.25"), QStringLiteral("3.00")}));
}

TEST_P(Conexao, TransacaoDesfeitaENivelada) {
  {
    TnTransacao t;
    nDMSQLDataSet().Executar(QStringLiteral("insert into TESTE (CODIGO) values (1)"));
    {
      TnTransacao interna; // a savepoint inside
      nDMSQLDataSet().Executar(QStringLiteral("insert into TESTE (CODIGO) values (2)"));
    } // rolled back: only row 2 goes
    t.Commit();
  }
  {
    TnTransacao t;
    nDMSQLDataSet().Executar(QStringLiteral("insert into TESTE (CODIGO) values (3)"));
  } // never committed
  auto r = AbrirSQL(QStringLiteral("select CODIGO from TESTE order by CODIGO"));
  ASSERT_EQ(r->RecordCount(), 1);
  EXPECT_EQ(r->Fields(0)->AsInteger(), 1);
  EXPECT_FALSE(nDMConexao().InTransaction());
}

TEST_P(Conexao, DuplicataToleradaDeixaTransacaoUtilizavel) {
  TnTransacao t;
  nDMSQLDataSet().Executar(QStringLiteral("insert into TESTE (CODIGO) values (1)"));
  auto res = nDMConexao().nSQLConnection().ExecutarTolerante(
      QStringLiteral("insert into TESTE (CODIGO) values (:c)"), TnParams{{QStringLiteral("c"), 1}});
  EXPECT_EQ(res, TnResultadoTolerante::ChaveDuplicada);
  // Still usable (PostgreSQL would refuse everything after a failed statement).
  nDMSQLDataSet().Executar(QStringLiteral("insert into TESTE (CODIGO) values (2)"));
  t.Commit();
  EXPECT_EQ(nDMSQLDataSet().PegarProximoCodigo(QStringLiteral("TESTE"), QStringLiteral("CODIGO")), 3);
  // Any other error propagates.
  EXPECT_THROW(nDMConexao().nSQLConnection().ExecutarTolerante(
                   QStringLiteral("insert into NAOEXISTE (X) values (1)"), TnParams{}),
               ErroBanco);
}

TEST_P(Conexao, ValorCampoETemRegistro) {
  nDMSQLDataSet().Executar(QStringLiteral("insert into TESTE (CODIGO, NOME, VALOR) values (7, 'X', 1.5)"));
  EXPECT_FALSE(nDMSQLDataSet().PegarValorCampo(QStringLiteral("TESTE"), QStringLiteral("NOME"),
                                               QStringLiteral("CODIGO = 8")).isValid());
  EXPECT_EQ(nDMSQLDataSet().PegarValorCampo(QStringLiteral("TESTE"), QStringLiteral("NOME")).toString(),
            QStringLiteral("X"));
  QVariantList dois = nDMSQLDataSet()
                          .PegarValorCampo(QStringLiteral("TESTE"), QStringLiteral("CODIGO, NOME"),
                                           QStringLiteral("CODIGO = :c"), TnParams{{QStringLiteral("c"), 7}})
                          .toList();
  ASSERT_EQ(dois.size(), 2);
  EXPECT_EQ(dois[0].toInt(), 7);
  EXPECT_TRUE(nDMSQLDataSet().PegarTemRegistro(QStringLiteral("TESTE"), QStringLiteral("CODIGO")));
  EXPECT_THROW(nDMSQLDataSet().PegarValorCampo(QStringLiteral("TESTE; drop table TESTE"),
                                               QStringLiteral("NOME")),
               EnErro);
}

TEST_P(Conexao, SegundaConexaoComTransacaoPropria) {
  auto segunda = nDMConexao().NewnSQLConnection();
  segunda->StartTransaction(1);
  segunda->Executar(QStringLiteral("insert into TESTE (CODIGO) values (50)"));
  segunda->Commit(1);
  // The main connection sees it, and can read while the second writes.
  EXPECT_TRUE(nDMSQLDataSet().PegarTemRegistro(QStringLiteral("TESTE"), QStringLiteral("CODIGO"),
                                               QStringLiteral("CODIGO = 50")));
}

// A table analysed while empty and then filled inside one transaction: the
// server keeps the foreign-key check it planned while the table was empty (a
// scan of the whole table for every child row) until its statistics are
// refreshed. SQLite keeps no such plans and is sent nothing.
TEST_P(Conexao, EstatisticasRenovadasRefazemOsPlanosDaTabelaQueCresceu) {
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  con.Executar(QStringLiteral("create table PAI (CODIGO INTEGER NOT NULL PRIMARY KEY)"));
  con.Executar(QStringLiteral("create table FILHO (CODIGO INTEGER NOT NULL PRIMARY KEY, "
                              "PAI INTEGER REFERENCES PAI (CODIGO))"));
  const qint64 antes = con.ComandosExecutados();
  con.AtualizarEstatisticas({QStringLiteral("PAI"), QStringLiteral("FILHO")});
  const bool pg = Tipo() == PostgreSQL;
  EXPECT_EQ(con.ComandosExecutados() - antes, pg ? 2 : 0);
  EXPECT_THROW(con.AtualizarEstatisticas({QStringLiteral("PAI; drop table FILHO")}), EnErro);

  TnTransacao t(con);
  con.Executar(QStringLiteral("insert into PAI (CODIGO) values (1)"));
  int filho = 0;
  const auto inserirFilhos = [&](int pai) {
    for (int i = 0; i < 8; ++i)
      con.Executar(QStringLiteral("insert into FILHO (CODIGO, PAI) values (:c, :p)"), QVariantList{++filho, pai});
  };
  inserirFilhos(1);
  con.Executar(QStringLiteral("with recursive N (I) as (select 2 union all select I + 1 from N where I < 20000) "
                              "insert into PAI (CODIGO) select I from N"));
  const auto varredurasPai = [&] {
    return AbrirSQL(QStringLiteral("select seq_scan from pg_stat_xact_user_tables "
                                   "where schemaname = current_schema() and relname = 'pai'"))
        ->Fields(0)
        ->AsLargeInt();
  };
  // Until the refresh the server normally checks these by scanning PAI (it
  // may also have planned again on its own, after a reset of its caches
  // when other sessions change many tables at once): not asserted.
  inserirFilhos(15000);
  con.AtualizarEstatisticas({QStringLiteral("PAI")});
  const qint64 v1 = pg ? varredurasPai() : 0;
  inserirFilhos(19999);
  if (pg)
    EXPECT_EQ(varredurasPai(), v1);
  t.Commit();
  EXPECT_EQ(AbrirSQL(QStringLiteral("select count(*) from FILHO where PAI > 1"))->Fields(0)->AsInteger(), 16);
}

// A statement with parameters is prepared once per text and connection and
// run again with new values: each run binds all of its values (a Null after
// a value included), a refused run leaves it usable, it follows the table
// when the table is changed or made again, it outlives a rolled back
// transaction that prepared it, and a connection closes with statements
// kept.
TEST_P(Conexao, ComandoPreparadoPorTextoReusadoComValoresNovos) {
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  const QString inserir = QStringLiteral("insert into TESTE (CODIGO, NOME) values (:c, :n)");
  const auto linhas = [&] {
    QStringList l;
    auto r = AbrirSQL(QStringLiteral("select CODIGO, NOME from TESTE order by CODIGO"));
    for (r->First(); !r->Eof(); r->Next())
      l << r->Fields(0)->AsString() + QLatin1Char('/') + (r->Fields(1)->IsNull() ? QStringLiteral("-") : r->Fields(1)->AsString());
    return l;
  };

  const bool pg = Tipo() == PostgreSQL;
  const qint64 antes = con.ComandosExecutados();
  EXPECT_EQ(con.Executar(inserir, QVariantList{1, QStringLiteral("UM")}), 1);
  EXPECT_EQ(con.ComandosExecutados() - antes, pg ? 2 : 1); // the preparation is a statement on the server
  EXPECT_EQ(con.Executar(inserir, QVariantList{2, QVariant()}), 1);
  EXPECT_EQ(con.ComandosExecutados() - antes, pg ? 3 : 2);
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("1/UM"), QStringLiteral("2/-")}));
  try {
    TnTransacao t(con);
    con.Executar(inserir, QVariantList{1, QStringLiteral("DE NOVO")});
    ADD_FAILURE() << "chave repetida aceita";
  } catch (const ErroBanco &e) {
    EXPECT_EQ(e.Tipo(), neKeyViolation);
  }
  {
    TnTransacao t(con); // never committed: the statement stays prepared
    EXPECT_EQ(con.Executar(QStringLiteral("update TESTE set NOME = :n where CODIGO = :c"),
                           QVariantList{QStringLiteral("X"), 1}),
              1);
  }
  EXPECT_EQ(con.Executar(QStringLiteral("update TESTE set NOME = :n where CODIGO = :c"),
                         QVariantList{QStringLiteral("DOIS"), 2}),
            1);
  con.Executar(QStringLiteral("alter table TESTE add EXTRA INTEGER"));
  EXPECT_EQ(con.Executar(inserir, QVariantList{3, QStringLiteral("TRÊS")}), 1);
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("1/UM"), QStringLiteral("2/DOIS"), QStringLiteral("3/TRÊS")}));
  // The table made again with its columns in another order.
  con.Executar(QStringLiteral("drop table TESTE"));
  con.Executar(QStringLiteral("create table TESTE (NOME VARCHAR(40), CODIGO INTEGER NOT NULL PRIMARY KEY)"));
  EXPECT_EQ(con.Executar(inserir, QVariantList{4, QStringLiteral("QUATRO")}), 1);
  EXPECT_EQ(linhas(), QStringList{QStringLiteral("4/QUATRO")});

  auto segunda = nDMConexao().NewnSQLConnection();
  EXPECT_EQ(segunda->Executar(inserir, QVariantList{5, QStringLiteral("CINCO")}), 1);
  segunda.reset();
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("4/QUATRO"), QStringLiteral("5/CINCO")}));
}

KIV_TESTE_BANCOS(Conexao);

} // namespace test_conexao
