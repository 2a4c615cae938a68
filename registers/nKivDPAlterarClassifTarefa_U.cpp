/*
 * Describes the task chart to the shared mask-restructuring process: table TAREFA keyed by
 * CODIGOTAREFA, classification column CLASSIFTAREFA, mask column MASCCLASSIFTAREFA, message
 * prefix, caption and menu order. It also registers the class under its name when the program
 * starts.
 */
#include "nKivDPAlterarClassifTarefa_U.h"
#include "nRegistro_U.h"

const TnKivDefAlterarClassif &TnKivDPAlterarClassifTarefa::Definicao() {
  // Built once, on the first call, and shared by the constructor and EntradasMenu. The select must
  // list the key first and the classification second, because the base process reads fields 0 and
  // 1 in that order.
  static const TnKivDefAlterarClassif def{
      QStringLiteral("TnKivDPAlterarClassifTarefa"),
      QStringLiteral("TAREFA"),
      QStringLiteral("CODIGOTAREFA"),
      QStringLiteral("CLASSIFTAREFA"),
      QStringLiteral("MASCCLASSIFTAREFA"),
      QStringLiteral("select CODIGOTAREFA ,CLASSIFTAREFA from TAREFA "),
      QStringLiteral("nKivSAlterarEstrPTarefa"),
      QStringLiteral("Alterar Estrutura das Tarefas"),
      70,
      true,
      {QStringLiteral("TnKivDMTarefa"), QStringLiteral("TnKivDCTarefa")},
  };
  return def;
}

TnKivDPAlterarClassifTarefa::TnKivDPAlterarClassifTarefa(QObject *owner)
    : TnKivDPAlterarClassif(Definicao(), owner) {}

QList<TnMenuEntrada> TnKivDPAlterarClassifTarefa::EntradasMenu() { return {EntradaMenu(Definicao())}; }

namespace {
TnRegistroUnidade RegistroKivDPAlterarClassifTarefa{
    nClasse<TnKivDPAlterarClassifTarefa>(QStringLiteral("TnKivDPAlterarClassifTarefa"))};
}
