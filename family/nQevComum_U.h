#pragma once
// What the family's registers share: their menu action for the running
// module, the fields of a register that is a code and a description.
#include "nRegistro_U.h"

class TnField;

// The menu entry of a family register, for the module that runs: under the
// "Cadastros\Gerais" menu, hint "Cadastro de " + caption.
TnMenuEntrada nQevEntradaMenu(const QString &caption, int indice, int imagem = -1);

// The code and the description of a family register (or of its
// consultation): the code is typed in digits (up to `tamanho`) and, in the
// register, numbered; both are required.
void nQevCamposCodigoDescricao(TnField *codigo, const QString &hintCodigo, int tamanho, bool consulta,
                               TnField *descricao, const QString &label, const QString &hint);
