// The framework's own tables and seeds after the schema conversion.
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nEsquema_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nTesteBanco.h"
#include "nQuery_U.h"

// This file's names, apart from those of the other test files built with it.
namespace test_esquema {

namespace {

class EsquemaFramework : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  static TnConexaoBD &Con() { return nDMConexao().nSQLConnection(); }
  // The OPCAOSISTEMA rows as "task mask|cost mask".
  static QStringList Opcoes() {
    QStringList linhas;
    auto r = nAbrir(Con(), QStringLiteral("select MASCCLASSIFTAREFA, MASCCLASSIFCUSTOESCRIT from OPCAOSISTEMA"));
    for (r->First(); !r->Eof(); r->Next())
      linhas << r->Fields(0)->AsString() + QLatin1Char('|') + r->Fields(1)->AsString();
    return linhas;
  }
};

} // namespace

TEST_P(EsquemaFramework, OpcaoSistemaTemUmaLinhaComAsMascarasPadrao) {
  EXPECT_EQ(Opcoes(), QStringList{QStringLiteral("9.99.999|9.99.999")});

  // A second conversion adds no row and keeps a changed mask.
  nConverterBanco();
  EXPECT_EQ(Opcoes(), QStringList{QStringLiteral("9.99.999|9.99.999")});
  Con().Executar(QStringLiteral("update OPCAOSISTEMA set MASCCLASSIFTAREFA = :m"), QVariantList{QStringLiteral("99.99")});
  nConverterBanco();
  EXPECT_EQ(Opcoes(), QStringList{QStringLiteral("99.99|9.99.999")});

  // Only an empty table is seeded again.
  Con().Executar(QStringLiteral("delete from OPCAOSISTEMA"));
  nConverterBanco();
  EXPECT_EQ(Opcoes(), QStringList{QStringLiteral("9.99.999|9.99.999")});
}

TEST_P(EsquemaFramework, TabelasDeUsuariosEDireitos) {
  // No user and no password is seeded.
  for (const char *t : {"USUARIO", "NSENHAUSUARIO", "NDIREITOUSUARIO"}) {
    auto r = nAbrir(Con(), QStringLiteral("select count(*) from ") + QString::fromLatin1(t));
    EXPECT_EQ(r->Fields(0)->AsInteger(), 0) << t;
  }
  Con().Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO) values (1, 'Ana')"));
  auto u = nAbrir(Con(), QStringLiteral("select CODIGOUSUARIO, NOMEUSUARIO, ADMINISTRADOR from USUARIO"));
  ASSERT_EQ(u->RecordCount(), 1);
  EXPECT_EQ(u->FieldByName(QStringLiteral("NOMEUSUARIO"))->AsString(), QStringLiteral("Ana"));

  // Codes are keys; a name is required.
  const struct {
    const char *sql;
    TnErroBancoTipo tipo;
  } recusados[] = {
      {"insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO) values (1, 'Bia')", neKeyViolation},
      {"insert into USUARIO (CODIGOUSUARIO) values (2)", neOutro},
      // Passwords and rights of a user that does not exist are refused.
      {"insert into NSENHAUSUARIO (CODIGOUSUARIO, SENHAHASH, SENHASAL, ITERACOES) values (9, 'a', 'b', 1)",
       neForeignKeyViolation},
      {"insert into NDIREITOUSUARIO (CODIGOUSUARIO, NOMEDIREITO) values (9, 'actTnX')", neForeignKeyViolation},
  };
  for (const auto &c : recusados) {
    SCOPED_TRACE(c.sql);
    try {
      Con().Executar(QString::fromLatin1(c.sql));
      ADD_FAILURE() << "aceito";
    } catch (const ErroBanco &e) {
      EXPECT_EQ(e.Tipo(), c.tipo) << e.Mensagem().toStdString();
    }
  }
  Con().Executar(QStringLiteral("insert into NDIREITOUSUARIO (CODIGOUSUARIO, NOMEDIREITO) values (1, 'actTnX')"));
  EXPECT_THROW(Con().Executar(QStringLiteral("delete from USUARIO where CODIGOUSUARIO = 1")), ErroBanco);
}

KIV_TESTE_BANCOS(EsquemaFramework);

} // namespace test_esquema
