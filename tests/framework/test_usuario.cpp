// Users and login: the first user, passwords kept only as salted PBKDF2
// hashes, and a login that refuses unknown users and wrong passwords alike.
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nTesteBanco.h"
#include "nUsuario_U.h"
#include "nQuery_U.h"
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QScopeGuard>

// This file's names, apart from those of the other test files built with it.
namespace test_usuario {

namespace {

// Few iterations keep the tests fast; one test checks the real default.
constexpr int ITERACOES_TESTE = nIteracoesSenhaMinimo;

class Usuario : public TnTesteBanco {
protected:
  bool ConverterEsquema() const override { return true; }
  void SetUp() override {
    TnTesteBanco::SetUp();
    if (IsSkipped() || HasFailure())
      return;
    FIteracoesAntes = nIteracoesSenha();
    nDefinirIteracoesSenha(ITERACOES_TESTE);
  }
  void TearDown() override {
    if (FIteracoesAntes > 0)
      nDefinirIteracoesSenha(FIteracoesAntes);
    TnTesteBanco::TearDown();
  }

  // A user as the family's user register would insert it, without password.
  static void InserirUsuario(int codigo, const QString &nome) {
    nDMConexao().nSQLConnection().Executar(
        QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, ADMINISTRADOR) values (:c, :n, 0)"),
        QVariantList{codigo, nome});
  }
  static int ContarUsuarios() {
    return nAbrir(nDMConexao().nSQLConnection(), QStringLiteral("select count(*) from USUARIO"))->Fields(0)->AsInteger();
  }
  struct Senha {
    QString Hash, Sal;
    int Iteracoes = 0;
  };
  static Senha SenhaGravada(int codigo) {
    auto r = nAbrir(nDMConexao().nSQLConnection(), 
        QStringLiteral("select SENHAHASH, SENHASAL, ITERACOES from NSENHAUSUARIO where CODIGOUSUARIO = :c"),
        QVariantList{codigo});
    if (r->IsEmpty())
      return {};
    return {r->Fields(0)->AsString(), r->Fields(1)->AsString(), r->Fields(2)->AsInteger()};
  }
  // The message of the EnErro `f` raises; empty when it raises none.
  template <class F>
  static QString Erro(F &&f) {
    try {
      f();
    } catch (const EnErro &e) {
      return e.Mensagem().isEmpty() ? QStringLiteral("(vazia)") : e.Mensagem();
    }
    return {};
  }

  int FIteracoesAntes = 0;
};

} // namespace

TEST_P(Usuario, PrimeiroUsuarioSoNumaTabelaVazia) {
  // Refused inputs create nothing.
  const struct {
    const char *nome;
    const char *senha;
  } recusados[] = {{"", "segredo"}, {"   ", "segredo"}, {"Ana", ""}, {"Ana", "   "},
                   {"12345678901234567890123456789012345678901", "segredo"}};
  for (const auto &c : recusados) {
    SCOPED_TRACE(c.nome + std::string(" / ") + c.senha);
    EXPECT_FALSE(Erro([&] { nCriarPrimeiroUsuario(QString::fromUtf8(c.nome), QString::fromUtf8(c.senha)); })
                     .isEmpty());
  }
  EXPECT_FALSE(nExisteUsuario());

  EXPECT_EQ(nCriarPrimeiroUsuario(QStringLiteral(" Ana "), QStringLiteral("segredo")), 1);
  EXPECT_TRUE(nExisteUsuario());
  auto r = nAbrir(nDMConexao().nSQLConnection(), 
      QStringLiteral("select CODIGOUSUARIO, NOMEUSUARIO, ADMINISTRADOR from USUARIO"));
  ASSERT_EQ(r->RecordCount(), 1);
  EXPECT_EQ(r->FieldByName(QStringLiteral("NOMEUSUARIO"))->AsString(), QStringLiteral("Ana"));
  EXPECT_EQ(r->FieldByName(QStringLiteral("ADMINISTRADOR"))->AsInteger(), 1);

  // A second "first user" is refused, and so is one on a table that holds
  // only users created by another register.
  EXPECT_FALSE(Erro([] { nCriarPrimeiroUsuario(QStringLiteral("Bia"), QStringLiteral("outra")); }).isEmpty());
  EXPECT_EQ(ContarUsuarios(), 1);
  nDMConexao().nSQLConnection().Executar(QStringLiteral("delete from NSENHAUSUARIO"));
  nDMConexao().nSQLConnection().Executar(QStringLiteral("delete from USUARIO"));
  InserirUsuario(7, QStringLiteral("Caio"));
  EXPECT_FALSE(Erro([] { nCriarPrimeiroUsuario(QStringLiteral("Bia"), QStringLiteral("outra")); }).isEmpty());
  EXPECT_EQ(ContarUsuarios(), 1);
  EXPECT_EQ(SenhaGravada(1).Hash, QString());
}

TEST_P(Usuario, LoginRecusaSenhaErradaEUsuarioDesconhecidoComAMesmaMensagem) {
  nCriarPrimeiroUsuario(QStringLiteral("Ana"), QStringLiteral("Cavalo-Bateria 9"));
  InserirUsuario(2, QStringLiteral("Semsenha"));

  const struct {
    const char *nome;
    const char *senha;
  } recusados[] = {
      {"Ana", "errada"},
      {"Ana", "cavalo-bateria 9"},    // the password's case counts
      {"Ana", "Cavalo-Bateria 9 "},   // and so does every character
      {"Ana", "Cavalo-Bateria"},      // a prefix is not the password
      {"Ana", ""},
      {"Ninguem", "Cavalo-Bateria 9"}, // unknown user, right password of another
      {"", "Cavalo-Bateria 9"},
      {"Semsenha", ""},               // a user without password cannot log in
      {"Semsenha", "qualquer"},
  };
  for (const auto &c : recusados) {
    SCOPED_TRACE(c.nome + std::string(" / ") + c.senha);
    nDMConexao().DefinirUsuario(0, QString(), false);
    EXPECT_EQ(Erro([&] { nFazerLogin(QString::fromUtf8(c.nome), QString::fromUtf8(c.senha)); }),
              QStringLiteral("Usuário ou senha inválidos."));
    // A failed login logs nobody in.
    EXPECT_EQ(nDMConexao().CodigoUsuario(), 0);
    EXPECT_FALSE(nDMConexao().Administrador());
  }

  // The name is found without regard to case and surrounding blanks.
  EXPECT_EQ(nValidarLogin(QStringLiteral(" ANA "), QStringLiteral("Cavalo-Bateria 9")), 1);
  EXPECT_EQ(nFazerLogin(QStringLiteral("ana"), QStringLiteral("Cavalo-Bateria 9")), 1);
  EXPECT_EQ(nDMConexao().CodigoUsuario(), 1);
  EXPECT_EQ(nDMConexao().NomeUsuario(), QStringLiteral("Ana"));
  EXPECT_TRUE(nDMConexao().Administrador());

  // Two users whose names differ only in case: the name no longer tells which
  // one is meant, so neither logs in by it.
  InserirUsuario(3, QStringLiteral("ANA"));
  nDefinirSenha(3, QStringLiteral("Cavalo-Bateria 9"));
  EXPECT_EQ(Erro([] { nValidarLogin(QStringLiteral("Ana"), QStringLiteral("Cavalo-Bateria 9")); }),
            QStringLiteral("Usuário ou senha inválidos."));
}

TEST_P(Usuario, SenhaNaoEhGuardadaEmClaro) {
  const QString senha = QStringLiteral("mesma senha 123");
  nCriarPrimeiroUsuario(QStringLiteral("Ana"), senha);
  InserirUsuario(2, QStringLiteral("Bia"));
  nDefinirSenha(2, senha);

  const Senha a = SenhaGravada(1), b = SenhaGravada(2);
  // Hex of 32 bytes of hash and 16 of salt; the count used is kept per row.
  EXPECT_EQ(a.Hash.size(), 64);
  EXPECT_EQ(a.Sal.size(), 32);
  EXPECT_EQ(a.Iteracoes, ITERACOES_TESTE);
  // Per-user salt: the same password gives different rows.
  EXPECT_NE(a.Sal, b.Sal);
  EXPECT_NE(a.Hash, b.Hash);
  // The hash is PBKDF2-HMAC-SHA256 of the password with the row's salt.
  EXPECT_EQ(QString::fromLatin1(QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, senha.toUtf8(),
                                                                   QByteArray::fromHex(a.Sal.toLatin1()),
                                                                   a.Iteracoes, 32)
                                    .toHex()),
            a.Hash);

  // No stored text of either table holds the password, in any encoding.
  const QString emHex = QString::fromLatin1(senha.toUtf8().toHex());
  const QString emBase64 = QString::fromLatin1(senha.toUtf8().toBase64());
  for (const char *tabela : {"USUARIO", "NSENHAUSUARIO"}) {
    auto r = nAbrir(nDMConexao().nSQLConnection(), QStringLiteral("select * from ") + QString::fromLatin1(tabela));
    ASSERT_FALSE(r->IsEmpty());
    for (r->First(); !r->Eof(); r->Next())
      for (int i = 0; i < r->FieldCount(); ++i) {
        const QString v = r->Fields(i)->AsString();
        EXPECT_FALSE(v.contains(senha, Qt::CaseInsensitive)) << tabela;
        EXPECT_FALSE(v.contains(emHex, Qt::CaseInsensitive)) << tabela;
        EXPECT_FALSE(v.contains(emBase64)) << tabela;
      }
  }
  // Reading users never reads a hash: USUARIO has no password column.
  auto u = nAbrir(nDMConexao().nSQLConnection(), QStringLiteral("select * from USUARIO"));
  for (int i = 0; i < u->FieldCount(); ++i)
    EXPECT_FALSE(u->Fields(i)->FieldName().contains(QStringLiteral("SENHA"))) << u->Fields(i)->FieldName().toStdString();
}

TEST_P(Usuario, DefinirSenhaTrocaOSalEAceitaSoANova) {
  nCriarPrimeiroUsuario(QStringLiteral("Ana"), QStringLiteral("antiga"));
  const Senha antes = SenhaGravada(1);
  nDefinirSenha(1, QStringLiteral("nova"));
  const Senha depois = SenhaGravada(1);
  EXPECT_NE(antes.Sal, depois.Sal);
  EXPECT_EQ(Erro([] { nValidarLogin(QStringLiteral("Ana"), QStringLiteral("antiga")); }),
            QStringLiteral("Usuário ou senha inválidos."));
  EXPECT_EQ(nValidarLogin(QStringLiteral("Ana"), QStringLiteral("nova")), 1);

  // Setting the same password again still draws a new salt.
  nDefinirSenha(1, QStringLiteral("nova"));
  EXPECT_NE(SenhaGravada(1).Sal, depois.Sal);

  // Refused: blank password (the old one stays), unknown user.
  EXPECT_FALSE(Erro([] { nDefinirSenha(1, QStringLiteral("  ")); }).isEmpty());
  EXPECT_EQ(nValidarLogin(QStringLiteral("Ana"), QStringLiteral("nova")), 1);
  EXPECT_FALSE(Erro([] { nDefinirSenha(99, QStringLiteral("qualquer")); }).isEmpty());
  EXPECT_TRUE(SenhaGravada(99).Hash.isEmpty());
}

TEST_P(Usuario, CadaSenhaUsaAsIteracoesDaSuaLinha) {
  // The first user gets the real default; the count lowered afterwards does
  // not affect its login, and a password set later keeps the lower count.
  nDefinirIteracoesSenha(FIteracoesAntes);
  nCriarPrimeiroUsuario(QStringLiteral("Ana"), QStringLiteral("senha-a"));
  EXPECT_EQ(SenhaGravada(1).Iteracoes, nIteracoesSenhaPadrao);
  nDefinirIteracoesSenha(ITERACOES_TESTE);
  InserirUsuario(2, QStringLiteral("Bia"));
  nDefinirSenha(2, QStringLiteral("senha-b"));
  EXPECT_EQ(SenhaGravada(2).Iteracoes, ITERACOES_TESTE);
  EXPECT_EQ(nValidarLogin(QStringLiteral("Ana"), QStringLiteral("senha-a")), 1);
  EXPECT_EQ(nValidarLogin(QStringLiteral("Bia"), QStringLiteral("senha-b")), 2);
  EXPECT_EQ(Erro([] { nValidarLogin(QStringLiteral("Ana"), QStringLiteral("senha-b")); }),
            QStringLiteral("Usuário ou senha inválidos."));
}

KIV_TESTE_BANCOS(Usuario);

TEST(UsuarioSenha, IteracoesPadraoEMinimo) {
  EXPECT_GE(nIteracoesSenhaPadrao, 120000);
  EXPECT_EQ(nIteracoesSenha(), nIteracoesSenhaPadrao);
  EXPECT_THROW(nDefinirIteracoesSenha(nIteracoesSenhaMinimo - 1), EnErro);
  EXPECT_EQ(nIteracoesSenha(), nIteracoesSenhaPadrao);
}

// The derivation gives the standard PBKDF2-HMAC-SHA256 (Qt's own as the
// yardstick), across the lengths where its key and padding change: keys
// shorter than, as long as and longer than a block (hashed first), salts
// whose message ends on either side of the length field; through the
// processor's SHA instructions (where it has them) and the portable code.
TEST(UsuarioSenha, DerivacaoEhOPbkdf2Padrao) {
  const bool acelerada = nDerivacaoAcelerada();
  const auto restaurar = qScopeGuard([acelerada] { nDefinirDerivacaoAcelerada(acelerada); });
  QList<QByteArray> senhas{QByteArray(), QByteArrayLiteral("a"), QStringLiteral("senha ção €").toUtf8()};
  for (int n : {63, 64, 65, 200})
    senhas << QByteArray(n, char('A' + n % 26));
  QList<QByteArray> sais;
  for (int n : {0, 16, 51, 52, 55, 56, 64, 100}) {
    QByteArray sal(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
      sal[i] = char(i * 37 + n);
    sais << sal;
  }
  for (bool usarInstrucoes : {true, false}) {
    const bool emUso = nDefinirDerivacaoAcelerada(usarInstrucoes);
    if (usarInstrucoes && !emUso)
      continue; // a processor without the SHA instructions
    EXPECT_EQ(nDerivacaoAcelerada(), usarInstrucoes);
    for (const QByteArray &senha : senhas)
      for (const QByteArray &sal : sais)
        for (int iteracoes : {1, 2, 1000}) {
          SCOPED_TRACE(testing::Message() << (usarInstrucoes ? "instruções SHA, " : "código portátil, ")
                                          << senha.size() << " bytes de senha, " << sal.size() << " de sal, "
                                          << iteracoes << " iterações");
          EXPECT_EQ(nDerivarSenha(senha, sal, iteracoes).toHex(),
                    QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, senha, sal, iteracoes, 32).toHex());
        }
  }
}

} // namespace test_usuario
