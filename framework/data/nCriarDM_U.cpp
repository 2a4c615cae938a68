#include "nCriarDM_U.h"

#include <QScopedValueRollback>

#include "nAction_U.h" // before nDM_U.h, which holds a QPointer<TnAction>
#include "nDM_U.h"
#include "nRegistro_U.h"

namespace {
const TnContextoCriacao *GContexto = nullptr;
} // namespace

void TnLiberarDM::operator()(TnDM *dm) const {
  if (dm)
    dm->Free();
}

TnPtrDM<> CriarDM(const QString &nome, TnAction *acao, const QString &texto) {
  const TnClasseRegistrada *classe = nFindClass(nome);
  if (!classe || !classe->Criar)
    return nullptr;
  std::unique_ptr<TnDM> dm;
  {
    // Nested creations (a data module creating another) restore the outer context.
    const TnContextoCriacao contexto{classe->Nome, acao, texto};
    const QScopedValueRollback<const TnContextoCriacao *> restaurar(GContexto, &contexto);
    dm.reset(classe->Criar());
  }
  // DataModuleCreate runs once the object is complete (its overrides dispatch);
  // a module whose creation failed is deleted, never Free()d.
  if (dm)
    dm->Inicializar();
  return TnPtrDM<>(dm.release());
}

const TnContextoCriacao *nContextoCriacao() { return GContexto; }
