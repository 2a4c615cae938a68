// The texts of the office's entry invoices, in a message table of their own
// ("nKivPk.notaentrada"), registered when the library is opened and removed
// when it is unloaded.
#include "nMensagens_U.h"

namespace {

struct TnKivMensagensNotaEntrada {
  TnKivMensagensNotaEntrada() {
    nRegistrarMensagens(
        QStringLiteral("nKivPk.notaentrada"),
        {
            {QStringLiteral("nKivSExclusaoNotaEntrEscrit"),
             QStringLiteral("Confirma a exclusão da nota de entrada e de todos os seus itens?")},
            {QStringLiteral("nKivSDataEntradaMenorDataEmissao"),
             QStringLiteral("A data de entrada não pode ser anterior à data de emissão da nota.")},
            {QStringLiteral("nKivSMaterialSemUnidadeMedida"),
             QStringLiteral("Material não cadastrado: não há unidade de medida para converter a quantidade.")},
            // The field's label, then the largest value it holds.
            {QStringLiteral("nKivSValorItemExcede"),
             QStringLiteral("O valor calculado de \"%s\" excede o maior valor aceito (%s).")},
        });
  }
  ~TnKivMensagensNotaEntrada() { nRemoverMensagens(QStringLiteral("nKivPk.notaentrada")); }
} GKivMensagensNotaEntrada;

} // namespace
