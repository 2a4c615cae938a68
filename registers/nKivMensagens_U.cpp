// The library's message texts (nKivS...), registered when the library is
// opened and removed when it is unloaded. One table for the whole library:
// each unit that needs a text adds its line here.
#include "nMensagens_U.h"

namespace {

struct TnKivMensagens {
  TnKivMensagens() {
    nRegistrarMensagens(
        QStringLiteral("nKivPk"),
        {
            // Task chart.
            {QStringLiteral("nKivSTarefaSemMascara"),
             QStringLiteral("A máscara de classificação das tarefas não está definida nas opções do sistema.")},
            {QStringLiteral("nKivSValorPeriodoDiaInvalido"),
             QStringLiteral("O valor máximo permitido para o campo \"%1:s\" é %0:s.")},
            {QStringLiteral("nKivSMesOcorrenciaNulo"),
             QStringLiteral("Informe pelo menos um mês de ocorrência para a tarefa mensal.")},
            {QStringLiteral("nKivSAlteracaoTipoFiliais"),
             QStringLiteral("A tarefa está atribuída a filiais e não pode passar a ser sintética.")},
            {QStringLiteral("nKivSTarefaEmUso"),
             QStringLiteral("A tarefa não pode ser excluída: ela está atribuída a filiais ou tem movimentos.")},
        });
  }
  ~TnKivMensagens() { nRemoverMensagens(QStringLiteral("nKivPk")); }
} GKivMensagens;

} // namespace
