#pragma once
// The fields the module appointments register and consultation share.
class TnDMClientDataSet;

// The six columns of CONTROLEMODULO as fields of `dm`'s client dataset, with
// their definitions: the competence a month (typed "MM/AAAA", kept as the
// month's first day), the company, the module combo (code = ordinal + 1,
// without "Não Utiliza") and the three counts.
void nKivDefinirCamposControleModulo(TnDMClientDataSet *dm);

// The SELECT both classes read.
extern const char *const KKivSelectControleModulo;
