/*
 * Builds a module consultation's menu entry: no menu item, no rights control, MenuForm on; only
 * caption, category and index vary.
 */
#include "nKivConsulta_U.h"

TnMenuEntrada nKivEntradaConsulta(const QString &caption, const QString &categoria, int indice) {
  return {.Modulo = npmnKiv,
          .Caption = caption,
          .Categoria = categoria,
          .Indice = indice,
          .CriarMenu = false,
          .ControlaDireito = false,
          .MenuForm = true};
}
