// Texts of the message constants of the library nKivPkPb: registered when the
// library is opened, removed when it is unloaded.
#include "nMensagens_U.h"

namespace {
struct TnMensagensKivPkPb {
  TnMensagensKivPkPb() {
    nRegistrarMensagens(QStringLiteral("nKivPkPb"),
                        {
                            {QStringLiteral("nKivSCodigoAtividadeInvalido"),
                             QStringLiteral("Código da Atividade inválido!")},
                        });
  }
  ~TnMensagensKivPkPb() { nRemoverMensagens(QStringLiteral("nKivPkPb")); }
} GMensagensKivPkPb;
} // namespace
