// Texts of the departments library's message constants: registered when the
// library is opened, removed when it is unloaded.
#include "nMensagens_U.h"

namespace {
struct TnMensagensDepartamentos {
  TnMensagensDepartamentos() {
    nRegistrarMensagens(
        QStringLiteral("nKivPkPbDpE"),
        {
            {QStringLiteral("nKivSPercentualRateioInvalido"),
             QStringLiteral("A soma dos percentuais de rateio dos departamentos não pode passar de 100. "
                            "Os outros departamentos já somam %s.")},
        });
  }
  ~TnMensagensDepartamentos() { nRemoverMensagens(QStringLiteral("nKivPkPbDpE")); }
} GMensagensDepartamentos;
} // namespace
