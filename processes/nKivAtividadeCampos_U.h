#pragma once
// The fields an activity's register and consultation share.
class TnField;

// The activity's own code: typed, 1 to 9999 ("Código da Atividade
// inválido!" outside), required, not a lookup of itself.
void nKivDefinirCodigoAtividade(TnField *campo);
// "Descrição", required.
void nKivDefinirDescrAtividade(TnField *campo);
// The office department the activity belongs to, required.
void nKivDefinirDepartamentoAtividade(TnField *campo);
