#pragma once
// The main-menu action a registered class creates, checked against what the
// test expects of it, field by field.
#include "nModulo_U.h"
#include "nTipos_U.h"
#include <QString>
#include <QStringList>
#include <optional>

// What the class and its one action must be. The defaults are the action's
// own (no index, no shortcut, no image, no separator, a menu item under the
// rights, no selection asked).
struct TnAcaoMenuEsperada {
  QString Classe;
  TnTipoObjeto Tipo = ntoDesconhecido;
  QString Caption{};
  QString Categoria{};
  std::optional<int> Indice{};
  int Atalho = 0;
  int Imagem = -1;
  bool Separador = false;
  bool CriarMenu = true;
  bool ControlaDireito = true;
  QString VerificaSelecao{};
  TnPerModulo Modulo = npmnKiv;
  // The modules asked for: with them one action ("act" + class) for Modulo,
  // that runs the handler given; without them none.
  TnPerModulos Com{npmnQev, npmnKiv};
  TnPerModulos Sem{npmnQev};
  // Checked only when given.
  std::optional<bool> CriarHTTP{};
  std::optional<bool> IgnorarAbreFecha{};
  std::optional<bool> ControlaDemanda{};
  std::optional<int> Tag{};
};

// Where a check was called from, for its failure messages (the caller's file
// and line, taken where the default argument is evaluated).
struct TnOndeChamada {
  const char *Arquivo;
  int Linha;
  static TnOndeChamada Aqui(const char *arquivo = __builtin_FILE(), int linha = __builtin_LINE()) {
    return {arquivo, linha};
  }
};

// Checks the class found by name and the action it creates (EXPECT_* per
// field; stops at a missing class or a wrong number of actions). A failure
// names the class and the caller's line.
void nConferirAcaoMenu(const TnAcaoMenuEsperada &e,
                       const TnOndeChamada &onde = TnOndeChamada::Aqui());

// The class created by name lists one entry in the forms' menus
// (DefAdic().Menus), in that place.
void nConferirMenuForm(const QString &classe, const QString &categoria, int indice,
                       const TnOndeChamada &onde = TnOndeChamada::Aqui());

// A register or consultation created by name, checked against its pair
// (CadCons), key, form, reports, change log and indexes. A consultation (a
// ntfConGrid form) keeps no change log and names the indexes given (none
// given: not checked); a register keeps its key unless `ChaveAlteravel`.
struct TnParEsperado {
  QString Classe;
  QString CadCons;
  QString Chave;
  TnTipoForm Form = ntfCadScrollBox;
  QStringList Relatorios{};
  QStringList Indices{};
  bool ChaveAlteravel = false;
};
void nConferirPar(const TnParEsperado &e, const TnOndeChamada &onde = TnOndeChamada::Aqui());
