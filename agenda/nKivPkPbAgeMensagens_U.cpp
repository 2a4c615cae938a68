// Texts of the agenda library's message constants: registered when the
// library is opened, removed when it is unloaded.
#include "nMensagens_U.h"

namespace {
// Its one global instance registers the texts when the library is loaded and removes them when it
// is unloaded.
struct TnMensagensAgenda {
  TnMensagensAgenda() {
    // Registered under the library's name. The destructor removes them by that same name, so the
    // two strings must stay equal.
    nRegistrarMensagens(
        QStringLiteral("nKivPkPbAge"),
        {
            {QStringLiteral("nKivSUsuarioInvalido"),
             QStringLiteral("Informe o usuário destinatário: um código, uma lista (ex.: 5;7) ou uma faixa "
                            "(ex.: 4..9).")},
            {QStringLiteral("nKivSContatoInvalido"), QStringLiteral("Contato não cadastrado!")},
            {QStringLiteral("nKivSSemDireitoVisualizarAgenda"),
             QStringLiteral("Não tem direito de visualizar compromissos de outros usuários.")},
            {QStringLiteral("nKivSSemDireitoAgendarOutroUsuario"),
             QStringLiteral("Não tem direito de agendar um compromisso para outro usuário")},
            {QStringLiteral("nKivSAlterarCompromissoOutroUsuario"),
             QStringLiteral("Não é permitido alterar um compromisso agendado por outro usuário")},
            {QStringLiteral("nKivSExcluirCompromissoOutroUsuario"),
             QStringLiteral("Não é permitido excluir um compromisso agendado por outro usuário")},
        });
  }
  // Removes every text registered under this library name, not only the six above.
  ~TnMensagensAgenda() { nRemoverMensagens(QStringLiteral("nKivPkPbAge")); }
} GMensagensAgenda;
} // namespace
