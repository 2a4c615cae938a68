#pragma once
// The menu entry of the module's consultations. They are opened from their
// registers: no item of their own in the main menu and no right of their own.
// The forms (DefAdic().Menus) and the main menu are given the same entry.
#include "nRegistro_U.h"

class TnActionList;
class TnDMClientDataSet;

struct TnKivEntradaConsulta {
  QString Classe;
  QString Caption;
  QString Categoria;
  int Indice = 0;
};

// Adds the entry to the consultation's menus for the forms.
void nKivAdicMenuConsulta(TnDMClientDataSet *dm, const TnKivEntradaConsulta &entrada);

// The consultation's main-menu action, for npmnKiv when it is in `modulos`.
void nKivGerarActionConsulta(TnActionList *lista, const TnOnExecute &handler, const TnPerModulos &modulos,
                             const TnKivEntradaConsulta &entrada, const QString &verificaSelecao);
