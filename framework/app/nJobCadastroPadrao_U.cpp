#include "nJobCadastroPadrao_U.h"

namespace {
int GExecucoes = 0;
} // namespace

void TnInserirOuAtualizarJobCadastroPadrao::Executar(QObject *) {
  // No default job exists yet, so there is nothing to insert or update.
  ++GExecucoes;
}

int TnInserirOuAtualizarJobCadastroPadrao::Execucoes() { return GExecucoes; }
