// The texts of the task movement generator, in a message table of their own
// ("nKivPk.gerarmovim"), registered when the library is opened and removed
// when it is unloaded.
#include "nMensagens_U.h"

namespace {

struct TnKivMensagensGerarMovim {
  TnKivMensagensGerarMovim() {
    nRegistrarMensagens(
        QStringLiteral("nKivPk.gerarmovim"),
        {
            {QStringLiteral("nBuxSValidarData"), QStringLiteral("A data inicial não pode ser maior que a data final.")},
            {QStringLiteral("nKivSGerarMovimChave"),
             QStringLiteral("O movimento da empresa %0:s, filial %1:s, tarefa %2:s, data %3:s não pôde ser gravado "
                            "novamente e foi mantido como estava: %4:s")},
        });
  }
  ~TnKivMensagensGerarMovim() { nRemoverMensagens(QStringLiteral("nKivPk.gerarmovim")); }
} GKivMensagensGerarMovim;

} // namespace
