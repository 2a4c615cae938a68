/*
 * Describes the task-by-establishment variant of the shared relating process: caption, menu place
 * and order, progress caption, counting line and parameters. It also registers the class under its
 * name when the program starts.
 */
#include "nKivDPAtualizarTarefaEstab_U.h"
#include "nRegistro_U.h"

const TnKivDefRelacionarEstab &TnKivDPAtualizarTarefaEstab::Definicao() {
  // Built once and shared by the constructor and EntradasMenu, with Tarefas set to true. After
  // ParamsEmpresaEstab(true) come the optional task and task classification, both allowing several
  // values. The classification is linked to ClassifTarefa of nKivDCTarefa. Next is a required
  // yes/no (DICSIMNAO) asking whether to use the configured user, defaulting to "1". Last is the
  // user parameter built by ParamUsuario at position 6.
  static const TnKivDefRelacionarEstab def{
      .Classe = QStringLiteral("TnKivDPAtualizarTarefaEstab"),
      .Caption = QStringLiteral("Gerar Tarefas por Filial"),
      .Categoria = QStringLiteral("10 Cadastros\\10 Tarefas"),
      .Ordem = 20,
      .Tarefas = true,
      .Duplicar = false,
      .CaptionTotal = QStringLiteral("Gerando relacionamento Tarefas x Empresas/Filiais... "),
      .LinhaContagem = QStringLiteral("Foi(ram) gerado(s) %d relacionamento(s)."),
      .Parametros = ParamsEmpresaEstab(true) +
                    QList<TnKivParamRelacionar>{{.Alias = QStringLiteral("pCodigoTarefa"),
                                                 .Caption = QStringLiteral("Tarefa"),
                                                 .Posicao = 3,
                                                 .Multipla = true},
                                                {.Alias = QStringLiteral("pClassifTarefa"),
                                                 .Caption = QStringLiteral("Classificação"),
                                                 .Posicao = 4,
                                                 .Multipla = true,
                                                 .Link = QStringLiteral("nKivDCTarefa"),
                                                 .CampoLink = QStringLiteral("ClassifTarefa"),
                                                 .Hint = QStringLiteral("Informe a classificação da tarefa")},
                                                {.Alias = QStringLiteral("pUsuarioPadrao"),
                                                 .Caption = QStringLiteral("Utilizar usuário configurado?"),
                                                 .Posicao = 5,
                                                 .Requerido = true,
                                                 .Dicionario = QStringLiteral("DICSIMNAO"),
                                                 .Hint = QStringLiteral("Informe se utiliza usuário configurado"),
                                                 .Padrao = QStringLiteral("1")},
                                                ParamUsuario(6)},
  };
  return def;
}

// Passes the single static definition to the shared base; nothing is copied per instance here.
TnKivDPAtualizarTarefaEstab::TnKivDPAtualizarTarefaEstab(QObject *owner) : TnKivDPRelacionarEstab(Definicao(), owner) {}

QList<TnMenuEntrada> TnKivDPAtualizarTarefaEstab::EntradasMenu() { return {EntradaMenu(Definicao())}; }

namespace {
// Registers the class under its name when the program starts.
TnRegistroUnidade RegistroKivDPAtualizarTarefaEstab{nClasse<TnKivDPAtualizarTarefaEstab>(QStringLiteral("TnKivDPAtualizarTarefaEstab"))};
}
