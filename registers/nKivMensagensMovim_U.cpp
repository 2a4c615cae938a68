// The texts of the task movements, in a message table of their own
// ("nKivPk.movim"), registered when the library is opened and removed when
// it is unloaded.
#include "nMensagens_U.h"

namespace {

struct TnKivMensagensMovim {
  TnKivMensagensMovim() {
    nRegistrarMensagens(
        QStringLiteral("nKivPk.movim"),
        {
            {QStringLiteral("nKivSValorMovimSeparador"),
             QStringLiteral("O valor do campo \"%0:s\" não pode conter o caractere \"|\": ele separa os valores "
                            "dos campos extras da tarefa.")},
        });
  }
  ~TnKivMensagensMovim() { nRemoverMensagens(QStringLiteral("nKivPk.movim")); }
} GKivMensagensMovim;

} // namespace
