// The texts of the documents per establishment, in a message table of their
// own ("nKivPk.docto"), registered when the library is opened and removed
// when it is unloaded.
#include "nMensagens_U.h"

namespace {

const QString BibliotecaMensagensDocto = QStringLiteral("nKivPk.docto");

struct TnKivMensagensDocto {
  TnKivMensagensDocto() {
    nRegistrarMensagens(
        BibliotecaMensagensDocto,
        {
            {QStringLiteral("nKivSTipoDoctoEmUso"),
             QStringLiteral("O tipo de documento está atribuído a filiais e não pode ser excluído.")},
            {QStringLiteral("nKivSPaginaInternet"),
             QStringLiteral("Informe o tipo de documento para abrir a página.")},
            {QStringLiteral("nKivSDataEmissaoInvalida"),
             QStringLiteral("A data de emissão não pode ser anterior à data de solicitação.")},
            {QStringLiteral("nKivSDataVencimentoMenorSolic"),
             QStringLiteral("A data de vencimento deve ser posterior à data de solicitação.")},
            {QStringLiteral("nKivSDataVencimentoMenorEmissao"),
             QStringLiteral("A data de vencimento não pode ser anterior à data de emissão.")},
            {QStringLiteral("nKivSCampoDataNovaSolicNulo"),
             QStringLiteral("Informe a data da nova solicitação.")},
            {QStringLiteral("nKivSSolicitacaoRecusada"),
             QStringLiteral("A nova solicitação do documento não pôde ser gravada.")},
        });
  }
  ~TnKivMensagensDocto() { nRemoverMensagens(BibliotecaMensagensDocto); }
} GKivMensagensDocto;

} // namespace
