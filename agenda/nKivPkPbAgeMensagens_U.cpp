// Texts of the agenda library's message constants: registered when the
// library is opened, removed when it is unloaded.
#include "nMensagens_U.h"

namespace {
struct TnMensagensAgenda {
  TnMensagensAgenda() {
    nRegistrarMensagens(
        QStringLiteral("nKivPkPbAge"),
        {
            {QStringLiteral("nKivSUsuarioInvalido"),
             QStringLiteral("Informe o usuário destinatário: um código, uma lista (ex.: 5;7) ou uma faixa "
                            "(ex.: 4..9).")},
        });
  }
  ~TnMensagensAgenda() { nRemoverMensagens(QStringLiteral("nKivPkPbAge")); }
} GMensagensAgenda;
} // namespace
