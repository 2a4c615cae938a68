/*
 * Stores each user's rights as rows of NDIREITOUSUARIO (user code and right name), with names
 * trimmed and compared without regard to case. PegarDireito answers for the connected user, while
 * ConcederDireito and RevogarDireito add and remove rows for any user. An action that controls a
 * right is checked by its name. To check whether a class may be opened, the class's main action is
 * built for the current module and looked up as "act" followed by the class name.
 */
#include "nDMDireitoUsuario_U.h"
#include "nAction_U.h"
#include "nConexaoBD_U.h"
#include "nDMConexao_U.h"
#include "nDataSet_U.h"
#include "nExcecoes_U.h"
#include "nModulo_U.h"
#include "nParams_U.h"
#include "nRegistro_U.h"
#include "nQuery_U.h"

namespace {

// The longest name a right may have; a longer one is refused before any SQL runs.
constexpr int TAMANHO_NOME_DIREITO = 100; // NDIREITOUSUARIO.NOMEDIREITO

// Trims the name and refuses an empty or too long one with EnErro, so " Vendas " is kept as
// "Vendas".
QString nomeValido(const QString &nomeDireito) {
  const QString n = nomeDireito.trimmed();
  if (n.isEmpty())
    throw EnErro(QStringLiteral("Informe o nome do direito."));
  if (n.size() > TAMANHO_NOME_DIREITO)
    throw EnErro(QStringLiteral("O nome do direito deve ter no máximo %1 caracteres.")
                     .arg(TAMANHO_NOME_DIREITO));
  return n;
}

// Compares with upper on both sides, so "vendas" finds a stored "Vendas".
bool temDireitoGravado(TnConexaoBD &con, int codigoUsuario, const QString &nome) {
  auto r = nAbrir(con, QStringLiteral("select CODIGOUSUARIO from NDIREITOUSUARIO where CODIGOUSUARIO = "
                                    ":pCodigoUsuario and upper(NOMEDIREITO) = upper(:pNomeDireito)"),
                     QVariantList{codigoUsuario, nome});
  return !r->IsEmpty();
}

} // namespace

TnDMDireitoUsuario &TnDMDireitoUsuario::Instancia() {
  static TnDMDireitoUsuario instancia;
  return instancia;
}

// A closed connection is denied before the administrator check. An administrator is granted
// without any lookup. A user code of zero or less, or a blank name, is denied without a query.
int TnDMDireitoUsuario::PegarDireito(const QString &nomeDireito) const {
  TnDMConexao &c = nDMConexao();
  if (!c.Conectado())
    return nDireitoNegado;
  if (c.Administrador())
    return nDireitoConcedido;
  const QString nome = nomeDireito.trimmed();
  if (c.CodigoUsuario() <= 0 || nome.isEmpty())
    return nDireitoNegado;
  return temDireitoGravado(c.nSQLConnection(), c.CodigoUsuario(), nome) ? nDireitoConcedido
                                                                        : nDireitoNegado;
}

void TnDMDireitoUsuario::ConcederDireito(int codigoUsuario, const QString &nomeDireito) {
  const QString nome = nomeValido(nomeDireito);
  TnConexaoBD &con = nDMConexao().nSQLConnection();
  // The check of the user and the insert share one transaction, committed only when both get
  // through.
  TnTransacao tr(con);
  auto u = nAbrir(con, QStringLiteral("select CODIGOUSUARIO from USUARIO where CODIGOUSUARIO = :pCodigoUsuario"),
                     QVariantList{codigoUsuario});
  if (u->IsEmpty())
    throw EnErro(QStringLiteral("Usuário %1 não cadastrado.").arg(codigoUsuario));
  // Granting a right twice, even in other case ("VENDAS" after "Vendas"), keeps a single row.
  if (!temDireitoGravado(con, codigoUsuario, nome))
    con.Executar(QStringLiteral("insert into NDIREITOUSUARIO (CODIGOUSUARIO, NOMEDIREITO) "
                                "values (:pCodigoUsuario, :pNomeDireito)"),
                 QVariantList{codigoUsuario, nome});
  tr.Commit();
}

// No check that the user exists; a right not held deletes no row.
void TnDMDireitoUsuario::RevogarDireito(int codigoUsuario, const QString &nomeDireito) {
  const QString nome = nomeValido(nomeDireito);
  nDMConexao().nSQLConnection().Executar(
      QStringLiteral("delete from NDIREITOUSUARIO where CODIGOUSUARIO = :pCodigoUsuario "
                     "and upper(NOMEDIREITO) = upper(:pNomeDireito)"),
      QVariantList{codigoUsuario, nome});
}

// Only actions appended after the `antes` count are examined, so actions already in the list are
// left alone. New ones that control no right are deleted.
void nMontarArvoreDireitos(TnActionList &lista) {
  const int antes = lista.Count();
  const TnPerModulo modulo = PegarModuloAtual();
  GerarDireitosModulo(modulo, &lista);
  const TnPerModulos modulos{modulo};
  for (const TnClasseRegistrada *classe : nClassList())
    if (classe->GerarPrincAction)
      classe->GerarPrincAction(&lista, TnOnExecute(), modulos);
  // Keep only the new actions that are rights.
  QList<TnAction *> fora;
  for (int i = antes; i < lista.Count(); ++i)
    if (!lista.Action(i)->ControlaDireito())
      fora.append(lista.Action(i));
  for (TnAction *acao : fora)
    delete acao;
}

// An action that controls no right may always be opened.
bool nPodeAbrirClasse(const TnAction &acao) {
  if (!acao.ControlaDireito())
    return true;
  return nDMDireitoUsuario().PegarDireito(acao.Name()) == nDireitoConcedido;
}

namespace {
// Whether the user may open the class; `titulo` receives the caption of the
// class's action, when it has one.
bool podeAbrir(const TnClasseRegistrada &classe, QString *titulo) {
  // A class that builds no main action, or whose "act" plus Nome is not among those built, may be
  // opened.
  if (!classe.GerarPrincAction)
    return true;
  TnActionList lista;
  classe.GerarPrincAction(&lista, TnOnExecute(), TnPerModulos{PegarModuloAtual()});
  const TnAction *acao = lista.FindAction(QStringLiteral("act") + classe.Nome);
  if (acao && titulo)
    *titulo = acao->Caption();
  return !acao || nPodeAbrirClasse(*acao);
}
} // namespace

bool nPodeAbrirClasse(const QString &nomeClasse) {
  const TnClasseRegistrada *classe = nFindClass(nomeClasse);
  if (!classe)
    return false;
  // An unregistered class is refused even for an administrator. An administrator skips building
  // the action.
  return nDMConexao().Administrador() || podeAbrir(*classe, nullptr);
}

void nVerificarAbrirClasse(const QString &nomeClasse) {
  const TnClasseRegistrada *classe = nFindClass(nomeClasse);
  if (!classe)
    throw EnErro(QStringLiteral("Classe não registrada: %1.").arg(nomeClasse));
  if (nDMConexao().Administrador())
    return;
  // The error names the action's caption when one is found, else the class name.
  QString titulo = classe->Nome;
  if (!podeAbrir(*classe, &titulo))
    throw EnErro(QStringLiteral("O usuário não tem direito de acesso a \"%1\".").arg(titulo));
}
