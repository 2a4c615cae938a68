#pragma once
// What the family's registers share: their menu action for the running
// module, the fields of a register that is a code and a description.
#include "nRegistro_U.h"

class TnActionList;
class TnField;

// The menu action "act" + class name of a family register, for the running
// module when it is in `modulos`. Categories are the "Cadastros\Gerais" menu.
void nQevCriarAction(TnActionList *lista, const TnOnExecute &handler, const TnPerModulos &modulos,
                     const QString &classe, const QString &caption, int indice, int imagem = -1);

// The code and the description of a family register (or of its
// consultation): the code is typed in digits (up to `tamanho`) and, in the
// register, numbered; both are required.
void nQevCamposCodigoDescricao(TnField *codigo, const QString &hintCodigo, int tamanho, bool consulta,
                               TnField *descricao, const QString &label, const QString &hint);
