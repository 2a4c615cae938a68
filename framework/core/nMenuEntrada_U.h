#pragma once
// A class's menu entries, declared once: the registry builds from them the
// main-menu actions (GerarPrincAction) and the forms' menus (DefAdic().Menus).
//
//   QList<TnMenuEntrada> TnKivDMTarefa::EntradasMenu() {
//     return {{.Modulo = npmnKiv, .Caption = QStringLiteral("Tarefas"),
//              .Categoria = QStringLiteral("10 Cadastros\\10 Tarefas"), .Indice = 10}};
//   }
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "nModulo_U.h"

class TnAction;
class TnActionList;

// Whether the entry's action carries the class's selection-period text
// (PegarVerificaSelecao: the parameters asked before the class loads).
enum TnRegraSelecao { nrsDaClasse, nrsNenhuma };

struct TnMenuEntrada {
  // The module the entry belongs to; std::nullopt: the module that runs when
  // the menu is built.
  std::optional<TnPerModulo> Modulo{};
  // Other modules whose presence alone also creates the entry: then it is
  // created once, for the first of them in the set, unless Modulo is there.
  QList<TnPerModulo> OuPara{};
  // Created whatever the set holds: for the module above when the set holds
  // it (or one of OuPara), else for the set's lowest member, else (an empty
  // set) for the module above.
  bool QualquerConjunto = false;
  // Created only when none of the class's earlier entries was: of entries
  // that exclude each other, the first that serves the set.
  bool SoSemAnterior = false;
  // Modules whose presence in the set drops the entry: a class that serves
  // one module or another with one action lists the other's entry first and
  // names that module here.
  QList<TnPerModulo> SenaoCom{};
  QString Caption{};
  // Menu path, levels separated by "\" ("20 Movimentos\10 Tarefas").
  QString Categoria{};
  std::optional<int> Indice{};
  int ShortCut = 0;
  int Imagem = -1;
  bool Separador = false;
  QString Hint{};
  // false: the entry is a right (and a class to open) without a menu item.
  bool CriarMenu = true;
  bool CriarHTTP = true;
  bool IgnorarAbreFecha = false;
  bool ControlaDireito = true;
  // The action's ControlaDemanda: the class brings its rows on demand where
  // the edition pages them.
  bool ControlaDemanda = false;
  TnRegraSelecao Selecao = nrsDaClasse;
  // Listed in the forms' menus (DefAdic().Menus), in the place the form's
  // menu gives it when that differs from the main menu's.
  bool MenuForm = false;
  QString CategoriaForm{};
  std::optional<int> IndiceForm{};
};

// The module an entry is created for when the menu serves `modulos`;
// std::nullopt when none of its modules is in the set.
std::optional<TnPerModulo> nModuloDaEntrada(const TnMenuEntrada &entrada, const TnPerModulos &modulos);

// Creates on `lista`, for each entry that serves `modulos`, the action
// "act" + `classe` with the entry's values and the handler. The action keeps
// its own copies of the texts: it may outlive the module library whose
// literals they came from.
void nCriarActionsMenu(TnActionList *lista, const std::function<void(TnAction *)> &handler,
                       const TnPerModulos &modulos, const QString &classe, const QList<TnMenuEntrada> &entradas,
                       const QString &verificaSelecao);

// The entries listed in the forms' menus, each in the form's place.
QList<TnMenuEntrada> nMenusForm(const QList<TnMenuEntrada> &entradas);
