#include "nUsuario_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nParams_U.h"
#include "nQuery_U.h"
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <array>
#include <future>

namespace {

constexpr int TAMANHO_SAL = 16;   // bytes
constexpr int TAMANHO_HASH = 32;  // bytes (SHA-256)
constexpr int TAMANHO_NOME = 40;  // USUARIO.NOMEUSUARIO

int &iteracoesNovas() {
  static int n = nIteracoesSenhaPadrao;
  return n;
}

TnConexaoBD &conexao() { return nDMConexao().nSQLConnection(); }

QByteArray gerarSal() {
  std::array<quint32, TAMANHO_SAL / 4> palavras;
  QRandomGenerator::system()->fillRange(palavras.data(), palavras.size());
  return QByteArray(reinterpret_cast<const char *>(palavras.data()), TAMANHO_SAL);
}

QByteArray derivar(const QString &senha, const QByteArray &sal, int iteracoes) {
  return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, senha.toUtf8(), sal, iteracoes,
                                           TAMANHO_HASH);
}

// Compares without stopping at the first difference, so the time taken does
// not tell how much of a hash matched.
bool iguaisTempoConstante(const QByteArray &a, const QByteArray &b) {
  if (a.size() != b.size())
    return false;
  unsigned char dif = 0;
  for (qsizetype i = 0; i < a.size(); ++i)
    dif |= static_cast<unsigned char>(a[i] ^ b[i]);
  return dif == 0;
}

void exigirSenha(const QString &senha) {
  if (senha.trimmed().isEmpty())
    throw EnErro(QStringLiteral("A senha não pode ficar em branco."));
}

bool usuarioExiste(TnConexaoBD &con, int codigo) {
  auto r = nAbrir(con, QStringLiteral("select CODIGOUSUARIO from USUARIO where CODIGOUSUARIO = :pCodigoUsuario"),
                     QVariantList{codigo});
  return !r->IsEmpty();
}

void gravarSenha(TnConexaoBD &con, int codigo, const QString &senha) {
  const int iteracoes = iteracoesNovas();
  const QByteArray sal = gerarSal();
  const QByteArray hash = derivar(senha, sal, iteracoes);
  TnParams p{{QStringLiteral("pCodigoUsuario"), codigo},
             {QStringLiteral("pHash"), QString::fromLatin1(hash.toHex())},
             {QStringLiteral("pSal"), QString::fromLatin1(sal.toHex())},
             {QStringLiteral("pIteracoes"), iteracoes}};
  int n = con.Executar(QStringLiteral("update NSENHAUSUARIO set SENHAHASH = :pHash, SENHASAL = :pSal, "
                                      "ITERACOES = :pIteracoes where CODIGOUSUARIO = :pCodigoUsuario"),
                       p);
  if (n == 0)
    con.Executar(QStringLiteral("insert into NSENHAUSUARIO (CODIGOUSUARIO, SENHAHASH, SENHASAL, ITERACOES) "
                                "values (:pCodigoUsuario, :pHash, :pSal, :pIteracoes)"),
                 p);
}

// The code of the one user whose name equals `nome` without regard to case;
// -1 when there is none or more than one.
int codigoPorNome(TnConexaoBD &con, const QString &nome) {
  const QString procurado = nome.trimmed().toCaseFolded();
  if (procurado.isEmpty())
    return -1;
  auto r = nAbrir(con, QStringLiteral("select CODIGOUSUARIO, NOMEUSUARIO from USUARIO"));
  int achado = -1;
  for (r->First(); !r->Eof(); r->Next()) {
    if (r->Fields(1)->AsString().trimmed().toCaseFolded() != procurado)
      continue;
    if (achado >= 0)
      return -1;
    achado = r->Fields(0)->AsInteger();
  }
  return achado;
}

} // namespace

QString nMsgLoginInvalido() { return QStringLiteral("Usuário ou senha inválidos."); }

int nIteracoesSenha() { return iteracoesNovas(); }

void nDefinirIteracoesSenha(int iteracoes) {
  if (iteracoes < nIteracoesSenhaMinimo)
    throw EnErro(QStringLiteral("O número de iterações da senha deve ser de pelo menos %1.")
                     .arg(nIteracoesSenhaMinimo));
  iteracoesNovas() = iteracoes;
}

bool nExisteUsuario() {
  auto r = nAbrir(conexao(), QStringLiteral("select count(*) from USUARIO"));
  return r->Fields(0)->AsInteger() > 0;
}

int nCriarPrimeiroUsuario(const QString &nome, const QString &senha) {
  const QString n = nome.trimmed();
  if (n.isEmpty())
    throw EnErro(QStringLiteral("Informe o nome do usuário."));
  if (n.size() > TAMANHO_NOME)
    throw EnErro(QStringLiteral("O nome do usuário deve ter no máximo %1 caracteres.").arg(TAMANHO_NOME));
  exigirSenha(senha);
  TnConexaoBD &con = conexao();
  TnTransacao tr(con);
  if (nExisteUsuario())
    throw EnErro(QStringLiteral("Já existem usuários cadastrados: o primeiro usuário só pode ser criado "
                                "num banco de dados sem usuários."));
  const int codigo = 1;
  // A second program creating the first user at the same time fails here on
  // the primary key.
  con.Executar(QStringLiteral("insert into USUARIO (CODIGOUSUARIO, NOMEUSUARIO, ADMINISTRADOR) "
                              "values (:pCodigoUsuario, :pNomeUsuario, 1)"),
               QVariantList{codigo, n});
  gravarSenha(con, codigo, senha);
  tr.Commit();
  return codigo;
}

void nDefinirSenha(int codigoUsuario, const QString &senha) {
  exigirSenha(senha);
  TnConexaoBD &con = conexao();
  TnTransacao tr(con);
  if (!usuarioExiste(con, codigoUsuario))
    throw EnErro(QStringLiteral("Usuário %1 não cadastrado.").arg(codigoUsuario));
  gravarSenha(con, codigoUsuario, senha);
  tr.Commit();
}

namespace {

// What is stored of a user's password; Tem() false for an unknown user or
// one without password.
struct TnSenhaGuardada {
  int Codigo = -1;
  QByteArray Esperado, Sal;
  int Iteracoes = 0;
  bool Tem() const { return Esperado.size() == TAMANHO_HASH && !Sal.isEmpty() && Iteracoes > 0; }
};

TnSenhaGuardada lerSenha(TnConexaoBD &con, const QString &nome) {
  TnSenhaGuardada g;
  g.Codigo = codigoPorNome(con, nome);
  if (g.Codigo >= 0) {
    auto r = nAbrir(con, QStringLiteral("select SENHAHASH, SENHASAL, ITERACOES from NSENHAUSUARIO "
                                      "where CODIGOUSUARIO = :pCodigoUsuario"),
                       QVariantList{g.Codigo});
    if (!r->IsEmpty()) {
      g.Esperado = QByteArray::fromHex(r->Fields(0)->AsString().toLatin1());
      g.Sal = QByteArray::fromHex(r->Fields(1)->AsString().toLatin1());
      g.Iteracoes = r->Fields(2)->AsInteger();
    }
  }
  // An unknown user costs the same derivation as a known one, so the time of
  // the answer does not tell which names exist.
  if (!g.Tem()) {
    g.Sal = gerarSal();
    g.Iteracoes = iteracoesNovas();
  }
  return g;
}

void conferir(const TnSenhaGuardada &g, const QByteArray &calculado) {
  const bool confere = iguaisTempoConstante(calculado, g.Esperado);
  if (!g.Tem() || !confere)
    throw EnErro(nMsgLoginInvalido());
}

} // namespace

int nValidarLogin(const QString &nome, const QString &senha) {
  const TnSenhaGuardada g = lerSenha(conexao(), nome);
  conferir(g, derivar(senha, g.Sal, g.Iteracoes));
  return g.Codigo;
}

struct TnLoginAdiantado::TnDados {
  TnSenhaGuardada Guardada;
  std::future<QByteArray> Derivada;
};

TnLoginAdiantado::TnLoginAdiantado(const QString &nome, const QString &senha) : F(std::make_unique<TnDados>()) {
  F->Guardada = lerSenha(conexao(), nome);
  F->Derivada = std::async(std::launch::async, [senha, sal = F->Guardada.Sal, iteracoes = F->Guardada.Iteracoes] {
    return derivar(senha, sal, iteracoes);
  });
}

TnLoginAdiantado::~TnLoginAdiantado() {
  if (F->Derivada.valid())
    F->Derivada.wait();
}

int TnLoginAdiantado::Concluir() {
  conferir(F->Guardada, F->Derivada.get());
  const int codigo = F->Guardada.Codigo;
  auto r = nAbrir(conexao(), QStringLiteral("select NOMEUSUARIO, ADMINISTRADOR from USUARIO "
                                          "where CODIGOUSUARIO = :pCodigoUsuario"),
                           QVariantList{codigo});
  if (r->IsEmpty())
    throw EnErro(nMsgLoginInvalido());
  nDMConexao().DefinirUsuario(codigo, r->Fields(0)->AsString(),
                              !r->Fields(1)->IsNull() && r->Fields(1)->AsInteger() != 0);
  return codigo;
}

int nFazerLogin(const QString &nome, const QString &senha) { return TnLoginAdiantado(nome, senha).Concluir(); }
