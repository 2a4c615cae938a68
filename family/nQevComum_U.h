#pragma once
// What the family's registers share: their menu action for the running
// module.
#include "nRegistro_U.h"

class TnActionList;

// The menu action "act" + class name of a family register, for the running
// module when it is in `modulos`. Categories are the "Cadastros\Gerais" menu.
void nQevCriarAction(TnActionList *lista, const TnOnExecute &handler, const TnPerModulos &modulos,
                     const QString &classe, const QString &caption, int indice, int imagem = -1);
