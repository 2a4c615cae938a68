/*
 * Keeps every live data module in one process-wide list, appended by the constructor and removed
 * by the destructor, so lookups by class name see only modules not yet deleted. Inicializar and
 * Free use flags so that each hook runs at most once per module.
 */
#include "nDM_U.h"
#include "nAction_U.h"
#include "nRegistro_U.h"

namespace {
QList<TnDM *> &instancias() {
  static QList<TnDM *> lista;
  return lista;
}
} // namespace

bool nMesmaClasse(const QString &a, const QString &b) {
  auto semT = [](const QString &s) {
    // The T is dropped only when a lowercase letter follows: "TnDMX" and "nDMX" match, while
    // "TABELA" keeps its T.
    return (s.startsWith('T') || s.startsWith('t')) && s.size() > 1 && s[1].isLower() ? s.mid(1) : s;
  };
  return semT(a).compare(semT(b), Qt::CaseInsensitive) == 0;
}

TnDM::TnDM(QObject *owner) : QObject(owner) {
  if (const TnContextoCriacao *c = nContextoCriacao())
    DefinirCriacao(c->Classe, c->Acao, c->Texto);
  instancias().append(this);
}

TnDM::~TnDM() { instancias().removeAll(this); }

void TnDM::DefinirCriacao(const QString &nomeClasse, TnAction *action, const QString &texto) {
  FNomeClasse = nomeClasse;
  FAction = action;
  FTexto = texto;
}

TnAction *TnDM::Action() const { return FAction.data(); }

void TnDM::Inicializar() {
  if (FInicializado)
    return;
  FInicializado = true;
  DataModuleCreate();
}

void TnDM::Free() {
  if (FLiberando)
    return;
  FLiberando = true;
  // FLiberando is set first so a Free reached again from the hook does not delete twice; the
  // module is deleted even when the hook throws, and the exception goes on.
  try {
    DataModuleDestroy();
  } catch (...) {
    delete this;
    throw;
  }
  delete this;
}

void TnDM::DoFormDestroy(QWidget *) {}

QWidget *TnDM::CriarForm(QWidget *) { return nullptr; }

void TnDM::EsquecerAtividades() {
  for (TnDM *dm : Instancias())
    dm->FAtivCarregada = false;
}

QList<TnDM *> TnDM::Instancias() { return instancias(); }

QList<TnDM *> TnDM::InstanciasDe(const QString &nomeClasse) {
  QList<TnDM *> saida;
  for (TnDM *dm : instancias())
    if (nMesmaClasse(dm->NomeClasse(), nomeClasse))
      saida.append(dm);
  return saida;
}
