// The texts of the tasks per establishment, in a message table of their own
// ("nKivPk.estab"), registered when the library is opened and removed when
// it is unloaded.
#include "nMensagens_U.h"

namespace {

struct TnKivMensagensEstab {
  TnKivMensagensEstab() {
    nRegistrarMensagens(
        QStringLiteral("nKivPk.estab"),
        {
            {QStringLiteral("nKivSTipoNotSintetico"),
             QStringLiteral("Uma tarefa sintética (título) não pode ser atribuída a uma filial: "
                            "informe uma tarefa analítica.")},
            {QStringLiteral("nKivSUsuarioRespInvalido"),
             QStringLiteral("O código de usuário \"%0:s\" não é um número inteiro válido.")},
        });
  }
  ~TnKivMensagensEstab() { nRemoverMensagens(QStringLiteral("nKivPk.estab")); }
} GKivMensagensEstab;

} // namespace
