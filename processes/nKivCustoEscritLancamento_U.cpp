/*
 * Reads a cost of the office plan (CUSTOESCRIT) by its code and applies it to entry fields.
 * Validation refuses costs that are not registered and costs of type 1. Leaving the cost field
 * copies the plan's department into the department field.
 */
#include "nKivCustoEscritLancamento_U.h"
#include "nConverterValor_U.h"

#include "nClientDataSet_U.h"
#include "nDMSQLDataSet_U.h"
#include "nDicionario_U.h"
#include "nExcecoes_U.h"
#include "nField_U.h"
#include "nMensagens_U.h"

namespace {
} // namespace

// Reads one row of three columns. With no row, Cadastrado stays false; a null department or value
// becomes an invalid QVariant, which nKivDepartamentoDoPlano tests.
TnKivCustoDoPlano nKivLerCustoDoPlano(qint64 codigo) {
  TnParams params;
  params.Add(QStringLiteral("pCusto")).SetAsInteger(codigo);
  const QVariant linha = nDMSQLDataSet().PegarValorCampo(
      QStringLiteral("CUSTOESCRIT"), QStringLiteral("TIPOCUSTOESCRIT, CODIGODPTOESCRIT, VALORCUSTO"),
      QStringLiteral("CODIGOCUSTOESCRIT = :pCusto"), params);
  TnKivCustoDoPlano custo;
  if (nValorNulo(linha))
    return custo;
  const QVariantList valores = linha.toList();
  custo.Cadastrado = true;
  custo.Tipo = valores.value(0).toInt();
  custo.Departamento = nValorNulo(valores.value(1)) ? QVariant() : valores.value(1);
  custo.Valor = nValorNulo(valores.value(2)) ? QVariant() : valores.value(2);
  return custo;
}

// An empty field passes without reading the plan.
void nKivValidarCustoLancavel(TnField *campo) {
  if (campo->IsNull())
    return;
  const TnKivCustoDoPlano custo = nKivLerCustoDoPlano(campo->AsLargeInt());
  if (!custo.Cadastrado)
    throw EnField(campo, nMsg(QStringLiteral("nKivSCustoEscritNaoCadastrado")));
  if (custo.Tipo == 1)
    throw EnField(campo, nMsg(QStringLiteral("nKivSLctoSintetico")));
}

// When the plan has no department, the field is cleared, unless it is already null.
void nKivDepartamentoDoPlano(const TnKivCustoDoPlano &custo, TnField *departamento) {
  if (custo.Departamento.isValid())
    departamento->SetValue(custo.Departamento);
  else if (!departamento->IsNull())
    departamento->Clear();
}

// Acts only while the field's client dataset is in edit and the cost is filled and registered; it
// returns the plan it read, so the caller can use its type and value.
std::optional<TnKivCustoDoPlano> nKivSairDoCusto(TnField *custo, TnField *departamento) {
  auto *ds = dynamic_cast<TnClientDataSet *>(custo->DataSet());
  if (!ds || !ds->EmEdicao() || custo->IsNull())
    return std::nullopt;
  const TnKivCustoDoPlano plano = nKivLerCustoDoPlano(custo->AsLargeInt());
  if (!plano.Cadastrado)
    return std::nullopt;
  nKivDepartamentoDoPlano(plano, departamento);
  return plano;
}

void nKivDefinicaoDepartamentoCusto(TnFieldDefinicao &d) {
  d = nEntradaOuCodigo(QStringLiteral("CODIGODPTOESCRIT"), QStringLiteral("Departamento"), 4);
}
