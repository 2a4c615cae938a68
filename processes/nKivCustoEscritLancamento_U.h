#pragma once
// What the entries on the office cost plan (variable entries, fixed costs)
// read of a cost of the plan, and the rule they share: an entry names an
// analytic cost that is in the plan.
#include <QVariant>
#include <optional>

class TnField;
class TnFieldDefinicao;

// The plan's row of a cost, read with the code bound.
struct TnKivCustoDoPlano {
  bool Cadastrado = false; // false: no such cost in the plan
  int Tipo = 0;            // 1 synthetic, 2 analytic
  QVariant Departamento;   // Null: no department
  QVariant Valor;          // the standard value; Null: none
};
TnKivCustoDoPlano nKivLerCustoDoPlano(qint64 codigo);

// Refuses, with EnField on `campo` (the entry's CODIGOCUSTOESCRIT, filled), a
// cost that is not in the plan (nKivSCustoEscritNaoCadastrado) or is
// synthetic (nKivSLctoSintetico).
void nKivValidarCustoLancavel(TnField *campo);

// The department the plan gives the cost, into `departamento`: cleared when
// the plan's row has none.
void nKivDepartamentoDoPlano(const TnKivCustoDoPlano &custo, TnField *departamento);

// Leaving the cost field of an entry being inserted or edited: the plan's row
// of the cost, its department already given to `departamento`. Nothing
// (and nothing changed) while the entry is browsed, the cost is empty or not
// in the plan.
std::optional<TnKivCustoDoPlano> nKivSairDoCusto(TnField *custo, TnField *departamento);

// The department of an entry: the departments library's entry, or a plain
// code while that library is not loaded.
void nKivDefinicaoDepartamentoCusto(TnFieldDefinicao &d);
