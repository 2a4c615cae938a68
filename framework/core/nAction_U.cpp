/*
 * Converts the classes' shortcut codes to Qt key sequences and implements actions and the list
 * that holds them. An action joins a list through SetActionList, which keeps the list's FActions
 * in step with the action's FActionList; the list's destructor only detaches its actions.
 * Triggering an action calls its OnExecute handler. Shortcuts merge the main code with the
 * secondary sequences, and the icon comes from the hook the image list installs. An action's hash
 * comes from its list's OnGerarHash when there is one.
 */
#include "nAction_U.h"

#include <QGuiApplication>

#include "nHash_U.h"

namespace {

// Qt key of a virtual-key code; 0 when the code has none.
int TeclaQt(int vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
    return vk; // Qt::Key_A.. and Qt::Key_0.. are the ASCII codes
  // vkF1 + 23 reaches F24; for example 0x71 gives Qt::Key_F1 + 1, that is F2.
  if (vk >= vkF1 && vk <= vkF1 + 23)
    return Qt::Key_F1 + (vk - vkF1); // F1..F24
  // Numpad digits give the same Qt keys as the top-row digits, so vkNumpad0 + 5 gives Qt::Key_5.
  if (vk >= vkNumpad0 && vk <= vkNumpad9)
    return Qt::Key_0 + (vk - vkNumpad0);
  switch (vk) {
  case vkBack: return Qt::Key_Backspace;
  case vkTab: return Qt::Key_Tab;
  case vkReturn: return Qt::Key_Return;
  case vkEscape: return Qt::Key_Escape;
  case vkSpace: return Qt::Key_Space;
  case vkPrior: return Qt::Key_PageUp;
  case vkNext: return Qt::Key_PageDown;
  case vkEnd: return Qt::Key_End;
  case vkHome: return Qt::Key_Home;
  case vkLeft: return Qt::Key_Left;
  case vkUp: return Qt::Key_Up;
  case vkRight: return Qt::Key_Right;
  case vkDown: return Qt::Key_Down;
  case vkInsert: return Qt::Key_Insert;
  case vkDelete: return Qt::Key_Delete;
  case vkMultiply: return Qt::Key_Asterisk;
  case vkAdd: return Qt::Key_Plus;
  case vkSubtract: return Qt::Key_Minus;
  case vkDecimal: return Qt::Key_Period;
  case vkDivide: return Qt::Key_Slash;
  default: return 0;
  }
}

} // namespace

QKeySequence nShortCutParaKeySequence(int shortCut) {
  const int tecla = TeclaQt(shortCut & 0xFF);
  // The low byte is the key; any set bit beyond it and the three modifier bits makes the code
  // invalid. Shift+Ctrl+T = 0x6054: low byte 0x54 is 'T', and the rest, 0x6000, is scShift |
  // scCtrl, so the code is accepted.
  if (tecla == 0 || (shortCut & ~(0xFF | scShift | scCtrl | scAlt)) != 0)
    return QKeySequence();
  Qt::KeyboardModifiers mods;
  if (shortCut & scShift)
    mods |= Qt::ShiftModifier;
  if (shortCut & scCtrl)
    mods |= Qt::ControlModifier;
  if (shortCut & scAlt)
    mods |= Qt::AltModifier;
  return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(tecla)));
}

// FModulo takes the module that is running when the action is created; SetModulo can change it
// later.
TnAction::TnAction(QObject *owner) : QAction(owner), FModulo(PegarModuloAtual()) {
  // The handler is read when the action triggers, so one set after construction is used; without a
  // handler, triggering does nothing.
  connect(this, &QAction::triggered, this, [this] {
    if (FOnExecute)
      FOnExecute(this);
  });
  if (auto *lista = qobject_cast<TnActionList *>(owner))
    SetActionList(lista);
}

TnAction::~TnAction() { SetActionList(nullptr); }

void TnAction::SetActionList(TnActionList *lista) {
  // The same list again changes nothing, so an action is never appended to a list twice.
  if (lista == FActionList)
    return;
  if (FActionList)
    FActionList->FActions.removeOne(this);
  FActionList = lista;
  if (FActionList)
    FActionList->FActions.append(this);
}

void TnAction::SetHint(const QString &hint) {
  setToolTip(hint);
  setStatusTip(hint);
}

void TnAction::SetShortCut(int shortCut) {
  FShortCut = shortCut;
  AplicarShortCuts();
}

void TnAction::SetSecondaryShortCuts(const QList<QKeySequence> &sequencias) {
  FSecundarios = sequencias;
  AplicarShortCuts();
}

// Rebuilt from both sources on every change, with the main shortcut first. A secondary sequence
// equal to an earlier one is dropped, and an invalid main code leaves only the secondaries.
void TnAction::AplicarShortCuts() {
  QList<QKeySequence> todas;
  const QKeySequence principal = nShortCutParaKeySequence(FShortCut);
  if (!principal.isEmpty())
    todas.append(principal);
  for (const QKeySequence &s : FSecundarios)
    if (!s.isEmpty() && !todas.contains(s))
      todas.append(s);
  setShortcuts(todas);
}

TnIconeDoIndice &nGanchoIcone() {
  static TnIconeDoIndice gancho;
  return gancho;
}

void TnAction::SetImageIndex(int indice) {
  FImageIndex = indice;
  // Icons need a GUI application; without one the index is only kept.
  if (nGanchoIcone() && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
    setIcon(nGanchoIcone()(indice));
}

quint32 TnAction::Hash() const {
  return FActionList ? FActionList->GerarHash(Name()) : nHash32(Name());
}

TnActionList::TnActionList(QObject *owner) : QObject(owner) {}

TnActionList::~TnActionList() {
  // Actions may outlive the list (their owner is another object) or be
  // destroyed right after it as its children: either way they leave it now.
  for (TnAction *acao : std::as_const(FActions))
    acao->FActionList = nullptr;
  FActions.clear();
}

void TnActionList::Remover(TnAction *acao) {
  // Only an action that is in this list leaves it; an action held by another list stays there.
  if (acao && acao->FActionList == this)
    acao->SetActionList(nullptr);
}

// Returns the first match in list order, so among same-named actions of several modules the
// earliest added wins; the overload taking a module narrows the search.
TnAction *TnActionList::FindAction(const QString &nome) const {
  for (TnAction *acao : FActions)
    if (acao->objectName().compare(nome, Qt::CaseInsensitive) == 0)
      return acao;
  return nullptr;
}

TnAction *TnActionList::FindAction(const QString &nome, TnPerModulo modulo) const {
  for (TnAction *acao : FActions)
    if (acao->Modulo() == modulo && acao->objectName().compare(nome, Qt::CaseInsensitive) == 0)
      return acao;
  return nullptr;
}

quint32 TnActionList::GerarHash(const QString &texto) {
  return FOnGerarHash ? FOnGerarHash(this, texto) : nHash32(texto);
}
