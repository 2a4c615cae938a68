#pragma once
// Users' rights. A right is named by an action: a menu action ("act" + class
// name) or a rights-only action (Tag 3, no menu entry) such as
// "AlterarTempoUsoOutroUsuario". Rights are granted per user in
// NDIREITOUSUARIO; a user flagged administrator has every right.
#include <QString>

class TnAction;
class TnActionList;

// Answers of PegarDireito.
constexpr int nDireitoConcedido = 56;
constexpr int nDireitoNegado = 2;

class TnDMDireitoUsuario {
public:
  static TnDMDireitoUsuario &Instancia();

  // nDireitoConcedido (56) when the logged-in user has the right,
  // nDireitoNegado (2) when not (also when nobody is logged in). Right names
  // are compared without regard to case.
  int PegarDireito(const QString &nomeDireito) const;

  // Grants or revokes a right of a user. Granting twice or revoking a right
  // not granted changes nothing. Refused (EnErro) for an unknown user or a
  // blank name.
  void ConcederDireito(int codigoUsuario, const QString &nomeDireito);
  void RevogarDireito(int codigoUsuario, const QString &nomeDireito);

private:
  TnDMDireitoUsuario() = default;
};

inline TnDMDireitoUsuario &nDMDireitoUsuario() { return TnDMDireitoUsuario::Instancia(); }

// The rights tree of the running module: adds to `lista` the actions that are
// rights (ControlaDireito true) among those the module's rights hook
// (FOnGerarPrincActionMods) and the GerarPrincAction of every registered class
// create for the running module. The category path of each action places it
// in the tree. Actions already in the list are left as they are.
void nMontarArvoreDireitos(TnActionList &lista);

// Whether the logged-in user may open the class. The right checked is the one
// of the class's action for the running module ("act" + class name); a class
// that creates no such action, or whose action does not control rights, may
// be opened. False for a class that is not registered.
bool nPodeAbrirClasse(const QString &nomeClasse);
// The same for a menu action: its own name is the right, unless it does not
// control rights.
bool nPodeAbrirClasse(const TnAction &acao);
// nPodeAbrirClasse, raising EnErro with a message for the user when refused.
void nVerificarAbrirClasse(const QString &nomeClasse);
