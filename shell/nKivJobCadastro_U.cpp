#include "nKivJobCadastro_U.h"

#include "nEsquema_U.h"
#include "nJobCadastroPadrao_U.h"
#include "nRegistro_U.h"

void TnKivJobCadastro::DepoisConverter(QObject *sender) { TnInserirOuAtualizarJobCadastroPadrao::Executar(sender); }

namespace {
// The hook stays set for the life of the process; it is cleared at unload.
TnUnidade Unidade([] { FDepoisConverter = &TnKivJobCadastro::DepoisConverter; },
                  [] { FDepoisConverter = nullptr; });
} // namespace
