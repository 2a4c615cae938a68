#pragma once
// The module's rights that have no menu entry: changing another user's time
// of use and scheduling appointments for other users. The unit installs, once,
// the procedure that creates them in the framework's rights hook of the
// module (FOnGerarPrincActionMods[npmnKiv]) and removes it when the library
// is unloaded.
class TnActionList;
class TnUnidade;

// Creates the two rights-only actions on the list, in order.
void nKivGerarDireitosModulo(TnActionList *lista);

// The unit (its initialization installs the procedure, its finalization
// removes it).
TnUnidade &nKivDireitoUsuarioUnidade();
