#pragma once
#include "nDM_U.h"
#include "nRegistro_U.h"

// The rights of cost and productivity. The class has no menu entry and no
// form: its GerarPrincAction creates only rights-only actions, which the
// users register lists in its rights tree:
//   DireitoCustoProdControleContagem      the user may control the counting
//                                         of time of use;
//   DireitoCustoProdAcessoOutrosUsuarios  the user may see the hours of
//                                         other users.
class TnKivDMDireitoUsuario : public TnDM {
  Q_OBJECT
public:
  explicit TnKivDMDireitoUsuario(QObject *owner = nullptr);

  // Both rights when the set holds npmnQev or npmnKiv, for npmnKiv when it
  // is there, else for npmnQev; none otherwise.
  static void GerarPrincAction(TnActionList *lista, const TnOnExecute &handler, const TnPerModulos &modulos);
};
