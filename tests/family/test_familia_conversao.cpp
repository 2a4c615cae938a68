// The schema conversion of a database made before the holiday tables had a
// register, on SQLite and PostgreSQL: establishments and holidays that name
// tables (and rows of another table that refer to the establishments) are
// kept, each table named gets its row, and from then on a table that does
// not exist is refused.
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nEsquema_U.h"
#include "nExcecoes_U.h"
#include "nTesteBanco.h"
#include "nTesteFamilia.h"

// This file's names, apart from those of the other test files built with it.
namespace test_familia_conversao {

namespace {

class ConversaoFamilia : public TnTesteBanco {
protected:
  static TnConexaoBD &Con() { return nConTeste(); }
  static QStringList Linhas(const QString &sql) { return nLinhasTeste(sql); }
  static TnErroBancoTipo Recusa(const QString &sql, const QVariantList &valores = {}) {
    try {
      Con().Executar(sql, valores);
    } catch (const ErroBanco &e) {
      return e.Tipo();
    }
    return neOutro;
  }
};

} // namespace

TEST_P(ConversaoFamilia, TabelasDeFeriadosCriadasParaOsDadosQueJaExistem) {
  // The tables as an earlier version made them, without the holiday tables,
  // with an index of their own and a table of another module that refers to
  // the establishments.
  for (const char *sql : {
           "create table ESTAB (CODIGOEMPRESA SMALLINT NOT NULL, CODIGOESTAB SMALLINT NOT NULL, "
           "NOMEESTAB VARCHAR(50), CODIGOTABFERIADO INTEGER, CONSTRAINT PK_ESTAB PRIMARY KEY (CODIGOEMPRESA, "
           "CODIGOESTAB))",
           "create index IX_ESTAB_NOME on ESTAB (NOMEESTAB)",
           "create table FERIADO (CODIGOTABFERIADO INTEGER NOT NULL, DATAFERIADO DATE NOT NULL, "
           "DESCRFERIADO VARCHAR(60), CONSTRAINT PK_FERIADO PRIMARY KEY (CODIGOTABFERIADO, DATAFERIADO))",
           "create table OUTROESTAB (CODIGO INTEGER NOT NULL PRIMARY KEY, CODIGOEMPRESA SMALLINT, "
           "CODIGOESTAB SMALLINT, CONSTRAINT FK_OUTROESTAB_1 FOREIGN KEY (CODIGOEMPRESA, CODIGOESTAB) "
           "REFERENCES ESTAB (CODIGOEMPRESA, CODIGOESTAB))",
           "insert into ESTAB values (1, 1, 'Matriz', 3)",
           "insert into ESTAB values (1, 2, 'Filial', 5)",
           "insert into ESTAB values (1, 3, 'Sem tabela', NULL)",
           "insert into OUTROESTAB values (1, 1, 2)",
       })
    Con().Executar(QString::fromLatin1(sql));
  Con().Executar(QStringLiteral("insert into FERIADO values (3, :d, 'Padroeiro')"), QVariantList{QDate(2024, 6, 13)});
  Con().Executar(QStringLiteral("insert into FERIADO values (7, :d, 'Emancipação')"), QVariantList{QDate(2024, 3, 2)});

  nConverterBanco();
  nConverterBanco(); // a second run finds nothing to do

  EXPECT_EQ(Linhas(QStringLiteral("select CODIGOTABFERIADO, DESCRTABELAFERIADO from TABELAFERIADO "
                                  "order by CODIGOTABFERIADO")),
            (QStringList{"3|Tabela 3", "5|Tabela 5", "7|Tabela 7"}));
  EXPECT_EQ(Linhas(QStringLiteral("select CODIGOESTAB, NOMEESTAB, CODIGOTABFERIADO from ESTAB order by CODIGOESTAB")),
            (QStringList{"1|Matriz|3", "2|Filial|5", "3|Sem tabela|"}));
  EXPECT_EQ(Linhas(QStringLiteral("select CODIGO, CODIGOESTAB from OUTROESTAB")), QStringList{"1|2"});
  EXPECT_EQ(Linhas(QStringLiteral("select CODIGOTABFERIADO, DESCRFERIADO from FERIADO order by CODIGOTABFERIADO")),
            (QStringList{"3|Padroeiro", "7|Emancipação"}));

  // The references hold from now on; the table's own ones still do.
  const QString nova = QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, CODIGOTABFERIADO) "
                                      "values (1, 4, 'Nova', %1)");
  EXPECT_EQ(Recusa(nova.arg(99)), neForeignKeyViolation);
  EXPECT_EQ(Recusa(QStringLiteral("update ESTAB set CODIGOTABFERIADO = 99 where CODIGOESTAB = 1")),
            neForeignKeyViolation);
  EXPECT_EQ(Recusa(QStringLiteral("insert into FERIADO values (99, :d, 'X')"), QVariantList{QDate(2024, 1, 1)}),
            neForeignKeyViolation);
  EXPECT_EQ(Recusa(QStringLiteral("delete from TABELAFERIADO where CODIGOTABFERIADO = 7")), neForeignKeyViolation);
  EXPECT_EQ(Recusa(QStringLiteral("delete from ESTAB where CODIGOESTAB = 2")), neForeignKeyViolation);
  EXPECT_EQ(Recusa(QStringLiteral("insert into OUTROESTAB values (2, 1, 9)")), neForeignKeyViolation);
  EXPECT_EQ(Recusa(nova.arg(5)), neOutro);

  // The keys the conversion added, as the catalog tells them.
  QStringList chaves;
  for (const TnChaveEstrangeiraBanco &k : nLerChavesEstrangeiras(Con()))
    if (k.Tabela == QLatin1String("ESTAB") || k.Tabela == QLatin1String("FERIADO"))
      chaves << k.Tabela + QLatin1Char('>') + k.TabelaRef + QLatin1Char(':') + k.Colunas.join(QLatin1Char(','));
  chaves.sort();
  EXPECT_EQ(chaves, (QStringList{"ESTAB>TABELAFERIADO:CODIGOTABFERIADO", "FERIADO>TABELAFERIADO:CODIGOTABFERIADO"}));
  if (Tipo() == SQLite) {
    // The table built again keeps its index; the connection checks keys again.
    EXPECT_EQ(Linhas(QStringLiteral("select name from sqlite_master where type = 'index' and name = 'IX_ESTAB_NOME'")),
              QStringList{"IX_ESTAB_NOME"});
    EXPECT_EQ(Linhas(QStringLiteral("PRAGMA foreign_keys")), QStringList{"1"});
  }
}

KIV_TESTE_BANCOS(ConversaoFamilia);

} // namespace test_familia_conversao
