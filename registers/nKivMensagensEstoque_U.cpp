// The texts of the office's stock, in a message table of their own
// ("nKivPk.estoque"), registered when the library is opened and removed when
// it is unloaded.
#include "nMensagens_U.h"

namespace {

struct TnKivMensagensEstoque {
  TnKivMensagensEstoque() {
    nRegistrarMensagens(
        QStringLiteral("nKivPk.estoque"),
        {
            {QStringLiteral("nKivSExclusaoUnidadeMedida"),
             QStringLiteral("Confirma a exclusão da unidade de medida e de suas conversões?")},
            {QStringLiteral("nKivSValorConversaoInvalido"),
             QStringLiteral("O valor da conversão deve ser maior que zero.")},
            // The unit converted from, then the unit converted to.
            {QStringLiteral("nKivSSemUnidadeMedidaConversao"),
             QStringLiteral("Não há conversão cadastrada da unidade de medida %d para a unidade de medida %d.")},
            {QStringLiteral("nKivSAtualizarUnidadeMedida"),
             QStringLiteral("As quantidades deste material nas notas de entrada e nas requisições serão "
                            "convertidas para a nova unidade de medida ao gravar.")},
            {QStringLiteral("nKivSUnidadeMedidaEmUso"),
             QStringLiteral("A unidade de medida não pode ser excluída: há materiais, itens de notas de entrada "
                            "ou conversões de outras unidades que a utilizam.")},
            {QStringLiteral("nKivSMatlEscritEmUso"),
             QStringLiteral("O material não pode ser excluído: há itens de notas de entrada ou de requisições "
                            "que o utilizam.")},
            // The quantity as stored, then the factor.
            {QStringLiteral("nKivSQtdeConvertidaExcede"),
             QStringLiteral("A quantidade %s dividida pelo fator de conversão %s excede o maior valor aceito "
                            "(999999999,999999999). A unidade de medida do material não foi alterada.")},
        });
  }
  ~TnKivMensagensEstoque() { nRemoverMensagens(QStringLiteral("nKivPk.estoque")); }
} GKivMensagensEstoque;

} // namespace
