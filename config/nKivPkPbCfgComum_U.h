#pragma once
// Shared pieces of the library nKivPkPbCfg: menu actions of its classes,
// the lists of module subdivisions and of modules, and the multiple-selection
// length check.
#include "nRegistro_U.h"
#include <QString>
#include <initializer_list>
#include <optional>

class TnDMClientDataSet;
class TnField;

// One menu action of a class, for one module.
struct TnKivMenuCfg {
  TnPerModulo Modulo;
  QString Categoria;
  QString Caption;
  std::optional<int> Ordem;
  int ShortCut = 0;
  int Imagem = -1;
  bool CriarMenu = true;
  std::optional<bool> CriarHTTP{};       // unset: the action's default
  std::optional<bool> ControlaDireito{}; // unset: the action's default
};

// Creates, on `lista`, the action "act" + `classe` for each entry whose
// module is in `modulos`.
void nKivCriarActions(TnActionList *lista, const TnOnExecute &handler, const TnPerModulos &modulos,
                      const QString &classe, std::initializer_list<TnKivMenuCfg> menus);

// Module subdivisions as "Módulo - Subdivisão=código" entries joined by ";":
// the 30 that a configuration may count, and the 25 that can be tied to an
// office service.
QString nKivListaSubdivisoes();
QString nKivListaSubdivisoesServico();
// The family's modules as "Módulo=código" entries, code = ordinal + 1.
QString nKivListaModulos();

// Refuses (EnField) a text of a multiple selection that does not fit the
// field's column, instead of letting the database cut or reject it.
void nKivChecarSelecaoCabe(TnField *campo);

// Gives the field the label of its definition (or, when the definition has
// none, its column name written as a word: "COMPLEXIDADE" -> "Complexidade"),
// on the field and on its control.
void nKivCorrigirDisplayLabel(TnDMClientDataSet *dm, TnField *campo);

// Menu actions and form menus of the detail registers of the appointment-count
// configuration and of their consultations (which also serve npmnWix): an
// entry in "10 Configurações" without a menu item, and one for npmnQev.
void nKivActionsCfgApontDetalhe(TnActionList *lista, const TnOnExecute &handler, const TnPerModulos &modulos,
                                const QString &classe, const QString &caption, bool consulta);
struct TnDefAdic;
void nKivMenusCfgApontDetalhe(TnDefAdic &def, const QString &caption, bool consulta);
