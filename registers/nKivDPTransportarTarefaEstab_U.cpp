#include "nKivDPTransportarTarefaEstab_U.h"
#include "nRegistro_U.h"

const TnKivDefRelacionarEstab &TnKivDPTransportarTarefaEstab::Definicao() {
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
          {
              {.Alias = QStringLiteral("pSelecaoUsuario"),
               .Caption = QStringLiteral("Opção Usuário"),
               .Posicao = 0,
               .Requerido = true,
               .Hint = QStringLiteral("Informe qual configuração será utilizada para o usuário"),
               .ListaValores =
                   QStringLiteral("Manter Usuário=0;Usuário Configurado (Responsável)=1;Selecionar Usuário=2")},
              {.Alias = QStringLiteral("pCodigoUsuario"),
               .Caption = QStringLiteral("Usuário"),
               .Posicao = 1,
               .Dicionario = QStringLiteral("CODIGOUSUARIO")},
              {.Alias = QStringLiteral("pCodigoEmpresaOrigem"),
               .Caption = QStringLiteral("Empresa Origem"),
               .Posicao = 2,
               .Requerido = true,
               .Dicionario = QStringLiteral("CodigoEmpresa")},
              {.Alias = QStringLiteral("pCodigoEstabOrigem"),
               .Caption = QStringLiteral("Matriz / Filial Origem"),
               .Posicao = 3,
               .Requerido = true,
               .Dicionario = QStringLiteral("CodigoEstab")},
              {.Alias = QStringLiteral("pCodigoEmpresaDestino"),
               .Caption = QStringLiteral("Empresa Destino"),
               .Posicao = 4,
               .Multipla = true,
               .Requerido = true,
               .Dicionario = QStringLiteral("CodigoEmpresa")},
              {.Alias = QStringLiteral("pCodigoEstabDestino"),
               .Caption = QStringLiteral("Matriz / Filial Destino"),
               .Posicao = 5,
               .Multipla = true,
               .Requerido = true,
               .Dicionario = QStringLiteral("CODIGOESTAB"),
               .Link = QStringLiteral("nQevDCEstab"),
               .CampoLink = QStringLiteral("CodigoEstab"),
               .Hint = QStringLiteral("Informe o código da matriz ou filial")},
          },
  };
  return def;
}

TnKivDPTransportarTarefaEstab::TnKivDPTransportarTarefaEstab(QObject *owner)
    : TnKivDPRelacionarEstab(Definicao(), owner) {}

QList<TnMenuEntrada> TnKivDPTransportarTarefaEstab::EntradasMenu() { return {EntradaMenu(Definicao())}; }

namespace {
TnRegistroUnidade Registro{nClasse<TnKivDPTransportarTarefaEstab>(QStringLiteral("TnKivDPTransportarTarefaEstab"))};
}
