// The texts of the stock requisitions and of the variable services their
// items bill, in a message table of their own ("nKivPk.requisicao"),
// registered when the library is opened and removed when it is unloaded.
#include "nMensagens_U.h"

namespace {

struct TnKivMensagensRequisicao {
  TnKivMensagensRequisicao() {
    nRegistrarMensagens(
        QStringLiteral("nKivPk.requisicao"),
        {
            {QStringLiteral("nKivSExclusaoReqEstAlmox"),
             QStringLiteral("Confirma a exclusão da requisição e de seus itens? Os serviços variáveis ainda não "
                            "faturados dos itens também serão excluídos.")},
            {QStringLiteral("nKivSExclusaoReqItemEstAlmox"),
             QStringLiteral("Confirma a exclusão do item da requisição? O serviço variável ainda não faturado do "
                            "item também será excluído.")},
            {QStringLiteral("nWixSClienteServicoEscrit"),
             QStringLiteral("O cliente possui este serviço em contrato; ele não é lançado como serviço variável.")},
            {QStringLiteral("nKivSTotalServicoVariavelExcede"),
             QStringLiteral("O total do serviço variável (quantidade × valor unitário) excede o maior valor aceito "
                            "(9.999.999.999.999.999,99). O item não foi gravado.")},
            {QStringLiteral("nKivSServicoVariavelFaturado"),
             QStringLiteral("O serviço desta requisição já foi faturado; o lançamento não foi alterado.")},
        });
  }
  ~TnKivMensagensRequisicao() { nRemoverMensagens(QStringLiteral("nKivPk.requisicao")); }
} GKivMensagensRequisicao;

} // namespace
