/*
 * Adjusts the field definitions an activity's forms share; each function changes one field's
 * definition and writes it back with AplicarEm.
 */
#include "nKivAtividadeCampos_U.h"

#include "nDicionario_U.h"
#include "nFieldDefinicao_U.h"
#include "nMensagens_U.h"

// The dictionary's CODIGOATIVIDADE definition is loaded first, then narrowed to four digits in 1
// to 9999, without its lookup.
void nKivDefinirCodigoAtividade(TnField *campo) {
  PegarDefinicao(campo, QStringLiteral("CODIGOATIVIDADE"));
  TnFieldDefinicao &d = campo->Definicao();
  d.SemLookup();
  d.Requerido = true;
  d.Digitos = 4;
  d.Tamanho = 4;
  d.Minimo = 1;
  d.Maximo = 9999;
  d.MsgLimite = nMsg(QStringLiteral("nKivSCodigoAtividadeInvalido"));
  d.AplicarEm(campo);
}

void nKivDefinirDescrAtividade(TnField *campo) {
  TnFieldDefinicao &d = campo->Definicao();
  d.Label = QStringLiteral("Descrição");
  d.Requerido = true;
  d.Hint = QStringLiteral("Descrição da atividade");
  d.AplicarEm(campo);
}

void nKivDefinirDepartamentoAtividade(TnField *campo) {
  PegarDefinicao(campo, QStringLiteral("CODIGODPTOESCRIT"));
  campo->Definicao().Requerido = true;
  campo->Definicao().AplicarEm(campo);
}
