#pragma once
// Menu category paths: levels separated by "\", each a number giving its
// order and its text ("20 Movimentos\10 Tarefas"). The main menu and the
// rights tree read and order them alike.
#include <QList>
#include <QString>
#include <climits>

// One level: "20 Movimentos" -> order 20, text "Movimentos". A level without
// a leading number has order INT_MAX (after the numbered ones) and its whole
// text.
struct TnNivelMenu {
  int Ordem = INT_MAX;
  QString Texto;
};

TnNivelMenu nLerNivelMenu(const QString &nivel);
// The levels of a path, blank levels left out.
QList<TnNivelMenu> nNiveisCategoria(const QString &categoria);

// The menu's order among the children of one level: entries by their order
// (MenuIndex), submenus by their level's number, an entry before a submenu of
// the same number. Ties keep the order of creation (use a stable sort).
inline bool nAntesNoMenu(int ordemA, bool entradaA, int ordemB, bool entradaB) {
  if (ordemA != ordemB)
    return ordemA < ordemB;
  return entradaA && !entradaB;
}
