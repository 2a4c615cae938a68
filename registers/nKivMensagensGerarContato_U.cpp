// The texts of the contact generation, in a message table of their own
// ("nKivPk.gerarcontato"), registered when the library is opened and removed
// when it is unloaded.
#include "nMensagens_U.h"

namespace {

struct TnKivMensagensGerarContato {
  TnKivMensagensGerarContato() {
    nRegistrarMensagens(QStringLiteral("nKivPk.gerarcontato"),
                        {
                            {QStringLiteral("nKivSFoneGerarContatoInvalido"),
                             QStringLiteral("Telefone %s de %s não gerado: número inválido.")},
                        });
  }
  ~TnKivMensagensGerarContato() { nRemoverMensagens(QStringLiteral("nKivPk.gerarcontato")); }
} GKivMensagensGerarContato;

} // namespace
