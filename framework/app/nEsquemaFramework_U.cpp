// The framework's own tables: users, their passwords (kept apart from USUARIO
// so that reading users never reads a hash), their rights and the system
// options. Seeds the single OPCAOSISTEMA row.
#include "nConexaoBD_U.h"
#include "nDataSet_U.h"
#include "nEsquema_U.h"
#include "nField_U.h"
#include "nQuery_U.h"

namespace {

TnTabelaDef tabela(const QString &nome) {
  TnTabelaDef t;
  t.Nome = nome;
  return t;
}

// Default classification masks of a new database: three levels of one, two
// and three digits. The restructuring processes change them later.
const QString MASCARA_PADRAO = QStringLiteral("9.99.999");

QList<TnTabelaDef> tabelasFramework() {
  using T = TnTipoCampo;
  QList<TnTabelaDef> t;
  t << tabela(QStringLiteral("USUARIO"))
           .Col(QStringLiteral("CODIGOUSUARIO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("NOMEUSUARIO"), T::String, 40, 0, true)
           // 1: every right; 0 or Null: the rights granted in NDIREITOUSUARIO.
           .Col(QStringLiteral("ADMINISTRADOR"), T::SmallInt)
           .Chave({QStringLiteral("CODIGOUSUARIO")});
  // PBKDF2-HMAC-SHA256: hash and salt in hexadecimal, iterations per row.
  t << tabela(QStringLiteral("NSENHAUSUARIO"))
           .Col(QStringLiteral("CODIGOUSUARIO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("SENHAHASH"), T::String, 64, 0, true)
           .Col(QStringLiteral("SENHASAL"), T::String, 32, 0, true)
           .Col(QStringLiteral("ITERACOES"), T::Integer, 0, 0, true)
           .Chave({QStringLiteral("CODIGOUSUARIO")})
           .Estrangeira({QStringLiteral("CODIGOUSUARIO")}, QStringLiteral("USUARIO"),
                        {QStringLiteral("CODIGOUSUARIO")});
  t << tabela(QStringLiteral("NDIREITOUSUARIO"))
           .Col(QStringLiteral("CODIGOUSUARIO"), T::SmallInt, 0, 0, true)
           .Col(QStringLiteral("NOMEDIREITO"), T::String, 100, 0, true)
           .Chave({QStringLiteral("CODIGOUSUARIO"), QStringLiteral("NOMEDIREITO")})
           .Estrangeira({QStringLiteral("CODIGOUSUARIO")}, QStringLiteral("USUARIO"),
                        {QStringLiteral("CODIGOUSUARIO")});
  // One row; read without a condition.
  t << tabela(QStringLiteral("OPCAOSISTEMA"))
           .Col(QStringLiteral("MASCCLASSIFTAREFA"), T::String, 30)
           .Col(QStringLiteral("MASCCLASSIFCUSTOESCRIT"), T::String, 30);
  return t;
}

void semearFramework(TnConexaoBD &con) {
  auto r = nAbrir(con, QStringLiteral("select count(*) from OPCAOSISTEMA"));
  if (r->Fields(0)->AsInteger() == 0)
    con.Executar(QStringLiteral("insert into OPCAOSISTEMA (MASCCLASSIFTAREFA, MASCCLASSIFCUSTOESCRIT) "
                                "values (:pMascTarefa, :pMascCusto)"),
                 QVariantList{MASCARA_PADRAO, MASCARA_PADRAO});
}

TnRegistroEsquema RegistroEsquemaFramework{{QStringLiteral("brelo"), 1, tabelasFramework, semearFramework}};

} // namespace
