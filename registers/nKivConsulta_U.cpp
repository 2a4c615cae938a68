#include "nKivConsulta_U.h"

#include "nAction_U.h"
#include "nDMClientDataSet_U.h"

void nKivAdicMenuConsulta(TnDMClientDataSet *dm, const TnKivEntradaConsulta &entrada) {
  TnDefAdicMenu menu;
  menu.Caption = entrada.Caption;
  menu.Categoria = entrada.Categoria;
  menu.Indice = entrada.Indice;
  menu.Modulo = QStringLiteral("npmnKiv");
  menu.CriarMenu = false;
  menu.ControlaDireito = false;
  dm->DefAdic().Menus << menu;
}

void nKivGerarActionConsulta(TnActionList *lista, const TnOnExecute &handler, const TnPerModulos &modulos,
                             const TnKivEntradaConsulta &entrada, const QString &verificaSelecao) {
  if (!modulos.contains(npmnKiv))
    return;
  nCriarPrincAction(lista, handler, npmnKiv, entrada.Classe,
                    {.Caption = entrada.Caption,
                     .Categoria = entrada.Categoria,
                     .Indice = entrada.Indice,
                     .VerificaSelecao = verificaSelecao,
                     .CriarMenu = false,
                     .ControlaDireito = false});
}
