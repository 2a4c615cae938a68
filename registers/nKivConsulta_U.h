#pragma once
// The menu entry of the module's consultations. They are opened from their
// registers: no item of their own in the main menu and no right of their own;
// the forms' menus list them in the same place.
#include "nMenuEntrada_U.h"

TnMenuEntrada nKivEntradaConsulta(const QString &caption, const QString &categoria, int indice);
