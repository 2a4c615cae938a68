/*
 * Declares the "Duplicar Tarefas por Filial" generator, a TAREFAESTAB duplicator described by one
 * shared static TnKivDefRelacionarEstab, and registers its class by name.
 */
#include "nKivDPTransportarTarefaEstab_U.h"
#include "nRegistro_U.h"

const TnKivDefRelacionarEstab &TnKivDPTransportarTarefaEstab::Definicao() {
  // Built once on the first call and returned by reference to the constructor and EntradasMenu.
  // Position 0 is the required user option (0 keep, 1 configured responsible, 2 select), position
  // 1 the typed user, and origin and destinations follow from position 2 with their hints.
  static const TnKivDefRelacionarEstab def{
      .Classe = QStringLiteral("TnKivDPTransportarTarefaEstab"),
      .Caption = QStringLiteral("Duplicar Tarefas por Filial"),
      .Categoria = QStringLiteral("10 Cadastros\\10 Tarefas"),
      .Ordem = 30,
      .Tarefas = true,
      .Duplicar = true,
      .CaptionTotal = QStringLiteral("Duplicando Tarefas x Empresas/Filiais... "),
      .LinhaContagem = QStringLiteral("Foi(ram) atualizado(s) %d relacionamento(s)."),
      .Parametros =
          QList<TnKivParamRelacionar>{
              {.Alias = QStringLiteral("pSelecaoUsuario"),
               .Caption = QStringLiteral("Opção Usuário"),
               .Posicao = 0,
               .Requerido = true,
               .Hint = QStringLiteral("Informe qual configuração será utilizada para o usuário"),
               .ListaValores =
                   QStringLiteral("Manter Usuário=0;Usuário Configurado (Responsável)=1;Selecionar Usuário=2")},
              ParamUsuario(1)} +
          ParamsOrigemDestino(2, true),
  };
  return def;
}

TnKivDPTransportarTarefaEstab::TnKivDPTransportarTarefaEstab(QObject *owner)
    : TnKivDPRelacionarEstab(Definicao(), owner) {}

QList<TnMenuEntrada> TnKivDPTransportarTarefaEstab::EntradasMenu() { return {EntradaMenu(Definicao())}; }

namespace {
// Registered under the same name as Classe when the library loads.
TnRegistroUnidade RegistroKivDPTransportarTarefaEstab{nClasse<TnKivDPTransportarTarefaEstab>(QStringLiteral("TnKivDPTransportarTarefaEstab"))};
}
