// The texts of the contacts, in a message table of their own
// ("nKivPk.contato"), registered when the library is opened and removed when
// it is unloaded.
#include "nMensagens_U.h"

namespace {

struct TnKivMensagensContato {
  TnKivMensagensContato() {
    nRegistrarMensagens(
        QStringLiteral("nKivPk.contato"),
        {
            {QStringLiteral("nKivSExclusaoContato"),
             QStringLiteral("Confirma a exclusão do contato e de seus telefones?")},
            {QStringLiteral("nKivSFoneContatoExistente"),
             QStringLiteral("Este telefone já está cadastrado para o contato.")},
            {QStringLiteral("nKivSContatoComHistorico"),
             QStringLiteral("Contato possui históricos e não pode ser excluído.")},
        });
  }
  ~TnKivMensagensContato() { nRemoverMensagens(QStringLiteral("nKivPk.contato")); }
} GKivMensagensContato;

} // namespace
